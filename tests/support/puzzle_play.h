// Plays a puzzle scene through as a child would, by what is on screen: every
// shown piece is carried from where it lies onto its target, full size.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app_boot.h"
#include "harness.h"

namespace harness {

// Drags the pieces of an `n`-piece puzzle home one by one. `beforeLastDrop`
// runs while the last piece is held over its target, just before it is let go
// (the whole picture is on screen then).
void solveOnScreen(Harness& a, int n, const std::function<void()>& beforeLastDrop = {});

// The folder PELLIMORE_SCREENSHOTS names, or empty: screenshots only for a person.
std::filesystem::path screenshotsDir();

// The whole game booted in a 480 x 320 window times `scale`, taken from the
// title into puzzle `n` and played through on screen with 9 pieces, then 20
// reward frames on (the reward slots have faded in). With screenshots on, the whole picture is shot
// while the last piece is held over its place ("puzzle<n>[@2x|@4x]-picture.png").
std::unique_ptr<BootedApp> playedThrough(int n, int scale = 1);

// Whether the rig's siren light is flashing (its siren sprite plays).
bool lightsOn(Harness& a, const std::string& rig);

}  // namespace harness
