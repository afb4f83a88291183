#include "game/rewards/single_lane_traffic.h"

#include <array>

#include "engine/display/group.h"
#include "game/rewards/lane_rules.h"

namespace pellimore::rewards {

namespace {

constexpr std::array<board::RewardSlot, 1> kSlots{board::RewardSlot::Traffic};

class SingleLaneTraffic final : public board::RewardFeature {
  public:
    explicit SingleLaneTraffic(const SceneConfig& record)
        : side_(singleLaneSide(record.scrollleft)) {}

    std::string_view name() const override { return "single-lane traffic"; }

    // Whatever the record says of them, the lane's three vehicles are built.
    void switchOnVehicles(board::RewardScene& scene) override {
        for (Vehicle v : side_.rule.vehicles) scene.vehicle(v).entry.on = true;
    }

    // The lane's own places and wheel turn replace the entries' before anything
    // shows; the siren vehicle's light runs from here on, hidden or not.
    void afterRigs(board::RewardScene& scene) override {
        for (std::size_t k = 0; k < side_.rule.vehicles.size(); ++k) {
            board::VehicleState& state = scene.vehicle(side_.rule.vehicles[k]);
            state.entry.x = side_.parking[k].x;
            state.entry.y = side_.parking[k].y;
            state.entry.rotaterate = side_.rotaterate;
            state.rig->x = static_cast<float>(side_.parking[k].x);
            state.rig->y = static_cast<float>(side_.parking[k].y);
        }
        scene.vehicleOps().siren(side_.rule.vehicles[0]);
    }

    std::span<const board::RewardSlot> slots() const override { return kSlots; }

    // `trafficevent`.
    void step(board::RewardSlot, board::RewardScene& scene) override {
        const int picked = startPass(lane_, [&scene] { return scene.random(1, 3); });
        if (picked) {
            // Every pick cuts the passing siren; the siren vehicle sounds anew.
            board::OwnedChannel& siren = scene.channel(board::SoundOwner::passingsiren);
            if (picked == 1)
                siren.play(scene.sounds().siren);
            else
                siren.stop();
        }
        engine::Group& rig = *scene.vehicle(crossing(side_.rule, lane_)).rig;
        double x = rig.x;
        movePass(side_.rule, lane_, x, scene.drive().lastFrameSpeed());
        rig.x = static_cast<float>(x);
    }

  private:
    const LaneSide& side_;
    TrafficState lane_;
};

}  // namespace

std::unique_ptr<board::RewardFeature> makeSingleLaneTraffic(const SceneConfig& record) {
    if (!record.traffic || record.trafficlanes) return nullptr;
    return std::make_unique<SingleLaneTraffic>(record);
}

}  // namespace pellimore::rewards
