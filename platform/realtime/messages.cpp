/*
 * Converts messages to and from packets for both directions with one pair of templates. The type
 * byte is the message's index in ClientMessage or ServerMessage, so moving an alternative in
 * either variant changes the wire format. Each message's own Serialize handles the fields, whether
 * it is handed a writer or a reader.
 */
#include "platform/realtime/messages.h"

namespace Realtime {

namespace {

template <typename Variant>
Bytes EncodeVariant(const Variant& m) {
    WireWriter w;
    auto type = static_cast<uint8_t>(m.index());
    w(type);
    std::visit(
        [&](const auto& msg) {
            auto copy = msg;  // Serialize takes its fields by reference both ways
            copy.Serialize(w);
        },
        m);
    if (w.Data().size() > WireLimits::kMaxPacketBytes) throw WireError("message too large");
    return w.Take();
}

template <typename Variant, size_t I = 0>
Variant DecodeAs(size_t index, WireReader& r) {
    if constexpr (I < std::variant_size_v<Variant>) {
        if (index == I) {
            std::variant_alternative_t<I, Variant> msg;
            msg.Serialize(r);
            return msg;
        }
        return DecodeAs<Variant, I + 1>(index, r);
    } else {
        throw WireError("unknown message type " + std::to_string(index));
    }
}

template <typename Variant>
Variant DecodeVariant(std::span<const uint8_t> bytes) {
    if (bytes.size() > WireLimits::kMaxPacketBytes) throw WireError("packet too large");
    WireReader r(bytes);
    uint8_t type = 0;
    r(type);
    Variant m = DecodeAs<Variant>(type, r);
    // Leftover bytes mean the sender's layout differs from ours, so the packet is refused even
    // though its fields decoded.
    if (!r.AtEnd()) throw WireError("trailing bytes after message");
    return m;
}

}  // namespace

const char* ErrorName(ErrorCode code) {
    switch (code) {
        case ErrorCode::None:
            return "none";
        case ErrorCode::BadRequest:
            return "bad request";
        case ErrorCode::VersionMismatch:
            return "version mismatch";
        case ErrorCode::TicketInvalid:
            return "ticket invalid";
        case ErrorCode::TicketExpired:
            return "ticket expired";
        case ErrorCode::RoomExists:
            return "room exists";
        case ErrorCode::RoomNotFound:
            return "room not found";
        case ErrorCode::RoomFull:
            return "room full";
        case ErrorCode::RoomClosed:
            return "room closed";
        case ErrorCode::AlreadyInRoom:
            return "already in a room";
        case ErrorCode::NotInRoom:
            return "not in a room";
        case ErrorCode::NotAllowed:
            return "not allowed";
        case ErrorCode::BadFilter:
            return "bad filter";
        case ErrorCode::TooManyRooms:
            return "too many rooms";
        case ErrorCode::RateLimited:
            return "rate limited";
        case ErrorCode::ServerClosing:
            return "server closing";
    }
    // Reached by a number that is no listed code; the switch has no default, so a new code needs
    // its own case above.
    return "unknown";
}

Bytes Encode(const ClientMessage& m) { return EncodeVariant(m); }
Bytes Encode(const ServerMessage& m) { return EncodeVariant(m); }
ClientMessage DecodeClient(std::span<const uint8_t> bytes) { return DecodeVariant<ClientMessage>(bytes); }
ServerMessage DecodeServer(std::span<const uint8_t> bytes) { return DecodeVariant<ServerMessage>(bytes); }

}  // namespace Realtime
