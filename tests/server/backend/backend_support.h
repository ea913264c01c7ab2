// The backend without sockets: a real SQLite store in a temporary folder, the in-process bus, a test clock,
// the router with every handler, and sessions whose transport records what they were sent.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/json_value.h"
#include "protocol/envelope.h"
#include "server/backend/core/clock.h"
#include "server/backend/core/push/push_bus.h"
#include "server/backend/core/router.h"
#include "server/backend/core/sessions/session.h"
#include "server/backend/store/sqlite_store.h"
#include "server/realtime/ticket.h"

namespace Server {

class RecordingTransport final : public SessionTransport {
public:
    void Send(std::string frame) override { sent.push_back(std::move(frame)); }
    void Close(uint16_t code, std::string_view reason) override {
        closedWith = code;
        closeReason = std::string(reason);
    }

    std::vector<std::string> sent;
    std::optional<uint16_t> closedWith;
    std::string closeReason;
};

class BackendHarness {
public:
    // The name of the one backend node the harness is.
    static constexpr const char* kNode = "node-test";

    struct Client {
        RecordingTransport transport;
        std::shared_ptr<Session> session;
    };

    // `registerHandlers` adds handlers beside the backend's own (none: the backend's alone).
    explicit BackendHarness(const std::function<void(Router&)>& registerHandlers = {});
    ~BackendHarness();

    std::unique_ptr<Client> Connect();
    // Sends one frame and runs the backend until nothing is left to do.
    void Send(Client& client, const std::string& frame);
    // Runs the store, the router's slow work and the posted work until all are idle; with `slowWork` false,
    // slow work still on the worker pool is not waited for.
    void Settle(bool slowWork = true);
    // The frames the client got since the last call, decoded.
    std::vector<std::variant<Protocol::Reply, Protocol::Push>> Take(Client& client);
    // Logs the client in by device and returns the reply's script data.
    Base::JsonValue LogIn(Client& client, const std::string& deviceId, int64_t id = 1);

    std::filesystem::path folder;
    TestClock clock;
    InProcessBus bus;
    TicketKeys keys;
    std::unique_ptr<SqliteStore> store;
    std::unique_ptr<Router> router;

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> posted_;
    std::vector<std::size_t> read_;
};

// The script data of a reply; fails the test for an error or a push.
Base::JsonValue ScriptData(const std::variant<Protocol::Reply, Protocol::Push>& message);
// The name of a reply's error, empty when the reply succeeded.
std::string ErrorName(const std::variant<Protocol::Reply, Protocol::Push>& message);

}  // namespace Server
