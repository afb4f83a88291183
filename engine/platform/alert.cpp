/*
 * Builds modal alerts from ordinary display objects and keeps them in a stack whose last entry is
 * the topmost. show() lays out one alert, puts its group on the overlay and pushes a record of it.
 * A released button, press() by number and the back key all lead to close(), which takes the
 * record off the stack before it runs the callback; dismiss() takes the same path without a
 * callback. Touch listeners hold an alert's id and not its index, because alerts can close in any
 * order.
 */
#include "engine/platform/alert.h"

#include <algorithm>
#include <cmath>

#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "engine/display/render_context.h"
#include "engine/display/text.h"
#include "engine/display/text_module.h"
#include "engine/display/texture.h"
#include "engine/input/input.h"

namespace engine::platform {

namespace {

// The game's look: a warm panel with a dark rounded outline, big bright buttons.
constexpr Color kShade{0, 0, 0, 0.45f};
constexpr Color kPanel{1.0f, 0.97f, 0.88f, 1};
constexpr Color kOutline{0.16f, 0.18f, 0.30f, 1};
constexpr Color kButton{0.20f, 0.62f, 0.90f, 1};
constexpr Color kCancel{0.96f, 0.55f, 0.20f, 1};
constexpr Color kTitle{0.16f, 0.18f, 0.30f, 1};
constexpr float kPanelWidth = 320;
constexpr float kButtonHeight = 40;
constexpr float kGap = 12;
constexpr float kTitleSize = 20, kMessageSize = 15, kLabelSize = 16;
constexpr float kLabelPad = 8;      // room between a label and its button's ends
constexpr float kScreenMargin = 4;  // the panel keeps this far from the screen's edges
// The layout loop in show() stops here even if the panel is still too tall.
constexpr float kMinScale = 0.5f;

// A filled, outlined rounded rectangle drawn once (by the text module) into a texture.
class RoundedBox : public DisplayObject {
  public:
    static std::shared_ptr<RoundedBox> create(float w, float h, float radius, Color fill,
                                              Color stroke) {
        auto b = std::shared_ptr<RoundedBox>(new RoundedBox());
        b->w_ = w;
        b->h_ = h;
        b->radius_ = radius;
        b->fill_ = fill;
        b->stroke_ = stroke;
        return b;
    }
    float width() const override { return w_; }
    float height() const override { return h_; }

  protected:
    void drawSelf(RenderContext& context, const Affine& localToContent, float alpha) override {
        // The bitmap is made in real pixels, so it is made again when the pixel scale changes, or
        // edges would blur. Below one pixel per point it stays at scale 1.
        const float scale = std::max(1.0f, context.pixelScale());
        if (!texture_ || scale_ != scale) {
            const TextBitmap box =
                roundedBox(w_, h_, radius_, scale, {fill_.r, fill_.g, fill_.b, fill_.a},
                           {stroke_.r, stroke_.g, stroke_.b, stroke_.a});
            texture_ = Texture::fromPremultiplied(context.renderer(), box.pixelWidth,
                                                  box.pixelHeight, box.pixels.data(), box.stride);
            scale_ = scale;
        }
        const Bounds box = localBox();
        // Fill and outline colours are already in the texture, so the tint is white and only alpha
        // varies. Dimming a pressed button therefore needs no new texture.
        context.drawTexture(*texture_, localToContent, box.xMin, box.yMin, w_, h_, 0, 0, 1, 1,
                            {1, 1, 1, alpha});
    }

  private:
    RoundedBox() = default;
    float w_ = 0, h_ = 0, radius_ = 0;
    Color fill_, stroke_;
    std::shared_ptr<Texture> texture_;
    float scale_ = 0;
};

}  // namespace

Alerts::Alerts(Runtime& runtime) : runtime_(runtime) {}

// The listeners capture this, so they are cut before the members go. Alerts still open vanish
// without their callbacks being called.
Alerts::~Alerts() {
    backKey_.disconnect();
    for (auto& o : open_) {
        o.connections.clear();
        if (o.group) o.group->removeSelf();
    }
}

Alerts& alerts(Runtime& runtime) {
    return runtime.service<Alerts>();
}

int Alerts::show(std::string title, std::string message, std::vector<std::string> buttons,
                 AlertCallback onButton) {
    // Extra buttons are dropped from the end, so of four the third becomes the last one, which the
    // back key presses.
    if (buttons.size() > 3) buttons.resize(3);
    if (buttons.empty()) buttons.push_back("OK");

    const Display& d = runtime_.display();
    const float cw = d.contentWidth(), ch = d.contentHeight();
    auto group = Group::create();
    group->name = "alert";
    // The title and buttons are copied because the layout below still reads them; only the
    // callback is moved.
    Open open{nextId_++, title, buttons, std::move(onButton), group, {}};

    // The shade covers the whole window, letterbox margins included, and
    // claims every touch so nothing below reacts.
    auto shade = Rect::create(d.screenOriginX() + d.actualContentWidth() / 2,
                              d.screenOriginY() + d.actualContentHeight() / 2,
                              d.actualContentWidth(), d.actualContentHeight());
    shade->fill = kShade;
    shade->name = "alert.shade";
    open.connections.push_back(shade->addTouchListener([](const TouchEvent&) { return true; }));
    group->insert(shade);

    // On content 300 points wide the panel is 276 wide. At the full 320, inner is 320 - 24 - 8 =
    // 288.
    const float panelW = std::min(kPanelWidth, cw - 24);
    const float inner = panelW - 2 * kGap - 8;
    const float maxPanelH = ch - 2 * kScreenMargin;
    auto titleText =
        Text::createWrapped(runtime_, title, "PrintBold", kTitleSize, inner, TextAlign::Center);
    titleText->setColor(kTitle);
    titleText->name = "alert.title";
    auto messageText =
        Text::createWrapped(runtime_, message, "Print", kMessageSize, inner, TextAlign::Center);
    messageText->setColor(kTitle);
    messageText->name = "alert.message";
    std::vector<std::shared_ptr<Text>> labels;
    for (const auto& b : buttons) {
        auto label = Text::create(runtime_, b, "PrintBold", kLabelSize);
        label->setColor({1, 1, 1, 1});
        labels.push_back(label);
    }

    // Everything is laid out at one scale, the largest at which the panel fits the screen:
    // long titles and messages (and tall scripts) shrink their texts and spacing together.
    const auto n = static_cast<float>(buttons.size());
    // With inner at 288, three buttons get (288 - 24) / 3 = 88 points each and two get 138.
    const float rowButtonW = (inner - (n - 1) * kGap) / n;
    float gap = kGap, buttonH = kButtonHeight, stackGap = 8, panelH = 0, titleH = 0, messageH = 0;
    bool row = true;
    // Tries 1, 0.95 and so on down to 0.5. The 0.001 absorbs the rounding of the repeated
    // subtraction, so the step at about 0.5 counts as the last.
    for (float scale = 1;; scale -= 0.05f) {
        const bool last = scale <= kMinScale + 0.001f;
        titleText->setSize(kTitleSize * scale);
        messageText->setSize(kMessageSize * scale);
        float widest = 0;
        for (auto& label : labels) {
            // Setting the size afresh also undoes any shrinking of single labels in the pass
            // before.
            label->setSize(kLabelSize * scale);
            widest = std::max(widest, label->width());
        }
        gap = kGap * scale;
        buttonH = kButtonHeight * scale;
        stackGap = 8 * scale;
        // Row width and label padding don't scale, so labels that need a stack at full size may
        // fit in a row at a smaller scale. An 80-point label needs 96 and misses an 88-point
        // button; at 72 points it just fits.
        row = widest + 2 * kLabelPad <= rowButtonW;
        // A label too long even for a full-width button shrinks on its own.
        if (!row)
            for (auto& label : labels)
                while (label->width() + 2 * kLabelPad > inner && label->style().size > 6)
                    label->setSize(label->style().size - 0.5f);
        const float buttonsH = row ? buttonH : n * buttonH + (n - 1) * stackGap;
        titleH = title.empty() ? 0 : titleText->height();
        messageH = message.empty() ? 0 : messageText->height();
        // This sum must match the walk down y below. At scale 1 with a title 24 high, a message 36
        // high and one row, it is 24 + 24 + 6 + 36 + 12 + 40 + 4 = 146, which leaves 14 points
        // above the title and 14 below the buttons.
        panelH = gap * 2 + titleH + (titleH > 0 ? 6 * scale : 0) + messageH + gap + buttonsH + 4;
        if (panelH <= maxPanelH || last) break;
    }
    panelH = std::min(panelH, maxPanelH);
    const float top = ch / 2 - panelH / 2;

    auto panel = RoundedBox::create(panelW, panelH, 18, kPanel, kOutline);
    panel->x = cw / 2;
    panel->y = ch / 2;
    panel->name = "alert.panel";
    group->insert(panel);

    float y = top + gap + 2;
    if (titleH > 0) {
        titleText->x = cw / 2;
        titleText->y = y + titleH / 2;
        group->insert(titleText);
        // gap / kGap gives back the scale the loop ended with, so this equals the 6 * scale
        // counted in panelH.
        y += titleH + 6 * (gap / kGap);
    }
    if (messageH > 0) {
        messageText->x = cw / 2;
        messageText->y = y + messageH / 2;
        group->insert(messageText);
        y += messageH;
    }
    y += gap;

    // Copied for the listeners, which run long after open has been moved into the stack.
    const int id = open.id;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // A single button keeps the normal colour; the cancel colour marks the last of two or
        // three.
        const bool last = i + 1 == buttons.size() && buttons.size() > 1;
        const float bw = row ? rowButtonW : inner;
        auto box = RoundedBox::create(bw, buttonH, buttonH / 2, last ? kCancel : kButton, kOutline);
        // With three 88-point buttons the centres lie 100 points left of the middle, on it and 100
        // points right.
        box->x = row ? cw / 2 - inner / 2 + bw / 2 + i * (bw + kGap) : cw / 2;
        box->y = row ? y + buttonH / 2 : y + buttonH / 2 + i * (buttonH + stackGap);
        box->name = "alert.button" + std::to_string(i + 1);
        labels[i]->x = box->x;
        labels[i]->y = box->y;
        labels[i]->name = "alert.label" + std::to_string(i + 1);
        // A weak pointer, so that the button's own listener doesn't keep the button alive.
        std::weak_ptr<RoundedBox> weakBox = box;
        const int number = static_cast<int>(i) + 1;
        open.connections.push_back(
            box->addTouchListener([this, weakBox, id, number](const TouchEvent& e) {
                auto b = weakBox.lock();
                if (!b) return true;
                if (e.phase == TouchPhase::Began) {
                    b->alpha = 0.7f;
                    // With the focus set, this touch keeps reporting here after it slides off the
                    // button, which the Moved and Ended cases rely on.
                    runtime_.input().setFocus(b, e.id);
                } else if (e.phase == TouchPhase::Moved) {
                    const Point p = b->contentToLocal(e.x, e.y);
                    b->alpha = b->hitTestLocal(p) ? 0.7f : 1.0f;
                } else {
                    runtime_.input().releaseFocus(e.id);
                    b->alpha = 1;
                    const Point p = b->contentToLocal(e.x, e.y);
                    // Only a release over the button counts as a press. Lifting the finger
                    // elsewhere, or any other ending of the touch, just restores the look.
                    if (e.phase == TouchPhase::Ended && b->hitTestLocal(p)) {
                        for (std::size_t k = 0; k < open_.size(); ++k)
                            if (open_[k].id == id) {
                                // The callback run by close() may change open_, so the loop must
                                // not go on afterwards.
                                close(k, number);
                                break;
                            }
                    }
                }
                return true;
            }));
        group->insert(box);
        group->insert(labels[i]);
    }

    runtime_.overlay().insert(group);
    open_.push_back(std::move(open));
    // Must follow the push, since it adds a listener only when open_ has an entry.
    updateKeyListener();
    return id;
}

void Alerts::close(std::size_t index, int pressed) {
    // The record leaves the stack before the callback runs, so the callback can show or dismiss
    // alerts, and isShowing() no longer counts this one. After the erase, index no longer refers
    // to this alert.
    Open o = std::move(open_[index]);
    open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(index));
    o.group->removeSelf();
    updateKeyListener();
    if (pressed > 0 && o.onButton) o.onButton(pressed);
    // The button whose listener may be running now lives on until the next
    // frame's timers; then its group and listeners go.
    // The timer owns the record: it lives until the timer has run.
    auto keep = std::make_shared<Open>(std::move(o));
    (void)runtime_.timers().after(0, std::weak_ptr<const void>(keep),
                                  [keep] { keep->connections.clear(); });
}

void Alerts::dismiss(int id) {
    // An unknown or already closed id does nothing. Returning at once matters because close()
    // erases from the vector being walked.
    for (std::size_t k = 0; k < open_.size(); ++k)
        if (open_[k].id == id) return close(k, 0);
}

void Alerts::press(int number) {
    if (open_.empty()) return;
    if (number < 1 || number > static_cast<int>(open_.back().buttons.size())) return;
    close(open_.size() - 1, number);
}

void Alerts::updateKeyListener() {
    // With no alert left the listener stays off, and the back key goes to the game's handlers
    // again.
    backKey_.disconnect();
    if (open_.empty()) return;
    // Added anew with each alert so it is the newest listener and runs before
    // the game's own back-key handler.
    backKey_ = runtime_.input().addKeyListener([this](const KeyEvent& e) {
        if (e.key != Key::Back || open_.empty()) return false;
        // The last button's number equals the button count. The press replaces this very listener
        // through close(), so nothing captured may be used after it.
        if (e.phase == KeyPhase::Down) press(static_cast<int>(open_.back().buttons.size()));
        return true;
    });
}

std::string Alerts::topTitle() const {
    return open_.empty() ? std::string() : open_.back().title;
}

std::vector<std::string> Alerts::topButtons() const {
    return open_.empty() ? std::vector<std::string>{} : open_.back().buttons;
}

}  // namespace engine::platform
