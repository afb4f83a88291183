// The contract every scene module follows. Loading a scene constructs its module object, whose
// members are the module-level state; `newScene` builds the scene and returns its group;
// unloading destroys the object, so the next visit starts afresh.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>

namespace engine {
class Group;
}

namespace scenes {

// The parameter table of a change request. No scene of the game takes any; `values` is an
// empty object then.
struct SceneParams {
    nlohmann::json values = nlohmann::json::object();
};

class SceneModule {
  public:
    virtual ~SceneModule() = default;

    // The scene's `new`: builds the scene and returns its group (the manager places it). A throw
    // or a null group is reported as the module's failure.
    virtual std::shared_ptr<engine::Group> newScene(const SceneParams& params) = 0;

    // Optional hooks. `initVars` runs just after the group returned by `newScene` is placed;
    // `cleanGroup` when that group has been cleared away; `clean` when the module is unloaded.
    virtual void initVars(engine::Group& /*group*/) {}
    virtual void cleanGroup(engine::Group& /*group*/) {}
    virtual void clean() {}
};

}  // namespace scenes
