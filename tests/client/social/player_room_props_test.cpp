/*
 * Checks the record that ParsePlayerRoomProps builds for a match room, from a player's account in
 * the first two tests and from a bot in the last. The fixture fills one account, and Record hands
 * it over with a chosen hero, mode and local flag, so a test states just the part it varies.
 * Levels depend on the collection, the mode and, on local data, the number of battles played.
 * GoogleTest builds a new fixture for each test, so a battle count changed in one does not reach
 * the next.
 */
#include "client/social/matchmaking/player_room_props.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "client/data/config/tables/game_data_config.h"
#include "client/data/player/account/application_user.h"
#include "client/social/matchmaking/bot_profiles.h"

namespace Game {
namespace {

// A player who owns hero 0 at level 3 and skill 1 at level 2, and not skill 2.
class LocalRoomRecord : public ::testing::Test {
protected:
    // The config has to be set before the heroes and skills go in, since the model lookups in the
    // tests read levels and caps that belong to the tables.
    LocalRoomRecord() {
        user.SetConfig(&config);
        DTPlayerHeroModel hero;
        hero.typeID = 0;
        hero.state = 1;
        hero.level = 3;
        DTPlayerSkillModel owned = DTPlayerSkillModel::FakeData(1);
        owned.level = 2;
        user.AddHeroesData({hero});
        user.AddSkillsData({owned});
        user.GetMainPlayer().playerMatch.battle = 20;
        user.GetMainPlayer().playerMatch.curWinSK = 4;
        user.GetMainPlayer().arena = 3;
    }
    // Skills 1 and 2 are picked every time, so each record pairs an owned skill with an unowned
    // one.
    PlayerRoomProps Record(GameMode mode, bool local, int32_t hero = 0) {
        return ParsePlayerRoomProps(user, {hero, 1, 2, 0}, mode, local);
    }

    // The user is given a pointer to this config, so it is declared first: members are built in
    // order and destroyed in reverse, which keeps it alive longer than the user.
    GameDataConfig config = GameDataConfig::Load(TableSource(std::filesystem::path(FRACAS_CONTENT_FILES) / "tables"));
    ApplicationUser user{[] { return 0.0; }, Rules::ProfileLevels::FromRows({{1, 100}})};
};

TEST_F(LocalRoomRecord, LevelsFollowTheCollectionAndTheMode) {
    const PlayerRoomProps ranked = Record(GameMode::RANKED, false);
    EXPECT_EQ(ranked.heroLevel, 3);
    EXPECT_EQ(ranked.skill1Level, 2);
    EXPECT_EQ(ranked.skill2Level, 0) << "an unowned skill brings its record's level";
    EXPECT_EQ(ranked.botLevel, 0);
    EXPECT_EQ(ranked.winStreak, 4);
    EXPECT_EQ(ranked.arena, 3);
    EXPECT_EQ(ranked.info.skill2, 2);

    const PlayerRoomProps event = Record(GameMode::SPECIAL_EVENT, false, 4);
    EXPECT_EQ(event.heroLevel, 1) << "an unowned hero plays at level 1 in an event";
    EXPECT_EQ(event.skill1Level, 2);
    EXPECT_EQ(event.skill2Level, 1);

    // Custom mode ignores the collection: owned hero 0 goes from level 3 to its cap, and unowned
    // skill 2 gets its cap as well.
    const PlayerRoomProps custom = Record(GameMode::CUSTOM_MODE, false);
    EXPECT_EQ(custom.heroLevel, user.GetHeroDataModel(0)->DtPlayerHero().maxLevel);
    EXPECT_GT(custom.heroLevel, 3);
    EXPECT_EQ(custom.skill2Level, user.GetSkillCardModel(2)->DtPlayerSkill().maxLevel);
}

TEST_F(LocalRoomRecord, OnLocalDataANewPlayersHeroLevelFollowsTheBattlesPlayed) {
    struct Case {
        int32_t battles, heroLevel;
    };
    // On local data the count replaces the owned level instead of only raising it: 0 battles give
    // 11, but 5 give 1, below the owned 3. At 6 and at 40 battles the owned level counts again.
    for (const Case c : {Case{0, 11}, Case{1, 5}, Case{3, 3}, Case{5, 1}, Case{6, 3}, Case{40, 3}}) {
        user.GetMainPlayer().playerMatch.battle = c.battles;
        EXPECT_EQ(Record(GameMode::RANKED, true).heroLevel, c.heroLevel) << c.battles;
    }
    user.GetMainPlayer().playerMatch.battle = 0;
    EXPECT_EQ(Record(GameMode::RANKED, false).heroLevel, 3) << "online the battle count does not matter";
    // An epic hero's boost stops at its cap.
    const int32_t epicCap = user.GetHeroDataModel(4)->DtPlayerHero().maxLevel;
    // The battle count is still 0, which asks for level 11. A cap of 11 or more would let the next
    // check pass without any capping.
    ASSERT_LT(epicCap, 11);
    EXPECT_EQ(Record(GameMode::RANKED, true, 4).heroLevel, epicCap);
}

// A bot brings its own skill levels, the match's bot level and the run of wins of its match record; a run of
// losses is no streak.
TEST(BotRoomRecord, CarriesTheBotLevelAndTheWinStreakOfItsMatchRecord) {
    BotInfo bot;
    bot.heroUsing = Lockstep::HeroType::MORTAR_0e;
    bot.skillOne = Lockstep::SkillType::LASER;
    bot.heroLevel = 6;
    bot.skillLv1 = 3;
    // Level 0 is raised to 1 in the record, while 6 and 3 go through unchanged.
    bot.skillLv2 = 0;
    bot.arena = 2;
    bot.CurBotLevel = Lockstep::BotLevel::GOLD;
    bot.playerMatch.curWinSK = 5;
    const PlayerRoomProps record = ParsePlayerRoomProps(bot);
    EXPECT_EQ(record.info.heroType, static_cast<int32_t>(Lockstep::HeroType::MORTAR_0e));
    EXPECT_EQ(record.info.skill1, static_cast<int32_t>(Lockstep::SkillType::LASER));
    EXPECT_EQ(std::vector<int>({record.heroLevel, record.skill1Level, record.skill2Level, record.arena}),
              std::vector<int>({6, 3, 1, 2}))
        << "levels start at 1";
    EXPECT_EQ(record.botLevel, static_cast<uint8_t>(Lockstep::BotLevel::GOLD));
    EXPECT_EQ(record.winStreak, 5);
    // One signed field holds both kinds of run: 5 is carried over as 5, and -3 becomes 0.
    bot.playerMatch.curWinSK = -3;
    EXPECT_EQ(ParsePlayerRoomProps(bot).winStreak, 0);
}

}  // namespace
}  // namespace Game
