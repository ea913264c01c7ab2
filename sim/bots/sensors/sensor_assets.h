// The operations the brain asks of its sight and sensor assets. The frame
// declares the asset kinds; the bots give them behaviour here.
#pragma once

#include "sim/core/frame/assets/bot_data.h"

namespace Lockstep {

class QBotSightItemLogic : public QBotSightItem {
public:
    // Chooses the item focuses of the brain.
    virtual void OnUpdateSight(Frame& frame, Hero& hero, QHeroBrain& brain) const = 0;
};

class QBotSensorDataLogic : public QBotSensorData {
public:
    // Refreshes the sensor records; runs once per second of the match.
    virtual void UpdateSensor(Frame& frame, Hero& hero, QHeroBrain& brain) const = 0;
};

}  // namespace Lockstep

namespace Lockstep {

// A hero sight: sets the sight radii from the weapon's reach and scores the
// heroes around the bot.
class QBotSightHeroLogic : public QBotSightHero {
public:
    static constexpr const char* kNoviceAssetName = "botSightHero_novice";

    // The close sight covers at least the weapon's reach; the far sight lies
    // at least 2 beyond it.
    virtual void InitBotSight(Hero& hero, QHeroBrain& brain) const;
    virtual void OnUpdateSight(Frame& frame, Hero& hero, QHeroBrain& brain) const = 0;
};

}  // namespace Lockstep
