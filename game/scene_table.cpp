// The game's scene modules, one line each: the scene name and the function that loads its
// module. To add a scene, declare its factory below and add its line to kSceneTable.
#include "game/scene_table.h"

namespace menu {
// Declared here instead of through the scenes' own headers. Name, namespace and parameters must
// match the definitions, or the program does not link.
std::unique_ptr<scenes::SceneModule> makeTitleScene(shell::App& app, const std::string& name);
void prepareTitleScene(shell::App& app);
std::unique_ptr<scenes::SceneModule> makeCreditsScene(shell::App& app, const std::string& name);
void prepareCreditsScene(shell::App& app);
}  // namespace menu

namespace pellimore::board {
// One set of functions serves all twelve puzzles. The factory learns which one is wanted from
// `name`; the other two get only the app, so their arguments do not say which puzzle is coming.
std::unique_ptr<scenes::SceneModule> makePuzzleScene(shell::App& app, const std::string& name);
void preparePuzzleScene(shell::App& app);
std::shared_ptr<const void> readyPuzzleScene(shell::App& app);
}  // namespace pellimore::board

namespace pellimore {
namespace {

// The names are the keys a scene is asked for by, so they must match the requests letter for
// letter. A line without a fourth value, as for the title and the credits, leaves `ready` null,
// and the registry then reports nothing to make ready. A new puzzle needs its own line even though
// it shares the functions.
const scenes::SceneTableEntry kSceneTable[] = {
    {"title", &menu::makeTitleScene, &menu::prepareTitleScene},
    {"credits2", &menu::makeCreditsScene, &menu::prepareCreditsScene},
    {"puzzle1", &pellimore::board::makePuzzleScene, &pellimore::board::preparePuzzleScene,
     &pellimore::board::readyPuzzleScene},
    {"puzzle2", &pellimore::board::makePuzzleScene, &pellimore::board::preparePuzzleScene,
     &pellimore::board::readyPuzzleScene},
    {"puzzle3", &pellimore::board::makePuzzleScene, &pellimore::board::preparePuzzleScene,
     &pellimore::board::readyPuzzleScene},
    {"puzzle4", &pellimore::board::makePuzzleScene, &pellimore::board::preparePuzzleScene,
     &pellimore::board::readyPuzzleScene},
    {"puzzle5", &pellimore::board::makePuzzleScene, &pellimore::board::preparePuzzleScene,
     &pellimore::board::readyPuzzleScene},
    {"puzzle6", &pellimore::board::makePuzzleScene, &pellimore::board::preparePuzzleScene,
     &pellimore::board::readyPuzzleScene},
    {"puzzle7", &pellimore::board::makePuzzleScene, &pellimore::board::preparePuzzleScene,
     &pellimore::board::readyPuzzleScene},
    {"puzzle8", &pellimore::board::makePuzzleScene, &pellimore::board::preparePuzzleScene,
     &pellimore::board::readyPuzzleScene},
    {"puzzle9", &pellimore::board::makePuzzleScene, &pellimore::board::preparePuzzleScene,
     &pellimore::board::readyPuzzleScene},
    {"puzzle10", &pellimore::board::makePuzzleScene, &pellimore::board::preparePuzzleScene,
     &pellimore::board::readyPuzzleScene},
    {"puzzle11", &pellimore::board::makePuzzleScene, &pellimore::board::preparePuzzleScene,
     &pellimore::board::readyPuzzleScene},
    {"puzzle12", &pellimore::board::makePuzzleScene, &pellimore::board::preparePuzzleScene,
     &pellimore::board::readyPuzzleScene},
};

}  // namespace

// Builds a new registry on each call and returns it by value, so a caller may add to its own
// without touching the table.
scenes::SceneRegistry gameScenes() {
    scenes::SceneRegistry registry;
    // The order of the lines does not matter for lookup, but of two lines with the same name the
    // later would replace the earlier.
    for (const auto& entry : kSceneTable)
        registry.add(entry.name, entry.factory, entry.prepare, entry.ready);
    return registry;
}

}  // namespace pellimore
