// The settings panel: a second view of the title that takes the carousel's place. Three samples
// show and change the piece count, the background help and the outline; the Save arrow saves the
// settings box and brings the carousel back. Built hidden with the title, shown by fading.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/connection.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "engine/input/touch.h"

namespace shell {
class App;
}

namespace menu {

// The settings as the panel shows them (read from the settings box when the title is built).
struct PanelSettings {
    int numberofpieces = 9;
    bool backhelp = true;
    bool outline = true;
};

// The piece counts in the order a tap on the piece sample steps through them.
inline constexpr std::array<int, 5> kPieceCycle{9, 12, 16, 20, 24};

// What the panel needs of the title around it.
struct PanelHooks {
    std::function<void()> pressSound;
    // The Save arrow was released: save and close.
    std::function<void()> save;
};

class SettingsPanel {
  public:
    // Makes every object at alpha 0. The Save arrow and label stand at `saveX`, the Save arrow a
    // point above the settings button's `settingsY` and the label 30 points below it.
    SettingsPanel(shell::App& app, PanelSettings settings, float saveX, float settingsY,
                  PanelHooks hooks);
    // Asks for the panel's pictures and texts to be made ready ahead of its construction.
    static void prepare(shell::App& app, PanelSettings settings);

    // The objects, in the title's layer order.
    engine::ImagePtr pieceSample, backgroundSample, outlineSample;
    std::array<engine::ImagePtr, 5> pieceOverlays;  // kPieceCycle order
    engine::ImagePtr backgroundOverlay, outlineOverlay;
    std::shared_ptr<engine::Text> saveLabel, backgroundState, outlineState, piecesLabel, numberText,
        backgroundLabel, outlineLabel;
    engine::ImagePtr saveArrow;

    // Registers the touch listeners of the Save arrow and the three samples.
    void listen();
    void stopListening();

    // Fades the panel in as the settings stand, or out, over 600 ms. fadeIn() gives the objects
    // that it fades in.
    std::vector<const engine::DisplayObject*> fadeIn();
    void fadeOut();
    // The outline drawings (the piece overlays and the outline overlay), those the panel opens
    // with first: big and slow to decode, but mostly clear.
    std::vector<engine::ImagePtr> outlines() const;

    const PanelSettings& settings() const { return settings_; }

    // The handlers of the samples, also run by tests of a tap.
    void piecestouched();
    void backhelptouched();
    void outlinetouched();

  private:
    // A control that acts on the release of its own press wherever the finger is.
    struct Control {
        engine::DisplayObject* object = nullptr;
        bool dims = false;
        bool active = false;
        std::function<void()> action;
    };
    bool handle(Control& control, const engine::TouchEvent& e);
    engine::Image* currentOverlay() const;
    void fade(engine::DisplayObject& object, float alpha);
    void setAlpha(engine::DisplayObject& object, float alpha);

    shell::App& app_;
    PanelSettings settings_;
    PanelHooks hooks_;
    Control save_, pieces_, backhelp_, outline_;
    std::vector<engine::Connection> listeners_;
};

}  // namespace menu
