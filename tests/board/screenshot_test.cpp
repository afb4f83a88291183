// Screenshots of the board for a person to look at: written only when
// PELLIMORE_SCREENSHOTS names a folder. The checks hold either way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/display/group.h"
#include "support/board_fixture.h"

namespace {

using boardtest::BoardFixture;
using boardtest::BoardOptions;

void shoot(BoardFixture& f, const std::string& name) {
    if (const auto dir = harness::screenshotFolder()) f.h().screenshot(*dir / name);
}

TEST(Screens, DealtTrayHalfDoneBoardAndFinishedScene) {
    BoardOptions o;
    o.pieces = 12;
    if (harness::screenshotFolder()) {
        o.contentScale = 2;
        o.windowWidth = 960;
        o.windowHeight = 640;
    }
    BoardFixture f(std::move(o));
    f.h().frames(2);
    shoot(f, "board-dealt-tray.png");
    EXPECT_EQ(f.trayPieces().size(), 12u);

    for (int i = 0; i < 6; ++i) {
        const int k = f.trayPieces().front();
        f.dragPiece(k, f.target(k));
    }
    // One more piece held up, half way to the board.
    const int held = f.trayPieces().front();
    const engine::Point grab = f.grabPoint(held);
    f.h().touchDown(1, grab.x, grab.y);
    f.h().frames(1);
    f.h().touchMove(1, 200, 200);
    f.h().frames(6);
    shoot(f, "board-half-done.png");
    f.h().touchUp(1, 200, 200);
    f.h().frames(20);
    EXPECT_EQ(f.scene().placedcount(), 6);

    f.solve();
    f.h().frames(150);
    shoot(f, "board-finished.png");
    EXPECT_TRUE(f.scene().rewardactive());
    EXPECT_FALSE(f.scene().stars().empty());
}

}  // namespace
