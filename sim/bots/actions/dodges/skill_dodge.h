// The skill dodge: out of an enemy skill's aim line, area or flame by
// walking, jumping with a move skill or riding a moving weapon's shot,
// shielding, cleansing or speeding up when the hit would hurt, cancelling a
// long cast when it can, and back to the attack once it is out of danger.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goap_action_bases.h"

namespace Lockstep {

class SkillData;

class QSkillDodgeAction : public QGoapActionGold {
public:
    QSkillDodgeAction();

    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override { return goalKey == QWorldState::DO_DODGE; }
    // Plans while the recorded skill still exists; a stale record is cleared.
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // Every ending forgets the dodged skill.
    bool FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }

    // The escape points, written into the action's cachedPosition.
    void InitDodgeSkillRangeDirection(Hero& hero, QGoapActionEntity& action, FPVector2 point) const;
    void DodgeSkillRangeRadius(Frame& frame, Hero& hero, QHeroBrain& brain, QGoapActionEntity& action,
                               const Skill& skill, const Hero& caster) const;
    void DodgeFlameThrower(Frame& frame, Hero& hero, QGoapActionEntity& action, const Skill& skill,
                           const Hero& caster) const;
    // Jumps out with the move skill (or at an enemy worth it); the result is
    // true only for a flame, whose jump carries the whole dodge.
    bool UseSkillMoveToDodgeSkill(Frame& frame, Hero& hero, QHeroBrain& brain, const Skill& skill,
                                  QGoapActionEntity& action) const;
    // Living enemies the move skill reaches, scored: the best above 0, or null.
    Hero* FindNextEnemyCanAttack(Frame& frame, Hero& hero, QHeroBrain& brain, FP rangeMove) const;

private:
    void ActiveSkillMoveToDodgeSkill(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& caster, int32_t button,
                                     const SkillData& move, QGoapActionEntity& action) const;
    void ActiveSkill(Frame& frame, Hero& hero, QGoapActionEntity& action, int32_t button, FPVector2 destination,
                     const SkillData& move) const;
};
BOOST_DESCRIBE_STRUCT(QSkillDodgeAction, (QGoapActionGold), ())

}  // namespace Lockstep
