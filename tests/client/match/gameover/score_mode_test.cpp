/*
 * Checks how a match's final table turns kills, stars, experience and places into results, titles,
 * ranks and a battle log. The tests build players with one helper, add them to a team or survival
 * score mode and read back what it worked out, with no scene or simulation running. Order matters,
 * because handing out titles re-sorts the list the battle log is written from, and king ranks have
 * to be set before a king result is asked for. The players' numbers are picked so that a wrong
 * rule gives a different answer.
 */
#include "client/match/gameover/score_mode.h"

#include <gtest/gtest.h>

using namespace Game;
using SimMode = Lockstep::InGameMode;
using TeamId = Lockstep::TeamId;

namespace {

// Slot and id are the same number here, so an account looked up by slot can be told from the id
// alone. Counts and rank keep their defaults until a test sets them.
PlayerScoreModel Model(uint8_t id, TeamId team, bool main = false, bool ally = false) {
    PlayerScoreModel m;
    m.playerID = id;
    m.playerIndex = id;
    m.teamID = team;
    m.isMainPlayer = main;
    // The local player counts as being on its own side, so the ally flag is only needed for its
    // mates.
    m.isTeamWithMan = main || ally;
    m.playerName = "P" + std::to_string(id);
    return m;
}

// Equal scores are a draw seen from either side; once one team leads, the same scores must give
// opposite results to the two teams.
TEST(ScoreMode, TeamResultFollowsTheTeamScores) {
    TeamSuperStarScoreMode scores(SimMode::TEAM_COLLECT_STAR);
    scores.AddNewPlayer(Model(1, TeamId::BLUE, true));
    scores.UpdateScore(TeamId::BLUE, 10);
    scores.UpdateScore(TeamId::RED, 10);
    EXPECT_EQ(scores.GetResultEndGame(TeamId::BLUE), BattleEndResult::DRAW);
    EXPECT_EQ(scores.GetResultEndGame(TeamId::RED), BattleEndResult::DRAW);
    scores.UpdateScore(TeamId::RED, 12);
    EXPECT_EQ(scores.GetResultEndGame(TeamId::BLUE), BattleEndResult::LOSE);
    EXPECT_EQ(scores.GetResultEndGame(TeamId::RED), BattleEndResult::WIN);
}

// Places count teams: in duo and squad survival only the upper half of the teams wins, not of the heroes.
TEST(ScoreMode, SurvivalResultComparesThePlaceWithHalfTheTeams) {
    struct Case {
        SimMode mode;
        int heroes, teamSize, place;
        BattleEndResult expected;
    };
    // The cases sit on both sides of the limit, which is half the teams rounded down. Seven solo
    // heroes give 7 / 2 = 3, so place 3 wins and 4 loses; twelve heroes in squads of four are 3
    // teams, so only place 1 wins. Place 0 is below any limit and still has to lose.
    const Case cases[] = {
        {SimMode::SOLO_SURVIVAL, 12, 1, 6, BattleEndResult::WIN},
        {SimMode::SOLO_SURVIVAL, 12, 1, 7, BattleEndResult::LOSE},
        {SimMode::SOLO_SURVIVAL, 7, 1, 3, BattleEndResult::WIN},
        {SimMode::SOLO_SURVIVAL, 7, 1, 4, BattleEndResult::LOSE},
        {SimMode::DUAL_SURVIVAL, 12, 2, 3, BattleEndResult::WIN},
        {SimMode::DUAL_SURVIVAL, 12, 2, 4, BattleEndResult::LOSE},
        {SimMode::SQUAD_SURVIVAL, 12, 4, 1, BattleEndResult::WIN},
        {SimMode::SQUAD_SURVIVAL, 12, 4, 2, BattleEndResult::LOSE},
        {SimMode::SOLO_SURVIVAL, 12, 1, 0, BattleEndResult::LOSE},  // never placed
    };
    for (const Case& c : cases) {
        SurvivalScoreMode scores(c.mode);
        for (int i = 0; i < c.heroes; ++i) {
            // Integer division fills the teams in order: with a team size of 4, heroes 0 to 3 get
            // team 1, 4 to 7 team 2 and 8 to 11 team 3. Hero 0 is the local player and the only
            // one given a place.
            PlayerScoreModel m = Model(static_cast<uint8_t>(i + 1), static_cast<TeamId>(1 + i / c.teamSize), i == 0);
            if (i == 0) m.Rank = c.place;
            scores.AddNewPlayer(m);
        }
        EXPECT_EQ(scores.GetResultEndGame(TeamId::BLUE), c.expected)
            << Base::EnumToString(c.mode) << " place " << c.place;
    }
}

TEST(ScoreMode, FinalScoresAddTheSuperStarBonus) {
    PlayerScoreModel m = Model(1, TeamId::BLUE);
    m.killCount = 2;
    m.assistCount = 1;
    m.totalStar = 5;
    m.totalExpTaked = 1234;
    m.deadCount = 3;
    m.OnBattleEnd();
    // Two kills at 100, five stars at 40 and a tenth of the experience, 123, make 523; the assist
    // and the three deaths together bring that down by 40.
    EXPECT_EQ(m.totalScoreInteam, 483);
    EXPECT_EQ(m.totalScoreFinish, 483);
    m.hasSuperStar = true;
    // The second call must work the score out afresh: 483 + 600 for the super star is 1083, while
    // adding onto the first result would give 1566.
    m.OnBattleEnd();
    EXPECT_EQ(m.totalScoreFinish, 1083);
    EXPECT_EQ(m.GetTotalStarAll(), 1083);
}

TEST(ScoreMode, TitlesByResultAndEmptyGroupsEarnNothing) {
    // A fresh table for each result, so titles from one cannot show up in the next. The scores are
    // 100 for the local player, 240 for the mate and 490 for the foe (400 for kills, 90 for
    // experience).
    auto table = [] {
        TeamSuperStarScoreMode scores(SimMode::TEAM_COLLECT_STAR);
        PlayerScoreModel me = Model(1, TeamId::BLUE, true);
        me.killCount = 1;
        PlayerScoreModel mate = Model(2, TeamId::BLUE, false, true);
        mate.totalStar = 6;
        PlayerScoreModel foe = Model(3, TeamId::RED);
        foe.killCount = 4;
        foe.totalExpTaked = 900;
        for (auto& m : {me, mate, foe}) scores.AddNewPlayer(m);
        return scores;
    };
    {
        TeamSuperStarScoreMode scores = table();
        scores.ParseAndCheckCollection(BattleEndResult::WIN);
        EXPECT_TRUE(scores.GetPlayerScoreModel(2)->IsMVP());  // 240 against the local player's 100
        // On a win the MVP is the best of the local player's side and the team MVP the best of the
        // other, so the foe's higher 490 does not make it MVP.
        EXPECT_TRUE(scores.GetPlayerScoreModel(3)->IsTeamMVP());
        EXPECT_TRUE(scores.GetPlayerScoreModel(3)->IsSerialKiller());
        EXPECT_TRUE(scores.GetPlayerScoreModel(2)->Has(ECollection::ROCKSTAR));
        EXPECT_TRUE(scores.GetPlayerScoreModel(3)->Has(ECollection::NANNY));
        // Titles are joined in a fixed order, with an underscore after the last one too.
        EXPECT_EQ(scores.GetPlayerScoreModel(3)->CollectionTitle(), "TEAMMVP_SERIALKILLER_NANNY_");
        // The titles have re-sorted the list by now; the local player must still be found.
        ASSERT_NE(scores.GetMainData(), nullptr);
        EXPECT_EQ(scores.GetMainData()->playerID, 1);
    }
    {
        TeamSuperStarScoreMode scores = table();
        scores.ParseAndCheckCollection(BattleEndResult::DRAW);
        int mvps = 0, teamMvps = 0;
        for (const PlayerScoreModel& m : scores.ListScore()) {
            mvps += m.IsMVP();
            teamMvps += m.IsTeamMVP();
        }
        // A draw has no losing side to console: one MVP is named and the team-MVP title is not
        // given.
        EXPECT_EQ(mvps, 1);
        EXPECT_EQ(teamMvps, 0);
        EXPECT_TRUE(scores.ListScore().front().Has(ECollection::NANNY)) << "the list ends in the last title's order";
    }
    {
        // Nobody on the other side: the win's team-MVP title has no group to go to.
        SurvivalScoreMode scores(SimMode::SOLO_SURVIVAL);
        PlayerScoreModel me = Model(1, TeamId::BLUE, true);
        me.killCount = 1;
        scores.AddNewPlayer(me);
        scores.ParseAndCheckCollection(BattleEndResult::WIN);
        EXPECT_TRUE(scores.GetPlayerScoreModel(1)->IsMVP());
        EXPECT_FALSE(scores.GetPlayerScoreModel(1)->IsTeamMVP());
    }
    {
        // A match where nobody did anything titles nobody: no MVP without a score, no killer without a kill.
        TeamSuperStarScoreMode scores(SimMode::TEAM_COLLECT_STAR);
        scores.AddNewPlayer(Model(1, TeamId::BLUE, true));
        scores.AddNewPlayer(Model(2, TeamId::RED));
        // Deaths are the only thing this player has, and they must not earn a title either.
        PlayerScoreModel dead = Model(3, TeamId::RED);
        dead.deadCount = 2;
        scores.AddNewPlayer(dead);
        for (const BattleEndResult result : {BattleEndResult::WIN, BattleEndResult::LOSE, BattleEndResult::DRAW}) {
            scores.ParseAndCheckCollection(result);
            // The id is widened to int for the message, since a stream prints a uint8_t as a
            // character.
            for (const PlayerScoreModel& m : scores.ListScore())
                EXPECT_EQ(m.CollectionTitle(), "") << "player " << int{m.playerID} << " of a " << int(result);
        }
    }
}

// The last title goes by experience, and the list and the battle log keep that order, not the final scores'.
TEST(ScoreMode, AfterTheTitlesTheListAndTheBattleLogKeepTheLastTitlesOrder) {
    // Final scores would order the players 1, 2, 3 (300, 200, 140), experience orders them 2, 3, 1
    // (2000, 1000, 0), so the two orders cannot be confused.
    TeamSuperStarScoreMode scores(SimMode::TEAM_COLLECT_STAR);
    PlayerScoreModel me = Model(1, TeamId::BLUE, true);
    me.killCount = 3;  // 300
    PlayerScoreModel mate = Model(2, TeamId::BLUE, false, true);
    mate.totalExpTaked = 2000;  // 200
    PlayerScoreModel foe = Model(3, TeamId::RED);
    foe.totalStar = 1;
    foe.totalExpTaked = 1000;  // 140
    for (auto& m : {me, mate, foe}) scores.AddNewPlayer(m);
    scores.ParseAndCheckCollection(BattleEndResult::WIN);
    std::vector<uint8_t> order;
    for (const PlayerScoreModel& m : scores.ListScore()) order.push_back(m.playerID);
    EXPECT_EQ(order, (std::vector<uint8_t>{2, 3, 1}));
    // A null account lookup is accepted; the log then still carries the display names.
    const BattleLogModel log = scores.ParseBattleLog(nullptr, 1.0);
    std::vector<std::string> logged;
    for (const BattleLogPlayerModel& p : log.listPlayers) logged.push_back(p.displayName);
    EXPECT_EQ(logged, (std::vector<std::string>{"P2", "P3", "P1"}));
    ASSERT_NE(scores.GetMainData(), nullptr);
    EXPECT_EQ(scores.GetMainData()->playerID, 1);
}

TEST(ScoreMode, BattleLogTakesAccountsBySlotAndTotalsWithTheSuperStar) {
    TeamSuperStarScoreMode scores(SimMode::TEAM_COLLECT_STAR);
    // Two players of the same name and a bot named like them: each keeps its own account.
    PlayerScoreModel a = Model(1, TeamId::RED, true);
    a.playerName = "Sam";
    a.totalStar = 3;
    a.hasSuperStar = true;
    PlayerScoreModel b = Model(2, TeamId::RED, false, true);
    b.playerName = "Sam";
    b.totalStar = 4;
    b.isControlByBot = true;
    PlayerScoreModel bot = Model(21, TeamId::BLUE);
    bot.playerName = "Sam";
    bot.isBot = true;
    bot.isControlByBot = true;
    bot.totalStar = 5;
    for (auto& m : {a, b, bot}) scores.AddNewPlayer(m);
    // Any slot but 1 and 2 answers "acc-x", so the bot's empty id below shows that the lookup's
    // answer is not used for bots.
    const BattleLogModel log = scores.ParseBattleLog(
        [](int32_t slot) { return slot == 1   ? std::string("acc-1")
                                  : slot == 2 ? std::string("acc-2")
                                              : "acc-x"; },
        1.1);
    ASSERT_EQ(log.listPlayers.size(), 3u);
    EXPECT_EQ(log.listPlayers[0].playerId, "acc-1");
    EXPECT_EQ(log.listPlayers[1].playerId, "acc-2");
    EXPECT_TRUE(log.listPlayers[1].isControlByBot);
    EXPECT_EQ(log.listPlayers[2].playerId, "");
    // The bot's model has this flag set, yet the log reports it only for a real player whose hero
    // a bot has taken over.
    EXPECT_FALSE(log.listPlayers[2].isControlByBot);
    // Only the side holding the super star is multiplied: blue stays at 5, where 5 x 1.1 = 5.5
    // would have been rounded like red's 7.7.
    EXPECT_EQ(log.totalScoreRed, 8);  // 7 x 1.1 = 7.7
    EXPECT_EQ(log.totalScoreBlue, 5);
}

// The king result screen and the king result both read the place: the scoreboard's when it ranks everyone,
// else the crown first and then the most stars carried; a win is a place in the upper half.
TEST(ScoreMode, KingRanksComeFromTheBoardOrTheCarriedStars) {
    // Each way of ranking gets its own table, because setting the ranks writes them into the
    // players.
    auto make = [] {
        auto scores = std::make_unique<TeamSuperStarScoreMode>(SimMode::KING);
        PlayerScoreModel main = Model(1, TeamId::BLUE, true);
        main.star = 4;
        PlayerScoreModel crown = Model(2, TeamId::RED);
        crown.star = 1;
        crown.hasSuperStar = true;
        PlayerScoreModel most = Model(3, TeamId::RED);
        most.star = 6;
        PlayerScoreModel none = Model(4, TeamId::RED);
        for (auto& m : {main, crown, most, none}) scores->AddNewPlayer(m);
        return scores;
    };
    auto fromStars = make();
    fromStars->SetKingRanks(nullptr);
    std::vector<int32_t> ranks;
    for (const PlayerScoreModel& m : fromStars->DicPlayerScore()) ranks.push_back(m.Rank);
    // The crown comes first despite its single star, then 6, 4 and 0 stars. Place 3 of 4 is in the
    // lower half, hence the loss.
    EXPECT_EQ(ranks, (std::vector<int32_t>{3, 1, 2, 4}));
    EXPECT_EQ(fromStars->GetResultEndGame(TeamId::BLUE), BattleEndResult::LOSE);

    auto fromBoard = make();
    fromBoard->SetKingRanks([](uint8_t id) { return id == 1 ? 2 : id == 2 ? 1 : id + 0; });
    EXPECT_EQ(fromBoard->GetPlayerScoreModel(1)->Rank, 2);
    // Half is taken of the four heroes, so place 2 wins; counting the two team colours would leave
    // only place 1 winning.
    EXPECT_EQ(fromBoard->GetResultEndGame(TeamId::BLUE), BattleEndResult::WIN);

    // A board that leaves a hero out is not taken for any of them.
    auto partial = make();
    // The board gives hero 4 no place (0), so its 1 for the local player is dropped too and the
    // stars decide: place 3.
    partial->SetKingRanks([](uint8_t id) { return id == 4 ? 0 : 1; });
    EXPECT_EQ(partial->GetPlayerScoreModel(1)->Rank, 3);

    // Team star keeps its ranks.
    TeamSuperStarScoreMode star(SimMode::TEAM_COLLECT_STAR);
    star.AddNewPlayer(Model(1, TeamId::BLUE, true));
    star.SetKingRanks(nullptr);
    // Rank 0 means not placed, which is what a mode without king ranks must go on showing.
    EXPECT_EQ(star.GetPlayerScoreModel(1)->Rank, 0);
}

TEST(ScoreMode, ModesChooseTheirKindAndIdsMove) {
    EXPECT_EQ(MakeScoreMode(SimMode::KING)->Type(), ScoreByType::SCORE_TEAM_TYPE);
    EXPECT_EQ(MakeScoreMode(SimMode::SQUAD_SURVIVAL)->Type(), ScoreByType::SCORE_SOLO_TYPE);
    // A mode value with no score table gives null, so callers have to check before using the
    // result.
    EXPECT_EQ(MakeScoreMode(static_cast<SimMode>(4)), nullptr);
    SurvivalScoreMode scores(SimMode::SOLO_SURVIVAL);
    scores.AddNewPlayer(Model(1, TeamId::BLUE));
    scores.AddNewPlayer(Model(2, TeamId::RED));
    // The player is moved, not copied: the old id finds nothing, and the table that held 1, 2 now
    // ends with 5.
    scores.ModifyPlayerID(1, 5);
    EXPECT_EQ(scores.GetPlayerScoreModel(1), nullptr);
    ASSERT_NE(scores.GetPlayerScoreModel(5), nullptr);
    EXPECT_EQ(scores.DicPlayerScore().back().playerID, 5);
}

}  // namespace
