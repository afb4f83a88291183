/*
 * Ties scheduled work to one lifetime through a small shared State. Each wrapped callback holds
 * that state weakly and asks it right before running, so it stays quiet once the scope has ended
 * or the bound object has gone. The scope also keeps timer and tween handles, so that end()
 * cancels them outright instead of only silencing their callbacks.
 */
#include "engine/core/scope.h"

#include "engine/core/runtime.h"
#include "engine/display/display_object.h"

namespace engine {

namespace {

// Kept handles are pruned of finished ones whenever their count doubles, so a
// long visit that keeps scheduling does not grow the lists without bound.
constexpr std::size_t kPruneFrom = 32;

}  // namespace

bool Scope::State::alive() const {
    if (ended) return false;
    // The flag tells a scope that was never bound from one whose object has died, as the weak
    // pointer is empty to lock() in both cases.
    if (!bound) return true;
    auto o = object.lock();
    return o && !o->isRemoved();
}

Scope::Scope(Runtime& runtime) : runtime_(runtime), state_(std::make_shared<State>()) {}

Scope::~Scope() {
    end();
}

void Scope::bindTo(const std::shared_ptr<DisplayObject>& object) {
    state_->bound = true;
    state_->object = object;
}

void Scope::end() {
    if (state_->ended) return;
    // Set before anything is cancelled: code reached from here finds the scope dead, so a nested
    // end() returns at once and nothing new joins the lists being cleared.
    state_->ended = true;
    for (TimerHandle& t : timers_) t.cancel();
    for (TweenHandle& t : tweens_) t.cancel();
    timers_.clear();
    tweens_.clear();
    // A held connection may run code that reaches this scope: take them out first.
    std::vector<Connection> held = std::move(held_);
    held_.clear();
    held.clear();
}

bool Scope::alive() const {
    return state_->alive();
}

void Scope::endFrameListeners() {
    state_->framesEnded = true;
}

template <class Handle, class Active>
void Scope::prune(std::vector<Handle>& handles, Active active) {
    // Only a power of two has no bit in common with the number below it: 32 & 31 is 0, 33 & 32 is
    // not. Pruning is thus tried at 32, 64, 128 handles and skipped between.
    if (handles.size() < kPruneFrom || (handles.size() & (handles.size() - 1)) != 0) return;
    std::erase_if(handles, [&](const Handle& h) { return !active(h); });
}

TimerHandle Scope::after(double ms, std::function<void()> fn) {
    if (!alive()) return {};
    std::weak_ptr<const State> state = state_;
    auto guarded = [state, fn = std::move(fn)] {
        auto s = state.lock();
        if (s && s->alive()) fn();
    };
    // With the object as owner, pending() turns false as soon as it is removed. A timer made
    // before bindTo() keeps the state as owner, and the check in its wrapper covers the object.
    TimerHandle handle =
        state_->bound
            ? runtime_.timers().after(ms, state_->object, std::move(guarded))
            : runtime_.timers().after(ms, std::weak_ptr<const void>(state_), std::move(guarded));
    prune(timers_, [](const TimerHandle& h) { return h.pending(); });
    timers_.push_back(handle);
    return handle;
}

TweenHandle Scope::to(const std::weak_ptr<DisplayObject>& target, TweenTo to,
                      TweenOptions options) {
    if (!alive()) return {};
    if (options.onComplete) {
        std::weak_ptr<const State> state = state_;
        options.onComplete = [state, fn = std::move(options.onComplete)] {
            auto s = state.lock();
            if (s && s->alive()) fn();
        };
    }
    TweenHandle handle = runtime_.tweens().to(target, to, std::move(options));
    prune(tweens_, [](const TweenHandle& h) { return h.active(); });
    tweens_.push_back(handle);
    return handle;
}

Connection Scope::everyFrame(FrameListener fn) {
    if (!alive()) return {};
    std::weak_ptr<const State> state = state_;
    // The scope stores nothing here, so the caller has to keep the connection.
    return runtime_.frameListeners().add(std::weak_ptr<const void>(state_),
                                         [state, fn = std::move(fn)](const FrameEvent& e) {
                                             auto s = state.lock();
                                             if (s && s->alive() && !s->framesEnded) fn(e);
                                         });
}

void Scope::hold(Connection connection) {
    if (!alive()) return;  // dropped here: the connection ends at once
    held_.push_back(std::move(connection));
}

}  // namespace engine
