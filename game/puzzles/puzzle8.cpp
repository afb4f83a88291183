// Puzzle 8: by the lake: two lanes of small vehicles cross at once.
#include "game/puzzles/puzzles.h"

namespace pellimore {

constinit const SceneConfig puzzle8config{
    .puzzlenumber = 8,
    .coverpicture = "lake.jpg",
    .hornsound = "vwhorn.wav",
    .sirenimage = "sirenbutton.png",
    .hornimage = "hornbutton.png",
    .enginesound = "bulldozer.wav",
    // Lane 2 (from the right) switches the fire truck and the yellow VW bus on.
    .firetruck = {.on = true, .scale = 0.5, .x = 700, .y = 210, .rotaterate = -4},
    .police = {.on = true, .scale = 0.5, .x = -100, .y = 257, .rotaterate = 3},
    .tealcar = {.on = true, .scale = 0.5, .x = 396, .y = 225, .rotaterate = 5, .mirrored = true},
    .redvw = {.on = true, .scale = 0.5, .x = 175, .y = 253, .rotaterate = 3, .wheellink = 1},
    .yellowvw = {.on = true, .scale = 0.5, .x = 700, .y = 210, .rotaterate = -4, .wheellink = -1},
    .revealorder = {Reveal::cover, Reveal::yellowvw, Reveal::firetruck, Reveal::tealcar,
                    Reveal::redvw, Reveal::police},
    .sirenhidden = true,
    .traffic = true,
    .twovehiclesiren = true,
    .trafficlanes = std::array{true, true},
    .lanechoices = {2, 3},
};

}  // namespace pellimore
