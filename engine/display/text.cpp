/*
 * Keeps a string and its style, and turns them into a bitmap and then a texture only when a size
 * is asked for or the text is drawn. Setters discard that cached result through changed(). A
 * per-runtime service holds the default language and the layouts made ahead: prepareText() queues
 * them, an idle hook works through the queue, and Text::layout() looks there before doing the work
 * itself.
 */
#include "engine/display/text.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <vector>

#include "engine/core/errors.h"
#include "engine/display/display.h"
#include "engine/display/render_context.h"
#include "engine/display/text_fonts.h"

namespace engine {

namespace {

// Per-runtime text settings, and the texts laid out ahead of use.
class TextSettings : public Service {
  public:
    explicit TextSettings(Runtime& runtime) : runtime_(runtime) {}
    std::string language = "en";

    // Text, style and scale together are the key; the bitmap stays empty until work() fills it.
    struct Prepared {
        std::string text;
        TextStyle style;
        float scale = 0;
        TextBitmap bitmap;
    };
    std::deque<Prepared> queue;
    std::vector<Prepared> ready;
    bool fontsStarted = false;

    void listen() {
        // Many prepareText() calls share one hook, which work() disconnects when the queue is
        // empty.
        if (hook_.connected()) return;
        hook_ = runtime_.addFrameHook(FramePhase::Idle, [this] { work(); });
    }
    void drop() {
        queue.clear();
        ready.clear();
        hook_.disconnect();
    }
    // The scale must match exactly too. The pointer leads into `ready`, so it holds only until
    // that vector next changes.
    const TextBitmap* find(const std::string& text, const TextStyle& style, float scale) const {
        for (const auto& p : ready)
            if (p.scale == scale && p.text == text && p.style == style) return &p.bitmap;
        return nullptr;
    }

  private:
    // One step per look at the clock: starting the font system, or one layout. One at least
    // each call, however little time is left, so that on a slow machine the texts still come.
    void work() {
        bool worked = false;
        auto mayWork = [&] {
            return !worked || std::chrono::steady_clock::now() < runtime_.idleDeadline();
        };
        if (!fontsStarted) {
            startFontSystem();
            fontsStarted = true;
            worked = true;
        }
        while (!queue.empty() && mayWork()) {
            Prepared p = std::move(queue.front());
            // Taken off the queue before the layout, so an entry whose layout throws is not tried
            // again every frame.
            queue.pop_front();
            // A duplicate is skipped without counting as work, so the one guaranteed step still
            // goes to a real layout.
            if (find(p.text, p.style, p.scale)) continue;
            p.bitmap = layoutText(p.text, p.style, p.scale);
            ready.push_back(std::move(p));
            worked = true;
        }
        if (queue.empty()) hook_.disconnect();
    }

    Runtime& runtime_;
    Connection hook_;
};

void checkFont(const std::string& font) {
    if (!findFace(font))
        throw AssetError(font, "unknown font '" + font + "': it is not in the font table");
}

}  // namespace

void setTextLanguage(Runtime& runtime, std::string language) {
    runtime.service<TextSettings>().language = std::move(language);
}

const std::string& textLanguage(Runtime& runtime) {
    return runtime.service<TextSettings>().language;
}

void prepareText(Runtime& runtime, std::string text, TextStyle style) {
    checkFont(style.font);
    auto& settings = runtime.service<TextSettings>();
    // The scale is fixed at queueing time. If the window's scale changes before the text is drawn,
    // the prepared layout no longer matches and the Text makes its own.
    settings.queue.push_back(
        {std::move(text), std::move(style), runtime.display().letterbox().scale, {}});
    settings.listen();
}

void dropPreparedTexts(Runtime& runtime) {
    runtime.service<TextSettings>().drop();
}

std::size_t preparedTextCount(Runtime& runtime) {
    return runtime.service<TextSettings>().ready.size();
}

Text::Text(Runtime& runtime, std::string text, TextStyle style)
    : runtime_(&runtime), text_(std::move(text)), style_(std::move(style)) {
    // Reads the member, as the `style` parameter has been moved from.
    checkFont(style_.font);
}

std::shared_ptr<Text> Text::create(Runtime& runtime, std::string text, std::string font,
                                   float size) {
    TextStyle style;
    style.font = std::move(font);
    style.size = size;
    // Copied at creation, so a later setTextLanguage() leaves existing texts as they are.
    style.language = textLanguage(runtime);
    return std::shared_ptr<Text>(new Text(runtime, std::move(text), std::move(style)));
}

std::shared_ptr<Text> Text::createEmbossed(Runtime& runtime, std::string text, std::string font,
                                           float size) {
    auto t = create(runtime, std::move(text), std::move(font), size);
    // Written without changed(), since a new text has nothing laid out yet.
    t->style_.embossed = true;
    return t;
}

std::shared_ptr<Text> Text::createWrapped(Runtime& runtime, std::string text, std::string font,
                                          float size, float wrapWidth, TextAlign align) {
    auto t = create(runtime, std::move(text), std::move(font), size);
    t->style_.wrapWidth = wrapWidth;
    t->style_.align = align;
    return t;
}

void Text::changed() {
    laidOut_ = false;
    texture_.reset();
}

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}

void Text::setFont(std::string font) {
    if (font == style_.font) return;
    // Checked before the assignment, so a throw leaves the text unchanged.
    checkFont(font);
    style_.font = std::move(font);
    changed();
}

// The setters compare first, so setting an unchanged value costs nothing.
#define PELLIMORE_TEXT_SETTER(Name, field, Type) \
    void Text::Name(Type value) {                \
        if (style_.field == value) return;       \
        style_.field = std::move(value);         \
        changed();                               \
    }
PELLIMORE_TEXT_SETTER(setSize, size, float)
PELLIMORE_TEXT_SETTER(setAlign, align, TextAlign)
PELLIMORE_TEXT_SETTER(setWrapWidth, wrapWidth, float)
PELLIMORE_TEXT_SETTER(setEmbossed, embossed, bool)
PELLIMORE_TEXT_SETTER(setLanguage, language, std::string)
#undef PELLIMORE_TEXT_SETTER

void Text::setColor(Color color) {
    const TextColor c{color.r, color.g, color.b, color.a};
    if (style_.color == c) return;
    // The colour is drawn into the pixels, so changing it needs a new layout, unlike the alpha
    // passed to drawSelf().
    style_.color = c;
    changed();
}

void Text::layout(float scale) const {
    if (laidOut_ && layoutScale_ == scale) return;
    // Copied, not moved: other texts may use the same prepared layout, and drawSelf() empties this
    // text's pixels after upload.
    if (const TextBitmap* ready = runtime_->service<TextSettings>().find(text_, style_, scale))
        bitmap_ = *ready;
    else
        bitmap_ = layoutText(text_, style_, scale);
    laidOut_ = true;
    layoutScale_ = scale;
    ++renderCount_;
}

float Text::width() const {
    // A layout at any scale will do, because the sizes are in points. They stay valid after
    // drawSelf() has released the pixels.
    if (!laidOut_) layout(runtime_->display().letterbox().scale);
    return bitmap_.width;
}

float Text::height() const {
    if (!laidOut_) layout(runtime_->display().letterbox().scale);
    return bitmap_.height;
}

int Text::unknownGlyphs() const {
    if (!laidOut_) layout(runtime_->display().letterbox().scale);
    return bitmap_.unknownGlyphs;
}

void Text::drawSelf(RenderContext& context, const Affine& localToContent, float alpha) {
    // Rendered at the window's pixels per point, so a 2x or 4x screen gets
    // sharp glyphs rather than a stretched 1x picture.
    const float scale = std::max(0.25f, context.pixelScale());
    if (!texture_ || textureScale_ != scale) {
        layout(scale);
        if (bitmap_.pixels.empty()) return;
        texture_ =
            Texture::fromPremultiplied(context.renderer(), bitmap_.pixelWidth, bitmap_.pixelHeight,
                                       bitmap_.pixels.data(), bitmap_.stride);
        textureScale_ = scale;
        // The pixels are not needed again: texture_ is reset only in changed(), which also forces
        // a layout, and a new scale forces one too.
        bitmap_.pixels = {};  // the texture holds them now
        bitmap_.pixels.shrink_to_fit();
    }
    const Bounds box = localBox();
    // The bitmap reaches past the box, so it is shifted back by its origin: a box at 10 with
    // originX 2 is drawn from 8. Pixels over scale give points, 200 at scale 2 being 100. The tint
    // is white because the colour is already in the texture.
    context.drawTexture(*texture_, localToContent, box.xMin - bitmap_.originX,
                        box.yMin - bitmap_.originY, bitmap_.pixelWidth / bitmap_.scale,
                        bitmap_.pixelHeight / bitmap_.scale, 0, 0, 1, 1, {1, 1, 1, alpha});
}

}  // namespace engine
