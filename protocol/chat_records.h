// The chat rooms a log-in joins (the messages themselves are the chat's own requests): the country room every
// player shares and the room of the player's guild; and a message of a room's history.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/fields.h"

namespace Protocol {

// "JoinCountryChat" and "JoinGuildChat", sent without attributes.
struct JoinCountryChatReply {
    std::string chat_room_id;
};
BOOST_DESCRIBE_STRUCT(JoinCountryChatReply, (), (chat_room_id))

struct JoinGuildChatReply {
    std::string guild_chat_room_id;
};
BOOST_DESCRIBE_STRUCT(JoinGuildChatReply, (), (guild_chat_room_id))

// One message of a room's history, as the social data carries it: `when` is milliseconds since the epoch, `who`
// the sender's name then.
struct ChatMessage {
    std::string fromId;
    std::string id;
    std::string message;
    double when = 0;
    std::string who;
};
BOOST_DESCRIBE_STRUCT(ChatMessage, (), (fromId, id, message, when, who))

// A player in no guild has no guild room.
inline constexpr std::string_view kErrorNoGuild = "errorNoGuild";

}  // namespace Protocol
