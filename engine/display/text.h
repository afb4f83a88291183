// Text display objects: a line or a wrapped block in a named font (or the
// system font), optionally embossed, drawn from a cached texture that is made
// again only when the text, its style or the pixel scale changes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/display/display_object.h"
#include "engine/display/text_fonts.h"
#include "engine/display/text_layout.h"
#include "engine/display/texture.h"

namespace engine {

class Text : public DisplayObject {
  public:
    // The font is a name from the font table (text_fonts.h), or kSystemFont;
    // an unknown name throws AssetError naming it. The language (which picks
    // the font families for its script) is the runtime's text language.
    [[nodiscard]] static std::shared_ptr<Text> create(Runtime& runtime, std::string text,
                                                      std::string font, float size);
    [[nodiscard]] static std::shared_ptr<Text> createEmbossed(Runtime& runtime, std::string text,
                                                              std::string font, float size);
    // A block `wrapWidth` points wide, its lines aligned in it.
    [[nodiscard]] static std::shared_ptr<Text> createWrapped(Runtime& runtime, std::string text,
                                                             std::string font, float size,
                                                             float wrapWidth, TextAlign align);

    const std::string& text() const { return text_; }
    const TextStyle& style() const { return style_; }
    void setText(std::string text);
    void setFont(std::string font);  // throws AssetError for an unknown name
    void setSize(float size);
    void setColor(Color color);
    void setAlign(TextAlign align);
    void setWrapWidth(float width);
    void setEmbossed(bool embossed);
    void setLanguage(std::string language);

    // The laid-out box in points (the wrap width when one is set).
    float width() const override;
    float height() const override;
    // Characters that no font of the language's list can show (0 is right).
    int unknownGlyphs() const;
    // How many times this text was laid out and drawn: only when it changed.
    int renderCount() const { return renderCount_; }

  protected:
    Text(Runtime& runtime, std::string text, TextStyle style);
    void drawSelf(RenderContext& context, const Affine& localToContent, float alpha) override;

  private:
    void changed();
    void layout(float scale) const;

    Runtime* runtime_;
    std::string text_;
    TextStyle style_;
    mutable TextBitmap bitmap_;
    mutable bool laidOut_ = false;
    mutable float layoutScale_ = 0;
    mutable int renderCount_ = 0;
    std::shared_ptr<Texture> texture_;
    float textureScale_ = 0;
};

// The language whose font families new texts use ("en" by default).
void setTextLanguage(Runtime& runtime, std::string language);
const std::string& textLanguage(Runtime& runtime);

// Lays a text out ahead of its first use, in frames that draw nothing new (the font system
// starts there too), at the window's pixels per point. A Text with the same words and style takes
// that layout instead of making its own, until dropPreparedTexts(). Throws AssetError for an
// unknown font, as Text::create does.
void prepareText(Runtime& runtime, std::string text, TextStyle style);
void dropPreparedTexts(Runtime& runtime);
// Texts laid out ahead and not dropped yet.
std::size_t preparedTextCount(Runtime& runtime);

}  // namespace engine
