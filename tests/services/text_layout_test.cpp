/*
 * Renders text through layoutText and judges the returned bitmap by its measurements and font
 * families, without comparing pixels. The language tests run one table of sample lines through the
 * same style, so only the language code and the text select the fonts. The other tests cover the
 * content scale and the error for a font name that does not exist.
 */
#include "engine/display/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/display/text_fonts.h"

namespace {

using engine::layoutText;
using engine::TextStyle;

// One line per language the game ships, in its own script, with the families
// that must carry it (the print face for Latin and Cyrillic).
struct LanguageLine {
    const char* code;
    const char* text;
    const char* family;
};

// The four CJK rows each expect their own regional family, so falling back to a neighbouring one
// fails. The Korean line mixes Hangul with Han characters to cover both.
const LanguageLine kLines[] = {
    {"en", "Puzzle Settings: Pieces On Off", "Andika"},
    {"fr", "Réglages du puzzle : pièces, fond", "Andika"},
    {"it", "Impostazioni puzzle: più pezzi", "Andika"},
    {"de", "Puzzle-Einstellungen: Größe, Teile", "Andika"},
    {"es", "Ajustes del puzle: piezas, ¿fondo?", "Andika"},
    {"pt", "Configurações do quebra-cabeça", "Andika"},
    {"sv", "Pusselinställningar: bitar, på", "Andika"},
    {"da", "Puslespilsindstillinger: brikker, Æø", "Andika"},
    {"nl", "Puzzelinstellingen: stukjes, aan", "Andika"},
    {"nb", "Puslespillinnstillinger: brikker, på", "Andika"},
    {"fi", "Palapelin asetukset: palat, päällä", "Andika"},
    {"ru", "Настройки пазла: детали, фон", "Andika"},
    {"zh-Hans", "拼图设置：碎片，背景", "Noto Sans CJK SC"},
    {"zh-Hant", "拼圖設定：碎片，背景", "Noto Sans CJK TC"},
    {"ja", "パズル設定：ピース、背景", "Noto Sans CJK JP"},
    {"ko", "퍼즐 설정: 조각, 배경 漢字", "Noto Sans CJK KR"},
    {"ar", "إعدادات اللغز: القطع، الخلفية", "Noto Sans Arabic"},
};

TEST(TextLayout, EveryLanguageRendersInItsOwnScriptWithoutMissingGlyphs) {
    for (const auto& line : kLines) {
        TextStyle style;
        style.font = "PrintBold";
        style.size = 20;
        style.language = line.code;
        auto bitmap = layoutText(line.text, style, 1, /*collectFamilies=*/true);
        EXPECT_EQ(bitmap.unknownGlyphs, 0) << line.code;
        // Tests for membership, not equality, as one line may draw on several families.
        EXPECT_NE(std::find(bitmap.families.begin(), bitmap.families.end(), line.family),
                  bitmap.families.end())
            << line.code << " did not use " << line.family;
        EXPECT_GT(bitmap.width, 50) << line.code;
    }
}

TEST(TextLayout, ContentScaleRendersAtThatPixelSize) {
    TextStyle style;
    style.size = 16;
    auto one = layoutText("Hold for 3 seconds", style, 1);
    for (float scale : {2.0f, 4.0f}) {
        auto big = layoutText("Hold for 3 seconds", style, scale);
        // Width is in points and should barely move with scale, while pixelWidth grows with it:
        // 130 pixels at scale 1 should become about 260 at scale 2, give or take 8%.
        EXPECT_NEAR(big.width, one.width, one.width * 0.06) << "same size in points at " << scale;
        EXPECT_NEAR(big.pixelWidth, one.pixelWidth * scale, one.pixelWidth * scale * 0.08) << scale;
    }
}

TEST(TextLayout, UnknownFontNameIsAnErrorNamingIt) {
    TextStyle style;
    style.font = "ComicWhatever";
    try {
        layoutText("x", style, 1);
        // Reached only when layoutText did not throw.
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("ComicWhatever"), std::string::npos);
    }
}

}  // namespace
