// The platinum movement actions: the shared positioning steps of every
// placed move (out of an enemy's reach by its lane, near the middle-star
// spawn, in the defensive zone, near the centre of a lane) and the attack
// moves that place a bot while it cannot strike, by role. A move picks one
// destination when it starts and hands over to an attack or to thinking when
// an enemy comes close.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goap_action_bases.h"

namespace Lockstep {

class QMoveBasicPlat : public QGoapActionGold {
public:
    QMoveBasicPlat() { ActionType = GoapActionType::NONE; }

    // Remembers the destination and walks there; true when the move also
    // fired (only the assassin's fall-back dashes on the way).
    virtual bool UpdateDestination(Frame& frame, Hero& hero, QHeroBrain& brain, QGoapActionEntity& action,
                                   FPVector2 target) const;

    // The lane to leave by: the middle stays, top and bottom swap.
    static QHeroLane FindLaneToMoveOut(QHeroLane enemyLane);
    // Steps to range units from the enemy toward the destination, turned 10 to 29 degrees.
    bool MoveOutRange(Frame& frame, Hero& hero, QHeroBrain& brain, QGoapActionEntity& action, const Hero& enemy,
                      FPVector2 destination, FP range) const;
    // Out of the enemy's reach by the lane away from it; false, moving
    // nothing, while the bot stands in its base zone.
    bool MoveOutEnemyRangeByEnemyLane(Frame& frame, Hero& hero, QHeroBrain& brain, QGoapActionEntity& action,
                                      const Hero& enemy) const;
    // Near the middle-star spawn, closer the sooner the star comes; false
    // when the bot already stands at the chosen point.
    bool MoveRandomNearStarSpawn(Frame& frame, Hero& hero, QHeroBrain& brain, QGoapActionEntity& action) const;
    // Holds the zone in front of the base, or keeps by the team-focus ally.
    void MoveInDefendsiveZone(Frame& frame, Hero& hero, QHeroBrain& brain, QGoapActionEntity& action) const;
};
BOOST_DESCRIBE_STRUCT(QMoveBasicPlat, (QGoapActionGold), ())

class QMoveAttackBasic : public QMoveBasicPlat {
public:
    QMoveAttackBasic() { AddEffect(QWorldState::MOVE_ATTACK, true); }
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::MOVE_ATTACK;
    }
    bool CheckProceduralPrecondition(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }

    // The point 4 units from the centre toward the base's side of the lane.
    static FPVector2 MoveNearCenter(const Frame& frame, QHeroLane lane, FPVector2 centre, FPVector2 base);
};
BOOST_DESCRIBE_STRUCT(QMoveAttackBasic, (QMoveBasicPlat), ())

// An assassin circles its focus while it cannot strike: past a tank to a
// weaker enemy, by the super-star carrier, behind the leading ally.
class QMoveAttackAssasin : public QMoveAttackBasic {
public:
    QMoveAttackAssasin() { cost = FP::FromInt(5); }
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
};
BOOST_DESCRIBE_STRUCT(QMoveAttackAssasin, (QMoveAttackBasic), ())

// A marksman keeps behind its team and shoots from range.
class QMoveAttackMarkman : public QMoveAttackBasic {
public:
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool MarksmanMoveAttackLateGame(Frame& frame, Hero& hero, Hero& farEnemy, QHeroBrain& brain,
                                    QGoapActionEntity& action) const;
    static bool CheckCanTargetEnemyCloseSight(const QHeroBrain& brain, EntityRefHero enemy);

private:
    bool FallBack(Frame& frame, Hero& hero, QHeroBrain& brain, QGoapActionEntity& action) const;
};
BOOST_DESCRIBE_STRUCT(QMoveAttackMarkman, (QMoveAttackBasic), ())

// A tank walks in front of its team, toward the enemy side, or to the centre.
class QMoveAttackTanker : public QMoveAttackBasic {
public:
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool MoveRandomInCenterPos(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const;

private:
    bool ForwardOfTeam(Frame& frame, Hero& hero, Hero& focus, QGoapActionEntity& action, QHeroBrain& brain) const;
};
BOOST_DESCRIBE_STRUCT(QMoveAttackTanker, (QMoveAttackBasic), ())

// A hero whose weapon dashes it holds the middle before the middle star spawns.
class QMoveAttackMeleeCollectStar : public QMoveAttackBasic {
public:
    LOCKSTEP_ACTION_STEPS();
    static FPVector2 GetDestinationBaseOnLane(const Frame& frame, const Hero& hero);

private:
    bool OutOfThreat(Frame& frame, Hero& hero, QHeroBrain& brain, QGoapActionEntity& action) const;
};
BOOST_DESCRIBE_STRUCT(QMoveAttackMeleeCollectStar, (QMoveAttackBasic), ())

// Closes in on the carrier of the super star and hands over to the attack.
class QMoveAttackToKing : public QGoapActionGold {
public:
    QMoveAttackToKing() { AddEffect(QWorldState::MOVE_ATTACK, true); }
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::MOVE_ATTACK;
    }
    LOCKSTEP_ACTION_STEPS();
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity& action, QHeroBrain& brain) const override {
        return FinishAction(brain, action, true);
    }
};
BOOST_DESCRIBE_STRUCT(QMoveAttackToKing, (QGoapActionGold), ())

}  // namespace Lockstep
