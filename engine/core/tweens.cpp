/*
 * Moves fields of display objects from the values they have at the start towards their goals, one
 * step per call of advance. The method to() stores a shared record stamped with the clock's time;
 * advance writes interpolated values straight into the target and finally erases the records
 * marked done. Handles hold their record weakly, so cancelling through one only sets its flag and
 * leaves the erasing to advance. The `now` given to advance must run on the same time scale as
 * that clock.
 */
#include "engine/core/tweens.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/display/display_object.h"

namespace engine {

namespace {

double ease(Easing e, double t) {
    switch (e) {
        case Easing::Linear:
            return t;
        case Easing::InQuad:
            return t * t;
        case Easing::OutQuad:
            return t * (2 - t);
        case Easing::InOutQuad:
            return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    }
    return t;
}

struct Channel {
    std::optional<float> TweenTo::*field;
    float DisplayObject::*prop;
};

// Record::from is indexed by row, so a newly animated property needs a row here besides its field
// in TweenTo.
constexpr Channel kChannels[] = {
    {&TweenTo::x, &DisplayObject::x},
    {&TweenTo::y, &DisplayObject::y},
    {&TweenTo::rotation, &DisplayObject::rotation},
    {&TweenTo::xScale, &DisplayObject::xScale},
    {&TweenTo::yScale, &DisplayObject::yScale},
    {&TweenTo::alpha, &DisplayObject::alpha},
};
constexpr std::size_t kChannelCount = std::size(kChannels);

}  // namespace

struct TweenHandle::Record {
    std::weak_ptr<DisplayObject> target;
    const DisplayObject* raw = nullptr;  // identity for cancelFor, never dereferenced
    TweenTo to;
    TweenOptions options;
    double created = 0;
    bool started = false;
    float from[kChannelCount] = {};
    bool done = false;
};

void TweenHandle::cancel() {
    if (auto r = record_.lock()) {
        r->done = true;
        r->options.onComplete = nullptr;
    }
}

bool TweenHandle::active() const {
    auto r = record_.lock();
    if (!r || r->done) return false;
    auto t = r->target.lock();
    return t && !t->isRemoved();
}

Tweens::~Tweens() = default;

TweenHandle Tweens::to(const std::weak_ptr<DisplayObject>& target, TweenTo to,
                       TweenOptions options) {
    auto r = std::make_shared<TweenHandle::Record>();
    r->target = target;
    if (auto t = target.lock()) r->raw = t.get();
    r->to = to;
    r->options = std::move(options);
    r->created = clock_.now();
    records_.push_back(r);
    return TweenHandle(r);
}

void Tweens::cancelAll() {
    // Flag before clearing: advance may be holding one of these records, and its handle must then
    // report inactive.
    for (auto& r : records_) r->done = true;
    records_.clear();
}

void Tweens::cancelFor(const DisplayObject& target) {
    for (auto& r : records_)
        if (r->raw == &target) r->done = true;
}

std::size_t Tweens::activeCount() const {
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(),
                                                  [](auto& r) { return TweenHandle(r).active(); }));
}

void Tweens::advance(double now) {
    // Tweens made by a completion start from the next frame.
    const std::size_t n = records_.size();
    // The second bound matters when a completion calls cancelAll, which empties the vector under
    // this loop.
    for (std::size_t i = 0; i < n && i < records_.size(); ++i) {
        auto r = records_[i];  // keep it alive through its completion
        if (r->done) continue;
        auto target = r->target.lock();
        if (!target || target->isRemoved()) {
            r->done = true;
            continue;
        }
        const double start = r->created + r->options.delay;
        if (now + kTimeEpsilon < start) continue;
        if (!r->started) {
            r->started = true;
            for (std::size_t c = 0; c < kChannelCount; ++c)
                r->from[c] = (*target).*(kChannels[c].prop);
        }
        const double time = r->options.time;
        // A time of 0 finishes on the first step after the delay and never reaches the division
        // below. With created 1000, delay 200 and time 500, now = 1450 gives (1450 - 1200) / 500 =
        // 0.5.
        const bool finished = time <= 0 || now + kTimeEpsilon >= start + time;
        const double t = finished ? 1.0 : ease(r->options.easing, (now - start) / time);
        for (std::size_t c = 0; c < kChannelCount; ++c) {
            const auto& goal = r->to.*(kChannels[c].field);
            if (!goal) continue;
            const float from = r->from[c];
            (*target).*(kChannels[c].prop) =
                finished ? *goal : static_cast<float>(from + (*goal - from) * t);
        }
        if (finished) {
            r->done = true;
            // Moved into a local, the callable outlives its own call even if it cancels this
            // tween, which resets onComplete.
            if (auto fn = std::move(r->options.onComplete)) fn();
        }
    }
    std::erase_if(records_, [](auto& r) { return r->done; });
}

}  // namespace engine
