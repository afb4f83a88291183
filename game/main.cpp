// The game: a window, the start-up module, and the run loop until the app is asked to stop.
// `--frames N` stops after N frames (smoke runs).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/core/runtime.h"
#include "game/shell/startup.h"

int main(int argc, char** argv) {
    try {
        engine::RuntimeOptions options;
        options.backend = engine::BackendKind::Window;
        options.windowWidth = 960;
        options.windowHeight = 640;
        options.assetPaths = {PELLIMORE_ASSETS_DIR, PELLIMORE_INSTALL_ASSETS_DIR};
        int frameLimit = 0;
        for (int i = 1; i + 1 < argc; ++i)
            if (std::string(argv[i]) == "--frames") frameLimit = std::atoi(argv[i + 1]);
        auto runtime = engine::Runtime::create(options);
        shell::Game game(*runtime);
        if (frameLimit > 0) {
            for (int i = 0; i < frameLimit && !runtime->quitRequested(); ++i) runtime->step();
        } else {
            runtime->run();
        }
        return game.app().exitCode();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "[pellimore:shell] fault: the game could not run: %s\n", e.what());
        return EXIT_FAILURE;
    }
}
