// The moves of the survival modes: breaking the chosen box and taking what
// it dropped, hiding in a bush late in the match and springing an ambush
// from it, keeping out of reach of an enemy not worth fighting, walking to a
// health item around enemies, and walking back into the safe zone.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goap_action_bases.h"

namespace Lockstep {

struct BoxItem;

// A survival move: its one effect names its goal key.
class QSurvivalMoveBase : public QGoapActionGold {
public:
    explicit QSurvivalMoveBase(QWorldState effect);
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override { return goalKey == effects[0].worldState; }
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }

protected:
    // Sets the move up: initialised, its time, and a first check now or after the recheck interval.
    static void SetUp(Frame& frame, QGoapActionEntity& action, const QHeroBrain& brain, FP time, bool checkAtOnce);
    // The nearest enemy has a clear shot at the bot: attack it instead.
    static bool AttackChance(Frame& frame, QGoapActionEntity& action, QHeroBrain& brain, const QGoapAction& self,
                             bool& done);
    // The nearest enemy outscores the bot and stands in reach.
    static bool Threat(Frame& frame, const Hero& hero, QHeroBrain& brain);
};
BOOST_DESCRIBE_STRUCT(QSurvivalMoveBase, (QGoapActionGold), ())

class QMoveFindBoxSurvival : public QSurvivalMoveBase {
public:
    QMoveFindBoxSurvival() : QSurvivalMoveBase(QWorldState::DONE_MOVE_FLANKER_FIND_TARGET) {}
    LOCKSTEP_ACTION_STEPS();
    void UpdateMoveToBox(Frame& frame, Hero& hero, const BoxItem& box, QHeroBrain& brain) const;
};
BOOST_DESCRIBE_STRUCT(QMoveFindBoxSurvival, (QSurvivalMoveBase), ())

class QMoveToHideOnBush : public QSurvivalMoveBase {
public:
    FP RangeDetect = FP::FromInt(8);
    QMoveToHideOnBush() : QSurvivalMoveBase(QWorldState::DONE_MOVE_FLANKER_FIND_TARGET) {}
    LOCKSTEP_ACTION_STEPS();
};
BOOST_DESCRIBE_STRUCT(QMoveToHideOnBush, (QSurvivalMoveBase), (RangeDetect))

class QHiddenInBushSurvival : public QSurvivalMoveBase {
public:
    QHiddenInBushSurvival() : QSurvivalMoveBase(QWorldState::DONE_REGION_JOB) {}
    bool CheckProceduralPrecondition(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool UseSkillWhenHideInBus(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& nearestEnemy) const;
};
BOOST_DESCRIBE_STRUCT(QHiddenInBushSurvival, (QSurvivalMoveBase), ())

class QMoveOutOfRangeShortRangeSurvival : public QSurvivalMoveBase {
public:
    FP RangeDetect = FP::FromInt(8);
    QMoveOutOfRangeShortRangeSurvival() : QSurvivalMoveBase(QWorldState::MOVE_FALL_BACK) {}
    LOCKSTEP_ACTION_STEPS();
};
BOOST_DESCRIBE_STRUCT(QMoveOutOfRangeShortRangeSurvival, (QSurvivalMoveBase), (RangeDetect))

class QMoveToFindHPSurvival : public QSurvivalMoveBase {
public:
    FP RangeDetect = FP::FromInt(8);
    QMoveToFindHPSurvival() : QSurvivalMoveBase(QWorldState::MOVE_FALL_BACK) {}
    LOCKSTEP_ACTION_STEPS();
};
BOOST_DESCRIBE_STRUCT(QMoveToFindHPSurvival, (QSurvivalMoveBase), (RangeDetect))

class QMoveToSafezone : public QSurvivalMoveBase {
public:
    QMoveToSafezone() : QSurvivalMoveBase(QWorldState::DONE_MOVE_IN_SAFE_ZONE) {}
    bool CheckProceduralPrecondition(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // Away from a close enemy, pulled inside the zone.
    FPVector2 findPosToMoveOut(Frame& frame, Hero& hero, QHeroBrain& brain) const;
};
BOOST_DESCRIBE_STRUCT(QMoveToSafezone, (QSurvivalMoveBase), ())

}  // namespace Lockstep
