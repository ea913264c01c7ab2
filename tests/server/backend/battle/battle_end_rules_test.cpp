/*
 * Hand-built players, league, reward tables and standings go through the battle-end rules here,
 * with no server or database behind them. DecideBattleEnd takes a player's result and the standing
 * before the battle and gives back a decision in two halves: the reply, and the standing after it.
 * ApplyBoosts then changes both halves of a finished decision, so it has to run second. The later
 * tests cover the steps around that: which claimed titles count, when a battle without a server's
 * record may be paid, and how a client's report becomes a player. Expected numbers come from the
 * small tables below, so changing a row there changes the sums in the tests.
 */
#include "server/backend/battle/battle_end_rules.h"

#include <gtest/gtest.h>

#include "server/backend/party/party_rules.h"

namespace Server {
namespace {

// These are in-match modes, a separate numbering from PartyMode, and DecideBattleEnd takes one of
// each. The gap at 4 matters: the unseen battle test uses 4 as a mode that must be refused.
constexpr int32_t kTeamStar = 0, kSolo = 1, kDuo = 2, kSquad = 3, kKing = 5;
constexpr auto kRanked = static_cast<int32_t>(PartyMode::RANKED);

// A result of 1 is a win, 0 a draw and -1 a loss. Place 0 stands for no place, which is what team
// star players have.
VerifiedPlayer Player(int32_t result, int32_t place = 0, bool crown = false) {
    VerifiedPlayer p;
    p.playerId = "p";
    p.result = result;
    p.place = place;
    p.superStar = crown;
    return p;
}

// A league of nine arenas of 300 trophies each, with a bonus of 4 in the first.
Rules::ArenaConfig League() {
    std::vector<Rules::ArenaItemConfig> arenas(9);
    for (size_t i = 0; i < arenas.size(); ++i) {
        // Arena numbers start at 1, so the vector's index 0 is arena 1.
        arenas[i].medalType = static_cast<Rules::ArenaType>(i + 1);
        // Two divisions of five stars make ten stars, so an arena of 300 trophies counts 30 to a
        // star.
        arenas[i].countDevision = 2;
        arenas[i].starPerDevision = 5;
        arenas[i].bonusTrophie = i == 0 ? 4 : 0;
    }
    return Rules::ArenaConfig::FromArenas(arenas);
}

// Wraps each reward in a rank row and keeps the order, because the place picks the row: place 1
// reads the first one and place 12 the twelfth.
std::vector<Rules::GameModeFinalRankConfig> Rows(std::initializer_list<Rules::BattleEndRewards> rows) {
    std::vector<Rules::GameModeFinalRankConfig> out;
    for (const Rules::BattleEndRewards& r : rows) out.push_back({r});
    return out;
}

// Twelve survival places and eight king places, the crown worth 3 trophies, 2 experience and 4 keys.
Rules::ModeRewardTables Places() {
    Rules::ModeRewardTables t;
    // Each triple is trophies, experience, keys. First place in survival thus brings 10 trophies,
    // and the last rows take trophies away while still paying experience and keys.
    t.survivalConfig.soloModeConfigs.rankConfigs = Rows({{10, 10, 20},
                                                         {8, 9, 18},
                                                         {6, 8, 16},
                                                         {4, 7, 14},
                                                         {2, 6, 12},
                                                         {1, 5, 10},
                                                         {-1, 4, 9},
                                                         {-2, 3, 8},
                                                         {-4, 3, 7},
                                                         {-6, 2, 6},
                                                         {-8, 2, 6},
                                                         {-10, 2, 6}});
    t.kingModeConfig.rankConfigs =
        Rows({{8, 10, 20}, {5, 8, 16}, {3, 6, 12}, {1, 5, 10}, {-1, 4, 8}, {-3, 3, 7}, {-5, 2, 6}, {-8, 2, 6}});
    // The crown's triple has the same order and is added on top of the king row: a crowned first
    // place earns 10 + 2 experience and 20 + 4 keys.
    t.kingModeConfig.kingBonusRewards = {3, 2, 4};
    return t;
}

TEST(BattleEndRules, TrophiesFollowTheModeAndThePlace) {
    struct Case {
        int32_t mode, result, place;
        bool crown;
        int32_t bonus, trophies;
    };
    // Team star ignores the place: a win is 30, a draw 0 and a loss -30, each plus the bonus, so a
    // loss with a bonus of 4 gives -26. King and solo read the place's row and add the bonus. A
    // place outside the table, such as 0 or 9 in king and 13 in solo, gives 0 and not even the
    // bonus. Duo and squad give 0 whatever the result.
    for (const auto& c :
         {Case{kTeamStar, 1, 0, false, 4, 34}, Case{kTeamStar, 0, 0, false, 4, 4},
          Case{kTeamStar, -1, 0, false, 4, -26}, Case{kKing, 1, 1, true, 2, 8 + 2 + 3},
          Case{kKing, 1, 1, false, 2, 8 + 2}, Case{kKing, -1, 0, false, 2, 0}, Case{kKing, -1, 9, false, 2, 0},
          Case{kSolo, 1, 1, false, 0, 10}, Case{kSolo, -1, 12, false, 3, -10 + 3}, Case{kSolo, -1, 13, false, 3, 0},
          Case{kDuo, 1, 1, false, 4, 0}, Case{kSquad, -1, 3, false, 4, 0}}) {
        EXPECT_EQ(TrophiesOf(Player(c.result, c.place, c.crown), c.mode, c.bonus, Places()), c.trophies)
            << "mode " << c.mode << " result " << c.result << " place " << c.place;
    }
}

TEST(BattleEndRules, PaysTheVerifiedResultWithinWhatThePlayerHolds) {
    const Rules::ArenaConfig league = League();
    BattleStanding before;
    // Ten trophies short of the second arena, so the win's 34 cross the border: 290 + 34 = 324 in
    // total, of which 324 - 300 = 24 lie in arena 2.
    before.totalTrophie = before.trophieInCurrentArena = 290;
    before.battleKey = 230;
    // Less than the 20 keys a win earns, so the allowance and not the reward sets the payment: 230
    // + 10 = 240.
    before.keyAllowance = 10;
    before.exp = 7;

    const BattleEndDecision win = DecideBattleEnd(Player(1), kTeamStar, kRanked, league, Places(), before);
    EXPECT_EQ(win.reply.result, 1);
    EXPECT_EQ(win.reply.trophieChange, 34);
    EXPECT_EQ(win.reply.trophy, 324);
    EXPECT_EQ(win.after.arena, 2) << "300 trophies fill the first arena";
    EXPECT_EQ(win.after.trophieInCurrentArena, 24);
    EXPECT_EQ(win.after.maxArena, 2);
    EXPECT_EQ(win.reply.exp, 10);
    EXPECT_EQ(win.after.exp, 17);
    EXPECT_EQ(win.reply.battleKey, 10) << "keys stop at the allowance";
    EXPECT_EQ(win.after.battleKey, 240);
    EXPECT_EQ(win.after.keyAllowance, 0) << "the keys paid come off the allowance";

    // A loss in the first arena would cost 30 - 4 = 26, more than the 10 held, so the change is
    // cut to -10. The reply carries the cut number, which keeps it in step with the standing.
    before.totalTrophie = before.trophieInCurrentArena = 10;
    // Wide enough now that the loss's 6 keys are paid in full, leaving 100 - 6 = 94.
    before.keyAllowance = 100;
    const BattleEndDecision loss = DecideBattleEnd(Player(-1), kTeamStar, kRanked, league, Places(), before);
    EXPECT_EQ(loss.reply.trophieChange, -10) << "nobody holds fewer than no trophies";
    EXPECT_EQ(loss.after.totalTrophie, 0);
    EXPECT_EQ(loss.reply.exp, 2);
    EXPECT_EQ(loss.reply.battleKey, 6);
    EXPECT_EQ(loss.after.keyAllowance, 94);

    before.keyAllowance = 10;
    const auto kingMode = static_cast<int32_t>(PartyMode::KING);
    // The crowned winner earns 24 keys, row and crown together, and the allowance of 10 cuts the
    // sum. Experience has no such limit.
    const BattleEndDecision king = DecideBattleEnd(Player(1, 1, true), kKing, kingMode, league, Places(), before);
    EXPECT_EQ(king.reply.exp, 10 + 2) << "the crown's bonus";
    EXPECT_EQ(king.reply.battleKey, 10) << "the allowance again";

    // No allowance is not the same as an allowance of 0: without one the keys are unlimited and
    // the field stays unset afterwards, while 0 pays no keys at all.
    before.keyAllowance.reset();
    const auto event = static_cast<int32_t>(PartyMode::SPECIAL_EVENT);
    const BattleEndDecision free = DecideBattleEnd(Player(1), kTeamStar, event, league, Places(), before);
    EXPECT_EQ(free.reply.battleKey, 20) << "a mode without an allowance pays what the battle earned";
    EXPECT_FALSE(free.after.keyAllowance);
}

TEST(BattleEndRules, ABoostDoublesItsKindAndUsesOneBattle) {
    BattleStanding before;
    before.battleKey = 100;
    before.keyAllowance = 10;
    before.exp = 7;
    BattleEndDecision d = DecideBattleEnd(Player(1), kTeamStar, kRanked, League(), Places(), before);
    ASSERT_EQ(d.reply.battleKey, 10);
    ASSERT_EQ(d.reply.exp, 10);
    // Four different counts, so that a boost taken from the wrong kind would show.
    Protocol::BoostData boosts{.boostBattleKey = 2, .boostExp = 1, .boostSeasonPoint = 4, .boostGlory = 3};
    // Doubling adds the paid amount once more to the reply and to the standing: keys go 100 + 10 +
    // 10 = 120 and experience 7 + 10 + 10 = 27. The boosts are changed in place, one battle off
    // each kind that was used, so the caller's counts are the ones left over.
    ApplyBoosts(d, boosts);
    EXPECT_TRUE(d.reply.isDoubleKey);
    EXPECT_EQ(d.reply.battleKey, 20);
    EXPECT_EQ(d.after.battleKey, 120);
    EXPECT_EQ(d.after.keyAllowance, 0) << "the allowance is lowered by the keys before doubling";
    EXPECT_TRUE(d.reply.isDoubleExp);
    EXPECT_EQ(d.reply.exp, 20);
    EXPECT_EQ(d.after.exp, 27);
    EXPECT_EQ(boosts.boostBattleKey, 1);
    EXPECT_EQ(boosts.boostExp, 0);
    EXPECT_EQ(boosts.boostSeasonPoint, 4) << "battles pay no season points, so their boost is kept";
    EXPECT_EQ(boosts.boostGlory, 3);

    // The exp boost is used up; keys at the allowance pay none, so the key boost is kept for a battle that does.
    before.keyAllowance = 0;
    BattleEndDecision next = DecideBattleEnd(Player(1), kTeamStar, kRanked, League(), Places(), before);
    ApplyBoosts(next, boosts);
    EXPECT_FALSE(next.reply.isDoubleKey);
    EXPECT_EQ(next.reply.battleKey, 0);
    EXPECT_FALSE(next.reply.isDoubleExp);
    EXPECT_EQ(next.reply.exp, 10);
    EXPECT_EQ(boosts.boostBattleKey, 1);
}

// A special event's battle moves the trophies the player holds in that event, never below none, and leaves the
// league where it stood; an event the backend does not know moves nothing.
TEST(BattleEndRules, AnEventsBattleMovesTheEventsTrophiesNotTheLeagues) {
    const Rules::ArenaConfig league = League();
    const auto event = static_cast<int32_t>(PartyMode::SPECIAL_EVENT);
    BattleStanding before;
    before.totalTrophie = before.trophieInCurrentArena = 290;
    // Event trophies are kept apart from the league's: the win makes 5 + 34 = 39 here and leaves
    // the 290 alone.
    before.eventTrophies = 5;
    const BattleEndDecision win = DecideBattleEnd(Player(1), kTeamStar, event, league, Places(), before);
    // In an event, trophieChange stays 0 because it speaks of the league, and trophy holds the
    // event's change. In a ranked battle trophy is the new total instead, 324 in the test above.
    EXPECT_EQ(win.reply.trophieChange, 0);
    EXPECT_EQ(win.reply.trophy, 34) << "the arena's bonus and a win's thirty, in the event";
    EXPECT_EQ(win.after.eventTrophies, 39);
    EXPECT_EQ(win.after.totalTrophie, 290);
    EXPECT_EQ(win.after.trophieInCurrentArena, 290);
    EXPECT_EQ(win.after.arena, 1) << "34 more would have filled the first arena";
    const BattleEndDecision loss = DecideBattleEnd(Player(-1), kTeamStar, event, league, Places(), before);
    EXPECT_EQ(loss.reply.trophy, -5) << "no more than the event's trophies are taken";
    EXPECT_EQ(loss.after.eventTrophies, 0);
    // An unset count marks an event that is not known, unlike a count of 0, which is a known event
    // with nothing won yet.
    before.eventTrophies.reset();
    const BattleEndDecision unknown = DecideBattleEnd(Player(1), kTeamStar, event, league, Places(), before);
    EXPECT_EQ(unknown.reply.trophy, 0);
    EXPECT_EQ(unknown.after.totalTrophie, 290);
}

TEST(BattleEndRules, CountsTheMatchStatistics) {
    const Rules::ArenaConfig league = League();
    BattleStanding s;
    // Far above the 390 trophies at which wins begin to count for curWSMRank, so the one loss
    // cannot drop the player below it.
    s.totalTrophie = s.trophieInCurrentArena = 2000;
    s.stats.winStreak = 1;
    // Each battle starts from the standing the last one left. The running streak curWinSK goes 0,
    // 1, 2, 0, 1, while winStreak keeps the best, from 1 up to 2. curWSMRank goes 0, 1, 2, 1, 2: a
    // loss takes one back and does not clear it.
    for (int32_t result : {1, 1, -1, 1})
        s = DecideBattleEnd(Player(result), kTeamStar, kRanked, league, Places(), s).after;
    EXPECT_EQ(s.stats.battle, 4);
    EXPECT_EQ(s.stats.win, 3);
    EXPECT_EQ(s.stats.defeat, 1);
    EXPECT_EQ(s.stats.curWinSK, 1);
    EXPECT_EQ(s.stats.winStreak, 2);
    EXPECT_EQ(s.stats.curWSMRank, 2);

    struct Case {
        int32_t trophiesAfter, count;
    };
    // The trophies after the win decide, not those before: 355 + 34 = 389 does not count, 356 + 34
    // = 390 does.
    for (auto [trophies, count] : {Case{389, 0}, Case{390, 1}}) {
        BattleStanding low;
        low.totalTrophie = low.trophieInCurrentArena = trophies - 30 - 4;  // a win brings 34
        EXPECT_EQ(DecideBattleEnd(Player(1), kTeamStar, kRanked, league, Places(), low).after.stats.curWSMRank, count)
            << trophies << " trophies after the win";
    }

    // Only ranked, survival and king matches move the matching's count; every mode counts the battle.
    struct ModeCase {
        PartyMode mode;
        int32_t count;
    };
    for (auto [mode, count] :
         {ModeCase{PartyMode::SURVIVAL, 3}, ModeCase{PartyMode::KING, 3}, ModeCase{PartyMode::SPECIAL_EVENT, 2},
          ModeCase{PartyMode::CUSTOM_MODE, 2}, ModeCase{PartyMode::TUTORIAL, 2}}) {
        // Every case starts from the same s, with curWSMRank 2 and four battles, so the cases do
        // not build on each other. The in-match mode is team star throughout, which leaves the
        // party mode as the only difference.
        const BattleStanding after =
            DecideBattleEnd(Player(1), kTeamStar, static_cast<int32_t>(mode), league, Places(), s).after;
        EXPECT_EQ(after.stats.curWSMRank, count) << PartyModeName(mode);
        EXPECT_EQ(after.stats.battle, 5) << PartyModeName(mode);
    }
}

TEST(BattleEndRules, CountsOnlyTheTitlesTheMatchBearsOut) {
    VerifiedPlayer me = Player(1);
    // Claims one each of mvp, triple and mega; what the match shows then decides which of them
    // stay.
    Protocol::LeaderboardTrackingModel claim{0, 1, 1, 1};
    me.kills = 9;
    // Triple and mega depend on the longest quick run and not on the total: a run of 2 earns
    // neither, 3 a triple, and 5 a mega in place of the triple.
    me.maxConsecutiveKill = 2;
    auto allowed = AllowedTitles(claim, me);
    EXPECT_EQ(allowed.mvp + allowed.triple + allowed.mega, 0) << "no MVP, and nine kills but never three quickly";
    me.mvp = true;
    me.maxConsecutiveKill = 3;
    allowed = AllowedTitles(claim, me);
    EXPECT_EQ(allowed.mvp, 1);
    EXPECT_EQ(allowed.triple, 1);
    EXPECT_EQ(allowed.mega, 0);
    me.maxConsecutiveKill = 5;
    allowed = AllowedTitles(claim, me);
    EXPECT_EQ(allowed.triple, 0) << "a mega kill is no triple as well";
    EXPECT_EQ(allowed.mega, 1);
    // The player still has the MVP mark here, so the 0 comes from the empty claim alone.
    EXPECT_EQ(AllowedTitles({}, me).mvp, 0) << "a title not claimed is not given";
}

TEST(BattleEndRules, AMatchNoServerSawIsPaidOnlyWithinItsLimits) {
    // A battle that passes every check, 150 seconds after the status was set. The refused cases
    // below each break it in one way.
    const UnseenBattle fine{.status = kInBattleStatus,
                            .statusSince = 1000,
                            .nowSeconds = 1150,
                            .paidLastHour = 0,
                            .gameMode = 0,
                            .inGameMode = kSolo};
    EXPECT_EQ(RefuseUnseenBattle(fine), "");
    struct Case {
        const char* what;
        UnseenBattle battle;
    };
    // Changes a copy, so fine stays as it is and no case carries over into the next.
    auto with = [&](auto change) {
        UnseenBattle b = fine;
        change(b);
        return b;
    };
    // The times lie one second outside each limit, and the hour's count is refused as soon as it
    // reaches kUnseenPerHour. The last case needs both of its changes: many battles with no region
    // up, or a region up for a newcomer, is still paid.
    const Case refused[] = {
        {"a custom battle", with([](UnseenBattle& b) { b.gameMode = static_cast<int32_t>(PartyMode::CUSTOM_MODE); })},
        {"a mode the game lacks", with([](UnseenBattle& b) { b.inGameMode = 4; })},
        {"no battle status", with([](UnseenBattle& b) { b.status = kOnlineStatus; })},
        {"too soon", with([](UnseenBattle& b) { b.nowSeconds = b.statusSince + kUnseenShortestSeconds - 1; })},
        {"too late", with([](UnseenBattle& b) { b.nowSeconds = b.statusSince + kUnseenLongestSeconds + 1; })},
        {"too many this hour", with([](UnseenBattle& b) { b.paidLastHour = kUnseenPerHour; })},
        {"a player past the newcomer's battles with a region up", with([](UnseenBattle& b) {
             b.battlesPlayed = kBattlesWithBotsOnly;
             b.regionLive = true;
         })},
    };
    for (const Case& c : refused) EXPECT_NE(RefuseUnseenBattle(c.battle), "") << c.what;
    // The local matches the game plays: a newcomer's, with or without a region up, and anyone's with none up.
    const Case paid[] = {
        {"a newcomer's last bot match", with([](UnseenBattle& b) {
             // One battle below the limit is the last count that still passes with a region up.
             b.battlesPlayed = kBattlesWithBotsOnly - 1;
             b.regionLive = true;
         })},
        {"a player of many battles with no region up", with([](UnseenBattle& b) { b.battlesPlayed = 250; })},
    };
    for (const Case& c : paid) EXPECT_EQ(RefuseUnseenBattle(c.battle), "") << c.what;
    for (PartyMode mode : {PartyMode::RANKED, PartyMode::SURVIVAL, PartyMode::KING})
        EXPECT_EQ(RefuseUnseenBattle(with([mode](UnseenBattle& b) { b.gameMode = static_cast<int32_t>(mode); })), "")
            << PartyModeName(mode);
}

TEST(BattleEndRules, AReportedPlayerKeepsToWhatAMatchCanEndWith) {
    Protocol::BattleLogModel report;
    // The report's own numbers are brought into range and not refused: result 7 becomes a win, 1,
    // and rank 40 becomes 12, the last solo place.
    report.result = static_cast<Protocol::BattleEndResult>(7);
    report.inGameMode = kSolo;
    report.rank = 40;
    Protocol::BattleLogPlayerModel own;
    // Kills are taken from the listed player whose id matches the one asked for, so this has to be
    // the same "p" as below.
    own.playerId = "p";
    own.kill = 3;
    report.listPlayers.push_back(own);
    const VerifiedPlayer me = ReportedPlayer(report, "p");
    EXPECT_EQ(me.result, 1);
    EXPECT_EQ(me.place, 12);
    EXPECT_EQ(me.kills, 3);
    // The rank of 40 is still in the report; the mode alone turns the place into 0.
    report.inGameMode = kTeamStar;
    EXPECT_EQ(ReportedPlayer(report, "p").place, 0) << "team star has no places";
}

}  // namespace
}  // namespace Server
