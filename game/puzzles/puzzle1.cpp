// Puzzle 1: the fire truck at the fire station; it drives off left and comes back from the right.
#include "game/puzzles/puzzles.h"

namespace pellimore {

constinit const SceneConfig puzzle1config{
    .puzzlenumber = 1,
    .coverpicture = "metro.jpg",
    .hornsound = "doublehorn.wav",
    .sirenimage = "sirenbutton.png",
    .hornimage = "hornbutton.png",
    .firetruck = {.on = true, .scale = 0.7, .x = 361, .y = 224, .rotaterate = -3, .inmotion = true},
    .revealorder = {Reveal::cover, Reveal::firetruck},
};

}  // namespace pellimore
