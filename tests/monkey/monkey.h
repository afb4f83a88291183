// A seeded random player for the whole game, headless: taps, holds, fast drags and cancels with
// one to five fingers, the back key and touches during scene changes, steered so that every scene
// is visited, with the game's invariants checked after every frame. A failure names the seed and
// the frame, so that `scripts/monkey --seed S --frames N` replays it exactly.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace monkey {

struct MonkeyOptions {
    std::uint64_t seed = 1;
    int frames = 3000;
    // The piece count stored before the first launch; 0: one chosen by the seed.
    int startPieces = 0;
};

struct MonkeyReport {
    bool ok = true;
    std::uint64_t seed = 0;
    int frame = 0;                    // the frame the first failure was seen on
    std::string failure;              // what went wrong, empty when ok
    std::vector<std::string> recent;  // the player's last actions before the failure

    // What the run reached, for the summary line.
    int framesRun = 0;
    int launches = 0;
    int sceneChanges = 0;
    int piecesPlaced = 0;
    int puzzlesCompleted = 0;
    int backKeys = 0;
    int alertsAnswered = 0;
    std::map<std::string, int> visits;  // scene name -> changes completed into it

    // "seed 7: 3000 frames, 2 launches, 41 changes, ..." and, on failure, the replay line.
    std::string summary() const;
};

// Runs one seed to the end or to the first broken invariant.
MonkeyReport runMonkey(const MonkeyOptions& options);

}  // namespace monkey
