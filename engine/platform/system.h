// What the app asks of the operating system: open a link (only https: and the
// store schemes), ask to close, and device facts (platform, version, locales).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/url_rule.h"

namespace engine::platform {

struct Locale {
    std::string language;  // "pt", "zh", ...
    std::string country;   // "BR", "CN", ... or empty
    // "pt_BR", or just "pt" without a country.
    [[nodiscard]] std::string identifier() const {
        return country.empty() ? language : language + "_" + country;
    }
    friend bool operator==(const Locale&, const Locale&) = default;
};

struct DeviceInfo {
    std::string platformName;     // SDL's name: "Linux", "Android", "iOS", ...
    std::string platformVersion;  // e.g. the kernel release; empty when unknown
    std::vector<Locale> locales;  // preferred first; never empty ("en" at least)
    [[nodiscard]] const Locale& locale() const { return locales.front(); }
    [[nodiscard]] const std::string& language() const { return locale().language; }
};

struct SystemConfig {
    // Record opened links instead of handing them to the desktop.
    bool headless = false;
    // Overrides of what the device reports, for tests.
    std::optional<std::vector<Locale>> locales;
    std::optional<std::string> platformName;
    std::optional<std::string> platformVersion;
    std::function<void(const std::string&)> report;  // default: stderr, tagged [system]
};

// The preferred locales of a desktop session in gettext's order: the entries
// of LANGUAGE (a colon-separated list, heeded only when the locale is not
// "C"), then LC_ALL, then LC_MESSAGES, then LANG. Empty values are skipped
// and a "C"/"POSIX" one ends the list; codesets and modifiers are dropped
// ("ja_JP.UTF-8" -> ja, JP). `getenv` is the environment to read (std::getenv in the game).
std::vector<Locale> posixLocales(const std::function<const char*(const char*)>& getenv);

class System : public Service {
  public:
    explicit System(SystemConfig config = {});
    // As a runtime service: headless backends record links; a quit request
    // ends the runtime's loop.
    explicit System(Runtime& runtime);

    // Opens the link if its scheme is allowed; anything else is refused and
    // reported. True when the link was handed on (or, headless, recorded).
    bool openUrl(std::string_view url);
    [[nodiscard]] const std::vector<std::string>& openedUrls() const { return opened_; }

    // The frame loop ends after the current frame.
    void requestQuit();
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

    [[nodiscard]] const DeviceInfo& deviceInfo() const { return info_; }
    // For tests: what the device reports (an empty list still gives "en").
    void setLocales(std::vector<Locale> locales);
    void setPlatform(std::string name, std::string version);

  private:
    SystemConfig config_;
    DeviceInfo info_;
    std::vector<std::string> opened_;
    bool quitRequested_ = false;
    Runtime* runtime_ = nullptr;
};

// The runtime's system service.
System& system(Runtime& runtime);

}  // namespace engine::platform
