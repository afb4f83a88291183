#include "game/scenes/registry.h"

namespace scenes {

void SceneRegistry::add(std::string name, SceneFactory factory) {
    factories_.insert_or_assign(std::move(name), std::move(factory));
}

const SceneFactory* SceneRegistry::find(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() || !it->second ? nullptr : &it->second;
}

}  // namespace scenes
