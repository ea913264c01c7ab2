/*
 * Checks that the JSON mapping of the player records keeps the backend's key names in both
 * directions. One table holds a sample reply and a set of expectations per record type, and a
 * single loop runs them. Each sample goes through ReadBack, which reads, writes and reads once
 * more, so the expectations look at a value that has already survived a write. The cases share
 * only the constant login reply and don't depend on each other's order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/data/player/account/main_player.h"
#include "client/data/player/records/event_records.h"
#include "client/data/player/records/profile_records.h"
#include "platform/base/json_mapping.h"

namespace Game {
namespace {

// The player record of a login reply, as the backend writes it: keys of other versions mixed in, the events
// joined with their histories, and the fields the client works out left out.
constexpr std::string_view kLoginPlayer = R"({
    "id": "p-7731", "seassonId": "s12", "playerName": "Ash", "country": "VN", "level": 23, "avatar": 4,
    "avatarFrame": 2, "ship": 3, "emotes": [11, 14, 12], "arena": 4, "maxArena": 5, "totalTrophieMax": 1310,
    "trophieInCurrentArena": 75, "heroUsing": 6, "skillOne": 3, "skillTwo": 9, "skinUsing": 601,
    "skinCoin": 0.15, "skinExp": 0.05, "clanId": "g-90", "positionInClan": 2, "statusPlaying": 2,
    "winRate": 0.52, "timeStartBattle": 1767225600.5, "currArenaType": 4,
    "regions": [{"region": 3, "count": 12, "ping": 48, "listPingUnsual": [210]}],
    "playerMatch": {"win": 52, "battle": 100, "defeat": 40, "curWinSK": 2, "mvp": 9},
    "coin": 4200, "gem": 130, "linkedAccounts": ["FB"], "segments": "NonSpender", "curDailyReward": 3,
    "haveDailyreward": true, "hasJoinClubRoyale": true, "currentlyInSpecialEvent": true,
    "currentJoinedSpecialEventId": "ev-2", "listEventTypesJoined": ["esport", "hero_challenge"],
    "listCurrentlyJoinedEvents": ["ev-2", "ev-5"],
    "listCurrentlyJoinedEsportsData": [{"eventId": "ev-2", "eventGeneratorId": "gen-1", "battleCount": 4,
        "rewards": [{"type": 1, "itemId": 0, "quantity": 30}], "mode": 1, "trophy": 60, "finalRanking": -1}],
    "listCurrentlyJoinedHeroChallengeData": [{"eventId": "ev-5", "winCount": 4, "loseCount": 1,
        "heroChallengeTypeId": 12, "rewardsClaimed": true, "rewardClaimingProgress": [1, 0, -1, -1, -1, -1]}],
    "CurrentPlayingEsportId": "ev-2", "isFacebookLinked": true, "linkedAccountType": 3,
    "currentChatRoomId": "room-vn", "currentGuildChatRoomId": "room-g-90", "newGuildChatCount": 5,
    "showCommunityInvite": 1, "battleKey": 80, "maxBattleKey": 240, "currentHeroChallengeUsingHero": 6,
    "dayTutorial": 1767225600000, "somethingNew": {"a": 1}})";

// Reads the reply, writes it and reads it again: the second reading writes what the first did.
template <class T>
T ReadBack(std::string_view text) {
    const T first = Base::ReadJson<T>(text);
    const std::string written = Base::WriteJson(first);
    T second = Base::ReadJson<T>(written);
    // Texts are compared, so the record types need no equality operator. EXPECT is used because
    // ASSERT only compiles in functions that return void, and this one returns T.
    EXPECT_EQ(Base::WriteJson(second), written);
    // The second reading is handed out, not the first. A key that is read but not written would
    // give two equal texts, yet its field would be back at its default here, and the case's own
    // expectation on it would fail.
    return second;
}

TEST(PlayerRecords, RepliesReadWriteAndReadBackByTheirFieldNames) {
    using R = EventHeroAndSkillRestrictionType;
    // The records are of different types, so each case hides its type inside a function without
    // arguments, and one vector can hold them all.
    struct Case {
        const char* record;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"MainPlayer",
         [] {
             const MainPlayer p = ReadBack<MainPlayer>(kLoginPlayer);
             EXPECT_EQ(p.id, "p-7731");
             EXPECT_EQ(p.emotes, (std::vector<int32_t>{11, 14, 12}));
             EXPECT_EQ(p.playerMatch.defeat, 40);
             // The nearest float to 0.15 is not the nearest double, so the expected value carries
             // the f suffix and the comparison allows for rounding.
             EXPECT_FLOAT_EQ(p.skinCoin, 0.15f);
             EXPECT_DOUBLE_EQ(p.timeStartBattle, 1767225600.5);
             ASSERT_EQ(p.regions.size(), 1u);
             EXPECT_EQ(p.regions[0].listPingUnsual, std::vector<int32_t>{210});
             // Enums travel as numbers: the reply's 4 reads as SILVER, and the linkedAccountType 3
             // further down as GC.
             EXPECT_EQ(p.currArenaType, Rules::ArenaType::SILVER);
             EXPECT_EQ(p.segments, "NonSpender");
             EXPECT_TRUE(p.haveDailyreward);
             EXPECT_EQ(p.linkedAccountType, ExternalId::GC);
             EXPECT_FALSE(p.currentJoinedEsportData) << "a record the reply left out is none";
             EXPECT_EQ(p.listCurrentlyJoinedEvents, (std::vector<std::string>{"ev-2", "ev-5"}));
             // ASSERT leaves the lambda when the list is absent or has another size, which keeps
             // front() below from being called on nothing. The loop still goes on to the next
             // case.
             ASSERT_TRUE(p.listCurrentlyJoinedEsportsData && p.listCurrentlyJoinedEsportsData->size() == 1);
             const DTESportEventHistory& esport = *p.listCurrentlyJoinedEsportsData->front();
             EXPECT_EQ(esport.trophy, 60);
             // The nested reward {"type": 1, "itemId": 0, "quantity": 30} becomes {GEM, 0, 30}, so
             // type 1 is GEM.
             EXPECT_EQ(esport.rewards, (std::vector<CollectedItem>{{TypeItemInGame::GEM, 0, 30}}));
             const DTHeroChallengeEventHistory& challenge = *p.listCurrentlyJoinedHeroChallengeData->front();
             EXPECT_EQ(challenge.heroChallengeTypeId, R::TANK_1);
             EXPECT_TRUE(challenge.rewardsClaimed);
             // Position 1 holds the only 0 of the list, between a 1 and the -1 entries, so a
             // shifted or defaulted list would show.
             EXPECT_EQ(challenge.rewardClaimingProgress[1], 0);
             EXPECT_EQ(p.currentHeroChallengeUsingHero, 6);
             // Far above 2147483647, the largest 32-bit signed value, so this field has to stay 64
             // bits wide.
             EXPECT_EQ(p.dayTutorial, 1767225600000);
             EXPECT_EQ(p.starHighest, 1) << "a key the reply left out keeps its default";
             EXPECT_EQ(p.status, PlayerStatus::NONE) << "the client's own status is no key";
         }},
        {"MainPlayer defaults",
         [] {
             // With an empty object each value below comes from the record's own defaults, and
             // those must survive being written and read as well.
             const MainPlayer p = ReadBack<MainPlayer>("{}");
             EXPECT_EQ(p.segments, "default");
             EXPECT_EQ(p.currentHeroChallengeUsingHero, -1);
             EXPECT_EQ(p.firstRewardsClaimingStatus, -1);
             // The list is absent, which is a different state from present and empty.
             EXPECT_FALSE(p.listEventTypesJoined);
             EXPECT_EQ(p.ingameInfo.skill2, 2);
         }},
        {"DTPlayerProfileModel",
         [] {
             // Match figures appear twice, inside the profile and beside it under the key
             // playerMacth. The two spellings are separate keys, and only the outer sample carries
             // historyArena.
             const auto profile = ReadBack<DTPlayerProfileModel>(R"({
                 "profile": {"id": "p-12", "playerName": "Rin", "arena": 9, "isBot": false, "strDevision": "II",
                             "playerMatch": {"battle": 8, "win": 5}},
                 "playerMacth": {"battle": 8, "win": 5, "historyArena": [1, 2, 4]}})");
             EXPECT_EQ(profile.profile.playerName, "Rin");
             EXPECT_EQ(profile.profile.strDevision, "II");
             EXPECT_EQ(profile.profile.playerMatch.win, 5);
             EXPECT_EQ(profile.playerMacth.historyArena, (std::vector<int32_t>{1, 2, 4}));
         }},
        {"DTSeasonInfoModel",
         [] {
             const auto season =
                 ReadBack<DTSeasonInfoModel>(R"({"id": "s12", "seasonTimeExpire": 1769904000, "isJustEndSeason": true,
                                                 "isRewardSeason": true, "totalGemRewardBeta": 150})");
             EXPECT_EQ(season.id, "s12");
             EXPECT_TRUE(season.isJustEndSeason);
             EXPECT_TRUE(season.isRewardBeta) << "missing, the test seasons' reward is still to give";
             EXPECT_EQ(season.totalGemRewardBeta, 150);
         }},
        {"DTSpecialEventModel",
         [] {
             const auto event = ReadBack<DTSpecialEventModel>(R"({
                 "id": "ev-5", "generatorId": "gen-3", "scheduleType": 1, "eventType": "hero_challenge",
                 "heroAndSkillRestriction": 9, "eventArena": 3, "startTime": 1767200000, "requiredTickets": 2,
                 "expireTime": 1767800000})");
             EXPECT_EQ(event.scheduleType, EventScheduleType::MANUAL);
             // The restriction is sent as 9 and reads as ASSASSIN_2; in the login reply 12 reads
             // as TANK_1.
             EXPECT_EQ(event.heroAndSkillRestriction, R::ASSASSIN_2);
             EXPECT_EQ(event.requiredTickets, 2);
             EXPECT_DOUBLE_EQ(event.expireTime, 1767800000);
         }},
        {"DTPlayerGiftModel",
         [] {
             // Not const, because CreateListSlotArr below changes the record that was read.
             auto gift = ReadBack<DTPlayerGiftModel>(R"({
                 "maxFreeGem": 5, "battleFree": 3, "slotCur": 2, "nextFreeItemTime": 1767229200.25,
                 "listSlot": {"slot1": {"slotId": 1, "slotStatus": 2}, "slot4": {"slotId": 4, "slotTimeCooldown": 900}}})");
             EXPECT_EQ(gift.maxFreeGem, 5);
             EXPECT_DOUBLE_EQ(gift.nextFreeItemTime, 1767229200.25);
             // The reply names its slots by key, slot1 and slot4 here. The array is built from
             // them by this call, so it has to come before any look at giftBoxBattleInfoArr.
             gift.listSlot.CreateListSlotArr();
             // The reply gives two slots, yet the array has four entries, so slot n is found at
             // index n - 1 even when others are missing: slot4 with its cooldown of 900 sits at
             // index 3.
             ASSERT_EQ(gift.listSlot.giftBoxBattleInfoArr.size(), 4u);
             EXPECT_EQ(gift.listSlot.giftBoxBattleInfoArr[0].slotStatus, 2);
             EXPECT_EQ(gift.listSlot.giftBoxBattleInfoArr[3].slotTimeCooldown, 900);
         }},
    };
    for (const Case& c : cases) {
        // Adds the record's name to each failure message raised while the check runs; without it a
        // failure inside ReadBack would not tell which record it was.
        SCOPED_TRACE(c.record);
        c.check();
    }
}

}  // namespace
}  // namespace Game
