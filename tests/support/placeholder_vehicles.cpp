/*
 * Builds rigs out of plain rectangles and logs what is asked of each vehicle. The vehicle's enum
 * value is the index into the look table, the call counts and the part handles alike. make stores
 * weak handles to the wheels and the light, which rotate and siren use later; a handle that is
 * empty or whose part is gone is skipped, while the call still counts.
 */
#include "support/placeholder_vehicles.h"

#include "engine/display/group.h"
#include "engine/display/rect.h"

namespace pellimore::board {

namespace {

// Body size and colour per vehicle, in vehicle order.
struct Look {
    float width, height;
    engine::Color colour;
};
// Rows must follow the enum's order. A missing row would still compile and leave the last vehicle
// with a body of zero size.
constexpr std::array<Look, vehicleCount> kLooks{{
    {330, 130, {0.85f, 0.15f, 0.1f, 1}},  // fire truck
    {170, 80, {0.2f, 0.3f, 0.8f, 1}},     // police car
    {200, 70, {0.55f, 0.2f, 0.7f, 1}},    // purple car
    {200, 70, {0.1f, 0.6f, 0.6f, 1}},     // teal car
    {200, 150, {0.2f, 0.6f, 0.2f, 1}},    // tractor
    {200, 120, {0.8f, 0.2f, 0.2f, 1}},    // red VW
    {200, 120, {0.95f, 0.8f, 0.1f, 1}},   // yellow VW
    {220, 90, {0.95f, 0.85f, 0.1f, 1}},   // yellow plane
    {220, 90, {0.85f, 0.1f, 0.1f, 1}},    // red plane
    {80, 110, {0.1f, 0.1f, 0.15f, 1}},    // penguin
}};

}  // namespace

void PlaceholderVehicles::make(Vehicle v, double scale,
                               const std::shared_ptr<engine::Group>& group) {
    engine::Group& rig = *group;
    const size_t i = static_cast<size_t>(v);
    ++calls_[i].make;
    made_.push_back(v);
    const Look& look = kLooks[i];
    const float s = static_cast<float>(scale);
    auto body = engine::Rect::create(0, 0, look.width * s, look.height * s);
    body->fill = look.colour;
    body->strokeColor = {0.1f, 0.1f, 0.1f, 1};
    body->strokeWidth = 2;
    rig.insert(body);
    if (hasWheels(v)) {
        for (int w = 0; w < 2; ++w) {
            // At scale 1 a 200 x 70 car gets its wheels at x -60 and 60, y 35.
            auto wheel = engine::Rect::create((w == 0 ? -0.3f : 0.3f) * look.width * s,
                                              look.height * s / 2, 40 * s, 40 * s);
            wheel->fill = {0.15f, 0.15f, 0.15f, 1};
            wheel->strokeColor = {0.8f, 0.8f, 0.8f, 1};
            wheel->strokeWidth = 3;
            rig.insert(wheel);
            parts_[i].wheels[w] = wheel;
        }
    }
    if (v == Vehicle::firetruck || v == Vehicle::police) {
        auto light = engine::Rect::create(0, -look.height * s / 2 - 8 * s, 30 * s, 14 * s);
        light->fill = {1, 0.8f, 0, 1};
        rig.insert(light);
        parts_[i].light = light;
    }
    // The hook is optional; calling an empty std::function would throw.
    if (v == Vehicle::tractor && makeSmoke) makeSmoke("smoke1");
    // The rig is left hidden, so whoever asked for it has to show it.
    rig.isVisible = false;
}

void PlaceholderVehicles::rotate(Vehicle v, double degrees) {
    const size_t i = static_cast<size_t>(v);
    ++calls_[i].rotate;
    calls_[i].lastRotate = degrees;
    // Turns add up: two calls with 6 leave a wheel 12 degrees on, while lastRotate stays 6.
    for (auto& weak : parts_[i].wheels)
        if (auto wheel = weak.lock()) wheel->rotation += static_cast<float>(degrees);
}

void PlaceholderVehicles::blink(Vehicle v) {
    ++calls_[static_cast<size_t>(v)].blink;
}

void PlaceholderVehicles::siren(Vehicle v) {
    const size_t i = static_cast<size_t>(v);
    ++calls_[i].siren;
    sirens_.push_back(v);
    if (auto light = parts_[i].light.lock()) light->fill = {1, 0.2f, 0.1f, 1};
}

void PlaceholderVehicles::cleanup(Vehicle v) {
    const size_t i = static_cast<size_t>(v);
    ++calls_[i].cleanup;
    cleanups_.push_back(v);
    // Forgets the handles but keeps the counts and leaves the shapes in their group. A later
    // rotate or siren is logged and changes no part until the vehicle is made again.
    parts_[i] = {};
}

}  // namespace pellimore::board
