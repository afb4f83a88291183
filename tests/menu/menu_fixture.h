// Shared set-up of the menu tests: the whole game booted headless up to the title, in a chosen
// store flavour and language.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/storage/box.h"
#include "game/scenes/registry.h"
#include "game/shell/app.h"
#include "game/shell/log.h"
#include "support/app_boot.h"

namespace menutest {

struct TitleBoot {
    shell::Flavour flavour = shell::Flavour::googleapp;
    std::string language = "en";
    std::filesystem::path dataDir = {};  // empty: a fresh folder
};

std::unique_ptr<harness::BootedApp> bootToTitle(const TitleBoot& boot = {});

// The object of that debug name; fails the test when there is none.
engine::DisplayObject& object(harness::BootedApp& app, const std::string& name);
float thumbX(harness::BootedApp& app, int n);

// Runs frames until the scene manager has finished the change under way (if any).
void settle(harness::BootedApp& app);
// Runs frames until the work queued ahead (pictures decoded ahead, masks) is done. Each frame
// that draws nothing does some of it however slow the machine, so this ends within as many
// frames as there are slices queued.
void standUntilWorkAheadDone(harness::BootedApp& app);
// Runs frames until a change has been asked for and has completed; the scene shown then.
std::string sceneAfterLeaving(harness::BootedApp& app, int frames = 10);

// Collects fault diagnostics for the life of the object.
class Faults {
  public:
    Faults();
    ~Faults();
    bool any(std::string_view needle) const;
    const std::vector<std::string>& all() const { return lines_; }

  private:
    std::vector<std::string> lines_;
    shell::FaultSink previous_;
};

}  // namespace menutest
