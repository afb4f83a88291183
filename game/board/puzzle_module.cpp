/*
 * Builds the module for a named puzzle and, on request, its scene. makePuzzleScene looks up the
 * record and hands it to a PuzzleModule, whose newScene bundles the app's services with the
 * module's own vehicles and effects for a PuzzleScene.
 */
#include "game/board/puzzle_module.h"

#include <stdexcept>

#include "engine/display/group.h"
#include "game/board/cars_vehicle_ops.h"
#include "game/board/particle_board_effects.h"
#include "game/board/puzzle_scene.h"
#include "game/scenes/scene_module.h"
#include "game/shell/app.h"

namespace pellimore::board {

namespace {

class PuzzleModule final : public scenes::SceneModule {
  public:
    PuzzleModule(shell::App& app, const SceneConfig& record)
        : app_(app), record_(record), vehicles_(app.runtime), effects_(app.runtime) {}

    std::shared_ptr<engine::Group> newScene(const scenes::SceneParams&) override {
        shell::App& app = app_;
        BoardServices services{
            app.runtime,
            app.audio(),
            app.settings(),
            [&app] { return app.switchscene; },
            [&app](const std::string& scene) { app.scenes().changeScene(scene, "crossfade"); },
            vehicles_,
            effects_,
        };
        // The new scene is constructed before the assignment destroys the previous one; create
        // runs after that.
        scene_ = std::make_unique<PuzzleScene>(services, record_, makeRewardFeatures(record_));
        return scene_->create();
    }

    const PuzzleScene* scene() const { return scene_.get(); }

  private:
    shell::App& app_;
    // Held by reference, so the record must outlive the module.
    const SceneConfig& record_;
    CarsVehicleOps vehicles_;
    ParticleBoardEffects effects_;
    // Declared last so that it is destroyed first, while the vehicles and effects it was given
    // still exist.
    std::unique_ptr<PuzzleScene> scene_;
};

}  // namespace

// The module keeps ownership: the pointer is good only until the next newScene or the module's
// end.
const PuzzleScene* puzzleSceneOf(const scenes::SceneModule& module) {
    const auto* puzzle = dynamic_cast<const PuzzleModule*>(&module);
    return puzzle ? puzzle->scene() : nullptr;
}

std::unique_ptr<scenes::SceneModule> makePuzzleScene(shell::App& app, const std::string& name) {
    const SceneConfig* record = sceneconfig(puzzleNumberOfScene(name));
    if (!record) throw std::invalid_argument("no puzzle record for the scene \"" + name + "\"");
    return std::make_unique<PuzzleModule>(app, *record);
}

void preparePuzzleScene(shell::App& app) {
    prepareBoard(app.runtime, app.settings());
}

// Null when neither picture is waiting packed.
std::shared_ptr<const void> readyPuzzleScene(shell::App& app) {
    return readyBoard(app.runtime, app.settings());
}

}  // namespace pellimore::board
