// Pushes to players, wherever they are connected. A session of a logged-in player subscribes under the
// player's id; a handler publishes after its transaction committed. The bus delivers to the sessions it knows
// and forgets: a push for a player who is offline is lost, so a feature that must not lose one stores it (mail).
// A bus spanning several nodes (database notifications) stands behind the same interface.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/base/json_value.h"

namespace Server {

struct PlayerPush {
    std::string PlayerId;
    std::string Code;
    Base::JsonValue Data;
    // When not 0, only the player's sessions numbered below it take the push (a newer log-in ends them).
    int64_t BeforeSession = 0;
};

class PushBus {
public:
    // Runs on the publisher's thread; a session hands the push to its own.
    using Deliver = std::function<void(const PlayerPush&)>;

    virtual ~PushBus() = default;
    // Returns the subscription's handle for Unsubscribe.
    virtual uint64_t Subscribe(const std::string& playerId, Deliver deliver) = 0;
    virtual void Unsubscribe(uint64_t handle) = 0;
    virtual void Publish(const PlayerPush& push) = 0;
};

// The bus of one process.
class InProcessBus final : public PushBus {
public:
    uint64_t Subscribe(const std::string& playerId, Deliver deliver) override;
    void Unsubscribe(uint64_t handle) override;
    void Publish(const PlayerPush& push) override;
    std::size_t Subscribers() const;

private:
    struct Entry {
        std::string PlayerId;
        Deliver Fn;
    };
    mutable std::mutex mutex_;
    uint64_t next_ = 1;
    std::map<uint64_t, Entry> entries_;
    std::multimap<std::string, uint64_t> byPlayer_;
};

}  // namespace Server
