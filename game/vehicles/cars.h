// The vehicle rigs: builds the ten cartoon vehicles into caller-supplied groups
// and animates their parts (wheels, eye blinks, siren lights, the penguin's
// wing and outfits). One Cars lives per run, as a service of the Runtime, so
// its slot table and blink counters outlive scenes.
//
//   pellimore::Cars& c = pellimore::cars(rt);
//   auto g = engine::Group::create();
//   c.makefiretruck(0.7, g, false, false);   // hidden; the caller shows it
//   c.rotatefiretruck(5); c.blinkfiretruck(); c.firetrucksiren(); c.firetruckcleanup();
//   const VehicleOperations& ops = c.operations(Vehicle::firetruck);
//
// Parts are held weakly: once a scene's group is gone, operations on its rig
// quietly do nothing.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/connection.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/image_sheet.h"
#include "engine/display/sprite.h"
#include "game/vehicles/carsprites/rigs.h"
#include "game/vehicles/vehicle.h"

namespace pellimore {

// The operations of one vehicle kind, bound to the run's Cars. Operations a
// kind lacks (rotate of a plane, siren of a car) are empty.
struct VehicleOperations {
    Vehicle vehicle = Vehicle::firetruck;
    // (scale, group, partsDraggable, groupDraggable, emitterName); only the
    // tractor uses the emitter name, for its smoke.
    std::function<void(double, const engine::GroupPtr&, bool, bool, const std::string&)> make;
    std::function<void(double)> rotate;
    std::function<void()> blink;
    std::function<void()> siren;
    std::function<void()> cleanup;
};

class Cars : public engine::Service {
  public:
    explicit Cars(engine::Runtime& runtime);
    ~Cars() override;

    // ---- make: builds the rig into `group` (empty, the caller's), hidden
    // unless groupDraggable.
    void makefiretruck(double scale, const engine::GroupPtr& group, bool partsDraggable,
                       bool groupDraggable);
    void makepolicecar(double scale, const engine::GroupPtr& group, bool partsDraggable,
                       bool groupDraggable);
    void makepurplecar(double scale, const engine::GroupPtr& group, bool partsDraggable,
                       bool groupDraggable);
    void makeredvw(double scale, const engine::GroupPtr& group, bool partsDraggable,
                   bool groupDraggable);
    void makeyellowvw(double scale, const engine::GroupPtr& group, bool partsDraggable,
                      bool groupDraggable);
    void maketealcar(double scale, const engine::GroupPtr& group, bool partsDraggable,
                     bool groupDraggable);
    // Also creates the smoke emitter `emitterName` in the particle engine (idle).
    void maketractor(double scale, const engine::GroupPtr& group, bool partsDraggable,
                     bool groupDraggable, const std::string& emitterName);
    void makeyellowplane(double scale, const engine::GroupPtr& group, bool partsDraggable,
                         bool groupDraggable);
    void makeredplane(double scale, const engine::GroupPtr& group, bool partsDraggable,
                      bool groupDraggable);
    void makepenguin(double scale, const engine::GroupPtr& group, bool partsDraggable,
                     bool groupDraggable);

    // ---- rotate: adds deg to both wheels (positive turns clockwise).
    void rotatefiretruck(double deg) { rotate(Vehicle::firetruck, deg); }
    void rotatepolicecar(double deg) { rotate(Vehicle::police, deg); }
    void rotatepurplecar(double deg) { rotate(Vehicle::purplecar, deg); }
    void rotateredvw(double deg) { rotate(Vehicle::redvw, deg); }
    void rotateyellowvw(double deg) { rotate(Vehicle::yellowvw, deg); }
    void rotatetealcar(double deg) { rotate(Vehicle::tealcar, deg); }
    // The back wheel turns 0.63 times as far as the front one.
    void rotatetractor(double deg) { rotate(Vehicle::tractor, deg); }

    // ---- blink: the per-frame eye-blink step.
    void blinkfiretruck() { blink(Vehicle::firetruck); }
    void blinkpolicecar() { blink(Vehicle::police); }
    void blinkpurplecar() { blink(Vehicle::purplecar); }
    void blinkredvw() { blink(Vehicle::redvw); }
    void blinkyellowvw() { blink(Vehicle::yellowvw); }
    void blinktealcar() { blink(Vehicle::tealcar); }
    void blinktractor() { blink(Vehicle::tractor); }
    void blinkyellowplane() { blink(Vehicle::yellowplane); }
    void blinkredplane() { blink(Vehicle::redplane); }
    // One chance in 100 of a wing wave, then the blink step.
    void blinkpenguin();

    // ---- sirens: start the light flashing for good (also on a hidden rig).
    void firetrucksiren() { siren(Vehicle::firetruck); }
    void policecarsiren() { siren(Vehicle::police); }

    // ---- cleanup: drops the run's hold on the vehicle's image sheet, nothing more.
    void firetruckcleanup() { cleanup(Vehicle::firetruck); }
    void policecarcleanup() { cleanup(Vehicle::police); }
    void purplecarcleanup() { cleanup(Vehicle::purplecar); }
    void redvwcleanup() { cleanup(Vehicle::redvw); }
    void yellowvwcleanup() { cleanup(Vehicle::yellowvw); }
    void tealcarcleanup() { cleanup(Vehicle::tealcar); }
    void tractorcleanup() { cleanup(Vehicle::tractor); }
    void yellowplanecleanup() { cleanup(Vehicle::yellowplane); }
    void redplanecleanup() { cleanup(Vehicle::redplane); }
    void penguincleanup() { cleanup(Vehicle::penguin); }

    // A new random outfit for the penguin (scarf and earmuffs on or off).
    void changepenguin();

    // ---- the table of operations, in the unit's index order
    std::span<const VehicleOperations> operationTable() const { return table_; }
    const VehicleOperations& operations(Vehicle v) const { return table_[slotOf(v)]; }

    // ---- by vehicle, for callers that hold one
    void make(Vehicle v, double scale, const engine::GroupPtr& group, bool partsDraggable,
              bool groupDraggable, const std::string& emitterName = {});
    void rotate(Vehicle v, double deg);
    void blink(Vehicle v);
    void siren(Vehicle v);
    void cleanup(Vehicle v);

    // ---- state, for tests and tools
    int blinkcount(Vehicle v) const { return blinkcount_[slotOf(v)]; }
    bool holdsSheet(Vehicle v) const { return carimagesheets_[slotOf(v)] != nullptr; }
    // The part in rig slot 1..39 of the latest make, or nullptr once it is gone.
    std::shared_ptr<engine::Image> part(int slot) const;
    // The random source of blinks, waves and outfits (seeded from the run's seed).
    engine::Random& random() { return random_; }

  private:
    struct Slot {
        std::weak_ptr<engine::Image> image;  // a Sprite for sprite parts
        double turnRatio = 0;                // wheels only
    };

    // The unit's per-vehicle tables stand in index order.
    static std::size_t slotOf(Vehicle v) { return std::size_t(vehicleIndex(v) - 1); }
    const engine::SheetLayout& layoutFor(const carsprites::RigLayout& rig);
    void makeDraggable(const engine::DisplayObjectPtr& object);
    void makeTractorSmoke(const std::string& emitterName);
    std::shared_ptr<engine::Sprite> sprite(int slot) const;

    engine::Runtime& runtime_;
    engine::Random random_;
    std::array<Slot, carsprites::slotCount> car_{};
    std::array<engine::ImageSheetPtr, 10> carimagesheets_{};
    std::array<int, 10> blinkcount_{};
    std::array<std::optional<engine::SheetLayout>, 10> descriptions_{};
    std::array<VehicleOperations, 10> table_{};
};

// The run's vehicle unit, made at first use.
Cars& cars(engine::Runtime& runtime);

}  // namespace pellimore
