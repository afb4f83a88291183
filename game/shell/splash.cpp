/*
 * Plays the splash from two constant tables, one for the pictures and one for the timed steps. The
 * constructor builds the pictures and hands every cue to the runtime's timers, which later call
 * run. The timers get a weak pointer to alive_, and remove() drops that token before it takes the
 * pictures down.
 */
#include "game/shell/splash.h"

#include "engine/core/runtime.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "game/shell/log.h"

namespace shell {
namespace {
// Indexes into pictures_, so the order must match the rows of kSplashPictures.
enum Picture { kBackdrop, kEyesOpen, kEyesClosed, kMouth };
}

Splash::Splash(engine::Runtime& runtime, engine::Group& root) : runtime_(runtime) {
    for (std::size_t i = 0; i < kSplashPictures.size(); ++i) {
        const auto& p = kSplashPictures[i];
        auto image = engine::Image::load(runtime_, std::string(p.file), p.width, p.height);
        image->name = std::string(p.file);
        if (!p.centred) image->anchorX = image->anchorY = 0;
        image->x = p.x;
        image->y = p.y;
        image->alpha = p.alpha;
        image->isVisible = p.visible;
        root.insert(image);
        pictures_[i] = image;
    }
    // Due in the second frame: after the first present, long before the first blink.
    (void)runtime_.timers().after(
        1.5 * engine::kFrameMs, std::weak_ptr<const void>(alive_),
        [this] { blink_ = engine::audio::audio(runtime_).load(std::string(kSplashBlinkSound)); });
    for (const auto& cue : kSplashTimeline) {
        (void)runtime_.timers().after(cue.atMs, std::weak_ptr<const void>(alive_),
                                      [this, step = cue.step] { run(step); });
    }
}

Splash::~Splash() {
    remove();
}

void Splash::run(SplashStep step) {
    switch (step) {
        // The fade runs from 500 to 2000 ms, so the open eyes are at full alpha before the first
        // blink at 2700.
        case SplashStep::faceFadesIn:
            (void)runtime_.tweens().to(pictures_[kMouth], {.alpha = 1.f}, {.time = kFaceFadeMs});
            (void)runtime_.tweens().to(pictures_[kEyesOpen], {.alpha = 1.f}, {.time = kFaceFadeMs});
            break;
        case SplashStep::blink:
            // The four cues close at 2700, open at 2800, close at 3100 and open at 3250, so the
            // sound plays twice.
            closed_ = !closed_;
            pictures_[kEyesOpen]->isVisible = !closed_;
            pictures_[kEyesClosed]->isVisible = closed_;
            if (closed_) engine::audio::audio(runtime_).play(blink_);
            break;
    }
}

void Splash::remove() {
    // The pictures are released below, so a second call, such as the destructor's after an
    // explicit remove(), ends here.
    if (!pictures_[0]) return;
    // Expires the weak pointers held for the timer callbacks, which capture this.
    alive_.reset();
    auto& audio = engine::audio::audio(runtime_);
    audio.stopAll();
    // The id is still unset if the splash goes before the timer has loaded the sound.
    if (blink_) audio.dispose(blink_);
    for (auto& picture : pictures_) {
        picture->removeSelf();
        picture.reset();
    }
    logDebug("shell", "splash removed");
}

}  // namespace shell
