#include "engine/audio/audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/runtime.h"
#include "temp_dir.h"
#include "wav_fixture.h"

namespace engine::audio {
// Readable failures for log comparisons.
void PrintTo(const AudioEvent& e, std::ostream* os) {
    static const char* kinds[] = {"Play", "Stop", "StopAll", "Finish"};
    *os << kinds[static_cast<int>(e.kind)] << "(" << e.file << ", ch " << e.channel << ", loops "
        << e.loops << ", at " << e.atMs << ")";
}
}  // namespace engine::audio

namespace {

using engine::audio::Audio;
using engine::audio::AudioConfig;
using engine::audio::AudioEvent;
using engine::audio::kAnyChannel;
using engine::audio::kLoopForever;
using engine::audio::SoundLoadError;
using Kind = AudioEvent::Kind;

struct Fixture {
    services_test::TempDir dir;
    std::vector<std::string> messages;
    Fixture() {
        services_test::writeWav(dir.path() / "button.wav", 100);
        services_test::writeWav(dir.path() / "siren.wav", 1000);
        services_test::writeFile(dir.path() / "broken.wav", "RIFF....WAVEjunk");
    }
    AudioConfig config(bool device = false) {
        AudioConfig c;
        c.openDevice = device;
        c.searchDirs = {dir.path()};
        c.report = [this](const std::string& m) { messages.push_back(m); };
        return c;
    }
};

TEST(Audio, ChannelChoiceLoopsAndStopsAreLogged) {
    Fixture f;
    Audio audio(f.config());
    auto button = audio.load("button.wav");
    auto siren = audio.load("siren.wav");
    EXPECT_NEAR(audio.lengthMs(siren), 1000, 0.1);

    struct Step {
        const char* what;
        engine::audio::SoundId sound;
        int channel;
        int loops;
        int expect;
    };
    const Step steps[] = {
        {"first free", button, kAnyChannel, 0, 0},
        {"next free", siren, kAnyChannel, kLoopForever, 1},
        {"fixed channel", siren, 19, 0, 19},
        {"fixed channel taken again replaces", button, 19, 2, 19},
        {"free below a fixed one", button, kAnyChannel, 0, 2},
        {"last channel", button, 31, 0, 31},
        {"channel 32 does not exist", button, 32, 0, -1},
        {"negative channel", button, -2, 0, -1},
        {"bad loop count", button, kAnyChannel, -2, -1},
    };
    for (const auto& s : steps)
        EXPECT_EQ(audio.play(s.sound, {s.channel, s.loops}), s.expect) << s.what;
    EXPECT_EQ(f.messages.size(), 3u) << "each refused play says why";

    audio.stop(1);
    audio.stop(14);  // idle: logged with no file
    audio.stop(40);  // refused
    EXPECT_EQ(f.messages.size(), 4u);

    const std::vector<AudioEvent> expected = {
        {Kind::Play, "button.wav", 0, 0, 0},  {Kind::Play, "siren.wav", 1, -1, 0},
        {Kind::Play, "siren.wav", 19, 0, 0},  {Kind::Stop, "siren.wav", 19, 0, 0},
        {Kind::Play, "button.wav", 19, 2, 0}, {Kind::Play, "button.wav", 2, 0, 0},
        {Kind::Play, "button.wav", 31, 0, 0}, {Kind::Stop, "siren.wav", 1, 0, 0},
        {Kind::Stop, "", 14, 0, 0},
    };
    EXPECT_EQ(audio.log(), expected);

    audio.stopAll();
    for (int ch = 0; ch < engine::audio::kChannelCount; ++ch) EXPECT_FALSE(audio.isPlaying(ch));
    EXPECT_EQ(audio.log().back().kind, Kind::StopAll);
}

TEST(Audio, SoundsEndAfterTheirLengthInVirtualTime) {
    Fixture f;
    Audio audio(f.config());
    auto button = audio.load("button.wav");  // 100 ms
    std::vector<int> finished;
    auto finishedListener = audio.onFinished([&](int ch) { finished.push_back(ch); });

    EXPECT_EQ(audio.play(button), 0);
    EXPECT_EQ(audio.play(button, {kAnyChannel, 2}), 1);             // 300 ms
    EXPECT_EQ(audio.play(button, {kAnyChannel, kLoopForever}), 2);  // never ends
    audio.update(99);
    EXPECT_TRUE(finished.empty());
    audio.update(100);
    EXPECT_EQ(finished, std::vector<int>{0});
    EXPECT_EQ(audio.play(button), 0) << "a finished channel is free again";
    audio.update(300);
    EXPECT_EQ(finished, (std::vector<int>{0, 0, 1})) << "channel 0 ended at 200, channel 1 at 300";
    audio.update(60000);
    EXPECT_TRUE(audio.isPlaying(2));
    EXPECT_EQ(audio.log().back(), (AudioEvent{Kind::Finish, "button.wav", 1, 0, 300}));
}

TEST(Audio, DisposeStopsItsChannelsAndStaleIdsAreRefused) {
    Fixture f;
    Audio audio(f.config());
    auto button = audio.load("button.wav");
    auto siren = audio.load("siren.wav");
    audio.play(siren, {20, kLoopForever});
    audio.play(button, {5, 0});
    audio.dispose(siren);
    EXPECT_FALSE(audio.isPlaying(20));
    EXPECT_TRUE(audio.isPlaying(5));
    EXPECT_EQ(audio.play(siren), -1);
    audio.dispose(siren);  // twice is harmless
    EXPECT_EQ(f.messages.size(), 1u);
}

TEST(Audio, MissingOrBrokenFilesRaiseAnErrorNamingTheFile) {
    Fixture f;
    Audio audio(f.config());
    for (const char* file : {"nosuch.wav", "broken.wav"}) {
        try {
            (void)audio.load(file);
            ADD_FAILURE() << file << " loaded";
        } catch (const SoundLoadError& e) {
            EXPECT_EQ(e.file(), file);
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
    }
}

// With no usable driver the engine falls back to SDL's dummy driver by itself;
// the mixer's finish notices then arrive on the audio thread and must reach
// the main thread through update().
TEST(Audio, FallsBackToTheDummyDriverAndHandsFinishNoticesToTheMainThread) {
    Fixture f;
    const char* old = SDL_getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        Audio audio(f.config(/*device=*/true));
        ASSERT_TRUE(audio.hasMixer());
        EXPECT_EQ(audio.driver(), "dummy");
        EXPECT_EQ(f.messages.size(), 1u) << "one line says the device is missing";

        const auto mainThread = std::this_thread::get_id();
        std::thread::id calledOn;
        auto finishedListener =
            audio.onFinished([&](int) { calledOn = std::this_thread::get_id(); });
        auto button = audio.load("button.wav");
        ASSERT_EQ(audio.play(button, {7, 0}), 7);
        // The dummy device plays in wall-clock time; wait for the end, bounded.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (audio.isPlaying(7) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            audio.update(0);
        }
        EXPECT_FALSE(audio.isPlaying(7));
        EXPECT_EQ(calledOn, mainThread);
    }
    SDL_setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

// A driver that starts but whose device cannot open (as ALSA without a sound
// card), beside one that does not exist, with a game window open: the window
// must not hold the audio subsystem on the failing driver.
TEST(Audio, ADeviceThatCannotOpenFallsBackToDummyBesideAWindow) {
    struct Case {
        const char* what;
        const char* driver;
    };
    const Case cases[] = {
        {"the device cannot open", "disk"},
        {"no such driver", "no-such-driver"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        const char* old = SDL_getenv("SDL_AUDIODRIVER");
        const std::string saved = old ? old : "";
        SDL_setenv("SDL_AUDIODRIVER", c.driver, 1);
        // The disk driver writes its output here: a folder that does not exist.
        SDL_setenv("SDL_DISKAUDIOFILE", (f.dir.path() / "none" / "out.raw").c_str(), 1);
        {
            engine::RuntimeOptions o;
            o.backend = engine::BackendKind::Window;
            o.readAssetEnv = false;
            auto rt = engine::Runtime::create(o);
            Audio audio(f.config(/*device=*/true));
            ASSERT_TRUE(audio.hasMixer());
            EXPECT_EQ(audio.driver(), "dummy");
            ASSERT_EQ(f.messages.size(), 1u) << "one line";
            EXPECT_NE(f.messages[0].find("dummy"), std::string::npos) << f.messages[0];
            // Channels and the play log run as with a device.
            auto siren = audio.load("siren.wav");
            EXPECT_EQ(audio.play(siren, {kAnyChannel, kLoopForever}), 0);
            EXPECT_TRUE(audio.isPlaying(0));
            audio.stop(0);
            ASSERT_EQ(audio.log().size(), 2u);
            EXPECT_EQ(audio.log()[0].kind, Kind::Play);
            EXPECT_EQ(audio.log()[1].kind, Kind::Stop);
        }
        SDL_setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        unsetenv("SDL_DISKAUDIOFILE");
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
}

}  // namespace

namespace {

// A sound holding one sample value.
void writeLevelWav(const std::filesystem::path& file, std::int16_t level, std::uint32_t frames) {
    services_test::writeMonoWav(file, frames, [level](std::uint32_t) { return level; });
}

// The mixer on SDL's "disk" driver, which writes what the device would play into a file: a
// sound looping on one channel, a short one on another laid over it, their sum clipped.
TEST(Mixer, LoopsPlayWholeAndChannelsAddUpClipped) {
    services_test::TempDir dir;
    writeLevelWav(dir.path() / "long.wav", 20000, 4410);
    writeLevelWav(dir.path() / "short.wav", 20000, 300);
    const auto output = dir.path() / "out.raw";
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    {
        engine::audio::Mixer mixer(4, nullptr);
        ASSERT_TRUE(mixer.open(44100, AUDIO_S16SYS, 2, 1024)) << SDL_GetError();
        ASSERT_EQ(mixer.frameBytes(), 4);
        auto longSound = mixer.load((dir.path() / "long.wav").string());
        auto shortSound = mixer.load((dir.path() / "short.wav").string());
        ASSERT_TRUE(longSound && shortSound) << SDL_GetError();
        EXPECT_EQ(shortSound->samples.size(), 300u * 4) << "mono made stereo";
        auto waitWhile = [&](int channel) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (mixer.playing(channel) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        };
        mixer.play(2, shortSound, 2);  // three times, alone
        waitWhile(2);
        EXPECT_FALSE(mixer.playing(2));
        mixer.play(0, longSound, -1);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        mixer.play(1, shortSound, 0);  // once, over the long one
        waitWhile(1);
        EXPECT_TRUE(mixer.playing(0)) << "a sound looping forever plays on";
        mixer.halt(0);
        EXPECT_FALSE(mixer.playing(0));
        mixer.close();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_AUDIODRIVER");

    std::ifstream in(output, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t v;
    while (in.read(reinterpret_cast<char*>(&v), 2)) samples.push_back(v);
    ASSERT_EQ(samples.size() % 2, 0u);
    // Runs of equal sample frames, in order: the short sound three times over, silence, the
    // long one, the two together (clipped), the long one until it is halted. (A silent start is
    // skipped: the device may have played before the first sound.)
    std::vector<std::pair<int, std::size_t>> runs;
    for (std::size_t i = 0; i < samples.size(); i += 2) {
        EXPECT_EQ(samples[i], samples[i + 1]) << "left and right alike at frame " << i / 2;
        if (runs.empty() || runs.back().first != samples[i]) runs.push_back({samples[i], 0});
        ++runs.back().second;
    }
    if (!runs.empty() && runs[0].first == 0) runs.erase(runs.begin());
    ASSERT_EQ(runs.size(), 5u);
    const int level = runs[0].first;  // SDL's mono-to-stereo step may round it
    EXPECT_NEAR(level, 20000, 1);
    EXPECT_EQ(runs[0].second, 900u) << "three plays of 300 frames, back to back";
    EXPECT_EQ(runs[1].first, 0);
    EXPECT_EQ(runs[2].first, level);
    EXPECT_EQ(runs[3].first, 32767) << "the two summed and clipped";
    EXPECT_EQ(runs[3].second, 300u);
    EXPECT_EQ(runs[4].first, level);
}

}  // namespace
