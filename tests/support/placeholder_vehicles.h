// Stand-in vehicle rigs for board tests (a coloured body and two wheels) that
// count the operations the scene calls. The game uses CarsVehicleOps.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/board/board_services.h"

namespace engine {
class Rect;
}

namespace pellimore::board {

class PlaceholderVehicles final : public VehicleOps {
  public:
    void make(Vehicle v, double scale, const std::shared_ptr<engine::Group>& rig) override;
    void rotate(Vehicle v, double degrees) override;
    void blink(Vehicle v) override;
    void siren(Vehicle v) override;
    void cleanup(Vehicle v) override;
    void changepenguin() override { ++outfits_; }

    // The tractor's make creates its smoke emitter "smoke1" through this, as
    // the real tractor does in the particle engine.
    std::function<void(const std::string& emitter)> makeSmoke;

    // What the scene asked for, per vehicle (tests read these).
    struct Calls {
        int make = 0, rotate = 0, blink = 0, siren = 0, cleanup = 0;
        double lastRotate = 0;
    };
    const Calls& calls(Vehicle v) const { return calls_[static_cast<size_t>(v)]; }
    int outfits() const { return outfits_; }
    // Every siren-light start, in the order asked.
    const std::vector<Vehicle>& sirens() const { return sirens_; }
    // Every clean-up, in the order asked.
    const std::vector<Vehicle>& cleanups() const { return cleanups_; }
    // The vehicles made, in call order.
    const std::vector<Vehicle>& made() const { return made_; }

  private:
    struct Parts {
        std::weak_ptr<engine::Rect> light;
        std::weak_ptr<engine::DisplayObject> wheels[2];
    };
    std::array<Calls, vehicleCount> calls_{};
    std::array<Parts, vehicleCount> parts_{};
    int outfits_ = 0;
    std::vector<Vehicle> sirens_;
    std::vector<Vehicle> cleanups_;
    std::vector<Vehicle> made_;
};

}  // namespace pellimore::board
