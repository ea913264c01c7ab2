#include "client/match/flow/match_choice.h"

#include <gtest/gtest.h>

#include "sim/match/match_assembly.h"

namespace Game {
namespace {

TEST(MatchChoice, ReadsShortAndFullNamesAndTellsWhatItKnowsOtherwise) {
    MatchChoice choice;
    EXPECT_EQ(ReadMatchChoice("solo", "viper", "shield,9", "red", choice), "");
    EXPECT_EQ(choice.mode, Lockstep::InGameMode::SOLO_SURVIVAL);
    EXPECT_EQ(choice.hero, Lockstep::HeroType::VIPER_0b);
    ASSERT_EQ(choice.skills.size(), 2u);
    EXPECT_EQ(choice.skills[0], Lockstep::SkillType::SHIELD);
    EXPECT_EQ(choice.side, Lockstep::TeamId::RED);
    EXPECT_EQ(ReadMatchChoice("king", "VIPER_0b", "", "blue", choice), "");

    // A wrong word names the words that would have been understood.
    const std::string hero = ReadMatchChoice("solo", "3", "", "blue", choice);
    EXPECT_NE(hero.find("\"3\" is no hero"), std::string::npos) << hero;
    EXPECT_NE(hero.find("viper"), std::string::npos) << hero;
    EXPECT_NE(hero.find("sable"), std::string::npos) << hero;
    const std::string skill = ReadMatchChoice("solo", "", "zz", "blue", choice);
    EXPECT_NE(skill.find("\"zz\" is no skill"), std::string::npos) << skill;
    EXPECT_NE(skill.find("shield"), std::string::npos) << skill;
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
    EXPECT_EQ(ChoiceOutsideRoster(choice, roster), "");
    choice.hero = HeroType::SABLE_5b;
    EXPECT_EQ(ChoiceOutsideRoster(choice, roster),
              "the content has no hero \"sable\"; its heroes are redemption, viper");
    choice.hero.reset();
    choice.skills = {SkillType::SHIELD, SkillType::INVISIBLE};
    EXPECT_EQ(ChoiceOutsideRoster(choice, roster),
              "the content has no selectable skill \"invisible\"; its skills are shield, laser");
}

}  // namespace
}  // namespace Game
