#include "platform/backend/service_client.h"

#include "platform/base/log.h"

namespace Backend {

EventRequest& EventRequest::Set(const std::string& name, AttributeValue value) {
    for (auto& [key, held] : attributes_) {
        if (key == name) {
            held = std::move(value);
            return *this;
        }
    }
    attributes_.emplace_back(name, std::move(value));
    return *this;
}

EventRequest& EventRequest::SetNumber(const std::string& name, int64_t value) { return Set(name, value); }

EventRequest& EventRequest::SetString(const std::string& name, std::string value) {
    return Set(name, std::move(value));
}

EventRequest& EventRequest::SetObject(const std::string& name, Base::JsonValue value) {
    return Set(name, std::move(value));
}

const AttributeValue* EventRequest::Find(const std::string& name) const {
    for (const auto& [key, held] : attributes_) {
        if (key == name) return &held;
    }
    return nullptr;
}

Base::JsonValue EventRequest::ToJson() const {
    Base::JsonValue attributes = Base::JsonValue::MakeObject();
    for (const auto& entry : attributes_) {
        const std::string& key = entry.first;
        std::visit([&](const auto& v) { attributes.Set(key, Base::JsonValue(v)); }, entry.second);
    }
    Base::JsonValue out = Base::JsonValue::MakeObject();
    out.Set("eventKey", eventKey_);
    out.Set("attributes", std::move(attributes));
    return out;
}

void UnavailableServiceClient::Send(EventRequest request, ReplyCallback callback) {
    waiting_.emplace_back(std::move(request), std::move(callback));
}

void UnavailableServiceClient::Poll() {
    // Only the requests waiting now: one sent from a callback is answered on the next poll.
    std::deque<std::pair<EventRequest, ReplyCallback>> batch;
    batch.swap(waiting_);
    for (auto& [request, callback] : batch) {
        Base::JsonValue errors = Base::JsonValue::MakeObject();
        errors.Set("error", "service unavailable");
        errors.Set("eventKey", request.EventKey());
        if (!callback) continue;
        try {
            callback(Reply::Error(std::move(errors)));
        } catch (const std::exception& e) {
            Base::ReportCaught(e, "backend reply");
        }
    }
}

}  // namespace Backend
