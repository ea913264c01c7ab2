// A bot's goal-oriented agent: whether it runs and holds a plan, its candidate
// actions and the plan itself, stored back to front (the next action to run is
// in slot currentActionIndex - 1).
#pragma once

#include "sim/core/frame/records/asset_refs.h"
#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct QGoapAgent {
    static constexpr int availableActionsSize = 15;
    static constexpr int currentActionsSize = 5;

    bool isHasPlan{};
    bool isRunning{};
    AssetRefQFSMState idleState{};
    AssetRefQFSMState performState{};
    EntityRefQGoapActionEntity availableActions[availableActionsSize]{};
    int16_t currentAvaiable{};
    EntityRefQGoapActionEntity currentActions[currentActionsSize]{};
    int16_t currentActionIndex{};
    AssetRefQGoapPlanner planner{};

    LOCKSTEP_VALUES_FIRST_RECORD(QGoapAgent, 317, isHasPlan, isRunning, idleState, performState, availableActions,
                                 currentAvaiable, currentActions, currentActionIndex, planner)
};

}  // namespace Lockstep
