/*
 * Keeps a scene's factory, prepare and ready functions in three maps under the same name, so one
 * `add` replaces all three together.
 */
#include "game/scenes/registry.h"

namespace scenes {

void SceneRegistry::add(std::string name, SceneFactory factory, ScenePrepare prepare,
                        SceneReady ready) {
    prepares_.insert_or_assign(name, prepare);
    readies_.insert_or_assign(name, ready);
    // Last, because it moves `name` away after the other two maps have copied it.
    factories_.insert_or_assign(std::move(name), std::move(factory));
}

ScenePrepare SceneRegistry::prepareOf(std::string_view name) const {
    auto it = prepares_.find(name);
    return it == prepares_.end() ? nullptr : it->second;
}

SceneReady SceneRegistry::readyOf(std::string_view name) const {
    auto it = readies_.find(name);
    return it == readies_.end() ? nullptr : it->second;
}

const SceneFactory* SceneRegistry::find(std::string_view name) const {
    auto it = factories_.find(name);
    // An empty factory counts as no scene, although `size` includes it.
    return it == factories_.end() || !it->second ? nullptr : &it->second;
}

}  // namespace scenes
