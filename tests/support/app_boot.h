// Boots the whole game headless for a test: a chosen store flavour, device locales, platform and
// data folder, and optionally a registry of fixture scenes. The splash, the settings, the rating
// request and the hand-over to "title" run as in the real game, frame by frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "game/scenes/registry.h"
#include "game/shell/app.h"
#include "game/shell/startup.h"
#include "harness.h"

namespace harness {

struct BootOptions {
    shell::Flavour flavour = shell::Flavour::googleapp;
    std::vector<engine::platform::Locale> locales = {{"en", "US"}};
    std::string platformName = "Linux";
    std::string platformVersion{};
    // Where the settings box and "rating.data" live. Empty: a fresh folder for this boot. Pass
    // the same folder to several boots to play successive launches.
    std::filesystem::path dataDir{};
    // The scenes that exist; the game's own when empty.
    std::optional<scenes::SceneRegistry> scenes{};
    std::uint64_t seedSeconds = 1;
    engine::RuntimeOptions runtime = headlessOptions();
};

class BootedApp : public Harness {
  public:
    explicit BootedApp(BootOptions options, std::unique_ptr<TempDir> ownDir = nullptr);
    ~BootedApp();

    shell::Game& game() { return *game_; }
    shell::App& app() { return game_->app(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Runs frames until the splash has handed over and the first change has completed.
    void toTitle();
    // Asks for a scene and runs frames until the change has completed.
    void enter(const std::string& scene, const std::string& effect = "crossfade");
    // Runs frames until the scene manager is idle (at most `limit` frames).
    void settle(int limit = 200);

    // Sounds played and stopped so far (the engine's audio log).
    const std::vector<engine::audio::AudioEvent>& audioLog() { return app().audio().log(); }
    // The app's alert that is up, if any; press a button (1-based) as a tap would, or 0 to
    // close it without one (as the back key does).
    const std::optional<shell::AlertRequest>& alert();
    bool pressAlert(int button);

  private:
    std::unique_ptr<TempDir> ownDir_;
    std::filesystem::path dataDir_;
    std::unique_ptr<shell::Game> game_;
};

[[nodiscard]] std::unique_ptr<BootedApp> bootApp(BootOptions options = {});

}  // namespace harness
