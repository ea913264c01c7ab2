/*
 * Checks which items a bot's sight puts in focus on star maps and survival maps, and when a focus
 * may be replaced. SightFixture registers one spec for each common kind and places items on the x
 * axis. A test places items, runs one update and compares the brain's focus fields with the
 * references that Place returned.
 */
#include <gtest/gtest.h>

#include "sim/bots/sensors/item_sight.h"
#include "sim/core/modes/item_specs.h"
#include "tests/sim/bots/bot_fixture.h"

namespace Lockstep::test {
namespace {

struct SightFixture : BotFixture {
    const ItemSpec* exp = nullptr;
    const ItemSpec* star = nullptr;
    const ItemSpec* crown = nullptr;
    const ItemSpec* super = nullptr;

    SightFixture() {
        exp = &Spec("exp", ItemType::EXP);
        star = &Spec("star", ItemType::NORMAL_STAR);
        crown = &Spec("crown", ItemType::CROW);
        super = &Spec("super", ItemType::SUPER_STAR);
    }
    // The asset store takes ownership and the returned reference points into it. Tests may add
    // further kinds after Start, as the survival case does.
    const ItemSpec& Spec(const std::string& name, ItemType type) {
        auto owned = std::make_unique<CommomItemSpec>();
        owned->ItemType = type;
        return AddAsset(assets, std::move(owned), "item-" + name);
    }
    EntityRef Place(const ItemSpec* spec, int x, bool canTake = true) {
        BaseItem& item = *NotNull(frame->CreateBaseItem());
        item.Transform2D.Position = FPVector2{FP::FromInt(x), FP::_0};
        item.ItemInfo._itemSpec = RefOf<ItemSpec>(spec);
        item.ItemInfo.canTakeItem = canTake;
        return item.EntityRef();
    }
};

TEST(ItemSight, StarMapsKeepTheNearestOfEachKindAndNeverTheSuperStar) {
    SightFixture f;
    f.Start();
    // The bot is at the origin, so the EXP items are 6, 3 and 1 units away. The nearest can't be
    // taken yet, which leaves the one at -3.
    f.Place(f.exp, 6);
    const EntityRef nearExp = f.Place(f.exp, -3);
    f.Place(f.exp, 1, false);  // not yet up for taking
    const EntityRef crown = f.Place(f.crown, 2);
    f.Place(f.star, 4);
    // Nearer than the crown at 2, so it would win the star focus if it were not left out.
    f.Place(f.super, 1);
    QBotSightItemMapStar sight;
    sight.OnUpdateSight(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.brain->Fields.expFocus, nearExp);
    EXPECT_EQ(f.brain->Fields.starFocus, crown) << "a crown counts as a star";
    EXPECT_EQ(f.brain->Fields.miniHPFocus, EntityRef::None);
}

TEST(ItemSight, EquallyNearItemsGoToTheLaterOne) {
    SightFixture f;
    f.Start();
    f.Place(f.exp, 2);
    // Both are 2 units away. An equal distance replaces the earlier find, so the order of placing
    // decides; a strict comparison would pick the other item.
    const EntityRef later = f.Place(f.exp, -2);
    QBotSightItemMapStar sight;
    sight.OnUpdateSight(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.brain->Fields.expFocus, later);
}

TEST(ItemSight, SurvivalMarksWhatLiesOutsideTheZoneForGood) {
    SightFixture f;
    f.Start();
    const ItemSpec* upgrade = &f.Spec("damage", ItemType::INCREASE_DMG_ITEM);
    const EntityRef inside = f.Place(upgrade, 4);
    const EntityRef outside = f.Place(upgrade, 6);  // no base zone: radius 5 round the origin
    // The bot stands right on the outside item, 2 units from the inside one, so the zone has to
    // outweigh distance for the inside item to win.
    f.hero->Transform2D.Position = FPVector2{FP::FromInt(6), FP::_0};
    QBotSightItemMapSurvival sight;
    sight.OnUpdateSight(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.brain->Fields.starFocus, inside);
    // The mark is written on the item itself and not in the brain, so it outlasts this look.
    EXPECT_TRUE(f.frame->GetBaseItem(RefCast<EntityRefBaseItem>(outside))->ItemInfo.WasMarkedCantLoop);
}

TEST(ItemSight, OnlyAnItemReplacesAFocus) {
    SightFixture f;
    f.Start();
    const EntityRef kept = f.Place(f.star, 2);
    EXPECT_TRUE(QBotSightItemLogic::CanSetNewFocus(*f.frame, EntityRef{}, kept));
    // The new item is farther away than the kept one and is still accepted: this check asks
    // whether there is an item, not which is nearer.
    EXPECT_TRUE(QBotSightItemLogic::CanSetNewFocus(*f.frame, kept, f.Place(f.exp, 3)));
    EXPECT_FALSE(QBotSightItemLogic::CanSetNewFocus(*f.frame, kept, EntityRef{})) << "a look that found nothing";
}

}  // namespace
}  // namespace Lockstep::test
