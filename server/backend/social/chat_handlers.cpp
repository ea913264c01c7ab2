/*
 * Answers two chat joins without using the store: one names the same room for every player, the
 * other is refused each time.
 */
#include "server/backend/social/chat_handlers.h"

#include "platform/base/log.h"
#include "protocol/chat_records.h"
#include "protocol/records.h"

namespace Server {

void RegisterChatHandlers(Router& router) {
    router.Event("JoinCountryChat", Right::Player, [](Call&, Transaction&) {
        Protocol::JoinCountryChatReply reply;
        // The constant is a string_view, so the conversion to a string is spelled out.
        reply.chat_room_id = std::string(kCountryChatRoom);
        return Outcome::Ok(Protocol::WriteRecord(reply));
    });
    router.Event("JoinGuildChat", Right::Player, [](Call& call, Transaction&) {
        Base::Log::Info("JoinGuildChat of {}: the player is in no guild", call.Player().PlayerId);
        return Outcome::Error(Protocol::kErrorNoGuild, "the player is in no guild");
    });
}

}  // namespace Server
