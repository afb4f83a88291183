/*
 * Keeps the loaded sounds and a table of channels, and plays through the mixer or, when no device
 * is open, by time alone. Play and stop calls change the table, the mixer and the log together. A
 * sound that ends by itself is noticed in update, either from bits set on the audio thread or from
 * the end time worked out at play; both ways lead to finish. update also sets the time that log
 * entries and end times use, so it has to run regularly.
 */
#include "engine/audio/audio.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "engine/audio/mixer.h"
#include "engine/display/image_cache.h"
#include "engine/platform/backend.h"

namespace engine::audio {

struct Audio::Loaded {
    SoundId id;
    std::string file;
    std::shared_ptr<const MixerSound> chunk;  // null without a mixer
    // Worked out at load in both modes; without a mixer it decides when a play ends.
    double lengthMs = 0;
};

namespace {

// Channel-finished notices from the audio thread, one bit per channel; the
// main thread collects them in update(). Only one Audio owns the mixer.
std::atomic<std::uint32_t> finishedChannels{0};
Audio* mixerOwner = nullptr;

// Runs on the audio thread, so it only sets a bit (channel 5 sets the value 32) and leaves the
// table, log and listeners to the main thread. The range check also keeps the shift below the 32
// bits of the mask.
void channelFinished(int channel) {
    if (channel >= 0 && channel < kChannelCount)
        finishedChannels.fetch_or(std::uint32_t{1} << channel, std::memory_order_relaxed);
}

bool validChannel(int channel) {
    return channel >= 0 && channel < kChannelCount;
}

}  // namespace

Audio::Audio(AudioConfig config) : config_(std::move(config)) {
    // Filled in before openMixer, which may already report.
    if (!config_.report)
        config_.report = [](const std::string& m) {
            std::fprintf(stderr, "[audio] %s\n", m.c_str());
        };
    if (config_.openDevice) openMixer();
}

namespace {
AudioConfig configFor(Runtime& runtime) {
    AudioConfig c;
    c.openDevice = !runtime.backend().isHeadless();
    c.searchDirs = runtime.images().paths().dirs();
    return c;
}
}  // namespace

Audio::Audio(Runtime& runtime) : Audio(configFor(runtime)) {
    // The hook holds a plain pointer to this object, so the destructor has to disconnect it.
    frameHook_ = runtime.addFrameHook(FramePhase::BeforeInput,
                                      [this, &runtime] { update(runtime.clock().now()); });
}

Audio& audio(Runtime& runtime) {
    return runtime.service<Audio>();
}

Audio::~Audio() {
    frameHook_.disconnect();
    if (mixerOpen_) {
        // close waits for the audio thread, so no new bit can arrive after the store below clears
        // them.
        mixer_->close();
        mixerOwner = nullptr;
        finishedChannels.store(0);
    }
    mixer_.reset();
    sounds_.clear();
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::openMixer() {
    // The finished bits are one set for the whole process, so two open mixers could not tell their
    // channels apart.
    if (mixerOwner) {
        config_.report("the mixer is already in use; this instance stays silent");
        return;
    }
    // The only place that starts SDL's audio: a failed open closes the
    // subsystem entirely, so the retry really starts another driver.
    mixer_ = std::make_unique<Mixer>(kChannelCount, channelFinished);
    auto tryOpen = [this]() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        subsystemStarted_ = true;
        if (mixer_->open(44100, AUDIO_S16SYS, 2, 1024)) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
        return false;
    };
    if (tryOpen()) {
        finishOpen();
        return;
    }
    // No sound card: the device does not open. Go on with the dummy driver,
    // which keeps timing and channels running without a sound.
    const std::string why = SDL_GetError();
    // The first error is copied above because the retry may replace SDL's error text. Override
    // priority makes the hint win even over a driver named in the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (tryOpen()) {
        config_.report("no sound device (" + why + "); playing silently on the dummy driver");
        finishOpen();
        return;
    }
    config_.report("no sound device (" + why + "), not even the dummy driver (" + SDL_GetError() +
                   "); sounds are skipped");
}

// Reads back the rate and frame size, since the device may differ from the 44100 Hz stereo that
// was asked for.
void Audio::finishOpen() {
    mixerOpen_ = true;
    mixerOwner = this;
    mixerRate_ = mixer_->rate();
    mixerFrameBytes_ = mixer_->frameBytes();
    finishedChannels.store(0);
}

std::string Audio::driver() const {
    if (!mixerOpen_) return {};
    const char* d = SDL_GetCurrentAudioDriver();
    return d ? d : "";
}

// The first folder holding the file wins. With no match the name comes back unchanged, and load
// then tests it against the working directory. The error code makes an unreadable folder count as
// no match instead of throwing.
std::filesystem::path Audio::resolve(const std::string& file) const {
    std::filesystem::path p(file);
    if (p.is_absolute()) return p;
    std::error_code ec;
    for (const auto& dir : config_.searchDirs)
        if (std::filesystem::is_regular_file(dir / p, ec)) return dir / p;
    return p;
}

SoundId Audio::load(const std::string& file) {
    const auto path = resolve(file);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw SoundLoadError(file, "no such file");
    auto loaded = std::make_unique<Loaded>();
    loaded->file = file;
    if (mixerOpen_) {
        loaded->chunk = mixer_->load(path.string());
        if (!loaded->chunk) throw SoundLoadError(file, SDL_GetError());
        // The samples are already in the device's format, so its rate applies: at 44100 Hz and 4
        // bytes a frame, 88200 bytes last 500 ms.
        if (mixerRate_ > 0 && mixerFrameBytes_ > 0)
            loaded->lengthMs = 1000.0 * double(loaded->chunk->samples.size()) /
                               (double(mixerRate_) * mixerFrameBytes_);
    } else {
        // Decode all the same, so a broken file fails here as it would with
        // a device, and its length drives the virtual playback.
        SDL_AudioSpec wav;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV(path.c_str(), &wav, &buffer, &length))
            throw SoundLoadError(file, SDL_GetError());
        const double frameBytes = wav.channels * (SDL_AUDIO_BITSIZE(wav.format) / 8.0);
        if (wav.freq > 0 && frameBytes > 0)
            loaded->lengthMs = 1000.0 * length / (wav.freq * frameBytes);
        SDL_FreeWAV(buffer);
    }
    // Reached only after a successful decode, so a failed load leaves no entry and uses up no id.
    // dispose does not hand ids back, which is how a stale one is recognised.
    loaded->id = SoundId{nextId_++};
    const SoundId id = loaded->id;
    sounds_.push_back(std::move(loaded));
    return id;
}

const Audio::Loaded* Audio::find(SoundId sound) const {
    for (const auto& s : sounds_)
        if (s->id == sound) return s.get();
    return nullptr;
}

double Audio::lengthMs(SoundId sound) const {
    const auto* s = find(sound);
    return s ? s->lengthMs : 0;
}

std::vector<std::string> Audio::loadedFiles() const {
    std::vector<std::string> files;
    for (const auto& s : sounds_) files.push_back(s->file);
    return files;
}

void Audio::dispose(SoundId sound) {
    auto it =
        std::find_if(sounds_.begin(), sounds_.end(), [&](const auto& s) { return s->id == sound; });
    if (it == sounds_.end()) return;
    // Goes through stop, so each channel gets a Stop entry in the log and the finished listeners
    // are not called.
    for (int ch = 0; ch < kChannelCount; ++ch)
        if (channels_[ch].busy && channels_[ch].sound == sound) stop(ch);
    sounds_.erase(it);
}

// Every check comes before the first change, so a refused play neither interrupts a channel nor
// adds to the log.
int Audio::play(SoundId sound, PlayOptions options) {
    const auto* s = find(sound);
    if (!s) {
        config_.report("play of a sound that is not loaded (disposed?)");
        return -1;
    }
    if (options.channel != kAnyChannel && !validChannel(options.channel)) {
        config_.report("play of '" + s->file + "' on channel " + std::to_string(options.channel) +
                       ": channels are 0 to " + std::to_string(kChannelCount - 1));
        return -1;
    }
    if (options.loops < kLoopForever) {
        config_.report("play of '" + s->file + "' with loop count " +
                       std::to_string(options.loops) +
                       ": use -1 for forever or a count of 0 or more");
        return -1;
    }
    int channel = options.channel;
    if (channel == kAnyChannel) {
        // Busy is the table's view: a channel whose sound ended since the last update still counts
        // as taken.
        for (int ch = 0; ch < kChannelCount && channel == kAnyChannel; ++ch)
            if (!channels_[ch].busy) channel = ch;
        if (channel == kAnyChannel) {
            config_.report("play of '" + s->file + "': all channels are busy");
            return -1;
        }
    } else if (channels_[channel].busy) {
        stop(channel);  // a play on a busy channel replaces what plays there
    }
    if (mixerOpen_ && s->chunk) mixer_->play(channel, s->chunk, options.loops);
    auto& c = channels_[channel];
    c.busy = true;
    c.sound = sound;
    c.file = s->file;
    // loops counts extra repeats, hence the + 1: a 500 ms sound with loops 2 started at 1000 ends
    // at 1000 + 500 * 3 = 2500.
    c.endsAtMs = options.loops == kLoopForever ? -1 : nowMs_ + s->lengthMs * (options.loops + 1);
    log_.push_back({AudioEvent::Kind::Play, s->file, channel, options.loops, nowMs_});
    return channel;
}

void Audio::stop(int channel) {
    if (!validChannel(channel)) {
        config_.report("stop of channel " + std::to_string(channel) + ": channels are 0 to " +
                       std::to_string(kChannelCount - 1));
        return;
    }
    auto& c = channels_[channel];
    // Logged before the reset below, which clears the file name.
    log_.push_back({AudioEvent::Kind::Stop, c.busy ? c.file : std::string(), channel, 0, nowMs_});
    c = Channel{};
    // A finished bit set just before the halt does no harm, because update skips channels that are
    // not busy.
    if (mixerOpen_) mixer_->halt(channel);
}

void Audio::stopAll() {
    log_.push_back({AudioEvent::Kind::StopAll, {}, -1, 0, nowMs_});
    for (auto& c : channels_) c = Channel{};
    if (mixerOpen_) mixer_->halt(-1);
}

// The channel is freed before the listeners run, so a listener can start the next sound on it at
// once. Returning false lets every listener have its turn.
void Audio::finish(int channel) {
    auto& c = channels_[channel];
    log_.push_back({AudioEvent::Kind::Finish, c.file, channel, 0, nowMs_});
    c = Channel{};
    listeners_.forEach([channel](const std::function<void(int)>& l) {
        l(channel);
        return false;
    });
}

void Audio::update(double nowMs) {
    nowMs_ = nowMs;
    if (mixerOpen_) {
        // Takes and clears the bits in one step, so a notice arriving meanwhile is kept for the
        // next update.
        std::uint32_t done = finishedChannels.exchange(0, std::memory_order_relaxed);
        for (int ch = 0; ch < kChannelCount; ++ch) {
            // A notice for a channel we stopped, or that already plays the
            // next sound, is stale.
            if ((done >> ch & 1u) && channels_[ch].busy && !mixer_->playing(ch)) finish(ch);
        }
        return;
    }
    for (int ch = 0; ch < kChannelCount; ++ch) {
        const auto& c = channels_[ch];
        // A negative end time marks an endless loop, which only a stop or a replacing play ends.
        if (c.busy && c.endsAtMs >= 0 && nowMs_ >= c.endsAtMs) finish(ch);
    }
}

Connection Audio::onFinished(std::function<void(int channel)> listener) {
    return listeners_.add(std::move(listener));
}

bool Audio::isPlaying(int channel) const {
    return validChannel(channel) && channels_[channel].busy;
}

std::string Audio::playingFile(int channel) const {
    return isPlaying(channel) ? channels_[channel].file : std::string();
}

}  // namespace engine::audio
