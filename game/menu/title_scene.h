// The title screen "title": the carousel of the twelve puzzles, the Parents button behind its hold
// gate, the settings button with its panel, and the house banner with its two holds.
#pragma once

#include <memory>
#include <string>

#include "game/scenes/scene_module.h"

namespace shell {
class App;
}

namespace menu {

class Title;

class TitleScene final : public scenes::SceneModule {
  public:
    explicit TitleScene(shell::App& app);
    ~TitleScene() override;

    std::shared_ptr<engine::Group> newScene(const scenes::SceneParams& params) override;

  private:
    shell::App& app_;
    // The screen built by the latest `newScene`; its handlers are closures over it.
    std::unique_ptr<Title> title_;
};

std::unique_ptr<scenes::SceneModule> makeTitleScene(shell::App& app, const std::string& name);
// Asks for the title's pictures and texts to be made ready ahead of its `new`.
void prepareTitleScene(shell::App& app);

}  // namespace menu
