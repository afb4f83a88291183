// Lays out and draws a text with Pango over cairo into a pixel buffer, at the
// pixel size of the content scale. The font system starts on first use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAlign { Left, Center, Right };

// Fractions from 0 to 1, straight alpha.
struct TextColor {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const TextColor&, const TextColor&) = default;
};

struct TextStyle {
    std::string font{"system"};  // a name from the font table (text_fonts.h)
    float size = 12;             // points: the em size at content scale 1
    TextColor color;             // white by default
    TextAlign align = TextAlign::Left;
    float wrapWidth = 0;    // points; 0 lays each line out at its natural width
    bool embossed = false;  // a light edge below and a dark one above the glyphs
    std::string language{"en"};
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// One rendered text. Sizes are in points unless they say pixels.
struct TextBitmap {
    float width = 0, height = 0;     // the layout's box (wrapWidth wide when given)
    float originX = 0, originY = 0;  // where that box's top-left lies in the bitmap
    float scale = 1;                 // pixels per point
    int pixelWidth = 0, pixelHeight = 0;
    int stride = 0;
    std::vector<std::uint8_t> pixels;   // ARGB32 premultiplied, as cairo leaves it
    int unknownGlyphs = 0;              // characters no font of the list could show
    std::vector<std::string> families;  // the font families actually used, for checks
};

// Throws AssetError-like std::runtime_error naming the font when the font
// name is not in the table.
TextBitmap layoutText(std::string_view text, const TextStyle& style, float scale,
                      bool collectFamilies = false);

// Makes sure fontconfig can write its cache (else every run pays for a font
// scan), then starts the font system. Called by the first layout; callable
// earlier to move that cost off the first text.
void startFontSystem();
// Where the fontconfig cache goes when the user's own cache folder is not
// writable (empty when the default is used).
std::string fontCacheOverride();

}  // namespace engine
