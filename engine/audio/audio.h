// Sounds by file name on 32 mixer channels: load, play with a loop count on a
// given or the first free channel, stop one or all, dispose. Keeps a log of
// what played and stopped, which the tests read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/errors.h"
#include "engine/core/listener_list.h"
#include "engine/core/runtime.h"

namespace engine::audio {

inline constexpr int kChannelCount = 32;
inline constexpr int kAnyChannel = -1;  // play on the lowest free channel
inline constexpr int kLoopForever = -1;

// A sound file that is missing or cannot be decoded.
class SoundLoadError : public AssetError {
  public:
    SoundLoadError(std::string file, const std::string& why)
        : AssetError(file, "cannot load sound '" + file + "': " + why) {}
};

// Handle of a loaded sound; 0 is no sound. Stays safe to pass after dispose.
struct SoundId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(SoundId, SoundId) = default;
};

struct PlayOptions {
    int channel = kAnyChannel;  // 0..31, or kAnyChannel
    int loops = 0;              // extra repeats: 0 plays once, kLoopForever never ends
};

struct AudioEvent {
    enum class Kind { Play, Stop, StopAll, Finish };
    Kind kind;
    std::string file;  // the sound (empty for StopAll, or a Stop of an idle channel)
    int channel = -1;  // -1 for StopAll
    int loops = 0;     // Play only
    double atMs = 0;   // virtual time of the event
    friend bool operator==(const AudioEvent&, const AudioEvent&) = default;
};

class Mixer;

struct AudioConfig {
    // Open a real output device (falling back to SDL's dummy driver when there
    // is none). Off in the headless backend: sounds then "play" silently and
    // end after their length in virtual time, so tests are exact.
    bool openDevice = true;
    // Folders searched, in order, for a relative file name.
    std::vector<std::filesystem::path> searchDirs;
    std::function<void(const std::string&)> report;  // default: stderr, tagged [audio]
};

class Audio : public Service {
  public:
    explicit Audio(AudioConfig config = {});
    // As a runtime service: a device in a window, silent and exact headless;
    // the runtime's asset folders; update() before each frame's input.
    explicit Audio(Runtime& runtime);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Loads a ".wav" file. Throws SoundLoadError naming the file.
    [[nodiscard]] SoundId load(const std::string& file);
    // Stops every channel playing it and frees it; the id becomes stale.
    void dispose(SoundId sound);

    // Plays the sound and returns the channel it plays on, or -1 (after one
    // message) for a stale sound, a channel outside 0..31, a loop count below
    // -1, or no free channel.
    int play(SoundId sound, PlayOptions options = {});
    // Stops one channel (a channel outside 0..31 is reported and ignored).
    void stop(int channel);
    void stopAll();

    // Once a frame on the main thread, with the virtual time: hands over the
    // mixer's channel-finished notices (they arrive on the audio thread) and,
    // without a mixer, ends sounds whose length has passed.
    void update(double nowMs);
    // Called on the main thread, from update, when a sound ends by itself,
    // until the returned connection is dropped or disconnected.
    [[nodiscard]] Connection onFinished(std::function<void(int channel)> listener);

    [[nodiscard]] bool isPlaying(int channel) const;
    [[nodiscard]] std::string playingFile(int channel) const;  // empty when idle
    [[nodiscard]] bool hasMixer() const { return mixerOpen_; }
    [[nodiscard]] std::string driver() const;  // "" without a mixer
    [[nodiscard]] double lengthMs(SoundId sound) const;
    // The files of the sounds loaded now, in the order they were loaded.
    [[nodiscard]] std::vector<std::string> loadedFiles() const;

    [[nodiscard]] const std::vector<AudioEvent>& log() const { return log_; }
    void clearLog() { log_.clear(); }

  private:
    struct Loaded;
    std::unique_ptr<Mixer> mixer_;
    struct Channel {
        SoundId sound;
        std::string file;
        double endsAtMs = 0;  // < 0: plays forever; only used without a mixer
        bool busy = false;
    };

    void openMixer();
    void finishOpen();  // channels, format and the finish callback of an open mixer
    const Loaded* find(SoundId sound) const;
    void finish(int channel);
    std::filesystem::path resolve(const std::string& file) const;

    AudioConfig config_;
    bool mixerOpen_ = false;
    bool subsystemStarted_ = false;
    int mixerRate_ = 0;
    int mixerFrameBytes_ = 0;
    double nowMs_ = 0;
    std::uint32_t nextId_ = 1;
    std::vector<std::unique_ptr<Loaded>> sounds_;
    Channel channels_[kChannelCount];
    ListenerList<void(int)> listeners_;
    std::vector<AudioEvent> log_;
    Connection frameHook_;
};

// The runtime's audio service.
Audio& audio(Runtime& runtime);

}  // namespace engine::audio
