// One pool per event class and frame: instances are made on demand, handed
// out by Acquire, and come back through EventBase::Release. Nothing is shared
// between frames or matches, so many matches can run in one process. Event
// classes are plain assignable records: Acquire resets one by assigning T{}.
#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/lockstep/events/event_base.h"

namespace Lockstep {

class EventPoolBase {
public:
    virtual ~EventPoolBase() = default;

protected:
    void Adopt(EventBase& event) {
        event.pool_ = this;
        event.free_ = false;
    }
    static bool MarkFree(EventBase& event) {
        if (event.free_) return false;
        event.free_ = true;
        return true;
    }
    virtual void Return(EventBase& event) = 0;

private:
    friend class EventBase;
};

template <typename T>
class EventPool : public EventPoolBase {
public:
    EventPool() = default;
    EventPool(const EventPool&) = delete;
    EventPool& operator=(const EventPool&) = delete;

    // A fresh instance (default field values) that belongs to this pool.
    T& Acquire() {
        if (free_.empty()) {
            all_.push_back(std::make_unique<T>());
            free_.push_back(all_.back().get());
        }
        T* event = free_.back();
        free_.pop_back();
        *event = T{};
        Adopt(*event);
        event->Tail = nullptr;
        return *event;
    }

    size_t Capacity() const { return all_.size(); }
    size_t Available() const { return free_.size(); }

protected:
    void Return(EventBase& event) override {
        auto* typed = dynamic_cast<T*>(&event);
        if (!typed) throw std::logic_error("event pool: an event of another class came back");
        if (!MarkFree(event)) throw std::logic_error("event pool: an event was released twice");
        free_.push_back(typed);
    }

private:
    std::vector<std::unique_ptr<T>> all_;
    std::vector<T*> free_;
};

}  // namespace Lockstep
