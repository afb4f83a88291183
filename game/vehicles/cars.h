// The vehicle rigs: builds the ten cartoon vehicles into caller-supplied groups
// and animates their parts (wheels, eye blinks, siren lights, the penguin's
// wing and outfits). One Cars lives per run, as a service of the Runtime, so
// its slot table and blink counters outlive scenes.
//
//   pellimore::Cars& c = pellimore::cars(rt);
//   auto g = engine::Group::create();
//   c.makefiretruck(0.7, g, false, false);   // hidden; the caller shows it
//   c.rotatefiretruck(5); c.blinkfiretruck(); c.firetrucksiren(); c.firetruckcleanup();
//   const VehicleOperations* ops = c.operations("firetruck");  // by vehicle name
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

namespace pellimore {

// The operations of one vehicle kind, bound to the run's Cars. Operations a
// kind lacks (rotate of a plane, siren of a car) are empty.
struct VehicleOperations {
    std::string_view vehicle;  // "firetruck", "policecar", ..., as in the rig layouts
    int index = 0;             // 1 fire truck ... 10 penguin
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
    void rotatefiretruck(double deg) { rotate(1, deg); }
    void rotatepolicecar(double deg) { rotate(2, deg); }
    void rotatepurplecar(double deg) { rotate(3, deg); }
    void rotateredvw(double deg) { rotate(4, deg); }
    void rotateyellowvw(double deg) { rotate(5, deg); }
    void rotatetealcar(double deg) { rotate(6, deg); }
    // The back wheel turns 0.63 times as far as the front one.
    void rotatetractor(double deg) { rotate(7, deg); }

    // ---- blink: the per-frame eye-blink step.
    void blinkfiretruck() { blink(1); }
    void blinkpolicecar() { blink(2); }
    void blinkpurplecar() { blink(3); }
    void blinkredvw() { blink(4); }
    void blinkyellowvw() { blink(5); }
    void blinktealcar() { blink(6); }
    void blinktractor() { blink(7); }
    void blinkyellowplane() { blink(8); }
    void blinkredplane() { blink(9); }
    // One chance in 100 of a wing wave, then the blink step.
    void blinkpenguin();

    // ---- sirens: start the light flashing for good (also on a hidden rig).
    void firetrucksiren() { siren(1); }
    void policecarsiren() { siren(2); }

    // ---- cleanup: drops the run's hold on the vehicle's image sheet, nothing more.
    void firetruckcleanup() { cleanup(1); }
    void policecarcleanup() { cleanup(2); }
    void purplecarcleanup() { cleanup(3); }
    void redvwcleanup() { cleanup(4); }
    void yellowvwcleanup() { cleanup(5); }
    void tealcarcleanup() { cleanup(6); }
    void tractorcleanup() { cleanup(7); }
    void yellowplanecleanup() { cleanup(8); }
    void redplanecleanup() { cleanup(9); }
    void penguincleanup() { cleanup(10); }

    // A new random outfit for the penguin (scarf and earmuffs on or off).
    void changepenguin();

    // ---- the table of named operations
    std::span<const VehicleOperations> operationTable() const { return table_; }
    // By vehicle name ("firetruck", ..., "penguin"); nullptr for an unknown name.
    const VehicleOperations* operations(std::string_view vehicle) const;

    // ---- by vehicle index (1..10), for callers that hold an index
    void make(int index, double scale, const engine::GroupPtr& group, bool partsDraggable,
              bool groupDraggable, const std::string& emitterName = {});
    void rotate(int index, double deg);
    void blink(int index);
    void siren(int index);
    void cleanup(int index);

    // ---- state, for tests and tools
    int blinkcount(int index) const { return blinkcount_.at(slotOf(index)); }
    bool holdsSheet(int index) const { return carimagesheets_.at(slotOf(index)) != nullptr; }
    // The part in rig slot 1..39 of the latest make, or nullptr once it is gone.
    std::shared_ptr<engine::Image> part(int slot) const;
    // The random source of blinks, waves and outfits (seeded from the run's seed).
    engine::Random& random() { return random_; }

  private:
    struct Slot {
        std::weak_ptr<engine::Image> image;  // a Sprite for sprite parts
        double turnRatio = 0;                // wheels only
    };

    static std::size_t slotOf(int index);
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
