/*
 * Exercises ClampOfflineRecord, which turns an uploaded offline record into a server-side profile
 * and a list of what it had to cut. A believable record comes through unchanged, numbers beyond
 * Rules::OfflineLimits are pulled back to their bound, and a bad name or an overlong list throws
 * std::invalid_argument. Each test starts from Upload and then sets the further fields it needs.
 */
#include "server/backend/accounts/sync_data.h"

#include <gtest/gtest.h>

namespace Server {
namespace {

// Defeats are derived without a check, so Upload(5000, 9000) carries -4000 of them, which the
// clamping has to cope with.
Protocol::UserDataFakeModel Upload(int32_t battles, int32_t wins) {
    Protocol::UserDataFakeModel upload;
    upload.mainDataFake.emplace();
    upload.mainDataFake->playerName = "k3x9q2w7z1aa";
    upload.mainDataFake->playerMatch = Protocol::PlayerMatchInfo{};
    upload.mainDataFake->playerMatch->battle = battles;
    upload.mainDataFake->playerMatch->win = wins;
    upload.mainDataFake->playerMatch->defeat = battles - wins;
    return upload;
}

TEST(SyncData, KeepsWhatFiveOfflineBattlesEarned) {
    auto upload = Upload(5, 3);
    auto& main = *upload.mainDataFake;
    main.coin = 1800;
    main.gem = 40;
    main.exp = 37;
    main.level = 2;
    main.totalTrophie = 60;
    main.trophieInCurrentArena = 60;
    main.star = 2;
    main.battleKey = 150;
    main.id = "someone-else";
    Protocol::AuthenticationUserData start;
    start.id = "me";
    auto synced = ClampOfflineRecord(upload, start);
    // The streamed front() is evaluated on failure alone, when the list has an element, so a
    // passing run does not read an empty list.
    EXPECT_TRUE(synced.Clamped.empty()) << synced.Clamped.front();
    const auto& p = synced.Profile;
    EXPECT_EQ(p.id, "me") << "the upload's id is ignored";
    EXPECT_EQ(p.playerName, "k3x9q2w7z1aa");
    EXPECT_EQ(p.coin, 1800);
    EXPECT_EQ(p.gem, 40);
    EXPECT_EQ(p.exp, 37);
    EXPECT_EQ(p.totalTrophie, 60);
    EXPECT_EQ(p.battleKey, 150);
    EXPECT_EQ(p.playerMatch.battle, 5);
    EXPECT_EQ(p.playerMatch.win, 3);
}

TEST(SyncData, BoundsEveryValueByTheBattlesItCouldHavePlayed) {
    Rules::OfflineLimits limits;
    auto upload = Upload(5000, 9000);
    auto& main = *upload.mainDataFake;
    main.coin = 2'000'000'000;
    main.gem = -5;
    main.exp = 99999;
    main.level = 80;
    main.arena = 9;
    main.totalTrophie = 100000;
    main.trophieInCurrentArena = 100000;
    main.battleKey = 9999;
    main.maxBattleKey = 9999;
    main.heroUsing = 7;
    main.skinUsing = 701;
    auto synced = ClampOfflineRecord(upload, {}, limits);
    const auto& p = synced.Profile;
    // The 5000 battles fall to MaxBattles and the 9000 wins to that same count, which leaves no
    // defeats.
    EXPECT_EQ(p.playerMatch.battle, limits.MaxBattles);
    EXPECT_EQ(p.playerMatch.win, limits.MaxBattles);
    EXPECT_EQ(p.playerMatch.defeat, 0);
    EXPECT_EQ(p.coin, limits.StartCoins + limits.CoinsPerBattle * limits.MaxBattles);
    EXPECT_EQ(p.gem, 0);
    EXPECT_EQ(p.exp, limits.ExpPerBattle * limits.MaxBattles);
    EXPECT_EQ(p.level, limits.MaxLevel);
    EXPECT_EQ(p.arena, limits.MaxArena);
    EXPECT_EQ(p.totalTrophie, limits.TrophiesPerBattle * limits.MaxBattles);
    EXPECT_LE(p.trophieInCurrentArena, p.totalTrophie);
    EXPECT_EQ(p.maxBattleKey, limits.MaxBattleKeys);
    EXPECT_EQ(p.battleKey, limits.MaxBattleKeys);
    EXPECT_EQ(p.heroUsing, 0) << "a hero the offline player cannot own";
    EXPECT_EQ(p.skinUsing, 0);
    EXPECT_GE(synced.Clamped.size(), 10u);
}

TEST(SyncData, RefusesANameOrListsNoOfflinePlayerHas) {
    // Length is not measured in code points: eleven letters and five emoji are 16 of those but 21
    // UTF-16 units, one more than the 20 letters accepted below.
    for (const std::string& name :
         {std::string(), std::string(21, 'a'), std::string("tab\there"), std::string("\xff\xfe"),
          std::string(11, 'x') + "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
                                 "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
                                 "\xF0\x9F\x98\x80"}) {
        auto upload = Upload(1, 1);
        upload.mainDataFake->playerName = name;
        EXPECT_THROW(ClampOfflineRecord(upload, {}), std::invalid_argument) << name;
    }
    auto upload = Upload(1, 1);
    upload.mainDataFake->playerName = std::string(20, 'n');
    EXPECT_NO_THROW(ClampOfflineRecord(upload, {}));
    // The name is acceptable by now, so the throw has to come from the list of heroes.
    upload.newPlayerHeroes.emplace(65);
    EXPECT_THROW(ClampOfflineRecord(upload, {}), std::invalid_argument);
}

}  // namespace
}  // namespace Server
