// The goal chooser: a bot that follows goal lists thinks with this action. It
// does nothing in the world; in its set-up it reads the brain's records and
// names one goal with SetNextGoal, by a fixed order of priorities. Derived
// choosers replace single decisions and keep the order.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goap_action_bases.h"

namespace Lockstep {

struct BaseItemDynamic;
struct Weapon;
struct EnemyInformation;

// The reads of weapon and skill buttons the choice needs.
bool WeaponCanFireAndPrepare(const Weapon& weapon);
// The ready damage skill of the longest range (no move skill, no area skill),
// else the first ready move skill, else -1.
int32_t GetAvaiableSkill(const Frame& frame, Hero& hero);
// The agent's record of the enemy, or null.
const EnemyInformation* FindEnemyRecord(const QHeroBrain& brain, EntityRefHero enemy);

class QChooseGoalAction : public QGoapActionGold {
public:
    QChooseGoalAction();

    bool PreCheckProceduralPrecondition(QWorldState goalKey) const override {
        return goalKey == QWorldState::THINKING_STATE;
    }
    bool CheckProceduralPrecondition(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    bool Perform(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool CheckIntervalAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }
    bool CheckEndAction(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return true; }

    // Each choice returns true when it named a goal or settled the choice.
    virtual bool DoChooseGoalCollectItem(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const;
    virtual bool DoChooseGoalRegen(Frame& frame, Hero& hero, QHeroBrain& brain) const;
    virtual bool DoChooseGoalAttackWhenInFarSight(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy,
                                                  bool blocked) const = 0;
    virtual bool DoChooseGoalAttackWhenInCloseSight(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const = 0;
    // A skill aimed at the bot; stale threats are cleared.
    virtual bool DoChooseGoalDodge(Frame& frame, Hero& hero, QHeroBrain& brain) const;
    // A gun skill aimed at the bot, or a ghost fade to renew before it ends.
    virtual bool DoChooseDodgeWeapon(Frame& frame, Hero& hero, QHeroBrain& brain) const;
    virtual bool DoChooseGoalSuperStar(Frame& frame, Hero& hero, QHeroBrain& brain) const;
    virtual bool DoCollectSuperStarGoal(Frame& frame, Hero& hero, QHeroBrain& brain,
                                        BaseItemDynamic& superStar) const = 0;
    virtual bool DoSuperStarGoal(Frame&, Hero&, QHeroBrain&) const { return false; }
    virtual bool DoChooseDefaultAction(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const;
    // A skill button to attack with, or -1 for the weapon.
    virtual int32_t ShouldUseSkillToAttack(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy,
                                           FP sqrDistance) const;
    virtual bool ShouldAgentDoAttackTogether(Frame& frame, Hero& hero, QHeroBrain& brain) const;
    virtual bool ShouldAgentDoCover_Team(Frame& frame, Hero& hero, QHeroBrain& brain) const;

    // A bot in danger under attack casts its protect skill (never the fury
    // button) and its heal skill.
    static void CastProtection(Frame& frame, Hero& hero, QHeroBrain& brain);

    // Dispatches a pending request of a team-mate; a kind no chooser answers is dropped.
    bool DoChooseGoalTeam(Frame& frame, QHeroBrain& brain, Hero& hero) const;

protected:
    // Names the goal; the choice is settled whether or not the list holds it.
    static bool Name(Frame& frame, QHeroBrain& brain, QGoal goal);
};
BOOST_DESCRIBE_STRUCT(QChooseGoalAction, (QGoapActionGold), ())

// Always names MOVE_ATTACK: for goal lists that try the moves alone.
class QChooseGoalActionForTest : public QChooseGoalAction {
public:
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool DoChooseGoalAttackWhenInFarSight(Frame&, Hero&, QHeroBrain&, Hero&, bool) const override;
    bool DoChooseGoalAttackWhenInCloseSight(Frame&, Hero&, QHeroBrain&, Hero&) const override;
    bool DoChooseGoalDodge(Frame& frame, Hero& hero, QHeroBrain& brain) const override;
    bool DoCollectSuperStarGoal(Frame&, Hero&, QHeroBrain&, BaseItemDynamic&) const override;
};
BOOST_DESCRIBE_STRUCT(QChooseGoalActionForTest, (QChooseGoalAction), ())

}  // namespace Lockstep

namespace Lockstep {

// The tanker leads the attack and, from level 2, holds the front: it falls
// back only when the fight is lost and it is out of reach.
class QChooseGoalActionTanker : public QChooseGoalAction {
public:
    bool DoChooseGoalAttackWhenInFarSight(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy,
                                          bool blocked) const override;
    bool DoChooseGoalAttackWhenInCloseSight(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const override;
    bool DoChooseGoalSuperStar(Frame& frame, Hero& hero, QHeroBrain& brain) const override;
    bool DoCollectSuperStarGoal(Frame& frame, Hero& hero, QHeroBrain& brain, BaseItemDynamic& superStar) const override;
    bool DoChooseDefaultAction(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const override;
};
BOOST_DESCRIBE_STRUCT(QChooseGoalActionTanker, (QChooseGoalAction), ())

}  // namespace Lockstep
