#include "game/shell/app.h"

#include <cstdlib>

#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/storage/storage.h"
#include "game/shell/alert_shim.h"
#include "game/shell/log.h"
#include "game/shell/settings.h"
#include "game/text/translations.h"

namespace shell {

struct AppServices {
    std::unique_ptr<engine::storage::Storage> storage;
    std::unique_ptr<engine::audio::Audio> audio;
    std::unique_ptr<engine::platform::System> system;
    std::unique_ptr<AlertShim> alerts;
    std::unique_ptr<scenes::SceneManager> scenes;
    scenes::SceneRegistry registry;
};

namespace {

std::vector<std::filesystem::path> assetFolders(const engine::Runtime& runtime,
                                                const AppConfig& config) {
    if (!config.assetPaths.empty()) return config.assetPaths;
    std::vector<std::filesystem::path> folders;
    if (runtime.options().readAssetEnv)
        if (const char* env = std::getenv("PELLIMORE_ASSETS"); env && *env) folders.push_back(env);
    for (const auto& p : runtime.options().assetPaths) folders.push_back(p);
    return folders;
}

auto reporter(std::string tag) {
    return [tag](const std::string& message) { logFault(tag, message); };
}

}  // namespace

App::App(engine::Runtime& rt, AppConfig config)
    : runtime(rt), flavour(config.flavour), services_(std::make_unique<AppServices>()) {
    const auto folders = assetFolders(runtime, config);

    engine::storage::StorageConfig storage;
    storage.dataDir = config.dataDir;
    storage.documentsDir = config.dataDir;
    storage.report = reporter("storage");
    services_->storage = std::make_unique<engine::storage::Storage>(std::move(storage));

    engine::audio::AudioConfig audio;
    audio.openDevice = !config.headless;
    audio.searchDirs = folders;
    audio.report = reporter("audio");
    services_->audio = std::make_unique<engine::audio::Audio>(std::move(audio));

    engine::platform::SystemConfig system;
    system.headless = config.headless;
    system.locales = config.locales;
    system.platformName = config.platformName;
    system.platformVersion = config.platformVersion;
    system.report = reporter("system");
    services_->system = std::make_unique<engine::platform::System>(std::move(system));

    services_->alerts = std::make_unique<AlertShim>(runtime);
    // Sounds end, and their notices reach the main thread, once a frame.
    audioClock_ = runtime.addFrameHook(engine::FramePhase::BeforeInput,
                                       [this] { services_->audio->update(runtime.clock().now()); });

    services_->registry = std::move(config.scenes);
    services_->scenes = std::make_unique<scenes::SceneManager>(
        runtime, [this](const std::string& name) -> std::unique_ptr<scenes::SceneModule> {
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

    links = loadLinks(folders, flavour);
}

App::~App() {
    // Scenes may hold sounds and display objects: they go before the services they use.
    services_->scenes.reset();
    audioClock_.disconnect();
}

scenes::SceneManager& App::scenes() {
    return *services_->scenes;
}
engine::storage::Box& App::settings() {
    return services_->storage->box(kSettingsBox);
}
engine::storage::Storage& App::storage() {
    return *services_->storage;
}
engine::audio::Audio& App::audio() {
    return *services_->audio;
}
engine::platform::System& App::system() {
    return *services_->system;
}

std::string_view App::tr(std::string_view english) const {
    if (auto found = text::findTranslation(english, language)) return *found;
    logFault("text", "no translation of '" + std::string(english) + "' in " + language);
    return english;
}

bool App::openLink(std::string_view url) {
    if (!isOpenableLink(url)) {
        logFault("links", "refused to open '" + std::string(url) + "'");
        return false;
    }
    return services_->system->openUrl(url);
}

void App::showAlert(const std::string& title, const std::string& message,
                    const std::vector<std::string>& buttons, std::function<void(int)> onButton) {
    services_->alerts->show({title, message, buttons}, std::move(onButton));
}

bool App::alertShown() const {
    return services_->alerts->shown();
}

AlertShim& App::alerts() {
    return *services_->alerts;
}

void App::stop(int code) {
    exitCode_ = code;
    stopped_ = true;
    services_->system->requestQuit();
    runtime.quit();
}

}  // namespace shell
