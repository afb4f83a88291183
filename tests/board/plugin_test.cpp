// The plug-in point's own rules: claims are exclusive, the drive speed is
// written in one place and read as this frame's or the last frame's, and the
// hook after the reveal list runs once.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/board_fixture.h"

namespace {

using boardtest::BoardFixture;
using boardtest::BoardOptions;
using pellimore::Reveal;
using pellimore::board::FeatureClaims;
using pellimore::board::RewardFeature;
using pellimore::board::RewardScene;
using pellimore::board::RewardSlot;

// The reveal entries live in the object because claims() hands out a view of them, which has to
// stay valid after the call returns.
class ClaimingFeature : public RewardFeature {
  public:
    ClaimingFeature(std::string name, std::vector<Reveal> reveals, bool upperRight, bool horn)
        : name_(std::move(name)),
          reveals_(std::move(reveals)),
          upperRight_(upperRight),
          horn_(horn) {}
    std::string_view name() const override { return name_; }
    FeatureClaims claims() const override {
        return {.reveals = reveals_, .upperRight = upperRight_, .horn = horn_};
    }

  private:
    std::string name_;
    std::vector<Reveal> reveals_;
    bool upperRight_, horn_;
};

// Both features get the same two flags, so a true flag is always a clash, while the reveal lists
// clash only where a and b share an entry.
std::vector<std::unique_ptr<RewardFeature>> pair(std::vector<Reveal> a, std::vector<Reveal> b,
                                                 bool upperRight, bool horn) {
    std::vector<std::unique_ptr<RewardFeature>> out;
    out.push_back(std::make_unique<ClaimingFeature>("first", std::move(a), upperRight, horn));
    out.push_back(std::make_unique<ClaimingFeature>("second", std::move(b), upperRight, horn));
    return out;
}

// Turns the outcome of checkClaims into text: the message of the logic_error it throws, or an
// empty string when the set is accepted. Another kind of exception is not caught here and fails
// the test.
std::string refusal(const std::vector<std::unique_ptr<RewardFeature>>& features) {
    try {
        pellimore::board::checkClaims(features);
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return {};
}

TEST(Claims, TwoFeaturesClaimingOneThingAreRefusedByName) {
    struct Case {
        const char* what;
        std::vector<Reveal> a, b;
        bool upperRight, horn;
        std::string names;  // empty: accepted
    };
    // In the first case snow stands second in one list and first in the other, so comparing the
    // lists position by position would miss it. The last case is the counter-check: the entries
    // differ, both flags are false, and no message may come.
    const Case cases[] = {
        {"one reveal entry",
         {Reveal::snow},
         {Reveal::lanelines, Reveal::snow},
         false,
         false,
         "snow"},
        {"the upper-right handler", {}, {}, true, false, "upper-right"},
        {"the horn handler", {}, {}, false, true, "horn"},
        {"different entries", {Reveal::windmill}, {Reveal::treestrips}, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = refusal(pair(c.a, c.b, c.upperRight, c.horn));
        if (c.names.empty()) {
            EXPECT_EQ(message, "");
            continue;
        }
        EXPECT_NE(message.find("\"first\""), std::string::npos) << message;
        EXPECT_NE(message.find("\"second\""), std::string::npos) << message;
        EXPECT_NE(message.find(c.names), std::string::npos) << message;
    }
    // The board's own entries are not for features.
    std::vector<std::unique_ptr<RewardFeature>> one;
    // One feature alone is enough here, so the refusal can't come from comparing features with
    // each other.
    one.push_back(std::make_unique<ClaimingFeature>(
        "cover-taker", std::vector<Reveal>{Reveal::cover}, false, false));
    EXPECT_NE(refusal(one).find("cover-taker"), std::string::npos);
}

TEST(Claims, ASceneRefusesConflictingFeaturesWhenMade) {
    BoardOptions o;
    // Both features claim the upper-right handler, and the exception has to leave the fixture's
    // constructor.
    o.features = pair({}, {}, true, false);
    EXPECT_THROW(BoardFixture f(std::move(o)), std::logic_error);
}

// Writes a rising speed in the drive step and records what the steps before
// and after it read.
class SpeedProbe : public RewardFeature {
  public:
    // One value per reward frame: the last frame's speed in traffic, this frame's speed in strips.
    std::vector<double> traffic, strips;
    int afterReveals = 0;
    std::vector<std::string> order;
    bool writeOutside = false;
    std::string refused;

    std::string_view name() const override { return "speed probe"; }
    FeatureClaims claims() const override { return {.reveals = kReveals}; }
    std::span<const RewardSlot> slots() const override { return kSlots; }
    void reveal(Reveal, RewardScene&) override { order.push_back("reveal"); }
    void afterReveal(RewardScene& s) override {
        ++afterReveals;
        order.push_back("after");
        // Completion runs before any reward frame: no speed yet.
        EXPECT_EQ(s.drive().speed(), 0);
    }
    // Each frame adds 1 to the speed the frame before left. From 4, the traffic step reads 4, the
    // drive step writes 5, the strips read 5, and the next frame's traffic reads 5.
    void step(RewardSlot slot, RewardScene& s) override {
        if (slot == RewardSlot::Traffic) traffic.push_back(s.drive().lastFrameSpeed());
        if (slot == RewardSlot::DriveSpeed) s.drive().setSpeed(s.drive().speed() + 1);
        if (slot == RewardSlot::TextureStrips) {
            strips.push_back(s.drive().speed());
            if (writeOutside) {
                // Caught inside the step so that the frame runs on and the test can look at the
                // speed afterwards.
                try {
                    s.drive().setSpeed(99);
                } catch (const std::logic_error& e) {
                    refused = e.what();
                }
            }
        }
    }

  private:
    static constexpr Reveal kReveals[] = {Reveal::texturestrips};
    // This is not the running order: the strips come first in the list, yet they must read what
    // the drive step wrote in the same frame.
    static constexpr RewardSlot kSlots[] = {RewardSlot::TextureStrips, RewardSlot::DriveSpeed,
                                            RewardSlot::Traffic};
};

TEST(DriveSpeed, TrafficSeesTheLastFrameLaterStepsThisFrame) {
    auto probe = std::make_unique<SpeedProbe>();
    // Taken before the pointer moves into the options: the move hands over ownership but leaves
    // the object where it is, so p still reaches the probe afterwards.
    SpeedProbe& p = *probe;
    BoardOptions o;
    o.puzzle = 9;  // a record whose reveal list holds the texture strips
    o.features.push_back(std::move(probe));
    BoardFixture f(std::move(o));
    f.solve();
    EXPECT_EQ(p.afterReveals, 1);
    EXPECT_EQ(p.order, (std::vector<std::string>{"reveal", "after"}));

    // Drops what solving may have recorded. For the same reason start is read from the scene below
    // and not taken to be 0.
    p.traffic.clear();
    p.strips.clear();
    const double start = f.scene().drive().speed();
    f.h().frames(3);
    EXPECT_EQ(p.traffic, (std::vector<double>{start, start + 1, start + 2}));
    EXPECT_EQ(p.strips, (std::vector<double>{start + 1, start + 2, start + 3}));
    // The wheels of the linked yellow VW bus (-1) follow this frame's speed.
    EXPECT_DOUBLE_EQ(f.vehicles().calls(pellimore::Vehicle::yellowvw).lastRotate, -(start + 3));

    p.writeOutside = true;
    f.h().frames(1);
    EXPECT_NE(p.refused, "");
    // This frame's drive step still adds its 1, which makes start + 4; the refused 99 must leave
    // no trace.
    EXPECT_EQ(f.scene().drive().speed(), start + 4);
    EXPECT_EQ(p.afterReveals, 1);
}

TEST(FeatureTable, EveryRecordGetsCompatibleFeaturesAndPuzzleOneNone) {
    for (int n = 1; n <= pellimore::puzzleCount; ++n) {
        SCOPED_TRACE(n);
        const pellimore::SceneConfig& record = *pellimore::sceneconfig(n);
        std::vector<std::unique_ptr<RewardFeature>> features;
        ASSERT_NO_THROW(features = pellimore::board::makeRewardFeatures(record));
        // Puzzle 1 switches no feature on.
        if (n == 1) {
            EXPECT_TRUE(features.empty());
        }
        std::vector<std::string_view> names;
        for (const auto& feature : features) {
            EXPECT_FALSE(feature->name().empty());
            names.push_back(feature->name());
            // A feature performs only reveal entries its record lists.
            for (Reveal entry : feature->claims().reveals)
                EXPECT_NE(std::find(record.revealorder.begin(), record.revealorder.end(), entry),
                          record.revealorder.end())
                    << feature->name();
        }
        // adjacent_find compares neighbours only, so the names are sorted first: a, b, a becomes
        // a, a, b and the repeat shows.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end())
            << "a feature made twice for one record";
    }
}

TEST(FeatureTable, EveryPuzzleRunsItsRewardSceneFromTheRealTable) {
    for (int n = 1; n <= pellimore::puzzleCount; ++n) {
        SCOPED_TRACE(n);
        BoardFixture f(boardtest::withGameFeatures(n));
        f.solve();
        ASSERT_TRUE(f.scene().rewardactive());
        f.h().frames(60);
        f.switchscene() = true;
        // Enough frames for the delayed scene change to arrive. Comparing the whole list also
        // catches a second change.
        f.h().frames(5);
        EXPECT_EQ(f.changes(), (std::vector<std::string>{"title"}));
    }
}

}  // namespace
