// The goal choosers of the platinum bots, the king mode and the survival
// modes. They replace the base chooser's order with their own: the platinum
// one follows the fuzzy state its brain logic keeps, the king-mode one turns
// on the crown holder, and the survival one minds the safe zone, the last
// teams, items and health. Like every chooser each names one goal and is done.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/actions/goal_chooser.h"

namespace Lockstep {

// What every one of these choosers measures before it chooses.
struct ChooserView {
    bool canFire = false;
    FP sqrDistance;
    FP sqrCloseReach;
    bool blocked = false;
};

class QChooseActionPlat : public QChooseGoalAction {
public:
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool DoChooseGoalAttackWhenInFarSight(Frame&, Hero&, QHeroBrain&, Hero&, bool) const override { return false; }
    bool DoChooseGoalAttackWhenInCloseSight(Frame&, Hero&, QHeroBrain&, Hero&) const override { return false; }
    bool DoCollectSuperStarGoal(Frame& frame, Hero& hero, QHeroBrain& brain, BaseItemDynamic& superStar) const override;

    bool ShouldDoAttackSate(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain) const;
    bool DoChooseFuzzyLogicAttackState(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy,
                                       const ChooserView& view) const;
    bool DoChooseFuzzyLogicRetreatState(Frame& frame, Hero& hero, QHeroBrain& brain, const ChooserView& view) const;
    static bool DoChooseCollectExp(Frame& frame, QHeroBrain& brain);
    bool DoChooseGoalAttackTeamFuzzy(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy) const;
};
BOOST_DESCRIBE_STRUCT(QChooseActionPlat, (QChooseGoalAction), ())

class QChooseActionKingMode : public QChooseGoalAction {
public:
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool DoChooseGoalAttackWhenInFarSight(Frame&, Hero&, QHeroBrain&, Hero&, bool) const override { return false; }
    bool DoChooseGoalAttackWhenInCloseSight(Frame&, Hero&, QHeroBrain&, Hero&) const override { return false; }
    bool DoCollectSuperStarGoal(Frame&, Hero&, QHeroBrain&, BaseItemDynamic&) const override { return false; }

    // The hero to focus while someone holds the crown, or null.
    Hero* ForceUpdateEnemyFocus(Frame& frame, Hero& hero, QHeroBrain& brain) const;
    bool CheckCanFocusNearest(Frame& frame, const Hero* nearest, const Hero& hero, const Hero& holder,
                              FP attackRange) const;
    bool DoChooseFuzzyLogicAttackState(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy,
                                       const ChooserView& view) const;
};
BOOST_DESCRIBE_STRUCT(QChooseActionKingMode, (QChooseGoalAction), ())

class QChooseGoalActionSurvival : public QChooseGoalAction {
public:
    bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const override;
    bool DoChooseGoalAttackWhenInFarSight(Frame&, Hero&, QHeroBrain&, Hero&, bool) const override { return false; }
    bool DoChooseGoalAttackWhenInCloseSight(Frame&, Hero&, QHeroBrain&, Hero&) const override { return false; }
    bool DoCollectSuperStarGoal(Frame&, Hero&, QHeroBrain&, BaseItemDynamic&) const override { return false; }

    bool ShouldDoAttackSate(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain) const;
    bool DoChooseAttackState(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy, const ChooserView& view) const;
};
BOOST_DESCRIBE_STRUCT(QChooseGoalActionSurvival, (QChooseGoalAction), ())

}  // namespace Lockstep
