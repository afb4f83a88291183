// The hold gate: an action that fires only after an unbroken hold of 101 frames, so that a
// small child tapping or strafing the screen cannot reach what sits behind it.
#pragma once

namespace menu {

class HoldGate {
  public:
    // The gate fires on the frame whose count exceeds this.
    static constexpr int kFramesHeld = 100;

    // A fresh press: armed, counting from zero.
    void arm() {
        armed_ = true;
        count_ = 0;
    }
    // Any break of the hold: a release, a slide off, a cancel.
    void disarm() {
        armed_ = false;
        count_ = 0;
    }
    // Counts one frame of the hold; true on the frame the gate opens (it disarms itself then).
    bool tick() {
        if (!armed_) return false;
        if (++count_ > kFramesHeld) {
            disarm();
            return true;
        }
        return false;
    }
    bool armed() const { return armed_; }
    int count() const { return count_; }

  private:
    bool armed_ = false;
    int count_ = 0;
};

}  // namespace menu
