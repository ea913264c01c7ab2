#include "client/social/friends/other_player_manager.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

TEST(RecentPlayers, OnlyRealOtherPlayersAreRecordedAndEachOnce) {
    OtherPlayerManager others("me");
    const std::vector<std::string> first = others.AddRecentPlayers(
        {{"me", "Me"}, {"ayla", "Ayla"}, {"BOT_1_Otto_3", "Otto"}}, {{"bram", "Bram"}, {"", "?"}});
    EXPECT_EQ(first, (std::vector<std::string>{"ayla", "bram"}));
    // Met again, they are recent already; only the newcomer is recorded.
    const std::vector<std::string> again =
        others.AddRecentPlayers({{"bram", "Bram"}}, {{"ayla", "Ayla"}, {"cleo", "Cleo"}});
    EXPECT_EQ(again, (std::vector<std::string>{"cleo"}));
    EXPECT_EQ(others.RecentPlayers().size(), 3u);
    EXPECT_EQ(others.RecentPlayers().at("ayla").playerName, "Ayla");
}

}  // namespace
}  // namespace Game
