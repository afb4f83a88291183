// Puzzle 7: town: the police car drives itself right, traffic passes from the right.
#include "game/puzzles/puzzles.h"

namespace pellimore {

constinit const SceneConfig puzzle7config{
    .puzzlenumber = 7,
    .coverpicture = "metro.jpg",
    .hornsound = "vwhorn.wav",
    .sirenimage = "sirenbutton.png",
    .hornimage = "hornbutton.png",
    .enginesound = "bulldozer.wav",
    // The lane from the right: fire truck, yellow VW bus, purple car wait off the right edge.
    .firetruck = {.on = true, .scale = 0.7, .x = 700, .y = 180, .rotaterate = -2},
    .police = {.on = true, .scale = 1, .x = 203, .y = 228, .rotaterate = 4, .inmotion = true},
    .purplecar = {.on = true, .scale = 0.8, .x = 700, .y = 200, .rotaterate = -2},
    .yellowvw = {.on = true, .scale = 0.9, .x = 700, .y = 180, .rotaterate = -2},
    .revealorder = {Reveal::cover, Reveal::purplecar, Reveal::yellowvw, Reveal::firetruck,
                    Reveal::police},
    // Drive values without effect: `drivemode` is off.
    .maxspeed = 8,
    .speedgain = 0.05,
    .speeddecay = -0.02,
    .scrollleft = true,
    .traffic = true,
    .twovehiclesiren = true,
};

}  // namespace pellimore
