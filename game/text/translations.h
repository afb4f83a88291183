// The translation table: every text the app shows in the user's language, keyed by its English
// phrase, one column per language code. Plain data, shared with the asset generator.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace text {

inline constexpr std::size_t kLanguageCount = 18;

// Column order of every row.
inline constexpr std::array<std::string_view, kLanguageCount> kLanguageColumns{
    "en", "es", "fr", "it", "ru", "ja", "ko",    "zh-Hant", "zh-Hans",
    "de", "sv", "nb", "fi", "da", "pt", "pt-PT", "ar",      "nl"};

struct Translation {
    std::string_view key;                                // the English phrase
    std::array<std::string_view, kLanguageCount> texts;  // in kLanguageColumns order
};

// The address the full-credits line points to.
inline constexpr std::string_view kFullCreditsAddress = "https://www.brannochveldquist.com/credits";
// The key of the full-credits line.
inline constexpr std::string_view kFullCreditsKey =
    "For the full credits, visit https://www.brannochveldquist.com/credits";

std::span<const Translation> translationTable();

// Column index of a language code, or -1.
int languageColumn(std::string_view code);

// The text of `key` in `language`; empty when the key or the language is not in the table.
std::optional<std::string_view> findTranslation(std::string_view key, std::string_view language);

}  // namespace text
