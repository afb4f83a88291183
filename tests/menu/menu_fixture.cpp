#include "menu_fixture.h"

#include "engine/display/group.h"
#include "game/scenes/scene_manager.h"

namespace menutest {

namespace {

// Stands in for a puzzle scene the board has not registered: an empty scene that goes back to
// the title on the back key, as every puzzle does.
class StandInPuzzle final : public scenes::SceneModule {
public:
    explicit StandInPuzzle(shell::App& app) : app_(app) {}
    std::shared_ptr<engine::Group> newScene(const scenes::SceneParams&) override {
        auto group = engine::Group::create();
        poll_ = app_.runtime.frameListeners().add([this](const engine::FrameEvent&) {
            if (!app_.switchscene) return;
            poll_.disconnect();
            app_.runtime.timers().after(100, [this] { app_.scenes().changeScene("title", "crossfade"); });
        });
        return group;
    }

private:
    shell::App& app_;
    engine::Connection poll_;
};

scenes::SceneRegistry menuScenes() {
    scenes::SceneRegistry registry = scenes::gameScenes();
    for (int n = 1; n <= 12; ++n) {
        const std::string name = "puzzle" + std::to_string(n);
        if (!registry.contains(name)) registry.add(name, scenes::factoryOf<StandInPuzzle>());
    }
    return registry;
}

}  // namespace

std::unique_ptr<harness::BootedApp> bootToTitle(const TitleBoot& boot) {
    harness::BootOptions options;
    options.flavour = boot.flavour;
    options.dataDir = boot.dataDir;
    options.scenes = menuScenes();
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
        static auto none = engine::Group::create();
        return *none;
    }
    return *found;
}

float thumbX(harness::BootedApp& app, int n) {
    return object(app, "thumbnail" + std::to_string(n)).x;
}

void settle(harness::BootedApp& app) { app.settle(); }

std::string sceneAfterLeaving(harness::BootedApp& app, int frames) {
    app.frames(frames);
    app.settle();
    return app.app().scenes().getCurrScene();
}

Faults::Faults() {
    previous_ = shell::setFaultSink([this](std::string_view tag, std::string_view message) {
        lines_.push_back(std::string(tag) + ": " + std::string(message));
    });
}

Faults::~Faults() { shell::setFaultSink(previous_); }

bool Faults::any(std::string_view needle) const {
    for (const auto& l : lines_)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace menutest
