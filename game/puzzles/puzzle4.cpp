// Puzzle 4: snowy road: the yellow VW bus drives, traffic passes from the left, the penguin waits.
#include "game/puzzles/puzzles.h"

namespace pellimore {

constinit const SceneConfig puzzle4config{
    .puzzlenumber = 4,
    .coverpicture = "snowhills.jpg",
    .hornsound = "vwhorn.wav",
    .sirenimage = "wheelbutton.png",
    .hornimage = "hornbutton.png",
    .enginesound = "bulldozer.wav",
    // The lane from the left: police car, red VW bus, teal car wait off the left edge.
    .police = {.on = true, .scale = 0.95, .x = -100, .y = 245, .rotaterate = 3},
    .tealcar = {.on = true, .scale = 0.95, .x = -100, .y = 250, .rotaterate = 3},
    .redvw = {.on = true, .scale = 0.95, .x = -100, .y = 230, .rotaterate = 3, .wheellink = 1},
    .yellowvw = {.on = true, .scale = 0.9, .x = 359, .y = 198, .rotaterate = 0, .wheellink = -1},
    .penguin = {.on = true, .scale = 0.3, .x = 173, .y = 199},
    .revealorder = {Reveal::snow, Reveal::cover, Reveal::penguin, Reveal::lanelines,
                    Reveal::texturestrips, Reveal::yellowvw, Reveal::police, Reveal::tealcar,
                    Reveal::redvw},
    .drivemode = true,
    .maxspeed = 8,
    .speedgain = 0.05,
    .speeddecay = -0.02,
    .texturey = 160,
    .yellowlines = true,
    .laneliney = 269,
    .scrollleft = false,
    .traffic = true,
    .snow = true,
    .penguinrole = PenguinRole::roadsidepenguin,
};

}  // namespace pellimore
