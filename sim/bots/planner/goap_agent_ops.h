// The operations of a bot's agent record: starting and stopping it, ticking
// its idle or perform state, and the plan slots, which hold the plan back to
// front (the next action sits in slot currentActionIndex - 1). Releasing a
// slot twice is harmless: a reference to a freed entity resolves to nothing.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/planner/goap_planner.h"
#include "sim/core/frame/entities/entities.h"

namespace Lockstep {

// Finds the planner and the two states by name; no plan, not running.
void AgentInit(const Frame& frame, QGoapAgent& agent);
inline void InitFSM(QGoapAgent& agent) {
    agent.isHasPlan = false;
    agent.isRunning = true;
}
inline void ResetFSM(QGoapAgent& agent) {
    agent.isHasPlan = false;
    agent.isRunning = false;
}
// Runs the perform state while a plan is held, else the idle state.
void AgentUpdate(Frame& frame, Hero& hero, QHeroBrain& brain);

inline bool hasActionPlan(const QGoapAgent& agent) { return agent.currentActionIndex > 0; }
EntityRefQGoapActionEntity PeekAction(const QGoapAgent& agent);
void DequeueAction(Frame& frame, QGoapAgent& agent);
void ConverQueueToArray(QGoapAgent& agent, const QGoapPlan& plan);
// Destroys every plan entity that still exists and empties the plan.
void RemoveOldActionEntity(Frame& frame, QGoapAgent& agent);
// Destroys every candidate entity that still exists and empties the slots.
void ReleaseCandidates(Frame& frame, QGoapAgent& agent);

// The agent's two states.
class QFSMStateIdle : public QFSMState {
public:
    static constexpr const char* kAssetName = "fsmstateidle";
    void Update(Frame& frame, Hero& hero, QHeroBrain& brain) const override;
};
BOOST_DESCRIBE_STRUCT(QFSMStateIdle, (QFSMState), ())
class QFSMStatePerform : public QFSMState {
public:
    static constexpr const char* kAssetName = "fsmstateperform";
    void Update(Frame& frame, Hero& hero, QHeroBrain& brain) const override;
};
BOOST_DESCRIBE_STRUCT(QFSMStatePerform, (QFSMState), ())

}  // namespace Lockstep
