// Virtual time in milliseconds. The backend decides how far each frame moves
// it: by real time in a window, by exactly 1000/30 ms headless.
#pragma once

#include <cstdint>

namespace engine {

inline constexpr double kFrameRate = 30.0;
inline constexpr double kFrameMs = 1000.0 / kFrameRate;
// Two times closer than this are the same instant (floating point frame sums).
inline constexpr double kTimeEpsilon = 1e-6;

class Clock {
  public:
    double now() const { return now_; }             // ms since the runtime started
    std::uint64_t frame() const { return frame_; }  // frames stepped so far
    double delta() const { return delta_; }         // ms the last frame advanced

    // Called by the runtime at the start of each frame.
    void advanceTo(double nowMs) {
        delta_ = nowMs - now_;
        now_ = nowMs;
        ++frame_;
    }

  private:
    double now_ = 0.0;
    double delta_ = 0.0;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
