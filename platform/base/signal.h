// A multicast signal: Connect gives a Subscription, and the handler stays connected exactly as long as the
// Subscription lives, so a component that keeps its subscriptions in a member (or a Subscriptions bag) is
// disconnected when it dies. A handler removed during a dispatch is not called afterwards; one added during a
// dispatch waits for the next. A handler's exception is reported through ReportCaught and the others still run.
// Either side may outlive the other. Signals belong to one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/log.h"

namespace Base {

namespace Detail {
class SignalCoreBase {
public:
    virtual ~SignalCoreBase() = default;
    virtual void Remove(uint64_t id) = 0;
    virtual bool Live(uint64_t id) const = 0;
};
}  // namespace Detail

class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<Detail::SignalCoreBase> core, uint64_t id) : core_(std::move(core)), id_(id) {}
    Subscription(Subscription&& other) noexcept : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            core_ = std::move(other.core_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    void Cancel() {
        if (auto core = core_.lock()) core->Remove(id_);
        core_.reset();
        id_ = 0;
    }
    // The handler is still connected to a signal that still exists.
    bool Connected() const {
        auto core = core_.lock();
        return core && core->Live(id_);
    }

private:
    std::weak_ptr<Detail::SignalCoreBase> core_;
    uint64_t id_ = 0;
};

// The subscriptions of one owner, ended together when it dies or on Clear.
class Subscriptions {
public:
    Subscriptions& operator+=(Subscription s) {
        items_.push_back(std::move(s));
        return *this;
    }
    void Clear() { items_.clear(); }
    std::size_t Size() const { return items_.size(); }

private:
    std::vector<Subscription> items_;
};

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() : core_(std::make_shared<Core>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Subscription Connect(Handler handler) {
        uint64_t id = ++core_->lastId;
        core_->slots.push_back(std::make_unique<Slot>(Slot{id, std::move(handler), true}));
        return Subscription(core_, id);
    }

    void Emit(Args... args) const {
        // Held so that a handler may destroy the signal's owner; slots are only erased outside any dispatch, so
        // indices stay valid while handlers add more.
        std::shared_ptr<Core> core = core_;
        const std::size_t count = core->slots.size();
        ++core->depth;
        for (std::size_t i = 0; i < count; ++i) {
            Slot* slot = core->slots[i].get();
            if (!slot->live) continue;
            try {
                slot->handler(args...);
            } catch (const std::exception& e) {
                ReportCaught(e, "signal handler");
            } catch (...) {
                ReportCaughtUnknown("signal handler");
            }
        }
        if (--core->depth == 0) core->Compact();
    }

    // Handlers connected now.
    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& slot : core_->slots) n += slot->live ? 1 : 0;
        return n;
    }

    void DisconnectAll() {
        for (auto& slot : core_->slots) slot->live = false;
        core_->Compact();
    }

private:
    struct Slot {
        uint64_t id;
        Handler handler;
        bool live;
    };

    struct Core : Detail::SignalCoreBase {
        std::vector<std::unique_ptr<Slot>> slots;
        uint64_t lastId = 0;
        int depth = 0;

        void Remove(uint64_t id) override {
            for (auto& slot : slots) {
                if (slot->id == id) slot->live = false;
            }
            Compact();
        }
        bool Live(uint64_t id) const override {
            for (auto& slot : slots) {
                if (slot->id == id) return slot->live;
            }
            return false;
        }
        void Compact() {
            if (depth > 0) return;
            std::erase_if(slots, [](const std::unique_ptr<Slot>& slot) { return !slot->live; });
        }
    };

    std::shared_ptr<Core> core_;
};

}  // namespace Base
