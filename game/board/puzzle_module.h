// The scene module behind "puzzle1".."puzzle12": picks the record by the
// scene's name and wires the puzzle scene to the app.
#pragma once

#include <memory>
#include <string>

namespace scenes {
class SceneModule;
}
namespace shell {
class App;
}

namespace pellimore::board {

class PuzzleScene;

// The factory of the scene table. Throws for a name that is not "puzzle1".."puzzle12".
std::unique_ptr<scenes::SceneModule> makePuzzleScene(shell::App& app, const std::string& name);
// What every puzzle's first visit would decode, decoded ahead (prepareBoard).
void preparePuzzleScene(shell::App& app);
// The board's frame and outline filled into their textures ahead of a puzzle's request
// (readyBoard).
std::shared_ptr<const void> readyPuzzleScene(shell::App& app);

// Read-only look into a loaded puzzle module for tests and tools: its scene as built by the
// latest `newScene`, or null (not a puzzle module, or not built yet).
const PuzzleScene* puzzleSceneOf(const scenes::SceneModule& module);

}  // namespace pellimore::board
