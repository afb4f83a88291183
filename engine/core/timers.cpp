/*
 * Keeps timers as shared records that handles refer to weakly. Cancelling or firing only marks a
 * record done; fireDue() collects the due ones, runs them in order and then sweeps out those that
 * are done or whose owner has gone.
 */
#include "engine/core/timers.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/display/display_object.h"

namespace engine {

struct TimerHandle::Record {
    double due;
    std::uint64_t seq;
    std::function<void()> fn;
    bool hasOwner = false;
    bool isObject = false;
    std::weak_ptr<const void> owner;
    std::weak_ptr<DisplayObject> object;
    bool done = false;

    bool ownerGone() const {
        if (!hasOwner) return false;
        if (isObject) {
            auto o = object.lock();
            // An object taken off the display counts as gone even while something still holds it.
            return !o || o->isRemoved();
        }
        return owner.expired();
    }
};

void TimerHandle::cancel() {
    if (auto r = record_.lock()) {
        r->done = true;
        // Frees the captures now, though the record itself stays listed until the next sweep.
        r->fn = nullptr;
    }
}

bool TimerHandle::pending() const {
    auto r = record_.lock();
    return r && !r->done && !r->ownerGone();
}

Timers::~Timers() = default;

TimerHandle Timers::make(double ms, std::function<void()> fn) {
    auto r = std::make_shared<TimerHandle::Record>();
    r->due = clock_.now() + ms;
    r->seq = nextSeq_++;
    r->fn = std::move(fn);
    records_.push_back(r);
    return TimerHandle(r);
}

TimerHandle Timers::after(double ms, std::weak_ptr<const void> owner, std::function<void()> fn) {
    TimerHandle h = make(ms, std::move(fn));
    // make() has just appended this record, so back() is the one behind h.
    auto r = records_.back();
    r->hasOwner = true;
    r->owner = std::move(owner);
    return h;
}

TimerHandle Timers::after(double ms, std::weak_ptr<DisplayObject> owner, std::function<void()> fn) {
    TimerHandle h = make(ms, std::move(fn));
    auto r = records_.back();
    r->hasOwner = true;
    r->isObject = true;
    r->object = std::move(owner);
    return h;
}

void Timers::cancelAll() {
    for (auto& r : records_) {
        r->done = true;
        r->fn = nullptr;
    }
    records_.clear();
}

std::size_t Timers::pendingCount() const {
    return static_cast<std::size_t>(std::count_if(
        records_.begin(), records_.end(), [](auto& r) { return !r->done && !r->ownerGone(); }));
}

void Timers::fireDue(double now) {
    // Only timers that existed when the frame began may fire in it.
    const std::uint64_t limit = nextSeq_;
    // Callbacks may add timers or call cancelAll(), both of which change records_, so the due ones
    // are held in a list of their own.
    std::vector<std::shared_ptr<TimerHandle::Record>> due;
    for (auto& r : records_)
        if (!r->done && r->seq < limit && r->due <= now + kTimeEpsilon) due.push_back(r);
    // Timers due at 20, 10 and 10, created in that order, run as second, third, first.
    std::sort(due.begin(), due.end(), [](auto& a, auto& b) {
        return a->due != b->due ? a->due < b->due : a->seq < b->seq;
    });
    for (auto& r : due) {
        if (r->done) continue;  // cancelled by an earlier timer of this frame
        r->done = true;
        // Moved to a local so that a callback cancelling its own handle does not destroy the
        // function it is running in.
        auto fn = std::move(r->fn);
        r->fn = nullptr;
        // Asked only now, since an earlier callback of this frame may have removed the owner.
        if (!r->ownerGone() && fn) fn();
    }
    std::erase_if(records_, [](auto& r) { return r->done || r->ownerGone(); });
}

}  // namespace engine
