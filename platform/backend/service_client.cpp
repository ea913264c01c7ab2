/*
 * Builds the requests a feature sends and turns them into the JSON body that travels to the
 * service. A static maker sets the kind and stores its one argument as the key or as a first
 * attribute; the setters all pass through Set, which keeps names unique, and return the request so
 * that calls chain. ToJson then writes kind, key and attributes by the rules of each kind. The
 * grant key is held here but left out of that body: the transport adds it.
 */
#include "platform/backend/service_client.h"

#include <random>

namespace Backend {

EventRequest& EventRequest::SetGrantKey(std::string key) {
    grantKey_ = std::move(key);
    return *this;
}

// Each 64-bit draw gives sixteen digits, lowest four bits first: a draw ending in 0x3f begins its
// half with "f3". The generator is per thread, so callers on different threads need no lock, and
// two 32-bit draws of random_device fill its 64-bit seed.
std::string NewGrantKey() {
    // Unique, not secret: a key only names one request of its own player.
    thread_local std::mt19937_64 draws(std::random_device{}() ^ (static_cast<uint64_t>(std::random_device{}()) << 32));
    static constexpr char kHex[] = "0123456789abcdef";
    std::string key;
    for (int half = 0; half < 2; ++half) {
        uint64_t bits = draws();
        for (int i = 0; i < 16; ++i, bits >>= 4) key += kHex[bits & 0xf];
    }
    return key;
}

EventRequest& EventRequest::Set(const std::string& name, AttributeValue value) {
    for (auto& [key, held] : attributes_) {
        if (key == name) {
            held = std::move(value);
            return *this;
        }
    }
    // Reached only when no attribute has this name. Growing the vector may move its entries, so a
    // pointer from Find must not be kept across a setter.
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

// A linear search; null when the name was never set. The pointer leads into this request and ends
// with it.
const AttributeValue* EventRequest::Find(const std::string& name) const {
    for (const auto& [key, held] : attributes_) {
        if (key == name) return &held;
    }
    return nullptr;
}

EventRequest EventRequest::Login(std::string method) {
    EventRequest request;
    request.kind_ = RequestKind::Login;
    request.SetString("method", std::move(method));
    return request;
}

EventRequest EventRequest::Resume(std::string token) {
    EventRequest request;
    request.kind_ = RequestKind::Resume;
    request.SetString("token", std::move(token));
    return request;
}

EventRequest EventRequest::Property(std::string shortCode) {
    EventRequest request(std::move(shortCode));
    request.kind_ = RequestKind::Property;
    return request;
}

EventRequest EventRequest::Ticket(std::string room) {
    EventRequest request;
    request.kind_ = RequestKind::Ticket;
    request.SetString("room", std::move(room));
    return request;
}

EventRequest EventRequest::Function(std::string name) {
    EventRequest request(std::move(name));
    request.kind_ = RequestKind::Function;
    return request;
}

// Config(7) goes out as {"kind": "config", "attributes": {"version": 7}}.
EventRequest EventRequest::Config(int64_t heldVersion) {
    EventRequest request;
    request.kind_ = RequestKind::Config;
    request.SetNumber("version", heldVersion);
    return request;
}

EventRequest EventRequest::Matchmaking(std::string action) {
    EventRequest request;
    request.kind_ = RequestKind::Matchmaking;
    request.SetString("action", std::move(action));
    return request;
}

Base::JsonValue EventRequest::ToJson() const {
    Base::JsonValue out = Base::JsonValue::MakeObject();
    switch (kind_) {
        // An event is the kind without a "kind" member.
        case RequestKind::Event:
            break;
        case RequestKind::Login:
            out.Set("kind", "login");
            break;
        case RequestKind::Resume:
            out.Set("kind", "resume");
            break;
        case RequestKind::Property:
            out.Set("kind", "property");
            break;
        case RequestKind::Ticket:
            out.Set("kind", "ticket");
            break;
        case RequestKind::Function:
            out.Set("kind", "function");
            break;
        case RequestKind::Matchmaking:
            out.Set("kind", "matchmaking");
            break;
        case RequestKind::Config:
            out.Set("kind", "config");
            break;
    }
    if (kind_ == RequestKind::Event || kind_ == RequestKind::Property || kind_ == RequestKind::Function)
        out.Set("key", eventKey_);
    // A property is named by its key alone, so attributes set on such a request are not sent. The
    // other kinds carry an "attributes" object even when it is empty.
    if (kind_ == RequestKind::Property) return out;
    Base::JsonValue attributes = Base::JsonValue::MakeObject();
    for (const auto& entry : attributes_) {
        const std::string& key = entry.first;
        // Whichever type the variant holds picks the JsonValue constructor, so a number stays a
        // number and a record stays structured.
        std::visit([&](const auto& v) { attributes.Set(key, Base::JsonValue(v)); }, entry.second);
    }
    out.Set("attributes", std::move(attributes));
    return out;
}

}  // namespace Backend
