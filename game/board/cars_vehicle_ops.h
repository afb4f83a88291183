// The board's vehicle operations on the run's vehicle unit (game/vehicles).
#pragma once

#include "game/board/board_services.h"

namespace engine {
class Runtime;
}

namespace pellimore::board {

// Adapter that lets the scene depend on VehicleOps alone, so tests can put their own
// implementation in BoardServices.
class CarsVehicleOps final : public VehicleOps {
  public:
    explicit CarsVehicleOps(engine::Runtime& runtime) : runtime_(runtime) {}
    void make(Vehicle v, double scale, const std::shared_ptr<engine::Group>& rig) override;
    void rotate(Vehicle v, double degrees) override;
    void blink(Vehicle v) override;
    void siren(Vehicle v) override;
    void cleanup(Vehicle v) override;
    void changepenguin() override;

  private:
    // Held by reference and used on every call, so the runtime must outlive this object.
    engine::Runtime& runtime_;
};

}  // namespace pellimore::board
