// The operations the brain asks of its sight and sensor assets. The frame
// declares the asset kinds; the bots give them behaviour here.
#pragma once

#include <array>
#include <cstdint>

#include "platform/base/fields.h"
#include "sim/core/frame/assets/bot_data.h"

namespace Lockstep {

class QBotSightItemLogic : public QBotSightItem {
public:
    // Chooses the item focuses of the brain.
    virtual void OnUpdateSight(Frame& frame, Hero& hero, QHeroBrain& brain) const = 0;
};
BOOST_DESCRIBE_STRUCT(QBotSightItemLogic, (QBotSightItem), ())

class QBotSensorDataLogic : public QBotSensorData {
public:
    // Refreshes the sensor records; runs once per second of the match.
    virtual void UpdateSensor(Frame& frame, Hero& hero, QHeroBrain& brain) const = 0;
};
BOOST_DESCRIBE_STRUCT(QBotSensorDataLogic, (QBotSensorData), ())

}  // namespace Lockstep

namespace Lockstep {

// A hero sight: sets the sight radii from the weapon's reach, scores the
// heroes around the bot and picks its enemy and team focus.
class QBotSightHeroLogic : public QBotSightHero {
public:
    static constexpr const char* kNoviceAssetName = "botSightHero_novice";
    using HpGrid = std::array<std::array<int32_t, 5>, 6>;

    HpGrid ChallengeBot_HPPoint_CloseSight{{{30, 20, 10, 0, 0},
                                            {40, 30, 20, 10, 0},
                                            {50, 40, 30, 20, 10},
                                            {60, 50, 40, 30, 20},
                                            {60, 50, 40, 30, 20},
                                            {70, 60, 50, 40, 30}}};
    FP pointViewPoint = FP::FromInt(50);

    // The close sight covers at least the weapon's reach; the far sight lies
    // at least 2 beyond it.
    virtual void InitBotSight(Hero& hero, QHeroBrain& brain) const;
    // Counts the living heroes and takes the best-scoring enemy and ally as focuses.
    virtual void OnUpdateSight(Frame& frame, Hero& hero, QHeroBrain& brain) const;
    virtual void PostUpdateHighestEnemy(Frame&, Hero&, QHeroBrain&) const {}
    virtual FP CaculateEnemyPoint(Frame& frame, const Hero& mine, const Hero& enemy, QHeroBrain& brain) const;
    virtual FP CaculateAlliesPoint(Frame& frame, const Hero& mine, const Hero& ally, QHeroBrain& brain) const;
    virtual int32_t CaculatePointWithHP(const Hero& mine, const Hero& target) const;

    // 0 below a tenth of full health, then by a third, a half and three quarters.
    static int32_t HpPercentToColIndex(FP healthFraction);

    // The world-state answers about the focus, refreshed with the sight.
    // Dash toward it with the next move skill.
    virtual bool ShouldUseSkilMove(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const;
    // Fight it now that it stands in close sight.
    virtual bool ShouldAgentAttkCloseSight(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const;
    // Go after it although it stands farther off.
    virtual bool ShouldAgentAttkFarSight(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const;
    // The button of the skill to cast at it, -1 for none.
    virtual int16_t GetNextSkillIndex(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const;
};
BOOST_DESCRIBE_STRUCT(QBotSightHeroLogic, (QBotSightHero), (ChallengeBot_HPPoint_CloseSight, pointViewPoint))

// A sight that scores every enemy of the match rather than the sensor's
// list, keeping each enemy in its own record.
class QBotRangedSight : public QBotSightHeroLogic {
public:
    void OnUpdateSight(Frame& frame, Hero& hero, QHeroBrain& brain) const override;
    // The survival and king bots take every chance.
    bool ShouldUseSkilMove(Frame&, Hero&, QHeroBrain&, Hero&) const override { return true; }
    bool ShouldAgentAttkCloseSight(Frame&, Hero&, QHeroBrain&, Hero&) const override { return true; }
    bool ShouldAgentAttkFarSight(Frame&, Hero&, QHeroBrain&, Hero&) const override { return true; }
};
BOOST_DESCRIBE_STRUCT(QBotRangedSight, (QBotSightHeroLogic), ())

// The marksman's sight: it remembers every enemy's score for the tick and,
// among the enemies in close sight, aims at the nearest one it can hit
// (novices: the best-scoring one).
class QBotSightMarkman : public QBotSightHeroLogic {
public:
    // Room for every enemy a match can hold.
    static constexpr int kHeroPointSize = 12;
    void OnUpdateSight(Frame& frame, Hero& hero, QHeroBrain& brain) const override;
};
BOOST_DESCRIBE_STRUCT(QBotSightMarkman, (QBotSightHeroLogic), ())

// The share of full health a hero has left (0 for no maximum).
FP HealthFraction(const Hero& hero);

}  // namespace Lockstep
