// Entry point. Until the game's start-up lands, this opens the window with a
// small demo group of display objects, and says so.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "engine/input/input.h"

int main(int argc, char** argv) {
    try {
        engine::RuntimeOptions options;
        options.backend = engine::BackendKind::Window;
        options.windowWidth = 960;
        options.windowHeight = 640;
        options.assetPaths = {PELLIMORE_ASSETS_DIR, PELLIMORE_INSTALL_ASSETS_DIR};
        int frameLimit = 0;  // --frames N: stop after N frames (for smoke runs)
        for (int i = 1; i + 1 < argc; ++i)
            if (std::string(argv[i]) == "--frames") frameLimit = std::atoi(argv[i + 1]);
        auto rt = engine::Runtime::create(options);
        std::puts("pellimore: the game is not built yet; showing the engine demo group");

        auto demo = engine::Group::create();
        demo->name = "demo";
        demo->x = 240;
        demo->y = 160;
        rt->stage().insert(demo);
        auto back = engine::Rect::create(0, 0, 480, 320);
        back->fill = {0.55f, 0.8f, 0.95f, 1};
        demo->insert(back);
        const engine::Color colours[] = {
            {0.95f, 0.3f, 0.25f, 1}, {1, 0.8f, 0.2f, 1}, {0.3f, 0.75f, 0.4f, 1}};
        std::vector<std::shared_ptr<engine::Rect>> boxes;
        for (int i = 0; i < 3; ++i) {
            auto box = engine::Rect::create(-120.0f + 120 * i, 0, 80, 80);
            box->fill = colours[i];
            box->strokeWidth = 4;
            box->strokeColor = {0.15f, 0.15f, 0.2f, 1};
            demo->insert(box);
            boxes.push_back(box);
        }
        // Tap a box: it fades and comes back.
        std::vector<engine::Connection> taps;
        for (auto& box : boxes) {
            std::weak_ptr<engine::Rect> weak = box;
            taps.push_back(box->addTouchListener([weak, &rt](const engine::TouchEvent& e) {
                if (e.phase != engine::TouchPhase::Began) return true;
                rt->tweens().to(weak, {.alpha = 0.3f}, {.time = 300, .onComplete = [weak, &rt] {
                                                            rt->tweens().to(weak, {.alpha = 1.f},
                                                                            {.time = 300});
                                                        }});
                return true;
            }));
        }
        auto spin = rt->frameListeners().add([&boxes](const engine::FrameEvent&) {
            for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->rotation += 1.5f * (i + 1);
        });
        auto quit = rt->input().addKeyListener([&rt](const engine::KeyEvent& e) {
            if (e.key != engine::Key::Back) return false;
            rt->quit();
            return true;
        });
        if (frameLimit > 0) {
            for (int i = 0; i < frameLimit && !rt->quitRequested(); ++i) rt->step();
        } else {
            rt->run();
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pellimore: %s\n", e.what());
        return 1;
    }
}
