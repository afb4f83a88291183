/*
 * Plays named frame sequences from an image sheet, working out the frame from the clock instead of
 * counting calls. play() stores a start time and start index and hands the sprite to the runtime;
 * advance() turns the time since then into a position in the sequence. Listeners are told only
 * after the new state is stored.
 */
#include "engine/display/sprite.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/runtime.h"

namespace engine {

// Everything is checked before the sprite exists, so later code can index frames and divide by the
// frame count unchecked.
std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<ImageSheet> sheet,
                                       std::vector<SpriteSequence> sequences) {
    if (!sheet) throw std::invalid_argument("sprite: no image sheet");
    if (sequences.empty())
        throw std::invalid_argument("sprite on \"" + sheet->file() + "\": no sequence");
    for (const auto& seq : sequences) {
        if (seq.frames.empty())
            throw std::invalid_argument("sprite on \"" + sheet->file() + "\": sequence \"" +
                                        seq.name + "\" has no frames");
        for (int f : seq.frames)
            if (f < 1 || f > sheet->frameCount())
                throw std::invalid_argument("sprite on \"" + sheet->file() + "\": sequence \"" +
                                            seq.name + "\" names frame " + std::to_string(f) +
                                            " of " + std::to_string(sheet->frameCount()));
    }
    auto s = std::shared_ptr<Sprite>(new Sprite());
    // Shares ownership of the sheet while pointing at its image. This must precede the move below,
    // which empties `sheet`.
    s->data_ = std::shared_ptr<ImageData>(sheet, &sheet->image());
    s->sheet_ = std::move(sheet);
    s->sequences_ = std::move(sequences);
    s->showIndex(0);
    return s;
}

Sprite::~Sprite() = default;

// A pass of 800 ms over 8 frames gives 100 ms each.
double Sprite::frameTime() const {
    const auto& seq = sequences_[current_];
    return seq.time > 0 ? seq.time / static_cast<double>(seq.frames.size()) : kFrameMs;
}

void Sprite::showIndex(int index) {
    index_ = index;
    frame_ = sequences_[current_].frames[static_cast<std::size_t>(index)];
    width_ = sheet_->frameWidth(frame_);
    height_ = sheet_->frameHeight(frame_);
}

void Sprite::emit(SpritePhase phase) {
    const SpriteEvent e{phase, this, index_ + 1};
    listeners_.forEach([&](const auto& fn) {
        fn(e);
        return false;
    });
}

void Sprite::play() {
    if (playing_) return;
    // A paused sprite goes on from index_; only a finished one rewinds.
    if (finished_) {
        finished_ = false;
        showIndex(0);
    }
    playing_ = true;
    startTime_ = sheet_->runtime().clock().now();
    startIndex_ = index_;
    shownStep_ = 0;
    sheet_->runtime().trackSprite(std::static_pointer_cast<Sprite>(shared_from_this()));
    emit(SpritePhase::Began);
}

// play() takes a new start time, so time spent paused does not count.
void Sprite::pause() {
    playing_ = false;
}

void Sprite::setSequence(const std::string& name) {
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        if (sequences_[i].name != name) continue;
        current_ = i;
        playing_ = false;
        finished_ = false;
        showIndex(0);
        return;
    }
    throw std::invalid_argument("sprite on \"" + sheet_->file() + "\": no sequence \"" + name +
                                "\"");
}

void Sprite::setFrame(int index) {
    if (index < 1 || index > numFrames())
        throw std::out_of_range("sprite sequence \"" + sequence() + "\" has no frame " +
                                std::to_string(index));
    // The clock and the pass count both start again from the chosen frame.
    finished_ = false;
    showIndex(index - 1);
    startTime_ = sheet_->runtime().clock().now();
    startIndex_ = index_;
    shownStep_ = 0;
}

void Sprite::advance(double now) {
    if (!playing_) return;
    const int n = numFrames();
    // The small addition keeps a quotient like 2.9999999, a rounding error short of a boundary,
    // from showing the old frame.
    const long long step =
        static_cast<long long>(std::floor((now - startTime_) / frameTime() + 1e-6));
    if (step <= shownStep_) return;
    const long long position = startIndex_ + step;
    const int loops = sequences_[current_].loopCount;
    // With 4 frames and 2 loops, the run ends at position 8, once the last frame has had its full
    // time.
    if (loops > 0 && position >= static_cast<long long>(loops) * n) {
        playing_ = false;
        finished_ = true;
        shownStep_ = step;
        showIndex(n - 1);
        emit(SpritePhase::Ended);
        return;
    }
    const long long previous = startIndex_ + shownStep_;
    shownStep_ = step;
    showIndex(static_cast<int>(position % n));
    // A late call may skip frames but sends one event. With 4 frames, going from position 3 to 5
    // shows index 1 and reports Loop.
    emit(position / n > previous / n ? SpritePhase::Loop : SpritePhase::Next);
}

}  // namespace engine
