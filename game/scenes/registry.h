// Which scene modules exist: a scene name maps to the factory that loads its module.
// The game's own scenes are listed in one table (game/scene_table.cpp); tests build their own
// registries of fixture scenes.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/scenes/scene_module.h"

namespace shell {
struct App;
}

namespace scenes {

// Loads a module: constructs its object. Gets the app and the scene name asked for (so one
// factory can serve several names, e.g. "puzzle1" to "puzzle12"). A throw or a null result means
// the module cannot be loaded.
using SceneFactory =
    std::function<std::unique_ptr<SceneModule>(shell::App& app, const std::string& name)>;

// Asks for a scene's pictures and texts to be decoded and laid out ahead of its `new`, in frames
// that draw nothing new (engine::ImageCache::prefetch, engine::prepareText). It builds nothing.
using ScenePrepare = void (*)(shell::App& app);
// For a scene about to be asked for (the short wait after a tap): makes now what its `new` would
// make first (textures filled from pixels decoded ahead), so that the request finds it made.
// What was made lives as long as the returned holder, or as long as the scene takes it.
using SceneReady = std::shared_ptr<const void> (*)(shell::App& app);

class SceneRegistry {
  public:
    // Adds (or replaces) the factory of a scene name, and what prepares it and makes it ready
    // (none by default).
    void add(std::string name, SceneFactory factory, ScenePrepare prepare = nullptr,
             SceneReady ready = nullptr);
    // Null when no module of that name exists.
    const SceneFactory* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    std::size_t size() const { return factories_.size(); }
    // Null when the scene has nothing to prepare.
    ScenePrepare prepareOf(std::string_view name) const;
    // Null when the scene has nothing to make ready.
    SceneReady readyOf(std::string_view name) const;

  private:
    std::map<std::string, SceneFactory, std::less<>> factories_;
    std::map<std::string, ScenePrepare, std::less<>> prepares_;
    std::map<std::string, SceneReady, std::less<>> readies_;
};

// One line of the game's scene table (game/scene_table.cpp).
struct SceneTableEntry {
    const char* name;
    std::unique_ptr<SceneModule> (*factory)(shell::App& app, const std::string& name);
    ScenePrepare prepare = nullptr;
    SceneReady ready = nullptr;
};

// Helper for a module type constructible from (App&, const std::string& name), (App&) or ().
template <class Module>
SceneFactory factoryOf() {
    return [](shell::App& app, const std::string& name) -> std::unique_ptr<SceneModule> {
        if constexpr (std::is_constructible_v<Module, shell::App&, const std::string&>)
            return std::make_unique<Module>(app, name);
        else if constexpr (std::is_constructible_v<Module, shell::App&>)
            return std::make_unique<Module>(app);
        else
            return std::make_unique<Module>();
    };
}

}  // namespace scenes
