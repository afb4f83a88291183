// Puzzle 12: the sky in snow: the penguin rides the yellow plane; no reward buttons.
#include "game/puzzles/puzzles.h"

namespace pellimore {

constinit const SceneConfig puzzle12config{
    .puzzlenumber = 12,
    .coverpicture = "sky.jpg",
    .hornsound = "vwhorn.wav",
    .sirenimage = "wheelbutton.png",
    .hornimage = "hornbutton.png",
    .enginesound = "bulldozer.wav",
    .yellowplane =
        {.on = true, .scale = 1, .x = 271, .y = 198, .driftstep = 1, .wrapat = 700, .wrapto = -150},
    .penguin = {.on = true, .scale = 0.3, .x = 298, .y = 138},
    .revealorder = {Reveal::snow, Reveal::cover, Reveal::yellowplane, Reveal::penguin},
    .sirenhidden = true,
    .hornhidden = true,
    // Drive values without effect: `drivemode` is off.
    .maxspeed = 8,
    .speedgain = 0.05,
    .speeddecay = -0.02,
    .snow = true,
    .penguinrole = PenguinRole::penguinpassenger,
};

}  // namespace pellimore
