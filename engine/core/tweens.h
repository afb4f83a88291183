// Tweens move alpha, rotation, position and scale of one display object to
// target values over a time, then call an optional completion. A tween holds
// only a weak reference: when its object dies or is removed it ends quietly,
// without its completion.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Clock;
class DisplayObject;

enum class Easing { Linear, InQuad, OutQuad, InOutQuad };

// Properties to reach; an empty field is left alone.
struct TweenTo {
    std::optional<float> x{}, y{}, rotation{}, xScale{}, yScale{}, alpha{};
};

struct TweenOptions {
    double time = 500;  // ms
    double delay = 0;   // ms before the tween starts (start values are read then)
    Easing easing = Easing::Linear;
    std::function<void()> onComplete{};
};

// A copyable handle; dropping it does not cancel the tween, which ends with
// its target. Write `(void)` where the handle is not kept.
class [[nodiscard]] TweenHandle {
  public:
    TweenHandle() = default;
    void cancel();
    bool active() const;

  private:
    friend class Tweens;
    struct Record;
    explicit TweenHandle(std::weak_ptr<Record> r) : record_(std::move(r)) {}
    std::weak_ptr<Record> record_;
};

class Tweens {
  public:
    explicit Tweens(const Clock& clock) : clock_(clock) {}
    ~Tweens();

    TweenHandle to(const std::weak_ptr<DisplayObject>& target, TweenTo to,
                   TweenOptions options = {});
    void cancel(TweenHandle& handle) { handle.cancel(); }
    void cancelAll();
    void cancelFor(const DisplayObject& target);
    std::size_t activeCount() const;

    // Runtime: advances every tween to `now`; a tween whose end time has come
    // lands on its targets and calls its completion, in the order tweens were made.
    void advance(double now);

  private:
    const Clock& clock_;
    std::vector<std::shared_ptr<TweenHandle::Record>> records_;
};

}  // namespace engine
