#include "sim/bots/actions/moves/early_game_moves.h"

#include "sim/core/modes/item_specs.h"
#include "tests/sim/bots/actions/moves/move_fixture.h"

namespace Lockstep::test {
namespace {

// The blue bot at (-4, 0) with the red enemy far off, on a map with experience orbs.
struct FarmFixture : MoveFixture {
    const ItemSpec* exp = nullptr;
    const QMoveCollectExpEarlyGame move;
    FarmFixture() {
        auto owned = std::make_unique<CommomItemSpec>();
        owned->ItemType = ItemType::EXP;
        exp = &AddAsset(assets, std::move(owned), "item-exp");
        hero->HeroUpgrade.Level = FP::_1;
        frame->Global().gameController.MaxHeroLevelInMap = 2;
        enemy->Transform2D.Position = {FP::FromInt(20), FP::_0};
    }
    BaseItem& Orb(int x, int y, TeamId side = TeamId::BLUE) {
        BaseItem& item = *NotNull(frame->CreateBaseItem());
        item.Transform2D.Position = {FP::FromInt(x), FP::FromInt(y)};
        item.ItemInfo._itemSpec = RefOf<ItemSpec>(exp);
        item.ItemInfo.canTakeItem = true;
        item.ItemInfo.teamIDBelong = side;
        return item;
    }
    // A team-mate at the point, walking toward the other point.
    Hero& MateWalking(FPVector2 at, FPVector2 toward) {
        Hero& m = Mate(at);
        m.DynamicBody.Velocity = (toward - at).Normalized() * FP::_2;
        return m;
    }
    bool Start(QGoapActionEntity& entity) {
        return move.CheckProceduralPrecondition(*frame, *hero, entity, *brain) &&
               move.InitPerform(*frame, *hero, entity, *brain);
    }
    int16_t Mode(const QGoapActionEntity& entity) const { return entity.QGoapActionData.currentSkillIndex; }
};

TEST(EarlyGameMove, OnlyLowHeroesWithAnOrbAboutArePlanned) {
    struct Case {
        int level, highest;
        bool orb, planned;
    };
    for (const Case c : {Case{1, 1, true, true},
                         {1, 1, false, false},
                         {2, 2, true, false},
                         {2, 3, true, true},
                         {3, 3, true, false},
                         {3, 4, true, true},
                         {4, 6, true, false}}) {
        FarmFixture f;
        f.hero->HeroUpgrade.Level = FP::FromInt(c.level);
        f.frame->Global().gameController.MaxHeroLevelInMap = static_cast<uint8_t>(c.highest);
        if (c.orb) f.brain->Fields.expFocus = f.Orb(-4, 5).EntityRef();
        EXPECT_EQ(f.move.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain), c.planned)
            << c.level << " of " << c.highest << (c.orb ? "" : ", no orb");
    }
    EXPECT_TRUE(QMoveCollectExpEarlyGame{}.PreCheckProceduralPrecondition(QWorldState::MOVE_FALL_BACK));
}

TEST(EarlyGameMove, BothOwnSideSearchesPickTheFarthestOrb) {
    FarmFixture f;
    const Hero& mate = f.MateWalking({FP::FromInt(-4), FP::_2}, {FP::FromInt(-4), FP::FromInt(9)});
    f.Orb(-4, 2);
    BaseItem& far = f.Orb(1, 0);
    f.Orb(-4, 8, TeamId::RED);                   // farther, but the enemy's
    f.Orb(-12, 0).ItemInfo.canTakeItem = false;  // farther, but not up yet
    EXPECT_EQ(QMoveCollectExpEarlyGame::FindNearestExpCanFocus(*f.frame, *f.hero), &far);
    EXPECT_EQ(QMoveCollectExpEarlyGame::FindHighestExpCanFocus(*f.frame, *f.hero, mate), &far);
    BaseItem& ahead = f.Orb(-4, 12);  // farthest of all, straight where the mate walks
    EXPECT_EQ(QMoveCollectExpEarlyGame::FindNearestExpCanFocus(*f.frame, *f.hero), &ahead);
    EXPECT_EQ(QMoveCollectExpEarlyGame::FindHighestExpCanFocus(*f.frame, *f.hero, mate), &far);
}

TEST(EarlyGameMove, TheBotTakesItsOrbUnlessAMateIsOnIt) {
    // No mate on the orb: the bot walks to it itself.
    {
        FarmFixture f;
        BaseItem& orb = f.Orb(-4, 5);
        f.brain->Fields.expFocus = orb.EntityRef();
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(f.Start(entity));
        EXPECT_EQ(entity.QGoapActionData.miniHPFocus, orb.EntityRef());
        EXPECT_EQ(f.Target(), orb.Transform2D.Position);
        EXPECT_EQ(f.Mode(entity), QMoveCollectExpEarlyGame::kNormal);
    }
    // A mate nearer the orb and walking at it: the farthest orb of the side
    // it is not walking toward, followed through the rechecks.
    {
        FarmFixture f;
        BaseItem& orb = f.Orb(-4, 5);
        f.brain->Fields.expFocus = orb.EntityRef();
        f.MateWalking({FP::FromInt(-4), FP::_2}, orb.Transform2D.Position);
        BaseItem& other = f.Orb(-1, -3);
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(f.Start(entity));
        EXPECT_EQ(entity.QGoapActionData.miniHPFocus, other.EntityRef());
        EXPECT_EQ(f.Target(), other.Transform2D.Position);
        ASSERT_TRUE(f.move.CheckIntervalAction(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_EQ(f.Target(), other.Transform2D.Position);
    }
    // Only the mate's orb on the side: the nearest orb of either side off
    // the mates' ways, and that one, not the mate's, is followed.
    {
        FarmFixture f;
        BaseItem& orb = f.Orb(-4, 5);
        f.brain->Fields.expFocus = orb.EntityRef();
        f.MateWalking({FP::FromInt(-4), FP::_2}, orb.Transform2D.Position);
        BaseItem& theirs = f.Orb(2, 0, TeamId::RED);
        f.Orb(6, 0, TeamId::RED);
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(f.Start(entity));
        EXPECT_EQ(f.Target(), theirs.Transform2D.Position);
        ASSERT_TRUE(f.move.CheckIntervalAction(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_EQ(f.Target(), theirs.Transform2D.Position);
    }
}

TEST(EarlyGameMove, ATakenOrbStartsASearchThatEndsAtTheNextOrb) {
    FarmFixture f;
    BaseItem& orb = f.Orb(-4, 5);
    f.brain->Fields.expFocus = orb.EntityRef();
    QGoapActionEntity& entity = f.Entity();
    ASSERT_TRUE(f.Start(entity));
    orb.ItemInfo.canTakeItem = false;  // taken: it comes back later
    BaseItem& next = f.Orb(-7, -2, TeamId::RED);
    ASSERT_TRUE(f.move.CheckIntervalAction(*f.frame, *f.hero, entity, *f.brain));
    EXPECT_EQ(f.Mode(entity), QMoveCollectExpEarlyGame::kSearching);
    EXPECT_EQ(f.Target(), next.Transform2D.Position);
    // At the search point the farthest orb of the bot's side is the next walk.
    f.hero->Transform2D.Position = next.Transform2D.Position;
    BaseItem& own = f.Orb(0, 6);
    f.Orb(-6, -1);
    ASSERT_TRUE(f.move.CheckIntervalAction(*f.frame, *f.hero, entity, *f.brain));
    EXPECT_EQ(f.Mode(entity), QMoveCollectExpEarlyGame::kNormal);
    EXPECT_EQ(entity.QGoapActionData.miniHPFocus, own.EntityRef());
    EXPECT_EQ(f.Target(), own.Transform2D.Position);
    // With every orb taken nothing is left to farm: the move ends.
    for (auto it = f.frame->GetAllBaseItems(false); it.Next();) it.Current->ItemInfo.canTakeItem = false;
    ASSERT_TRUE(f.move.CheckIntervalAction(*f.frame, *f.hero, entity, *f.brain));
    EXPECT_TRUE(entity.QGoapActionData.wasDone);
}

TEST(EarlyGameMove, ItShootsTheNearestVisibleEnemyInReachOnTheWay) {
    struct Case {
        int enemyX;
        bool blocked, projectile, fires;
    };
    for (const Case c :
         {Case{0, false, false, true}, {3, false, false, false}, {0, true, false, false}, {0, true, true, true}}) {
        FarmFixture f;
        f.brain->Fields.expFocus = f.Orb(-4, 5).EntityRef();
        f.enemy->Transform2D.Position = {FP::FromInt(c.enemyX), FP::_0};  // 4 or 7 units off, reach 5
        f.brain->BotSensor.listInfoEnemies[0].WasBlockByObstacle = c.blocked;
        f.brain->Fields.IsProjectileAttack = c.projectile;
        EXPECT_EQ(QMoveCollectExpEarlyGame::GetNearestEnemyCanAttack(*f.frame, *f.hero, *f.brain) != nullptr, c.fires);
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(f.Start(entity));
        ASSERT_TRUE(f.move.CheckIntervalAction(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_EQ(f.hero->Weapon.IsFiring, c.fires)
            << c.enemyX << (c.blocked ? " blocked" : "") << (c.projectile ? " lobbed" : "");
        if (c.fires) {
            EXPECT_EQ(f.hero->Weapon.PosFire, f.enemy->Transform2D.Position);
        }
    }
}

}  // namespace
}  // namespace Lockstep::test
