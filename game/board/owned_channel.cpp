/*
 * Keeps one owner to one sound at a time by stopping its held channel before each play.
 */
#include "game/board/owned_channel.h"

namespace pellimore::board {

namespace {

bool valid(int channel) {
    return channel >= 0 && channel < engine::audio::kChannelCount;
}

}  // namespace

int OwnedChannel::play(engine::audio::SoundId sound, int loops) {
    stop();
    // Checked after stop(), so the owner's previous sound doesn't count as occupying its own
    // channel.
    const bool ownFree = valid(own_) && !audio_->isPlaying(own_);
    const int played = audio_->play(sound, {ownFree ? own_ : engine::audio::kAnyChannel, loops});
    if (played >= 0) held_ = played;
    return played;
}

void OwnedChannel::stop() {
    if (valid(held_)) audio_->stop(held_);
}

}  // namespace pellimore::board
