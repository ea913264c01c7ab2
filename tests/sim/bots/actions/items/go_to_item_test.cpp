/*
 * Tests the walks to a chosen EXP item, to a normal star and to the fallen super star. The
 * precondition decides whether the bot is fit to go and prepares the entity, InitPerform sets the
 * walking target or picks a jump, and Run ticks the action to its end. The three calls share one
 * entity, so they must come in that order with the same object.
 */
#include "sim/bots/actions/items/go_to_item.h"

#include "tests/sim/bots/actions/action_fixture.h"

namespace Lockstep::test {
namespace {

// The item is placed but not assigned to any focus. Each test writes it into the field its action
// reads, which lets the first check below run without an EXP choice.
struct ItemFixture : ActionFixture {
    BaseItemDynamic* item = nullptr;
    explicit ItemFixture(BotLevel level = BotLevel::GOLD) {
        Begin(level);
        item = &TakeableItem({FP::_0, FP::FromInt(4)});
    }
};

TEST(GoToItem, ExpAndStarNeedTheirItemAndAFitBot) {
    const QGoToExp exp;
    const QGoToNormalStar star;
    ItemFixture f;
    EXPECT_FALSE(exp.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain)) << "no EXP chosen";
    f.brain->Fields.expFocus = f.item->EntityRef();
    f.hero->Fields.HeroRole = static_cast<uint8_t>(HeroRole::ASSASIN);
    f.hero->HeroUpgrade.Level = FP::_2;
    QGoapActionEntity& entity = f.Entity();
    EXPECT_TRUE(exp.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
    EXPECT_EQ(entity.QGoapActionData.cost, FP::_1) << "a young assassin farms cheaply";

    f.brain->Fields.starFocus = f.item->EntityRef();
    EXPECT_TRUE(star.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain));
    // 490 of 1000 is 49 %, which is too little for the star walk.
    f.hero->EntityHealthComponent.CurrentHealth = FP::FromInt(490);
    EXPECT_FALSE(star.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain)) << "at 49 % health";
    // Full health again, so that the next refusal is due to the carrier rule alone.
    f.hero->EntityHealthComponent.CurrentHealth = FP::FromInt(1000);
    f.hero->HeroScore.isHoldingSuper = true;
    f.setLogic->attack = false;
    EXPECT_FALSE(star.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain))
        << "a carrier whose logic says not to attack";
}

TEST(GoToItem, TheStarWalkEndsWhenTheStarIsGoneOrTheFocusInReach) {
    const QGoToNormalStar star;
    for (bool taken : {true, false}) {
        ItemFixture f;
        f.brain->Fields.starFocus = f.item->EntityRef();
        // The enemy starts far off, so the walk can begin; one of the two events below then ends
        // it. Both endings count as success.
        f.enemy->Transform2D.Position = {FP::FromInt(20), FP::_0};
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(star.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
        ASSERT_TRUE(star.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_EQ(f.hero->NavMeshAgent.Target, f.item->Transform2D.Position);
        if (taken) {
            f.item->ItemInfo.isDestroy = true;
        } else {
            f.enemy->Transform2D.Position = {FP::FromInt(3), FP::_0};
        }
        int ticks = 0;
        EXPECT_TRUE(f.Run(star, entity, 100, &ticks));
        EXPECT_LT(ticks, 20) << "ends at the first recheck";
    }
    ItemFixture f;
    QGoapActionEntity& entity = f.Entity();
    // Written by hand because this case skips the precondition. Destroy and the cleanup then leave
    // the entity with a reference to an item that no longer exists.
    entity.QGoapActionData.miniHPFocus = f.item->EntityRef();
    f.frame->Destroy(f.item);
    f.frame->PostSimulateCleanup();
    EXPECT_FALSE(star.InitPerform(*f.frame, *f.hero, entity, *f.brain)) << "an item gone before the walk";
}

TEST(GoToItem, TheSuperStarIsJumpedToWhenTheMoveSkillFitsTheDistance) {
    const QGoToSuperStar action;
    struct Case {
        const char* distance;
        bool jumps;
    };
    // With a move range of 6 the jump is chosen from 5 to 7 units, both ends included. At 4.9 the
    // jump would overshoot by more than one unit, at 7.1 it would fall short by more than one.
    for (const Case c : {Case{"1.5", false}, {"4.9", false}, {"5", true}, {"7", true}, {"7.1", false}}) {
        ItemFixture f;
        InertSkill& dash = f.NewSkill("dash");
        dash.BotSkillInfo.isMoveSkill = true;
        dash.Range = FP::FromInt(6);
        dash.BotSkillInfo.RangeMove = FP::FromInt(6);
        f.Arm(1, dash);
        f.item->Transform2D.Position = {FP::FromText(c.distance), FP::_0};
        f.frame->Global().gameController.SuperStar = RefCast<EntityRefBaseItemDynamic>(f.item->EntityRef());
        f.brain->BotWorldState.SuperstarHasFallen = true;
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(action.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
        ASSERT_TRUE(action.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        // A skill index of zero or more means a jump was picked, a negative one means the bot
        // walks.
        EXPECT_EQ(entity.QGoapActionData.currentSkillIndex >= 0, c.jumps) << c.distance;
        if (!c.jumps) {
            EXPECT_EQ(f.hero->NavMeshAgent.Target, f.item->Transform2D.Position) << "it walks";
            continue;
        }
        EXPECT_TRUE(f.Run(action, entity, 60));
        EXPECT_NE(f.hero->SkillButtonController.Skills(1).SkillState, SkillState::READY) << "the jump was cast";
    }
    ItemFixture f;
    f.brain->BotWorldState.SuperstarHasFallen = true;
    // The flag says a star has fallen, but the game controller holds no reference to one, so the
    // start fails.
    EXPECT_FALSE(action.InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain)) << "no super star on the ground";
}

}  // namespace
}  // namespace Lockstep::test
