// Events tell the client what a tick did. A rule takes an instance from the
// event's pool, fills it and links it into the frame's list; the runner later
// delivers it through an EventDispatcher and the frame's Reset releases it back
// to its pool. Listeners must not keep an instance beyond the call.
//
// Synced events are delivered only from verified ticks; unsynced ones as soon
// as a tick is simulated, and never twice for the same tick, id and field hash.
#pragma once

#include <cstdint>

namespace Lockstep {

class EventDispatcher;
class EventPoolBase;

class EventBase {
public:
    virtual ~EventBase() = default;

    int32_t Id() const { return id_; }
    bool Synced() const { return synced_; }
    // The tick that raised it; stamped by the runner before delivery.
    int32_t Tick() const { return tick_; }
    void SetTick(int32_t tick) { tick_ = tick; }

    // The next older event of the frame's list.
    EventBase* Tail = nullptr;

    // A hash over every field in declared order; with the tick and the id it
    // tells two raises of the same event apart from two different events.
    virtual int32_t GetHashCode() const = 0;

    // Calls the listeners of this event's class. An event class derived from
    // another event class first calls its base's Raise, so that listeners of
    // the base hear the derived events too.
    virtual void Raise(EventDispatcher& dispatcher) const;

    // Gives the instance back to the pool it came from (nothing for an event
    // made outside a pool).
    void Release();

protected:
    EventBase(int32_t id, bool synced) : id_(id), synced_(synced) {}

private:
    friend class EventPoolBase;

    int32_t id_;
    bool synced_;
    int32_t tick_ = 0;
    EventPoolBase* pool_ = nullptr;
    bool free_ = false;  // back in its pool
};

}  // namespace Lockstep
