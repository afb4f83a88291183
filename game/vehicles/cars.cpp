/*
 * Builds each vehicle from its static rig table and animates it afterwards through numbered slots.
 * make() creates the images, inserts them into the caller's group and records weak references in
 * car_; rotate, blink, siren and changepenguin find their parts through those slots, so they act
 * on the latest make of a vehicle. The constructor fills a table of bound operations that lead to
 * the same methods. Blink counters, cached layouts and the random generator belong to the Cars
 * object and carry over from one make to the next.
 */
#include "game/vehicles/cars.h"

#include <cmath>
#include <stdexcept>

#include "engine/input/input.h"
#include "engine/input/touch.h"
#include "game/effects/particletime.h"

namespace pellimore {

namespace cs = carsprites;

namespace {

constexpr int kBlinkThreshold = 300;  // the eyes play once the count passes this
constexpr int kWaveChance = 100;      // the penguin waves on one draw in this many
constexpr int kWaveDraw = 21;

engine::SheetLayout toLayout(const Sheet& sheet) {
    engine::SheetLayout layout;
    layout.sheetContentWidth = sheet.sheetContentWidth;
    layout.sheetContentHeight = sheet.sheetContentHeight;
    layout.framesOnly = true;  // a vehicle's picture is only ever drawn a frame at a time
    // The values are passed by position, so their order has to match the fields of the engine's
    // frame struct.
    for (const FrameRecord& f : sheet.frames)
        layout.frames.push_back({f.x, f.y, f.width, f.height, f.trimmed, f.sourceX, f.sourceY,
                                 f.sourceWidth, f.sourceHeight});
    return layout;
}

engine::SpriteSequence toSequence(const cs::SequenceDef& s) {
    // Only the first frameCount entries of the frames array belong to the sequence; the rest must
    // not reach the engine.
    return {std::string(s.name),
            std::vector<int>(s.frames.begin(), s.frames.begin() + s.frameCount), double(s.timeMs),
            s.loopCount};
}

// The slot of a rig part: role within the vehicle's range.
int slotOfRole(const cs::RigLayout& rig, std::string_view role) {
    for (std::size_t i = 0; i < rig.parts.size(); ++i)
        if (rig.parts[i].role == role) return rig.firstSlot + static_cast<int>(i);
    // Slots start at 1, so 0 is free to mean that the rig has no such part; part() turns it into
    // null.
    return 0;
}

}  // namespace

Cars& cars(engine::Runtime& runtime) {
    return runtime.service<Cars>();
}

Cars::Cars(engine::Runtime& runtime)
    : runtime_(runtime), random_(runtime.options().seed ^ 0x9e3779b97f4a7c15ull) {
    // The bound operations capture this, so a copy of one must not be called after the Cars object
    // is gone.
    for (const cs::RigLayout& rig : cs::rigLayouts) {
        const Vehicle v = rig.vehicle;
        VehicleOperations& ops = table_[slotOf(v)];
        ops.vehicle = v;
        ops.make = [this, v](double scale, const engine::GroupPtr& group, bool parts, bool whole,
                             const std::string& emitter) {
            make(v, scale, group, parts, whole, emitter);
        };
        bool wheeled = false;
        for (const cs::RigPart& part : rig.parts) wheeled |= part.kind == cs::PartKind::wheel;
        // Without a wheel the function stays empty, and calling an empty std::function throws, so
        // callers test it first. The siren below follows the same rule.
        if (wheeled) ops.rotate = [this, v](double deg) { rotate(v, deg); };
        // Both branches are wrapped in std::function because two lambdas have different types and
        // could not share one conditional expression.
        ops.blink = v == Vehicle::penguin ? std::function<void()>([this] { blinkpenguin(); })
                                          : std::function<void()>([this, v] { blink(v); });
        if (slotOfRole(rig, "siren")) ops.siren = [this, v] { siren(v); };
        ops.cleanup = [this, v] { cleanup(v); };
    }
}

Cars::~Cars() = default;

std::shared_ptr<engine::Image> Cars::part(int slot) const {
    // Slots count from 1 and the array from 0. The range check also catches the 0 from slotOfRole,
    // so callers can chain the two lookups and test just the final pointer.
    if (slot < 1 || slot > cs::slotCount) return nullptr;
    return car_[static_cast<std::size_t>(slot - 1)].image.lock();
}

std::shared_ptr<engine::Sprite> Cars::sprite(int slot) const {
    // The cast gives null for a part that is not a Sprite, as well as for an empty or expired
    // slot.
    return std::dynamic_pointer_cast<engine::Sprite>(part(slot));
}

const engine::SheetLayout& Cars::layoutFor(const cs::RigLayout& rig) {
    std::optional<engine::SheetLayout>& d = descriptions_[slotOf(rig.vehicle)];
    // The layout is converted at the vehicle's first make and kept, even through cleanup(), so
    // later makes reuse it and the returned reference stays valid.
    if (!d) d = toLayout(rig.sheet->description->getSheet());
    return *d;
}

// ---------------------------------------------------------------- make

void Cars::make(Vehicle v, double scale, const engine::GroupPtr& group, bool partsDraggable,
                bool groupDraggable, const std::string& emitterName) {
    const cs::RigLayout& rig = cs::rigLayout(v);
    const std::string name(rigName(v));
    // Both arguments are checked before anything is stored, so a throw here leaves the vehicle's
    // earlier rig and sheet as they were.
    if (!group) throw std::invalid_argument("make " + name + ": no group");
    // Written as a negated comparison so that NaN fails too, since every ordering test with NaN is
    // false; isfinite then rules out infinity.
    if (!(scale > 0) || !std::isfinite(scale))
        throw std::invalid_argument("make " + name + ": scale " + std::to_string(scale) +
                                    " is not a positive number");
    // A new sheet for every make; the previous one goes with the parts that use it.
    auto sheet =
        engine::ImageSheet::create(runtime_, std::string(rig.sheet->imageFile), layoutFor(rig));
    carimagesheets_[slotOf(v)] = sheet;

    const float s = static_cast<float>(scale);
    // Holds the new images strongly until the group takes them; car_ keeps weak references, which
    // alone would let them die at once.
    std::vector<engine::ImagePtr> parts;
    for (std::size_t i = 0; i < rig.parts.size(); ++i) {
        const cs::RigPart& def = rig.parts[i];
        engine::ImagePtr image;
        double turnRatio = 0;
        if (def.kind == cs::PartKind::sprite) {
            // Every frame shares the canvas, so overlays sit at the body's point.
            image = engine::Sprite::create(sheet, {toSequence(def.sequence)});
            image->x = 0;
            image->y = 0;
        } else {
            image = engine::Image::load(runtime_, std::string(def.wheel.file),
                                        static_cast<float>(def.wheel.width),
                                        static_cast<float>(def.wheel.height));
            // The wheel's offset from the group's origin shrinks or grows with the picture: a dx
            // of 40 at scale 0.5 puts it at x 20.
            image->x = static_cast<float>(def.wheel.dx * scale);
            image->y = static_cast<float>(def.wheel.dy * scale);
            image->rotation = 0;
            turnRatio = def.wheel.turnRatio;
        }
        image->xScale = s;
        image->yScale = s;
        image->name = name + " " + std::string(def.role);
        // firstSlot counts from 1, hence the -1: with firstSlot 5, part 2 goes to index 6, which
        // is slot 7. Overwriting the entry also detaches an older rig of the same vehicle: it may
        // stay on screen in its own group, but is no longer animated.
        car_[static_cast<std::size_t>(rig.firstSlot - 1 + static_cast<int>(i))] = {image,
                                                                                   turnRatio};
        parts.push_back(std::move(image));
    }

    if (v == Vehicle::tractor) makeTractorSmoke(emitterName);

    // Parts go in by table order, which therefore decides which one overlaps which.
    for (const engine::ImagePtr& p : parts) {
        group->insert(p);
        if (partsDraggable) makeDraggable(p);
    }
    if (groupDraggable) {
        makeDraggable(group);
    } else {
        // A draggable group is left visible so that it can be touched and placed; otherwise
        // showing the rig is up to the caller.
        group->isVisible = false;
    }
}

void Cars::makefiretruck(double scale, const engine::GroupPtr& group, bool p, bool g) {
    make(Vehicle::firetruck, scale, group, p, g);
}
void Cars::makepolicecar(double scale, const engine::GroupPtr& group, bool p, bool g) {
    make(Vehicle::police, scale, group, p, g);
}
void Cars::makepurplecar(double scale, const engine::GroupPtr& group, bool p, bool g) {
    make(Vehicle::purplecar, scale, group, p, g);
}
void Cars::makeredvw(double scale, const engine::GroupPtr& group, bool p, bool g) {
    make(Vehicle::redvw, scale, group, p, g);
}
void Cars::makeyellowvw(double scale, const engine::GroupPtr& group, bool p, bool g) {
    make(Vehicle::yellowvw, scale, group, p, g);
}
void Cars::maketealcar(double scale, const engine::GroupPtr& group, bool p, bool g) {
    make(Vehicle::tealcar, scale, group, p, g);
}
void Cars::maketractor(double scale, const engine::GroupPtr& group, bool p, bool g,
                       const std::string& emitterName) {
    make(Vehicle::tractor, scale, group, p, g, emitterName);
}
void Cars::makeyellowplane(double scale, const engine::GroupPtr& group, bool p, bool g) {
    make(Vehicle::yellowplane, scale, group, p, g);
}
void Cars::makeredplane(double scale, const engine::GroupPtr& group, bool p, bool g) {
    make(Vehicle::redplane, scale, group, p, g);
}
void Cars::makepenguin(double scale, const engine::GroupPtr& group, bool p, bool g) {
    make(Vehicle::penguin, scale, group, p, g);
}

// The positioning aid: the object rises to the front of its parent when
// touched, takes the focus and follows the finger at the first touch's offset.
void Cars::makeDraggable(const engine::DisplayObjectPtr& object) {
    struct Drag {
        float dx = 0, dy = 0;
    };
    // Shared, so that the offset stored when a touch begins is still there when the later move
    // events arrive.
    auto drag = std::make_shared<Drag>();
    // The listener is attached to the object itself, so a strong pointer in it would form a cycle
    // and keep the object alive.
    std::weak_ptr<engine::DisplayObject> weak = object;
    engine::Runtime* rt = &runtime_;
    object
        ->addTouchListener([weak, drag, rt](const engine::TouchEvent& e) {
            auto self = weak.lock();
            if (!self) return false;
            engine::Group* parent = self->parent();
            switch (e.phase) {
                case engine::TouchPhase::Began: {
                    if (parent) parent->insert(self);
                    rt->input().setFocus(self, e.id);
                    // An object's x and y are in its parent's coordinates, so the touch point is
                    // converted first; without a parent the content coordinates serve directly.
                    const engine::Point at =
                        parent ? parent->contentToLocal(e.x, e.y) : engine::Point{e.x, e.y};
                    // Keeps the grabbed spot under the finger: an object at x 100 touched at 110
                    // stores 10, and a move to 130 puts it at 120 instead of jumping to the
                    // finger.
                    drag->dx = at.x - self->x;
                    drag->dy = at.y - self->y;
                    break;
                }
                case engine::TouchPhase::Moved: {
                    const engine::Point at =
                        parent ? parent->contentToLocal(e.x, e.y) : engine::Point{e.x, e.y};
                    self->x = at.x - drag->dx;
                    self->y = at.y - drag->dy;
                    break;
                }
                case engine::TouchPhase::Ended:
                // A cancelled touch must give up the focus as well, or the object would go on
                // holding that touch id.
                case engine::TouchPhase::Cancelled:
                    rt->input().releaseFocus(e.id);
                    break;
            }
            return true;
        })
        .release();
}

// The exhaust emitter waits, unstarted and outside the rig's group: the caller
// fetches it, places it at the exhaust and starts it with the tractor.
void Cars::makeTractorSmoke(const std::string& emitterName) {
    particletime::maketractorsmoke(runtime_, emitterName);
}

// ---------------------------------------------------------------- animate

void Cars::rotate(Vehicle v, double deg) {
    const cs::RigLayout& rig = cs::rigLayout(v);
    for (std::size_t i = 0; i < rig.parts.size(); ++i) {
        if (rig.parts[i].kind != cs::PartKind::wheel) continue;
        // Turns add up on the wheel's current rotation, each scaled by its own ratio: 10 degrees
        // at a ratio of 0.63 adds 6.3. Expired wheels are skipped, and a rig without wheels is
        // left unchanged.
        const Slot& slot = car_[static_cast<std::size_t>(rig.firstSlot - 1 + static_cast<int>(i))];
        if (auto wheel = slot.image.lock())
            wheel->rotation += static_cast<float>(deg * slot.turnRatio);
    }
}

void Cars::blink(Vehicle v) {
    int& count = blinkcount_[slotOf(v)];
    // Random steps of 1 to 4 make the interval uneven: passing 300 takes at least 76 calls (76 x 4
    // = 304) and at most 301.
    count += random_.range(1, 4);
    if (count > kBlinkThreshold) {
        if (auto eyes = sprite(slotOfRole(cs::rigLayout(v), "eyes"))) eyes->play();
        // The count restarts even when the eyes are gone, so it stays bounded while no rig exists.
        count = 0;
    }
}

void Cars::blinkpenguin() {
    // Drawn on each call, apart from the blink count, so a wave and a blink can fall together. The
    // draw comes before the one in blink(); swapping them would change the sequence a given seed
    // produces.
    if (random_.range(1, kWaveChance) == kWaveDraw)
        if (auto wing = sprite(slotOfRole(cs::rigLayout(Vehicle::penguin), "wing"))) wing->play();
    blink(Vehicle::penguin);
}

void Cars::siren(Vehicle v) {
    const int slot = slotOfRole(cs::rigLayout(v), "siren");
    // Vehicles without a siren part end here, so calling this directly for one of them is
    // harmless, although its table entry is empty.
    if (!slot) return;
    // A second call leaves a flashing light as it is.
    if (auto light = sprite(slot); light && !light->isPlaying()) light->play();
}

void Cars::changepenguin() {
    const cs::RigLayout& rig = cs::rigLayout(Vehicle::penguin);
    // One draw settles both parts, and each visibility is set outright, so the result does not
    // depend on the previous outfit.
    const int draw = random_.range(1, 4);
    // 1 both, 2 earmuffs only, 3 scarf only, 4 neither.
    if (auto scarf = part(slotOfRole(rig, "scarf"))) scarf->isVisible = draw == 1 || draw == 3;
    if (auto muffs = part(slotOfRole(rig, "earmuffs"))) muffs->isVisible = draw == 1 || draw == 2;
}

void Cars::cleanup(Vehicle v) {
    // Slots, blink count and cached layout stay, so a rig still on the stage can go on being
    // animated. Repeating the call changes nothing, and the next make stores a new sheet.
    carimagesheets_[slotOf(v)].reset();
}

}  // namespace pellimore
