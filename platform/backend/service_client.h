// The hosted game-backend service as the client sees it. A feature builds an EventRequest (an event key and
// named attributes) and sends it with a callback that runs once, on the main thread, with a Reply holding
// either an error object or script data. The service pushes script messages (a code and a data object) and
// tells when it becomes available or is lost. Nothing here retries, times out or queues.
//
// UnavailableServiceClient is the client of a build without a backend: it never becomes available, and
// every request it is given is answered, on the next Poll, with the error "service unavailable".
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/base/json_value.h"
#include "platform/base/signal.h"

namespace Backend {

// One attribute value of a request: numbers travel as 64-bit integers, records as structured JSON.
using AttributeValue = std::variant<int64_t, std::string, Base::JsonValue>;

class EventRequest {
public:
    EventRequest() = default;
    explicit EventRequest(std::string eventKey) : eventKey_(std::move(eventKey)) {}

    const std::string& EventKey() const { return eventKey_; }
    // Sets or replaces an attribute; attributes keep the order of their first setting.
    EventRequest& SetNumber(const std::string& name, int64_t value);
    EventRequest& SetString(const std::string& name, std::string value);
    EventRequest& SetObject(const std::string& name, Base::JsonValue value);
    const std::vector<std::pair<std::string, AttributeValue>>& Attributes() const { return attributes_; }
    const AttributeValue* Find(const std::string& name) const;
    // {"eventKey": ..., "attributes": {...}}, as it goes to the service.
    Base::JsonValue ToJson() const;

private:
    EventRequest& Set(const std::string& name, AttributeValue value);

    std::string eventKey_;
    std::vector<std::pair<std::string, AttributeValue>> attributes_;
};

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

    // A disabled client does not connect; enabling it starts the connection.
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    virtual bool Available() const = 0;
    virtual void Reconnect() = 0;
    // The callback runs exactly once, from Poll, on the thread that polls.
    virtual void Send(EventRequest request, ReplyCallback callback) = 0;
    // Delivers what has arrived since the last call: replies, pushed messages, availability changes.
    virtual void Poll() = 0;

    // Raised with the new state whenever the service becomes available or is lost.
    Base::Signal<bool> availabilityChanged;

    // One listener each; installing one replaces the one before.
    std::function<void(const ScriptMessage&)> onScriptMessage;
    std::function<void(const Base::JsonValue&)> onFriendMessage;
    std::function<void()> onSessionTerminated;
};

class UnavailableServiceClient final : public ServiceClient {
public:
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }
    bool Available() const override { return false; }
    void Reconnect() override { ++reconnects_; }
    void Send(EventRequest request, ReplyCallback callback) override;
    void Poll() override;

    int Reconnects() const { return reconnects_; }
    std::size_t Waiting() const { return waiting_.size(); }

private:
    bool enabled_ = false;
    int reconnects_ = 0;
    std::deque<std::pair<EventRequest, ReplyCallback>> waiting_;
};

}  // namespace Backend
