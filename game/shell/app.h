// The app-wide context every scene gets: the runtime, the store flavour, the language and its
// translations, `textfactor`, the back-key flag `switchscene`, the scene manager, the settings
// box, the outbound links and the services the scenes use. One per run; no loose globals.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/platform/system.h"
#include "game/scenes/registry.h"
#include "game/scenes/scene_manager.h"
#include "game/shell/flavour.h"
#include "game/shell/links.h"

namespace engine {
class Runtime;
namespace storage {
class Box;
class Storage;
}  // namespace storage
namespace audio {
class Audio;
}
namespace particles {
class ParticleEngine;
}
}  // namespace engine

namespace shell {

struct AppServices;

// How one run of the app is set up. The defaults are the real game's, but for the scenes:
// the caller hands in the registry (main: the game's scene table; tests: their own).
struct AppConfig {
    Flavour flavour = builtFlavour();
    scenes::SceneRegistry scenes;
    // What the device reports, when a test wants another device. (The settings box and
    // "rating.data" live in the runtime's data folder, RuntimeOptions::dataDir.)
    std::optional<std::vector<engine::platform::Locale>> locales;
    std::optional<std::string> platformName;
    std::optional<std::string> platformVersion;
};

// An alert as the app asked for it.
struct AlertRequest {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

class App {
  public:
    engine::Runtime& runtime;
    const Flavour flavour;
    // One of "en", "fr", "it", "de", "es", "pt", "zh-Hans", "zh-Hant", "ja", "ko", "sv", "da",
    // "nl", "nb", "fi", "ru", "ar": the column every translation is read from.
    std::string language = "en";
    // The vertical offset the title and the parents' page add to several texts.
    float textfactor = 5;
    // True for 350 ms after a back-key press made while "title" is not loaded; every scene but
    // the title polls it once a frame (`listenforback`) and then leaves for the title.
    bool switchscene = false;
    // Link targets of this flavour, from the links file.
    Links links;

    App(engine::Runtime& runtime, AppConfig config);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    const FlavourTraits& flavourTraits() const { return traits(flavour); }

    // The scene manager (`stagrove`): app.scenes().changeScene("title", "crossfade").
    scenes::SceneManager& scenes();
    // Asks for a scene's pictures and texts to be made ready in frames that draw nothing new,
    // ahead of its `new` (nothing when the scene has nothing to prepare); dropPrepared() lets go
    // of whatever that scene did not take.
    void prepareScene(std::string_view name);
    // Makes now what the scene's `new` would make first (scenes::SceneReady), for a scene about
    // to be asked for; null when it has nothing to make. Let go of the holder once it is asked.
    std::shared_ptr<const void> readyScene(std::string_view name);
    void dropPrepared();
    // The persistent box "settings" (keys and defaults: game/shell/settings.h). Call save()
    // after storing.
    engine::storage::Box& settings();
    engine::storage::Storage& storage();
    engine::audio::Audio& audio();
    engine::platform::System& system();
    // The one particle engine of the run.
    engine::particles::ParticleEngine& particles();

    // The text of an English phrase in `language`. A phrase missing from the table comes back
    // as given, with a diagnostic.
    std::string_view tr(std::string_view english) const;

    // Opens an https or store address; anything else is refused with a diagnostic.
    bool openLink(std::string_view url);

    // Shows a modal alert over the stage (the engine's overlay); `onButton` gets the pressed
    // button's 1-based index, or 0 when the alert went away without one (the back key).
    void showAlert(const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons, std::function<void(int)> onButton);
    // The alert of this app that is up, if any (the newest).
    const std::optional<AlertRequest>& alertShown() const { return alertUp_; }
    // Closes that alert without a button, as the back key does.
    void dismissAlert();

    // Lives as long as the app: the owner of the app's own timers.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

    // Ends the run loop after this frame with an exit code (0: normal end).
    void stop(int exitCode);
    int exitCode() const { return exitCode_; }
    bool stopped() const { return stopped_; }

  private:
    struct OpenAlert {
        int id;
        AlertRequest request;
        std::function<void(int)> onButton;
    };
    void closeAlert(int id, int button);

    std::unique_ptr<AppServices> services_;
    std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
    std::vector<OpenAlert> alerts_;
    std::optional<AlertRequest> alertUp_;
    engine::Connection alertBackKey_;
    int exitCode_ = 0;
    bool stopped_ = false;
};

}  // namespace shell
