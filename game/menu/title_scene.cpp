#include "game/menu/title_scene.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/image_cache.h"
#include "engine/display/prepare.h"
#include "engine/input/input.h"
#include "engine/storage/box.h"
#include "game/menu/carousel.h"
#include "game/menu/hold_gate.h"
#include "game/menu/layouts.h"
#include "game/menu/menu_text.h"
#include "game/menu/press.h"
#include "game/menu/settings_panel.h"
#include "game/shell/app.h"
#include "game/shell/log.h"
#include "game/shell/settings.h"
#include "game/text/multiline.h"

namespace menu {

namespace {

constexpr double kHintFadeMs = 400;
constexpr double kFadeMs = 600;
constexpr double kLeaveDelayMs = 100;
// The puzzles share what their scene prepares (the board), so any of them names it.
constexpr std::string_view kAnyPuzzle = "puzzle1";

// Where the controls stand with the banner on, with it off, and in the flavour without either.
// The settings label, the Save arrow and the Save label stand at `labelX`.
struct TitlePlaces {
    float parentsX, settingsX, labelX;
};
constexpr TitlePlaces kBannerOn{400, 35, 34}, kBannerOff{185, 320, 319},
    kNoBannerNoParents{185, 240, 240};
constexpr float kParentsY = 278, kSettingsY = 270;
// The Parents pill's straight part, around its centre, and the banner plate's left edge.
constexpr float kPillHalfWidth = 155.f / 2 - 8;
constexpr float kPlateLeft = 198 - 270.f / 2;

}  // namespace

// One built title: its objects, its state and its handlers.
class Title {
  public:
    explicit Title(shell::App& app);
    ~Title();
    std::shared_ptr<engine::Group> build();

  private:
    // A control behind a hold gate: the Parents button, the banner picture, the close button.
    struct Gate {
        engine::DisplayObject* control = nullptr;
        engine::DisplayObject* companion = nullptr;  // dims with the control (the Parents label)
        engine::DisplayObject* hint = nullptr;
        HoldGate gate;
        bool active = false;
        bool restoresAlpha = true;  // false once the banner is closed
        void (Title::*action)() = nullptr;
        // The scene the gate leads to, made ready in the still frames of the hold (the Parents
        // button's page), and let go again if the hold breaks.
        const char* leadsTo = nullptr;
    };

    // The settings as the scene reads them when built.
    void readSettings();
    friend void prepareTitleScene(shell::App& app);
    void makeObjects();
    void stackLayers();
    void listen();
    void listenCarousel();

    void pressSound();
    void fadeTo(engine::DisplayObject& object, float alpha, double ms);

    void moveCarousel(float d);
    bool thumbtouched(int n, const engine::TouchEvent& e);
    bool backgrounddrag(const engine::TouchEvent& e);
    bool settingsbuttontouched(const engine::TouchEvent& e);
    bool gatetouched(Gate& gate, const engine::TouchEvent& e);
    void breakHold(Gate& gate);
    void parentsgate();
    void keeplayerorder();

    void opensettings();
    void savesettings();
    void openParentsPage();
    void openBannerTarget();
    void closeBanner();
    void leaveTowards(const std::string& scene);
    void cleantitlesounds();
    void removetitlelisteners();

    shell::App& app_;
    engine::Runtime& rt_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // owner of the title's timers

    // Settings read when the scene is built.
    double puzzleplace_ = carousel::kStartPlace;
    bool bannerOn_ = false;  // the layout chosen at build time, kept for the scene's life
    bool bannerSwitch_ = false;
    PanelSettings panelSettings_;
    TitlePlaces places_ = kBannerOn;

    engine::audio::SoundId buttonSound_;

    std::shared_ptr<engine::Group> group_;
    engine::ImagePtr background_, parentsCircle_, settingsButton_;
    engine::ImagePtr bannerPlate_, bannerPicture_, bannerText_, closeButton_;
    std::shared_ptr<engine::DisplayObject> parentsLabel_;
    std::shared_ptr<engine::Text> parentsHint_, bannerHint_, closeHint_;
    std::shared_ptr<engine::Group> settingsLabel_;
    std::array<engine::ImagePtr, carousel::kThumbnails> thumbs_;
    std::unique_ptr<SettingsPanel> panel_;
    std::vector<std::shared_ptr<engine::DisplayObject>> raised_;  // layers 2 to 42, in order

    // Scene state.
    float lastFingerX_ = 0;
    float pressX_ = 0;
    bool dragAnchor_ = false;
    std::array<bool, carousel::kThumbnails> thumbActive_{};
    bool settingsActive_ = false;
    bool leaving_ = false;
    std::shared_ptr<const void> readied_;  // what the scene left for was made ready from
    Gate parents_, banner_, close_;

    std::vector<engine::Connection> carouselListeners_;
    std::vector<engine::Connection> otherListeners_;
    engine::Connection parentsgate_, keeplayerorder_;
};

Title::Title(shell::App& app) : app_(app), rt_(app.runtime) {}

Title::~Title() = default;

void Title::readSettings() {
    engine::storage::Box& box = app_.settings();
    std::optional<double> place;
    if (auto v = box.retrieve("puzzleplace"); v && v->isNumber()) place = v->number();
    puzzleplace_ = carousel::sanePlace(place);
    if (!place || *place != puzzleplace_)
        shell::logFault("menu", "\"puzzleplace\" unusable, the carousel starts at " +
                                    std::to_string(puzzleplace_));

    const bool other = app_.flavour == shell::Flavour::otherapp;
    bannerSwitch_ = !other && box.boolean("adsactive3", true);
    bannerOn_ = bannerSwitch_;
    places_ = other ? kNoBannerNoParents : bannerOn_ ? kBannerOn : kBannerOff;

    const double pieces = box.number("numberofpieces", shell::kDefaultPieces);
    panelSettings_.numberofpieces =
        shell::isPieceCount(pieces) ? static_cast<int>(pieces) : shell::kDefaultPieces;
    panelSettings_.backhelp = box.boolean("backhelp", true);
    panelSettings_.outline = box.boolean("outline", true);
}

void Title::makeObjects() {
    auto image = [&](const std::string& file, float w, float h, float x, float y, float scale,
                     float alpha, const char* name) {
        auto img = engine::Image::load(rt_, file, w, h);
        // Every visit comes back here: a return neither decodes the pictures again nor makes
        // their textures, and the fade back holds no second copy of them while they decode.
        // While a puzzle is played the "@4x" ones rest (41 MiB, beside the puzzle's own four
        // times as big as at "@2x"), and the puzzle wakes them in the time its reward or its
        // leave delay lends. Smaller ones stay: there memory is not short, and a return
        // decodes nothing.
        rt_.images().keepForRun(img->data(), img->data()->variant() == "@4x"
                                                 ? engine::ImageCache::Resting::WhileUnused
                                                 : engine::ImageCache::Resting::Never);
        img->x = x;
        img->y = y;
        img->xScale = img->yScale = scale;
        img->alpha = alpha;
        img->name = name;
        return img;
    };
    auto hint = [&](std::string_view key, float x, float y, const char* name) {
        auto text = makeText(app_, app_.tr(key), kSystemFont, 12, kHintGrey);
        text->x = x;
        text->y = y;
        text->alpha = 0;
        text->name = name;
        fitBetween(*text, kFitMargin, kScreenWidth - kFitMargin);
        return text;
    };
    const TitleLabels& labels = titleLabels(app_.language);

    background_ = image("titlepage.jpg", 693, 360, 0, 0, 1, 1, "background");
    background_->anchorX = background_->anchorY = 0;
    background_->x = -106.5f;
    background_->y = -20;

    for (int n = 1; n <= carousel::kThumbnails; ++n)
        thumbs_[n - 1] = image("puz" + std::to_string(n) + ".jpg", 182, 138,
                               static_cast<float>(carousel::thumbnailX(puzzleplace_, n)),
                               static_cast<float>(carousel::kY), 1, 1,
                               ("thumbnail" + std::to_string(n)).c_str());

    parentsCircle_ =
        image("parentscircle.png", 155, 77, places_.parentsX, kParentsY, 1, 1, "parentsbutton");
    if (labels.parentsSize == 0) {
        parentsLabel_ = image("parents-button-" + app_.language + ".png", 112, 28, places_.parentsX,
                              kParentsY, 0.9f, 1, "parentslabel");
    } else {
        auto text = makeText(app_, app_.tr("Parents"), kRoundFont,
                             static_cast<float>(labels.parentsSize), kWhite);
        text->x = places_.parentsX;
        text->y = kParentsY - 7 + app_.textfactor;
        text->xScale = text->yScale = 0.9f;
        text->name = "parentslabel";
        // Inside the pill: clear of its round ends.
        fitBetween(*text, places_.parentsX - kPillHalfWidth, places_.parentsX + kPillHalfWidth);
        parentsLabel_ = text;
    }
    parentsHint_ = hint("Hold for 3 seconds", places_.parentsX + labels.parentsHintDx,
                        kParentsY - 38, "parentshint");
    if (app_.flavour == shell::Flavour::otherapp)
        parentsCircle_->isVisible = parentsLabel_->isVisible = false;

    settingsButton_ = image("settingsbutton.png", 57, 58, places_.settingsX, kSettingsY, 0.7f, 1,
                            "settingsbutton");
    settingsLabel_ = text::newCenteredMultilineText(
        rt_, {std::string(app_.tr("Puzzle")), std::string(app_.tr("Settings"))},
        std::string(kPrintFont), 12);
    text::loopGroup(*settingsLabel_, [&](engine::DisplayObject& line) {
        auto& t = static_cast<engine::Text&>(line);
        t.setLanguage(app_.language);
        setTextColour(t, kWhite);
        if (labels.settingsSize != 12) t.setSize(static_cast<float>(labels.settingsSize));
        // On screen, and with the banner on clear of its plate at the right.
        const float right = bannerOn_ ? kPlateLeft - kFitMargin : kScreenWidth - kFitMargin;
        fitWidth(t, 2 * std::min(places_.labelX - kFitMargin, right - places_.labelX));
    });
    settingsLabel_->x = places_.labelX;
    settingsLabel_->y = kSettingsY + labels.settingsDy;
    settingsLabel_->name = "settingslabel";

    bannerPlate_ = image("plain-banner.png", 270, 75, 198, 275, 1, 0, "bannerplate");
    bannerPicture_ = image("ad1pic.jpg", 170, 144, 253, 275, 0.5f, 0, "bannerpicture");
    bannerText_ = image("ad1-" + app_.language + ".png", 365, 163, 195, 270, 0.8f, 0, "bannertext");
    closeButton_ = image("cancelbutton.png", 37, 37, 80, 247, 0.6f, 0, "closebutton");
    bannerHint_ = hint("Hold for 3 seconds", 253, 312, "bannerhint");
    closeHint_ = hint("Hold to remove notices", 152, 314, "closehint");

    panel_ = std::make_unique<SettingsPanel>(
        app_, panelSettings_, places_.labelX, kSettingsY,
        PanelHooks{[this] { pressSound(); }, [this] { savesettings(); }});

    parents_ = {parentsCircle_.get(),    parentsLabel_.get(), parentsHint_.get(), {}, false, true,
                &Title::openParentsPage, "credits2"};
    banner_ = {bannerPicture_.get(),    nullptr, bannerHint_.get(), {}, false, true,
               &Title::openBannerTarget};
    close_ = {closeButton_.get(), nullptr, closeHint_.get(), {}, false, true, &Title::closeBanner};
}

// The layer order, bottom to top. Everything but the background is raised again every frame
// (`keeplayerorder`), in this order.
void Title::stackLayers() {
    SettingsPanel& p = *panel_;
    raised_ = {bannerPlate_, bannerText_, bannerPicture_, parentsCircle_, parentsLabel_};
    for (auto& t : thumbs_) raised_.push_back(t);
    raised_.push_back(settingsButton_);
    raised_.insert(raised_.end(), {p.pieceSample, p.backgroundSample, p.outlineSample});
    for (auto& o : p.pieceOverlays) raised_.push_back(o);
    raised_.insert(raised_.end(), {p.backgroundOverlay, p.outlineOverlay, parentsHint_,
                                   settingsLabel_, p.saveLabel, bannerHint_, closeHint_,
                                   p.backgroundState, p.outlineState, p.piecesLabel, p.numberText,
                                   p.backgroundLabel, p.outlineLabel, p.saveArrow, closeButton_});
    group_->insert(background_);
    for (auto& o : raised_) group_->insert(o);
}

std::shared_ptr<engine::Group> Title::build() {
    readSettings();
    buttonSound_ = app_.audio().load("button.wav");
    group_ = engine::Group::create();
    group_->name = "title";
    makeObjects();
    stackLayers();
    std::vector<const engine::DisplayObject*> fadingIn;
    if (bannerOn_)
        for (engine::DisplayObject* o : std::initializer_list<engine::DisplayObject*>{
                 bannerPlate_.get(), bannerText_.get(), bannerPicture_.get(), closeButton_.get()}) {
            fadeTo(*o, 1, kFadeMs);
            fadingIn.push_back(o);
        }
    // Touches reach the title one at a time: a second finger is ignored for its whole touch.
    rt_.input().setMultitouch(false);
    parentsgate_ =
        rt_.frameListeners().add(alive_, [this](const engine::FrameEvent&) { parentsgate(); });
    listen();
    // What the cross-fade's first frame shows, the banner fading in with it, is decoded here,
    // side by side.
    engine::prepareToDraw(*group_, fadingIn);
    // The panel's pictures wait at alpha 0. Its outlines take ~30 ms each to decode at @4x (the
    // samples a few): they are decoded ahead in the time frames leave and held packed (small: they
    // are mostly clear), so that opening the panel or a tap on a sample only unpacks them, and a
    // panel never opened costs little memory.
    for (const auto& picture : panel_->outlines())
        engine::decodeAhead(rt_, *picture, engine::ImageCache::Hold::Packed);
    // Every puzzle's board, after all that: its first visit then only unpacks it.
    app_.prepareScene(kAnyPuzzle);
    return group_;
}

void Title::listen() {
    for (Gate* g : {&close_, &banner_})
        otherListeners_.push_back(g->control->addTouchListener(
            [this, g](const engine::TouchEvent& e) { return gatetouched(*g, e); }));
    for (int n = 1; n <= carousel::kThumbnails; ++n)
        carouselListeners_.push_back(thumbs_[n - 1]->addTouchListener(
            [this, n](const engine::TouchEvent& e) { return thumbtouched(n, e); }));
    carouselListeners_.push_back(settingsButton_->addTouchListener(
        [this](const engine::TouchEvent& e) { return settingsbuttontouched(e); }));
    panel_->listen();
    otherListeners_.push_back(parentsCircle_->addTouchListener(
        [this](const engine::TouchEvent& e) { return gatetouched(parents_, e); }));
    keeplayerorder_ =
        rt_.frameListeners().add(alive_, [this](const engine::FrameEvent&) { keeplayerorder(); });
    carouselListeners_.push_back(background_->addTouchListener(
        [this](const engine::TouchEvent& e) { return backgrounddrag(e); }));
}

void Title::listenCarousel() {
    for (int n = 1; n <= carousel::kThumbnails; ++n)
        carouselListeners_.push_back(thumbs_[n - 1]->addTouchListener(
            [this, n](const engine::TouchEvent& e) { return thumbtouched(n, e); }));
    carouselListeners_.push_back(settingsButton_->addTouchListener(
        [this](const engine::TouchEvent& e) { return settingsbuttontouched(e); }));
    carouselListeners_.push_back(background_->addTouchListener(
        [this](const engine::TouchEvent& e) { return backgrounddrag(e); }));
}

void Title::pressSound() {
    app_.audio().play(buttonSound_);
}

void Title::fadeTo(engine::DisplayObject& object, float alpha, double ms) {
    rt_.tweens().cancelFor(object);
    (void)rt_.tweens().to(object.weak_from_this(), {.alpha = alpha}, {.time = ms});
}

// ---- carousel

void Title::moveCarousel(float d) {
    if (!carousel::stepAllowed(thumbs_[0]->x, d)) return;
    for (auto& t : thumbs_) t->x += d;
}

bool Title::thumbtouched(int n, const engine::TouchEvent& e) {
    engine::DisplayObject& thumb = *thumbs_[n - 1];
    bool& active = thumbActive_[n - 1];
    switch (e.phase) {
        case engine::TouchPhase::Began:
            thumb.alpha = 0.5f;
            active = true;
            rt_.input().setFocus(thumb.shared_from_this(), e.id);
            lastFingerX_ = pressX_ = e.x;
            return false;
        case engine::TouchPhase::Moved:
            if (!active) break;
            thumb.alpha = 0.5f;
            moveCarousel(e.x - lastFingerX_);
            lastFingerX_ = e.x;
            return false;
        case engine::TouchPhase::Ended:
            rt_.input().releaseFocusOf(thumb);
            if (!active) return false;
            active = false;
            if (carousel::isTap(pressX_, e.x)) {
                leaveTowards("puzzle" + std::to_string(n));
            } else {
                thumb.alpha = 1;
            }
            return false;
        case engine::TouchPhase::Cancelled:
            // Only the focus goes, and the thumbnail stays dimmed. The press ends with its touch
            // all the same: left set, a later finger released over the thumbnail would open it.
            rt_.input().releaseFocusOf(thumb);
            active = false;
            return false;
    }
    rt_.input().releaseFocusOf(thumb);
    return false;
}

// The background moves the carousel faster than the finger. Its anchor lasts one frame, so the
// first move after each frame only takes the finger's place.
bool Title::backgrounddrag(const engine::TouchEvent& e) {
    switch (e.phase) {
        case engine::TouchPhase::Began:
            lastFingerX_ = e.x;
            dragAnchor_ = true;
            break;
        case engine::TouchPhase::Moved:
            if (!dragAnchor_) {
                lastFingerX_ = e.x;
                dragAnchor_ = true;
            }
            moveCarousel(static_cast<float>(carousel::kBackgroundFactor) * (e.x - lastFingerX_));
            lastFingerX_ = e.x;
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            dragAnchor_ = false;
            break;
    }
    return true;
}

// ---- settings button and panel

bool Title::settingsbuttontouched(const engine::TouchEvent& e) {
    switch (e.phase) {
        case engine::TouchPhase::Began:
            settingsButton_->alpha = 0.5f;
            settingsActive_ = true;
            rt_.input().setFocus(settingsButton_, e.id);
            pressSound();
            return false;
        case engine::TouchPhase::Moved:
            if (settingsActive_) settingsButton_->alpha = 0.5f;
            return false;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            rt_.input().releaseFocusOf(*settingsButton_);
            if (settingsActive_) {
                settingsActive_ = false;
                opensettings();
            }
            return false;
    }
    return false;
}

void Title::opensettings() {
    rt_.input().releaseFocusOf(*settingsButton_);
    for (auto& t : thumbs_) fadeTo(*t, 0, kFadeMs);
    fadeTo(*settingsButton_, 0, kFadeMs);
    fadeTo(*settingsLabel_, 0, kFadeMs);
    // Made ready now, in the frame of the release, which draws little: the fade's first frame
    // then only draws.
    engine::prepareToDraw(*group_, panel_->fadeIn());
    // The carousel can be neither dragged nor tapped while the panel is open.
    carouselListeners_.clear();
}

void Title::savesettings() {
    rt_.input().releaseFocusOf(*panel_->saveArrow);
    app_.settings().save();
    // The piece count may have changed: its masks.
    app_.prepareScene(kAnyPuzzle);
    for (auto& t : thumbs_) fadeTo(*t, 1, kFadeMs);
    fadeTo(*settingsButton_, 1, kFadeMs);
    fadeTo(*settingsLabel_, 1, kFadeMs);
    panel_->fadeOut();
    listenCarousel();
}

// ---- hold gates

bool Title::gatetouched(Gate& g, const engine::TouchEvent& e) {
    engine::DisplayObject& control = *g.control;
    auto dim = [&](float alpha) {
        control.alpha = alpha;
        if (g.companion) g.companion->alpha = alpha;
    };
    switch (e.phase) {
        case engine::TouchPhase::Began:
            // A closed banner takes no more holds, also while it is still fading out.
            if (!g.restoresAlpha) return false;
            dim(0.5f);
            fadeTo(*g.hint, 1, kHintFadeMs);
            rt_.input().setFocus(control.shared_from_this(), e.id);
            pressSound();
            g.active = true;
            g.gate.arm();
            if (g.leadsTo) app_.prepareScene(g.leadsTo);
            return false;
        case engine::TouchPhase::Moved:
            if (!g.active) break;
            if (insidebounds(control, e.x, e.y)) {
                dim(0.5f);
            } else {
                if (g.restoresAlpha) dim(1);
                if (g.gate.armed()) breakHold(g);
                fadeTo(*g.hint, 0, kHintFadeMs);
            }
            return false;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            if (!g.active) break;
            g.active = false;
            if (g.gate.armed() && g.leadsTo) app_.dropPrepared();
            g.gate.disarm();
            fadeTo(*g.hint, 0, kHintFadeMs);
            if (g.restoresAlpha) dim(1);
            rt_.input().releaseFocusOf(control);
            return false;
    }
    rt_.input().releaseFocusOf(control);
    return false;
}

// A slide off the control, or the banner closing: the gate disarms, and only a new press arms it.
void Title::breakHold(Gate& g) {
    if (g.leadsTo) app_.dropPrepared();
    g.gate.disarm();
    if (g.restoresAlpha) {
        g.control->alpha = 1;
        if (g.companion) g.companion->alpha = 1;
    }
    fadeTo(*g.hint, 0, kHintFadeMs);
}

// Runs first in every frame for the scene's life: ends the background's drag anchor, then counts
// every armed gate. The banner's two holds are counted here too (`bannerhold`, `closehold`), so
// the title's frame listeners stay the same from its build to its leaving.
void Title::parentsgate() {
    dragAnchor_ = false;
    for (Gate* g : {&parents_, &banner_, &close_}) {
        if (leaving_) return;
        if (g->gate.tick()) (this->*g->action)();
    }
}

void Title::keeplayerorder() {
    const auto& children = group_->children();
    // Nothing to do while the order still holds (the common case): skip the re-inserts.
    if (children.size() >= raised_.size()) {
        const size_t base = children.size() - raised_.size();
        bool inOrder = true;
        for (size_t i = 0; i < raised_.size() && inOrder; ++i)
            inOrder = children[base + i] == raised_[i];
        if (inOrder) return;
    }
    for (auto& o : raised_) group_->insert(o);
}

void Title::openParentsPage() {
    rt_.input().releaseFocusOf(*parentsCircle_);
    leaveTowards("credits2");
}

void Title::openBannerTarget() {
    fadeTo(*bannerHint_, 0, kHintFadeMs);
    bannerPicture_->alpha = 1;
    rt_.input().releaseFocusOf(*bannerPicture_);
    if (app_.flavour == shell::Flavour::nookapp) return;
    const std::string& target = app_.links.banner;
    if (target.empty()) {
        shell::logFault("menu", "the banner has no link in this store build; nothing opens");
        return;
    }
    app_.openLink(target);
}

void Title::closeBanner() {
    rt_.input().releaseFocusOf(*closeButton_);
    for (engine::DisplayObject* o : std::initializer_list<engine::DisplayObject*>{
             bannerPicture_.get(), bannerText_.get(), bannerPlate_.get(), closeButton_.get(),
             closeHint_.get()})
        fadeTo(*o, 0, kFadeMs);
    app_.settings().store("adsactive3", false);
    app_.settings().save();
    bannerSwitch_ = false;
    banner_.restoresAlpha = close_.restoresAlpha = false;
    if (banner_.gate.armed()) breakHold(banner_);
}

// ---- leaving

void Title::cleantitlesounds() {
    app_.audio().stopAll();
    app_.audio().dispose(buttonSound_);
}

void Title::removetitlelisteners() {
    carouselListeners_.clear();
    otherListeners_.clear();
    panel_->stopListening();
    parentsgate_.disconnect();
    keeplayerorder_.disconnect();
}

void Title::leaveTowards(const std::string& scene) {
    if (leaving_) return;
    leaving_ = true;
    cleantitlesounds();
    removetitlelisteners();
    engine::storage::Box& box = app_.settings();
    box.store("puzzleplace", static_cast<double>(thumbs_[0]->x));
    box.save();
    // The wait is for the tap's sound and look; what the scene's set-up would fill first is
    // filled now, in the tap's frame, and let go once the scene is asked for (it has taken it
    // then, or failed), or with the title if another scene comes first.
    readied_ = app_.readyScene(scene);
    (void)rt_.timers().after(kLeaveDelayMs, std::weak_ptr<const void>(alive_), [this, scene] {
        app_.scenes().changeScene(scene, "crossfade");
        readied_.reset();
    });
}

// ---- the module

// The pictures and texts that `new` will load and lay out, made ready in the splash's idle frames
// (what is missing here is still loaded by `new`, only later).
void prepareTitleScene(shell::App& app) {
    Title title(app);
    title.readSettings();
    engine::ImageCache& images = app.runtime.images();
    images.prefetch("titlepage.jpg");
    for (int n = 1; n <= carousel::kThumbnails; ++n)
        images.prefetch("puz" + std::to_string(n) + ".jpg");
    const TitleLabels& labels = titleLabels(app.language);
    for (const std::string& file :
         {std::string("parentscircle.png"), std::string("settingsbutton.png"),
          std::string("plain-banner.png"), std::string("ad1pic.jpg"),
          "ad1-" + app.language + ".png", std::string("cancelbutton.png")})
        images.prefetch(file);
    if (labels.parentsSize == 0)
        images.prefetch("parents-button-" + app.language + ".png");
    else
        prepareMenuText(app, app.tr("Parents"), kRoundFont, static_cast<float>(labels.parentsSize),
                        kWhite);
    for (std::string_view hint : {"Hold for 3 seconds", "Hold to remove notices"})
        prepareMenuText(app, app.tr(hint), kSystemFont, 12, kHintGrey);
    for (std::string_view line : {"Puzzle", "Settings"})
        prepareMenuText(app, app.tr(line), kPrintFont, static_cast<float>(labels.settingsSize),
                        kWhite);
    SettingsPanel::prepare(app, title.panelSettings_);
}

TitleScene::TitleScene(shell::App& app) : app_(app) {}
TitleScene::~TitleScene() = default;

std::shared_ptr<engine::Group> TitleScene::newScene(const scenes::SceneParams&) {
    title_ = std::make_unique<Title>(app_);
    return title_->build();
}

std::unique_ptr<scenes::SceneModule> makeTitleScene(shell::App& app, const std::string&) {
    return std::make_unique<TitleScene>(app);
}

}  // namespace menu
