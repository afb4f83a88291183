// Per-language layout of the menu screens' texts: font sizes and x places that differ by language
// because the translations differ in length. One table per screen, one row per language.
#pragma once

#include <array>
#include <string_view>

namespace menu {

inline constexpr std::array<std::string_view, 17> kLanguages{
    "en", "fr", "it", "de", "es", "pt", "zh-Hans", "zh-Hant", "ja",
    "ko", "sv", "da", "nl", "nb", "fi", "ru",      "ar"};

// Title screen labels.
struct TitleLabels {
    std::string_view language;
    int parentsSize;    // 0: the label is the picture "parents-button-<lang>.png"
    int parentsHintDx;  // hint x relative to the Parents circle
    int settingsSize;   // both lines of the settings label
    int settingsDy;     // settings label y relative to the settings button
    int saveSize;       // the panel's Save label
};

// One text of the settings panel: its x and font size.
struct PanelText {
    int x;
    int size;
};

// The six texts under the settings samples. The number and `Pieces` stand by their left edge,
// the other four by their centre; all at y 225.
struct PanelLabels {
    std::string_view language;
    PanelText number, pieces, background, backgroundState, outline, outlineState;
};

// Font sizes of the parents' page texts that vary by language.
struct CreditsSizes {
    std::string_view language;
    int moreApps;  // `morebrannoch`
    int moreArt;   // `textObject3`
    int rate;      // `ratebutton` when it is a text
    int web;       // `webbutton`
};

extern const std::array<TitleLabels, 17> kTitleLabels;
extern const std::array<PanelLabels, 17> kPanelLabels;
extern const std::array<CreditsSizes, 17> kCreditsSizes;

// The row of `language`; an unknown language gets the English row.
const TitleLabels& titleLabels(std::string_view language);
const PanelLabels& panelLabels(std::string_view language);
const CreditsSizes& creditsSizes(std::string_view language);

}  // namespace menu
