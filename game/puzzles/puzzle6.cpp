// Puzzle 6: mountain road: the purple car drives, trees and lines scroll, traffic from the left.
#include "game/puzzles/puzzles.h"

namespace pellimore {

constinit const SceneConfig puzzle6config{
    .puzzlenumber = 6,
    .coverpicture = "mountain.jpg",
    .hornsound = "vwhorn.wav",
    .sirenimage = "wheelbutton.png",
    .hornimage = "hornbutton.png",
    .enginesound = "bulldozer.wav",
    // The lane from the left: police car, red VW bus, teal car wait off the left edge.
    .police = {.on = true, .scale = 0.85, .x = -100, .y = 245, .rotaterate = 3},
    .purplecar = {.on = true, .scale = 0.8, .x = 355, .y = 216, .rotaterate = 0, .wheellink = -1},
    .tealcar = {.on = true, .scale = 0.85, .x = -100, .y = 250, .rotaterate = 3},
    .redvw = {.on = true, .scale = 0.85, .x = -100, .y = 230, .rotaterate = 3, .wheellink = 1},
    .revealorder = {Reveal::cover, Reveal::texturestrips, Reveal::lanelines, Reveal::roadsidetrees,
                    Reveal::purplecar, Reveal::police, Reveal::tealcar, Reveal::redvw},
    .drivemode = true,
    .maxspeed = 8,
    .speedgain = 0.05,
    .speeddecay = -0.02,
    .texturey = 202,
    .yellowlines = true,
    .laneliney = 265,
    .scrollleft = false,
    .traffic = true,
    .roadsidetrees = true,
};

}  // namespace pellimore
