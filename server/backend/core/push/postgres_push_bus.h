// The push bus of many backend nodes on one PostgreSQL. Sessions subscribe on their own node; a push is
// delivered to the publishing node's sessions at once and sent to the other nodes by NOTIFY, each of which
// delivers it to the sessions it holds, on its listener's thread. Publish never waits on the database: a
// sender thread of the bus sends what was published since its last round trip in one statement. Like the bus
// of one process it forgets: a push for a player connected nowhere is lost, and so is one sent while the
// database is out of reach (counted and logged). A push larger than one notification travels in pieces within
// one transaction.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/backend/core/push/push_bus.h"

namespace Server {

class PgConnection;
class PgListener;
struct PgNotification;

class PostgresPushBus final : public PushBus {
public:
    // Connects twice (one connection listens, one sends) and listens before returning; throws StoreError
    // (Unavailable) naming the redacted address when the database cannot be reached.
    explicit PostgresPushBus(const std::string& uri, std::string channel = "fracas_push");
    ~PostgresPushBus() override;

    uint64_t Subscribe(const std::string& playerId, Deliver deliver) override;
    void Unsubscribe(uint64_t handle) override;
    void Publish(const PlayerPush& push) override;

    const std::string& NodeId() const { return node_; }
    // Pushes that came from other nodes, and pushes that could not be sent to them.
    uint64_t Received() const { return received_; }
    uint64_t SendFailures() const { return sendFailures_; }

    // The pieces one push is sent in (exposed for tests): each is one notification's payload.
    static std::vector<std::string> Pieces(const std::string& node, uint64_t message, const std::string& text,
                                           size_t limit);

private:
    void OnNotification(const PgNotification& n);
    void SendLoop();
    void Send(const std::vector<std::string>& payloads);

    std::string uri_;
    std::string channel_;
    std::string node_;
    InProcessBus local_;

    // Payloads waiting for the sender thread, each push's pieces together.
    std::mutex sendMutex_;
    std::condition_variable sendWake_;
    std::deque<std::vector<std::string>> outbox_;
    size_t outboxPieces_ = 0;
    bool stopping_ = false;
    uint64_t nextMessage_ = 1;
    std::unique_ptr<PgConnection> sender_;  // the sender thread's alone
    std::thread sendThread_;

    // Pieces of pushes still arriving, by sender node and message number (the listener's thread only).
    struct Partial {
        size_t Count = 0;
        std::map<size_t, std::string> Pieces;
    };
    std::map<std::pair<std::string, uint64_t>, Partial> partial_;

    std::atomic<uint64_t> received_{0}, sendFailures_{0};
    std::unique_ptr<PgListener> listener_;  // last: it stops first
};

}  // namespace Server
