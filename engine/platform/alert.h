// The engine's own modal alert: a title, a message and one to three buttons
// on a rounded panel above the stage. The frame loop goes on; touches below
// are blocked; the back key presses the last (cancel) button.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/runtime.h"

namespace engine {
class Group;
}

namespace engine::platform {

// Called with the pressed button's number, 1-based in the order given (so the
// first button is 1, as the game counts them). Runs after the alert is gone.
using AlertCallback = std::function<void(int button)>;

class Alerts : public Service {
  public:
    explicit Alerts(Runtime& runtime);
    ~Alerts() override;

    // Shows an alert on top of any already shown. One to three buttons (more
    // are dropped, none gets "OK"). Returns an id for dismiss().
    int show(std::string title, std::string message, std::vector<std::string> buttons,
             AlertCallback onButton);
    // Closes an alert without a button press: its callback is not called.
    void dismiss(int id);

    [[nodiscard]] bool isShowing() const { return !open_.empty(); }
    [[nodiscard]] std::size_t count() const { return open_.size(); }
    // The topmost alert's texts, for tests.
    [[nodiscard]] std::string topTitle() const;
    [[nodiscard]] std::vector<std::string> topButtons() const;
    // Presses button `number` (1-based) of the topmost alert, as a tap would.
    void press(int number);

  private:
    struct Open {
        int id;
        std::string title;
        std::vector<std::string> buttons;
        AlertCallback onButton;
        std::shared_ptr<Group> group;
        std::vector<Connection> connections;
    };
    void close(std::size_t index, int pressed);
    void updateKeyListener();

    Runtime& runtime_;
    std::vector<Open> open_;
    int nextId_ = 1;
    Connection backKey_;
};

Alerts& alerts(Runtime& runtime);

}  // namespace engine::platform
