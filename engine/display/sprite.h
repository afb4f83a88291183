// Sprite: an image that plays named sequences of sheet frames. It shows the
// first frame of its sequence until played, stays on the last frame once a
// finite loop count has run out, and loops forever with loop count 0.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/listener_list.h"
#include "engine/display/image.h"

namespace engine {

struct SpriteSequence {
    std::string name;
    std::vector<int> frames;  // sheet frame numbers, 1-based
    double time = 0;          // ms for one pass; 0 = one frame per 1000/30 ms
    int loopCount = 0;        // passes to play; 0 = endless
};

enum class SpritePhase { Began, Next, Loop, Ended };

struct SpriteEvent {
    SpritePhase phase;
    class Sprite* target;
    int frame;  // index in the sequence, 1-based
};

class Sprite : public Image {
  public:
    // Starts on the first sequence, not playing. Throws std::invalid_argument
    // for no sequences, an empty one, or a frame number the sheet lacks.
    [[nodiscard]] static std::shared_ptr<Sprite> create(std::shared_ptr<ImageSheet> sheet,
                                                        std::vector<SpriteSequence> sequences);
    ~Sprite() override;

    // Plays from the current frame; after a finished run, from the start.
    void play();
    void pause();
    // Switches to a named sequence at its first frame, paused. Unknown names throw.
    void setSequence(const std::string& name);
    // Shows frame `index` (1-based, within the sequence), keeping play state.
    void setFrame(int index);

    bool isPlaying() const { return playing_; }
    const std::string& sequence() const { return sequences_[current_].name; }
    int frame() const { return index_ + 1; }  // index in the sequence, 1-based
    int numFrames() const { return static_cast<int>(sequences_[current_].frames.size()); }

    // "began" on play, "next" on each new frame, "loop" when a pass starts
    // again, "ended" when the loop count has run out.
    Connection addSpriteListener(std::function<void(const SpriteEvent&)> listener) {
        return listeners_.add(std::move(listener));
    }

    // Runtime: moves the animation to `now` (called once a frame).
    void advance(double now);

  private:
    Sprite() = default;
    void showIndex(int index);
    void emit(SpritePhase phase);
    double frameTime() const;

    std::vector<SpriteSequence> sequences_;
    std::size_t current_ = 0;
    int index_ = 0;
    bool playing_ = false;
    bool finished_ = false;
    double startTime_ = 0;  // when the frame at startIndex_ began
    int startIndex_ = 0;
    long long shownStep_ = 0;
    ListenerList<void(const SpriteEvent&)> listeners_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
