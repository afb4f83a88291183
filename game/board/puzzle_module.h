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

// The factory of the scene table. Throws for a name that is not "puzzle1".."puzzle12".
std::unique_ptr<scenes::SceneModule> makePuzzleScene(shell::App& app, const std::string& name);

}  // namespace pellimore::board
