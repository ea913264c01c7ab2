// The item sights: what a bot sees of the pickable things of the map. The
// star-mode sight keeps the nearest EXP, star (or crown) and health item; the
// survival sight keeps the nearest box and upgrade inside the safe zone and
// marks for every bot what lies outside it.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/sensors/sensor_assets.h"

namespace Lockstep {

class QBotSightItemMapStar : public QBotSightItemLogic {
public:
    // Nearest of each kind, no distance limit; of equally near items the later one.
    void OnUpdateSight(Frame& frame, Hero& hero, QHeroBrain& brain) const override;
};
BOOST_DESCRIBE_STRUCT(QBotSightItemMapStar, (QBotSightItemLogic), ())

class QBotSightItemMapSurvival : public QBotSightItemLogic {
public:
    // The safe zone is the first base zone, else radius 5 round the origin. A
    // box or item outside it is marked and never looked at again.
    void OnUpdateSight(Frame& frame, Hero& hero, QHeroBrain& brain) const override;
};
BOOST_DESCRIBE_STRUCT(QBotSightItemMapSurvival, (QBotSightItemLogic), ())

}  // namespace Lockstep
