// One owner for the work a part of the app schedules (a visit of a scene): the
// timers, tweens, frame listeners and held connections made through a Scope end
// together when it ends, by end(), by its destruction, or once the display
// object it is bound to is removed. Nothing made through it runs after that.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/frame_listeners.h"
#include "engine/core/timers.h"
#include "engine/core/tweens.h"

namespace engine {

class DisplayObject;
class Runtime;

class Scope {
  public:
    explicit Scope(Runtime& runtime);
    ~Scope();  // ends the scope
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // From now on the scope also ends when `object` is removed or dies.
    void bindTo(const std::shared_ptr<DisplayObject>& object);
    // Ends everything made through the scope; safe to call twice.
    void end();
    // Not ended, and the bound object (if any) neither removed nor dead.
    bool alive() const;

    // Frame listeners made through the scope stop running from here on, while
    // its timers and tweens go on (a scene that leaves stands still, but its
    // fades and its change timer run until its group goes).
    void endFrameListeners();

    // `fn` once, `ms` from now, while the scope lives.
    [[nodiscard]] TimerHandle after(double ms, std::function<void()> fn);
    // A tween whose completion runs only while the scope lives; the tween
    // itself ends with the scope or with its target.
    [[nodiscard]] TweenHandle to(const std::weak_ptr<DisplayObject>& target, TweenTo to,
                                 TweenOptions options = {});
    // Every frame while the scope lives and its frame listeners run; the
    // returned connection can end it earlier.
    [[nodiscard]] Connection everyFrame(FrameListener fn);
    // Holds a connection of another source (a sound-finished callback, a touch
    // listener) until the scope ends.
    void hold(Connection connection);
    // `fn` wrapped to do nothing once the scope ended.
    template <class... Args>
    std::function<void(Args...)> guard(std::function<void(Args...)> fn) const {
        return [state = std::weak_ptr<const State>(state_), fn = std::move(fn)](Args... args) {
            auto s = state.lock();
            if (s && s->alive()) fn(std::forward<Args>(args)...);
        };
    }

  private:
    struct State {
        bool ended = false;
        bool framesEnded = false;
        bool bound = false;
        std::weak_ptr<DisplayObject> object;
        bool alive() const;
    };
    template <class Handle, class Active>
    static void prune(std::vector<Handle>& handles, Active active);

    Runtime& runtime_;
    std::shared_ptr<State> state_;
    std::vector<TimerHandle> timers_;
    std::vector<TweenHandle> tweens_;
    std::vector<Connection> held_;
};

}  // namespace engine
