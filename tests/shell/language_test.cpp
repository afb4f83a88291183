// Which language the platform's locales give.
#include "game/shell/language.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/platform/system.h"

namespace {

struct LocaleCase {
    const char* platform;
    std::vector<std::string> locales;
    const char* expected;
};

TEST(Language, LocalesGiveTheirLanguage) {
    const LocaleCase cases[] = {
        // Region decides Chinese on Android and Linux; a script subtag decides it anywhere.
        {"Android", {"zh_CN"}, "zh-Hans"},
        {"Android", {"zh_TW"}, "zh-Hant"},
        {"Android", {"zh_HK"}, "en"},
        {"Linux", {"zh_TW.UTF-8"}, "zh-Hant"},
        {"Linux", {"zh_CN.UTF-8"}, "zh-Hans"},
        {"iOS", {"zh_CN"}, "en"},
        {"iOS", {"zh-Hant-HK"}, "zh-Hant"},
        {"Linux", {"zh-Hant-HK"}, "zh-Hant"},
        {"iOS", {"zh_Hant_TW"}, "zh-Hant"},
        {"iOS", {"zh-Hans"}, "zh-Hans"},
        {"Linux", {"zh"}, "en"},
        // Portuguese of any region reads the one Portuguese column.
        {"Linux", {"pt_PT"}, "pt"},
        {"Linux", {"pt_BR"}, "pt"},
        {"iOS", {"pt-PT"}, "pt"},
        {"iOS", {"pt-BR"}, "pt"},
        // Norwegian only as "nb".
        {"Linux", {"nb"}, "nb"},
        {"Linux", {"nb_NO"}, "nb"},
        {"Linux", {"nb_NO.UTF-8@euro"}, "nb"},
        {"Android", {"no"}, "en"},
        {"Linux", {"en_GB"}, "en"},
        {"Linux", {"xx"}, "en"},
        {"Linux", {"C"}, "en"},
        {"Linux", {""}, "en"},
        {"Linux", {}, "en"},
        {"Linux", {"FR_fr"}, "fr"},
        {"Linux", {"ar_EG"}, "ar"},
        {"Linux", {"ja_JP"}, "ja"},
        {"Linux", {"ko_KR"}, "ko"},
        {"Linux", {"ru_RU"}, "ru"},
        {"Linux", {"sv_SE"}, "sv"},
        {"Linux", {"da_DK"}, "da"},
        {"Linux", {"fi_FI"}, "fi"},
        {"Linux", {"nl_BE"}, "nl"},
        {"Linux", {"de_AT"}, "de"},
        {"Linux", {"it_IT"}, "it"},
        {"Linux", {"es_MX"}, "es"},
        // The first locale that the app can show wins; English counts as one.
        {"Linux", {"xx", "fr_FR"}, "fr"},
        {"Linux", {"en_US", "fr_FR"}, "en"},
        {"Android", {"zh_HK", "zh_TW"}, "zh-Hant"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& l : c.locales) shown += "'" + l + "' ";
        EXPECT_EQ(shell::chooseLanguage(c.locales, c.platform), c.expected)
            << c.platform << " " << shown;
    }
}

// A desktop session's environment, read in gettext's order (LANGUAGE when the locale is not "C",
// then LC_ALL, LC_MESSAGES, LANG), then the language rule over that list.
TEST(Language, DesktopEnvironmentInGettextOrder) {
    struct EnvCase {
        std::map<std::string, std::string> env;
        const char* expected;
    };
    const EnvCase cases[] = {
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "ja_JP.UTF-8"}}, "ja"},
        {{{"LC_ALL", "ar_EG.UTF-8"}}, "ar"},
        {{{"LANGUAGE", "ja_JP"}, {"LANG", "en_US.UTF-8"}}, "ja"},
        {{{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "fr"},
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "de"},
        {{{"LANG", "sv_SE.UTF-8"}}, "sv"},
        // LANGUAGE is a list: its first language the game can show wins.
        {{{"LANGUAGE", "xx:nl:fr"}, {"LANG", "en_US.UTF-8"}}, "nl"},
        {{{"LANGUAGE", "::ko_KR:"}, {"LANG", "en_US.UTF-8"}}, "ko"},
        // ... but it is not heeded under the "C" locale, nor with no locale at all.
        {{{"LANGUAGE", "ja"}, {"LANG", "C"}}, "en"},
        {{{"LANGUAGE", "ja"}, {"LC_ALL", "C.UTF-8"}, {"LANG", "fr_FR.UTF-8"}}, "en"},
        {{{"LANGUAGE", "ja"}}, "en"},
        {{{"LC_ALL", "POSIX"}}, "en"},
        {{}, "en"},
        // An unsupported locale earlier in the order gives way to a supported later one.
        {{{"LC_ALL", "xx_YY.UTF-8"}, {"LANG", "it_IT.UTF-8"}}, "it"},
        {{{"LC_ALL", ""}, {"LANG", "ru_RU.KOI8-R"}}, "ru"},
        // Chinese by region, as Linux names it, and Norwegian with a modifier.
        {{{"LANG", "zh_TW.UTF-8"}}, "zh-Hant"},
        {{{"LANGUAGE", "zh_CN:en"}, {"LANG", "en_US.UTF-8"}}, "zh-Hans"},
        {{{"LC_MESSAGES", "nb_NO.UTF-8@euro"}}, "nb"},
        {{{"LANG", "pt_BR.UTF-8"}}, "pt"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& [k, v] : c.env) shown += k + "=" + v + " ";
        const auto locales = engine::platform::posixLocales([&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        std::vector<std::string> ids;
        for (const auto& l : locales) ids.push_back(l.identifier());
        EXPECT_EQ(shell::chooseLanguage(ids, "Linux"), c.expected) << shown;
    }
}

TEST(Language, VerifyTextLangKeepsOnlySupportedCodes) {
    const std::pair<const char*, const char*> cases[] = {
        {"pt-PT", "pt"}, {"pt-BR", "pt"}, {"pt", "pt"},      {"zh-Hans", "zh-Hans"},
        {"zh", "en"},    {"no", "en"},    {"en-GB", "en"},   {"ar", "ar"},
        {"", "en"},      {"EN", "en"},    {"zh-hant", "en"},
    };
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(shell::verifyTextLang(code), expected) << "'" << code << "'";
}

}  // namespace
