// Puzzle 2: forest drive: the red VW bus, tree and texture strips, a drifting red plane.
#include "game/puzzles/puzzles.h"

namespace pellimore {

// With `puzzlenumber` at most 3, `scenerystrips` alone turns on both the tree and the texture
// strips, and they run leftward whatever `scrollleft` holds; `trees` would have no effect here.
// The red plane covers x 550 to 0 in 2200 steps of 0.25 points, then wraps back to 550.
constinit const SceneConfig puzzle2config{
    .puzzlenumber = 2,
    .coverpicture = "forestcover.jpg",
    .hornsound = "vwhorn.wav",
    .sirenimage = "wheelbutton.png",
    .hornimage = "hornbutton.png",
    .enginesound = "bulldozer.wav",
    .redvw = {.on = true, .scale = 1, .x = 289, .y = 199, .rotaterate = 0, .wheellink = 1},
    .redplane = {.on = true,
                 .scale = 0.25,
                 .x = 550,
                 .y = 28,
                 .driftstep = -0.25,
                 .wrapat = 0,
                 .wrapto = 550},
    .revealorder = {Reveal::cover, Reveal::redplane, Reveal::texturestrips, Reveal::treestrips,
                    Reveal::redvw},
    .drivemode = true,
    .maxspeed = 8,
    .speedgain = 0.05,
    .speeddecay = -0.02,
    .scenerystrips = true,
    .texturey = 160,
};

}  // namespace pellimore
