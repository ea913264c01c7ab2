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

// The last match's players come first, a player met again among them; one gone offline is offered no more.
TEST(RecentPlayers, TheLastMetComeFirstAndAnOfflinePlayerGoes) {
    OtherPlayerManager others("me");
    others.AddRecentPlayers({{"ayla", "Ayla"}}, {{"bram", "Bram"}});
    others.AddRecentPlayers({{"cleo", "Cleo"}, {"me", "Me"}}, {{"bram", "Bram"}, {"BOT_2_Ida_1", "Ida"}});
    auto ids = [&] {
        std::vector<std::string> out;
        for (const RecentPlayer& p : others.LastMet()) out.push_back(p.id);
        return out;
    };
    EXPECT_EQ(ids(), (std::vector<std::string>{"cleo", "bram", "ayla"}));
    others.UpdateOtherPlayerStatus("bram", PlayerStatus::IN_BATTLE);
    others.UpdateOtherPlayerStatus("bram", PlayerStatus::OFFLINE);
    EXPECT_EQ(ids(), (std::vector<std::string>{"cleo", "ayla"}));
    EXPECT_FALSE(others.RecentPlayers().contains("bram"));
    // Met again later, the player is recent again.
    EXPECT_EQ(others.AddRecentPlayers({{"bram", "Bram"}}, {}), std::vector<std::string>{"bram"});
    EXPECT_EQ(ids().front(), "bram");
}

}  // namespace
}  // namespace Game
