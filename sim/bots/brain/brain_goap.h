// What the brain answers its agent: the goal to plan, and what follows a plan
// that failed, finished or was aborted. Novice bots let their brain logic pick
// the next goal; from the self-deciding level up the goal list's chooser does.
#pragma once

#include <span>

#include "sim/core/frame/assets/bot_data.h"

namespace Lockstep {

class Frame;
struct Hero;
struct QHeroBrain;
struct QGoapActionEntity;

// The bot's world state: always empty, so a plan starts with an action
// that needs nothing.
inline std::span<const WorldStateDict> getWorldState(const Hero&) { return {}; }
// {the current goal's key, true}, or {NONE, false} (which no plan reaches).
WorldStateDict createGoalState(Frame& frame, QHeroBrain& brain);
void planFailed(Frame& frame, Hero& hero, QHeroBrain& brain);
void actionsFinished(Frame& frame, Hero& hero, QHeroBrain& brain);
void planAborted(Frame& frame, Hero& hero, QGoapActionEntity* action, QHeroBrain& brain);
// Forces a goal of the current list to be planned next; false when the list
// does not hold it (then nothing changes).
bool SetNextGoal(Frame& frame, QHeroBrain& brain, QGoal goal);

// The brain's logic and goal list, or null.
const QBotBrainLogic* BrainLogicOf(const Frame& frame, const QHeroBrain& brain);
const QAIHeroGoalLists* GoalListOf(const Frame& frame, const QHeroBrain& brain);

}  // namespace Lockstep
