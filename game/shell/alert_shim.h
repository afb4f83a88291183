// SHIM until the engine's alert overlay lands: keeps the alert that is up (title, message,
// buttons, callback), blocks touches to the stage with a dim full-screen rectangle in the
// runtime's overlay, and lets tests press a button. Draws no text.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Rect;
class Runtime;
}  // namespace engine

namespace shell {

struct AlertRequest {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

class AlertShim {
  public:
    explicit AlertShim(engine::Runtime& runtime);
    ~AlertShim();

    void show(AlertRequest request, std::function<void(int)> onButton);
    // Presses button `index` (1-based) of the alert that is up; 0 dismisses it without one.
    // False when no alert is up.
    bool press(int index);
    bool shown() const { return current_.has_value(); }
    const std::optional<AlertRequest>& current() const { return current_; }

  private:
    engine::Runtime& runtime_;
    std::optional<AlertRequest> current_;
    std::function<void(int)> onButton_;
    std::shared_ptr<engine::Rect> shade_;
    // Alerts asked for while one is up wait their turn.
    std::vector<std::pair<AlertRequest, std::function<void(int)>>> queued_;
};

}  // namespace shell
