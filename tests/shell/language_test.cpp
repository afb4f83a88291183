// Which language the platform's locales give.
#include "game/shell/language.h"

#include <gtest/gtest.h>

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
