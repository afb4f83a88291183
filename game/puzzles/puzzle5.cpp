// Puzzle 5: the sky: the yellow plane drifts right, the red plane left; no reward buttons.
#include "game/puzzles/puzzles.h"

namespace pellimore {

constinit const SceneConfig puzzle5config{
    .puzzlenumber = 5,
    .coverpicture = "sky.jpg",
    .hornsound = "vwhorn.wav",
    .sirenimage = "wheelbutton.png",
    .hornimage = "hornbutton.png",
    .enginesound = "bulldozer.wav",
    .yellowplane =
        {.on = true, .scale = 1, .x = 271, .y = 198, .driftstep = 1, .wrapat = 700, .wrapto = -150},
    .redplane = {.on = true,
                 .scale = 0.5,
                 .x = 381,
                 .y = 60,
                 .driftstep = -0.5,
                 .wrapat = 0,
                 .wrapto = 650},
    .revealorder = {Reveal::cover, Reveal::yellowplane, Reveal::redplane},
    .sirenhidden = true,
    .hornhidden = true,
    // Drive values without effect: `drivemode` is off.
    .maxspeed = 8,
    .speedgain = 0.05,
    .speeddecay = -0.02,
};

}  // namespace pellimore
