// Puzzle 9: farm: the half-size tractor drives over still ground by a parked yellow VW bus.
#include "game/puzzles/puzzles.h"

namespace pellimore {

constinit const SceneConfig puzzle9config{
    .puzzlenumber = 9,
    .coverpicture = "farm.jpg",
    .hornsound = "vwhorn.wav",
    .sirenimage = "wheelbutton.png",
    .hornimage = "hornbutton.png",
    .enginesound = "bulldozer.wav",
    .tractor = {.on = true,
                .scale = 0.5,
                .x = 206,
                .y = 196,
                .rotaterate = 0,
                .wheellink = 1,
                .wrapat = 535,
                .wrapto = 30,
                .smokeoffset = {16.5, -32}},
    .yellowvw = {.on = true, .scale = 0.75, .x = 371, .y = 255, .rotaterate = 0, .wheellink = -1},
    .yellowplane = {.on = true,
                    .scale = 0.25,
                    .x = 162,
                    .y = 43,
                    .driftstep = 0.25,
                    .wrapat = 550,
                    .wrapto = 0},
    .revealorder = {Reveal::cover, Reveal::yellowplane, Reveal::texturestrips, Reveal::tractor,
                    Reveal::yellowvw},
    .hornhidden = true,
    .drivemode = true,
    .maxspeed = 0.6,
    .speedgain = 0.03,
    .speeddecay = -0.01,
    .texturey = 202,
    .twovehiclesiren = true,
    // No lane is on, so the texture strips keep still.
    .trafficlanes = std::array{false, false},
    .lanechoices = {2, 3},
};

}  // namespace pellimore
