// The random player over the whole game: a few short seeds in the suite (also under the
// sanitizers); scripts/monkey runs the long ones through MonkeyRun.FromEnvironment.
#include "monkey.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ShortRun {
    std::uint64_t seed;
    int frames;
    int startPieces;
};

void PrintTo(const ShortRun& r, std::ostream* os) {
    *os << "seed " << r.seed << ", " << r.frames << " frames, " << r.startPieces << " pieces";
}

class MonkeyShort : public ::testing::TestWithParam<ShortRun> {};

TEST_P(MonkeyShort, KeepsEveryInvariant) {
    const ShortRun run = GetParam();
    const monkey::MonkeyReport report = monkey::runMonkey({run.seed, run.frames, run.startPieces});
    std::cout << report.summary() << "\n";
    ASSERT_TRUE(report.ok) << report.summary();
    EXPECT_EQ(report.framesRun, run.frames);
    // The run went somewhere: past the splash, into puzzles and back.
    EXPECT_GE(report.sceneChanges, 3) << report.summary();
    EXPECT_GT(report.piecesPlaced, 0) << report.summary();
}

// Each piece count once; 9 and 12 fill the tray, 16 to 24 refill and shuffle.
INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyShort,
                         ::testing::Values(ShortRun{1, 2000, 9}, ShortRun{2, 2000, 12},
                                           ShortRun{3, 2000, 16}, ShortRun{4, 2000, 20},
                                           ShortRun{5, 2000, 24}),
                         [](const auto& info) { return "seed" + std::to_string(info.param.seed); });

TEST(MonkeyReplay, SameSeedPlaysTheSameGame) {
    const auto a = monkey::runMonkey({11, 1000, 16});
    const auto b = monkey::runMonkey({11, 1000, 16});
    ASSERT_TRUE(a.ok) << a.summary();
    EXPECT_EQ(a.summary(), b.summary());
}

// scripts/monkey: PELLIMORE_MONKEY_SEEDS="1 2 3" PELLIMORE_MONKEY_FRAMES=100000.
TEST(MonkeyRun, FromEnvironment) {
    const char* seeds = std::getenv("PELLIMORE_MONKEY_SEEDS");
    const char* frames = std::getenv("PELLIMORE_MONKEY_FRAMES");
    if (!seeds || !frames) GTEST_SKIP() << "set PELLIMORE_MONKEY_SEEDS and PELLIMORE_MONKEY_FRAMES";
    std::istringstream list(seeds);
    std::uint64_t seed = 0;
    bool allOk = true;
    while (list >> seed) {
        const auto report = monkey::runMonkey({seed, std::atoi(frames), 0});
        std::cout << report.summary() << std::endl;
        allOk = allOk && report.ok;
    }
    EXPECT_TRUE(allOk);
}

}  // namespace
