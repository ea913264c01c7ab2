// The last step of a weapon kill chain: after the shot the bot keeps its
// place while the weapon reloads, ends a ghost form early, follows up with an
// area skill, hides, dodges or turns to a star lying close by. Each runs in
// two phases: a short wait while a special move lasts, then the run proper.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goap_action_bases.h"

namespace Lockstep {

class QRunAfterAttackBase : public QGoapActionGold {
public:
    QRunAfterAttackBase();

    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::KILL_ENEMY;
    }
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    // Every ending forgets the temporary focus.
    bool FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const override;

protected:
    // A ready area skill hits the target when it catches two enemies or a healthy target.
    static void AreaFollowUp(Frame& frame, Hero& hero, Hero& target, QHeroBrain& brain);
    // Attacks again close by, else thinks anew; the action fails either way.
    bool AttackOrThink(Frame& frame, Hero& hero, Hero& target, QGoapActionEntity& action, QHeroBrain& brain) const;
};
BOOST_DESCRIBE_STRUCT(QRunAfterAttackBase, (QGoapActionGold), ())

class QRunAfterAttackAssasin : public QRunAfterAttackBase {
public:
    LOCKSTEP_ACTION_STEPS();
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // A takeable star within 1.1 units of the bot itself; found, the bot walks to it.
    static bool CheckCollectNearStar(Frame& frame, Hero& hero, QHeroBrain& brain, QGoapActionEntity& action);
    void UpdateMoveAfterAttack(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain) const;
};
BOOST_DESCRIBE_STRUCT(QRunAfterAttackAssasin, (QRunAfterAttackBase), ())

class QRunAfterAttackMelee : public QRunAfterAttackBase {
public:
    LOCKSTEP_ACTION_STEPS();
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
};
BOOST_DESCRIBE_STRUCT(QRunAfterAttackMelee, (QRunAfterAttackBase), ())

class QRunAfterAttackMark : public QRunAfterAttackBase {
public:
    LOCKSTEP_ACTION_STEPS();
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // Behind the remembered obstacle when that is worth it and safe; moves there.
    bool MoveToBeHideObtacle(Frame& frame, Hero& hero, Hero& enemyFocus, QHeroBrain& brain) const;
    void UpdateMoveMark(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain) const;
    // The escape point from the gun skill, or zero for none.
    static FPVector2 GetPosToDodge(Frame& frame, Hero& hero, QHeroBrain& brain, const Skill& skillToDodge);
};
BOOST_DESCRIBE_STRUCT(QRunAfterAttackMark, (QRunAfterAttackBase), ())

// After a skill attack: one shot when the target stands in weapon range,
// then keeps its attack place while the weapon reloads a bullet.
class QRunAfterUseSkill : public QRunAfterAttackBase {
public:
    QRunAfterUseSkill() {
        AddPrecondition(QWorldState::USEKILL_ENEMY, true);
        ActionType = GoapActionType::NONE;
    }
    LOCKSTEP_ACTION_STEPS();
    // Every ending also forgets the chosen skill buttons.
    bool FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const override;
    void UpdateMove(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain) const;
};
BOOST_DESCRIBE_STRUCT(QRunAfterUseSkill, (QRunAfterAttackBase), ())

// After a shot: runs to a star lying close by, or to the fallen super star.
class QRunToItemAfterAtt : public QRunAfterAttackBase {
public:
    QRunToItemAfterAtt() { ActionType = GoapActionType::NONE; }
    LOCKSTEP_ACTION_STEPS();
};
BOOST_DESCRIBE_STRUCT(QRunToItemAfterAtt, (QRunAfterAttackBase), ())

}  // namespace Lockstep
