/*
 * Books finished battles and pays their rewards, first through the free functions on bare data,
 * then through LocalBattleEnd on an offline player saved in a temporary folder. A battle enters by
 * NewBattleEnd, which sets its reward at once when offline or waits for the server's answer when
 * online. RewardPlayer and CreditPending then credit that reward to the shared ApplicationUser,
 * each battle at most once and only under its own match id. A second Session on the same folder
 * plays the part of a restart, so what it reads must have come from disk. The online tests replace
 * the backend with callbacks that the test answers when it chooses.
 */
#include "client/match/gameover/battle_end.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/base/enum_names.h"

namespace fs = std::filesystem;
using namespace Game;

namespace {

TEST(BattleEnd, MatchStatisticsCountRunsAndTitles) {
    PlayerMatchInfo info;
    // A best run of 1 is already on record, so the run of two wins below has something to beat.
    info.winStreak = 1;
    const LeaderboardTrackingModel none;
    // The running streak goes 1, 2, 0, 1: the loss resets curWinSK, while winStreak keeps the best
    // run, 2. The last argument, 1000, is well above the 390 that moves curWSMRank for a ranked
    // win below, so here it is the mode that holds the rank at 0.
    for (BattleEndResult r : {BattleEndResult::WIN, BattleEndResult::WIN, BattleEndResult::LOSE, BattleEndResult::WIN})
        UpdateWhenBattleEnd(info, GameMode::CUSTOM_MODE, r, none, 1000);
    EXPECT_EQ(info.battle, 4);
    EXPECT_EQ(info.defeat, 1);
    EXPECT_EQ(info.curWinSK, 1);
    EXPECT_EQ(info.winStreak, 2);
    EXPECT_EQ(info.curWSMRank, 0);  // custom battles never move it

    PlayerMatchInfo ranked;
    // 389 and 390 stand on either side of the limit: the first ranked win leaves curWSMRank at 0,
    // the second raises it to 1, so the limit itself counts.
    UpdateWhenBattleEnd(ranked, GameMode::RANKED, BattleEndResult::WIN, none, 389);
    EXPECT_EQ(ranked.curWSMRank, 0);
    UpdateWhenBattleEnd(ranked, GameMode::RANKED, BattleEndResult::WIN, none, 390);
    EXPECT_EQ(ranked.curWSMRank, 1);

    PlayerScoreModel main;
    // A run of five kills is a mega and not also a triple, so one battle gives one kill title at
    // most here. The MVP title comes from the collection instead and adds to it.
    main.maxConsecutiveKill = 5;
    main.AddCollection(ECollection::MVP);
    const LeaderboardTrackingModel tracking = LeaderboardTrackingModel::From(main);
    EXPECT_EQ(tracking.mega, 1);
    EXPECT_EQ(tracking.triple, 0);
    EXPECT_EQ(tracking.mvp, 1);
    // Two ranked wins came before, so curWinSK falls from 2 to 0. The draw is not counted as a
    // defeat, and titles are added whatever the result.
    UpdateWhenBattleEnd(ranked, GameMode::RANKED, BattleEndResult::DRAW, tracking, 390);
    EXPECT_EQ(ranked.megaKill, 1);
    EXPECT_EQ(ranked.mvp, 1);
    EXPECT_EQ(ranked.curWinSK, 0) << "a draw ends the run of wins";
    EXPECT_EQ(ranked.defeat, 0);
}

TEST(BattleEnd, LocalRewardsFollowTheResult) {
    struct Case {
        BattleEndResult result;
        int32_t keys, exp, trophies;
    };
    // LocalReward sees only the result, so a loss is the full -30 here; the cap at what the player
    // holds belongs to the booking in LocalBattleEnd. With no hero, division or rank keys in the
    // reward, the total equals battleKey.
    for (Case c : {Case{BattleEndResult::WIN, 20, 10, 30}, Case{BattleEndResult::DRAW, 10, 5, 0},
                   Case{BattleEndResult::LOSE, 6, 2, -30}}) {
        const RewardBattleEnd r = LocalReward(c.result);
        EXPECT_EQ(r.battleKey, c.keys);
        EXPECT_EQ(r.exp, c.exp);
        EXPECT_EQ(r.trophieChange, c.trophies);
        EXPECT_EQ(r.TotalBattleKey(), c.keys);
    }
}

// Keeps each reported gain as "kind=amount", in the order reported, so a test can compare the
// whole sequence at once.
struct ValueRecorder : Services::AnalyticsSink {
    void LogEvent(const std::string& name, const Services::AnalyticsParameters& params) override {
        ASSERT_EQ(name, "ResourceAcquired");
        // A failed ASSERT returns from LogEvent, so the indexes up to 4 below are read only when
        // there are five parameters.
        ASSERT_EQ(params.size(), 5u);
        EXPECT_EQ(params[2].second, "Battle_End");
        EXPECT_EQ(params[4].second, "Battle_End_Popup");
        events.push_back(params[0].second + "=" + params[1].second);
    }
    std::vector<std::string> events;
};

TEST(BattleEnd, ADoubledRewardUsesOneBoostOfItsKindAndTheAllowanceShrinksByTheKeysEarnedWithoutIt) {
    ApplicationUser user{[] { return 0.0; }, Rules::ProfileLevels::FromRows({{1, 100}, {2, 150}})};
    MainPlayer& player = user.GetMainPlayer();
    player.maxBattleKey = 100;
    player.maxBattleKeyKingMode = 100;
    // A leftover from before, so that the 0 expected below shows the value was overwritten and not
    // merely untouched.
    user.tempExtraGloryBattle = 15;
    BoostManager boosts;
    boosts.SetBoostData(
        {.boostBattleKey = 2, .boostExp = 2, .boostSeasonPoint = 2, .boostClanQuest = 2, .boostGlory = 2});
    // Amounts arrive already doubled: 40 keys with isDoubleKey means 20 earned and 20 from the
    // boost. The season flag comes with no points and the glory with no flag, the two cases that
    // must not use up a boost.
    const RewardBattleEnd doubled{.result = 1,
                                  .exp = 20,
                                  .isDoubleExp = true,
                                  .battleKey = 40,
                                  .isDoubleKey = true,
                                  .battleKeyHero = 5,
                                  .battleKeyDevision = 7,
                                  .battleKeyRank = 3,
                                  .isDoubleSeasonPoint = true,
                                  .pigKey = 2,
                                  .glory = 6,
                                  .isDoubleGlory = false};
    ValueRecorder sink;
    PlayerValueManager value(sink);
    value.OnPlayerValueInitialized();
    ApplyBattleEndReward(user, &boosts, nullptr, doubled, GameMode::RANKED, 0, &value);
    // The keys and pig keys gained are the player's value; no season points came, so none are told.
    EXPECT_EQ(sink.events, (std::vector<std::string>{"Battle_Key=40", "Pig_Key=2"}));
    // 40 doubled keys are 20 earned, and 100 - 20 = 80. The hero, division and rank keys (5, 7 and
    // 3) are not taken from the allowance.
    EXPECT_EQ(player.maxBattleKey, 80) << "only the 20 keys a boost did not double count against the allowance";
    // Each count started at 2, and the two that read 1 are the key and experience boosts, one use
    // each. The string does not list the boosts in the order they are set above, so take care when
    // reading it by position.
    EXPECT_EQ(boosts.GetBoostLeftString(), "1_2_1_2_2") << "no season-point use for 0 points, none for plain glory";
    // Unlike the allowance and the reported value, this sum takes in every source of keys, 55 in
    // all.
    EXPECT_EQ(user.battleKeyTemp, 40 + 5 + 7 + 3);
    EXPECT_EQ(user.pigGKeyTemp, 2);
    EXPECT_EQ(user.tempExp, 20);
    EXPECT_EQ(user.tempGloryBattle, 6);
    EXPECT_EQ(user.tempExtraGloryBattle, 0) << "no guild role earns extra glory";

    // Without a boost every key counts; a mode without an allowance keeps none.
    const RewardBattleEnd plain{.result = 0, .battleKey = 10};
    // No flag is set, so all 10 keys count: 80 - 10 = 70. The value manager is left out here,
    // which is allowed. The custom battle after it must change neither allowance, and the king
    // allowance stays at 100 because ranked battles draw only on their own.
    ApplyBattleEndReward(user, &boosts, nullptr, plain, GameMode::RANKED, 0);
    ApplyBattleEndReward(user, &boosts, nullptr, plain, GameMode::CUSTOM_MODE, 0);
    EXPECT_EQ(player.maxBattleKey, 70);
    EXPECT_EQ(player.maxBattleKeyKingMode, 100);
    EXPECT_EQ(boosts.GetBoostLeftString(), "1_2_1_2_2");
}

// Gives each test a save folder that starts empty, so the player is new unless the test itself
// opens a second Session on it.
class LocalBattles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = fs::temp_directory_path() / ("fracas-battle-end-" + std::to_string(::getpid()));
        // An interrupted run may have left a folder under the same process id, and its saved
        // player would spoil the starting values.
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The game's start-up in small: the shipped tables, then the offline player's data.
    struct Session {
        // The members are built before this body runs, so the offline data is started and the
        // tables are set before ParseDataApplication fills the user from them.
        explicit Session(const fs::path& folder) : offline(folder, OfflineStart{"device", "Player", {}}) {
            offline.Start();
            user.SetConfig(&config);
            user.ParseDataApplication(offline);
        }
        // The order of these members matters, since C++ builds them as declared: user reads
        // config.profileLevels, and end takes user, offline and the address of a part of config.
        // Moving config below them would hand out data not yet built.
        GameDataConfig config =
            GameDataConfig::Load(fs::path(FRACAS_CONTENT_BUNDLES).parent_path() / "files" / "tables");
        UserDataFakeManager offline;
        ApplicationUser user{[] { return 0.0; }, config.profileLevels};
        LocalBattleEnd end{user, offline, &config.leagueSystemConfig};

        // Only books the battle, always as ranked; crediting is left to the test, which names the
        // hero and skills in RewardPlayer.
        void Play(const std::string& matchId, BattleEndResult result) {
            BattleLogModel entry;
            entry.matchId = matchId;
            entry.result = result;
            end.NewBattleEnd(entry, GameMode::RANKED, Lockstep::InGameMode::TEAM_COLLECT_STAR);
        }
    };
    fs::path folder;
};

TEST_F(LocalBattles, BattleLogTrophiesExperienceAndKeysSurviveARestart) {
    int32_t keysBefore = 0, expBefore = 0, allowanceBefore = 0;
    {
        // The inner scope ends this session before the next one opens the same folder, so nothing
        // can be carried over in memory.
        Session s(folder);
        // The starting values are copied before the battle because a new player's keys, experience
        // and allowance need not be zero.
        keysBefore = s.user.GetMainPlayer().battleKey;
        allowanceBefore = s.user.GetMainPlayer().maxBattleKey;
        expBefore = s.user.GetMainPlayer().exp;
        s.Play("room-1", BattleEndResult::WIN);
        const MainPlayer& p = s.user.GetMainPlayer();
        EXPECT_TRUE(s.end.RewardPlayer("room-1", p.heroUsing, p.skillOne, p.skillTwo));
        EXPECT_FALSE(s.end.RewardPlayer("room-1", p.heroUsing, p.skillOne, p.skillTwo));  // once only
        // The keys and experience are checked with this call made. The hero's trophies do not
        // depend on it: the next test leaves it out and still finds them after a restart.
        s.end.CreditPending();
    }
    Session again(folder);
    const MainPlayer& p = again.user.GetMainPlayer();
    EXPECT_EQ(p.playerMatch.battle, 1);
    EXPECT_EQ(p.playerMatch.win, 1);
    // A new player starts at 0, so one win gives exactly the 30 of the local reward.
    EXPECT_EQ(p.totalTrophie, 30);
    EXPECT_EQ(p.battleKey, keysBefore + 20);
    EXPECT_EQ(p.maxBattleKey, allowanceBefore - 20) << "the ranked allowance is kept shrunk";
    EXPECT_EQ(p.exp, expBefore + 10);
    ASSERT_EQ(again.user.dTPlayerBattleLog.listNew.size(), 1u);
    EXPECT_EQ(again.user.dTPlayerBattleLog.listNew[0].matchId, "room-1");
    EXPECT_EQ(again.user.dTPlayerBattleLog.listNew[0].trophie, 30);
    // The hero's and skills' own trophies are in their models and in the file, counted once.
    const DTPlayerHeroModel* hero = again.offline.DataModel().GetHeroModel(p.heroUsing);
    // The same win gives the hero 10 and each skill 5. They are read both from the offline record
    // and from the user's model built out of it; adding the battle again on loading would show 20
    // and 10.
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->trophie, 10);
    EXPECT_EQ(again.user.GetHeroDataModel(p.heroUsing)->DtPlayerHero().trophie, 10);
    for (int32_t skill : {p.skillOne, p.skillTwo}) {
        ASSERT_NE(again.user.GetSkillCardModel(skill), nullptr) << skill;
        EXPECT_EQ(again.user.GetSkillCardModel(skill)->DtPlayerSkill().trophie, 5) << skill;
        EXPECT_EQ(again.offline.DataModel().GetSkillModel(skill)->trophie, 5) << skill;
    }
}

TEST_F(LocalBattles, TheRewardScreensHeroModelTakesItsTrophiesAndSeasonPoints) {
    const int32_t hero = 3;
    {
        Session s(folder);
        // Every configured hero and skill has a model in the collection, also those the new player
        // has not won, so the look-up of hero 3 below finds one.
        ASSERT_EQ(s.user.DicHeroDataModel().size(), s.config.heroDataConfig.DicHeroData().size());
        ASSERT_EQ(s.user.DicSkillDataModel().size(), s.config.skillConfig.GetOnlySkills().size());
        const std::shared_ptr<HeroDataModel> model = s.user.GetHeroDataModel(hero);
        // A hero won by its cards starts its season progress.
        s.user.AddCardForHero(hero, model->CardNeedUpgrade());
        // Copied before the reward is applied, because the model is shared and its
        // seasonPointRequire is overwritten by that call; read afterwards it would be 130.
        const int32_t require = model->DtPlayerHero().seasonPointRequire;
        ASSERT_EQ(require, 100);
        // The hero shown on the reward screen is the collection's own model, not one made for the screen.
        ApplyBattleEndReward(s.user, nullptr, nullptr, {.seasonPoint = require + 7, .newHeroSeasonRequire = 130},
                             GameMode::RANKED, hero);
        // 107 points against a need of 100 finish level 1 and leave 7 towards level 2. The next
        // need, 130, is taken from the reward and not worked out here.
        EXPECT_EQ(model->DtPlayerHero().seasonPoint, 7);
        EXPECT_EQ(model->DtPlayerHero().seasonPointRequire, 130);
        EXPECT_EQ(model->DtPlayerHero().seasionLevel, 2);
        // The temporary figure keeps the whole gain of 107, not the 7 left after the level.
        EXPECT_EQ(s.user.seasonPointTemp, require + 7);
        s.Play("room-1", BattleEndResult::LOSE);
        EXPECT_TRUE(s.end.RewardPlayer("room-1", hero, 1, 2));
        // The hero drops by 10 and below zero, although the player's own total is 0 and loses
        // nothing: the cap on a loss covers the player's trophies, not the hero's.
        EXPECT_EQ(model->DtPlayerHero().trophie, -10);
    }
    // Both changes must be in the file by now, the season points from ApplyBattleEndReward and the
    // trophies from RewardPlayer, with no save call made by the test.
    Session again(folder);
    const DTPlayerHeroModel& kept = again.user.GetHeroDataModel(hero)->DtPlayerHero();
    EXPECT_EQ(kept.seasonPoint, 7);
    EXPECT_EQ(kept.seasonPointRequire, 130);
    EXPECT_EQ(kept.seasionLevel, 2);
    EXPECT_EQ(kept.trophie, -10);
}

TEST_F(LocalBattles, AScreenNeverAppliesAnEarlierBattlesReward) {
    Session s(folder);
    // The first win is never credited: booking room-2 replaces its waiting reward, and from then
    // on room-1's id finds nothing.
    s.Play("room-1", BattleEndResult::WIN);
    s.Play("room-2", BattleEndResult::LOSE);
    EXPECT_FALSE(s.end.GetRewardBattleEnd("room-1"));
    EXPECT_FALSE(s.end.RewardPlayer("room-1", 0, 1, 2));
    ASSERT_TRUE(s.end.GetRewardBattleEnd("room-2"));
    // -1 marks a loss, as 1 marks a win and 0 a draw.
    EXPECT_EQ(s.end.GetRewardBattleEnd("room-2")->result, -1);
    EXPECT_TRUE(s.end.RewardPlayer("room-2", 0, 1, 2));
    // Had room-1 been paid by mistake the total would be 30; room-2's loss takes nothing from a
    // player who has nothing.
    EXPECT_EQ(s.user.GetMainPlayer().totalTrophie, 0);
    // Both battles count although only one was paid, because offline the statistics move at the
    // booking and not at the credit.
    EXPECT_EQ(s.user.GetMainPlayer().playerMatch.battle, 2);
}

// Online, the report goes to the backend and the reward is the server's answer: a false win of the client's is
// paid as the server's loss, an error answer credits nothing (not the last battle's reward), and an answer that
// comes after the next battle's report changes nothing.
TEST_F(LocalBattles, OnlineTheServersAnswerIsTheRewardAndAnErrorLeavesNone) {
    Session s(folder);
    std::vector<Protocol::BattleEndAttributes> sent;
    std::vector<std::function<void(std::optional<RewardBattleEnd>)>> answers;
    // The callbacks are kept and not answered, so the test decides when each reply comes and in
    // what order; answers[n] belongs to the report in sent[n]. The title and like senders may be
    // null, even for ranked battles that are paid.
    s.end.SetOnline({.live = [] { return true; },
                     .send =
                         [&](const Protocol::BattleEndAttributes& report, auto answer) {
                             sent.push_back(report);
                             answers.push_back(std::move(answer));
                         },
                     .sendTitles = nullptr,
                     .sendLikes = nullptr});
    std::vector<std::string> told;
    s.end.onServerReward = [&](const std::string& matchId) { told.push_back(matchId); };
    BattleLogModel entry;
    entry.matchId = "room-1";
    entry.result = BattleEndResult::WIN;
    entry.heroType = 3;
    s.end.NewBattleEnd(entry, GameMode::RANKED, Lockstep::InGameMode::TEAM_COLLECT_STAR, 7, 8);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].data.matchId, "room-1");
    EXPECT_EQ(sent[0].heroId, 3);
    EXPECT_EQ(sent[0].s1, 7);
    EXPECT_EQ(sent[0].s2, 8);
    EXPECT_FALSE(s.end.GetRewardBattleEnd("room-1")) << "nothing before the server answers";
    // A loss in reply to a reported win. The -12 is kept as it is for a player with no trophies,
    // where a local loss would have been cut to 0.
    answers[0](RewardBattleEnd{.result = -1, .exp = 2, .trophieChange = -12});
    EXPECT_EQ(s.end.GetRewardBattleEnd("room-1")->result, -1);
    EXPECT_EQ(s.end.GetRewardBattleEnd("room-1")->trophieChange, -12);
    EXPECT_EQ(told, std::vector<std::string>{"room-1"});
    // The battle log and the match statistics keep the server's figures, not the client's win.
    ASSERT_EQ(s.user.dTPlayerBattleLog.listNew.size(), 1u);
    EXPECT_EQ(s.user.dTPlayerBattleLog.listNew[0].result, BattleEndResult::LOSE);
    EXPECT_EQ(s.user.dTPlayerBattleLog.listNew[0].trophie, -12);
    EXPECT_EQ(s.user.GetMainPlayer().playerMatch.defeat, 1);
    EXPECT_EQ(s.user.GetMainPlayer().playerMatch.win, 0);

    // The entry is reused with only a new id, so it still claims a win for hero 3.
    entry.matchId = "room-2";
    s.end.NewBattleEnd(entry, GameMode::RANKED, Lockstep::InGameMode::TEAM_COLLECT_STAR);
    answers[1](std::nullopt);
    // A failed answer leaves an empty reward, while an unanswered battle has no reward at all.
    // Callers can so tell "nothing credited" from "still waiting", the state AwaitsServer reports
    // below.
    ASSERT_TRUE(s.end.GetRewardBattleEnd("room-2"));
    EXPECT_EQ(s.end.GetRewardBattleEnd("room-2")->exp, 0) << "a failed answer credits nothing, not room-1's reward";
    EXPECT_TRUE(s.end.PaysLater("room-2")) << "the screens say the pay, if any, comes later";
    EXPECT_EQ(told.back(), "room-2") << "the screens hear of the error too";

    for (const char* id : {"room-3", "room-4"}) {
        entry.matchId = id;
        s.end.NewBattleEnd(entry, GameMode::RANKED, Lockstep::InGameMode::TEAM_COLLECT_STAR);
    }
    // Room-4 was booked before this reply to room-3 came in, so the reply is dropped: no reward,
    // no message to the screens, and told still holds only room-1 and room-2.
    answers[2](RewardBattleEnd{.result = 1, .trophieChange = 30});
    EXPECT_FALSE(s.end.GetRewardBattleEnd("room-4")) << "room-3's late answer is not room-4's";
    EXPECT_TRUE(s.end.AwaitsServer("room-4"));
    EXPECT_FALSE(s.end.PaysLater("room-4"));
    EXPECT_EQ(told.size(), 2u);
}

// The reward screen may come up before the server has answered: the credit waits for the answer and is made,
// keys and experience included, as it comes; the titles go out only then, and count as the server counted them.
TEST_F(LocalBattles, ARewardThatComesAfterTheRewardScreenIsCreditedAsItComes) {
    Session s(folder);
    std::function<void(std::optional<RewardBattleEnd>)> answer;
    std::vector<LeaderboardTrackingModel> titlesSent;
    std::function<void(std::optional<LeaderboardTrackingModel>)> titlesAnswer;
    std::vector<int32_t> likesSent;
    s.end.SetOnline({.live = [] { return true; },
                     .send = [&](const Protocol::BattleEndAttributes&, auto a) { answer = std::move(a); },
                     .sendTitles =
                         [&](const LeaderboardTrackingModel& t, auto a) {
                             titlesSent.push_back(t);
                             titlesAnswer = std::move(a);
                         },
                     .sendLikes = [&](int32_t likes) { likesSent.push_back(likes); }});
    // p refers to the live player and shows each later change, while the two starting values are
    // copies.
    const MainPlayer& p = s.user.GetMainPlayer();
    const int32_t keysBefore = p.battleKey, expBefore = p.exp;
    BattleLogModel entry;
    entry.matchId = "room-1";
    entry.result = BattleEndResult::WIN;
    BattleEndParty party;
    party.titles.mvp = party.titles.triple = 1;
    s.end.NewBattleEnd(entry, GameMode::RANKED, Lockstep::InGameMode::TEAM_COLLECT_STAR, 1, 2, party);
    s.end.SendLikes(2);
    EXPECT_TRUE(likesSent.empty()) << "likes wait for the battle to be paid";
    // The call returns false but is not lost: when the answer comes the credit is made without a
    // second RewardPlayer, so a caller must not take false to mean that nothing will follow.
    EXPECT_FALSE(s.end.RewardPlayer("room-1", p.heroUsing, 1, 2)) << "nothing to credit yet";
    s.end.CreditPending();
    EXPECT_EQ(p.battleKey, keysBefore);
    EXPECT_TRUE(titlesSent.empty()) << "titles follow the paid battle";

    // This one call sets off the rest: the reward is credited, then the titles and the waiting
    // likes can go out.
    answer(RewardBattleEnd{.result = 1, .exp = 10, .trophieChange = 30, .battleKey = 20});
    EXPECT_EQ(p.battleKey, keysBefore + 20) << "credited as the answer came";
    EXPECT_EQ(p.exp, expBefore + 10);
    EXPECT_EQ(p.totalTrophie, 30);
    EXPECT_FALSE(s.end.RewardPlayer("room-1", p.heroUsing, 1, 2)) << "once only";
    ASSERT_EQ(titlesSent.size(), 1u);
    EXPECT_EQ(titlesSent[0].mvp, 1);
    // The battle claimed an MVP and a triple. The statistics take the server's list instead, so
    // mvp becomes 1 and tripleKill stays 0.
    titlesAnswer(LeaderboardTrackingModel{.mvp = 1});
    EXPECT_EQ(p.playerMatch.mvp, 1);
    EXPECT_EQ(p.playerMatch.tripleKill, 0) << "the triple the server did not count";
    EXPECT_EQ(likesSent, std::vector<int32_t>{2}) << "the likes that waited went out with the answer";
    s.end.SendLikes(3);
    EXPECT_EQ(likesSent, std::vector<int32_t>{2}) << "once a battle";
}

// Each paid battle of ranked, special events, survival and king is tracked on the boards, also one that earned no
// title; a paid battle of another mode is not.
TEST_F(LocalBattles, EveryPaidBattleOfTheTrackedModesIsTrackedTitleOrNot) {
    const struct {
        GameMode mode;
        bool tracked;
    } cases[] = {{GameMode::RANKED, true}, {GameMode::SPECIAL_EVENT, true}, {GameMode::SURVIVAL, true},
                 {GameMode::KING, true},   {GameMode::DEATH_MATCH, false},  {GameMode::NONE, false}};
    for (const auto& c : cases) {
        // The folder is cleared once per test and not per case, so each session loads what the
        // earlier cases saved. That does no harm, as only the titles sent in this session are
        // checked.
        Session s(folder);
        std::function<void(std::optional<RewardBattleEnd>)> answer;
        std::vector<LeaderboardTrackingModel> titlesSent;
        s.end.SetOnline({.live = [] { return true; },
                         .send = [&](const Protocol::BattleEndAttributes&, auto a) { answer = std::move(a); },
                         .sendTitles = [&](const LeaderboardTrackingModel& t, auto) { titlesSent.push_back(t); },
                         .sendLikes = nullptr});
        BattleLogModel entry;
        entry.matchId = "room-1";
        entry.result = BattleEndResult::LOSE;
        s.end.NewBattleEnd(entry, c.mode, Lockstep::InGameMode::TEAM_COLLECT_STAR);
        EXPECT_TRUE(titlesSent.empty()) << "the tracking follows the paid battle";
        // RewardPlayer is not called here: the server's answer alone makes the battle a paid one
        // and starts the tracking.
        answer(RewardBattleEnd{.result = -1});
        // ASSERT and not EXPECT, since titlesSent[0] is read just below.
        ASSERT_EQ(titlesSent.size(), c.tracked ? 1u : 0u) << Base::EnumToString(c.mode);
        if (c.tracked) {
            EXPECT_EQ(titlesSent[0].mvp + titlesSent[0].triple + titlesSent[0].mega, 0);
        }
    }
}

// The party's own booking (the tutorial's win, whatever the battle's result) goes out in no report, and the
// tutorial's keys and experience are kept in the offline record at once.
TEST_F(LocalBattles, TheTutorialBooksItsOwnWinWithNoReport) {
    Session s(folder);
    int reports = 0;
    // The connection is live, so only the party's own reward can keep the count of reports at 0.
    s.end.SetOnline({.live = [] { return true; },
                     .send = [&](const Protocol::BattleEndAttributes&, auto) { ++reports; },
                     .sendTitles = nullptr,
                     .sendLikes = nullptr});
    const RewardBattleEnd own{.result = 1, .exp = 9, .trophieChange = 30, .battleKey = 80};
    std::optional<BattleEndResult> settled;
    BattleLogModel entry;
    entry.matchId = "tutorial-1";
    // The opposite of the own reward's win, so the checks below show which of the two the settled
    // call and the battle log follow.
    entry.result = BattleEndResult::LOSE;
    const int32_t battles = s.user.GetMainPlayer().playerMatch.battle;
    BattleEndParty party;
    party.own = own;
    party.settled = [&](BattleEndResult r) { settled = r; };
    s.end.NewBattleEnd(entry, GameMode::TUTORIAL, Lockstep::InGameMode::TEAM_COLLECT_STAR, 1, 2, party);
    EXPECT_EQ(reports, 0);
    // The reward is there straight after the booking although the client is online, as no answer
    // is awaited.
    const std::optional<RewardBattleEnd> reward = s.end.GetRewardBattleEnd("tutorial-1");
    ASSERT_TRUE(reward);
    EXPECT_EQ(*reward, own);
    EXPECT_EQ(settled, BattleEndResult::WIN);
    // Neither RewardPlayer nor CreditPending has been called, so the booking itself wrote these.
    EXPECT_EQ(s.offline.DataModel().mainDataFake->battleKey, 80);
    EXPECT_EQ(s.offline.DataModel().mainDataFake->exp, 9);
    EXPECT_EQ(s.user.dTPlayerBattleLog.listNew.back().result, BattleEndResult::WIN);
    EXPECT_EQ(s.user.GetMainPlayer().playerMatch.battle, battles) << "fake data counts no battle";
}

TEST_F(LocalBattles, ALossTakesNoMoreTrophiesThanThePlayerHas) {
    Session s(folder);
    s.Play("room-1", BattleEndResult::LOSE);
    ASSERT_TRUE(s.end.GetRewardBattleEnd("room-1"));
    EXPECT_EQ(s.end.GetRewardBattleEnd("room-1")->trophieChange, 0) << "a new player has none to lose";
    // Pays the first battle before the total is set by hand, so the 12 below is what the next
    // booking sees.
    s.end.RewardPlayer("room-1", 0, 1, 2);
    s.user.GetMainPlayer().totalTrophie = 12;
    // The cap is worked out at the booking, before any credit: a loss of 30 against 12 held
    // becomes -12.
    s.Play("room-2", BattleEndResult::LOSE);
    EXPECT_EQ(s.end.GetRewardBattleEnd("room-2")->trophieChange, -12);
    ASSERT_EQ(s.user.dTPlayerBattleLog.listNew.size(), 2u);
    // New entries go to the end of the log, so the second battle is at index 1.
    EXPECT_EQ(s.user.dTPlayerBattleLog.listNew[1].trophie, -12) << "the battle log keeps the change credited";
}

}  // namespace
