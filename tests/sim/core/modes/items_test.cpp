/*
 * Checks what happens when a hero collects an item: score and carry limits for stars, experience,
 * healing, a crown in the wrong mode, and a boost shared by two mates. Each test builds a match on
 * a baked map, adds heroes and hands an item to a hero through Touch, which runs the item spec's
 * collect code directly without movement or ticking. The results are then read from the hero, the
 * item's flags, the global score and the calls recorded by the fake services. Specs and mode
 * settings have to be in place before Start, because it hands the mode to the asset database and
 * creates the frame.
 */
#include <gtest/gtest.h>

#include "sim/core/modes/king_mode_game_data.h"
#include "sim/core/modes/mode_spawning.h"
#include "sim/core/modes/survival_game_data.h"
#include "tests/sim/core/modes/mode_fixture.h"

namespace Lockstep::test {
namespace {

// A team star match that is ready as soon as it is constructed. The star spec is kept aside
// because DropStar needs it to place a star belonging to a chosen team.
struct StarMatch : ModeMatch<TeamSuperStarGameData> {
    CommomItemSpec* star = nullptr;
    StarMatch() : ModeMatch("team_star.txt") {
        mode->StarSpawnAtTime = {1};
        star = &AddSpec(MakeSpec<CommomItemSpec>(ItemType::NORMAL_STAR));
        AddSpec(MakeSpec<CommomItemSpec>(ItemType::EXP));
        AddSpec(MakeSpec<CommomItemSpec>(ItemType::NORMAL_HP));
        Start();
    }
    BaseItemDynamic& DropStar(TeamId team) {
        return *NotNull(mode->SpawnDynamicStarOnMap(*frame, *star, {}, {}, team));
    }
};

TEST(Items, StarsScoreOnlyForTheOtherTeamAndACarrierHoldsNineAtMost) {
    struct Case {
        TeamId starTeam;
        int16_t carried;
        int16_t carriedAfter;
        int score;
    };
    // Blue touches each star. A red star takes 0 carried to 1 and scores 1; with 9 carried the
    // count stays at 9 but the point is still given; a blue star leaves 3 carried and scores 0.
    for (auto [starTeam, carried, carriedAfter, score] :
         {Case{TeamId::RED, 0, 1, 1}, {TeamId::RED, 9, 9, 1}, {TeamId::BLUE, 3, 3, 0}}) {
        StarMatch m;
        Hero& blue = m.AddHero(TeamId::BLUE, 0);
        blue.HeroScore.currentStars = carried;
        BaseItemDynamic& s = m.DropStar(starTeam);
        m.Touch(s, blue);
        EXPECT_EQ(blue.HeroScore.currentStars, carriedAfter);
        EXPECT_EQ(blue.HeroScore.totalStar, score);
        EXPECT_EQ(m.frame->Global().gameController.gameScore.teamBlueScore, FP::FromInt(score));
        EXPECT_TRUE(s.ItemInfo.isDestroy);
        // The fake service writes the item type's number after the word, so this expectation also
        // depends on the numeric value of the enum.
        EXPECT_EQ(m.services.Count("collect 2"), 1) << "the own team's star is taken too";
    }
}

TEST(Items, APickUpTouchedByTwoHeroesInOneTickGoesToTheFirstOnly) {
    StarMatch m;
    Hero& a = m.AddHero(TeamId::BLUE, 0);
    Hero& b = m.AddHero(TeamId::BLUE, 1);
    const ItemSpec* exp = m.mode->GetItemConfig(*m.frame, ItemType::EXP);
    BaseItemDynamic& item = *NotNull(SpawnDynamicItem(*m.frame, {}, *exp));
    // No item pass runs in this test, so the flags that show the item and make it collectable are
    // set by hand.
    item.ItemInfo.isDestroy = false;
    item.ItemInfo.canTakeItem = true;
    item.ItemInfo.Value = 50;
    m.Touch(item, a);
    m.Touch(item, b);
    EXPECT_EQ(a.HeroUpgrade.Exp, FP::FromInt(50));
    // The first touch marks the item as gone within the same tick, so the second must add neither
    // experience nor another collect call.
    EXPECT_EQ(b.HeroUpgrade.Exp, FP::_0);
    EXPECT_EQ(m.services.Count("collect"), 1);
}

TEST(Items, HealthStaysForAHeroAtFullHealthAndHealsAQuarterOtherwise) {
    StarMatch m;
    Hero& hero = m.AddHero(TeamId::BLUE, 0);
    auto items = m.All<BaseItem>([](BaseItem&) { return true; });
    BaseItem* hp = nullptr;
    for (BaseItem* i : items) {
        const ItemSpec* spec = m.frame->FindAsset(i->ItemInfo._itemSpec);
        if (spec && spec->ItemType == ItemType::NORMAL_HP) hp = i;
    }
    ASSERT_NE(hp, nullptr);
    // Static pick-ups start hidden after the map is filled, so this one is shown by hand before
    // the first touch.
    hp->ItemInfo.isDestroy = false;
    m.Touch(*hp, hero);
    EXPECT_FALSE(hp->ItemInfo.isDestroy);
    // At 1000 of 1000 health the first touch was refused and the item stayed. Now 500 plus a
    // quarter of the 1000 maximum gives 750, and the item is used up.
    hero.EntityHealthComponent.CurrentHealth = FP::FromInt(500);
    m.Touch(*hp, hero);
    EXPECT_EQ(hero.EntityHealthComponent.CurrentHealth, FP::FromInt(750));
    EXPECT_TRUE(hp->ItemInfo.isDestroy);
    EXPECT_FALSE(hp->ItemInfo.canTakeItem);
}

TEST(Items, ACrownOutsideTheKingModeIsLoggedAndStays) {
    StarMatch m;
    Hero& hero = m.AddHero(TeamId::BLUE, 0);
    auto crownSpec = MakeSpec<CrownItemSpec>(ItemType::CROW);
    BaseItemDynamic& crown = m.DropStar(TeamId::NONE);
    // The crown spec is never added to the assets. Its collect code is called directly on an item
    // that was spawned as a star, since Touch would look up the star's own spec instead.
    crownSpec->OnHeroCollectItem(*m.frame, crown.ItemInfo, hero, crown.EntityRef());
    EXPECT_FALSE(crown.ItemInfo.isDestroy);
    EXPECT_EQ(hero.HeroScore.currentStars, 0);
    ASSERT_FALSE(m.log.errors.empty());
    // The text is compared character by character, including its double space, so rewording the
    // log message breaks this test.
    EXPECT_EQ(m.log.errors.back(), "Play mode king but dont have  king mode game data");
}

TEST(Items, ADuoBoostReachesBothMatesOnceEvenWhenOneIsDown) {
    ModeMatch<TeamSurvivalGameData> m("survival.txt", 4);
    auto& boost = m.AddSpec(MakeSpec<BoostItemSpec>(ItemType::INCREASE_DMG_ITEM));
    boost.bonus_Value = FP::_0_10;
    boost.isDestroyAfterCollect = true;
    m.mode->gameMode = InGameMode::DUAL_SURVIVAL;
    m.mode->ShrinkingInfo = {{FP::FromInt(10), FP::FromInt(10), FP::_0_20}};
    m.Start();
    Hero& a = m.AddHero(TeamId::BLUE, 0);
    Hero& b = m.AddHero(TeamId::BLUE, 1);
    Hero& enemy = m.AddHero(TeamId::RED, 2);
    // The mate is down before the pick-up and must still receive the boost.
    b.HeroStats.IsDie = true;
    BaseItemDynamic& item = *NotNull(SpawnDynamicItem(*m.frame, {}, boost));
    // The item carries the bonus as a whole percentage: 0.10 becomes 10.
    EXPECT_EQ(item.ItemInfo.Value, 10);
    EXPECT_EQ(m.frame->Global().SurvivalGameController.curDynamicItemsInMap, 1);
    item.ItemInfo.isDestroy = false;
    m.Touch(item, a);
    m.Touch(item, enemy);  // the same tick: already gone
    for (Hero* h : {&a, &b}) {
        EXPECT_EQ(h->SurvivalInfor.dmgItemsPicked, 1);
        EXPECT_EQ(h->HeroStats.tempBonus.TempBonusDamage, FP::_1 + FP::_0_10);
    }
    EXPECT_EQ(enemy.SurvivalInfor.dmgItemsPicked, 0);
    // The counter went from 0 to 1 at the spawn and back to 0 at the pick-up. The enemy's late
    // touch must not lower it again.
    EXPECT_EQ(m.frame->Global().SurvivalGameController.curDynamicItemsInMap, 0);
}

}  // namespace
}  // namespace Lockstep::test
