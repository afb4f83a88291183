#include "app_boot.h"

#include "game/shell/alert_shim.h"
#include "game/shell/splash.h"

namespace harness {

BootedApp::BootedApp(BootOptions options) : Harness(options.runtime) {
    if (options.dataDir.empty()) {
        ownDir_ = std::make_unique<TempDir>();
        dataDir_ = ownDir_->path();
    } else {
        dataDir_ = options.dataDir;
    }
    shell::StartupConfig config;
    config.app.flavour = options.flavour;
    if (options.scenes) config.app.scenes = std::move(*options.scenes);
    config.app.dataDir = dataDir_;
    config.app.locales = options.locales;
    config.app.platformName = options.platformName;
    config.app.platformVersion = options.platformVersion;
    config.app.headless = true;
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
    for (int i = 0; i < 200 && !game_->handedOver(); ++i) frames(1);
    settle();
}

void BootedApp::enter(const std::string& scene, const std::string& effect) {
    app().scenes().changeScene(scene, effect);
    settle();
}

const std::optional<shell::AlertRequest>& BootedApp::alert() {
    return app().alerts().current();
}

bool BootedApp::pressAlert(int button) {
    return app().alerts().press(button);
}

std::unique_ptr<BootedApp> bootApp(BootOptions options) {
    return std::make_unique<BootedApp>(std::move(options));
}

}  // namespace harness
