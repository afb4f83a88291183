/*
 * Keeps one record per emitter name in a map and draws nothing: the make calls put a fresh record
 * there, and the move, rotate and start calls change it. Those calls ignore a name that is not in
 * the map, and both lookups give null for it, so a record must be made before it can change.
 */
#include "support/placeholder_effects.h"

#include "engine/display/group.h"

namespace pellimore::board {

std::shared_ptr<engine::DisplayObject> PlaceholderEffects::make(const std::string& name) {
    Emitter& e = emitters_[name];
    // Making a name again drops the old record, so its counts, rotation and sound start over.
    e = {};
    e.view = engine::Group::create();
    e.view->name = name;
    e.x = 348;
    e.y = 254;
    return e.view;
}

std::shared_ptr<engine::DisplayObject> PlaceholderEffects::makeSparkle() {
    return make("E1");
}

std::shared_ptr<engine::DisplayObject> PlaceholderEffects::makeConfetti(engine::audio::SoundId,
                                                                        const std::string& file) {
    auto view = make("E3");
    // Set after make, which would blank it again.
    emitters_["E3"].sound = file;
    return view;
}

std::shared_ptr<engine::DisplayObject> PlaceholderEffects::view(const std::string& emitter) {
    auto it = emitters_.find(emitter);
    return it == emitters_.end() ? nullptr : it->second.view;
}

void PlaceholderEffects::moveTo(const std::string& emitter, double x, double y) {
    auto it = emitters_.find(emitter);
    if (it == emitters_.end()) return;
    it->second.x = x;
    it->second.y = y;
}

void PlaceholderEffects::setRotation(const std::string& emitter, double degrees) {
    auto it = emitters_.find(emitter);
    if (it != emitters_.end()) it->second.rotation = degrees;
}

void PlaceholderEffects::start(const std::string& emitter, bool burst) {
    auto it = emitters_.find(emitter);
    if (it == emitters_.end()) return;
    ++it->second.starts;
    // A burst counts in both: one plain start and one burst give starts 2, bursts 1.
    if (burst) ++it->second.bursts;
}

void PlaceholderEffects::clearAll() {
    ++clears_;
    // Pointers got from emitter() are invalid after this.
    emitters_.clear();
}

const PlaceholderEffects::Emitter* PlaceholderEffects::emitter(const std::string& name) const {
    auto it = emitters_.find(name);
    return it == emitters_.end() ? nullptr : &it->second;
}

}  // namespace pellimore::board
