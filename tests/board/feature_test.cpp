// Reward features plug into the scene at their fixed places: set-up steps,
// reveal entries, places of the reward frame, the buttons and the leave.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "support/board_fixture.h"

namespace {

using boardtest::BoardFixture;
using boardtest::BoardOptions;
using pellimore::Reveal;
using pellimore::Vehicle;
using pellimore::board::RewardScene;
using pellimore::board::RewardSlot;
using pellimore::board::SceneryTable;

// Logs every hook it gets, with what the scene looked like at that moment.
class LoggingFeature : public pellimore::board::RewardFeature {
  public:
    // A feature that claims nothing shares the frame's places with another.
    LoggingFeature(std::vector<std::string>& log, std::string tag, bool claims = true)
        : log_(log), tag_(std::move(tag)), claims_(claims) {}

    std::string_view name() const override { return "logging"; }
    pellimore::board::FeatureClaims claims() const override {
        if (!claims_) return {};
        return {.reveals = kReveals, .upperRight = true, .horn = true};
    }

    void switchOnVehicles(RewardScene& s) override {
        log("switchOnVehicles rig=" + std::to_string(bool(s.vehicle(Vehicle::firetruck).rig)));
        s.vehicle(Vehicle::firetruck).entry.on = true;  // a lane vehicle forced on
        s.vehicle(Vehicle::firetruck).entry.scale = 0.5;
    }
    void afterRigs(RewardScene& s) override {
        log("afterRigs rig=" + std::to_string(bool(s.vehicle(Vehicle::firetruck).rig)));
        s.vehicle(Vehicle::firetruck).rig->x = 700;  // parked off screen
    }
    void makeEffects(RewardScene&) override { log("makeEffects"); }
    void makeScenery(RewardScene&, SceneryTable& slots) override {
        log("makeScenery");
        for (int slot : {10, 3}) {
            auto r = engine::Rect::create(0, 0, 10, 10);
            r->name = "slot" + std::to_string(slot);
            slots[size_t(slot)] = r;
        }
    }
    void reveal(Reveal r, RewardScene&) override {
        log(std::string("reveal ") + (r == Reveal::snow ? "snow" : "lanelines"));
    }
    std::span<const RewardSlot> slots() const override { return kSlots; }
    void step(RewardSlot slot, RewardScene& s) override {
        log("step " + std::to_string(int(slot)));
        if (slot == RewardSlot::DriveSpeed) s.drive().setSpeed(2);
    }
    void afterVehicle(Vehicle v, RewardScene&) override {
        if (v == Vehicle::firetruck) log("afterVehicle firetruck");
    }
    TouchHandler upperRightHandler(RewardScene&) override {
        return [this](const engine::TouchEvent& e) {
            if (e.phase == engine::TouchPhase::Began) log("drive pressed");
            return false;
        };
    }
    void onHornPress(RewardScene&) override { log("horn lights"); }
    void onLeave(RewardScene&) override { log("leave"); }

  private:
    void log(const std::string& what) { log_.push_back(tag_ + what); }
    // Listed out of order on purpose: the board runs them in frame order.
    static constexpr RewardSlot kSlots[] = {RewardSlot::FrameRaise, RewardSlot::LaneLines,
                                            RewardSlot::Traffic, RewardSlot::DriveSpeed};
    static constexpr Reveal kReveals[] = {Reveal::snow, Reveal::lanelines};
    std::vector<std::string>& log_;
    std::string tag_;
    bool claims_;
};

std::vector<std::string> since(const std::vector<std::string>& log, size_t from) {
    return {log.begin() + std::ptrdiff_t(from), log.end()};
}

TEST(Features, PlugInAtTheirFixedPlaces) {
    std::vector<std::string> log;
    BoardOptions o;
    o.puzzle = 4;
    o.features.push_back(std::make_unique<LoggingFeature>(log, ""));
    BoardFixture f(std::move(o));

    // Set-up: lanes before the rigs, parking right after them, then effects and scenery.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
              (std::vector<std::string>{"switchOnVehicles rig=0", "afterRigs rig=1", "makeEffects",
                                        "makeScenery"}));
    auto truck = f.scene().vehicle(Vehicle::firetruck).rig;
    ASSERT_TRUE(truck);
    EXPECT_FLOAT_EQ(truck->x, 700);
    EXPECT_EQ(f.vehicles().calls(Vehicle::firetruck).make, 1);
    // Scenery slots go in hidden, in slot order, under the board.
    auto s3 = f.h().find("slot3"), s10 = f.h().find("slot10");
    ASSERT_TRUE(s3 && s10);
    EXPECT_FALSE(s3->isVisible);
    EXPECT_LT(f.drawIndex(*s3), f.drawIndex(*s10));
    EXPECT_LT(f.drawIndex(*s10), f.drawIndex(*f.h().find("boardback")));

    // Before completion no reward step runs.
    const size_t beforeSolve = log.size();
    f.h().frames(5);
    EXPECT_EQ(log.size(), beforeSolve);

    f.solve();
    // Reveal entries in record order: snow first, then the lane lines.
    auto reveal = since(log, beforeSolve);
    reveal.erase(std::remove_if(reveal.begin(), reveal.end(),
                                [](const std::string& s) { return s.rfind("reveal", 0) != 0; }),
                 reveal.end());
    EXPECT_EQ(reveal, (std::vector<std::string>{"reveal snow", "reveal lanelines"}));

    // One reward frame: traffic, drive, lane lines, the per-vehicle step, the frame raise.
    const size_t frameStart = log.size();
    f.h().frames(1);
    EXPECT_EQ(since(log, frameStart),
              (std::vector<std::string>{"step " + std::to_string(int(RewardSlot::Traffic)),
                                        "step " + std::to_string(int(RewardSlot::DriveSpeed)),
                                        "step " + std::to_string(int(RewardSlot::LaneLines)),
                                        "afterVehicle firetruck",
                                        "step " + std::to_string(int(RewardSlot::FrameRaise))}));
    // The wheels take the driving speed by their link (the yellow VW's is -1).
    EXPECT_DOUBLE_EQ(f.vehicles().calls(Vehicle::yellowvw).lastRotate, 0 + -1 * 2);

    // The upper-right slot is the feature's button; the siren never plays.
    f.h().frames(20);
    f.audio().clearLog();
    f.h().tap(443, 30, 4);
    f.h().tap(133, 30, 5);
    EXPECT_NE(std::find(log.begin(), log.end(), "drive pressed"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "horn lights"), log.end());
    const auto played = f.played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "siren.wav"), 0);
    EXPECT_EQ(std::count(played.begin(), played.end(), "vwhorn.wav"), 1);

    f.switchscene() = true;
    f.h().frames(1);
    EXPECT_EQ(log.back(), "leave");
    const size_t afterLeave = log.size();
    f.h().frames(5);
    EXPECT_EQ(log.size(), afterLeave) << "no reward step after leaving";
}

TEST(Features, TwoFeaturesAtOnePlaceRunInTableOrder) {
    std::vector<std::string> log;
    BoardOptions o;
    o.puzzle = 4;
    o.features.push_back(std::make_unique<LoggingFeature>(log, "a:"));
    o.features.push_back(std::make_unique<LoggingFeature>(log, "b:", false));
    BoardFixture f(std::move(o));
    f.solve();
    const size_t start = log.size();
    f.h().frames(1);
    const auto frame = since(log, start);
    ASSERT_GE(frame.size(), 2u);
    EXPECT_EQ(frame[0], "a:step " + std::to_string(int(RewardSlot::Traffic)));
    EXPECT_EQ(frame[1], "b:step " + std::to_string(int(RewardSlot::Traffic)));
}

}  // namespace
