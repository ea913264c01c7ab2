/*
 * Runs a bot's plan as a two-state machine driven by isHasPlan. While the agent is running without
 * a plan, the idle state asks the planner for one and loads it into the slots; from the next
 * update the perform state works through the slots from the back, one action at a time. When the
 * last action is done or one fails, the flag is cleared and the agent falls back to idle. Plan
 * slots and candidate slots refer to the same entities.
 */
#include "sim/bots/planner/goap_agent_ops.h"

#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/planner/goal_lists.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {
namespace {

// Bot assets are named by their path; a GUID of the same name also serves.
template <typename T>
const T* FindNamed(const AssetDatabase& db, const char* name) {
    if (const T* byPath = db.FindByPath<T>(name)) return byPath;
    return db.FindByGuid<T>(name);
}

void Release(Frame& frame, EntityRefQGoapActionEntity& slot) {
    if (slot != EntityRefQGoapActionEntity::None) frame.DestroyQGoapActionEntity(slot);
    slot = EntityRefQGoapActionEntity::None;
}

}  // namespace

void AgentInit(const Frame& frame, QGoapAgent& agent) {
    const AssetDatabase& db = BotAssets(frame);
    agent.planner = RefOf<QGoapPlanner>(FindNamed<QGoapPlannerAStar>(db, QGoapPlannerAStar::kAssetName));
    agent.idleState = RefOf<QFSMState>(FindNamed<QFSMStateIdle>(db, QFSMStateIdle::kAssetName));
    agent.performState = RefOf<QFSMState>(FindNamed<QFSMStatePerform>(db, QFSMStatePerform::kAssetName));
    agent.currentActionIndex = 0;
    agent.isHasPlan = false;
    agent.isRunning = false;
}

void AgentUpdate(Frame& frame, Hero& hero, QHeroBrain& brain) {
    const QGoapAgent& agent = brain.QGoapAgent;
    if (!agent.isRunning) return;
    const QFSMState* state = frame.FindAsset(agent.isHasPlan ? agent.performState : agent.idleState);
    if (state) state->Update(frame, hero, brain);
}

EntityRefQGoapActionEntity PeekAction(const QGoapAgent& agent) {
    const int32_t index = agent.currentActionIndex;
    // The index is one past the next action, so 3 means slot 2 and 0 means an empty plan. The
    // upper bound keeps a bad index out of the array.
    if (index < 1 || index > QGoapAgent::currentActionsSize) return EntityRefQGoapActionEntity::None;
    return agent.currentActions[index - 1];
}

void DequeueAction(Frame& frame, QGoapAgent& agent) {
    const int32_t index = agent.currentActionIndex;
    if (index < 1 || index > QGoapAgent::currentActionsSize) return;
    Release(frame, agent.currentActions[index - 1]);
    agent.currentActionIndex = static_cast<int16_t>(index - 1);
}

void ConverQueueToArray(QGoapAgent& agent, const QGoapPlan& plan) {
    agent.currentActionIndex = static_cast<int16_t>(plan.count);
    // Storing in reverse lets a dequeue just lower the index: a plan A, B, C fills slots 2, 1, 0
    // with the index at 3, so A is taken first.
    for (int32_t i = 0; i < plan.count; ++i) agent.currentActions[plan.count - 1 - i] = plan.actions[i];
}

void RemoveOldActionEntity(Frame& frame, QGoapAgent& agent) {
    for (EntityRefQGoapActionEntity& slot : agent.currentActions) Release(frame, slot);
    agent.currentActionIndex = 0;
}

void ReleaseCandidates(Frame& frame, QGoapAgent& agent) {
    for (EntityRefQGoapActionEntity& slot : agent.availableActions) Release(frame, slot);
    agent.currentAvaiable = 0;
}

void QFSMStateIdle::Update(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    QHeroBrainFields& fields = brain.Fields;
    if (fields.currentTimeToFindPlan > FP::_0) return;
    QGoapAgent& agent = brain.QGoapAgent;
    // The plan shares its entities with the candidate slots, which the planner releases first, so
    // the old plan is emptied before a new search.
    RemoveOldActionEntity(frame, agent);
    const WorldStateDict goal = createGoalState(frame, brain);
    const QGoapPlannerAStar* planner = BotAssets(frame).FindById<QGoapPlannerAStar>(agent.planner.Id);
    const std::optional<QGoapPlan> plan = planner ? planner->plan(frame, hero, goal, brain) : std::nullopt;
    if (!plan) {
        planFailed(frame, hero, brain);
        return;
    }
    ConverQueueToArray(agent, *plan);
    agent.isHasPlan = true;
    if (const QBotBrainLogic* logic = BrainLogicOf(frame, brain)) {
        // Halving the raw value halves the fixed-point number, so a minTimeUpdateNextPlan of 2
        // sets a wait of 1 before the next search.
        fields.currentTimeToFindPlan = FP::FromRaw(logic->minTimeUpdateNextPlan.RawValue / 2);
    }
}

void QFSMStatePerform::Update(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    QGoapAgent& agent = brain.QGoapAgent;
    if (agent.currentActionIndex <= 0) {
        actionsFinished(frame, hero, brain);
        return;
    }
    QGoapActionEntity* head = frame.GetQGoapActionEntity(PeekAction(agent));
    if (!head) {
        agent.isHasPlan = false;
        actionsFinished(frame, hero, brain);
    } else if (head->QGoapActionData.wasDone) {
        // At most one finished action is dropped per update, and the next one gets its turn in the
        // same update further down.
        DequeueAction(frame, agent);
    }
    if (agent.currentActionIndex < 1) {
        agent.isHasPlan = false;
        actionsFinished(frame, hero, brain);
        return;
    }
    head = frame.GetQGoapActionEntity(PeekAction(agent));
    if (!head) return;
    const QGoapAction* action = frame.FindAsset(head->Fields.goapAction);
    // The order of these tests matters: InitPerform runs only for an action not yet marked
    // wasInit, and its failure aborts the plan before Perform is tried.
    if (!action || (!head->QGoapActionData.wasInit && !action->InitPerform(frame, hero, *head, brain))) {
        agent.isHasPlan = false;
        planAborted(frame, hero, head, brain);
        return;
    }
    if (!action->Perform(frame, hero, *head, brain)) {
        // The flag drops before planAborted is called. Slots still filled are released by the idle
        // state before it plans again.
        agent.isHasPlan = false;
        planAborted(frame, hero, head, brain);
    }
}

}  // namespace Lockstep
