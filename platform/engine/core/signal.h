#pragma once
// A list of handlers called in the order they were connected. Each handler runs inside a catch, so one
// that throws is reported and the rest still run. A handler connected with an owner is dropped once the
// owner is gone; handlers connected while the signal is being emitted are first called by the next emit.

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/core/report.h"
#include "platform/engine/scene/ref.h"

namespace Engine {

namespace Detail {
struct SlotState {
    bool connected = true;
};
}  // namespace Detail

class Connection {
public:
    Connection() = default;
    void Disconnect() {
        if (auto s = state_.lock()) s->connected = false;
        state_.reset();
    }
    bool Connected() const {
        auto s = state_.lock();
        return s && s->connected;
    }

private:
    template <class... Args>
    friend class Signal;
    explicit Connection(std::weak_ptr<Detail::SlotState> state) : state_(std::move(state)) {}
    std::weak_ptr<Detail::SlotState> state_;
};

// A connection that ends with its holder: kept in a member, the handler is dropped as the member goes or is
// given another connection.
class ScopedConnection {
public:
    ScopedConnection() = default;
    // Implicit, so that a member takes what Connect gives as it is: `hook_ = signal.Connect(...)`.
    ScopedConnection(Connection connection) : connection_(std::move(connection)) {}  // NOLINT
    ScopedConnection(ScopedConnection&& other) noexcept : connection_(std::exchange(other.connection_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            connection_.Disconnect();
            connection_ = std::exchange(other.connection_, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { connection_.Disconnect(); }

    bool Connected() const { return connection_.Connected(); }

private:
    Connection connection_;
};

template <class... Args>
class Signal {
public:
    explicit Signal(std::string_view name = "signal") : name_(name) {}

    Connection Connect(std::function<void(Args...)> handler) { return Add(std::move(handler), nullptr); }
    // The handler goes with its owner: once the owner is destroyed it is no longer called.
    Connection Connect(const Tracked& owner, std::function<void(Args...)> handler) {
        return Add(std::move(handler), owner.Anchor());
    }

    void Emit(Args... args) {
        ++depth_;
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Held, because the handler may connect others and so move the list.
            std::shared_ptr<Slot> slot = slots_[i];
            if (!slot->state->connected) continue;
            if (slot->owner && !slot->owner->target) {
                slot->state->connected = false;
                continue;
            }
            Guarded(name_, [&] { slot->handler(args...); });
        }
        if (--depth_ == 0) Prune();
    }

    std::size_t HandlerCount() const {
        std::size_t n = 0;
        for (const auto& s : slots_) n += s->state->connected && (!s->owner || s->owner->target) ? 1 : 0;
        return n;
    }
    void DisconnectAll() {
        for (auto& s : slots_) s->state->connected = false;
        if (depth_ == 0) Prune();
    }

private:
    struct Slot {
        std::function<void(Args...)> handler;
        std::shared_ptr<Detail::Anchor> owner;
        std::shared_ptr<Detail::SlotState> state;
    };

    Connection Add(std::function<void(Args...)> handler, std::shared_ptr<Detail::Anchor> owner) {
        auto state = std::make_shared<Detail::SlotState>();
        slots_.push_back(std::make_shared<Slot>(Slot{std::move(handler), std::move(owner), state}));
        return Connection(state);
    }
    void Prune() {
        std::erase_if(slots_, [](const auto& s) { return !s->state->connected; });
    }

    std::string_view name_;
    std::vector<std::shared_ptr<Slot>> slots_;
    int depth_ = 0;
};

}  // namespace Engine
