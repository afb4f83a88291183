/*
 * Tests boot the game through bootToTitle and then pass the app to the other helpers, which look
 * objects up by name or step frames until work ends. Faults stands apart: it swaps the process's
 * fault sink while it lives.
 */
#include "menu_fixture.h"

#include "engine/display/group.h"
#include "engine/display/image_cache.h"
#include "engine/display/masks_ahead.h"
#include "game/scenes/scene_manager.h"

namespace menutest {

std::unique_ptr<harness::BootedApp> bootToTitle(const TitleBoot& boot) {
    harness::BootOptions options;
    options.flavour = boot.flavour;
    options.dataDir = boot.dataDir;
    auto app = harness::bootApp(std::move(options));
    // The language is settled at start-up; the title, built at the hand-over, reads it then.
    app->app().language = boot.language;
    app->toTitle();
    return app;
}

engine::DisplayObject& object(harness::BootedApp& app, const std::string& name) {
    auto found = app.find(name);
    if (!found) {
        ADD_FAILURE() << "no display object named \"" << name << "\"";
        // ADD_FAILURE lets the test run on, so the caller still needs a live object; static keeps
        // this one alive after the return, shared by every failed lookup.
        static auto none = engine::Group::create();
        return *none;
    }
    return *found;
}

float thumbX(harness::BootedApp& app, int n) {
    return object(app, "thumbnail" + std::to_string(n)).x;
}

void settle(harness::BootedApp& app) {
    app.settle();
}

// Reaching the 5000-frame cap ends the wait without a failure.
void standUntilWorkAheadDone(harness::BootedApp& app) {
    const engine::ImageCache& images = app.rt().images();
    for (int i = 0;
         i < 5000 && (images.aheadCount() > 0 || engine::masksAheadPending(app.rt()) > 0); ++i)
        app.frames(1);
}

// The frames come first because settle only finishes a change already under way.
std::string sceneAfterLeaving(harness::BootedApp& app, int frames) {
    app.frames(frames);
    app.settle();
    return app.app().scenes().getCurrScene();
}

// The sink captures this object, so nested instances must end in reverse order.
Faults::Faults() {
    previous_ = shell::setFaultSink([this](std::string_view tag, std::string_view message) {
        lines_.push_back(std::string(tag) + ": " + std::string(message));
    });
}

Faults::~Faults() {
    shell::setFaultSink(previous_);
}

// The needle may span the join, as in "tag: message".
bool Faults::any(std::string_view needle) const {
    for (const auto& l : lines_)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace menutest
