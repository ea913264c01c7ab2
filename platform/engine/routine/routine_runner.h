#pragma once
// Keeps the started routines of a scene and resumes them when their waits are over, in the order in
// which they were started. The frame loop calls the passes; components start and stop through it.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/routine/routine.h"

namespace Engine {

class Component;
class Time;

class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time) : time_(time) {}
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    RoutineHandle Start(Component& owner, Routine routine);
    void StopOwnedBy(const Component& owner);
    void StopAll();

    // The routine phase: next frame, seconds, real seconds and conditions.
    void RunFramePass();
    void RunEndOfFramePass();
    void RunFixedStepPass();

    std::size_t Running() const;
    const Time& GetTime() const { return time_; }

private:
    friend struct Detail::RoutineRecord;
    friend class RoutineHandle;
    void Run(const std::shared_ptr<Detail::RoutineRecord>& record);
    void Stop(Detail::RoutineRecord& record);
    void Finish(Detail::RoutineRecord& record);
    template <class Ready>
    void Pass(Ready ready);
    void Compact();

    const Time& time_;
    std::vector<std::shared_ptr<Detail::RoutineRecord>> records_;
    int passDepth_ = 0;
};

}  // namespace Engine
