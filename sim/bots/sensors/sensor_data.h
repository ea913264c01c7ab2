// The sensor assets: once per second they bring a bot's records of its
// team-mates, its enemies and itself up to date from the frame. The plain
// sensor does only that; the star-mode sensor also tells where along the map
// each enemy stands; the survival sensor also tells whether the bot stands
// outside the safe zone. None keeps state of its own.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/sensors/sensor_assets.h"

namespace Lockstep {

struct AllyInformation;
struct EnemyInformation;

class QBotSensorDataBase : public QBotSensorDataLogic {
public:
    void UpdateSensor(Frame& frame, Hero& agent, QHeroBrain& brain) const override;

    virtual void UpdateAllyInfomation(Frame& frame, Hero& agent, QHeroBrain& brain, const Hero& teamAlly) const;
    virtual void UpdateEnemyInfomation(Frame& frame, Hero& agent, QHeroBrain& brain, const Hero& curEnemy,
                                       EnemyInformation& enemyInfo) const;
    virtual void UpdateStateEnemyLocation(Frame&, const Hero&, const Hero&, EnemyInformation&) const {}
    virtual void UpdateAgentInformation(Frame& frame, Hero& agent, QHeroBrain& brain) const;

    void CheckAlliesInformation(Frame& frame, Hero& agent, QHeroBrain& brain) const;
    void CheckEnemiesInformation(Frame& frame, Hero& agent, QHeroBrain& brain) const;
    // The remembered bushes, nearest first, when the map has any.
    static void findNearestBush(Frame& frame, QHeroBrain& brain, const Hero& agent);
};
BOOST_DESCRIBE_STRUCT(QBotSensorDataBase, (QBotSensorDataLogic), ())

// Tells where each enemy stands between the bases.
class QBotSensorWithRecoveryBase : public QBotSensorDataBase {
public:
    void UpdateStateEnemyLocation(Frame& frame, const Hero& agent, const Hero& curEnemy,
                                  EnemyInformation& enemyInfo) const override;
};
BOOST_DESCRIBE_STRUCT(QBotSensorWithRecoveryBase, (QBotSensorDataBase), ())

// In every survival mode, also whether the bot stands outside the safe zone.
class QBotInRangeSensor : public QBotSensorDataBase {
public:
    void UpdateAgentInformation(Frame& frame, Hero& agent, QHeroBrain& brain) const override;
};
BOOST_DESCRIBE_STRUCT(QBotInRangeSensor, (QBotSensorDataBase), ())

}  // namespace Lockstep
