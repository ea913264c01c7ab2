// The physics-scene settings copied into the globals when a frame is made.
// The 2D physics layer owns their meaning; this record carries the values it
// needs and is replaced by that layer's own settings record when it lands.
#pragma once

#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct PhysicsSettings {
    FPVector2 Gravity;
    int32_t SolverIterations = 0;
    bool AngularVelocityEnabled = false;
    int32_t Substeps = 0;
    bool RaiseStaticCollisionEvents = false;
    bool Multithreaded = false;
    FP PenetrationAllowance;
    bool SleepingEnabled = false;
    FP SleepTime;
    FP LinearSleepTolerance;
    FP AngularSleepTolerance;
    bool UseVerticalTransform = false;

    constexpr int32_t GetHashCode() const {
        return HashFields(443, Gravity, SolverIterations, AngularVelocityEnabled, Substeps, RaiseStaticCollisionEvents,
                          Multithreaded, PenetrationAllowance, SleepingEnabled, SleepTime, LinearSleepTolerance,
                          AngularSleepTolerance, UseVerticalTransform);
    }

    template <typename S>
    void Serialize(S& s) {
        SerializeFields(s, Gravity, SolverIterations, AngularVelocityEnabled, Substeps, RaiseStaticCollisionEvents,
                        Multithreaded, PenetrationAllowance, SleepingEnabled, SleepTime, LinearSleepTolerance,
                        AngularSleepTolerance, UseVerticalTransform);
    }
};

}  // namespace Lockstep
