// Puzzle 3: farm: the tractor drives right past the windmill under a drifting red plane.
#include "game/puzzles/puzzles.h"

namespace pellimore {

// `drivemode` brings no texture strips here: up to puzzle 3 they depend on `scenerystrips`, which
// this record leaves out, so `texturey` can stay 0 and the tractor itself moves. It starts at x
// 213 and wraps from 600 to -50, so its first crossing covers 387 points and later ones 650.
constinit const SceneConfig puzzle3config{
    .puzzlenumber = 3,
    .coverpicture = "farm.jpg",
    .hornsound = "vwhorn.wav",
    .sirenimage = "wheelbutton.png",
    .hornimage = "hornbutton.png",
    .enginesound = "bulldozer.wav",
    .tractor = {.on = true,
                .scale = 1,
                .x = 213,
                .y = 222,
                .rotaterate = 0,
                .wheellink = 1,
                .wrapat = 600,
                .wrapto = -50},
    .redplane = {.on = true,
                 .scale = 0.25,
                 .x = 550,
                 .y = 28,
                 .driftstep = -0.25,
                 .wrapat = 0,
                 .wrapto = 550},
    .revealorder = {Reveal::cover, Reveal::redplane, Reveal::windmill, Reveal::tractor},
    .hornhidden = true,
    .drivemode = true,
    .maxspeed = 0.6,
    .speedgain = 0.03,
    .speeddecay = -0.01,
    .windmill = true,
};

}  // namespace pellimore
