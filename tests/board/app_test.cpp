// The puzzle scenes inside the whole app: reached by name through the scene
// manager, played with the real vehicle rigs, and left for the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/input/input.h"
#include "game/pieces/piecesets.h"
#include "game/puzzles/puzzles.h"
#include "support/app_boot.h"
#include "support/puzzle_play.h"

namespace {

class EveryPuzzle : public testing::TestWithParam<int> {};

TEST_P(EveryPuzzle, OpensByNamePlaysThroughAndGoesBackToTheTitle) {
    const int number = GetParam();
    const auto shots = harness::screenshotFolder();
    const bool shoot = shots.has_value();
    harness::BootOptions options;
    // Big frames cost time: only when a person will look at them.
    if (shoot) options.runtime = harness::headlessOptions(960, 640);
    auto a = harness::bootApp(std::move(options));
    a->toTitle();
    const std::string name = "puzzle" + std::to_string(number);
    a->enter(name);
    ASSERT_TRUE(a->app().scenes().isLoaded(name));
    auto cover = a->find("cover");
    ASSERT_TRUE(cover);
    EXPECT_FALSE(cover->isVisible);

    harness::solveOnScreen(*a, 9);
    a->frames(150);
    if (shoot) a->screenshot(*shots / (name + "-finished.png"));
    EXPECT_TRUE(cover->isVisible);
    const pellimore::SceneConfig& record = *pellimore::sceneconfig(number);
    for (pellimore::Reveal entry : record.revealorder) {
        if (!pellimore::isVehicle(entry)) continue;
        auto rig = a->find(std::string(pellimore::vehicleName(pellimore::revealedVehicle(entry))));
        ASSERT_TRUE(rig) << pellimore::vehicleName(pellimore::revealedVehicle(entry));
        EXPECT_TRUE(rig->isVisible);
    }
    const auto& log = a->audioLog();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const engine::audio::AudioEvent& e) {
        return e.file == "applause.wav";
    }));

    a->back();
    a->frames(5);  // the poll sees the flag, then 100 ms to the change
    EXPECT_TRUE(a->app().scenes().isChangingScene());
    a->settle();
    EXPECT_TRUE(a->app().scenes().isLoaded("title"));
    EXPECT_FALSE(a->app().scenes().isLoaded(name));
}

INSTANTIATE_TEST_SUITE_P(Puzzles, EveryPuzzle, testing::Range(1, 13));

}  // namespace
