// Picks the language of every text from the platform's preferred locales.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace shell {

// The codes a translation column exists for and `language` may take ("en" included).
bool isSupportedLanguage(std::string_view code);

// The code one locale asks for before it is checked against the supported list: POSIX names
// ("zh_TW.UTF-8", "pt_BR", "nb_NO@euro") and BCP 47 tags ("zh-Hant-HK") are both accepted.
// `regionRule` is the Android/Linux reading where "zh_CN" means Simplified and "zh_TW"
// Traditional Chinese; elsewhere only a script subtag ("Hans"/"Hant") tells them apart.
std::string localeLanguage(std::string_view locale, bool regionRule);

// "pt-PT"/"pt-BR" become "pt"; anything unsupported becomes "en".
std::string verifyTextLang(std::string_view code);

// Whether a platform names its locales the POSIX way, so that the region rule applies.
bool usesRegionRule(std::string_view platformName);

// The language for a list of preferred locales, most preferred first: the first locale that
// gives a supported language wins; none (or an empty list) gives "en".
std::string chooseLanguage(std::span<const std::string> locales, std::string_view platformName);

}  // namespace shell
