#include "server/backend/social/chat_handlers.h"

#include <gtest/gtest.h>

#include "protocol/chat_records.h"
#include "protocol/records.h"
#include "tests/server/backend/backend_support.h"

namespace Server {
namespace {

// A log-in joins the country room every player shares; a player in no guild is told so by the guild room.
TEST(ChatRooms, ALogInJoinsTheCountryRoomAndNoGuildRoomWithoutAGuild) {
    BackendHarness backend;
    auto client = backend.Connect();
    auto ask = [&](const std::string& key) {
        backend.clock.Advance(50);
        backend.Send(*client, R"({"id": 4, "key": ")" + key + R"(", "attributes": {}})");
        auto replies = backend.Take(*client);
        EXPECT_EQ(replies.size(), 1u) << key;
        return replies.empty() ? std::variant<Protocol::Reply, Protocol::Push>{} : replies.front();
    };
    EXPECT_EQ(ErrorName(ask("JoinCountryChat")), "notLoggedIn");
    backend.LogIn(*client, "phone-1");
    auto country = Protocol::ReadRecord<Protocol::JoinCountryChatReply>(ScriptData(ask("JoinCountryChat")));
    EXPECT_EQ(country.chat_room_id, kCountryChatRoom);
    EXPECT_EQ(ErrorName(ask("JoinGuildChat")), Protocol::kErrorNoGuild);
}

}  // namespace
}  // namespace Server
