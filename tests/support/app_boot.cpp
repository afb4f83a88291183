/*
 * Starts the complete game on a headless runtime and steps it to where a test wants it. The data
 * folder is settled before the runtime exists, then the game is built on that runtime from the
 * same options. Waits for scene changes run frames in bounded loops, so a change that never
 * completes ends the wait without an error.
 */
#include "app_boot.h"

#include "engine/platform/alert.h"
#include "game/scene_table.h"
#include "game/shell/splash.h"

namespace harness {

namespace {

// The runtime options of a boot, with its data folder (a fresh one when none is given).
engine::RuntimeOptions withDataDir(BootOptions& options, std::unique_ptr<TempDir>& ownDir) {
    if (options.dataDir.empty()) {
        ownDir = std::make_unique<TempDir>();
        options.dataDir = ownDir->path();
    }
    engine::RuntimeOptions runtime = options.runtime;
    runtime.dataDir = options.dataDir;
    return runtime;
}

}  // namespace

// The base class is initialised first, so withDataDir has already filled ownDir and
// options.dataDir when the two members take them.
BootedApp::BootedApp(BootOptions options, std::unique_ptr<TempDir> ownDir)
    : Harness(withDataDir(options, ownDir)), ownDir_(std::move(ownDir)), dataDir_(options.dataDir) {
    shell::StartupConfig config;
    config.app.flavour = options.flavour;
    config.app.scenes = options.scenes ? std::move(*options.scenes) : pellimore::gameScenes();
    config.app.locales = options.locales;
    config.app.platformName = options.platformName;
    config.app.platformVersion = options.platformVersion;
    config.seedSeconds = options.seedSeconds;
    game_ = std::make_unique<shell::Game>(rt(), std::move(config));
}

BootedApp::~BootedApp() {
    game_.reset();
}

void BootedApp::settle(int limit) {
    for (int i = 0; i < limit && app().scenes().isChangingScene(); ++i) frames(1);
}

void BootedApp::toTitle() {
    // At most 200 frames for the splash and 200 more in settle(), so 400 in all.
    for (int i = 0; i < 200 && !game_->handedOver(); ++i) frames(1);
    settle();
}

void BootedApp::enter(const std::string& scene, const std::string& effect) {
    app().scenes().changeScene(scene, effect);
    settle();
}

const std::optional<shell::AlertRequest>& BootedApp::alert() {
    return app().alertShown();
}

bool BootedApp::pressAlert(int button) {
    // With no alert up, nothing is pressed and the result is false.
    if (!app().alertShown()) return false;
    if (button == 0)
        app().dismissAlert();
    else
        engine::platform::alerts(rt()).press(button);
    return true;
}

std::unique_ptr<BootedApp> bootApp(BootOptions options) {
    return std::make_unique<BootedApp>(std::move(options));
}

}  // namespace harness
