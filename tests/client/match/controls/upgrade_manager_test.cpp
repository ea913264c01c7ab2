/*
 * Checks the upgrade logic as plain values, with no scene or widgets: item names and bonus texts,
 * the button codes that upgrades travel as, levelling up, list selection and the glide curve. The
 * chooser is stateful, so its calls build on each other: it remembers the level reached and the
 * items still on offer.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "client/match/controls/upgrade_manager.h"
#include "sim/core/frame/globals/button_code.h"

namespace Game {
namespace {

TEST(ItemLevelConfig, NamesItsStatAndWritesItsBonus) {
    EXPECT_EQ((ItemLevelConfig{.type = StatUpgradeType::UpSpeed}).GetName(), "Speed up");
    EXPECT_EQ((ItemLevelConfig{.type = StatUpgradeType::UpArmor}).GetName(), "Armor");
    // A type without a stat name yields an empty string rather than an error.
    EXPECT_EQ((ItemLevelConfig{.type = static_cast<StatUpgradeType>(9)}).GetName(), "");
    EXPECT_EQ((ItemLevelConfig{.values = 0.05f}).BonusText(), "+5%");
    // A fraction of a percent is kept, while a whole one is written without decimals.
    EXPECT_EQ((ItemLevelConfig{.values = 0.125f}).BonusText(), "+12.5%");
}

// A skill button's upgrade is sent as the match's upgrade button of that skill.
TEST(StatUpgradeType, ASkillButtonsUpgradeTravelsAsItsUpgradeButton) {
    using Lockstep::ButtonCode;
    for (const auto& [button, code] : std::vector<std::pair<int, ButtonCode>>{
             {0, ButtonCode::UpgradeFury}, {1, ButtonCode::UpgradeSkill1}, {2, ButtonCode::UpgradeSkill2}})
        EXPECT_EQ(Lockstep::UpgradeButtonCode(static_cast<int32_t>(SkillUpgradeOf(button))), code) << button;
    EXPECT_EQ((ItemLevelConfig{.type = StatUpgradeType::UpFury}).GetName(), "") << "no stat item";
}

TEST(UpgradeManager, EachLevelUpAppliesAnItemAndOneRaisedPastFourLeavesTheOffer) {
    UpgradeManager chooser;
    std::vector<std::string> bonuses;
    // The first callback receives the offer by reference and leaves it alone, so the items stay in
    // the order listed here.
    chooser.Initiate(
        {{.type = StatUpgradeType::UpArmor, .currentLevelOfItem = 4, .values = 0.05f},
         {.type = StatUpgradeType::UpAtk, .currentLevelOfItem = 1, .values = 0.1f}},
        [](std::vector<ItemLevelConfig>&) {}, [&](const std::string& b) { bonuses.push_back(b); });
    chooser.HandleLevelUp(2);
    // The reported text has a space after the plus sign, unlike BonusText.
    EXPECT_EQ(bonuses, std::vector<std::string>{"+ 5% Armor"});
    ASSERT_EQ(chooser.Offer().size(), 1u) << "armour reached level 5 and left";
    EXPECT_EQ(chooser.Offer().front().type, StatUpgradeType::UpAtk);
    // Two level-ups at once are both applied.
    chooser.HandleLevelUp(4);
    // The argument is the level reached, not the number gained: going from 2 to 4 adds two bonuses
    // to the first one and takes the attack item from 1 to 3.
    EXPECT_EQ(bonuses.size(), 3u);
    EXPECT_EQ(chooser.Offer().front().currentLevelOfItem, 3);
}

TEST(ButtonSelectionController, ArrowsWalkTheListAndStopAtItsEnds) {
    ButtonSelectionController list(5, 0, 0.1f);
    list.Step(true, false, 0.016f);
    EXPECT_EQ(list.Index(), 0) << "held at the first";
    // Six steps are more than the four needed to reach index 4, so the extra ones test the stop.
    for (int i = 0; i < 6; ++i) list.Step(false, true, 0.016f);
    EXPECT_EQ(list.Index(), 4) << "held at the last";
    EXPECT_FLOAT_EQ(list.Target(), 0.0f);
    list.Step(true, true, 0.016f);
    EXPECT_EQ(list.Index(), 4) << "both at once do nothing";
    // Sixty idle steps, 0.96 s, let the scroll settle on its target of 0.
    for (int i = 0; i < 60; ++i) list.Step(false, false, 0.016f);
    EXPECT_NEAR(list.Scroll(), 0.0f, 1e-3f);
}

TEST(GlideToMiddle, FollowsTheSmootherstepAndEndsOnTheMiddle) {
    const glm::vec3 from{0.0f}, mid{10.0f, 0.0f, 0.0f};
    EXPECT_FLOAT_EQ(GlideToMiddle(from, mid, 0.5f, 1.0f).x, 5.0f);
    // 6t^5 - 15t^4 + 10t^3 at t = 0.25 is 0.103516. The halfway check alone could not tell this
    // curve from a straight line.
    EXPECT_NEAR(GlideToMiddle(from, mid, 0.25f, 1.0f).x, 10.0f * 0.103516f, 1e-3f);
    // Time past the duration is held at the end; unclamped, the polynomial at t = 2 would give 32
    // times the distance.
    EXPECT_EQ(GlideToMiddle(from, mid, 2.0f, 1.0f), mid);
}

}  // namespace
}  // namespace Game
