// One-shot timers in virtual milliseconds. A timer fires in the first frame
// whose time has reached its due time. Every timer has an owner and ends
// quietly once the owner died or was removed from the display; a scene's
// timers go through its engine::Scope.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class DisplayObject;
class Clock;

// A copyable handle; dropping it does not cancel the timer, which ends with
// its owner. Write `(void)` where the handle is not kept.
class [[nodiscard]] TimerHandle {
  public:
    TimerHandle() = default;
    void cancel();
    bool pending() const;  // not fired, not cancelled, owner alive

  private:
    friend class Timers;
    struct Record;
    explicit TimerHandle(std::weak_ptr<Record> r) : record_(std::move(r)) {}
    std::weak_ptr<Record> record_;
};

class Timers {
  public:
    explicit Timers(const Clock& clock) : clock_(clock) {}
    ~Timers();

    // Calls `fn` once, `ms` after now (the current frame's time), while
    // `owner` lives (and, for a display object, is not removed).
    TimerHandle after(double ms, std::weak_ptr<const void> owner, std::function<void()> fn);
    TimerHandle after(double ms, std::weak_ptr<DisplayObject> owner, std::function<void()> fn);
    template <class T>
    TimerHandle after(double ms, const std::shared_ptr<T>& owner, std::function<void()> fn) {
        if constexpr (std::is_base_of_v<DisplayObject, T>)
            return after(ms, std::weak_ptr<DisplayObject>(owner), std::move(fn));
        else
            return after(ms, std::weak_ptr<const void>(owner), std::move(fn));
    }

    void cancel(TimerHandle& handle) { handle.cancel(); }
    void cancelAll();
    std::size_t pendingCount() const;

    // Runtime: fires every timer due at `now`, earliest first (ties: creation order).
    // Timers made while firing run in a later frame at the soonest.
    void fireDue(double now);

  private:
    TimerHandle make(double ms, std::function<void()> fn);

    const Clock& clock_;
    std::vector<std::shared_ptr<TimerHandle::Record>> records_;
    std::uint64_t nextSeq_ = 0;
};

}  // namespace engine
