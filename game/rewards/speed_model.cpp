/*
 * Copies a record's three speed numbers and applies them to one frame, keeping no state between
 * calls.
 */
#include "game/rewards/speed_model.h"

#include "game/puzzles/sceneconfig.h"

namespace pellimore::rewards {

SpeedModel speedmodel(const SceneConfig& record) {
    return {record.maxspeed, record.speedgain, record.speeddecay};
}

double nextdrivespeed(double drivespeed, bool accelerating, const SpeedModel& model) {
    // With maximum 10, gain 0.5 and decay -0.2, a held 9.9 becomes 10.4, then 10.2: the result may
    // lie above the maximum.
    if (accelerating && drivespeed < model.maxspeed) drivespeed += model.speedgain;
    if (drivespeed > 0) drivespeed += model.speeddecay;
    if (drivespeed < 0) drivespeed = 0;
    return drivespeed;
}

}  // namespace pellimore::rewards
