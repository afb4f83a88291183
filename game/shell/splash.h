// The splash: a picture with a face whose mouth and eyes fade in and whose eyes blink twice,
// built in the start-up root group and removed at the hand-over.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/audio/audio.h"

namespace engine {
class Group;
class Image;
class Runtime;
}  // namespace engine

namespace shell {

inline constexpr std::string_view kSplashBlinkSound = "splashblink.wav";

// One picture of the splash, bottom to top; x, y is its top-left corner for the backdrop and
// its centre for the face parts.
struct SplashPicture {
    std::string_view file;
    float width, height;
    float x, y;
    bool centred;
    float alpha;
    bool visible;
};
inline constexpr std::array<SplashPicture, 4> kSplashPictures{{
    {"splashscreen.jpg", 693, 360, -106.5f, -20, false, 1, true},
    {"splasheyes.png", 41, 14, 65, 69, true, 0, true},
    {"splasheyesclosed.png", 41, 14, 65, 70, true, 1, false},
    {"splashmouth.png", 43, 20, 64, 91, true, 0, true},
}};

enum class SplashStep { faceFadesIn, blink };
struct SplashCue {
    double atMs;  // from the start of the splash
    SplashStep step;
};
// Each blink toggles the eyes, starting from open; closing plays the blink sound.
inline constexpr std::array<SplashCue, 5> kSplashTimeline{{
    {500, SplashStep::faceFadesIn},
    {2700, SplashStep::blink},
    {2800, SplashStep::blink},
    {3100, SplashStep::blink},
    {3250, SplashStep::blink},
}};
inline constexpr double kFaceFadeMs = 1500;
inline constexpr double kHandOverMs = 4500;

class Splash {
  public:
    // Builds the pictures into `root` and schedules the timeline. The blink sound is loaded just
    // after the first frame has been presented, so opening the sound device never delays it.
    Splash(engine::Runtime& runtime, engine::Group& root);
    ~Splash();

    // Stops every sound, disposes of the blink sound and removes the pictures.
    void remove();

    bool eyesClosed() const { return closed_; }

  private:
    void run(SplashStep step);

    engine::Runtime& runtime_;
    std::array<std::shared_ptr<engine::Image>, 4> pictures_;
    engine::audio::SoundId blink_;
    bool closed_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace shell
