// The sound device and the mixing of its channels: sounds decoded from ".wav" files into the
// device's format, each channel playing one sound a set number of times, summed with clipping on
// SDL's audio thread. Only engine/audio/audio.cpp uses it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

// One sound in the device's format.
struct MixerSound {
    std::vector<std::uint8_t> samples;
};

class Mixer {
  public:
    // Called on the audio thread when a channel ends by itself (not when it is halted).
    using Finished = void (*)(int channel);

    Mixer(int channels, Finished finished);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Opens the default device of the current driver (SDL's audio must be started); false
    // with SDL's error set when it cannot.
    bool open(int rate, SDL_AudioFormat format, int channels, int samples);
    void close();
    bool isOpen() const { return device_ != 0; }
    int rate() const { return spec_.freq; }
    // Bytes per sample frame (all channels of one moment).
    int frameBytes() const;

    // Decodes a ".wav" file into the device's format; null with SDL's error set when it cannot.
    std::shared_ptr<const MixerSound> load(const std::string& path) const;
    // Plays `sound` on `channel`, replacing what plays there, `loops` extra times (-1 forever).
    void play(int channel, std::shared_ptr<const MixerSound> sound, int loops);
    void halt(int channel);  // -1: every channel
    bool playing(int channel) const;

  private:
    struct Voice {
        std::shared_ptr<const MixerSound> sound;
        std::size_t position = 0;
        int loops = 0;
    };
    static void SDLCALL callback(void* self, Uint8* stream, int length);
    void mix(Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    Finished finished_;
    std::vector<Voice> voices_;  // guarded by the device lock while open
};

}  // namespace engine::audio
