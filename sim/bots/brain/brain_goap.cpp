/*
 * Links the agent's planning events to the goal list and the brain logic. createGoalState asks the
 * chooser for a goal, and the other handlers prepare the next choice once a plan ends. SetNextGoal
 * overrides both ways of choosing through IsNeedToGoSpecifyGoal, which the finish and abort
 * handlers test first.
 */
#include "sim/bots/brain/brain_goap.h"

#include "sim/bots/planner/goal_lists.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {
namespace {

bool SelfDecides(const Hero& hero) {
    return static_cast<int>(hero.Fields.botLevel) >= static_cast<int>(Constant::BOT_SELF_DECIDE_GOAL);
}

}  // namespace

const QBotBrainLogic* BrainLogicOf(const Frame& frame, const QHeroBrain& brain) {
    return frame.FindAsset(brain.Fields.botBrainLogic);
}

const QAIHeroGoalLists* GoalListOf(const Frame& frame, const QHeroBrain& brain) {
    return frame.FindAsset(brain.Fields.currentGoalList);
}

WorldStateDict createGoalState(Frame& frame, QHeroBrain& brain) {
    WorldStateDict goal{QWorldState::NONE, false};
    const QAIHeroGoalLists* list = GoalListOf(frame, brain);
    if (!list) {
        frame.LogError("Dont have goal");
        return goal;
    }
    // A negative index means no goal was chosen and leaves {NONE, false} in place.
    const int32_t index = GetNextGoal(*list, brain);
    if (index >= 0) goal = {list->heroGoals[static_cast<size_t>(index)].requireWorldState, true};
    return goal;
}

void planFailed(Frame& frame, Hero& hero, QHeroBrain& brain) {
    if (const QBotBrainLogic* logic = BrainLogicOf(frame, brain)) logic->OnFailedFindPlan(frame, hero, brain);
}

void actionsFinished(Frame& frame, Hero& hero, QHeroBrain& brain) {
    // A goal forced during the action must survive its end, so nothing is refreshed or chosen
    // here.
    if (brain.Fields.IsNeedToGoSpecifyGoal) return;
    if (!SelfDecides(hero)) {
        if (const QBotBrainLogic* logic = BrainLogicOf(frame, brain)) logic->onFinishedActions(frame, hero, brain);
        return;
    }
    const QAIHeroGoalLists* list = GoalListOf(frame, brain);
    const int32_t index = brain.Fields.currentGoalIndex;
    // The index can be -1 or belong to a longer list, so it is checked before use.
    if (list && index >= 0 && index < static_cast<int32_t>(list->heroGoals.size()) &&
        list->heroGoals[static_cast<size_t>(index)].refreshAfterDoneGoal) {
        RefreshingGoal(*list, brain);
    }
}

void planAborted(Frame& frame, Hero& hero, QGoapActionEntity*, QHeroBrain& brain) {
    if (brain.Fields.IsNeedToGoSpecifyGoal) return;
    if (!SelfDecides(hero)) {
        if (const QBotBrainLogic* logic = BrainLogicOf(frame, brain)) logic->onFinishedActions(frame, hero, brain);
        return;
    }
    // A self-deciding bot is sent to THINKING; if its list lacks that goal, nothing changes.
    SetNextGoal(frame, brain, QGoal::THINKING);
}

bool SetNextGoal(Frame& frame, QHeroBrain& brain, QGoal goal) {
    const QAIHeroGoalLists* list = GoalListOf(frame, brain);
    const int32_t index = list ? GetGoalIndex(*list, goal) : -1;
    if (index < 0) return false;
    brain.Fields.IsNeedToGoSpecifyGoal = true;
    // Stored one below the wanted goal: index 4 leaves 3, and index 0 leaves -1.
    brain.Fields.currentGoalIndex = static_cast<int16_t>(index - 1);
    return true;
}

}  // namespace Lockstep
