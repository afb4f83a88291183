#include "game/board/puzzle_scene.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/memory.h"
#include "engine/core/runtime.h"
#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/image_cache.h"
#include "engine/display/image_sheet.h"
#include "engine/display/mask.h"
#include "engine/display/masks_ahead.h"
#include "engine/display/prepare.h"
#include "engine/input/input.h"
#include "engine/storage/box.h"
#include "game/board/vehicle_orders.h"

namespace pellimore::board {

namespace {

// The fixed objects of the board, sizes and places in content points.
struct FixedImage {
    const char* name;
    double width, height;
    double x, y;  // centre, or top-left corner where `corner`
    double scale;
    bool corner;
};
constexpr FixedImage kBoardback{"boardback", 387, 322, 94, 0, 1, true};
constexpr FixedImage kBoardframe{"boardframe", 693, 360, -106.5, -20, 1, true};
constexpr FixedImage kHelppicture{"helppicture", 385, 320, 288, 160, 1, false};
constexpr FixedImage kOutline{
    "outlineimage", outlineWidth, outlineHeight, outlineCentreX, outlineCentreY, 1, false};
constexpr FixedImage kRandomize{"randomizebutton", 36, 33, 43, 306, 0.8, false};
constexpr FixedImage kBack{"backbutton", 63, 64, 443, 295, 0.7, false};
constexpr FixedImage kSiren{"sirenbutton", 63, 64, 443, 30, 0.8, false};
constexpr FixedImage kHorn{"hornbutton", 63, 64, 133, 30, 0.8, false};
constexpr FixedImage kCover{"cover", 385, 320, 287.5, 160, 1, false};

// The fire truck's own drive: leftward off the screen, then in again from the right.
constexpr double kFiretruckLeaveX = -50;
constexpr double kFiretruckReturnX = 600;
constexpr int kMaxStars = 20;
constexpr double kButtonFadeMs = 600;
constexpr double kShuffleFadeMs = 400;
constexpr double kLeaveDelayMs = 100;
constexpr Point kTractorSmoke{33, -64};

std::shared_ptr<engine::Image> makeImage(engine::Runtime& rt, const std::string& file,
                                         const FixedImage& fixed) {
    auto image = engine::Image::load(rt, file, static_cast<float>(fixed.width),
                                     static_cast<float>(fixed.height));
    image->name = fixed.name;
    if (fixed.corner) {
        image->anchorX = 0;
        image->anchorY = 0;
    }
    image->x = static_cast<float>(fixed.x);
    image->y = static_cast<float>(fixed.y);
    image->xScale = image->yScale = static_cast<float>(fixed.scale);
    return image;
}

constexpr const char* kBoardframeFile = "puzzleback2.png";

// The settings the board reads from the box, as the box holds them (nothing where unset).
BoardSettings storedSettings(const engine::storage::Box& box) {
    auto value = [&box](const char* key) -> nlohmann::json {
        const auto v = box.retrieve(key);
        if (!v) return nullptr;
        if (v->isBoolean()) return v->boolean();
        if (v->isNumber()) return v->number();
        return v->text();
    };
    return readBoardSettings(value("numberofpieces"), value("backhelp"), value("outline"),
                             value("margin"));
}

std::vector<std::string> maskFiles(int count, std::string_view ressuffix) {
    std::vector<std::string> files;
    for (int k = 1; k <= count; ++k) files.push_back(maskName(count, k, ressuffix));
    return files;
}

}  // namespace

void prepareBoard(engine::Runtime& rt, const engine::storage::Box& settings) {
    // The masks and the board's frame are the same in every puzzle and are kept for the run
    // once made: decoded ahead, a first visit only unpacks the frame. The frame is held as runs
    // (half of it is clear, the rest mostly rows of one colour), the masks are a byte a pixel.
    const ResolutionVariant& resolution = chooseResolution(rt.display().contentScaleX());
    engine::decodeMasksAhead(rt,
                             maskFiles(storedSettings(settings).numberofpieces,
                                       resolution.ressuffix));
    rt.images().packAhead(kBoardframeFile);
}

std::shared_ptr<const void> readyBoard(engine::Runtime& rt, const engine::storage::Box& settings) {
    const BoardSettings stored = storedSettings(settings);
    auto ready = engine::Group::create();
    auto take = [&](const std::string& file, const FixedImage& fixed) {
        auto image = makeImage(rt, file, fixed);
        // Only what waits packed: a picture that would be decoded here would take longer than
        // the frame the tap leaves for it.
        if (image->data()->holdsPacked()) ready->insert(std::move(image));
    };
    take(kBoardframeFile, kBoardframe);
    if (stored.outline) take(outlineName(stored.numberofpieces), kOutline);
    if (ready->children().empty()) return nullptr;
    engine::prepareToDraw(*ready);
    return ready;
}

PuzzleScene::PuzzleScene(BoardServices services, const SceneConfig& record,
                         std::vector<std::unique_ptr<RewardFeature>> features)
    : services_(std::move(services)),
      scope_(services_.runtime),
      record_(record),
      features_(std::move(features)) {
    checkClaims(features_);
    // Each feature runs at the places it names; within a place, in table order.
    for (const auto& feature : features_) {
        for (RewardSlot slot : feature->slots())
            slotSteps_[static_cast<size_t>(slot)].push_back(feature.get());
        const FeatureClaims claims = feature->claims();
        for (Reveal entry : claims.reveals) revealOwners_.emplace(entry, feature.get());
        if (claims.upperRight) upperRightOwner_ = feature.get();
        if (claims.horn) hornOwner_ = feature.get();
    }
}

PuzzleScene::~PuzzleScene() {
    // Nothing scheduled for the visit may reach the scene once it is gone,
    // whether it left or not.
    scope_.end();
    // A scene unloaded without leaving (the app closing) still lets go of
    // everything it registered.
    if (!leaving_) {
        removeallthelisteners();
        for (const LoadedSound& s : sounds_) audio().dispose(s.id);
        audio().dispose(pop_);
    }
}

engine::DisplayObject& PuzzleScene::sirenbutton() {
    return *sirenbutton_;
}
engine::DisplayObject& PuzzleScene::hornbutton() {
    return *hornbutton_;
}

std::shared_ptr<engine::Image> PuzzleScene::pieceImage(int k) const {
    return pieceImages_.at(static_cast<size_t>(k - 1));
}

void PuzzleScene::raise(const std::shared_ptr<engine::DisplayObject>& object) {
    if (object) group_->insert(object);
}

void PuzzleScene::play(engine::audio::SoundId sound) {
    audio().play(sound);
}

// ---------------------------------------------------------------------------
// Set-up

std::shared_ptr<engine::Group> PuzzleScene::create() {
    engine::Runtime& rt = services_.runtime;
    group_ = engine::Group::create();
    group_->name = "puzzle" + std::to_string(record_.puzzlenumber);
    // The visit ends when the scene manager removes the group.
    scope_.bindTo(group_);
    loadSounds();
    readSettings();
    for (VehicleState& v : vehicles_) v = {};
    for (Vehicle v : vehicleOrder) vehicle(v).entry = record_.entry(v);
    for (auto& f : features_) f->switchOnVehicles(*this);
    buildRigs();
    for (auto& f : features_) f->afterRigs(*this);
    for (auto& f : features_) f->makeEffects(*this);
    buildScenery();

    resolution_ = &chooseResolution(rt.display().contentScaleX());
    layout_ = pieceLayout(settings_.numberofpieces);
    scales_ = {resolution_->displayscale, layout_->trayscale * resolution_->displayscale};
    // The scene's own random source, seeded from the run's, two draws discarded.
    rng_.seed(rt.random().next() ^ static_cast<std::uint64_t>(rt.clock().now()));
    rng_.next();
    rng_.next();
    pieces_.assign(static_cast<size_t>(settings_.numberofpieces), PieceState{});
    drags_.assign(pieces_.size(), PieceDrag{});
    dragfree_ = true;
    tray_.emplace(pieces_, [this](int lo, int hi) { return rng_.range(lo, hi); });

    auto boardback = makeImage(rt, "back.jpg", kBoardback);
    auto boardframe = makeImage(rt, kBoardframeFile, kBoardframe);
    // The board's frame is the same in every puzzle and its picture alone takes 60 ms to
    // decode at @4x: kept decoded for the next visit. The backdrop is a JPEG that decodes
    // beside the puzzle picture on another worker, so it is let go with the scene.
    rt.images().keepForRun(boardframe->data());
    boardback_ = std::move(boardback);
    group_->insert(boardback_);
    boardframe_ = std::move(boardframe);
    group_->insert(boardframe_);
    buildPieces();
    tray_->setUp();
    applyAllPieces();
    buildFixedObjects();
    insertRewardLayer();
    addListeners();
    // One finger at a time until completion switches multitouch on.
    rt.input().setMultitouch(false);
    // What the cross-fade's first frame shows (board, dealt pieces with their masked copies, and
    // the stretched copies of what it draws at another size: the tray's pieces, the title's
    // banner) is decoded, composed and stretched here, side by side; the reward's pictures wait
    // hidden until completion and are decoded in the time the board's frames leave (idle or
    // quick ones); the idle frames then compose the pieces not dealt yet (a shuffle shows twelve
    // at once). The cover is left to the completion: it would otherwise lie decoded beside the
    // pieces' masked copies, which the completion lets go just before it shows the cover, and a
    // photograph decodes quickly beside the reward's other late pictures. But where the title's
    // pictures rest while the puzzle is played (it is not shown again before the reward or the
    // back key), their room takes the cover too, and the completion decodes nothing.
    engine::prepareToDraw(*group_);
    rt.prepareStretchedCopies(*group_);
    const bool titleRests = rt.images().restUnused();
    engine::decodeAhead(rt, *group_, engine::ImageCache::Hold::Pixels,
                        titleRests ? std::vector<const engine::DisplayObject*>{}
                                   : std::vector<const engine::DisplayObject*>{cover_.get()});
    engine::composeAhead(rt, *group_);
    return group_;
}

void PuzzleScene::loadSounds() {
    auto load = [this](const std::string& file) {
        const engine::audio::SoundId id = audio().load(file);
        sounds_.push_back({file, id});
        return id;
    };
    chime_ = load("chime.wav");
    applause_ = load("applause.wav");
    boing_ = load("boing2.wav");
    return_ = load("return1.wav");
    button_ = load("button.wav");
    sceneSounds_ = {};
    sceneSounds_.siren = load("siren.wav");
    sceneSounds_.horn = load(std::string(record_.hornsound));
    if (!record_.enginesound.empty()) sceneSounds_.engine = load(std::string(record_.enginesound));

    engine::audio::Audio& a = audio();
    const int siren = record_.twovehiclesiren ? kTwoVehicleSirenChannel : kSirenChannel;
    channels_.clear();
    channels_.resize(static_cast<size_t>(SoundOwner::count), OwnedChannel(a, 0, kNoChannel));
    channel(SoundOwner::siren) = OwnedChannel(a, siren, siren);
    channel(SoundOwner::horn) = OwnedChannel(a, kHornChannel, kHornChannel);
    // No engine loop plays before the first press, so nothing is held yet.
    channel(SoundOwner::engine) = OwnedChannel(a, kEngineChannel, kNoChannel);
    channel(SoundOwner::passingsiren) = OwnedChannel(a, kPassingSirenChannel, kPassingSirenChannel);
}

void PuzzleScene::readSettings() {
    settings_ = storedSettings(services_.settings);
}

void PuzzleScene::buildRigs() {
    for (Vehicle v : kBuildOrder) {
        VehicleState& state = vehicle(v);
        if (!state.entry.on) continue;
        state.rig = engine::Group::create();
        state.rig->name = std::string(vehicleName(v));
        services_.vehicles.make(v, state.entry.scale, state.rig);
        if (v == Vehicle::tractor) state.smoke = services_.effects.view("smoke1");
        state.rig->isVisible = false;
        state.rig->x = static_cast<float>(state.entry.x);
        state.rig->y = static_cast<float>(state.entry.y);
        if (state.entry.mirrored) state.rig->xScale = -1;
        if (state.smoke) {
            // A record's own offset is stored at the tractor's scale already;
            // only the default one is scaled here.
            const bool own = state.entry.smokeoffset.x != 0 || state.entry.smokeoffset.y != 0;
            const Offset off = own ? state.entry.smokeoffset
                                   : Offset{kTractorSmoke.x * state.entry.scale,
                                            kTractorSmoke.y * state.entry.scale};
            group_->insert(state.smoke);
            state.smoke->x = static_cast<float>(state.entry.x + off.x);
            state.smoke->y = static_cast<float>(state.entry.y + off.y);
        }
    }
}

void PuzzleScene::buildScenery() {
    for (auto& f : features_) f->makeScenery(*this, scenery_);
    for (size_t slot = 1; slot < scenery_.size(); ++slot) {
        if (!scenery_[slot]) continue;
        scenery_[slot]->isVisible = false;
        group_->insert(scenery_[slot]);
    }
}

void PuzzleScene::buildPieces() {
    engine::Runtime& rt = services_.runtime;
    const int n = settings_.numberofpieces;
    const PieceSet* set = pieceset(n, resolution_->resfactor);
    const Sheet& sheet = set->getSheet();
    engine::SheetLayout layout;
    for (const FrameRecord& f : sheet.frames)
        layout.frames.push_back({f.x, f.y, f.width, f.height});
    // The picture is named with its suffix and its pixels are the sheet's units.
    sheet_ = engine::ImageSheet::create(
        rt, pictureName(record_.puzzlenumber, resolution_->ressuffix), std::move(layout));

    const std::vector<engine::MaskPtr> masks =
        engine::Mask::loadAll(rt, maskFiles(n, resolution_->ressuffix));
    pieceImages_.clear();
    for (int k = 1; k <= n; ++k) {
        const PieceRow& row = layout_->piece(k);
        auto image = engine::Image::fromSheet(sheet_, k);
        image->name = "piece" + std::to_string(k);
        image->anchorX = static_cast<float>(row.anchorX());
        image->anchorY = static_cast<float>(row.anchorY());
        group_->insert(image);
        image->setMask(masks[static_cast<size_t>(k - 1)]);
        image->setMaskOffset(static_cast<float>(row.maskoffset.x * resolution_->resfactor),
                             static_cast<float>(row.maskoffset.y * resolution_->resfactor));
        image->setMaskHitTest(true);
        image->xScale = image->yScale = static_cast<float>(scales_.tray);
        pieces_[static_cast<size_t>(k - 1)].scale = scales_.tray;
        pieceImages_.push_back(std::move(image));
    }
}

void PuzzleScene::buildFixedObjects() {
    engine::Runtime& rt = services_.runtime;
    if (settings_.backhelp) {
        helppicture_ = makeImage(rt, pictureName(record_.puzzlenumber), kHelppicture);
        helppicture_->alpha = 0.3f;
    }
    if (settings_.outline)
        outlineimage_ = makeImage(rt, outlineName(settings_.numberofpieces), kOutline);
    randomizebutton_ = makeImage(rt, "randomize.png", kRandomize);
    randomizebutton_->alpha = settings_.numberofpieces < 13 ? 0.0f : 1.0f;
    backbutton_ = makeImage(rt, "backbutton.png", kBack);
    sirenbutton_ = makeImage(rt, std::string(record_.sirenimage), kSiren);
    sirenbutton_->alpha = 0;
    hornbutton_ = makeImage(rt, std::string(record_.hornimage), kHorn);
    hornbutton_->alpha = 0;
    cover_ = makeImage(rt, std::string(record_.coverpicture), kCover);
    cover_->isVisible = false;
    sparkle_ = services_.effects.makeSparkle();
    pop_ = audio().load("pop.wav");
    confetti_ = services_.effects.makeConfetti(pop_, "pop.wav");
}

void PuzzleScene::insertRewardLayer() {
    raise(helppicture_);
    raise(outlineimage_);
    for (Vehicle v : kInsertOrder) {
        const VehicleState& state = vehicle(v);
        if (!state.rig) continue;
        raise(state.rig);
        raise(state.smoke);
    }
    raise(cover_);
    raise(sirenbutton_);
    raise(hornbutton_);
    raise(sparkle_);
    raise(confetti_);
    // The back button and the shuffle button end up on top, the shuffle above.
    raise(backbutton_);
    raise(randomizebutton_);
}

void PuzzleScene::addListeners() {
    engine::Runtime& rt = services_.runtime;
    engine::Input& input = rt.input();
    listenforback_ = scope_.everyFrame([this](const engine::FrameEvent&) { listenforback(); });

    sirenPress_.onPress = [this] { sirenPressed(); };
    RewardFeature::TouchHandler upperRight;
    if (upperRightOwner_) upperRight = upperRightOwner_->upperRightHandler(*this);
    if (upperRight)
        sirenListener_ = sirenbutton_->addTouchListener(std::move(upperRight));
    else
        sirenListener_ =
            sirenbutton_->addTouchListener([this, &input](const engine::TouchEvent& e) {
                return sirenPress_.touched(*sirenbutton_, input, e);
            });

    hornPress_.onPress = [this] { hornPressed(); };
    hornListener_ = hornbutton_->addTouchListener([this, &input](const engine::TouchEvent& e) {
        return hornPress_.touched(*hornbutton_, input, e);
    });

    backPress_.onPress = [this] { play(button_); };
    backPress_.onRelease = [this] { leave(); };
    backListener_ = backbutton_->addTouchListener([this, &input](const engine::TouchEvent& e) {
        return backPress_.touched(*backbutton_, input, e);
    });

    const int n = settings_.numberofpieces;
    pieceListeners_.clear();
    pieceListeners_.resize(static_cast<size_t>(n));
    auto attach = [this](int k) {
        pieceListeners_[static_cast<size_t>(k - 1)] =
            pieceImages_[static_cast<size_t>(k - 1)]->addTouchListener(
                [this, k](const engine::TouchEvent& e) { return piecetouched(k, e); });
    };
    for (int k = 4; k >= 1; --k) attach(k);
    for (int k = 5; k <= n; ++k) attach(k);

    randomizePress_.focusAllTouches = true;
    randomizePress_.onPress = [this] { play(button_); };
    randomizePress_.onRelease = [this] { randomize(); };
    // Once faded out, the shuffle button stays out whatever the press pattern says.
    randomizePress_.setAlpha = [this](float a) {
        if (!tray_->shufflefaded()) randomizebutton_->alpha = a;
    };
    randomizeListener_ =
        randomizebutton_->addTouchListener([this, &input](const engine::TouchEvent& e) {
            return randomizePress_.touched(*randomizebutton_, input, e);
        });

    puzzleframe_ = scope_.everyFrame([this](const engine::FrameEvent&) { puzzleframe(); });
}

// ---------------------------------------------------------------------------
// Piece play

void PuzzleScene::applyPiece(int k) {
    const PieceState& p = pieces_[static_cast<size_t>(k - 1)];
    engine::Image& image = *pieceImages_[static_cast<size_t>(k - 1)];
    image.x = static_cast<float>(p.pos.x);
    image.y = static_cast<float>(p.pos.y);
    image.xScale = image.yScale = static_cast<float>(p.scale);
    image.isVisible = p.visible;
}

void PuzzleScene::applyAllPieces() {
    for (int k = 1; k <= settings_.numberofpieces; ++k) applyPiece(k);
}

bool PuzzleScene::piecetouched(int k, const engine::TouchEvent& e) {
    using engine::TouchPhase;
    PieceDrag& drag = drags_[static_cast<size_t>(k - 1)];
    if (e.phase == TouchPhase::Began || (e.phase == TouchPhase::Moved && dragfree_)) {
        pickUp(k, e);
    } else if (drag.isFocus) {
        if (e.phase == TouchPhase::Moved) {
            PieceState& p = pieces_[static_cast<size_t>(k - 1)];
            p.pos = {e.x - drag.grab.x, e.y - drag.grab.y};
            applyPiece(k);
        } else {
            // A cancelled touch ends the drag but drops nothing: the piece
            // stays where the finger left it, held, and keeps its full size.
            services_.runtime.input().releaseFocus();
            drag.isFocus = false;
            dragfree_ = true;
        }
    }
    if (e.phase == TouchPhase::Ended) drop(k);
    return true;
}

void PuzzleScene::pickUp(int k, const engine::TouchEvent& e) {
    const size_t i = static_cast<size_t>(k - 1);
    PieceState& p = pieces_[i];
    dragfree_ = false;
    raise(pieceImages_[i]);
    // The focus is not bound to the touch id: every later event goes to the piece.
    services_.runtime.input().setFocus(pieceImages_[i]);
    p.held = true;
    play(boing_);
    drags_[i].isFocus = true;
    drags_[i].grab = {e.x - p.pos.x, e.y - p.pos.y};
}

void PuzzleScene::drop(int k) {
    PieceState& p = pieces_[static_cast<size_t>(k - 1)];
    const PiecePoint target = layout_->piece(k).target;
    if (withinMargin(p.pos, {double(target.x), double(target.y)}, settings_.margin)) {
        snap(k);
    } else {
        p.held = false;
        play(return_);
    }
}

void PuzzleScene::snap(int k) {
    const size_t i = static_cast<size_t>(k - 1);
    PieceState& p = pieces_[i];
    const PiecePoint target = layout_->piece(k).target;
    p.pos = {static_cast<double>(target.x), static_cast<double>(target.y)};
    applyPiece(k);
    services_.effects.moveTo("E1", p.pos.x, p.pos.y);
    raise(backbutton_);
    play(chime_);
    services_.effects.start("E1", false);
    pieceListeners_[i].disconnect();
    p.placed = true;
    int refilled = 0;
    if (tray_->afterSnap(k, &refilled)) {
        engine::TweenTo to;
        to.alpha = 0.0f;
        engine::TweenOptions options;
        options.time = kShuffleFadeMs;
        (void)scope_.to(randomizebutton_, to, options);
    }
    if (refilled) applyPiece(refilled);
    checkcomplete();
}

void PuzzleScene::randomize() {
    if (tray_->redeal()) applyAllPieces();
}

// ---------------------------------------------------------------------------
// Completion and the reward frame

void PuzzleScene::checkcomplete() {
    if (tray_->unplacedCount() != 0) return;
    starsactive_ = true;
    services_.runtime.input().setMultitouch(true);
    for (Reveal entry : record_.revealorder) revealEntry(entry);
    for (auto& f : features_) f->afterReveal(*this);
    raise(backbutton_);
    for (auto& image : pieceImages_) {
        image->isVisible = false;
        // Hidden for good under the finished picture: their masked copies need not stay.
        image->letGoOfDrawnCopies();
    }
    for (PieceState& p : pieces_) p.visible = false;
    cover_->isVisible = true;
    // The faint picture stays in the scene, but the opaque cover, as big as it, hides it from
    // now on: its pixels (the pieces' too) go in the reward's first lent time, before the title's
    // are decoded again. A draw that finds it uncovered decodes it anew. The backdrop is larger
    // than the cover: its edges still show under the frame.
    engine::ImageCache& images = services_.runtime.images();
    if (auto* help = dynamic_cast<engine::Image*>(helppicture_.get()))
        images.letGoWhenIdle(help->data());
    if (!pieceImages_.empty()) images.letGoWhenIdle(pieceImages_.front()->data());
    raise(sirenbutton_);
    raise(hornbutton_);
    auto fade = [this](const std::shared_ptr<engine::DisplayObject>& button, bool hidden) {
        engine::TweenTo to;
        to.alpha = hidden ? 0.0f : 1.0f;
        engine::TweenOptions options;
        options.time = kButtonFadeMs;
        (void)scope_.to(button, to, options);
    };
    fade(sirenbutton_, record_.sirenhidden);
    fade(hornbutton_, record_.hornhidden);
    raise(boardframe_);
    // What the reveal shows and was not decoded ahead (the cover, and whatever a quick child
    // left no time for) is decoded side by side rather than one after another in the draw; so
    // are the buttons that fade in from alpha 0 with it.
    std::vector<const engine::DisplayObject*> fadingIn;
    if (!record_.sirenhidden) fadingIn.push_back(sirenbutton_.get());
    if (!record_.hornhidden) fadingIn.push_back(hornbutton_.get());
    engine::prepareToDraw(*group_, fadingIn);
    // The pieces' copies are gone and the reward's pictures are in: what was freed goes back to
    // the system now rather than staying resident through the reward and the fade back.
    engine::releaseFreeMemory();
    // The way on is back to the title: what rests of it is decoded in the reward's lent time.
    services_.runtime.images().wakeResting();
    rewardactive_ = true;
    play(applause_);
}

void PuzzleScene::revealEntry(Reveal entry) {
    if (entry == Reveal::cover) {
        raise(cover_);
        return;
    }
    if (isVehicle(entry)) {
        VehicleState& state = vehicle(revealedVehicle(entry));
        if (!state.rig) return;  // an entry whose vehicle is off is passed over
        raise(state.rig);
        if (state.smoke) {
            raise(state.smoke);
            services_.effects.start("smoke1", false);
        }
        state.rig->isVisible = true;
        return;
    }
    const auto owner = revealOwners_.find(entry);
    if (owner != revealOwners_.end()) owner->second->reveal(entry, *this);
}

void PuzzleScene::puzzleframe() {
    services_.effects.update();
    if (rewardactive_) rewardStep();
    for (int k = settings_.numberofpieces; k >= 1; --k) {
        PieceState& p = pieces_[static_cast<size_t>(k - 1)];
        if (p.placed) continue;
        animatepiece(p, scales_);
        applyPiece(k);
    }
}

void PuzzleScene::rewardStep() {
    drive_.beginFrame();
    for (size_t s = 0; s < slotSteps_.size(); ++s) {
        const RewardSlot slot = static_cast<RewardSlot>(s);
        switch (slot) {
            case RewardSlot::PerVehicle:
                perVehicleStep();
                break;
            case RewardSlot::Stars:
                if (starsactive_) starStep();
                break;
            case RewardSlot::FrameRaise:
                raise(boardframe_);
                raise(backbutton_);
                break;
            default:
                break;
        }
        drive_.writable_ = slot == RewardSlot::DriveSpeed;
        for (RewardFeature* f : slotSteps_[s]) f->step(slot, *this);
        drive_.writable_ = false;
    }
}

void PuzzleScene::perVehicleStep() {
    for (Vehicle v : kStepOrder) {
        VehicleState& state = vehicle(v);
        if (!state.rig) continue;
        // The one wheel turn of the frame: its own rate plus the drive's share.
        if (hasWheels(v))
            services_.vehicles.rotate(
                v, state.entry.rotaterate + state.entry.wheellink * drive_.speed());
        services_.vehicles.blink(v);
        if (v == Vehicle::firetruck && state.entry.inmotion) {
            engine::Group& rig = *state.rig;
            if (rig.x > kFiretruckLeaveX)
                rig.x -= static_cast<float>(std::abs(state.entry.rotaterate) * 0.25);
            else
                rig.x = static_cast<float>(kFiretruckReturnX);
        }
        for (auto& f : features_) f->afterVehicle(v, *this);
    }
}

void PuzzleScene::starStep() {
    spawnstar();
    for (size_t s = 0; s < stars_.size(); ++s) stars_[s]->y += static_cast<float>(starSpeeds_[s]);
    for (auto& star : stars_) raise(star);
}

void PuzzleScene::spawnstar() {
    if (stars_.size() >= kMaxStars || rng_.range(1, 10) != 7) return;
    auto star = engine::Image::load(services_.runtime, "star.png", 32, 32);
    star->name = "star";
    raise(star);
    star->x = static_cast<float>(rng_.range(150, 400));
    star->y = -20;
    const size_t index = stars_.size();
    starListeners_.push_back(star->addTouchListener(
        [this, index](const engine::TouchEvent& e) { return startouched(index, e); }));
    const double speed = rng_.range(5, 10) * 0.1;
    const double direction = rng_.range(1, 2) == 2 ? 1 : -1;
    engine::TweenTo to;
    to.rotation = static_cast<float>(speed * 1000 * direction);
    engine::TweenOptions options;
    options.time = 20000;
    (void)scope_.to(star, to, options);
    stars_.push_back(std::move(star));
    starSpeeds_.push_back(speed);
}

bool PuzzleScene::startouched(size_t star, const engine::TouchEvent& e) {
    if (e.phase != engine::TouchPhase::Began) return true;
    services_.effects.setRotation("E3", rng_.unit() * 360);
    services_.effects.moveTo("E3", e.x, e.y);
    stars_[star]->isVisible = false;
    raise(confetti_);
    services_.effects.start("E3", true);
    return true;
}

// ---------------------------------------------------------------------------
// Reward buttons

void PuzzleScene::sirenPressed() {
    if (vehicle(Vehicle::firetruck).rig) services_.vehicles.siren(Vehicle::firetruck);
    for (auto& f : features_) f->onSirenPress(*this);
    channel(SoundOwner::siren).play(sceneSounds_.siren);
}

void PuzzleScene::hornPressed() {
    if (hornOwner_) hornOwner_->onHornPress(*this);
    channel(SoundOwner::horn).play(sceneSounds_.horn);
}

void PuzzleScene::onSoundFinished(std::function<void(int channel)> fn) {
    scope_.hold(audio().onFinished(scope_.guard(std::move(fn))));
}

// ---------------------------------------------------------------------------
// Back key and leaving

void PuzzleScene::listenforback() {
    if (services_.switchscene && services_.switchscene()) leave();
}

void PuzzleScene::leave() {
    if (leaving_) return;
    leaving_ = true;
    cleanupthesounds();
    removeallthelisteners();
    // The scene stands still from here; its fades, sprites and this timer run
    // on until the scene manager removes the group.
    scope_.endFrameListeners();
    // The title comes next: what rests of it is decoded in the leave delay's frames.
    services_.runtime.images().wakeResting();
    auto changeScene = services_.changeScene;
    (void)scope_.after(kLeaveDelayMs, [changeScene] {
        if (changeScene) changeScene("title");
    });
}

void PuzzleScene::cleanupthesounds() {
    audio().stopAll();
    for (Vehicle v : kCleanupOrder)
        if (vehicle(v).rig) services_.vehicles.cleanup(v);
    for (auto& f : features_) f->onLeave(*this);
    for (const LoadedSound& s : sounds_) audio().dispose(s.id);
    sounds_.clear();
    services_.runtime.input().setMultitouch(false);
    services_.effects.clearAll();
    // The confetti's sound goes only once its emitter is gone.
    audio().dispose(pop_);
}

void PuzzleScene::removeallthelisteners() {
    for (size_t i = pieceListeners_.size(); i-- > 0;)
        if (!pieces_[i].placed) pieceListeners_[i].disconnect();
    for (auto& c : starListeners_) c.disconnect();
    randomizeListener_.disconnect();
    puzzleframe_.disconnect();
    backListener_.disconnect();
    sirenListener_.disconnect();
    hornListener_.disconnect();
    listenforback_.disconnect();
}

}  // namespace pellimore::board
