// The planner: gathers a goal's candidate actions into action entities and
// finds the cheapest chain of them from the bot's (empty) world state to the
// goal. Ties go to the chain whose actions come first in the candidate order,
// so a goal list orders its actions by preference. The search works on a
// small local table and keeps nothing between plans.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/base/fields.h"
#include "sim/core/frame/assets/bot_data.h"
#include "sim/core/frame/records/entity_ref.h"

namespace Lockstep {

class Frame;
struct Hero;
struct QHeroBrain;

// A plan, first action first; it fits the agent's five plan slots.
struct QGoapPlan {
    std::array<EntityRefQGoapActionEntity, 5> actions{};
    int32_t count = 0;
};

// What a candidate of the search is: its cost, its action's needs and
// results, and the entity that will run it.
struct QPlanCandidate {
    FP cost{};
    std::span<const WorldStateDict> preconditions;
    std::span<const WorldStateDict> effects;
    EntityRefQGoapActionEntity entityRef{};
};

// True when every entry of `test` is in `state` with the same value; an empty
// test always holds.
bool inState(std::span<const WorldStateDict> test, std::span<const WorldStateDict> state);

// The uniform-cost search over at most 15 candidates: the chain's entity
// references, first action first, or nothing when no chain reaches the goal
// or the chain is longer than a plan holds.
std::optional<QGoapPlan> buildGraphAStar(std::span<const QPlanCandidate> candidates, WorldStateDict goal);

class QGoapPlannerAStar : public QGoapPlanner {
public:
    static constexpr const char* kAssetName = "goaplanner1";

    // Plans the brain's current goal. Releases the previous candidates first.
    std::optional<QGoapPlan> plan(Frame& frame, Hero& hero, WorldStateDict goal, QHeroBrain& brain) const;
    // -1 when the candidate slots or the frame's action pool are full (the
    // plan fails), 0 when the action refuses to run now, 1 when added.
    static int32_t CreateAndAddActionEntity(Frame& frame, const QGoapAction& action, QHeroBrain& brain, Hero& hero);
};
BOOST_DESCRIBE_STRUCT(QGoapPlannerAStar, (QGoapPlanner), ())

}  // namespace Lockstep
