// The driving speed without any display: what a frame of the drive step does
// to `drivespeed` while the drive button is held or let go.
#pragma once

namespace pellimore {
struct SceneConfig;
}

namespace pellimore::rewards {

// A record's three numbers of the speed update, points per frame.
struct SpeedModel {
    double maxspeed = 0;    // a held button adds only while the speed is below it
    double speedgain = 0;   // added per held frame
    double speeddecay = 0;  // negative; added per frame while the speed is above 0
};

SpeedModel speedmodel(const SceneConfig& record);

// One frame's update: the gain while held and below `maxspeed` (tested on the
// speed before this frame), then the decay while above 0, held or not, then a
// floor at 0. A held button thus climbs by gain + decay a frame and then stays
// in a narrow band at `maxspeed`; a released one rolls out to exactly 0.
double nextdrivespeed(double drivespeed, bool accelerating, const SpeedModel& model);

}  // namespace pellimore::rewards
