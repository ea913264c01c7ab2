// The skill-use actions: the skill attacks cast the chosen button at the
// focus and keep the caster on it while a fixed or moving cast lasts; the
// invisible approach turns invisible and walks up to the focus; the long
// skill keeps the bot placed while a long-activation skill runs.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goap_action_bases.h"

namespace Lockstep {

class QUseSkill : public QGoapActionGold {
public:
    QUseSkill();

    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::KILL_ENEMY;
    }
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // A failed cast forgets the queued skill and the temporary focus.
    bool FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const override;
    bool CheckIntervalAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    // A move or crowd-control skill calls the team with high priority.
    void DoCallTeamAttackTogether(Frame& frame, Hero& hero, EntityRefHero enemyFocus, QHeroBrain& brain,
                                  const SkillData* skill) const override;

protected:
    // The queued skill of a self-deciding bot, else the world state's choice.
    bool ChooseButton(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain, bool chargeBars) const;
    // Where the caster steps to stay on its target during a fixed cast.
    static FPVector2 SteerStep(const Hero& agent, const Hero& target, const SkillData& skill);
    // Held while the dash lasts, or while the casting runs.
    static bool HoldsCast(const Hero& agent, const SkillData& skill, FP timeLeft);
};
BOOST_DESCRIBE_STRUCT(QUseSkill, (QGoapActionGold), ())

class QUseSkillMarkman : public QUseSkill {
public:
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    // Presses the button again at the lost target and ends the action.
    bool DeactiveSkill(Frame& frame, Hero& hero, QGoapActionEntity& action, FPVector2 at) const;
};
BOOST_DESCRIBE_STRUCT(QUseSkillMarkman, (QUseSkill), ())

class QUseSkillInvisibleBeforeAttack : public QGoapActionGold {
public:
    QUseSkillInvisibleBeforeAttack();

    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::KILL_ENEMY;
    }
    bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                     QHeroBrain& brain) const override;
    // A queued skill goes first; the weapon must be able to follow up.
    bool CheckProceduralPrecondionSelfDecideGoalAgent(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                      QHeroBrain& brain) const override;
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const override;
    bool CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override {
        return CheckIsGotoTarget(frame, hero, action, brain);
    }
    bool CheckEndAction(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override {
        return CheckIsGotoTarget(frame, hero, action, brain);
    }
    bool CheckIsGotoTarget(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const;
};
BOOST_DESCRIBE_STRUCT(QUseSkillInvisibleBeforeAttack, (QGoapActionGold), ())

class QUsingLongActivationTimeSkill : public QGoapActionGold {
public:
    QUsingLongActivationTimeSkill();

    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::DONE_USING_KILL_GOAL;
    }
    LOCKSTEP_ACTION_STEPS();
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    void UpdateMove(Frame& frame, Hero& hero, QHeroBrain& brain) const;
};
BOOST_DESCRIBE_STRUCT(QUsingLongActivationTimeSkill, (QGoapActionGold), ())

}  // namespace Lockstep
