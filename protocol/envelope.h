// The envelope of the backend wire: every text frame is one JSON object.
//
//   request  {"id": 7, "key": "UpgradeHero", "attributes": {"hero": 3}}        (no "kind": an event request)
//            {"id": 1, "kind": "login" | "resume" | "ticket", "attributes": {...}}
//            {"id": 9, "kind": "property", "key": "SurvivalModeProp"}
//            {"id": 4, "kind": "function", "key": "verify", "attributes": {"email": "...", "code": 123456}}
//            {"id": 8, "key": "SyncData", "grantKey": "k1", "attributes": {...}}   (a grant: paid once per key)
//            {"id": 5, "kind": "matchmaking", "attributes": {"action": "cancel", "matchShortCode": "PM", ...}}
//            {"id": 2, "kind": "config", "attributes": {"version": 3}}     (remote configuration, before log-in too)
//   reply    {"id": 7, "scriptData": {...}}  or  {"id": 7, "error": {"<name>": "<message>", ...}}, once a request
//   push     {"code": "GuildAction", "data": {...}}
//
// DecodeRequest applies the limits of limits.h and says what was wrong in words a client developer can act on;
// the id of a frame that is refused is kept when it could be read, so that the error still answers it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/base/enum_names.h"
#include "platform/base/json_value.h"

namespace Protocol {

#define PROTOCOL_REQUEST_KINDS(X, XAt) \
    X(event) X(login) X(resume) X(property) X(ticket) X(function) X(matchmaking) X(config)
BASE_LISTED_ENUM(RequestKind, uint8_t, PROTOCOL_REQUEST_KINDS)

struct Request {
    int64_t Id = 0;
    RequestKind Kind = RequestKind::event;
    std::string Key;             // the event or property key; empty for the other kinds
    Base::JsonValue Attributes;  // always an object
    // The request's idempotency key ("grantKey", beside "id"): a grant pays once per key, and a request sent
    // again with its key gets the first answer. Empty when the frame has none.
    std::string GrantKey = {};
};

// Error names of the envelope and the core; features add their own.
namespace Errors {
inline constexpr std::string_view kBadFrame = "badFrame";
inline constexpr std::string_view kTooLarge = "tooLarge";
inline constexpr std::string_view kUnknownKey = "unknownKey";
inline constexpr std::string_view kRefusedKey = "refusedKey";
inline constexpr std::string_view kNotLoggedIn = "notLoggedIn";
inline constexpr std::string_view kBadAttributes = "badAttributes";
inline constexpr std::string_view kServerError = "serverError";
inline constexpr std::string_view kUnavailable = "unavailable";
inline constexpr std::string_view kNotAllowed = "notAllowed";
// The session was ended by a newer log-in of its player (or a ban); the session closes after this answer.
inline constexpr std::string_view kSessionEnded = "sessionEnded";
}  // namespace Errors

// A grant key is 1 to this many printable ASCII characters.
inline constexpr std::size_t kMaxGrantKeyBytes = 64;

namespace Errors {}  // namespace Errors

struct FrameFault {
    std::optional<int64_t> Id;  // none when the frame's id could not be read
    std::string_view Name;      // kBadFrame or kTooLarge
    std::string Message;
};

std::variant<Request, FrameFault> DecodeRequest(std::string_view frame);
std::string EncodeRequest(const Request& request);

// What the server sends.
struct Reply {
    std::optional<int64_t> Id;  // none for an error to a frame whose id could not be read
    // Exactly one of the two is an object.
    Base::JsonValue ScriptData;
    Base::JsonValue Error;
};
struct Push {
    std::string Code;
    Base::JsonValue Data;
};

// A null id is written for an error that answers a frame whose id could not be read.
std::string EncodeReply(int64_t id, const Base::JsonValue& scriptData);
std::string EncodeError(std::optional<int64_t> id, std::string_view name, std::string_view message);
// The same with more members beside the name, such as the number codes some replies are read by
// ({"errorCode": -10}); a member named like the error is not written.
std::string EncodeError(std::optional<int64_t> id, std::string_view name, std::string_view message,
                        const Base::JsonValue& details);
std::string EncodePush(std::string_view code, const Base::JsonValue& data);

// A frame from the server, for the client and the tests; Base::JsonError when it is none of the two.
std::variant<Reply, Push> DecodeServerMessage(std::string_view frame);

}  // namespace Protocol
