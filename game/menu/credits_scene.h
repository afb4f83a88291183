// The parents' page "credits2": the credits in the user's language and the links to rate the app,
// to the maker's other apps, to the illustrator's and to the producer's web sites, by store
// flavour. Reached only through the title's hold gate; leads back only to the title.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/scenes/scene_module.h"

namespace shell {
class App;
}

namespace menu {

class CreditsPage;

class CreditsScene final : public scenes::SceneModule {
  public:
    explicit CreditsScene(shell::App& app);
    ~CreditsScene() override;

    std::shared_ptr<engine::Group> newScene(const scenes::SceneParams& params) override;

    // The store pop-ups the Nook tiles asked for on the page built last, oldest first.
    const std::vector<std::string>& storePopups() const;

  private:
    shell::App& app_;
    std::unique_ptr<CreditsPage> page_;
};

std::unique_ptr<scenes::SceneModule> makeCreditsScene(shell::App& app, const std::string& name);
// The pictures and texts that `new` will load and lay out, made ready in frames that draw
// nothing (the title calls it while its Parents button is held, the only way to the page).
void prepareCreditsScene(shell::App& app);

}  // namespace menu
