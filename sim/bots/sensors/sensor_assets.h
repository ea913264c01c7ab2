// The operations the brain asks of its sight and sensor assets. The frame
// declares the asset kinds; the bots give them behaviour here.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/base/fields.h"
#include "sim/core/frame/assets/bot_data.h"
#include "sim/core/frame/entities/entities.h"

namespace Lockstep {

class QBotSightItemLogic : public QBotSightItem {
public:
    // Chooses the item focuses of the brain.
    virtual void OnUpdateSight(Frame& frame, Hero& hero, QHeroBrain& brain) const = 0;
    // A focus is replaced only by an item: a look that found none keeps the old one.
    static bool CanSetNewFocus(const Frame&, EntityRef /*curFocus*/, EntityRef newFocus) {
        return newFocus.Type() != EntityTypes::None;
    }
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
    // Once the super star is out: focus the enemy that threatens a team-mate
    // carrying it, preferring one that faces the carrier.
    virtual void DoUpdateHeroSightLateGame(Frame& frame, Hero& hero, QHeroBrain& brain) const;

    // 0 below a tenth of full health, then by a third, a half and three quarters.
    static int32_t HpPercentToColIndex(FP healthFraction);

    // The standing obstacle on the line of fire from the bot to the enemy over
    // range, and its surface normal there; null when the line is clear or no
    // raycast is wanted.
    static EnvirObject* CheckRaycastToTarget(Frame& frame, const Hero& hero, const Hero& enemy, bool isNeedToUseRaycast,
                                             FP range, SkillType skillType, FPVector2& vectorNormal);
    // Keeps BotWorldState.ObstacleToHide: an obstacle between the bot and the
    // enemies whose shots it stops, or, with no threat, the nearest one.
    static void FindObstacleToHide(Frame& frame, const Hero& hero, QHeroBrain& brain);
    // A standing obstacle within 3 of the point that covers the bot from every
    // hero of the list, or null.
    static EnvirObject* Find(Frame& frame, const Hero& hero, FPVector2 orginPos, std::span<const Hero* const> threats);
    // How many of the heroes see the obstacle in front of the bot.
    static int32_t CheckCanHideBehindObstacle(const Hero& hero, const EnvirObject& obstacle,
                                              std::span<const Hero* const> threats);
    // Copies the obstacle and isolation findings of a fresh record into the
    // stored record of the hero.
    static void UpdateCachedInforPlayer(QHeroBrain& brain, EntityRefHero playerToUpdate,
                                        const EnemyInformation& inforToUpdate);

    // The world-state answers about the focus, refreshed with the sight.
    // Dash toward it with the next move skill: only the sights that know
    // when a dash pays say yes.
    virtual bool ShouldUseSkilMove(Frame&, Hero&, QHeroBrain&, Hero&) const { return false; }
    // Fight it now that it stands in close sight. By default: when it falls
    // to what the bot can deal now, or stands in close sight (a weak bot with
    // a moving weapon does not chase it past its reach).
    virtual bool ShouldAgentAttkCloseSight(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const;
    // Go after it although it stands farther off. By default: when the fight
    // is worth it and the bot does not walk into a crowd alone.
    virtual bool ShouldAgentAttkFarSight(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const;
    // The button of the skill to cast at it, -1 for none.
    virtual int16_t GetNextSkillIndex(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const;

protected:
    // The distance points of the sight band d falls in (close, far or beyond),
    // counting the hero in the band's counter; h gets the health points of
    // that band from hp.
    FP SightBand(QHeroBrain& brain, FP d, int32_t hp, bool isEnemy, FP& h, bool countClose = true) const;
    // The shield and stuck-in-reach points every enemy score shares.
    static FP ShieldAndStuckPoints(const QHeroBrain& brain, const Hero& enemy, FP d);
    // Looks for an obstacle on the line of fire to the enemy within far sight
    // and stores it, with the isolation finding, in the enemy's record.
    static void RecordLineOfFire(Frame& frame, const Hero& mine, const Hero& enemy, QHeroBrain& brain, FP d,
                                 bool isIsolate);
    // Switches the focus (or, with toTemp, the temporary focus) to the
    // nearest enemy within reach when the focus stands beyond it; then the
    // late-game focus and, for a self-deciding carrier, the obstacle to hide.
    void FocusWithinReach(Frame& frame, Hero& hero, QHeroBrain& brain, FP reach, bool toTemp) const;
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
    // Marksmen that shoot over obstacles, and two heroes that fight from
    // cover, keep an obstacle to hide behind.
    void PostUpdateHighestEnemy(Frame& frame, Hero& hero, QHeroBrain& brain) const override;
    void OnUpdateSight(Frame& frame, Hero& hero, QHeroBrain& brain) const override;
    FP CaculateEnemyPoint(Frame& frame, const Hero& mine, const Hero& enemy, QHeroBrain& brain) const override;
    FP CaculateAlliesPoint(Frame& frame, const Hero& mine, const Hero& ally, QHeroBrain& brain) const override;
    bool ShouldUseSkilMove(Frame&, Hero&, QHeroBrain&, Hero&) const override { return false; }
    // A nearly dead focus always; else one in close sight that is neither at
    // home nor, for a shot that obstacles stop, behind one.
    bool ShouldAgentAttkCloseSight(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const override;
    // Not after an enemy at home, out of reach of harm or hiding near its
    // base, nor alone into a crowd; with team-mates ahead close by, yes.
    bool ShouldAgentAttkFarSight(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const override;
    int16_t GetNextSkillIndex(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const override;
};
BOOST_DESCRIBE_STRUCT(QBotSightMarkman, (QBotSightHeroLogic), ())

// The novices' sight: short, for every enemy alike; novices never dash and
// always take a fight.
class QBotSightHeroNovice : public QBotSightHeroLogic {
public:
    // The close sight ends a unit short of the weapon's reach, at most 2; the
    // far sight 2 beyond it, at most 6.
    void InitBotSight(Hero& hero, QHeroBrain& brain) const override;
    FP CaculateEnemyPoint(Frame& frame, const Hero& mine, const Hero& enemy, QHeroBrain& brain) const override;
    FP CaculateAlliesPoint(Frame& frame, const Hero& mine, const Hero& ally, QHeroBrain& brain) const override;
    bool ShouldUseSkilMove(Frame&, Hero&, QHeroBrain&, Hero&) const override { return false; }
    bool ShouldAgentAttkCloseSight(Frame&, Hero&, QHeroBrain&, Hero&) const override { return true; }
    bool ShouldAgentAttkFarSight(Frame&, Hero&, QHeroBrain&, Hero&) const override { return true; }
};
BOOST_DESCRIBE_STRUCT(QBotSightHeroNovice, (QBotSightHeroLogic), ())

// The assassin's sight: it hunts enemies standing apart from their team,
// switches to the nearest enemy within its reach, and dashes in with a move
// skill when the odds allow.
class QBotSightAssasin : public QBotSightHeroLogic {
public:
    void PostUpdateHighestEnemy(Frame& frame, Hero& hero, QHeroBrain& brain) const override;
    FP CaculateEnemyPoint(Frame& frame, const Hero& mine, const Hero& enemy, QHeroBrain& brain) const override;
    bool ShouldUseSkilMove(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const override;
};
BOOST_DESCRIBE_STRUCT(QBotSightAssasin, (QBotSightHeroLogic), ())

// The tank's sight: it goes for the enemies that can hurt its team-mates and
// keeps with the team-mates farthest from it.
class QBotSightTanker : public QBotSightHeroLogic {
public:
    void PostUpdateHighestEnemy(Frame& frame, Hero& hero, QHeroBrain& brain) const override;
    FP CaculateEnemyPoint(Frame& frame, const Hero& mine, const Hero& enemy, QHeroBrain& brain) const override;
    FP CaculateAlliesPoint(Frame& frame, const Hero& mine, const Hero& ally, QHeroBrain& brain) const override;
    bool ShouldUseSkilMove(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const override;
    bool ShouldAgentAttkCloseSight(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const override;
    bool ShouldAgentAttkFarSight(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const override;
};
BOOST_DESCRIBE_STRUCT(QBotSightTanker, (QBotSightHeroLogic), ())

// The share of full health a hero has left (0 for no maximum).
FP HealthFraction(const Hero& hero);

}  // namespace Lockstep
