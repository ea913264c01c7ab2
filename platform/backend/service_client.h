// The game-backend service as the client sees it. A feature builds an EventRequest (an event key and named
// attributes; or a log-in, a resumed session, a property or a realtime ticket) and sends it with a callback that
// runs once, on the main thread, with a Reply holding either an error object or script data. The service pushes
// script messages (a code and a data object) and tells when it becomes available or is lost. Nothing here
// retries, times out or queues: a request the service cannot take is answered with an error.
//
// WebSocketServiceClient (websocket_service_client.h) is the client of the real service.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/base/json_value.h"
#include "platform/base/signal.h"

namespace Backend {

// One attribute value of a request: numbers travel as 64-bit integers, records as structured JSON.
using AttributeValue = std::variant<int64_t, std::string, Base::JsonValue>;

// What a request asks for: an event (the usual), a log-in, a session resumed by its token, a property by its short
// code, a realtime ticket for a room, a named function, the matchmaking request (its cancel), or the remote
// configuration.
enum class RequestKind : uint8_t { Event, Login, Resume, Property, Ticket, Function, Matchmaking, Config };

class EventRequest {
public:
    EventRequest() = default;
    explicit EventRequest(std::string eventKey) : eventKey_(std::move(eventKey)) {}
    // A log-in by `method` ("device" with a "deviceId" attribute).
    static EventRequest Login(std::string method);
    static EventRequest Resume(std::string token);
    static EventRequest Property(std::string shortCode);
    static EventRequest Ticket(std::string room);
    // A callable function of the service by its name (the maker-account functions), served before log-in too.
    static EventRequest Function(std::string name);
    // The service's remote configuration, naming the version the client holds (0: none); served before log-in.
    static EventRequest Config(int64_t heldVersion);
    // The matchmaking request of this action ("cancel").
    static EventRequest Matchmaking(std::string action);

    RequestKind Kind() const { return kind_; }
    // The event key, the property's short code or the function's name; empty for the other kinds.
    const std::string& EventKey() const { return eventKey_; }
    // Sets or replaces an attribute; attributes keep the order of their first setting.
    EventRequest& SetNumber(const std::string& name, int64_t value);
    EventRequest& SetString(const std::string& name, std::string value);
    EventRequest& SetObject(const std::string& name, Base::JsonValue value);
    const std::vector<std::pair<std::string, AttributeValue>>& Attributes() const { return attributes_; }
    // The idempotency key the request travels with: the service pays a grant once per key, and answers a request
    // sent again with its key as it did the first time. A request that goes with none gets a fresh one from the
    // transport; a feature that sends a grant again after a lost reply sets the first one's.
    EventRequest& SetGrantKey(std::string key);
    const std::string& GrantKey() const { return grantKey_; }
    const AttributeValue* Find(const std::string& name) const;
    // The request as it goes on the wire, without its id: {"key": ..., "attributes": {...}} for an event,
    // with "kind" in front for the other kinds.
    Base::JsonValue ToJson() const;

private:
    EventRequest& Set(const std::string& name, AttributeValue value);

    RequestKind kind_ = RequestKind::Event;
    std::string eventKey_;
    std::vector<std::pair<std::string, AttributeValue>> attributes_;
    std::string grantKey_;
};

// A new idempotency key: 128 random bits as 32 hexadecimal digits.
std::string NewGrantKey();

class Reply {
public:
    static Reply Error(Base::JsonValue errors) { return Reply(std::move(errors), {}); }
    static Reply Success(Base::JsonValue scriptData) { return Reply({}, std::move(scriptData)); }

    bool HasErrors() const { return errors_.IsObject(); }
    // An object when HasErrors; null otherwise.
    const Base::JsonValue& Errors() const { return errors_; }
    // An object on success; null otherwise.
    const Base::JsonValue& ScriptData() const { return scriptData_; }

private:
    Reply(Base::JsonValue errors, Base::JsonValue data) : errors_(std::move(errors)), scriptData_(std::move(data)) {}
    Base::JsonValue errors_;
    Base::JsonValue scriptData_;
};

struct ScriptMessage {
    std::string code;
    Base::JsonValue data;
};

class ServiceClient {
public:
    using ReplyCallback = std::function<void(const Reply&)>;

    virtual ~ServiceClient() = default;

    // A disabled client does not connect; enabling it starts the connection. Disabling ends it: the requests in
    // flight are answered with an error.
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    virtual bool Available() const = 0;
    virtual void Reconnect() = 0;
    // The callback runs exactly once, from Poll, on the thread that polls; never from inside Send. A request that
    // cannot reach the service, or whose link is lost before its reply, is answered with the error
    // {"unavailable": "..."}.
    virtual void Send(EventRequest request, ReplyCallback callback) = 0;
    // Delivers what has arrived since the last call: replies, pushed messages, availability changes.
    virtual void Poll() = 0;

    // Raised with the new state whenever the service becomes available or is lost.
    Base::Signal<bool> availabilityChanged;

    // One listener each; installing one replaces the one before. They run from Poll.
    std::function<void(const ScriptMessage&)> onScriptMessage;
    std::function<void(const Base::JsonValue&)> onFriendMessage;
    std::function<void()> onSessionTerminated;
};

// The replies a part waits for, bound to the part: it holds one ReplyScope and sends through it, and a reply
// that arrives once the part (and so its scope) is gone, or after Cancel, does nothing. Nothing is nulled by
// hand, and a callback never reaches a part that has gone. Declare it last, so it goes first.
//
//   class SeasonRewards { ... Backend::ReplyScope replies_; };
//   replies_.Send(service, std::move(request), [this](const Backend::Reply& reply) { Take(reply); });
class ReplyScope {
public:
    ReplyScope() = default;
    // A copy of a part waits for no reply of the original's: it starts with a scope of its own, and an
    // assignment keeps the scope the part had.
    ReplyScope(const ReplyScope&) {}
    ReplyScope& operator=(const ReplyScope&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
    ~ReplyScope() = default;

    // The callback, to run only while this scope lives and has not been cancelled since.
    ServiceClient::ReplyCallback Bind(ServiceClient::ReplyCallback callback) {
        return [alive = std::weak_ptr<bool>(alive_), callback = std::move(callback)](const Reply& reply) {
            if (alive.lock()) callback(reply);
        };
    }
    void Send(ServiceClient& service, EventRequest request, ServiceClient::ReplyCallback callback) {
        service.Send(std::move(request), Bind(std::move(callback)));
    }
    // The replies still on their way do nothing when they come; later ones are bound again.
    void Cancel() { alive_ = std::make_shared<bool>(true); }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Backend
