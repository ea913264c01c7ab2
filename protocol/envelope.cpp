/*
 * Turns frames into requests and server messages, and back into text. On the way in, a frame
 * passes a size test, the JSON parser and a walk over the whole tree before its members are read
 * one by one. The helpers report a broken rule by throwing Refusal, which DecodeRequest turns into
 * a FrameFault, so a bad frame comes back as a value. The encoders do no such checks; they put an
 * empty object where an object is required and none was given.
 */
#include "protocol/envelope.h"

#include <fmt/format.h>

#include "protocol/limits.h"

namespace Protocol {

namespace {

using Base::JsonValue;

// Thrown by the helpers below and caught at the end of DecodeRequest, which adds the frame's id to
// the message.
struct Refusal {
    std::string message;
};

// The deepest nesting below `value` (a scalar is 0, an empty object 1), and every string within bounds.
void CheckTree(const JsonValue& value, int depth) {
    // The frame object counts as depth 1 and each step inward adds one, scalars included: in
    // {"attributes": {"hero": 3}} the 3 is at depth 3.
    if (depth > kMaxDepth) throw Refusal{fmt::format("nested deeper than {}", kMaxDepth)};
    switch (value.GetKind()) {
        case JsonValue::Kind::String:
            if (value.AsString().size() > kMaxStringBytes)
                throw Refusal{fmt::format("a string is longer than {} bytes", kMaxStringBytes)};
            break;
        case JsonValue::Kind::Array:
            for (const JsonValue& item : value.AsArray()) CheckTree(item, depth + 1);
            break;
        case JsonValue::Kind::Object:
            for (const auto& [key, item] : value.AsObject()) {
                // Member names are measured like string values, in bytes.
                if (key.size() > kMaxStringBytes)
                    throw Refusal{fmt::format("a key is longer than {} bytes", kMaxStringBytes)};
                CheckTree(item, depth + 1);
            }
            break;
        default:
            break;
    }
}

// The range 0x21 to 0x7e leaves out the space, control characters and every byte of a non-ASCII
// character.
bool PrintableKey(const std::string& key) {
    if (key.empty() || key.size() > kMaxGrantKeyBytes) return false;
    for (unsigned char c : key)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

bool PlainKey(const std::string& key) {
    if (key.empty() || key.size() > kMaxKeyBytes) return false;
    for (unsigned char c : key) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string ReadKey(const JsonValue& frame) {
    const JsonValue* key = frame.Find("key");
    if (!key || !key->IsString()) throw Refusal{"\"key\" must be a string"};
    if (!PlainKey(key->AsString()))
        throw Refusal{fmt::format("\"key\" must be 1 to {} letters, digits or underscores", kMaxKeyBytes)};
    return key->AsString();
}

JsonValue ReadAttributes(const JsonValue& frame) {
    const JsonValue* attributes = frame.Find("attributes");
    // A missing or null member gives an empty object, which keeps Request::Attributes an object
    // for its readers.
    if (!attributes || attributes->IsNull()) return JsonValue::MakeObject();
    if (!attributes->IsObject()) throw Refusal{"\"attributes\" must be an object"};
    if (attributes->AsObject().size() > kMaxAttributes)
        throw Refusal{fmt::format("more than {} attributes", kMaxAttributes)};
    for (const auto& [name, value] : attributes->AsObject()) {
        // Only the top level is held to these kinds: a fraction, boolean or null is refused as an
        // attribute but passes inside a nested object or array.
        bool ok = value.GetKind() == JsonValue::Kind::Int || value.IsString() || value.IsObject() || value.IsArray();
        if (!ok)
            throw Refusal{fmt::format("attribute \"{}\" is {}; attributes are integers, strings or objects", name,
                                      Base::JsonKindName(value.GetKind()))};
    }
    return *attributes;
}

}  // namespace

std::variant<Request, FrameFault> DecodeRequest(std::string_view frame) {
    // Tested before parsing, so an oversized frame costs no parse; its id is therefore unknown.
    if (frame.size() > kMaxFrameBytes)
        return FrameFault{std::nullopt, Errors::kTooLarge,
                          fmt::format("a frame is at most {} bytes, this one has {}", kMaxFrameBytes, frame.size())};
    JsonValue parsed;
    try {
        parsed = Base::ParseJson(frame);
    } catch (const Base::JsonError& e) {
        return FrameFault{std::nullopt, Errors::kBadFrame, std::string("not JSON: ") + e.what()};
    }
    if (!parsed.IsObject()) return FrameFault{std::nullopt, Errors::kBadFrame, "a frame must be a JSON object"};

    std::optional<int64_t> id;
    const JsonValue* idValue = parsed.Find("id");
    // The id is taken before the checks that can throw, so their faults can carry it. Zero, a
    // negative or a non-integer leaves it empty, and that is refused only after the tree walk.
    if (idValue && idValue->GetKind() == JsonValue::Kind::Int && idValue->AsInt() > 0) id = idValue->AsInt();
    try {
        CheckTree(parsed, 1);
        if (!id) throw Refusal{"\"id\" must be a positive integer"};
        Request request;
        request.Id = *id;
        if (const JsonValue* kind = parsed.Find("kind"); kind && !kind->IsNull()) {
            auto named = kind->IsString() ? Base::EnumFromName<RequestKind>(kind->AsString()) : std::nullopt;
            // An event request is marked by leaving "kind" out or null; naming it "event" is
            // refused.
            if (!named || *named == RequestKind::event)
                throw Refusal{"\"kind\" must be one of login, resume, property, ticket, function"};
            request.Kind = *named;
        }
        // For the other kinds a "key" member is ignored and Key stays empty.
        if (request.Kind == RequestKind::event || request.Kind == RequestKind::property ||
            request.Kind == RequestKind::function)
            request.Key = ReadKey(parsed);
        request.Attributes = ReadAttributes(parsed);
        if (const JsonValue* grant = parsed.Find("grantKey"); grant && !grant->IsNull()) {
            if (!grant->IsString() || !PrintableKey(grant->AsString()))
                throw Refusal{fmt::format("\"grantKey\" must be 1 to {} printable characters", kMaxGrantKeyBytes)};
            request.GrantKey = grant->AsString();
        }
        return request;
    } catch (const Refusal& refusal) {
        return FrameFault{id, Errors::kBadFrame, refusal.message};
    }
}

std::string EncodeRequest(const Request& request) {
    JsonValue frame = JsonValue::MakeObject();
    frame.Set("id", request.Id);
    // Left out for events because DecodeRequest refuses that kind by name.
    if (request.Kind != RequestKind::event) frame.Set("kind", std::string(Base::EnumToString(request.Kind)));
    if (!request.Key.empty()) frame.Set("key", request.Key);
    frame.Set("attributes", request.Attributes.IsObject() ? request.Attributes : JsonValue::MakeObject());
    if (!request.GrantKey.empty()) frame.Set("grantKey", request.GrantKey);
    return frame.ToText();
}

std::string EncodeReply(int64_t id, const JsonValue& scriptData) {
    JsonValue frame = JsonValue::MakeObject();
    frame.Set("id", id);
    frame.Set("scriptData", scriptData.IsObject() ? scriptData : JsonValue::MakeObject());
    return frame.ToText();
}

std::string EncodeError(std::optional<int64_t> id, std::string_view name, std::string_view message) {
    return EncodeError(id, name, message, JsonValue());
}

std::string EncodeError(std::optional<int64_t> id, std::string_view name, std::string_view message,
                        const JsonValue& details) {
    JsonValue frame = JsonValue::MakeObject();
    // The null is written out, since DecodeServerMessage accepts a null id but throws on a missing
    // one.
    frame.Set("id", id ? JsonValue(*id) : JsonValue());
    JsonValue error = JsonValue::MakeObject();
    error.Set(name, std::string(message));
    if (details.IsObject()) {
        for (const auto& [key, value] : details.AsObject())
            if (key != name) error.Set(key, value);
    }
    frame.Set("error", std::move(error));
    return frame.ToText();
}

std::string EncodePush(std::string_view code, const JsonValue& data) {
    JsonValue frame = JsonValue::MakeObject();
    frame.Set("code", std::string(code));
    frame.Set("data", data.IsObject() ? data : JsonValue::MakeObject());
    return frame.ToText();
}

std::variant<Reply, Push> DecodeServerMessage(std::string_view frame) {
    JsonValue parsed = Base::ParseJson(frame);
    if (!parsed.IsObject()) throw Base::JsonError("a server frame must be a JSON object");
    // The presence of "code" alone makes the frame a push; whatever else it holds, it is then not
    // read as a reply.
    if (const JsonValue* code = parsed.Find("code")) {
        Push push;
        push.Code = code->AsString();
        if (const JsonValue* data = parsed.Find("data")) push.Data = *data;
        return push;
    }
    Reply reply;
    const JsonValue* id = parsed.Find("id");
    if (!id) throw Base::JsonError("a reply must carry an id");
    if (!id->IsNull()) reply.Id = id->AsInt();
    const JsonValue* data = parsed.Find("scriptData");
    const JsonValue* error = parsed.Find("error");
    // Equal means both are objects or neither is. {"id": 7, "scriptData": {}, "error": null}
    // passes, as true differs from false.
    if ((data && data->IsObject()) == (error && error->IsObject()))
        throw Base::JsonError("a reply carries either scriptData or error, as an object");
    if (data) reply.ScriptData = *data;
    if (error) reply.Error = *error;
    return reply;
}

}  // namespace Protocol
