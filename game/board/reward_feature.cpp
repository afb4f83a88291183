/*
 * Guards what reward features share: writing the speed at the wrong moment, or claiming something
 * already taken, throws std::logic_error. checkClaims walks the features once in span order,
 * noting the first owner of each claim, and stops at the first conflict. Its notes are borrowed
 * pointers that last only for the call.
 */
#include "game/board/reward_feature.h"

#include <map>
#include <stdexcept>
#include <string>

namespace pellimore::board {

void DriveState::setSpeed(double speed) {
    // Only the friend PuzzleScene can open this private flag. Throwing before the assignment
    // leaves the old speed in place.
    if (!writable_)
        throw std::logic_error("drivespeed is written only in the drive step of the reward frame");
    speed_ = speed;
}

namespace {

std::string revealName(Reveal entry) {
    switch (entry) {
        case Reveal::snow:
            return "snow";
        case Reveal::cover:
            return "cover";
        case Reveal::windmill:
            return "windmill";
        case Reveal::treestrips:
            return "tree strips";
        case Reveal::texturestrips:
            return "texture strips";
        case Reveal::lanelines:
            return "lane lines";
        case Reveal::roadsidetrees:
            return "roadside trees";
        // Vehicle entries share this branch, so a new entry that is no vehicle needs its own case
        // above.
        default:
            return std::string(vehicleName(revealedVehicle(entry)));
    }
}

[[noreturn]] void refuse(const RewardFeature& first, const RewardFeature& second,
                         const std::string& what) {
    throw std::logic_error("reward features \"" + std::string(first.name()) + "\" and \"" +
                           std::string(second.name()) + "\" both claim " + what);
}

}  // namespace

void checkClaims(std::span<const std::unique_ptr<RewardFeature>> features) {
    std::map<Reveal, const RewardFeature*> reveals;
    const RewardFeature* upperRight = nullptr;
    const RewardFeature* horn = nullptr;
    for (const auto& feature : features) {
        const FeatureClaims claims = feature->claims();
        for (Reveal entry : claims.reveals) {
            // Tested before the map, so one feature claiming cover is refused even without a
            // rival.
            if (entry == Reveal::cover || isVehicle(entry))
                throw std::logic_error("reward feature \"" + std::string(feature->name()) +
                                       "\" claims the board's own reveal entry " +
                                       revealName(entry));
            // emplace keeps the existing owner: if A then B claim snow, the message names A first.
            // One feature listing snow twice is refused too.
            const auto [at, fresh] = reveals.emplace(entry, feature.get());
            if (!fresh) refuse(*at->second, *feature, "the reveal entry " + revealName(entry));
        }
        if (claims.upperRight) {
            if (upperRight) refuse(*upperRight, *feature, "the upper-right handler");
            upperRight = feature.get();
        }
        if (claims.horn) {
            if (horn) refuse(*horn, *feature, "the horn handler");
            horn = feature.get();
        }
    }
}

}  // namespace pellimore::board
