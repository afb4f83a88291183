// The hardware back key: on the title it asks whether to leave the app; anywhere else it raises
// `switchscene` for 350 ms, which the scenes poll to go back to the title.
#pragma once

#include "engine/core/connection.h"
#include "engine/input/touch.h"

namespace shell {

class App;

inline constexpr double kSwitchScenePulseMs = 350;

// The key listener: true for the back key's press (handled), false for everything else,
// including the back key's release.
bool onKeyEvent(App& app, const engine::KeyEvent& event);

// Installs onKeyEvent unless the flavour leaves the back key to the platform (appleapp); the
// returned handle removes it.
[[nodiscard]] engine::Connection installBackKey(App& app);

}  // namespace shell
