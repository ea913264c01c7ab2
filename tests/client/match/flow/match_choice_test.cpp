/*
 * Checks how a match's mode, hero, skills, side and skin are settled. Words from the command line
 * are read into a MatchChoice, which is then weighed against the content's roster, the mode's
 * sides and the hero's skins; these functions return an empty string when all is well and
 * otherwise a message naming the valid options. What the command line leaves open is filled by
 * TakePlayersChoice from the player's account and saved skills, and the last two tests cover which
 * source wins.
 */
#include "client/match/flow/match_choice.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "client/data/config/tables/game_data_config.h"
#include "client/data/player/account/application_user.h"
#include "client/data/save/hero_choices.h"
#include "sim/match/match_assembly.h"

namespace Game {
namespace {

TEST(MatchChoice, ReadsShortAndFullNamesAndTellsWhatItKnowsOtherwise) {
    MatchChoice choice;
    EXPECT_EQ(ReadMatchChoice("solo", "viper", "shield,9", "red", choice), "");
    EXPECT_EQ(choice.mode, Lockstep::InGameMode::SOLO_SURVIVAL);
    EXPECT_EQ(choice.hero, Lockstep::HeroType::VIPER_0b);
    // The list takes a name and a number side by side: shield by its name and 9 by its value.
    ASSERT_EQ(choice.skills.size(), 2u);
    EXPECT_EQ(choice.skills[0], Lockstep::SkillType::SHIELD);
    EXPECT_EQ(choice.side, Lockstep::TeamId::RED);
    EXPECT_EQ(ReadMatchChoice("king", "VIPER_0b", "", "blue", choice), "");

    // A wrong word names the words that would have been understood.
    const std::string hero = ReadMatchChoice("solo", "3", "", "blue", choice);
    // A number stands for a skill, as in the list above, but not for a hero, so 3 is refused.
    EXPECT_NE(hero.find("\"3\" is no hero"), std::string::npos) << hero;
    EXPECT_NE(hero.find("viper"), std::string::npos) << hero;
    EXPECT_NE(hero.find("sable"), std::string::npos) << hero;
    const std::string skill = ReadMatchChoice("solo", "", "zz", "blue", choice);
    EXPECT_NE(skill.find("\"zz\" is no skill"), std::string::npos) << skill;
    EXPECT_NE(skill.find("shield"), std::string::npos) << skill;
    // All three names are known, so it is the count alone that is refused.
    EXPECT_EQ(ReadMatchChoice("solo", "", "shield,laser,invisible", "blue", choice), "a hero takes two skills");
    EXPECT_NE(ReadMatchChoice("solo", "", "", "green", choice), "");
    EXPECT_NE(ReadMatchChoice("tag", "", "", "blue", choice), "");
}

TEST(MatchChoice, AChoiceOutsideTheRosterNamesWhatTheRosterHas) {
    using Lockstep::HeroType, Lockstep::SkillType;
    Lockstep::MatchRoster roster;
    roster.heroes = {HeroType::VIPER_0b, HeroType::REDEMPTION_0a};
    roster.skills = {SkillType::SHIELD, SkillType::LASER};
    MatchChoice choice;
    choice.hero = HeroType::VIPER_0b;
    choice.skills = {SkillType::LASER};
    // One skill is enough here: a choice may leave the second open, and only what it names is
    // compared with the roster.
    EXPECT_EQ(ChoiceOutsideRoster(choice, roster), "");
    choice.hero = HeroType::SABLE_5b;
    // The roster lists viper first, yet the message begins with redemption, so the names do not
    // follow the roster's order.
    EXPECT_EQ(ChoiceOutsideRoster(choice, roster),
              "the content has no hero \"sable\"; its heroes are redemption, viper");
    // The hero is cleared because sable would still be outside the roster and could be reported in
    // place of the skill.
    choice.hero.reset();
    choice.skills = {SkillType::SHIELD, SkillType::INVISIBLE};
    EXPECT_EQ(ChoiceOutsideRoster(choice, roster),
              "the content has no selectable skill \"invisible\"; its skills are shield, laser");
}

TEST(MatchChoice, AWrongNameIsToldWithTheRostersNamesOnly) {
    using Lockstep::HeroType, Lockstep::SkillType;
    Lockstep::MatchRoster roster;
    roster.heroes = {HeroType::VIPER_0b, HeroType::REDEMPTION_0a};
    roster.skills = {SkillType::SHIELD, SkillType::LASER};
    MatchChoice choice;
    // With a roster passed in, the message offers only its heroes. Without one, as in the first
    // test, it also names sable, which this roster lacks.
    EXPECT_EQ(ReadMatchChoice("solo", "bogus", "", "blue", choice, &roster),
              "\"bogus\" is no hero; the heroes are redemption, viper");
    EXPECT_EQ(ReadMatchChoice("solo", "", "zz", "blue", choice, &roster),
              "\"zz\" is no skill; the skills are shield, laser");
}

TEST(MatchChoice, SidesAndSkinsAreThoseTheModeAndHeroHave) {
    struct Case {
        Lockstep::InGameMode mode;
        int side;
        const char* problem;
    };
    for (const auto& [mode, side, problem] : {
             // The cases sit at the edges of each range: for king side 8 is the last that passes
             // and 9 the first that fails, and side 0 for squad tries the lower end.
             Case{Lockstep::InGameMode::TEAM_COLLECT_STAR, 2, ""},
             Case{Lockstep::InGameMode::TEAM_COLLECT_STAR, 3,
                  "team-star has the sides blue (1) and red (2); side 3 is not one"},
             Case{Lockstep::InGameMode::KING, 8, ""},
             Case{Lockstep::InGameMode::KING, 9, "king has the sides 1 to 8; side 9 is not one"},
             Case{Lockstep::InGameMode::SOLO_SURVIVAL, 12, ""},
             Case{Lockstep::InGameMode::DUAL_SURVIVAL, 7, "duo has the sides 1 to 6; side 7 is not one"},
             Case{Lockstep::InGameMode::SQUAD_SURVIVAL, 0,
                  "squad has the sides blue (1) and red (2); side 0 is not one"},
         }) {
        MatchChoice choice;
        choice.mode = mode;
        choice.side = static_cast<Lockstep::TeamId>(side);
        EXPECT_EQ(SideOutsideMode(choice), problem) << side;
    }
    const std::map<Lockstep::HeroType, std::vector<int32_t>> offered = {{Lockstep::HeroType::VIPER_0b, {0, 1}},
                                                                        {Lockstep::HeroType::MORTAR_0e, {1}}};
    EXPECT_EQ(SkinOutsideHero(Lockstep::HeroType::VIPER_0b, 1, offered), "");
    EXPECT_EQ(SkinOutsideHero(Lockstep::HeroType::VIPER_0b, 0, offered), "");
    EXPECT_EQ(SkinOutsideHero(Lockstep::HeroType::VIPER_0b, 2, offered), "viper has no skin 2; its skins are 0, 1");
    // Mortar's list holds only skin 1, but the message gives 0 and 1: skin 0 belongs to a hero
    // even where the list leaves it out. Sable has no list at all and still has skin 0.
    EXPECT_EQ(SkinOutsideHero(Lockstep::HeroType::MORTAR_0e, 3, offered), "mortar has no skin 3; its skins are 0, 1");
    EXPECT_EQ(SkinOutsideHero(Lockstep::HeroType::SABLE_5b, 1, offered), "sable has no skin 1; its skins are 0");
}

// A new player who owns the starter hero and Viper, and whose saved choices give Viper laser and shield.
class PlayersOwnChoice : public ::testing::Test {
protected:
    PlayersOwnChoice() {
        user.SetConfig(&config);
        DTPlayerHeroModel starter, viper;
        // Type 0 is the starter hero, REDEMPTION_0a in the tests below. No skills are saved for it
        // here; only Viper gets a saved pair.
        starter.typeID = 0;
        starter.state = viper.state = 1;
        starter.level = viper.level = 1;
        viper.typeID = static_cast<int32_t>(Lockstep::HeroType::VIPER_0b);
        user.AddHeroesData({starter, viper});
        saved.SetSkillsByHero(
            viper.typeID, GameMode::RANKED,
            {static_cast<int32_t>(Lockstep::SkillType::LASER), static_cast<int32_t>(Lockstep::SkillType::SHIELD)});
    }
    // Works on a copy and passes the request along unchanged, so that TakePlayersChoice can tell
    // what was asked for from what it has filled in itself.
    MatchChoice Taken(const MatchChoice& asked) {
        MatchChoice choice = asked;
        TakePlayersChoice(choice, asked, user, saved);
        return choice;
    }
    // Returns a reference, so a test's assignments change the very player that Taken reads.
    MainPlayer& Player() { return user.GetMainPlayer(); }

    // The user keeps a pointer to this config, so it is declared first and destroyed last.
    GameDataConfig config = GameDataConfig::Load(TableSource(std::filesystem::path(FRACAS_CONTENT_FILES) / "tables"));
    ApplicationUser user{[] { return 0.0; }, Rules::ProfileLevels::FromRows({{1, 100}})};
    UserInGameHeroInfoManager saved{std::filesystem::temp_directory_path() / "fracas-no-save"};
};

TEST_F(PlayersOwnChoice, AMatchWithoutCommandLineChoicesPlaysThePlayersHeroSkillsAndSkin) {
    using Lockstep::HeroType, Lockstep::SkillType;
    Player().heroUsing = 0;
    Player().skillOne = 1;
    Player().skillTwo = 2;
    MatchChoice fresh = Taken({});
    EXPECT_EQ(fresh.hero, HeroType::REDEMPTION_0a) << "a new player plays the starter hero";
    EXPECT_EQ(fresh.skills, (std::vector<SkillType>{SkillType(1), SkillType(2)}));
    EXPECT_EQ(fresh.skin, 0);

    Player().heroUsing = static_cast<int32_t>(HeroType::VIPER_0b);
    Player().skillOne = static_cast<int32_t>(SkillType::INVISIBLE);
    Player().skillTwo = static_cast<int32_t>(SkillType::SHIELD);
    // The skin in use is stored as hero id times 100 plus skin number, so a hero with id 5 wearing
    // skin 2 would give 502. The hero part tells whose skin it is.
    Player().skinUsing = Player().heroUsing * 100 + 2;
    MatchChoice own = Taken({});
    EXPECT_EQ(own.hero, HeroType::VIPER_0b);
    EXPECT_EQ(own.skills, (std::vector<SkillType>{SkillType::INVISIBLE, SkillType::SHIELD}));
    EXPECT_EQ(own.skin, 2);

    // A hero the player no longer may play gives way to the starter hero with the starter's saved skills.
    Player().heroUsing = static_cast<int32_t>(HeroType::MORTAR_0e);
    // Mortar is not among the heroes added in the fixture, so both the hero and its skin must be
    // given up.
    Player().skinUsing = Player().heroUsing * 100 + 1;
    MatchChoice lost = Taken({});
    EXPECT_EQ(lost.hero, HeroType::REDEMPTION_0a);
    EXPECT_EQ(lost.skills, (std::vector<SkillType>{SkillType(1), SkillType(2)}));
    EXPECT_EQ(lost.skin, 0) << "another hero's skin is not worn";
}

TEST_F(PlayersOwnChoice, TheCommandLinesChoicesWin) {
    using Lockstep::HeroType, Lockstep::SkillType;
    Player().heroUsing = static_cast<int32_t>(HeroType::VIPER_0b);
    // Viper's skin 2 is worn in this test, so the skin of 0 expected below shows that it does not
    // pass to the hero asked for.
    Player().skinUsing = Player().heroUsing * 100 + 2;
    MatchChoice asked;
    asked.hero = HeroType::REDEMPTION_0a;
    asked.skills = {SkillType::LASER};
    MatchChoice both = Taken(asked);
    EXPECT_EQ(both.hero, HeroType::REDEMPTION_0a);
    EXPECT_EQ(both.skin, 0);
    EXPECT_EQ(both.skills, asked.skills) << "a skill left open stays drawn from the seed";

    asked.hero = HeroType::VIPER_0b;
    asked.skills.clear();
    // The pair is the one the fixture saved for Viper, in the saved order. The player's skillOne
    // and skillTwo are not set in this test.
    EXPECT_EQ(Taken(asked).skills, (std::vector<SkillType>{SkillType::LASER, SkillType::SHIELD}))
        << "a hero named alone brings its saved skills";
    MatchChoice skin;
    // Only the skin is asked for: 1 wins over the worn 2, while the hero still comes from the
    // player.
    skin.skin = 1;
    EXPECT_EQ(Taken(skin).skin, 1);
    EXPECT_EQ(Taken(skin).hero, HeroType::VIPER_0b);
}

}  // namespace
}  // namespace Game
