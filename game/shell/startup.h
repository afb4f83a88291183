// The start-up module `main`: runs once at launch, in a fixed order, shows the splash and hands
// over to the title at 4500 ms. Its root group stays on the stage for the whole run.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/connection.h"
#include "game/shell/app.h"

namespace engine {
class Group;
class Runtime;
}  // namespace engine

namespace shell {

class Splash;

struct StartupConfig {
    AppConfig app;
    // The clock, in whole seconds, that seeds the random generator; the real time when empty.
    std::optional<std::uint64_t> seedSeconds;
};

class Game {
  public:
    // Runs the start-up steps at once; the hand-over follows on the runtime's timers.
    Game(engine::Runtime& runtime, StartupConfig config = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    App& app() { return *app_; }
    engine::Group& root() { return *root_; }
    const std::shared_ptr<engine::Group>& rootPtr() const { return root_; }
    // Null once the splash has been removed.
    const Splash* splash() const { return splash_.get(); }
    bool handedOver() const { return handedOver_; }

    // The steps as they ran, by name, for tests and diagnostics.
    const std::vector<std::string>& trace() const { return trace_; }

  private:
    void step(const char* name) { trace_.emplace_back(name); }
    void handOver();

    std::vector<std::string> trace_;
    std::unique_ptr<App> app_;
    std::shared_ptr<engine::Group> root_;
    std::unique_ptr<Splash> splash_;
    engine::Connection backKey_;
    engine::Connection settled_;
    bool handedOver_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace shell
