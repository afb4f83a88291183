// The translation table: every key the screens look up has a real text in every column.
#include "game/text/translations.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/shell/language.h"

namespace {

// The phrases the rating request, the title, the settings panel and the parents' page ask for.
const std::string_view kKeysInUse[] = {
    "Enjoying Pellimore Puzzles?",
    "Please support us and encourage continued updates by rating it on the app store",
    "Rate This App",
    "Remind Me Later",
    "No, Thanks",
    "Parents",
    "Hold for 3 seconds",
    "Hold to remove notices",
    "Puzzle",
    "Settings",
    "Save",
    "Pieces",
    "Background:",
    "Outline:",
    "On",
    "Off",
    "More apps from Brannoch Veldquist",
    "More art from Ilvara Pembrosk",
    "Please Rate this App",
    "Visit our website for support or suggestions",
    "Produced by Brannoch Veldquist",
    "Illustrated by Ilvara Pembrosk",
    text::kFullCreditsKey,
};

// Steps from lead byte to lead byte, so each pass must consume exactly one whole character. An
// empty view passes, which is why the caller tests for emptiness separately.
bool isValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        // The lead byte's top bits give the character's length: 0xC3 >> 5 is 6, so two bytes. A
        // continuation byte in lead position, such as 0xA9, matches no pattern and gets 0.
        const int len = c < 0x80         ? 1
                        : (c >> 5) == 6  ? 2
                        : (c >> 4) == 14 ? 3
                        : (c >> 3) == 30 ? 4
                                         : 0;
        // Must come before the loop below, which reads up to s[i + len - 1]: a lone 0xE3 at the
        // end asks for three bytes where one is left, and is refused here.
        if (len == 0 || i + len > s.size()) return false;
        for (int k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += len;
    }
    return true;
}

TEST(Translations, EveryKeyInUseHasATextInEveryColumn) {
    for (auto key : kKeysInUse) {
        for (auto column : text::kLanguageColumns) {
            auto found = text::findTranslation(key, column);
            // Fatal, because the next checks dereference the result.
            ASSERT_TRUE(found) << "'" << key << "' in " << column;
            EXPECT_FALSE(found->empty()) << "'" << key << "' in " << column;
            EXPECT_TRUE(isValidUtf8(*found)) << "'" << key << "' in " << column;
        }
        EXPECT_EQ(*text::findTranslation(key, "en"), key) << "the en text is the key";
    }
}

// Together with the test above, this ties the table and kKeysInUse one to one: a phrase added to
// or dropped from either must be changed in both.
TEST(Translations, TableHoldsEachKeyOnceAndNothingUnused) {
    std::set<std::string_view> seen;
    for (const auto& row : text::translationTable()) {
        EXPECT_TRUE(seen.insert(row.key).second) << "twice: '" << row.key << "'";
        EXPECT_NE(std::find(std::begin(kKeysInUse), std::end(kKeysInUse), row.key),
                  std::end(kKeysInUse))
            << "no screen asks for '" << row.key << "'";
    }
}

TEST(Translations, EveryLanguageTheAppCanChooseHasAColumn) {
    for (auto column : text::kLanguageColumns) {
        // Skipped here only; the other tests still demand real texts in this column.
        if (column == "pt-PT") continue;  // no locale selects it: "pt" serves all Portuguese
        EXPECT_TRUE(shell::isSupportedLanguage(column)) << column;
    }
    // The opposite direction, from a hand-written list of codes to the table: a negative column
    // fails.
    for (const char* code : {"en", "fr", "it", "de", "es", "pt", "zh-Hans", "zh-Hant", "ja", "ko",
                             "sv", "da", "nl", "nb", "fi", "ru", "ar"})
        EXPECT_GE(text::languageColumn(code), 0) << code;
}

TEST(Translations, TextsAreTranslatedNotCopied) {
    // Outside English, a text equal to its key is a sign of a column left untranslated. Names and
    // words the same in both languages are the known exceptions.
    const std::set<std::pair<std::string_view, std::string_view>> sameAsEnglish = {
        {"Parents", "fr"}, {"Puzzle", "fr"},    {"Puzzle", "it"},
        {"Puzzle", "de"},  {"Puzzle", "pt-PT"},
    };
    for (const auto& row : text::translationTable()) {
        // Starts at 1 because column 0 is English, where each text equals its key.
        for (std::size_t c = 1; c < text::kLanguageCount; ++c) {
            // Only an exact copy goes on to the exception list, which is matched by key and column
            // together: "Puzzle" may stand in "fr", but not in "es".
            if (row.texts[c] != row.key) continue;
            EXPECT_TRUE(sameAsEnglish.count({row.key, text::kLanguageColumns[c]}))
                << "'" << row.key << "' in " << text::kLanguageColumns[c];
        }
    }
}

TEST(Translations, FullCreditsLineCarriesItsAddressInEveryLanguage) {
    for (auto column : text::kLanguageColumns) {
        auto line = text::findTranslation(text::kFullCreditsKey, column);
        ASSERT_TRUE(line);
        EXPECT_NE(line->find(text::kFullCreditsAddress), std::string_view::npos) << column;
    }
}

// "Save" is a real key, so the last two lookups can fail only on the language: there is no
// fallback to English at this level.
TEST(Translations, UnknownKeyOrLanguageFindsNothing) {
    EXPECT_FALSE(text::findTranslation("Not a phrase", "en"));
    EXPECT_FALSE(text::findTranslation("Save", "xx"));
    EXPECT_FALSE(text::findTranslation("Save", ""));
}

}  // namespace
