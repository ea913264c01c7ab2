// The carriers of the super star that circle their spawn at a safe distance:
// the novice's and the one whose weapon moves its hero. They follow or
// escort a team-mate, aim before they dash (a queued shot or move cast a
// moment later) and leave the plan when an enemy comes into close sight.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goap_action_bases.h"

namespace Lockstep {

class QHoldingSuperStarNovice : public QGoapActionNovice {
public:
    QHoldingSuperStarNovice();
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::TAKE_SUPER_STAR;
    }
    bool CheckProceduralPrecondition(Frame&, Hero& hero, QGoapActionEntity&, QHeroBrain&) const override {
        return hero.HeroScore.isHoldingSuper;
    }
    // Sets itself up on the first call; afterwards the queued cast or shot,
    // then a fresh move at each recheck while no enemy is close.
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;

    bool UpdateHoldingSuperStarMove(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const;
    // Queues a move skill that reaches the target with an enemy close, or
    // aims a ready moving weapon; false when it queued nothing.
    bool MoveToTargetUseSkill(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain,
                              FPVector2 target) const;

    FP SafeDistanceWithBase = FP::FromInt(5);
    FP BasezoneRadius = Constant::FP_2_5;
};
BOOST_DESCRIBE_STRUCT(QHoldingSuperStarNovice, (QGoapActionNovice), (SafeDistanceWithBase, BasezoneRadius))

class QHoldingSuperStarWeaponMove : public QGoapActionGold {
public:
    QHoldingSuperStarWeaponMove();
    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::TAKE_SUPER_STAR;
    }
    bool CheckProceduralPrecondition(Frame&, Hero& hero, QGoapActionEntity&, QHeroBrain&) const override {
        return hero.HeroScore.isHoldingSuper;
    }
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // A fresh move; the action holds while no enemy is in close sight.
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }

    // False without a focus enemy, or when the bot should fight where it stands.
    bool UpdateHoldingSuperStarMove(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const;
    // Aims the moving weapon along a clear line to the target with an enemy
    // close; the shot goes after the wait. True when it aimed.
    bool UseWeaponToMove(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain,
                         FPVector2 target) const;

    FP SafeDistanceWithBase = FP::FromText("6.5");
    FP BasezoneRadius = Constant::FP_2_5;
};
BOOST_DESCRIBE_STRUCT(QHoldingSuperStarWeaponMove, (QGoapActionGold), (SafeDistanceWithBase, BasezoneRadius))

}  // namespace Lockstep
