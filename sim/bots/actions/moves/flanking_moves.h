// The attack moves that use cover and movement skills instead of walking at
// the enemy: an assassin circles to the flank of a soft target and jumps at
// it, an assassin that can vanish sneaks into a bush away from its target,
// and a marksman waits in a bush near the centre for an enemy in range.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/moves/attack_moves.h"

namespace Lockstep {

class QMoveAttackFlankerAssasin : public QMoveAttackBasic {
public:
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    // Chooses the flank and ends after one recheck; what lasts is the
    // destination, the lane and what that recheck decides.
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;

    // The softest enemy that is no tank: real players, marksmen and enemies
    // the bot's burst would kill score; equal scores go to the later record.
    static Hero* FindEnemyToFlanker(Frame& frame, const Hero& hero, const QHeroBrain& brain);
    void FindLaneToMove(Frame& frame, Hero& hero, QHeroBrain& brain, QGoapActionEntity& action) const;
    static bool CheckEnemyFocusInRange(const Frame& frame, const Hero& hero, const Hero& target,
                                       const QHeroBrain& brain);
    // Moves the destination out of the reach of an enemy that keeps others
    // away; false when none stands in the way.
    static bool ClampFlankerPos(Frame& frame, const Hero& hero, const QHeroBrain& brain, FPVector2& destination);
};
BOOST_DESCRIBE_STRUCT(QMoveAttackFlankerAssasin, (QMoveAttackBasic), ())

class QMoveAttackSneakyAssasin : public QMoveAttackBasic {
public:
    QMoveAttackSneakyAssasin() { cost = FP::FromInt(3); }
    LOCKSTEP_ACTION_STEPS();
    // Hidden: wait in cover, or take the middle star when nobody is about.
    static bool CheckInvisibleAction(Frame& frame, QHeroBrain& brain);
};
BOOST_DESCRIBE_STRUCT(QMoveAttackSneakyAssasin, (QMoveAttackBasic), ())

class QMoveAttackSneakyMarksman : public QMoveAttackBasic {
public:
    QMoveAttackSneakyMarksman() { cost = FP::FromInt(3); }
    LOCKSTEP_ACTION_STEPS();
    // The first detectable enemy in weapon range with a clear line.
    static Hero* FindEnemyInRangeDontBlockByObstacle(Frame& frame, const Hero& hero, const QHeroBrain& brain);
};
BOOST_DESCRIBE_STRUCT(QMoveAttackSneakyMarksman, (QMoveAttackBasic), ())

}  // namespace Lockstep
