/*
 * Builds the settings panel hidden, fades it in and out, and turns taps on its samples into
 * changed settings. The constructor makes the pictures and texts at alpha 0 and fits the row of
 * texts once; listen() attaches the touch handlers, and fadeIn() shows what the settings call for.
 * A touch goes through handle(), which runs the control's action on release. The sample actions
 * change settings_, the overlay, the text and the settings box together, so that these agree.
 */
#include "game/menu/settings_panel.h"

#include <algorithm>
#include <string>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/storage/box.h"
#include "game/menu/layouts.h"
#include "game/menu/menu_text.h"
#include "game/menu/press.h"
#include "game/shell/app.h"

namespace menu {

namespace {

constexpr double kFadeMs = 600;
constexpr float kBackgroundHelpAlpha = 0.3f;
constexpr float kSampleY = 150;
constexpr float kLabelY = 225;  // the samples' y + 75
constexpr Colour kLabelColour{0.196f, 0.376f, 0.337f};

struct SamplePlace {
    float x;
};
constexpr SamplePlace kPieceSample{83}, kBackgroundSample{240}, kOutlineSample{397};

// The outline drawings are larger pictures that still match the samples: 388 x 320 at 0.37 is
// about 144 x 118, and 162 x 132 at 0.9 is about 146 x 119.
engine::ImagePtr sampleImage(engine::Runtime& rt, const std::string& file, float x, float w,
                             float h, float scale, const char* name) {
    auto image = engine::Image::load(rt, file, w, h);
    image->x = x;
    image->y = kSampleY;
    image->xScale = image->yScale = scale;
    image->alpha = 0;
    image->name = name;
    return image;
}

// Places a text by its left edge (the number and `Pieces`) or by its centre (the other four).
void placeLeft(engine::Text& text, float left) {
    // x is a text's centre, so the left edge holds only until the width changes: left 100 and
    // width 30 give x 115. Call this again after new content or a new size.
    text.x = left + text.width() / 2;
}

// One text of the row under the samples.
struct RowText {
    engine::Text* text;
    float x;      // its left edge or its centre, from the language table
    bool byLeft;  // placed by its left edge
    // The edges come from the table's x and the present width, not from text->x, so they follow
    // each shrink or new content by themselves.
    float left() const { return byLeft ? x : x - text->width() / 2; }
    float right() const { return byLeft ? x + text->width() : x + text->width() / 2; }
};

// Shrinks texts of the row until none runs into its neighbour or past the screen's edge. Places
// stay as the table gives them; of two texts that meet, the wider one that can make room shrinks
// (a text placed by its left edge cannot make room for the one on its left).
void fitRow(std::vector<RowText> row) {
    // The passes are bounded because a shrink need not clear an overlap: fitWidth leaves a text
    // alone when the room is zero or less, yet changed is still set.
    for (int pass = 0; pass < 12; ++pass) {
        // Sorted anew in each pass, as a centred text's left edge moves right when it shrinks. The
        // row must not be empty, since front() and back() are read below.
        std::sort(row.begin(), row.end(), [](auto& a, auto& b) { return a.left() < b.left(); });
        bool changed = false;
        auto shrink = [&](RowText& t, float by) {
            // A centred text gives up half of its lost width on each side, so it must lose twice
            // the overlap. With width 80 and by 5, a centred text gets room 70 and a left-placed
            // one 75.
            const float room = t.text->width() - (t.byLeft ? by : 2 * by);
            fitWidth(*t.text, room);
            if (t.byLeft) placeLeft(*t.text, t.x);
            changed = true;
        };
        if (row.front().left() < kFitMargin) shrink(row.front(), kFitMargin - row.front().left());
        if (row.back().right() > kScreenWidth - kFitMargin)
            shrink(row.back(), row.back().right() - (kScreenWidth - kFitMargin));
        for (size_t i = 1; i < row.size(); ++i) {
            RowText& a = row[i - 1];
            RowText& b = row[i];
            // Only a real overlap shrinks a text: the table's places are tight by design.
            const float overlap = a.right() - b.left();
            if (overlap <= 0) continue;
            shrink(b.byLeft || a.text->width() >= b.text->width() ? a : b, overlap);
            break;  // the order may have changed
        }
        if (!changed) return;
    }
}

}  // namespace

// The panel's pictures are not prefetched: they wait at alpha 0 until the panel opens and are
// decoded by their first draw, so a title whose panel stays closed holds none of their pixels.
void SettingsPanel::prepare(shell::App& app, PanelSettings settings) {
    const PanelLabels& layout = panelLabels(app.language);
    auto label = [&](std::string_view words, const PanelText& at) {
        prepareMenuText(app, words, kRoundFont, static_cast<float>(at.size), kLabelColour);
    };
    label(std::to_string(settings.numberofpieces), layout.number);
    // The constructor fits the number as "24", so that text is prepared besides the current count.
    label("24", layout.number);
    label(app.tr("Pieces"), layout.pieces);
    label(app.tr("Background:"), layout.background);
    label(app.tr("Outline:"), layout.outline);
    for (const char* state : {"On", "Off"}) {
        label(app.tr(state), layout.backgroundState);
        label(app.tr(state), layout.outlineState);
    }
    prepareMenuText(app, app.tr("Save"), kPrintFont,
                    static_cast<float>(titleLabels(app.language).saveSize), kWhite);
}

SettingsPanel::SettingsPanel(shell::App& app, PanelSettings settings, float saveX, float settingsY,
                             PanelHooks hooks)
    : app_(app), settings_(settings), hooks_(std::move(hooks)) {
    engine::Runtime& rt = app.runtime;
    pieceSample = sampleImage(rt, "puz2set.jpg", kPieceSample.x, 162, 132, 0.9f, "piecesample");
    backgroundSample =
        sampleImage(rt, "blankpuz.jpg", kBackgroundSample.x, 162, 132, 0.9f, "backgroundsample");
    outlineSample =
        sampleImage(rt, "blankpuz.jpg", kOutlineSample.x, 162, 132, 0.9f, "outlinesample");
    // Index i here is index i of kPieceCycle: currentOverlay(), outlines() and piecestouched()
    // find an overlay by its count's place in that array.
    for (size_t i = 0; i < kPieceCycle.size(); ++i) {
        const std::string count = std::to_string(kPieceCycle[i]);
        pieceOverlays[i] = sampleImage(rt, count + "outline.png", kPieceSample.x, 388, 320, 0.37f,
                                       ("pieceoverlay" + count).c_str());
    }
    backgroundOverlay =
        sampleImage(rt, "puz2set.jpg", kBackgroundSample.x, 162, 132, 0.9f, "backgroundoverlay");
    outlineOverlay =
        sampleImage(rt, "12outline.png", kOutlineSample.x, 388, 320, 0.37f, "outlineoverlay");

    const PanelLabels& layout = panelLabels(app.language);
    auto label = [&](std::string_view words, const PanelText& at, const char* name) {
        auto text = makeText(app, words, kRoundFont, static_cast<float>(at.size), kLabelColour);
        text->x = at.x;
        text->y = kLabelY;
        text->alpha = 0;
        text->name = name;
        return text;
    };
    numberText = label(std::to_string(settings_.numberofpieces), layout.number, "numbertext");
    placeLeft(*numberText, static_cast<float>(layout.number.x));
    piecesLabel = label(app.tr("Pieces"), layout.pieces, "pieceslabel");
    placeLeft(*piecesLabel, static_cast<float>(layout.pieces.x));
    backgroundLabel = label(app.tr("Background:"), layout.background, "backgroundlabel");
    backgroundState =
        label(app.tr(settings_.backhelp ? "On" : "Off"), layout.backgroundState, "backgroundstate");
    outlineLabel = label(app.tr("Outline:"), layout.outline, "outlinelabel");
    outlineState =
        label(app.tr(settings_.outline ? "On" : "Off"), layout.outlineState, "outlinestate");

    // Fitted with their widest contents, so that a tap changes no size.
    backgroundState->setText(std::string(app.tr("On")));
    // Read before the text changes, as the same object measures both words. If On is 20 wide and
    // Off 26, Off is used for the fit; a tie also picks Off.
    const float onWidth = backgroundState->width();
    backgroundState->setText(std::string(app.tr("Off")));
    const std::string widestState(app.tr(onWidth > backgroundState->width() ? "On" : "Off"));
    // The number keeps the size fitted for "24", since piecestouched() changes only its content
    // and place.
    numberText->setText("24");
    backgroundState->setText(widestState);
    outlineState->setText(widestState);
    fitRow({{numberText.get(), static_cast<float>(layout.number.x), true},
            {piecesLabel.get(), static_cast<float>(layout.pieces.x), true},
            {backgroundLabel.get(), static_cast<float>(layout.background.x), false},
            {backgroundState.get(), static_cast<float>(layout.backgroundState.x), false},
            {outlineLabel.get(), static_cast<float>(layout.outline.x), false},
            {outlineState.get(), static_cast<float>(layout.outlineState.x), false}});
    // The real contents return at the fitted sizes. The number must be placed again, as its width
    // changed and it hangs on its left edge; the centred states keep their x.
    numberText->setText(std::to_string(settings_.numberofpieces));
    placeLeft(*numberText, static_cast<float>(layout.number.x));
    backgroundState->setText(std::string(app.tr(settings_.backhelp ? "On" : "Off")));
    outlineState->setText(std::string(app.tr(settings_.outline ? "On" : "Off")));

    saveArrow = engine::Image::load(rt, "arrowwhite.png", 63, 64);
    saveArrow->x = saveX;
    saveArrow->y = settingsY - 1;
    saveArrow->xScale = saveArrow->yScale = 0.8f;
    saveArrow->alpha = 0;
    saveArrow->name = "savearrow";
    saveLabel = makeText(app, app.tr("Save"), kPrintFont,
                         static_cast<float>(titleLabels(app.language).saveSize), kWhite);
    saveLabel->x = saveX;
    saveLabel->y = settingsY + 30;
    saveLabel->alpha = 0;
    saveLabel->name = "savelabel";

    // The values are the object, whether a press dims it, the press flag and the action. The
    // actions hold `this`, so the panel must stay at one address. hooks_.save has to be set: an
    // empty std::function throws when called.
    save_ = {saveArrow.get(), true, false, [this] { hooks_.save(); }};
    pieces_ = {pieceSample.get(), false, false, [this] { piecestouched(); }};
    backhelp_ = {backgroundSample.get(), false, false, [this] { backhelptouched(); }};
    outline_ = {outlineSample.get(), false, false, [this] { outlinetouched(); }};
}

// Each call adds four listeners, so stopListening() belongs between two calls. They refer to the
// Control members by reference; listeners_ is declared after those members and so is destroyed
// before them.
void SettingsPanel::listen() {
    auto attach = [this](Control& control) {
        listeners_.push_back(control.object->addTouchListener(
            [this, &control](const engine::TouchEvent& e) { return handle(control, e); }));
    };
    attach(save_);
    attach(pieces_);
    attach(backhelp_);
    attach(outline_);
}

void SettingsPanel::stopListening() {
    listeners_.clear();
}

// The Save arrow and the samples: press, then act on the release of that press wherever the
// finger is, a cancelled touch included. No title control claims a touch.
bool SettingsPanel::handle(Control& control, const engine::TouchEvent& e) {
    engine::Input& input = app_.runtime.input();
    switch (e.phase) {
        case engine::TouchPhase::Began:
            if (control.dims) control.object->alpha = 0.5f;
            control.active = true;
            input.setFocus(control.object->shared_from_this(), e.id);
            if (hooks_.pressSound) hooks_.pressSound();
            return false;
        case engine::TouchPhase::Moved:
            // A fade-in may still be driving the arrow's alpha, so the dimmed look is set again
            // with each move.
            if (control.active && control.dims) control.object->alpha = 0.5f;
            return false;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            input.releaseFocusOf(*control.object);
            if (control.active) {
                // Cleared before the action runs, so that one press acts only once.
                control.active = false;
                control.action();
            }
            return false;
    }
    return false;
}

engine::Image* SettingsPanel::currentOverlay() const {
    auto it = std::find(kPieceCycle.begin(), kPieceCycle.end(), settings_.numberofpieces);
    // A count outside kPieceCycle has no overlay, so a caller must check for null unless it has
    // already found the count, as piecestouched() has.
    return it == kPieceCycle.end() ? nullptr : pieceOverlays[it - kPieceCycle.begin()].get();
}

void SettingsPanel::fade(engine::DisplayObject& object, float alpha) {
    auto& tweens = app_.runtime.tweens();
    // The older fade goes first, or two tweens would drive one alpha when the panel is closed
    // while still opening. The weak pointer keeps the tween from owning the object.
    tweens.cancelFor(object);
    (void)tweens.to(object.weak_from_this(), {.alpha = alpha}, {.time = kFadeMs});
}

// A tap sets an overlay at once, also while the panel's fade still runs: the tap wins.
void SettingsPanel::setAlpha(engine::DisplayObject& object, float alpha) {
    app_.runtime.tweens().cancelFor(object);
    object.alpha = alpha;
}

std::vector<const engine::DisplayObject*> SettingsPanel::fadeIn() {
    std::vector<const engine::DisplayObject*> shown;
    auto show = [&](engine::DisplayObject& o, float alpha) {
        fade(o, alpha);
        shown.push_back(&o);
    };
    for (engine::DisplayObject* o : std::initializer_list<engine::DisplayObject*>{
             saveLabel.get(), backgroundState.get(), outlineState.get(), pieceSample.get(),
             backgroundSample.get(), outlineSample.get(), piecesLabel.get(), numberText.get(),
             backgroundLabel.get(), outlineLabel.get(), saveArrow.get()})
        show(*o, 1);
    if (engine::Image* overlay = currentOverlay()) show(*overlay, 1);
    if (settings_.backhelp) show(*backgroundOverlay, kBackgroundHelpAlpha);
    if (settings_.outline) show(*outlineOverlay, 1);
    return shown;
}

std::vector<engine::ImagePtr> SettingsPanel::outlines() const {
    auto it = std::find(kPieceCycle.begin(), kPieceCycle.end(), settings_.numberofpieces);
    const size_t current = it == kPieceCycle.end() ? 0 : size_t(it - kPieceCycle.begin());
    std::vector<engine::ImagePtr> out{pieceOverlays[current], outlineOverlay};
    // Starts at 1 because the current overlay is already in the list, then runs on around the
    // cycle. For 16 pieces (index 2) the list is 16, the outline overlay, 20, 24, 9, 12: after the
    // first two, the order in which taps reach them.
    for (size_t i = 1; i < kPieceCycle.size(); ++i)
        out.push_back(pieceOverlays[(current + i) % kPieceCycle.size()]);
    return out;
}

void SettingsPanel::fadeOut() {
    for (engine::DisplayObject* o : std::initializer_list<engine::DisplayObject*>{
             saveLabel.get(), backgroundState.get(), outlineState.get(), pieceSample.get(),
             backgroundSample.get(), outlineSample.get(), piecesLabel.get(), numberText.get(),
             backgroundLabel.get(), outlineLabel.get(), saveArrow.get(), backgroundOverlay.get(),
             outlineOverlay.get()})
        fade(*o, 0);
    for (auto& overlay : pieceOverlays)
        if (overlay->alpha > 0) fade(*overlay, 0);
}

void SettingsPanel::piecestouched() {
    auto it = std::find(kPieceCycle.begin(), kPieceCycle.end(), settings_.numberofpieces);
    // With a count outside the cycle a tap changes nothing; past this line currentOverlay() cannot
    // be null.
    if (it == kPieceCycle.end()) return;
    // Wraps round: 24 is at index 4, and (4 + 1) % 5 = 0 leads back to 9.
    const size_t next = (static_cast<size_t>(it - kPieceCycle.begin()) + 1) % kPieceCycle.size();
    // Must come before the count changes, since currentOverlay() looks the overlay up by that
    // count.
    setAlpha(*currentOverlay(), 0);
    settings_.numberofpieces = kPieceCycle[next];
    setAlpha(*pieceOverlays[next], 1);
    numberText->setText(std::to_string(settings_.numberofpieces));
    // Going from 9 to 12 adds a digit, so the centre has to move for the left edge to stay put.
    placeLeft(*numberText, static_cast<float>(panelLabels(app_.language).number.x));
    // This only puts the count in the settings box; save() on the box is called by the title, from
    // the Save hook.
    app_.settings().store("numberofpieces", settings_.numberofpieces);
}

void SettingsPanel::backhelptouched() {
    // Flipped first, because the overlay, the word and the stored value are all taken from the new
    // flag. The word is centred, so it needs no placing afterwards.
    settings_.backhelp = !settings_.backhelp;
    setAlpha(*backgroundOverlay, settings_.backhelp ? kBackgroundHelpAlpha : 0);
    backgroundState->setText(std::string(app_.tr(settings_.backhelp ? "On" : "Off")));
    app_.settings().store("backhelp", settings_.backhelp);
}

void SettingsPanel::outlinetouched() {
    settings_.outline = !settings_.outline;
    setAlpha(*outlineOverlay, settings_.outline ? 1 : 0);
    outlineState->setText(std::string(app_.tr(settings_.outline ? "On" : "Off")));
    app_.settings().store("outline", settings_.outline);
}

}  // namespace menu
