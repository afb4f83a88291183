// Plays a puzzle scene through as a child would, by what is on screen: every
// shown piece is carried from where it lies onto its target, full size.
#pragma once

#include <functional>

#include "harness.h"

namespace harness {

// Drags the pieces of an `n`-piece puzzle home one by one. `beforeLastDrop`
// runs while the last piece is held over its target, just before it is let go
// (the whole picture is on screen then).
void solveOnScreen(Harness& a, int n, const std::function<void()>& beforeLastDrop = {});

}  // namespace harness
