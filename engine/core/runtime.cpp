/*
 * Drives the engine frame by frame. step() moves the clock, lets input, due timers, frame
 * listeners, tweens and sprites change the stage, then records stage and overlay as a draw list,
 * which is replayed and presented only if it differs from the last one shown or a redraw was asked
 * for. Time left over goes to decoding pictures ahead and, when nothing was drawn, to prefetching
 * and the Idle hooks. Parts are built and torn down in a fixed order, because later ones use
 * earlier ones.
 */
#include "engine/core/runtime.h"

#include <cstdlib>
#include <sstream>

#include "engine/core/errors.h"
#include "engine/display/display.h"
#include "engine/display/draw_list.h"
#include "engine/display/group.h"
#include "engine/display/image_cache.h"
#include "engine/display/render_context.h"
#include "engine/display/sprite.h"
#include "engine/input/input.h"
#include "engine/platform/backend.h"

namespace engine {

namespace {

AssetPaths assetPathsFor(const RuntimeOptions& options) {
    AssetPaths paths;
    if (options.readAssetEnv) {
        if (const char* env = std::getenv("PELLIMORE_ASSETS"); env && *env) {
            std::stringstream list(env);
            std::string dir;
            // A value of "a::b" adds a and then b: the empty piece between the colons is skipped.
            while (std::getline(list, dir, ':'))
                if (!dir.empty()) paths.add(dir);
        }
    }
    for (const auto& dir : options.assetPaths) paths.add(dir);
    return paths;
}

}  // namespace

std::unique_ptr<Runtime> Runtime::create(RuntimeOptions options) {
    return std::unique_ptr<Runtime>(new Runtime(std::move(options)));
}

// options_ is declared before random_, so the seed is read from the member already filled and not
// from the moved-from argument.
Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)), random_(options_.seed) {
    // The backend has to exist first: the display takes its window size and the image cache its
    // renderer.
    backend_ = makeBackend(options_);
    display_ = std::make_unique<Display>(options_.contentWidth, options_.contentHeight,
                                         backend_->windowWidth(), backend_->windowHeight(),
                                         options_.contentScale);
    images_ =
        std::make_unique<ImageCache>(assetPathsFor(options_), *display_, backend_->renderer());
    stage_ = Group::create();
    stage_->name = "stage";
    overlay_ = Group::create();
    overlay_->name = "overlay";
    input_ = std::make_unique<Input>(*this);
    drawing_ = std::make_unique<DrawList>();
    presented_ = std::make_unique<DrawList>();
    // The two lists trade places after each present, so they share one cache: a copy made while
    // drawing one frame is still found by the next.
    auto stretched = std::make_shared<softblit::StretchCache>();
    drawing_->shareStretchedCopies(stretched);
    presented_->shareStretchedCopies(stretched);
}

Runtime::~Runtime() {
    // Services may hold display objects and listeners: they go first, newest first.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
    // Cancelling the timers destroys their callbacks, with whatever those captured, while input
    // and stage still exist.
    timers_.cancelAll();
    tweens_.cancelAll();
    input_.reset();
    stage_->removeAll();
    overlay_->removeAll();
    stage_.reset();
    overlay_.reset();
    sprites_.clear();
    // The cache was built on the display and the backend's renderer, so it goes before both.
    images_.reset();
    display_.reset();
    backend_.reset();
}

Connection Runtime::addFrameHook(FramePhase phase, std::function<void()> fn) {
    // The phase's value is the index, so hooks_ needs a slot for each enumerator: Idle is 3, the
    // last of 4.
    return hooks_[static_cast<int>(phase)].add(std::move(fn));
}

void Runtime::runHooks(FramePhase phase) {
    hooks_[static_cast<int>(phase)].forEach([](const std::function<void()>& fn) {
        fn();
        return false;
    });
}

void Runtime::step() {
    clock_.advanceTo(backend_->nextFrameTime(clock_));
    // Taken once nextFrameTime has returned, so time spent in that call does not count against the
    // idle budget.
    const auto frameStart = std::chrono::steady_clock::now();
    const double now = clock_.now();
    backend_->pollEvents(*this);
    // Compared before queued input is dispatched, so input and drawing in this frame meet the same
    // window size. redraw_ forces a present even if the recorded list comes out equal.
    if (display_->windowWidth() != backend_->windowWidth() ||
        display_->windowHeight() != backend_->windowHeight()) {
        display_->setWindowSize(backend_->windowWidth(), backend_->windowHeight());
        redraw_ = true;
    }

    runHooks(FramePhase::BeforeInput);
    input_->dispatchQueued();
    timers_.fireDue(now);
    frameListeners_.dispatch({now, clock_.frame(), clock_.delta()});
    tweens_.advance(now);
    // Sprites: advance those still alive and playing; forget the others.
    for (std::size_t i = 0; i < sprites_.size();) {
        // The lock keeps the sprite alive through advance(), and the index stays valid if
        // trackSprite() grows the vector meanwhile.
        auto s = sprites_[i].lock();
        if (s && s->isPlaying()) {
            s->advance(now);
            ++i;
        } else {
            // The last entry fills the gap and i stays put, so that entry is looked at next: of A,
            // B, C with A finished, C is advanced before B.
            sprites_[i] = std::move(sprites_.back());
            sprites_.pop_back();
        }
    }
    runHooks(FramePhase::BeforeDraw);

    if (!drawAndPresent(now)) {
        runIdleWork();
        return;
    }
    // A frame that drew quickly still has time for the pictures a scene will show later: a
    // child who plays on without pause leaves few frames that draw nothing before the reward.
    const auto deadline = frameStart + kIdleBudget;
    // With a budget of 10 ms, a frame that took 4 ms so far leaves 6 for decoding; one that took
    // 10 or more leaves none.
    if (std::chrono::steady_clock::now() < deadline) (void)images_->decodeNextAhead(deadline);
}

void Runtime::runIdleWork() {
    // Counted from here and not from the frame's start, so a frame that drew nothing lends the
    // full budget.
    idleDeadline_ = std::chrono::steady_clock::now() + kIdleBudget;
    if (!images_->advancePrefetch(idleDeadline_, backend_->renderer())) return;
    // Then the pictures that a scene has built but not shown yet, while time is left.
    if (images_->decodeNextAhead(idleDeadline_)) return;
    runHooks(FramePhase::Idle);
}

void Runtime::presentNow() {
    (void)drawAndPresent(clock_.now());
}

void Runtime::prepareStretchedCopies(DisplayObject& arriving) {
    SDL_Surface* output = backend_->softwareOutput();
    if (!output) return;
    SDL_Renderer* r = backend_->renderer();
    // A list of its own leaves drawing_ and presented_ untouched, so the next frame's comparison
    // is not disturbed. The copies outlive it in the shared cache.
    DrawList ahead;
    ahead.shareStretchedCopies(presented_->stretchedCopies());
    ahead.replayOnto(r, display_->windowWidth(), display_->windowHeight(), output);
    RenderContext context(r, ahead, display_->contentToWindowTransform(),
                          display_->letterbox().scale, clock_.now());
    try {
        stage_->render(context, Affine{}, 1.0f);
        overlay_->render(context, Affine{}, 1.0f);
        arriving.render(context, Affine{}, 1.0f);
    } catch (const AssetError&) {
        return;  // the frame's own drawing meets the same fault and reports it
    }
    ahead.makeStretchedCopiesAhead(output);
}

const softblit::StretchCache& Runtime::stretchedCopies() const {
    return *presented_->stretchedCopies();
}

bool Runtime::drawAndPresent(double now) {
    SDL_Renderer* r = backend_->renderer();
    drawing_->clear();
    drawing_->replayOnto(r, display_->windowWidth(), display_->windowHeight(),
                         backend_->softwareOutput());
    RenderContext context(r, *drawing_, display_->contentToWindowTransform(),
                          display_->letterbox().scale, now);
    stage_->render(context, Affine{}, 1.0f);
    overlay_->render(context, Affine{}, 1.0f);
    const bool changed = redraw_ || !(*drawing_ == *presented_);
    if (changed)
        drawnCommands_ = drawing_->replay(r, display_->windowWidth(), display_->windowHeight(),
                                          backend_->softwareOutput());
    else
        drawing_->skipReplay();
    // These hooks run even when the picture is unchanged and no present follows.
    runHooks(FramePhase::AfterDraw);
    if (!changed) return false;
    backend_->present();
    if (drawnFrames_ == 0) firstPresentAt_ = std::chrono::system_clock::now();
    redraw_ = false;
    ++drawnFrames_;
    // The list just shown becomes the one to compare with; the older one is cleared and recorded
    // into next time.
    std::swap(drawing_, presented_);
    return true;
}

std::size_t Runtime::recordedCommands() const {
    return presented_->size();
}

void Runtime::trackSprite(std::weak_ptr<Sprite> sprite) {
    // Neither weak pointer ordering before the other means both share one owner, which works
    // without locking. A sprite listed twice would be advanced twice in a frame.
    for (auto& s : sprites_)
        if (!s.owner_before(sprite) && !sprite.owner_before(s)) return;
    sprites_.push_back(std::move(sprite));
}

void Runtime::run() {
    while (!quit_) step();
}

}  // namespace engine
