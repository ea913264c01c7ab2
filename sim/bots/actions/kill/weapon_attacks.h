// The weapon attacks: a bot in range of its focus aims for a moment, fires
// and keeps its place while the shot or burst runs. The basic attack shoots
// the sight's focus; the marksman's leads a target that keeps its course; the
// projectile attack aims longer and leads wider; the charge-step attack
// releases a shot the approach has already prepared.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goap_action_bases.h"

namespace Lockstep {

class QWeaponAttack : public QGoapActionGold {
public:
    QWeaponAttack();

    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::KILL_ENEMY;
    }
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // A failed attack forgets the temporary focus.
    bool FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    void DoCallTeamAttackTogether(Frame& frame, Hero& hero, EntityRefHero enemyFocus, QHeroBrain& brain,
                                  const SkillData* skill) const override;

protected:
    // Whether the sight's focus may be shot now (below the self-deciding level).
    bool CheckTargetAndWeapon(Frame& frame, Hero& hero, QHeroBrain& brain, EntityRefHero target,
                              bool chargeCounts) const;
};
BOOST_DESCRIBE_STRUCT(QWeaponAttack, (QGoapActionGold), ())

class QWeaponAttackMarman : public QWeaponAttack {
public:
    LOCKSTEP_ACTION_STEPS();
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // Calls the team only for a skill attack on a target that is no tanker.
    void DoCallTeamAttackTogether(Frame& frame, Hero& hero, EntityRefHero enemyFocus, QHeroBrain& brain,
                                  const SkillData* skill) const override;

protected:
    // The dash point of a dashing target, a lead point ahead of one that
    // keeps its course, else its position.
    static FPVector2 AimPoint(Frame& frame, const Hero& target, FPVector2 startVelocity, FP minCos, FP rMin, FP rMax,
                              bool dashCounts);
    // The after-the-shot loop: rechecks, then done when time runs out.
    bool AfterShot(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain, bool finishOnFail) const;
};
BOOST_DESCRIBE_STRUCT(QWeaponAttackMarman, (QWeaponAttack), ())

class QWeaponProjecttileAttack : public QWeaponAttackMarman {
public:
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // A gun skill to dodge hands over to DODGE.
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    void DoCallTeamAttackTogether(Frame&, Hero&, EntityRefHero, QHeroBrain&, const SkillData*) const override {}
};
BOOST_DESCRIBE_STRUCT(QWeaponProjecttileAttack, (QWeaponAttackMarman), ())

// Releases the shot on its first tick; the approach prepared the charge.
class QWeaponChargeStepAttack : public QWeaponAttackMarman {
public:
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool CheckProceduralPrecondionNormalAgent(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                              QHeroBrain& brain) const override;
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // The shot routine: it never marks the action initialised, so it runs on every tick.
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    void DoCallTeamAttackTogether(Frame&, Hero&, EntityRefHero, QHeroBrain&, const SkillData*) const override {}
};
BOOST_DESCRIBE_STRUCT(QWeaponChargeStepAttack, (QWeaponAttackMarman), ())

}  // namespace Lockstep
