// Puzzle 10: mountain drive: the police car drives, oncoming traffic in lane 2, a second siren.
#include "game/puzzles/puzzles.h"

namespace pellimore {

constinit const SceneConfig puzzle10config{
    .puzzlenumber = 10,
    .coverpicture = "mountain.jpg",
    .hornsound = "siren.wav",
    .sirenimage = "wheelbutton.png",
    .hornimage = "sirenbutton.png",
    .enginesound = "bulldozer.wav",
    // Lane 2 switches the fire truck and the yellow VW bus on; they wait off the right edge.
    .firetruck = {.on = true, .scale = 0.8, .x = 700, .y = 190, .rotaterate = -4},
    .police = {.on = true, .scale = 1, .x = 244, .y = 234, .rotaterate = 0, .wheellink = 1},
    .tealcar = {.on = true, .scale = 0.8, .x = 596, .y = 215, .rotaterate = 5, .mirrored = true},
    .yellowvw = {.on = true, .scale = 0.8, .x = 700, .y = 190, .rotaterate = -4, .wheellink = -1},
    .revealorder = {Reveal::cover, Reveal::texturestrips, Reveal::lanelines, Reveal::roadsidetrees,
                    Reveal::yellowvw, Reveal::firetruck, Reveal::tealcar, Reveal::police},
    .drivemode = true,
    .maxspeed = 8,
    .speedgain = 0.05,
    .speeddecay = -0.02,
    .texturey = 202,
    .yellowlines = true,
    .laneliney = 265,
    .traffic = true,
    .roadsidetrees = true,
    .twovehiclesiren = true,
    .trafficlanes = std::array{false, true},
    .lanechoices = {2, 3},
    .hornsirens = {Vehicle::police},
};

}  // namespace pellimore
