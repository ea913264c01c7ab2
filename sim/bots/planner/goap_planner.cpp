/*
 * Gathers candidate actions for the brain's current goal and searches them for the cheapest chain.
 * The planner frees the old candidates, offers the goal's own actions and then, for higher bot
 * levels, the bonus ones; each accepted action gets an entity in the agent's candidate slots.
 * Those slots become a local table for buildGraphAStar, whose result refers to the same entities,
 * so a plan is usable only until the candidates are next released. Running out of slots or
 * entities fails the whole plan.
 */
#include "sim/bots/planner/goap_planner.h"

#include "sim/bots/planner/goal_lists.h"
#include "sim/bots/planner/goap_agent_ops.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {
namespace {

constexpr int kMaxCandidates = QGoapAgent::availableActionsSize;

struct SearchNode {
    int32_t parent = -1;  // index in the node table, -1 for the start
    FP runningCost{};
    bool open = false;
    bool closed = false;
};

// Offers one candidate action to the planner; false when planning must stop.
bool Offer(Frame& frame, Hero& hero, QHeroBrain& brain, const QActionData& data, QWorldState goalKey) {
    const QGoapAction* action = data.action.Instance(BotAssets(frame));
    // A missing or unsuitable action is skipped and planning goes on, as it does when an action
    // refuses with 0. Only -1, meaning no room, stops it.
    if (!action || !action->PreCheckProceduralPrecondition(goalKey)) return true;
    return QGoapPlannerAStar::CreateAndAddActionEntity(frame, *action, brain, hero) >= 0;
}

}  // namespace

bool inState(std::span<const WorldStateDict> test, std::span<const WorldStateDict> state) {
    for (const WorldStateDict& wanted : test) {
        bool found = false;
        for (const WorldStateDict& have : state) found = found || have == wanted;
        if (!found) return false;
    }
    return true;
}

std::optional<QGoapPlan> buildGraphAStar(std::span<const QPlanCandidate> candidates, WorldStateDict goal) {
    if (candidates.size() > static_cast<size_t>(kMaxCandidates)) return std::nullopt;
    // Node 0 is the start; node i + 1 is candidate i. `order` keeps the open
    // list in entry order so that equal costs go to the earliest entry.
    const int32_t count = static_cast<int32_t>(candidates.size()) + 1;
    std::array<SearchNode, kMaxCandidates + 1> nodes{};
    std::array<int32_t, kMaxCandidates + 1> order{};
    int32_t openCount = 0;
    nodes[0].open = true;
    order[openCount++] = 0;
    const WorldStateDict goalState[] = {goal};

    while (openCount > 0) {
        int32_t pick = 0;
        for (int32_t i = 1; i < openCount; ++i) {
            if (nodes[order[i]].runningCost < nodes[order[pick]].runningCost) pick = i;
        }
        const int32_t current = order[pick];
        // Closing the gap by shifting keeps the entry order; swapping the last entry in would
        // break the tie rule.
        for (int32_t i = pick; i + 1 < openCount; ++i) order[i] = order[i + 1];
        --openCount;
        nodes[current].open = false;
        nodes[current].closed = true;

        // The state is just what the latest action brings about, not the sum of the chain, so an
        // action can follow only if that one predecessor meets all its preconditions. From the
        // empty start, only actions without preconditions can follow.
        const std::span<const WorldStateDict> state =
            current == 0 ? std::span<const WorldStateDict>{} : candidates[current - 1].effects;
        // The goal is tested when a node is taken, not when it is opened. If a direct action costs
        // 5 and a two-step chain 1 + 2, the chain is taken at 3 before the 5.
        if (inState(goalState, state)) {
            QGoapPlan plan;
            for (int32_t n = current; n != 0; n = nodes[n].parent) {
                // Checked before the write, so a chain of six actions gives no plan rather than a
                // shortened one.
                if (plan.count == static_cast<int32_t>(plan.actions.size())) return std::nullopt;
                plan.actions[plan.count++] = candidates[n - 1].entityRef;
            }
            for (int32_t i = 0, j = plan.count - 1; i < j; ++i, --j) std::swap(plan.actions[i], plan.actions[j]);
            return plan;
        }
        for (int32_t next = 1; next < count; ++next) {
            SearchNode& node = nodes[next];
            // An open node keeps its first parent. Nodes are taken in rising cost, so the first
            // parent that can lead to it is also the cheapest, provided no action has a negative
            // cost.
            if (node.open || node.closed || !inState(candidates[next - 1].preconditions, state)) continue;
            node.parent = current;
            node.runningCost = candidates[next - 1].cost + nodes[current].runningCost;
            node.open = true;
            order[openCount++] = next;
        }
    }
    return std::nullopt;
}

int32_t QGoapPlannerAStar::CreateAndAddActionEntity(Frame& frame, const QGoapAction& action, QHeroBrain& brain,
                                                    Hero& hero) {
    QGoapAgent& agent = brain.QGoapAgent;
    // Checked before creating, so full slots never leave behind an entity that no slot refers to.
    if (agent.currentAvaiable >= kMaxCandidates) return -1;
    QGoapActionEntity* entity = frame.CreateQGoapActionEntity();
    if (!entity) return -1;
    entity->Fields.goapAction = RefOf(&action);
    entity->QGoapActionData.cost = action.cost;
    if (!action.CheckProceduralPrecondition(frame, hero, *entity, brain)) {
        frame.DestroyQGoapActionEntity(entity);
        return 0;
    }
    agent.availableActions[agent.currentAvaiable++] = RefCast<EntityRefQGoapActionEntity>(entity->_entity.EntityRef());
    return 1;
}

std::optional<QGoapPlan> QGoapPlannerAStar::plan(Frame& frame, Hero& hero, WorldStateDict goal,
                                                 QHeroBrain& brain) const {
    QHeroBrainFields& fields = brain.Fields;
    if (fields.currentGoalIndex < 0) fields.currentGoalIndex = 0;
    ReleaseCandidates(frame, brain.QGoapAgent);

    const QAIHeroGoalLists* list = frame.FindAsset(fields.currentGoalList);
    if (!list || fields.currentGoalIndex >= static_cast<int32_t>(list->heroGoals.size())) return std::nullopt;
    const QGOAPGOAL& target = list->heroGoals[static_cast<size_t>(fields.currentGoalIndex)];

    for (const QActionData& data : target.actionGoals) {
        if (!Offer(frame, hero, brain, data, goal.worldState)) return std::nullopt;
    }
    // Bonus actions join after the goal's own, so they rank behind them in candidate order.
    if (static_cast<int>(hero.Fields.botLevel) > static_cast<int>(BotLevel::PRIVATE)) {
        const QPlanConfig* config = frame.FindAsset(frame.Global().gameController._planner);
        bool full = false;
        if (config) {
            ForEachBonousAction(frame, *config, hero, [&](const QActionData& data) {
                // The visit cannot be broken off, so `full` latches the first failure and skips
                // the remaining offers.
                full = full || !Offer(frame, hero, brain, data, goal.worldState);
            });
        }
        if (full) return std::nullopt;
    }

    std::array<QPlanCandidate, kMaxCandidates> candidates{};
    int32_t count = 0;
    for (int32_t i = 0; i < brain.QGoapAgent.currentAvaiable; ++i) {
        const EntityRefQGoapActionEntity ref = brain.QGoapAgent.availableActions[i];
        const QGoapActionEntity* entity = frame.GetQGoapActionEntity(ref);
        const QGoapAction* action = entity ? frame.FindAsset(entity->Fields.goapAction) : nullptr;
        // Skipped slots leave no gap in the table, since `count` advances separately from `i`.
        if (!action) continue;
        candidates[count++] = {entity->QGoapActionData.cost, action->preconditions, action->effects, ref};
    }
    return buildGraphAStar(std::span(candidates.data(), static_cast<size_t>(count)), goal);
}

}  // namespace Lockstep
