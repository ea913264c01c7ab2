// The client of the real backend service: one WebSocket over TLS, its certificate pinned by the SHA-256 of its
// DER form. The network runs on a thread of its own; replies, pushed messages and availability changes wait there
// until Poll delivers them on the polling thread.
//
// Each request goes out as {"id": N, ...} with an id unique within the client, and is answered once: by the
// service's reply, or, when it cannot be sent or its link drops before the reply, by {"unavailable": "..."}. A
// lost link is tried again with growing pauses (Reconnect tries at once); a session that a log-in opened is
// resumed with its token on the new link before the service is reported available again. After a
// "SessionTerminated" push the token is dropped, so the other device keeps the session.
//
// A client without an address (port 0), or disabled, never connects and answers every request with the error.
// The address may instead be found before each attempt, on the network's thread: a local server can be started
// there when the service is first wanted, and again if it has gone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/service_client.h"

namespace Backend {

struct ServiceAddress {
    std::string host = "127.0.0.1";
    uint16_t port = 0;
    // The certificate's SHA-256 as hex (colons and case do not matter). The link refuses any other certificate.
    std::string pin;
};

// "HOST:PORT" (an IPv6 host in brackets) into an address without pin; nothing when it does not read.
std::optional<ServiceAddress> ParseServiceAddress(const std::string& text);
// The pin in its plain form, 64 lower-case hex digits; empty when `text` is no SHA-256.
std::string NormalisePin(const std::string& text);

struct LinkTiming {
    // The pause after the first failed attempt, doubled after each one up to the longest (each drawn from 75 to
    // 125% of that).
    double firstRetrySeconds = 0.25;
    double longestRetrySeconds = 15;
    // A connection or handshake that takes longer is a failed attempt.
    double connectSeconds = 10;
    // A link silent this long, though pinged, is lost.
    double idleSeconds = 30;
};

class WebSocketServiceClient final : public ServiceClient {
public:
    using AddressFinder = std::function<ServiceAddress()>;

    WebSocketServiceClient();
    explicit WebSocketServiceClient(ServiceAddress address, LinkTiming timing = {});
    // `find` throws when there is no service to reach; the attempt then counts as failed. Without one, the client
    // has no address.
    explicit WebSocketServiceClient(AddressFinder find, LinkTiming timing = {});
    ~WebSocketServiceClient() override;
    WebSocketServiceClient(const WebSocketServiceClient&) = delete;
    WebSocketServiceClient& operator=(const WebSocketServiceClient&) = delete;

    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return enabled_; }
    bool Available() const override { return available_; }
    void Reconnect() override;
    void Send(EventRequest request, ReplyCallback callback) override;
    void Poll() override;

    // Requests sent and not yet answered.
    std::size_t Waiting() const { return callbacks_.size(); }
    // Links opened so far (a test's view of reconnects).
    int LinksOpened() const;
    // The token of the session a log-in opened, until it ends; empty when none.
    std::string SessionToken() const;

    struct Link;

private:
    std::shared_ptr<Link> link_;
    bool enabled_ = false;
    bool available_ = false;
    std::map<int64_t, ReplyCallback> callbacks_;
    // Without an address: the requests to answer on the next poll.
    std::vector<int64_t> unreachable_;
    int64_t lastUnreachableId_ = 0;
};

}  // namespace Backend
