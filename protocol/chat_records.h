// The chat rooms a log-in joins (the messages themselves are the chat's own requests): the country room every
// player shares and the room of the player's guild.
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

// A player in no guild has no guild room.
inline constexpr std::string_view kErrorNoGuild = "errorNoGuild";

}  // namespace Protocol
