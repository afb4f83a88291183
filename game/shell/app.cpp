/*
 * Ties the engine's services, the scene manager and the alerts together for one run. The
 * constructor applies device overrides, then builds the scene manager over the registry and reads
 * the links last. A failed scene change comes back through the failure handler, which ends in
 * stop(), either directly or once its alert closes. Open alerts sit in a list with the newest at
 * the back, and closeAlert() is where each one leaves it, whether by button, back key or
 * dismissAlert().
 */
#include "game/shell/app.h"

#include <algorithm>
#include <cstdlib>

#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/display/image_cache.h"
#include "engine/display/text.h"
#include "engine/input/input.h"
#include "engine/particles/particle_engine.h"
#include "engine/platform/alert.h"
#include "engine/storage/storage.h"
#include "game/shell/log.h"
#include "game/shell/settings.h"
#include "game/text/translations.h"

namespace shell {

struct AppServices {
    std::unique_ptr<scenes::SceneManager> scenes;
    scenes::SceneRegistry registry;
};

namespace {

// Where the links file may be: the asset folders, in the runtime's order.
std::vector<std::filesystem::path> assetFolders(const engine::Runtime& runtime) {
    std::vector<std::filesystem::path> folders;
    // The environment's folder goes first and is skipped when unset or empty: with "/a" there and
    // asset paths "b" and "c", the result is "/a", "b", "c".
    if (runtime.options().readAssetEnv)
        if (const char* env = std::getenv("PELLIMORE_ASSETS"); env && *env) folders.push_back(env);
    for (const auto& p : runtime.options().assetPaths) folders.push_back(p);
    return folders;
}

}  // namespace

App::App(engine::Runtime& rt, AppConfig config)
    : runtime(rt), flavour(config.flavour), services_(std::make_unique<AppServices>()) {
    auto& device = engine::platform::system(runtime);
    if (config.locales) device.setLocales(*config.locales);
    // setPlatform() takes both values, so overriding just one passes the device's present value
    // for the other.
    if (config.platformName || config.platformVersion)
        device.setPlatform(config.platformName.value_or(device.deviceInfo().platformName),
                           config.platformVersion.value_or(device.deviceInfo().platformVersion));

    services_->registry = std::move(config.scenes);
    services_->scenes = std::make_unique<scenes::SceneManager>(
        runtime, [this](const std::string& name) -> std::unique_ptr<scenes::SceneModule> {
            // The lookup happens at each load, through services_. An unknown name gives null,
            // which the manager takes as a module that cannot be loaded.
            const scenes::SceneFactory* factory = services_->registry.find(name);
            if (!factory) return nullptr;
            return (*factory)(*this, name);
        });
    // A failing scene stops the app: after its alert is closed, or at once without one.
    services_->scenes->setFailureHandler([this](const std::string& message, bool showIt) {
        if (!showIt) return stop(EXIT_FAILURE);
        showAlert(std::string(scenes::kErrorTitle), message, {"OK"},
                  [this](int) { stop(EXIT_FAILURE); });
    });

    links = loadLinks(assetFolders(runtime), flavour);
}

App::~App() {
    alertBackKey_.disconnect();
    // Scenes may hold sounds and display objects: they go before the services they use.
    services_->scenes.reset();
}

scenes::SceneManager& App::scenes() {
    return *services_->scenes;
}
void App::prepareScene(std::string_view name) {
    if (scenes::ScenePrepare prepare = services_->registry.prepareOf(name)) prepare(*this);
}

std::shared_ptr<const void> App::readyScene(std::string_view name) {
    scenes::SceneReady ready = services_->registry.readyOf(name);
    return ready ? ready(*this) : nullptr;
}

void App::dropPrepared() {
    runtime.images().dropPrefetched();
    engine::dropPreparedTexts(runtime);
}

engine::storage::Box& App::settings() {
    return storage().box(kSettingsBox);
}
engine::storage::Storage& App::storage() {
    return engine::storage::storage(runtime);
}
engine::audio::Audio& App::audio() {
    return engine::audio::audio(runtime);
}
engine::platform::System& App::system() {
    return engine::platform::system(runtime);
}
engine::particles::ParticleEngine& App::particles() {
    return engine::particles::particles(runtime);
}

std::string_view App::tr(std::string_view english) const {
    // A hit returns the table's text. A miss returns the caller's own view, so that result is
    // valid no longer than the string passed in.
    if (auto found = text::findTranslation(english, language)) return *found;
    logFault("text", "no translation of '" + std::string(english) + "' in " + language);
    return english;
}

bool App::openLink(std::string_view url) {
    if (!isOpenableLink(url)) {
        logFault("links", "refused to open '" + std::string(url) + "'");
        return false;
    }
    return system().openUrl(url);
}

void App::showAlert(const std::string& title, const std::string& message,
                    const std::vector<std::string>& buttons, std::function<void(int)> onButton) {
    // The button callback has to be handed over before show() returns the id, so both share a cell
    // that is filled in afterwards.
    auto id = std::make_shared<int>(0);
    *id = engine::platform::alerts(runtime).show(
        title, message, buttons, [this, id](int button) { closeAlert(*id, button); });
    alerts_.push_back({*id, {title, message, buttons}, std::move(onButton)});
    alertUp_ = alerts_.back().request;
    // The back key closes the alert without a button, as a dialog's cancel does; left to the
    // overlay it would press the last button ("YES", "No, Thanks"). Added after the overlay's
    // own listener, so it runs first.
    alertBackKey_ = runtime.input().addKeyListener([this](const engine::KeyEvent& e) {
        if (e.key != engine::Key::Back || alerts_.empty()) return false;
        if (e.phase == engine::KeyPhase::Down) dismissAlert();
        return true;
    });
}

void App::dismissAlert() {
    if (alerts_.empty()) return;
    const int id = alerts_.back().id;
    engine::platform::alerts(runtime).dismiss(id);
    // The entry is removed here with button 0. Should the overlay report the same id as well,
    // closeAlert() finds no entry and the callback still runs just once.
    closeAlert(id, 0);
}

void App::closeAlert(int id, int button) {
    auto it = std::find_if(alerts_.begin(), alerts_.end(),
                           [id](const OpenAlert& a) { return a.id == id; });
    if (it == alerts_.end()) return;
    // The callback is moved out and the list, alertUp_ and key listener are settled before it
    // runs, so it may open another alert or read alertShown(). With A and then B open, pressing
    // B's second button makes A the shown alert again, keeps the listener, and then calls B's
    // callback with 2.
    auto callback = std::move(it->onButton);
    alerts_.erase(it);
    if (alerts_.empty()) {
        alertUp_.reset();
        alertBackKey_.disconnect();
    } else {
        alertUp_ = alerts_.back().request;
    }
    if (callback) callback(button);
}

void App::stop(int code) {
    exitCode_ = code;
    stopped_ = true;
    system().requestQuit();
    runtime.quit();
}

}  // namespace shell
