/*
 * Works out what the device reports (platform, version, preferred locales) and carries out link
 * and quit requests. The constructor takes each fact from the config's override where there is one
 * and otherwise from SDL, uname or the environment, then passes the locales through setLocales so
 * the list never ends up empty. Links go through isAllowedUrl before anything is recorded or
 * opened. When built from a Runtime, a quit request also reaches that runtime.
 */
#include "engine/platform/system.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/backend.h"

namespace engine::platform {

namespace {

bool isCLocale(std::string_view name) {
    return name == "C" || name == "POSIX" || name.substr(0, 2) == "C.";
}

Locale parsePosixLocale(std::string_view name) {
    // find gives npos, the largest value, for a missing mark, so min picks whichever mark comes
    // first and substr keeps the whole name when there is neither: "de_DE@euro" becomes "de_DE",
    // then de and DE.
    name = name.substr(0, std::min(name.find('.'), name.find('@')));
    const auto underscore = name.find('_');
    if (underscore == std::string_view::npos) return {std::string(name), ""};
    return {std::string(name.substr(0, underscore)), std::string(name.substr(underscore + 1))};
}

std::vector<Locale> deviceLocales() {
    // SDL reads LANG before LANGUAGE and never LC_ALL or LC_MESSAGES on Linux,
    // which is not how a desktop session chooses its language.
    if (std::string_view(SDL_GetPlatform()) == "Linux")
        return posixLocales([](const char* name) { return std::getenv(name); });
    std::vector<Locale> out;
    // SDL ends the array with an entry whose language is null and hands it over as one allocation,
    // so a single SDL_free releases it after the strings are copied out.
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        for (SDL_Locale* l = list; l->language; ++l)
            out.push_back({l->language, l->country ? l->country : ""});
        SDL_free(list);
    }
    return out;
}

std::string kernelRelease() {
    utsname u{};
    if (uname(&u) != 0) return {};
    return u.release;
}

}  // namespace

std::vector<Locale> posixLocales(const std::function<const char*(const char*)>& getenv) {
    // An unset variable and an empty one both come out as "". The views point into the
    // environment's own strings, so these must stay unchanged until the function returns.
    auto value = [&](const char* name) {
        const char* v = getenv(name);
        return std::string_view(v ? v : "");
    };
    // The locale that decides messages: the first of these that is set.
    std::string_view messages;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (messages.empty()) messages = value(name);
    std::vector<Locale> out;
    auto add = [&](std::string_view name) {
        // A "C" entry inside LANGUAGE is only skipped, whereas one in the variables read below
        // ends the list.
        if (name.empty() || isCLocale(name)) return;
        Locale locale = parsePosixLocale(name);
        if (!locale.language.empty()) out.push_back(std::move(locale));
    };
    if (!messages.empty() && !isCLocale(messages)) {
        std::string_view list = value("LANGUAGE");
        while (!list.empty()) {
            const auto colon = list.find(':');
            add(list.substr(0, colon));
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    // Repeats are kept: LANGUAGE="pt_BR:en" with LANG="pt_BR.UTF-8" gives pt_BR, en, pt_BR.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A session that asks for the "C" locale asks for untranslated text: nothing after it.
        if (isCLocale(value(name))) break;
        add(value(name));
    }
    return out;
}

System::System(SystemConfig config) : config_(std::move(config)) {
    // The reporter is filled in first, so openUrl can call it without a check.
    if (!config_.report)
        config_.report = [](const std::string& m) {
            std::fprintf(stderr, "[system] %s\n", m.c_str());
        };
    info_.platformName = config_.platformName.value_or(SDL_GetPlatform());
    info_.platformVersion = config_.platformVersion.value_or(kernelRelease());
    setLocales(config_.locales.value_or(deviceLocales()));
}

System::System(Runtime& runtime)
    : System([&] {
          SystemConfig c;
          c.headless = runtime.backend().isHeadless();
          return c;
      }()) {
    // Set only after the delegated constructor has finished; a System built from a config alone
    // keeps null here, and requestQuit then just raises the flag.
    runtime_ = &runtime;
}

System& system(Runtime& runtime) {
    return runtime.service<System>();
}

void System::requestQuit() {
    quitRequested_ = true;
    if (runtime_) runtime_->quit();
}

void System::setLocales(std::vector<Locale> locales) {
    std::erase_if(locales, [](const Locale& l) { return l.language.empty(); });
    if (locales.empty()) locales.push_back({"en", ""});
    info_.locales = std::move(locales);
}

void System::setPlatform(std::string name, std::string version) {
    info_.platformName = std::move(name);
    info_.platformVersion = std::move(version);
}

bool System::openUrl(std::string_view url) {
    if (!isAllowedUrl(url)) {
        config_.report("refused to open '" + std::string(url) +
                       "': only https: and store links are opened");
        return false;
    }
    // Recorded before the attempt, so openedUrls also lists a link that SDL failed to open. The
    // stored string also supplies the terminating null that SDL_OpenURL needs and a string_view
    // does not promise.
    opened_.emplace_back(url);
    if (config_.headless) return true;
    if (SDL_OpenURL(opened_.back().c_str()) != 0) {
        config_.report("could not open '" + opened_.back() + "': " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine::platform
