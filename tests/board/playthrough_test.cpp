// Puzzle 1 played from the dealt tray to the reward scene at every piece count.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "support/board_fixture.h"

namespace {

using boardtest::BoardFixture;
using boardtest::BoardOptions;
using pellimore::Vehicle;

class PlayThrough : public testing::TestWithParam<int> {};

TEST_P(PlayThrough, EveryPieceSnapsAndTheRewardSceneFollows) {
    const int n = GetParam();
    BoardOptions o;
    o.pieces = n;
    BoardFixture f(std::move(o));
    auto& scene = f.scene();
    ASSERT_EQ(scene.pieceCount(), n);
    EXPECT_EQ(static_cast<int>(f.trayPieces().size()), n == 9 ? 9 : 12);

    f.audio().clearLog();
    f.solve();
    ASSERT_EQ(scene.placedcount(), n);
    EXPECT_TRUE(scene.rewardactive());
    EXPECT_TRUE(scene.starsactive());

    // Every snap chimed and sparkled; the last chime is followed by applause.
    const auto played = f.played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "chime.wav"), n);
    EXPECT_EQ(std::count(played.begin(), played.end(), "return1.wav"), 0);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), "applause.wav");
    EXPECT_EQ(f.effects().emitter("E1")->starts, n);

    // Pieces gone (their masked copies with them), cover and fire truck shown, buttons fading in.
    for (int k = 1; k <= n; ++k) {
        EXPECT_FALSE(scene.pieceImage(k)->isVisible) << k;
        EXPECT_FALSE(scene.pieceImage(k)->holdsDrawnCopy()) << k;
        EXPECT_TRUE(scene.pieceState(k).placed);
    }
    auto cover = f.h().find("cover");
    auto truck = scene.vehicle(Vehicle::firetruck).rig;
    ASSERT_TRUE(cover && truck);
    EXPECT_TRUE(cover->isVisible);
    EXPECT_TRUE(truck->isVisible);

    // The reward layer, bottom to top: cover, fire truck, siren, horn, frame, back.
    const std::vector<std::string> order = {"cover",      "firetruck",  "sirenbutton",
                                            "hornbutton", "boardframe", "backbutton"};
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(f.drawIndex(*f.h().find(order[i - 1])), f.drawIndex(*f.h().find(order[i])))
            << order[i - 1] << " below " << order[i];

    f.h().frames(19);  // 600 ms after completion
    EXPECT_NEAR(f.h().find("sirenbutton")->alpha, 1.0, 1e-4);
    EXPECT_NEAR(f.h().find("hornbutton")->alpha, 1.0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Counts, PlayThrough, testing::Values(9, 12, 16, 20, 24));

}  // namespace
