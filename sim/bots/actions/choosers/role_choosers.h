// The goal choosers of the assassin and the marksman. They keep the base
// chooser's order and replace single choices: how to attack within and
// beyond reach, which items to take, the super star on the ground, the
// default move and which team requests to answer.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goal_chooser.h"

namespace Lockstep {

class QChooseGoalActionAssasin : public QChooseGoalAction {
public:
    FP distanceToGetSuper = FP::FromText("1.5");

    bool DoChooseGoalCollectItem(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const override;
    bool DoChooseGoalAttackWhenInFarSight(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy,
                                          bool blocked) const override;
    bool DoChooseGoalAttackWhenInCloseSight(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const override;
    bool DoCollectSuperStarGoal(Frame& frame, Hero& hero, QHeroBrain& brain, BaseItemDynamic& superStar) const override;
    bool DoChooseDefaultAction(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const override;
    // Answers a normal request only when a team-mate is already at the target.
    bool ShouldAgentDoAttackTogether(Frame& frame, Hero& hero, QHeroBrain& brain) const override;

    bool DoChooseGoalAttackWhenInCloseSightMelee(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const;
    bool DoChooseGoalAttackWhenInCloseSightGunAssasin(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const;
    // The button of a ready move skill (of reach up to 10) that carries the
    // bot to the fallen super star the squared distance away: the third
    // button as the next move, or a ghost fade. -1 for none.
    static int32_t UseSkillMoveToTakeSuper(const Frame& frame, const QHeroBrain& brain, const Hero& hero,
                                           FP sqrDistance);
};
BOOST_DESCRIBE_STRUCT(QChooseGoalActionAssasin, (QChooseGoalAction), (distanceToGetSuper))

class QChooseGoalActionMarksman : public QChooseGoalAction {
public:
    FP distanceToGetSuper = FP::_2;

    // Starts aiming before it thinks while enemies are about.
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool DoChooseGoalCollectItem(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const override;
    bool DoChooseGoalAttackWhenInFarSight(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy,
                                          bool blocked) const override;
    bool DoChooseGoalAttackWhenInCloseSight(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const override;
    bool DoCollectSuperStarGoal(Frame& frame, Hero& hero, QHeroBrain& brain, BaseItemDynamic& superStar) const override;
    // A marksman never covers a team-mate.
    bool ShouldAgentDoCover_Team(Frame&, Hero&, QHeroBrain&) const override { return false; }
};
BOOST_DESCRIBE_STRUCT(QChooseGoalActionMarksman, (QChooseGoalAction), (distanceToGetSuper))

}  // namespace Lockstep
