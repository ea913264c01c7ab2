// What a frame tells the rest of the simulation, and where its errors go. The
// signal dispatcher implements FrameHooks to raise the entity and player-data
// signals and to run the system list; a frame without hooks raises nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace Lockstep {

class Frame;
struct Entity;

class FrameHooks {
public:
    virtual ~FrameHooks() = default;
    // A slot became live: raise OnEntityCreated, then the type's created signal.
    virtual void OnEntityCreated(Frame&, Entity&) {}
    // A slot is being freed and its data is still intact: raise the type's
    // destroy signal, then OnEntityDestroy.
    virtual void OnEntityDestroy(Frame&, Entity&) {}
    // Data of this player slot arrived in this tick.
    virtual void OnPlayerDataSet(Frame&, int32_t /*player*/) {}
    // Runs the enabled systems of the mode's list, in list order.
    virtual void RunSystems(Frame&) {}
};

class SimLog {
public:
    virtual ~SimLog() = default;
    virtual void Error(std::string_view message) = 0;
    // Lines of normal play (who was spawned where); not errors.
    virtual void Info(std::string_view /*message*/) {}
    // A fixed pool had no free slot for what a rule asked in tick `tick`: an
    // entity pool (named by its type) or a hero's effect slots. The rule goes
    // on without it, but a full pool means lost bullets, casts or effects, so
    // it is never silent: by default it is an error line naming the pool.
    virtual void PoolDry(std::string_view pool, int32_t tick);
};

// Writes to standard error; the log of a frame made without one.
SimLog& DefaultSimLog();

}  // namespace Lockstep
