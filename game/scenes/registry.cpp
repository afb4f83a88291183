#include "game/scenes/registry.h"

namespace scenes {

void SceneRegistry::add(std::string name, SceneFactory factory, ScenePrepare prepare) {
    prepares_.insert_or_assign(name, prepare);
    factories_.insert_or_assign(std::move(name), std::move(factory));
}

ScenePrepare SceneRegistry::prepareOf(std::string_view name) const {
    auto it = prepares_.find(name);
    return it == prepares_.end() ? nullptr : it->second;
}

const SceneFactory* SceneRegistry::find(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() || !it->second ? nullptr : &it->second;
}

}  // namespace scenes
