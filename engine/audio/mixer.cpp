/*
 * Decodes sounds into the device's format and mixes them on SDL's audio thread. open settles the
 * format in spec_ and load converts to it, so sounds must be loaded after the open they are played
 * on. play, halt and playing reach the voices under the device lock, which SDL also holds while
 * mix runs. A voice without a sound is idle.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cstring>

namespace engine::audio {

Mixer::Mixer(int channels, Finished finished)
    : finished_(finished), voices_(static_cast<std::size_t>(channels)) {}

Mixer::~Mixer() {
    close();
}

bool Mixer::open(int rate, SDL_AudioFormat format, int channels, int samples) {
    close();
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = format;
    want.channels = static_cast<Uint8>(channels);
    want.samples = static_cast<Uint16>(samples);
    want.callback = &Mixer::callback;
    want.userdata = this;
    // Any rate or channel count the device prefers; sounds are converted to it when loaded.
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &spec_,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) return false;
    // SDL opens devices paused; the callback starts running from here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Mixer::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for the audio thread
    device_ = 0;
    // The audio thread is gone by now, so the voices can be cleared without the lock.
    for (auto& v : voices_) v = Voice{};
}

int Mixer::frameBytes() const {
    // For 16-bit stereo this is 2 * 16 / 8 = 4.
    return spec_.channels * static_cast<int>(SDL_AUDIO_BITSIZE(spec_.format) / 8);
}

std::shared_ptr<const MixerSound> Mixer::load(const std::string& path) const {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &buffer, &length)) return nullptr;
    auto sound = std::make_shared<MixerSound>();
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, spec_.format,
                                        spec_.channels, spec_.freq);
    if (built < 0) {
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // Zero means the file already has the device's format, so its bytes are copied as they are.
    if (built == 0) {
        sound->samples.assign(buffer, buffer + length);
    } else {
        // SDL converts in place and the data may grow on the way, so the buffer is len_mult times
        // the input; len_cvt is the size that remains.
        std::vector<std::uint8_t> work(static_cast<std::size_t>(length) *
                                       static_cast<std::size_t>(cvt.len_mult));
        std::memcpy(work.data(), buffer, length);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            SDL_FreeWAV(buffer);
            return nullptr;
        }
        work.resize(static_cast<std::size_t>(cvt.len_cvt));
        sound->samples = std::move(work);
    }
    SDL_FreeWAV(buffer);
    // Whole sample frames only, so a loop never starts mid-frame.
    const auto frame = static_cast<std::size_t>(std::max(1, frameBytes()));
    // With 4-byte frames, 10 bytes become 10 / 4 * 4 = 8.
    sound->samples.resize(sound->samples.size() / frame * frame);
    return sound;
}

void Mixer::play(int channel, std::shared_ptr<const MixerSound> sound, int loops) {
    if (channel < 0 || channel >= static_cast<int>(voices_.size())) return;
    SDL_LockAudioDevice(device_);
    voices_[static_cast<std::size_t>(channel)] = {std::move(sound), 0, loops};
    SDL_UnlockAudioDevice(device_);
}

void Mixer::halt(int channel) {
    SDL_LockAudioDevice(device_);
    // Clears the voices without calling finished_, so a halt is not taken for a natural end.
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (channel < 0 || static_cast<std::size_t>(channel) == i) voices_[i] = Voice{};
    SDL_UnlockAudioDevice(device_);
}

bool Mixer::playing(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(voices_.size())) return false;
    SDL_LockAudioDevice(device_);
    const bool busy = voices_[static_cast<std::size_t>(channel)].sound != nullptr;
    SDL_UnlockAudioDevice(device_);
    return busy;
}

void SDLCALL Mixer::callback(void* self, Uint8* stream, int length) {
    static_cast<Mixer*>(self)->mix(stream, length);
}

// On the audio thread, with the device locked.
void Mixer::mix(Uint8* stream, int length) {
    // Mixing adds to what is in the buffer, so it has to start as silence.
    std::memset(stream, spec_.silence, static_cast<std::size_t>(length));
    for (std::size_t ch = 0; ch < voices_.size(); ++ch) {
        Voice& v = voices_[ch];
        std::size_t at = 0;
        const auto want = static_cast<std::size_t>(length);
        // Repeats until the buffer is full or the voice ends, so a loop has no gap. With 4096
        // bytes wanted and a 3000-byte sound at loops 1, it mixes 3000, rewinds with loops at 0,
        // and mixes 1096 more.
        while (v.sound && at < want) {
            const auto& samples = v.sound->samples;
            const std::size_t n = std::min(want - at, samples.size() - v.position);
            if (n > 0)
                SDL_MixAudioFormat(stream + at, samples.data() + v.position, spec_.format,
                                   static_cast<Uint32>(n), SDL_MIX_MAXVOLUME);
            at += n;
            v.position += n;
            if (v.position < samples.size()) continue;
            // An empty sound ends at once even when looped; rewinding it would never fill the
            // buffer and the loop would not finish.
            if (v.loops != 0 && !samples.empty()) {
                if (v.loops > 0) --v.loops;
                v.position = 0;
                continue;
            }
            // Cleared before the notice goes out, so the channel no longer counts as playing when
            // the notice is handled.
            v = Voice{};
            if (finished_) finished_(static_cast<int>(ch));
        }
    }
}

}  // namespace engine::audio
