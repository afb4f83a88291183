// The play rule of every sound that has an owner in the reward scene (the
// siren and horn buttons, the engine loop, the passing traffic siren): stop
// the channel held, play, keep the channel the play returned. Each owner has a
// channel of its own that it plays on while that channel is free.
#pragma once

#include "engine/audio/audio.h"

namespace pellimore::board {

// No channel held yet.
inline constexpr int kNoChannel = -1;

class OwnedChannel {
  public:
    // `own`: the channel the owner plays on while it is free; `held`: the
    // channel held before the first play (the owner's start value, or none).
    OwnedChannel(engine::audio::Audio& audio, int own, int held)
        : audio_(&audio), own_(own), held_(held) {}

    // Stops the held channel (whatever plays there; never "no channel"),
    // plays `sound` on the own channel, or on any free one while another sound
    // holds it, and keeps the channel returned. A failed play keeps the held
    // channel. Returns the channel played on, or -1.
    int play(engine::audio::SoundId sound, int loops = 0);
    // Stops the held channel, if any; the channel stays held.
    void stop();

    int held() const { return held_; }
    int own() const { return own_; }

  private:
    engine::audio::Audio* audio_;
    int own_;
    int held_;
};

}  // namespace pellimore::board
