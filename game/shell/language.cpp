/*
 * Turns the platform's locale list into one text language. chooseLanguage walks the list in order,
 * reduces each locale to a code with localeLanguage and checks that code with verifyTextLang.
 * Unsupported codes and plain "en" both come out of that check as "en", so the loop has to tell
 * them apart.
 */
#include "game/shell/language.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace shell {
namespace {

constexpr std::array<std::string_view, 17> kSupported{"en",      "fr",      "it", "de", "es", "pt",
                                                      "zh-Hans", "zh-Hant", "ja", "ko", "sv", "da",
                                                      "nl",      "nb",      "fi", "ru", "ar"};

// "zh-Hant-HK" -> "zh_Hant_HK"; "zh_TW.UTF-8" -> "zh_TW"; "nb_NO@euro" -> "nb_NO".
std::string normalise(std::string_view locale) {
    std::string out;
    for (char c : locale) {
        if (c == '.' || c == '@') break;
        out.push_back(c == '-' ? '_' : c);
    }
    return out;
}

}  // namespace

bool isSupportedLanguage(std::string_view code) {
    return std::find(kSupported.begin(), kSupported.end(), code) != kSupported.end();
}

std::string localeLanguage(std::string_view locale, bool regionRule) {
    const std::string id = normalise(locale);
    std::string code = id.substr(0, id.find('_'));
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (regionRule) {
        // The whole id has to match: "zh_TW" is caught here, while "zh_Hant_TW" goes on to the
        // script test below.
        if (id == "zh_CN") return "zh-Hans";
        if (id == "zh_TW") return "zh-Hant";
    }
    // Seven characters are "zh_" plus a four-letter script, so substr(3, 4) cannot start past the
    // end. A bare "zh" stays "zh", which is not supported.
    if (code == "zh" && id.size() >= 7) {
        const std::string_view script = std::string_view(id).substr(3, 4);
        if (script == "Hans") return "zh-Hans";
        if (script == "Hant") return "zh-Hant";
    }
    return code;
}

std::string verifyTextLang(std::string_view code) {
    if (code == "pt-PT" || code == "pt-BR") return "pt";
    if (isSupportedLanguage(code)) return std::string(code);
    return "en";
}

bool usesRegionRule(std::string_view platformName) {
    return platformName == "Android" || platformName == "Linux";
}

std::string chooseLanguage(std::span<const std::string> locales, std::string_view platformName) {
    const bool regionRule = usesRegionRule(platformName);
    for (const auto& locale : locales) {
        const std::string code = localeLanguage(locale, regionRule);
        // For "xx_YY" then "fr_FR", the first verifies to "en" without being "en" and is skipped,
        // so "fr" wins; a leading "en_US" stops the search at once.
        if (code == "en" || verifyTextLang(code) != "en") return verifyTextLang(code);
    }
    return "en";
}

}  // namespace shell
