// Puzzle 11: snowy hills: the fire truck drives, traffic in lane 1, the penguin by the road.
#include "game/puzzles/puzzles.h"

namespace pellimore {

constinit const SceneConfig puzzle11config{
    .puzzlenumber = 11,
    .coverpicture = "snowhills.jpg",
    .hornsound = "siren.wav",
    .sirenimage = "wheelbutton.png",
    .hornimage = "sirenbutton.png",
    .enginesound = "bulldozer.wav",
    // Lane 1 switches the police car, the red VW bus and the teal car on; they wait off
    // the left edge.
    .firetruck = {.on = true, .scale = 0.75, .x = 297, .y = 198, .rotaterate = 0, .wheellink = -1},
    .police = {.on = true, .scale = 0.8, .x = -100, .y = 257, .rotaterate = 3},
    .tealcar = {.on = true, .scale = 0.8, .x = -100, .y = 250, .rotaterate = 3},
    .redvw = {.on = true, .scale = 0.8, .x = -100, .y = 240, .rotaterate = 3},
    .redplane = {.on = true,
                 .scale = 0.25,
                 .x = 365,
                 .y = 48,
                 .driftstep = -0.25,
                 .wrapat = 0,
                 .wrapto = 550},
    .penguin = {.on = true, .scale = 0.3, .x = -173, .y = 199},
    .revealorder = {Reveal::snow, Reveal::cover, Reveal::redplane, Reveal::penguin,
                    Reveal::texturestrips, Reveal::lanelines, Reveal::firetruck, Reveal::tealcar,
                    Reveal::redvw, Reveal::police},
    .drivemode = true,
    .maxspeed = 8,
    .speedgain = 0.05,
    .speeddecay = -0.02,
    .texturey = 202,
    .yellowlines = true,
    .laneliney = 265,
    .traffic = true,
    .snow = true,
    .penguinrole = PenguinRole::roadsidepenguin,
    .twovehiclesiren = true,
    .trafficlanes = std::array{true, false},
    .lanechoices = {3, 3},
    .hornsirens = {Vehicle::police, Vehicle::firetruck},
};

}  // namespace pellimore
