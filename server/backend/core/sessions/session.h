// One client connection's backend session, apart from the socket: it decodes frames, holds the rate limit,
// answers requests one at a time in their order (one whose answer waits is answered later, by its id, while the
// next ones are served), and delivers the player's pushes. The transport (the WebSocket, or a test's recorder)
// sends frames and closes; everything here runs on the transport's thread, which `post` hands work back to.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "protocol/envelope.h"
#include "server/backend/core/router.h"
#include "server/backend/core/token_bucket.h"

namespace Server {

// WebSocket close codes the backend uses.
inline constexpr uint16_t kCloseNormal = 1000;
inline constexpr uint16_t kClosePolicy = 1008;  // a flood
inline constexpr uint16_t kCloseTooBig = 1009;
inline constexpr uint16_t kCloseGoingAway = 1001;

class SessionTransport {
public:
    virtual ~SessionTransport() = default;
    virtual void Send(std::string frame) = 0;
    // Sends what is queued, then closes with the code.
    virtual void Close(uint16_t code, std::string_view reason) = 0;
};

class Session final : public SessionControl, public std::enable_shared_from_this<Session> {
public:
    Session(Router& router, SessionTransport& transport, Router::Post post);
    ~Session() override;

    // A text frame from the client.
    void OnFrame(std::string_view frame);
    // The connection is gone: nothing more is sent, the subscription ends.
    void OnClosed();

    const Identity* Player() const override { return player_ ? &*player_ : nullptr; }
    void BecomePlayer(const Identity& identity) override;
    // Tells the client its session ended (the push a newer log-in or a ban sends) and closes.
    void End(std::string_view reason);
    bool Closed() const { return closed_; }

private:
    void Pump();
    void Answer(const Outcome& outcome);
    void Send(int64_t id, const Outcome& outcome);
    void OnPush(const PlayerPush& push);
    void Unsubscribe();
    void CloseWith(uint16_t code, std::string_view reason);
    // Marks the session closed, once, and tells the router the player's session ended.
    void Ended();

    Router& router_;
    SessionTransport* transport_;
    Router::Post post_;
    TokenBucket bucket_;
    std::optional<Identity> player_;
    std::optional<uint64_t> subscription_;
    std::deque<std::variant<Protocol::Request, Protocol::FrameFault>> waiting_;
    std::optional<int64_t> answering_;  // the id of the request being served
    bool busy_ = false;
    bool closed_ = false;
};

}  // namespace Server
