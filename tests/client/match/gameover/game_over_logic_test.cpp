#include "client/match/gameover/game_over_logic.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

// The result screen tells the change credited, so a loss capped at what the player held shows as taken.
TEST(GameOverLogic, TheTrophiesShownAreTheCreditedChange) {
    using Lockstep::InGameMode;
    EXPECT_EQ(ShownTrophies(InGameMode::KING, 13), "13") << "no sign";
    EXPECT_EQ(ShownTrophies(InGameMode::SOLO_SURVIVAL, -7), "-7");
    EXPECT_EQ(ShownTrophies(InGameMode::TEAM_COLLECT_STAR, 34), "+34");
    EXPECT_EQ(ShownTrophies(InGameMode::TEAM_COLLECT_STAR, -10), "-10");
    EXPECT_EQ(ShownTrophies(InGameMode::TEAM_COLLECT_STAR, 0), "+0");
}

// The list comes in the titles' order; the cards show the own side first, each side best final score first.
TEST(GameOverLogic, CardsShowTheOwnSideFirstEachByFinalScore) {
    struct Row {
        uint8_t id;
        bool own;
        int32_t finish;
    };
    std::vector<PlayerScoreModel> list;
    for (Row r : {Row{1, false, 90}, Row{2, true, 50}, Row{3, false, 400}, Row{4, true, 300}, Row{5, true, 50}}) {
        PlayerScoreModel m;
        m.playerID = r.id;
        m.isTeamWithMan = r.own;
        m.totalScoreFinish = r.finish;
        list.push_back(m);
    }
    std::vector<uint8_t> shown;
    for (const PlayerScoreModel* m : CardOrder(list)) shown.push_back(m->playerID);
    EXPECT_EQ(shown, (std::vector<uint8_t>{4, 2, 5, 3, 1}));
}

TEST(GameOverLogic, ThePlaceReadsThroughItsTextWithTheMarkAndNumberAsOne) {
    EXPECT_EQ(PlaceText("You finished{0}", 3), "You finished #3");
    EXPECT_EQ(PlaceText("", 2), "#2") << "without its words, the place alone";
}

TEST(GameOverLogic, TitlesQueueWithTheMvpShownFirst) {
    PlayerScoreModel main;
    main.maxConsecutiveKill = 3;
    main.AddCollection(ECollection::MVP);
    EXPECT_EQ(EarnedTitles(main, GameMode::RANKED),
              (std::vector<ERewardCollection>{ERewardCollection::TRIPLE, ERewardCollection::MVP}));
    main.maxConsecutiveKill = 5;
    EXPECT_EQ(EarnedTitles(main, GameMode::KING),
              (std::vector<ERewardCollection>{ERewardCollection::MEGA, ERewardCollection::MVP}));
    EXPECT_TRUE(EarnedTitles(main, GameMode::CUSTOM_MODE).empty());
    EXPECT_TRUE(EarnedTitles(main, GameMode::TUTORIAL).empty());
    PlayerScoreModel plain;
    plain.maxConsecutiveKill = 2;
    EXPECT_TRUE(EarnedTitles(plain, GameMode::RANKED).empty());

    EXPECT_STREQ(CollectionTextKey(ECollection::SERIALKILLER), "PLAYERINFO_SEKI");
}

TEST(GameOverLogic, ThePlayAgainTimerCountsWholeSecondsAndExpiresASecondAfterZero) {
    // A ranked match: 20 down to 0, and the ticks go on.
    PlayAgainTimer ranked;
    ranked.Start(20, false);
    int ticks = 0;
    for (int frame = 0; frame < 20 * 60 + 30; ++frame)
        if (ranked.Advance(1.0f / 60.0f) == PlayAgainTimer::Step::TICK) ++ticks;
    EXPECT_EQ(ticks, 20);
    EXPECT_EQ(ranked.TimeLeft(), 0);
    for (int frame = 0; frame < 3 * 60 + 30; ++frame) ranked.Advance(1.0f / 60.0f);
    EXPECT_TRUE(ranked.Running());

    // A custom battle: 15 ticks reach 0, the next one expires it and it stops.
    PlayAgainTimer custom;
    custom.Start(15, true);
    for (int i = 0; i < 15; ++i) ASSERT_EQ(custom.Advance(1.0f), PlayAgainTimer::Step::TICK);
    EXPECT_EQ(custom.TimeLeft(), 0);
    EXPECT_EQ(custom.Advance(0.5f), PlayAgainTimer::Step::NONE);
    EXPECT_EQ(custom.Advance(0.5f), PlayAgainTimer::Step::EXPIRED);
    EXPECT_FALSE(custom.Running());
    EXPECT_EQ(custom.Advance(5.0f), PlayAgainTimer::Step::NONE);
}

}  // namespace
