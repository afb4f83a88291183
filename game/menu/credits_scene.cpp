#include "game/menu/credits_scene.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/image_cache.h"
#include "engine/display/prepare.h"
#include "engine/input/input.h"
#include "game/menu/layouts.h"
#include "game/menu/menu_text.h"
#include "game/menu/press.h"
#include "game/shell/app.h"
#include "game/shell/log.h"
#include "game/text/translations.h"

namespace menu {

namespace {

constexpr double kLeaveDelayMs = 100;
constexpr double kTileFadeMs = 600;
constexpr Colour kCreditColour{0.996f, 0.988f, 0.965f};
constexpr Colour kMoreArtColour{0.18f, 0.608f, 0.533f};
constexpr Colour kWebColour{0.631f, 0.937f, 0.89f};
constexpr const char* kBackground = "creditspage.jpg";
constexpr const char* kRatePicture = "ratebutton.png";
constexpr const char* kBackButton = "backbutton.png";

struct Tile {
    const char* image;
    float x, y;
};
constexpr std::array<Tile, 6> kTiles{{{"ad1pic2.png", 38, 83},
                                      {"ad3pic2.png", 138, 83},
                                      {"ad5pic2.png", 238, 83},
                                      {"ad6pic2.png", 338, 83},
                                      {"ad7pic2.png", 438, 83},
                                      {"ad8pic2.png", 458, 160}}};

bool listsMoreAppsInStore(shell::Flavour f) {
    return f != shell::Flavour::nookapp && f != shell::Flavour::otherapp;
}

// A text of the page as laid out: words in the user's language, face, size and colour.
struct CreditText {
    std::string_view words, font;
    int size;
    Colour colour;
};

// The page's texts; `rate` is a text only where the rate control is no picture (not English).
struct CreditTexts {
    CreditText illustrator, fullCredits, moreArt, web, rate, producer, moreApps;
    bool rateIsText;
};

CreditTexts creditTexts(const shell::App& app) {
    const CreditsSizes& sizes = creditsSizes(app.language);
    return {
        {app.tr("Illustrated by Ilvara Pembrosk"), kPrintFont, 16, kCreditColour},
        {app.tr(text::kFullCreditsKey), kPrintFont, 16, kCreditColour},
        {app.tr("More art from Ilvara Pembrosk"), kRoundFont, sizes.moreArt, kMoreArtColour},
        {app.tr("Visit our website for support or suggestions"), kPrintFont, sizes.web, kWebColour},
        {app.tr("Please Rate this App"), kRoundFont, sizes.rate, kWhite},
        {app.tr("Produced by Brannoch Veldquist"), kPrintFont, 16, kCreditColour},
        {app.tr("More apps from Brannoch Veldquist"), kRoundFont, sizes.moreApps, kWhite},
        app.language != "en"};
}

}  // namespace

// One built parents' page: its objects, listeners and the press state of its controls.
class CreditsPage {
  public:
    explicit CreditsPage(shell::App& app) : app_(app), rt_(app.runtime) {}
    std::shared_ptr<engine::Group> build();
    const std::vector<std::string>& storePopups() const { return storePopups_; }

  private:
    // A control of the press pattern: acts on a release inside it.
    struct Control {
        std::shared_ptr<engine::DisplayObject> object;
        bool active = false;
        // The back button, and the illustrator's link where there is no store list.
        bool staysDimmed = false;
        std::function<void()> action;
    };

    std::shared_ptr<engine::Text> text(const CreditText& line, float x, float y, const char* name);
    void attach(Control& control);
    bool pressed(Control& control, const engine::TouchEvent& e);
    void open(const std::string& target, const char* what);
    void showStorePopup(size_t tile);
    void leave();

    shell::App& app_;
    engine::Runtime& rt_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    engine::audio::SoundId buttonSound_;
    std::shared_ptr<engine::Group> group_;
    std::array<engine::ImagePtr, 6> tiles_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<engine::Connection> listeners_;
    engine::Connection listenforback_;
    bool leaving_ = false;
    std::vector<std::string> storePopups_;
};

std::shared_ptr<engine::Text> CreditsPage::text(const CreditText& line, float x, float y,
                                                const char* name) {
    auto t = makeText(app_, line.words, line.font, static_cast<float>(line.size), line.colour);
    t->x = x;
    t->y = y;
    t->name = name;
    fitBetween(*t, kFitMargin, kScreenWidth - kFitMargin);
    group_->insert(t);
    return t;
}

std::shared_ptr<engine::Group> CreditsPage::build() {
    const shell::Flavour flavour = app_.flavour;
    const bool nook = flavour == shell::Flavour::nookapp;
    const bool other = flavour == shell::Flavour::otherapp;
    const float tf = app_.textfactor;
    const CreditTexts texts = creditTexts(app_);

    buttonSound_ = app_.audio().load("button.wav");
    group_ = engine::Group::create();
    group_->name = "credits2";
    // The parents' page follows one touch at a time, like the title before it.
    rt_.input().setMultitouch(false);

    auto background = engine::Image::load(rt_, kBackground, 693, 360);
    background->anchorX = background->anchorY = 0;
    background->x = -106.5f;
    background->y = -20;
    background->name = "background";
    group_->insert(background);

    text(texts.illustrator, 240, 270, "illustratorcredit");
    text(texts.fullCredits, 240, 285, "fullcredits");
    auto moreArt = text(texts.moreArt, 245, 169 + tf, "textObject3");
    auto web = text(texts.web, 243, 220, "webbutton");
    if (other) web->alpha = 0;

    const float rateY = (nook ? 20 : 80) + tf;
    std::shared_ptr<engine::DisplayObject> rate;
    if (!texts.rateIsText) {
        auto image = engine::Image::load(rt_, kRatePicture, 355, 58);
        image->x = 253;
        image->y = rateY;
        image->xScale = image->yScale = 0.95f;
        image->name = "ratebutton";
        group_->insert(image);
        rate = image;
    } else {
        rate = text(texts.rate, 253, rateY, "ratebutton");
    }
    text(texts.producer, 240, 255, "producercredit");
    auto moreApps = text(texts.moreApps, 245, 130 + tf, "morebrannoch");
    for (size_t i = 0; i < tiles_.size(); ++i) {
        auto tile = engine::Image::load(rt_, kTiles[i].image, 105, 88);
        tile->x = kTiles[i].x;
        tile->y = kTiles[i].y;
        tile->xScale = tile->yScale = 0.8f;
        tile->alpha = 0;
        tile->name = "brannoch" + std::to_string(i + 1);
        group_->insert(tile);
        tiles_[i] = tile;
    }
    auto back = engine::Image::load(rt_, kBackButton, 63, 63);
    back->x = 38;
    back->y = (nook || other) ? 154 : 155;
    back->name = "back";
    group_->insert(back);
    // The two links at the back button's height keep clear of it.
    for (auto* link : {moreApps.get(), moreArt.get()})
        fitBetween(*link, back->x + back->width() / 2 + kFitMargin, kScreenWidth - kFitMargin);

    // The listeners, attached once everything stands.
    listenforback_ = rt_.frameListeners().add(alive_, [this](const engine::FrameEvent&) {
        if (app_.switchscene) leave();  // `listenforback`
    });
    auto control = [this](std::shared_ptr<engine::DisplayObject> object,
                          std::function<void()> action, bool staysDimmed = false) {
        controls_.push_back(std::make_unique<Control>(
            Control{std::move(object), false, staysDimmed, std::move(action)}));
        attach(*controls_.back());
    };
    control(
        back, [this] { leave(); }, true);  // `backtomain`
    if (!other)
        control(rate, [this, nook] {  // `ratelink`
            if (!nook) open(app_.links.rate, "rating");
        });
    control(web, [this] { open(app_.links.website, "web site"); });  // `weblink`
    if (nook)
        for (size_t i = 0; i < tiles_.size(); ++i)
            control(tiles_[i], [this, i] { showStorePopup(i); });  // `brannoch1touched`...
    if (listsMoreAppsInStore(flavour)) {
        control(moreApps, [this] { open(app_.links.moreApps, "more apps"); });      // `appslink`
        control(moreArt, [this] { open(app_.links.illustrator, "illustrator"); });  // `appslink2`
    } else {
        control(moreApps, [this] {  // `appslinknook`
            for (auto& tile : tiles_) {
                rt_.tweens().cancelFor(*tile);
                (void)rt_.tweens().to(tile, {.alpha = 1.f}, {.time = kTileFadeMs});
            }
        });
        control(
            moreArt, [this] { open(app_.links.illustrator, "illustrator"); },  // `appslinknook2`
            true);
    }
    // What the cross-fade's first frame shows is decoded here, side by side.
    engine::prepareToDraw(*group_);
    // All that was made ready for the page is taken: whatever is left goes.
    app_.dropPrepared();
    return group_;
}

void CreditsPage::attach(Control& c) {
    listeners_.push_back(c.object->addTouchListener(
        [this, &c](const engine::TouchEvent& e) { return pressed(c, e); }));
}

// The press pattern: dim and take every touch's focus on press, follow the finger in and out,
// act on a release inside. No control claims its touch.
bool CreditsPage::pressed(Control& c, const engine::TouchEvent& e) {
    engine::DisplayObject& o = *c.object;
    engine::Input& input = rt_.input();
    switch (e.phase) {
        case engine::TouchPhase::Began:
            o.alpha = 0.5f;
            c.active = true;
            input.setFocus(c.object);
            app_.audio().play(buttonSound_);
            return false;
        case engine::TouchPhase::Moved:
            if (c.active) o.alpha = insidebounds(o, e.x, e.y) ? 0.5f : 1.f;
            return false;
        case engine::TouchPhase::Ended:
            input.releaseFocus();
            if (!c.active) return false;
            c.active = false;
            if (insidebounds(o, e.x, e.y)) {
                c.action();
                if (c.staysDimmed) return false;
            }
            o.alpha = 1;
            return false;
        case engine::TouchPhase::Cancelled:
            // Only the focus goes; the control keeps its alpha. Its press ends with the touch all
            // the same: left set, a later finger released over the control would open its link.
            input.releaseFocus();
            c.active = false;
            return false;
    }
    return false;
}

void CreditsPage::open(const std::string& target, const char* what) {
    if (target.empty()) {
        shell::logFault("menu",
                        std::string("no ") + what + " link in this store build; nothing opens");
        return;
    }
    app_.openLink(target);
}

// Stand-in for the Nook store's own pop-up, which no platform we run on offers: the request is
// kept (the tests read it) and reported on the debug channel.
void CreditsPage::showStorePopup(size_t tile) {
    const auto& ids = app_.links.storeTiles;
    if (tile >= ids.size() || ids[tile].empty()) {
        shell::logFault("menu", "no store product id for tile " + std::to_string(tile + 1));
        return;
    }
    storePopups_.push_back(ids[tile]);
    shell::logDebug("menu", "store pop-up for product " + ids[tile]);
}

// The leave sequence: once, from the back button or the back key.
void CreditsPage::leave() {
    if (leaving_) return;
    leaving_ = true;
    listeners_.clear();
    listenforback_.disconnect();
    app_.audio().stopAll();  // `cleanSounds`
    app_.audio().dispose(buttonSound_);
    (void)rt_.timers().after(kLeaveDelayMs, std::weak_ptr<const void>(alive_),
                             [this] { app_.scenes().changeScene("title", "crossfade"); });
}

CreditsScene::CreditsScene(shell::App& app) : app_(app) {}
CreditsScene::~CreditsScene() = default;

std::shared_ptr<engine::Group> CreditsScene::newScene(const scenes::SceneParams&) {
    page_ = std::make_unique<CreditsPage>(app_);
    return page_->build();
}

const std::vector<std::string>& CreditsScene::storePopups() const {
    static const std::vector<std::string> none;
    return page_ ? page_->storePopups() : none;
}

void prepareCreditsScene(shell::App& app) {
    engine::ImageCache& images = app.runtime.images();
    const CreditTexts texts = creditTexts(app);
    images.prefetch(kBackground);
    if (!texts.rateIsText) images.prefetch(kRatePicture);
    images.prefetch(kBackButton);
    for (const CreditText* t : {&texts.illustrator, &texts.fullCredits, &texts.moreArt, &texts.web,
                                &texts.producer, &texts.moreApps})
        prepareMenuText(app, t->words, t->font, static_cast<float>(t->size), t->colour);
    if (texts.rateIsText)
        prepareMenuText(app, texts.rate.words, texts.rate.font, static_cast<float>(texts.rate.size),
                        texts.rate.colour);
}

std::unique_ptr<scenes::SceneModule> makeCreditsScene(shell::App& app, const std::string&) {
    return std::make_unique<CreditsScene>(app);
}

}  // namespace menu
