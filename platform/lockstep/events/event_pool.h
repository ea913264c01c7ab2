// One pool per event class and frame: instances are made on demand, handed
// out by Acquire, and come back through EventBase::Release. Nothing is shared
// between frames or matches, so many matches can run in one process. Event
// classes are plain assignable records: Acquire resets one by assigning T{}.
// Reserve makes room ahead in one block, so that a pool sized for its busiest
// moment never allocates again; giving an instance back never allocates.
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

    // Makes the pool hold at least count instances.
    void Reserve(size_t count) {
        if (count > capacity_) AddBlock(count - capacity_);
    }

    // A fresh instance (default field values) that belongs to this pool.
    T& Acquire() {
        if (free_.empty()) AddBlock(1);
        T* event = free_.back();
        free_.pop_back();
        *event = T{};
        Adopt(*event);
        event->Tail = nullptr;
        return *event;
    }

    size_t Capacity() const { return capacity_; }
    size_t Available() const { return free_.size(); }

protected:
    void Return(EventBase& event) override {
        auto* typed = dynamic_cast<T*>(&event);
        if (!typed) throw std::logic_error("event pool: an event of another class came back");
        if (!MarkFree(event)) throw std::logic_error("event pool: an event was released twice");
        free_.push_back(typed);  // within the capacity reserved when the instance was made
    }

private:
    void AddBlock(size_t count) {
        auto block = std::make_unique<T[]>(count);
        free_.reserve(capacity_ + count);
        // Handed out from the back: the block's first instance goes first.
        for (size_t i = count; i-- > 0;) free_.push_back(&block[i]);
        blocks_.push_back(std::move(block));
        capacity_ += count;
    }

    std::vector<std::unique_ptr<T[]>> blocks_;
    std::vector<T*> free_;
    size_t capacity_ = 0;
};

}  // namespace Lockstep
