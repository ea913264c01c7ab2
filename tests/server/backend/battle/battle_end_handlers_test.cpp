#include "server/backend/battle/battle_end_handlers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/base/file_io.h"
#include "platform/base/json_value.h"
#include "protocol/battle_end_records.h"
#include "protocol/player_requests.h"
#include "rules/battle_keys.h"
#include "server/backend/accounts/accounts.h"
#include "server/backend/battle/battle_store.h"
#include "server/backend/config/remote_config.h"
#include "server/backend/events/event_records.h"
#include "server/backend/matchmaking/realtime_nodes.h"
#include "server/backend/player/server_tables.h"
#include "tests/server/backend/backend_support.h"

namespace Server {
namespace {

using Message = std::variant<Protocol::Reply, Protocol::Push>;

constexpr const char* kRoom = "CrossLobbyTEAM_COLLECT_STARm1";

class BattleEnd : public ::testing::Test {
protected:
    void SetUp() override {
        client = backend.Connect();
        player = backend.LogIn(*client, "device-a").Find("userId")->AsString();
        backend.store->Run([&](Transaction& tx) {
            tx.Execute(
                "UPDATE player_profiles SET total_trophie = 100, trophie_in_arena = 100, battle_key = 0 "
                "WHERE player_id = ?",
                {player});
        });
    }
    Message Event(const std::string& key, const std::string& attributes, std::string grantKey = {}) {
        backend.clock.Advance(50);
        if (grantKey.empty()) grantKey = "g" + std::to_string(++grants);
        backend.Send(*client, R"({"id": 2, "key": ")" + key + R"(", "grantKey": ")" + grantKey +
                                  R"(", "attributes": )" + attributes + "}");
        auto messages = backend.Take(*client);
        EXPECT_EQ(messages.size(), 1u) << key;
        return messages.empty() ? Message{} : messages.back();
    }
    // The client's own report: a win for the blue team, with the match id the game makes of the room's name.
    Protocol::RewardBattleEnd Report(int32_t result, const std::string& grantKey = {},
                                     const std::string& matchId = std::string(kRoom) + "-1767225600",
                                     int32_t gameMode = 0) {
        const std::string attributes = R"({"heroId": 3, "s1": 1, "s2": 2, "data": {"matchId": ")" + matchId +
                                       R"(", "result": )" + std::to_string(result) +
                                       R"(, "teamOfMain": 1, "gameMode": )" + std::to_string(gameMode) +
                                       R"(, "inGameMode": 0, "rank": 0,
                                       "listPlayers": [{"playerId": ")" +
                                       player + R"(", "displayName": "Ayla", "teamId": 1, "kill": 9}]}})";
        return Protocol::ReadRecord<Protocol::RewardBattleEnd>(
            ScriptData(Event("BattleEndNew2", attributes, grantKey)));
    }
    // Sends the report as Report does, and leaves its answer, if any, to be taken.
    void SendReport(int32_t result, const std::string& grantKey,
                    const std::string& matchId = std::string(kRoom) + "-1767225600") {
        backend.clock.Advance(50);
        backend.Send(*client, R"({"id": 3, "key": "BattleEndNew2", "grantKey": ")" + grantKey +
                                  R"(", "attributes": {"heroId": 3, "data": {"matchId": ")" + matchId +
                                  R"(", "result": )" + std::to_string(result) + "}}}");
    }
    // The backend's periodic rounds, run to their end.
    void Rounds() {
        backend.router->RunPeriodic();
        backend.Settle();
    }
    // The backend found the room's match for this party mode (and special event).
    void Matched(int32_t gameMode, const std::string& event = "none") {
        backend.store->Run([&](Transaction& tx) {
            tx.Execute(
                "INSERT INTO matches (match_id, room, in_game_mode, region, created_at, node, game_mode, event_id) "
                "VALUES (?, ?, 0, 1, 0, '', ?, ?)",
                {std::string("m1"), std::string(kRoom), int64_t{gameMode}, event});
        });
    }
    Protocol::DTDataLoadedSceneModel Scene() {
        return Protocol::ReadRecord<Protocol::GetDataLoadedSceneReply>(ScriptData(Event("GetDataLoadedScene", "{}")))
            .dataLoadedScene;
    }
    void Verified(int32_t result, bool mvp = false, int32_t others = 0) {
        VerifiedMatch match;
        match.room = kRoom;
        match.inGameMode = 0;
        match.endTick = 9000;
        match.scoreBlue = 3;
        match.scoreRed = 7;
        VerifiedPlayer me;
        me.playerId = player;
        me.team = 1;
        me.result = result;
        me.kills = 1;
        me.mvp = mvp;
        match.players.push_back(me);
        for (int32_t i = 1; i <= others; ++i) {
            VerifiedPlayer other;
            other.playerId = "other-" + std::to_string(i);
            other.slot = i;
            match.players.push_back(other);
        }
        backend.store->Run([&](Transaction& tx) { StoreVerifiedMatch(tx, match, 0); });
    }
    Protocol::AuthenticationUserData Profile() {
        Protocol::AuthenticationUserData profile;
        backend.store->Run([&](Transaction& tx) { profile = ReadProfile(tx, player); });
        return profile;
    }

    BackendHarness backend;
    std::unique_ptr<BackendHarness::Client> client;
    std::string player;
    int grants = 0;
};

TEST_F(BattleEnd, AFalseWinIsPaidTheVerifiedLossOnce) {
    Verified(-1);
    const Protocol::AuthenticationUserData before = Profile();
    const Protocol::RewardBattleEnd paid = Report(1, "first");
    EXPECT_EQ(paid.result, -1);
    EXPECT_EQ(paid.trophieChange, -30 + 0) << "a loss, the first arena's bonus being 0";
    EXPECT_EQ(paid.exp, 2);
    EXPECT_EQ(paid.battleKey, 6);
    EXPECT_EQ(paid.trophy, 70);
    const Protocol::AuthenticationUserData after = Profile();
    EXPECT_EQ(after.totalTrophie, before.totalTrophie - 30);
    EXPECT_EQ(after.exp, before.exp + 2);
    EXPECT_EQ(after.battleKey, before.battleKey + 6);
    EXPECT_EQ(after.playerMatch.battle, before.playerMatch.battle + 1);
    EXPECT_EQ(after.playerMatch.defeat, before.playerMatch.defeat + 1);

    EXPECT_EQ(Report(1, "first"), paid) << "the same frame again gets the same answer";
    EXPECT_EQ(Report(1), Protocol::RewardBattleEnd{}) << "another battle end of the same match pays nothing";
    EXPECT_EQ(Profile().totalTrophie, after.totalTrophie);
    EXPECT_EQ(Profile().playerMatch.battle, after.playerMatch.battle);

    const Protocol::DTDataLoadedSceneModel scene = Scene();
    // The played hero (the starter, 0) and skills (1 and 2) lost their own trophies once, where a restart reads
    // them.
    for (const Protocol::DTPlayerHeroModel& hero : scene.dtPlayerHero)
        EXPECT_EQ(hero.trophie, hero.typeID == 0 ? -10 : 0) << "hero " << hero.typeID;
    for (const Protocol::DTPlayerSkillModel& skill : scene.dtPlayerSkill)
        EXPECT_EQ(skill.trophie, skill.typeID == 1 || skill.typeID == 2 ? -5 : 0) << "skill " << skill.typeID;
    ASSERT_TRUE(scene.dtBattleLog);
    ASSERT_EQ(scene.dtBattleLog->listNew.size(), 1u);
    const Protocol::BattleLogModel& logged = scene.dtBattleLog->listNew[0];
    EXPECT_EQ(logged.result, Protocol::BattleEndResult::LOSE) << "the log holds the verified result";
    EXPECT_EQ(logged.trophie, -30);
    EXPECT_EQ(logged.totalScoreRed, 7);
    ASSERT_EQ(logged.listPlayers.size(), 1u);
    EXPECT_EQ(logged.listPlayers[0].displayName, "Ayla");
}

// The league table the operator serves, which the players' menus show, is the one a battle end pays by.
TEST_F(BattleEnd, AServedLeagueTableIsTheOnePaidBy) {
    const auto shipped = Base::ReadFile(std::filesystem::path(FRACAS_CONTENT_FILES) / "tables" / "arenas.json");
    ASSERT_TRUE(shipped);
    Base::JsonValue table = Base::ParseJson(*shipped);
    for (Base::JsonValue& arena : table.Find("arenas")->AsArray()) arena.Set("bonusTrophie", 5);
    backend.store->Run([&](Transaction& tx) { SetRemoteTable(tx, "arenas.json", table.ToText()); });
    Verified(1);
    const Protocol::RewardBattleEnd paid = Report(1);
    EXPECT_EQ(paid.trophieChange, 30 + 5) << "a win with the served arena's bonus";
    EXPECT_EQ(Profile().totalTrophie, 135);
}

// The experience of a battle raises the profile level as the game does, by the shipped table or by the one the
// operator put in the remote configuration, so that the next log-in shows the level the player saw.
TEST_F(BattleEnd, ExperienceRaisesTheProfileLevelByTheShippedTable) {
    backend.store->Run(
        [&](Transaction& tx) { tx.Execute("UPDATE player_profiles SET exp = 99 WHERE player_id = ?", {player}); });
    Verified(-1);
    EXPECT_EQ(Report(-1).exp, 2);
    EXPECT_EQ(Profile().level, 2) << "the shipped first level needs 100";
    EXPECT_EQ(Profile().exp, 1);
}

// Two levels gained pay the reached row's keys twice, with the battle, and the reply says so.
TEST_F(BattleEnd, ExperienceRaisesTheProfileLevelByTheOperatorsTableAndPaysItsKeys) {
    backend.store->Run([&](Transaction& tx) {
        SetRemoteTable(tx, "profile_levels.json",
                       R"({"levels": [{"level": 1, "expRequire": 1}, {"level": 2, "expRequire": 1, "battleKey": 5},
                                      {"level": 3, "expRequire": 1, "battleKey": 20, "pigKey": 3}]})");
        tx.Execute("UPDATE player_profiles SET level = 1, exp = 0, pig_key = 4 WHERE player_id = ?", {player});
    });
    Verified(-1);
    const Protocol::RewardBattleEnd paid = Report(-1);
    EXPECT_EQ(paid.exp, 2);
    EXPECT_EQ(Profile().level, 3) << "two levels of the replaced table, and the top level stops there";
    EXPECT_EQ(Profile().exp, 0);
    EXPECT_EQ(paid.levelUpBattleKey, 40);
    EXPECT_EQ(paid.levelUpPigKey, 6);
    EXPECT_EQ(Profile().battleKey, paid.TotalBattleKey() + 40);
    EXPECT_EQ(Profile().pigGKey, 4 + 6);
}

// A report that comes before the match's verified outcome is held: it is answered, and paid, when the outcome
// lands, however late; the session serves other requests meanwhile; it pays once, also sent again.
TEST_F(BattleEnd, AReportBeforeTheVerifiedOutcomeIsPaidWhenItLands) {
    Matched(0);
    SendReport(1, "first");
    EXPECT_TRUE(backend.Take(*client).empty()) << "no answer before the outcome";
    Scene();  // the session goes on
    backend.clock.Advance(30'000);
    Rounds();
    EXPECT_TRUE(backend.Take(*client).empty()) << "still waiting";
    EXPECT_EQ(Profile().totalTrophie, 100);
    SendReport(1, "first");
    EXPECT_TRUE(backend.Take(*client).empty()) << "the same request sent again waits with it";

    Verified(1);
    Rounds();
    const auto answers = backend.Take(*client);
    ASSERT_EQ(answers.size(), 2u) << "both waiting requests are answered";
    for (const auto& answer : answers) {
        const auto paid = Protocol::ReadRecord<Protocol::RewardBattleEnd>(ScriptData(answer));
        EXPECT_EQ(paid.result, 1);
        EXPECT_EQ(paid.trophieChange, 30);
    }
    EXPECT_EQ(Profile().totalTrophie, 130);
    EXPECT_EQ(Profile().playerMatch.battle, 1);
    Rounds();
    EXPECT_EQ(Report(1, "first").trophieChange, 30) << "the same request later gets the answer it was paid with";
    EXPECT_EQ(Report(1), Protocol::RewardBattleEnd{}) << "another battle end of the match pays nothing";
    EXPECT_EQ(Profile().totalTrophie, 130);
}

// A held end whose payment fails is taken back alone: the others of the round are paid, and after a few failed
// rounds the bad one is set aside, kept as it came.
TEST_F(BattleEnd, AHeldEndThatFailsToPayIsSetAsideAndTheOthersArePaid) {
    Matched(0);
    auto other = backend.Connect();
    const std::string broken = backend.LogIn(*other, "device-b").Find("userId")->AsString();
    backend.store->Run([&](Transaction& tx) {
        // Held first, so that it comes first in the round; its profile no longer reads.
        HoldBattleEnd(tx, {.playerId = broken,
                           .room = kRoom,
                           .grantKey = "b-first",
                           .report = R"({"heroId": 3, "data": {"matchId": ")" + std::string(kRoom) +
                                     R"(-1767225600", "result": 1}})",
                           .receivedAt = 0});
        tx.Execute("UPDATE player_profiles SET coin = 'lots' WHERE player_id = ?", {broken});
    });
    SendReport(1, "first");
    VerifiedMatch match;
    match.room = kRoom;
    match.endTick = 9000;
    for (const std::string& id : {player, broken}) {
        VerifiedPlayer p;
        p.playerId = id;
        p.team = 1;
        p.result = 1;
        p.slot = static_cast<int32_t>(match.players.size());
        match.players.push_back(p);
    }
    backend.store->Run([&](Transaction& tx) { StoreVerifiedMatch(tx, match, 0); });
    Rounds();
    const auto answers = backend.Take(*client);
    ASSERT_EQ(answers.size(), 1u) << "the sound end is paid and answered in the same round";
    EXPECT_EQ(Protocol::ReadRecord<Protocol::RewardBattleEnd>(ScriptData(answers[0])).trophieChange, 30);
    EXPECT_EQ(Profile().totalTrophie, 130);

    auto failures = [&] {
        int64_t count = -1;
        backend.store->Run([&](Transaction& tx) {
            const auto rows = tx.Query("SELECT settle_failures FROM held_battle_ends WHERE player_id = ?", {broken});
            if (!rows.empty()) count = rows[0].Int(0);
        });
        return count;
    };
    EXPECT_EQ(failures(), 1) << "the failed one is still held";
    for (int round = 0; round < 4; ++round) Rounds();
    EXPECT_EQ(failures(), kMostSettleFailures) << "set aside, not tried every round";
    std::optional<HeldBattleEnd> kept;
    backend.store->Run([&](Transaction& tx) { kept = FindHeldBattleEnd(tx, broken, kRoom); });
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->grantKey, "b-first");
    EXPECT_EQ(Profile().totalTrophie, 130) << "nothing paid twice";
}

// A player gone before the outcome landed is paid all the same, and finds it in the next loaded scene.
TEST_F(BattleEnd, APlayerGoneBeforeTheOutcomeIsPaidAndSeesItInTheNextScene) {
    Matched(0);
    SendReport(-1, "first");
    client->session->OnClosed();
    backend.Settle();
    Verified(1);
    Rounds();
    EXPECT_EQ(Profile().totalTrophie, 130);

    client = backend.Connect();
    backend.LogIn(*client, "device-a", 5);
    const Protocol::DTDataLoadedSceneModel scene = Scene();
    ASSERT_TRUE(scene.dtBattleLog);
    ASSERT_EQ(scene.dtBattleLog->listNew.size(), 1u);
    EXPECT_EQ(scene.dtBattleLog->listNew[0].result, Protocol::BattleEndResult::WIN) << "the verified result";
    EXPECT_EQ(scene.dtBattleLog->listNew[0].trophie, 30);
}

// A match whose verification failed pays nothing, to a report held before (answered then) or one after.
TEST_F(BattleEnd, AMatchThatCannotBeVerifiedPaysNothing) {
    Matched(0);
    SendReport(1, "first");
    backend.store->Run([](Transaction& tx) { StoreUnverifiableMatch(tx, kRoom, "the verifier fell behind", 0); });
    Rounds();
    const auto answers = backend.Take(*client);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(Protocol::ReadRecord<Protocol::RewardBattleEnd>(ScriptData(answers[0])), Protocol::RewardBattleEnd{});
    EXPECT_EQ(Report(1), Protocol::RewardBattleEnd{}) << "answered at once now";
    EXPECT_EQ(Profile().totalTrophie, 100);
}

// A match whose relay fell silent before it stored an outcome will have none (its rooms went with it): a report
// held for it is answered with nothing once the relay is silent, and one that comes after at once.
TEST_F(BattleEnd, AMatchWhoseRelayFellSilentPaysNothing) {
    backend.store->Run([&](Transaction& tx) {
        RegisterNode(tx, {.Address = "127.0.0.1:7002", .Region = 2, .Rooms = 1, .Capacity = 100, .SeenMs = 0},
                     backend.clock.NowMs());
        tx.Execute(
            "INSERT INTO matches (match_id, room, in_game_mode, region, created_at, node) VALUES (?, ?, 0, 2, 0, ?)",
            {std::string("m1"), std::string(kRoom), std::string("127.0.0.1:7002")});
    });
    SendReport(1, "first");
    Rounds();
    EXPECT_TRUE(backend.Take(*client).empty()) << "the relay is live: its outcome may come";
    backend.clock.Advance(kNodeSilenceMs + 1);
    Rounds();
    const auto answers = backend.Take(*client);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(Protocol::ReadRecord<Protocol::RewardBattleEnd>(ScriptData(answers[0])), Protocol::RewardBattleEnd{});
    EXPECT_EQ(Report(1), Protocol::RewardBattleEnd{});
    EXPECT_EQ(Profile().totalTrophie, 100);
}

// An answer waits a minute at most: the player is told the pay is still to come, which it is when the outcome
// lands. A report whose outcome never lands, its relay gone, is let go after an hour and pays nothing.
TEST_F(BattleEnd, AnAnswerWaitsAMinuteAndTheHoldAnHour) {
    Matched(0);
    SendReport(1, "first");
    backend.clock.Advance(61'000);
    Rounds();
    auto answers = backend.Take(*client);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(ErrorName(answers[0]), "unavailable");
    Verified(1);
    Rounds();
    EXPECT_TRUE(backend.Take(*client).empty());
    EXPECT_EQ(Profile().totalTrophie, 130) << "paid when the outcome came";

    const std::string other = "CrossLobbyTEAM_COLLECT_STARm2";
    backend.store->Run([&](Transaction& tx) {
        tx.Execute(
            "INSERT INTO matches (match_id, room, in_game_mode, region, created_at, node) VALUES ('m2', ?, 0, 1, 0, "
            "'')",
            {other});
    });
    SendReport(1, "second", other + "-1767225600");
    backend.clock.Advance(3'601'000);
    Rounds();
    answers = backend.Take(*client);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(Protocol::ReadRecord<Protocol::RewardBattleEnd>(ScriptData(answers[0])), Protocol::RewardBattleEnd{});
    backend.store->Run([&](Transaction& tx) { EXPECT_FALSE(FindHeldBattleEnd(tx, player, other)); });
    EXPECT_EQ(Profile().totalTrophie, 130);
}

// A bot match no server saw is named by the player and the battle's number, and paid by the report after the
// battle status the game told for it.
TEST_F(BattleEnd, AMatchNoServerSawIsPaidByItsReportOnceAfterItsOwnBattleStatus) {
    const std::string first = player + "-6", second = player + "-7";
    auto inBattle = [&] { Event("ChangeStatusPlaying", R"({"status": 6})"); };
    EXPECT_EQ(Report(1, {}, first), Protocol::RewardBattleEnd{}) << "no battle status came before it";

    inBattle();
    backend.clock.Advance(3'000);
    EXPECT_EQ(Report(1, {}, first), Protocol::RewardBattleEnd{}) << "too soon after its battle status";
    backend.clock.Advance(120'000);
    const Protocol::RewardBattleEnd paid = Report(1, {}, first);
    EXPECT_EQ(paid.result, 1);
    EXPECT_EQ(paid.trophieChange, 30);
    EXPECT_EQ(Profile().totalTrophie, 130);
    EXPECT_EQ(Report(1, {}, first), Protocol::RewardBattleEnd{}) << "the same match again";
    EXPECT_EQ(Report(1, {}, second), Protocol::RewardBattleEnd{}) << "the battle status was the first match's";

    inBattle();
    backend.clock.Advance(60'000);
    EXPECT_EQ(Report(-1, {}, second).trophieChange, -30);
    EXPECT_EQ(Profile().totalTrophie, 100);
    EXPECT_EQ(Profile().playerMatch.battle, 2);

    // One that claims a mode without a key allowance of its own (a special event) pays off ranked play's.
    backend.store->Run([&](Transaction& tx) {
        tx.Execute("UPDATE player_profiles SET max_battle_key = 3 WHERE player_id = ?", {player});
    });
    inBattle();
    backend.clock.Advance(60'000);
    EXPECT_EQ(Report(1, {}, player + "-8", /*gameMode=*/1).battleKey, 3);
    EXPECT_EQ(Profile().maxBattleKey, 0);
}

// Past the newcomer's bot matches a player with a realtime node to go to plays every match through the server:
// a made-up match is paid nothing, however well it keeps to the other limits; with no node up it is paid.
TEST_F(BattleEnd, AMatchNoServerSawIsRefusedToAPlayerWhoHadARegion) {
    backend.store->Run(
        [&](Transaction& tx) { tx.Execute("UPDATE player_profiles SET battles = 3 WHERE player_id = ?", {player}); });
    Event("ChangeStatusPlaying", R"({"status": 6})");
    backend.clock.Advance(60'000);
    backend.store->Run([&](Transaction& tx) {
        RegisterNode(tx, {.Address = "127.0.0.1:7001", .Region = 1, .Rooms = 0, .Capacity = 100, .SeenMs = 0},
                     backend.clock.NowMs());
    });
    EXPECT_EQ(Report(1, {}, player + "-4"), Protocol::RewardBattleEnd{});
    EXPECT_EQ(Profile().totalTrophie, 100);
    EXPECT_EQ(Profile().playerMatch.battle, 3);

    // The node fell silent: the player had nowhere to play but on the device.
    backend.clock.Advance(kNodeSilenceMs + 1);
    EXPECT_EQ(Report(1, {}, player + "-4").trophieChange, 30);
    EXPECT_EQ(Profile().playerMatch.battle, 4);
}

TEST_F(BattleEnd, TitlesCountOnlyWhatTheVerifiedMatchBearsOut) {
    Verified(1, /*mvp=*/false);
    Report(1);
    const std::string claim = R"({"data": {"like": 0, "mvp": 1, "triple": 1, "mega": 0}})";
    const auto counted =
        Protocol::ReadRecord<Protocol::LeaderboardTrackingModel>(ScriptData(Event("LBTrackBattleEndEvent", claim)));
    EXPECT_EQ(counted.mvp, 0) << "not the verified MVP";
    EXPECT_EQ(counted.triple, 0) << "no verified run of three kills";
    const auto again =
        Protocol::ReadRecord<Protocol::LeaderboardTrackingModel>(ScriptData(Event("LBTrackBattleEndEvent", claim)));
    EXPECT_EQ(again.mvp + again.triple + again.mega, 0) << "titles count once a battle";
}

// A battle that earned no title is tracked all the same: the tracking counts none and is the battle's, so that a
// title claimed after it counts for nothing.
TEST_F(BattleEnd, AnUntitledBattlesTrackingCountsNoneAndIsItsOwn) {
    Verified(1, /*mvp=*/true);
    Report(1);
    const auto track = [&](const std::string& claim) {
        return Protocol::ReadRecord<Protocol::LeaderboardTrackingModel>(
            ScriptData(Event("LBTrackBattleEndEvent", R"({"data": )" + claim + "}")));
    };
    const auto none = track(R"({"like": 0, "mvp": 0, "triple": 0, "mega": 0})");
    EXPECT_EQ(none.mvp + none.triple + none.mega, 0);
    EXPECT_EQ(track(R"({"like": 0, "mvp": 1, "triple": 0, "mega": 0})").mvp, 0) << "the battle was tracked";
    Protocol::PlayerMatchInfo stats;
    backend.store->Run([&](Transaction& tx) { ReadMatchStats(tx, player, stats); });
    EXPECT_EQ(stats.mvp, 0);
}

// The keys a battle pays come off the allowance of the party mode the match was found for, which the loaded
// scene tells the client.
TEST_F(BattleEnd, KeysComeOffTheAllowanceOfTheMatchesMode) {
    backend.store->Run([&](Transaction& tx) {
        tx.Execute("UPDATE player_profiles SET max_battle_key = 4 WHERE player_id = ?", {player});
    });
    Verified(1);
    EXPECT_EQ(Report(1).battleKey, 4) << "a ranked win earns 20, of which 4 are left";
    EXPECT_EQ(Profile().maxBattleKey, 0);
    EXPECT_EQ(Scene().dtDataKey.maxBattleKey, 0);
}

// The allowance refills by the rule the game refills the cap it shows by, from the period start the loaded scene
// sends it: within a period neither side adds keys, and a battle after one pays from the cap the game showed.
TEST_F(BattleEnd, TheAllowanceRefillsEachPeriodAsTheGameShowsIt) {
    backend.store->Run([&](Transaction& tx) {
        tx.Execute("UPDATE player_profiles SET max_battle_key = 4 WHERE player_id = ?", {player});
    });
    const int32_t bonus = ServerTables::Load(FRACAS_CONTENT_FILES "/tables").rankedKeyBonus;
    ASSERT_GT(bonus, 0);
    auto nowSeconds = [&] { return backend.clock.NowMs() / 1000; };
    const Protocol::DTKeyModel first = Scene().dtDataKey;
    EXPECT_EQ(first.maxBattleKey, 4) << "a first period begins at the first read, with no bonus";
    EXPECT_NEAR(first.lastTimeGetMaxKey, static_cast<double>(nowSeconds()), 1.0);
    // The game's mode popup refills what it was sent.
    Rules::BattleKeyCap shown{.cap = first.maxBattleKey, .periodStart = static_cast<int64_t>(first.lastTimeGetMaxKey)};

    backend.clock.Advance((Rules::kBattleKeyPeriodSeconds - 5) * 1000);
    EXPECT_GT(Rules::RefillBattleKeys(shown, bonus, nowSeconds()), 0);
    const Protocol::DTKeyModel within = Scene().dtDataKey;
    EXPECT_EQ(within.maxBattleKey, shown.cap);
    EXPECT_EQ(within.lastTimeGetMaxKey, first.lastTimeGetMaxKey) << "the period goes on";

    backend.clock.Advance(10'000);
    EXPECT_LT(Rules::RefillBattleKeys(shown, bonus, nowSeconds()), 0);
    ASSERT_EQ(shown.cap, 4 + bonus);
    Verified(1);
    EXPECT_EQ(Report(1).battleKey, std::min(20, shown.cap)) << "a ranked win earns 20, off the refilled cap";
    const Protocol::DTKeyModel after = Scene().dtDataKey;
    EXPECT_EQ(after.maxBattleKey, shown.cap - std::min(20, shown.cap));
    EXPECT_NEAR(after.lastTimeGetMaxKey, static_cast<double>(shown.periodStart), 1.0) << "one new period, not two";
    EXPECT_EQ(Profile().maxBattleKey, after.maxBattleKey);
}

TEST_F(BattleEnd, ASurvivalMatchPaysFromSurvivalsOwnAllowance) {
    const int32_t survivalBefore = Scene().dtDataKey.maxBattleKeySurvivalMode;
    const int32_t rankedBefore = Profile().maxBattleKey;
    Matched(4);
    Verified(-1);
    const Protocol::RewardBattleEnd paid = Report(-1);
    EXPECT_EQ(paid.battleKey, 6);
    EXPECT_EQ(Scene().dtDataKey.maxBattleKeySurvivalMode, survivalBefore - 6);
    EXPECT_EQ(Profile().maxBattleKey, rankedBefore) << "ranked play's allowance is its own";
}

// A matched battle of a special event counts in the player's record of that event, once, with the trophies it
// paid, and moves no league trophies; a ranked one, or a report sent again, leaves the record as it was.
TEST_F(BattleEnd, AnEventsBattleCountsInThePlayersRecordOfThatEventOnce) {
    const Protocol::AuthenticationUserData league = Profile();
    Matched(1, "cup7");
    Verified(1);
    const Protocol::RewardBattleEnd paid = Report(1, "event-win", std::string(kRoom) + "-1767225600", 1);
    EXPECT_EQ(paid.trophieChange, 0) << "no league trophies";
    ASSERT_GT(paid.trophy, 0) << "the event trophies it paid";
    Report(1, "event-win", std::string(kRoom) + "-1767225600", 1);
    EXPECT_EQ(Profile().totalTrophie, league.totalTrophie);
    EXPECT_EQ(Profile().arena, league.arena);
    EXPECT_EQ(Profile().trophieInCurrentArena, league.trophieInCurrentArena);
    PlayerEventRecord record;
    backend.store->Run([&](Transaction& tx) { record = ReadPlayerEvent(tx, player, "cup7"); });
    EXPECT_EQ(record.battles, 1);
    EXPECT_EQ(record.trophies, paid.trophy);
    EXPECT_EQ(record.matchingStreak, 1);
    backend.store->Run([&](Transaction& tx) {
        // Trophies never go below none; a loss lowers the event's streak.
        RecordEventBattle(tx, player, "cup7", -1000, -1);
        record = ReadPlayerEvent(tx, player, "cup7");
    });
    EXPECT_EQ(record.battles, 2);
    EXPECT_EQ(record.trophies, 0);
    EXPECT_EQ(record.matchingStreak, 0);
}

TEST_F(BattleEnd, ARankedBattleLeavesTheEventRecordsAlone) {
    Matched(0);
    Verified(1);
    Report(1);
    backend.store->Run([&](Transaction& tx) {
        EXPECT_TRUE(tx.Query("SELECT 1 FROM player_events WHERE player_id = ?", {player}).empty());
    });
}

TEST_F(BattleEnd, LikesCountOncePerBattleAndNoMoreThanTheOtherPlayers) {
    Verified(1, false, /*others=*/2);
    Report(1);
    auto like = [&](int32_t n) {
        return Protocol::ReadRecord<Protocol::BattleEndLikeAttributes>(
                   ScriptData(Event("LBTrackBattleEndLike", R"({"like": )" + std::to_string(n) + "}")))
            .like;
    };
    EXPECT_EQ(like(5), 2) << "two other players, two likes at most";
    EXPECT_EQ(like(1), 0) << "the battle's likes were counted";
    EXPECT_EQ(ErrorName(Event("LBTrackBattleEndLike", R"({"like": -1})")), Protocol::Errors::kBadAttributes);
    int32_t likes = 0;
    backend.store->Run([&](Transaction& tx) { likes = ReadLikes(tx, player); });
    EXPECT_EQ(likes, 2);
}

TEST(BattleEndMatchId, NamesTheRoomBeforeItsSecond) {
    EXPECT_EQ(RoomOfMatchId("CrossLobbySOLO_SURVIVALab12-1767225600"), "CrossLobbySOLO_SURVIVALab12");
    EXPECT_EQ(RoomOfMatchId("room-1a-2-99"), "room-1a-2");
    EXPECT_EQ(RoomOfMatchId("plain"), "plain");
}

}  // namespace
}  // namespace Server
