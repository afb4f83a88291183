// The game: a window, the start-up module, and the run loop until the app is asked to stop.
// `--frames N` stops after N frames (smoke runs); with it, `--report-first-frame` prints the wall
// clock in ns at which the first frame was presented (for bench/shell_launch.sh).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/runtime.h"
#include "game/scene_table.h"
#include "game/shell/content.h"
#include "game/shell/startup.h"

int main(int argc, char** argv) {
    try {
        auto options = shell::contentRuntimeOptions(engine::BackendKind::Window, 960, 640);
        options.assetPaths = {PELLIMORE_ASSETS_DIR, PELLIMORE_INSTALL_ASSETS_DIR};
        int frameLimit = 0;
        bool reportFirstFrame = false;
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--frames" && i + 1 < argc) frameLimit = std::atoi(argv[++i]);
            if (arg == "--report-first-frame") reportFirstFrame = true;
        }
        auto runtime = engine::Runtime::create(options);
        shell::StartupConfig config;
        config.app.scenes = pellimore::gameScenes();
        // The moment of the present itself, not of this report: start-up goes on with its later
        // steps after the first present.
        auto report = [&] {
            if (!reportFirstFrame || runtime->drawnFrames() == 0) return;
            reportFirstFrame = false;
            const auto at = runtime->firstPresentAt().time_since_epoch();
            std::printf("first-frame-at-ns %lld\n",
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::nanoseconds>(at).count()));
            std::fflush(stdout);
        };
        shell::Game game(*runtime, std::move(config));
        report();  // start-up presents the splash before its later steps
        if (frameLimit > 0) {
            for (int i = 0; i < frameLimit && !runtime->quitRequested(); ++i) {
                runtime->step();
                report();
            }
        } else {
            runtime->run();
        }
        return game.app().exitCode();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "[pellimore:shell] fault: the game could not run: %s\n", e.what());
        return EXIT_FAILURE;
    }
}
