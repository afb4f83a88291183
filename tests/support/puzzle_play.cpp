/*
 * Drives the booted game by touches and frames alone, reading piece and cover state back from the
 * display objects. playedThrough boots the app, enters the puzzle and hands over to solveOnScreen,
 * whose callback gives it the moment for the picture. Failed checks are recorded without stopping
 * the run, so a caller still gets its app back.
 */
#include "puzzle_play.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/display/group.h"
#include "engine/display/sprite.h"
#include "engine/input/input.h"
#include "game/pieces/piecesets.h"

namespace harness {

void solveOnScreen(Harness& a, int n, const std::function<void()>& beforeLastDrop) {
    // `n` must have a piece layout, since the result is dereferenced at once.
    const pellimore::PieceLayout& layout = *pellimore::pieceLayout(n);
    // Allows three drops a piece on average (27 for 9 pieces), so a piece that never settles
    // cannot loop for ever.
    for (int guard = 0; guard < 3 * n; ++guard) {
        std::shared_ptr<engine::DisplayObject> piece;
        int k = 0, left = 0;
        for (int i = 1; i <= n; ++i) {
            auto p = a.find("piece" + std::to_string(i));
            // A piece that is hidden or no longer listens for touches counts as done. The lowest
            // number still open goes next.
            if (!p || !p->isVisible || !p->hasTouchListeners()) continue;
            ++left;
            if (!piece) piece = p, k = i;
        }
        if (!piece) return;
        a.frames(20);
        // A point of the piece that takes the touch, near its anchor.
        engine::Point grab{piece->x, piece->y};
        bool found = false;
        // Tries squares growing by half a unit, up to 20 units each way, so the touch lands as
        // near the anchor as the grid allows.
        for (int r = 0; r <= 40 && !found; ++r)
            for (int dy = -r; dy <= r && !found; ++dy)
                for (int dx = -r; dx <= r && !found; ++dx) {
                    const float x = piece->x + float(dx) * 0.5f, y = piece->y + float(dy) * 0.5f;
                    // The piece must be the front target, or another one lying over it would be
                    // picked up instead.
                    const auto t = a.rt().input().touchTargetsAt(x, y);
                    if (!t.empty() && t.front() == piece) grab = {x, y}, found = true;
                }
        if (!found) {
            ADD_FAILURE() << "no point of piece " << k << " takes a touch";
            return;
        }
        const auto target = layout.piece(k).target;
        // Keeps the finger's offset from the anchor: a piece held 3 units right of it, with its
        // target at (100, 80), is let go at (103, 80).
        const engine::Point to{float(target.x) + grab.x - piece->x,
                               float(target.y) + grab.y - piece->y};
        // Carried over a few frames, as a hand does, so that it lands at full size.
        a.touchDown(0, grab.x, grab.y);
        a.frames(1);
        a.touchMove(0, to.x, to.y);
        a.frames(5);
        // Runs again if the last piece does not stay and has to be dropped once more.
        if (left == 1 && beforeLastDrop) beforeLastDrop();
        a.touchUp(0, to.x, to.y);
        a.frames(1);
    }
}

std::filesystem::path screenshotsDir() {
    const char* dir = std::getenv("PELLIMORE_SCREENSHOTS");
    // A variable set to nothing counts as unset.
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path();
}

std::unique_ptr<BootedApp> playedThrough(int n, int scale) {
    BootOptions options;
    options.runtime = headlessOptions(480 * scale, 320 * scale);
    auto a = bootApp(std::move(options));
    a->toTitle();
    const std::string name = "puzzle" + std::to_string(n);
    a->enter(name);
    EXPECT_TRUE(a->app().scenes().isLoaded(name));
    const std::filesystem::path dir = screenshotsDir();
    const std::string variant = scale == 4 ? "@4x" : scale == 2 ? "@2x" : "";
    solveOnScreen(*a, 9, [&] {
        if (!dir.empty()) a->screenshot(dir / (name + variant + "-picture.png"));
    });
    EXPECT_TRUE(a->find("cover")->isVisible);
    a->frames(20);  // the reward slots have faded in and take touches
    return a;
}

bool lightsOn(Harness& a, const std::string& rig) {
    auto group = std::dynamic_pointer_cast<engine::Group>(a.find(rig));
    if (!group) return false;
    // The first sprite whose name ends in " siren" decides; a rig without one counts as dark.
    for (const auto& part : group->children())
        if (part->name.ends_with(" siren"))
            if (auto s = std::dynamic_pointer_cast<engine::Sprite>(part)) return s->isPlaying();
    return false;
}

}  // namespace harness
