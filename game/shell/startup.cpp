#include "game/shell/startup.h"

#include <chrono>
#include <cstdlib>

#include "engine/core/runtime.h"
#include "engine/display/group.h"
#include "engine/display/text.h"
#include "engine/particles/particle_engine.h"
#include "game/shell/back_key.h"
#include "game/shell/language.h"
#include "game/shell/log.h"
#include "game/shell/rating.h"
#include "game/shell/settings.h"
#include "game/shell/splash.h"
#include "game/vehicles/cars.h"

namespace shell {

namespace {

// Mixed into start-up's seed so the vehicles' and the particles' numbers are
// not the run generator's own.
constexpr std::uint64_t kVehicleSeedMix = 0x9e3779b97f4a7c15ull;
constexpr std::uint64_t kParticleSeedMix = 0x5eed5eedull;

}  // namespace

Game::Game(engine::Runtime& runtime, StartupConfig config) {
    // 1. No status bar exists on the desktop; the window has no chrome to hide.
    step("hide status bar");
    // 2. Chatty diagnostics are off for the run (faults still reach stderr, see log.h).
    setDebugLogging(std::getenv("PELLIMORE_DEBUG") != nullptr);
    step("diagnostics off");
    app_ = std::make_unique<App>(runtime, std::move(config.app));
    // 3. The translation table is constant data (game/text/translations.cpp).
    step("translations");
    // 4.
    {
        const auto& device = app_->system().deviceInfo();
        std::vector<std::string> locales;
        for (const auto& locale : device.locales) locales.push_back(locale.identifier());
        app_->language = chooseLanguage(locales, device.platformName);
        // New texts take the font families of that language's script.
        engine::setTextLanguage(runtime, app_->language);
        logDebug("shell", "language " + app_->language);
    }
    step("language");
    // 5.
    root_ = engine::Group::create();
    root_->name = "main";
    runtime.stage().insert(root_);
    splash_ = std::make_unique<Splash>(runtime, *root_);
    step("splash");
    // The first picture comes now: everything below it is work the splash
    // does not need to be seen.
    runtime.presentNow();
    step("first present");
    // 6. The scene manager came up with the app; the storage and the one particle engine are
    // the runtime's services, made here.
    (void)app_->storage();
    (void)app_->particles();
    step("services");
    // 7. The flavour came with the app's configuration; textfactor is 5.
    app_->textfactor = 5;
    step("flavour");
    // 8.
    const std::uint64_t seconds =
        config.seedSeconds ? *config.seedSeconds
                           : std::uint64_t(std::chrono::duration_cast<std::chrono::seconds>(
                                               std::chrono::system_clock::now().time_since_epoch())
                                               .count());
    runtime.random().seed(seconds);
    (void)runtime.random().unit();
    (void)runtime.random().unit();
    // The vehicles (blinks, waves, outfits) and the particle engine (spreads)
    // draw from their own generators: each is seeded from the same seconds,
    // so no two launches blink alike unless their seed is the same.
    pellimore::cars(runtime).random().seed(seconds ^ kVehicleSeedMix);
    app_->particles().seed(seconds ^ kParticleSeedMix);
    step("seed");
    // 9.
    writeSettingsDefaults(app_->settings());
    step("settings");
    // 10.
    app_->switchscene = false;
    backKey_ = installBackKey(*app_);
    step("back key");
    // 11.
    (void)runtime.timers().after(kHandOverMs, std::weak_ptr<const void>(alive_),
                                 [this] { handOver(); });
    step("hand-over scheduled");
    // The title's pictures and texts are decoded and laid out in the splash's frames that draw
    // nothing new, so that building it at the hand-over does not hold the splash up.
    app_->prepareScene("title");
}

Game::~Game() {
    backKey_.disconnect();
    splash_.reset();
    if (root_) root_->removeSelf();
}

void Game::handOver() {
    root_->insert(app_->scenes().stagroveView());
    step("stagroveView inserted");
    runRatingRequest(*app_);
    step("rating request");
    splash_->remove();
    splash_.reset();
    step("splash removed");
    handedOver_ = true;
    app_->scenes().changeScene("title", "crossfade");
    step("change to title");
    // Once the title stands, what was made ready for it and not taken is let go.
    settled_ = app_->runtime.frameListeners().add(std::weak_ptr<const void>(alive_),
                                                  [this](const engine::FrameEvent&) {
                                                      if (app_->scenes().isChangingScene()) return;
                                                      app_->dropPrepared();
                                                      settled_.disconnect();
                                                  });
}

}  // namespace shell
