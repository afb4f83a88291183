/*
 * Turns a back-key press into either an exit question or a short pulse of switchscene, depending
 * on whether "title" is loaded. Key releases and other keys are passed on by returning false.
 */
#include "game/shell/back_key.h"

#include <cstdlib>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "game/shell/app.h"

namespace shell {

bool onKeyEvent(App& app, const engine::KeyEvent& event) {
    if (event.key != engine::Key::Back || event.phase != engine::KeyPhase::Down) return false;
    if (app.scenes().isLoaded("title")) {
        // One question at a time: a second press while it is up changes nothing.
        if (app.alertShown()) return true;
        app.showAlert("Exit App", "Would you like to leave the app?", {"NO", "YES"},
                      [&app](int button) {
                          // Buttons count from 1, so 2 is "YES"; "NO" (1) and a dismissal (0) both
                          // leave the app running.
                          if (button == 2) app.stop(EXIT_SUCCESS);
                      });
    } else {
        app.switchscene = true;
        (void)app.runtime.timers().after(kSwitchScenePulseMs, app.lifetime(),
                                         [&app] { app.switchscene = false; });
    }
    return true;
}

engine::Connection installBackKey(App& app) {
    if (!app.flavourTraits().handlesBackKey) return {};
    return app.runtime.input().addKeyListener(
        [&app](const engine::KeyEvent& event) { return onKeyEvent(app, event); });
}

}  // namespace shell
