/*
 * Plays out the rules of map objects on a real baked map: boxes and what they drop, bombs,
 * breakable environment objects and team base zones. BoxMatch sets up a survival match with fixed
 * drop tables, and BombMatch changes it so that broken boxes hatch bombs. The tests mostly call
 * the rule functions directly instead of ticking the whole match, then read the entity fields, the
 * frame's global counters and the events that the services counted. Assets must be registered and
 * linked before Start, which the fixtures take care of.
 */
#include <gtest/gtest.h>

#include "sim/core/frame/assets/bullet_data.h"
#include "sim/core/map/base_zone_rules.h"
#include "sim/core/map/boom_rules.h"
#include "sim/core/map/box_item_data.h"
#include "sim/core/map/envir_spec.h"
#include "sim/core/modes/mode_spawning.h"
#include "sim/core/modes/star_game_data.h"
#include "sim/core/modes/survival_game_data.h"
#include "tests/sim/core/modes/mode_fixture.h"

namespace Lockstep::test {
namespace {

// A bullet kind that only carries data; the environment reads its isEffEnv.
struct InertBulletData : BulletData {
    void Active(Frame&, Bullet&, FP, FPVector2) const override {}
    void Update(Frame&, Bullet&) const override {}
    void TriggerWithOthers(Frame&, Bullet&, Hero&, FP) const override {}
    void HandleTriggerWithEntity(Frame&, Entity&, Bullet&) const override {}
    void Move(Frame&, Bullet&) const override {}
    void DestroyBullet(Frame&, Bullet&) const override {}
    void EffectBulletOnHero(Frame&, Entity&, Bullet&, Skill*) const override {}
};

// A survival match whose box rules leave little to chance: two items per normal box, none from a
// big one and no bombs. Assets are registered first, then linked from the mode by guid, then
// tuned, and only then does the match start.
struct BoxMatch : ModeMatch<SoloSuvrivalGameData> {
    // These point at assets handed over to the database, so they must not be deleted here. They
    // are not const, so that a test can still change a rule after the match has started.
    NormalBoxItemData* box = nullptr;
    BigBoxItemData* bigBox = nullptr;
    BoomData* bomb = nullptr;

    explicit BoxMatch(void (*tune)(BoxMatch&) = nullptr) : ModeMatch("survival.txt", 2) {
        mode->ShrinkingInfo = {{FP::FromInt(10), FP::FromInt(10), FP::_0_50}};
        auto zone = std::make_unique<BaseZoneSpec>();
        AddAsset(assets, std::move(zone), "zone");
        mode->baseZoneInMap.Guid = "zone";
        auto b = std::make_unique<BoomData>();
        b->DamageExplosion = FP::FromInt(300);
        b->RadiusExplosion = FP::_2;
        b->boomShapeConfig = Shape2D::Circle(FP::_0_50);
        // AddAsset hands back a const reference. The object itself was created non-const, so
        // casting that away and writing through the pointer is allowed.
        bomb = const_cast<BoomData*>(&AddAsset(assets, std::move(b), "bomb"));
        auto normal = std::make_unique<NormalBoxItemData>();
        normal->ItemsWillDrop = {{ItemType::INCREASE_DMG_ITEM, 50}, {ItemType::INCREASE_MAX_HP_ITEM, 50}};
        // An entry is a count and its chance: two items at 100, so the roll cannot miss it. The
        // two item kinds above share the choice 50 to 50.
        normal->ItemsCountWillDrop = {{2, 100}};
        normal->percentDropBoom = FP::_0;
        normal->boomDataLink.Guid = "bomb";
        box = const_cast<NormalBoxItemData*>(&AddAsset(assets, std::move(normal), "box"));
        mode->BoxItemsSpec.Guid = "box";
        auto big = std::make_unique<BigBoxItemData>();
        big->ItemsCountWillDrop = {{0, 100}};
        bigBox = const_cast<BigBoxItemData*>(&AddAsset(assets, std::move(big), "big"));
        mode->BigBoxItemsSpec.Guid = "big";
        // Both kinds named in the drop table get a spec.
        for (ItemType t : {ItemType::INCREASE_DMG_ITEM, ItemType::INCREASE_MAX_HP_ITEM}) {
            AddSpec(MakeSpec<BoostItemSpec>(t));
        }
        // By now the three pointers are set, so tune may use them, and what it changes is in place
        // before Start.
        if (tune) tune(*this);
        Start();
    }
    // Gives the first box the frame iterates over. It throws when there is none, so a broken setup
    // fails the test at once instead of leading to a null access.
    BoxItem& FirstBox() {
        auto it = frame->GetAllBoxItems(false);
        if (!it.Next()) throw std::runtime_error("no box");
        return *it.Current;
    }
};

TEST(Boxes, EveryBoxSpawnerGetsAHittableRegisteredBox) {
    BoxMatch m;
    const auto boxes = m.All<BoxItem>([](BoxItem&) { return true; });
    ASSERT_EQ(boxes.size(), m.baked.spawners.BoxItemSpawners.size());
    const StaticArrayManager& table = m.frame->Global().EnvirArrayManager;
    for (BoxItem* b : boxes) {
        EXPECT_TRUE(b->EntityHealthComponent.CanTakeDamage);
        EXPECT_EQ(b->EntityHealthComponent.CurrentHealth, FP::FromInt(2000));
        ASSERT_GT(b->Fields.colliderID, 0);
        // The static table must lead from the collider back to the box that owns it. An id of zero
        // or less would mean that the box was not registered, hence the assertion first.
        EXPECT_EQ(table.staticStatus(b->Fields.colliderID), b->EntityRef());
    }
    EXPECT_EQ(m.frame->Global().SurvivalGameController.currentBigBoxInMap, m.baked.spawners.BigBoxSpawners.size());
}

TEST(Boxes, ABrokenBoxDropsItsRolledItemsAroundItAndWaitsForRemoval) {
    BoxMatch m;
    BoxItem& box = m.FirstBox();
    // Called directly, so no bullet or damage is needed to break the box.
    m.box->OnDestroyBoxItem(*m.frame, box);
    EXPECT_EQ(box.Fields.itemDrops, 2);
    EXPECT_TRUE(box.Fields.isDestroy);
    EXPECT_FALSE(box.EntityHealthComponent.CanTakeDamage);
    // The broken box stays in the frame with two seconds on its timer, and it can no longer be
    // damaged in that time.
    EXPECT_EQ(box.Fields.currentTimeDelay, FP::_2);
    EXPECT_EQ(m.services.Count("box destroyed"), 1);
    const auto drops = m.All<BaseItemDynamic>([](BaseItemDynamic&) { return true; });
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0]->Transform2D.Position, box.Transform2D.Position);
    // The first item lies where the box stood and the second half a unit away. The tolerance takes
    // up fixed-point rounding in the offset.
    EXPECT_NEAR(FPVector2::Distance(drops[1]->Transform2D.Position, box.Transform2D.Position).AsDouble(), 0.5, 0.01);
    EXPECT_EQ(m.frame->Global().SurvivalGameController.curDynamicItemsInMap, 2);
}

TEST(Boxes, ARollAboveTheCountTableDropsNothing) {
    // No roll can come in under a chance of -1, so the entry for three items is never taken and
    // the count stays zero. The box must still break and report it.
    BoxMatch m([](BoxMatch& b) { b.box->ItemsCountWillDrop = {{3, -1}}; });
    BoxItem& box = m.FirstBox();
    m.box->OnDestroyBoxItem(*m.frame, box);
    EXPECT_EQ(box.Fields.itemDrops, 0);
    EXPECT_EQ(m.services.Count("box destroyed"), 1);
}

TEST(Boxes, ABigBoxBrokenOutsideTheCircleKeepsItsSpawnerClosed) {
    BoxMatch m;
    SurvivalGameController& sc = m.frame->Global().SurvivalGameController;
    m.mode->SpawnBigBoxInMap(*m.frame);
    EXPECT_TRUE(sc.HasBigBoxInMap);
    // A waiting big box is told from the normal boxes by its running timer. The size check proves
    // that no normal box has one.
    auto big = m.All<BoxItem>([](BoxItem& b) { return b.Fields.currentTimeDelay > FP::_0; });
    ASSERT_EQ(big.size(), 1u);
    const int index = big[0]->Fields.BigBoxIndex;
    EXPECT_FALSE(sc.BigBoxAvaiable.IsSet(index));
    EXPECT_FALSE(big[0]->EntityHealthComponent.CanTakeDamage) << "a big box waits before it can be hit";
    // The radius is stored squared, and 1 is the same either way: the circle shrinks to one unit
    // round its centre, which leaves the big box outside.
    for (auto z = m.frame->GetAllBaseZones(false); z.Next();) z.Current->Fields.radius = FP::_1;
    m.bigBox->OnDestroyBoxItem(*m.frame, *big[0]);
    // Breaking the box clears the flag that one is on the map, but its spawner must not become
    // available again outside the circle.
    EXPECT_FALSE(sc.HasBigBoxInMap);
    EXPECT_FALSE(sc.BigBoxAvaiable.IsSet(index));
}

// The same match with the bomb chance raised to 100 percent, so that breaking a normal box gives a
// bomb.
struct BombMatch : BoxMatch {
    BombMatch() : BoxMatch([](BoxMatch& b) { b.box->percentDropBoom = FP::FromInt(100); }) {}
    // Breaks a box at the origin and returns its bomb. With the bomb starting there, a hero's X
    // coordinate is also its distance from the bomb.
    BoomEntity& Hatch() {
        BoxItem& target = FirstBox();
        target.Transform2D.Position = {};
        this->box->OnDestroyBoxItem(*frame, target);
        auto it = frame->GetAllBoomEntities(false);
        if (!it.Next()) throw std::runtime_error("no bomb");
        return *it.Current;
    }
    // Stands in for the match's own ticking of a bomb, for at most the given number of ticks. The
    // bomb is looked up before each one, so the loop ends as soon as it has gone. Steering happens
    // only in the moving state and comes before the update; with no hero found the bomb is updated
    // without being steered.
    void Run(BoomEntity& bomb, int ticks) {
        for (int i = 0; i < ticks && frame->GetBoomEntity(RefTo(bomb)); ++i) {
            const BoomState s = bomb.Fields.currentState;
            if (s == BoomState::MOVING) {
                if (Hero* target = FindClosestHero(*frame, bomb)) BoomSteer(*frame, bomb, target->Transform2D.Position);
            }
            BoomOnUpdate(*frame, bomb);
        }
    }
};

TEST(Bombs, ABombHatchesOnceChasesTheNearestHeroAndExplodesOnTouch) {
    BombMatch m;
    // The table is changed after the start and still counts, because it is read when the box
    // breaks. Of the three drops one becomes the bomb, which leaves two items.
    m.box->ItemsCountWillDrop = {{3, 100}};
    Hero& near = m.AddHero(TeamId::BLUE, 0);
    Hero& far = m.AddHero(TeamId::RED, 1);
    near.Transform2D.Position = {FP::FromInt(3), FP::_0};
    far.Transform2D.Position = {FP::FromInt(15), FP::_0};
    BoxItem& box = m.FirstBox();
    box.Transform2D.Position = {};
    m.box->OnDestroyBoxItem(*m.frame, box);
    EXPECT_TRUE(box.Fields.HasBoom);
    EXPECT_EQ(box.Fields.itemDrops, 2) << "one bomb a box; the other drops are items";
    auto it = m.frame->GetAllBoomEntities(false);
    ASSERT_TRUE(it.Next());
    BoomEntity& bomb = *it.Current;
    EXPECT_EQ(bomb.Fields.currentState, BoomState::DELAY);
    EXPECT_FALSE(bomb.EntityHealthComponent.CanTakeDamage);
    // The bomb waits two seconds before it moves; the extra tick lets the change of state happen.
    m.Run(bomb, m.TicksFor(2) + 1);
    EXPECT_EQ(bomb.Fields.currentState, BoomState::MOVING);
    EXPECT_TRUE(bomb.EntityHealthComponent.CanTakeDamage);
    m.Run(bomb, m.TicksFor(3));
    EXPECT_FALSE(m.frame->GetBoomEntity(RefTo(bomb)));
    EXPECT_EQ(bomb.Fields.targetHero, RefTo(near));
    // The near hero loses the 300 explosion damage from 1000. The far one started 15 units out,
    // well beyond the explosion radius of 2, and keeps full health.
    EXPECT_EQ(near.EntityHealthComponent.CurrentHealth, FP::FromInt(700));
    EXPECT_EQ(far.EntityHealthComponent.CurrentHealth, FP::FromInt(1000));
}

TEST(Bombs, ABombShotDownOrWithNobodyNearbyNeverExplodes) {
    for (bool shot : {true, false}) {
        BombMatch m;
        Hero& hero = m.AddHero(TeamId::BLUE, 0);
        // In the shot case the hero stands one unit away, inside the explosion radius, so a blast
        // would show in its health. In the other case 15 units is too far to be chosen as a
        // target.
        hero.Transform2D.Position = {shot ? FP::_1 : FP::FromInt(15), FP::_0};
        BoomEntity& bomb = m.Hatch();
        m.Run(bomb, m.TicksFor(2) + 1);
        if (shot) {
            DestroyBoomEntity(bomb, true);
        } else {
            EXPECT_EQ(bomb.Fields.currentState, BoomState::UPDATE_TARGET);
        }
        // Ten seconds are enough for the bomb to be gone in both cases, whether shot down or out
        // of targets.
        m.Run(bomb, m.TicksFor(10));
        EXPECT_FALSE(m.frame->GetBoomEntity(RefTo(bomb)));
        EXPECT_EQ(hero.EntityHealthComponent.CurrentHealth, FP::FromInt(1000)) << (shot ? "shot" : "fizzled");
    }
}

TEST(EnvironmentObjects, ObjectsRegisterTheirCollidersAndOnlyEnvironmentShotsBreakThem) {
    BoxMatch m;
    auto spec = std::make_unique<EnvirSpec>();
    const EnvirSpec& bush = AddAsset(m.assets, std::move(spec), "bush");
    Spawner s{};
    s.grassGroup = 3;
    s.DifferType = 2;
    s.isInverted = 1;
    s.collisionStaticIndex = 1400;
    EnvirObject& env = *NotNull(SpawnEnviroment(*m.frame, s, bush, 7));
    // ViewData packs three spawner fields into decimal digits: 3 x 1000 for the group, 2 x 10 for
    // DifferType and 1 for isInverted make 3021.
    EXPECT_EQ(env.Fields.ViewData, 3021);
    EXPECT_EQ(env.Fields.SpawnerIndex, 7);
    EXPECT_EQ(m.frame->Global().EnvirArrayManager.staticStatus(1400), env.EntityRef());

    auto soft = std::make_unique<InertBulletData>();
    auto hard = std::make_unique<InertBulletData>();
    // This flag is the one difference between the two kinds. The same bullet is used for both
    // hits, so nothing else can explain why the second one breaks the bush.
    hard->isEffEnv = true;
    const InertBulletData& softData = AddAsset(m.assets, std::move(soft), "soft");
    const InertBulletData& hardData = AddAsset(m.assets, std::move(hard), "hard");
    Bullet& bullet = *NotNull(m.frame->CreateBullet());
    bullet.Fields._BulletData = RefOf<BulletData>(&softData);
    bush.OnBulletTriggerEnv(*m.frame, env, bullet);
    EXPECT_FALSE(env.Fields.isDestroy);
    bullet.Fields._BulletData = RefOf<BulletData>(&hardData);
    bush.OnBulletTriggerEnv(*m.frame, env, bullet);
    EXPECT_TRUE(env.Fields.isDestroy);
    EXPECT_EQ(env.Fields.currentTime, FP::FromInt(5));

    // Zero means that the spawner has no static collider, and the object then gets -1 as its
    // collider id. Destroying it still marks it as destroyed, but logs an error about the id.
    s.collisionStaticIndex = 0;
    EnvirObject& loose = *NotNull(SpawnEnviroment(*m.frame, s, bush, 8));
    EXPECT_EQ(loose.Fields.colliderID, -1);
    bush.OnDestroyEnvir(*m.frame, loose);
    EXPECT_TRUE(loose.Fields.isDestroy);
    EXPECT_EQ(m.log.errors.back(), "bug colliderID");
}

TEST(BaseZones, EnemiesAreHurtMatesHealedAndTheRimCountsAsInside) {
    ModeMatch<TeamSuperStarGameData> m("team_star.txt");
    m.mode->StarSpawnAtTime = {1};
    auto spec = std::make_unique<BaseZoneSpec>();
    spec->ShapeConfig = Shape2D::Circle(FP::_2);
    AddAsset(m.assets, std::move(spec), "zone");
    m.mode->baseZoneInMap.Guid = "zone";
    m.Start();
    BaseZone* blueBase = nullptr;
    for (auto z = m.frame->GetAllBaseZones(false); z.Next();) {
        // Both teams have a zone on this map, so the blue one is picked by team and not by its
        // place in the iteration.
        if (z.Current->Fields.teamID == TeamId::BLUE) blueBase = z.Current;
    }
    ASSERT_NE(blueBase, nullptr);
    // A radius of 2 is kept as 4, ready to compare with squared distances.
    EXPECT_EQ(blueBase->Fields.radius, FP::FromInt(4)) << "stored squared";
    Hero& enemy = m.AddHero(TeamId::RED, 3);
    Hero& mate = m.AddHero(TeamId::BLUE, 0);
    Hero& carrier = m.AddHero(TeamId::BLUE, 1);
    const FPVector2 c = blueBase->Transform2D.Position;
    // Exactly on the rim: the squared distance 4 equals the stored 4, and this must count as
    // inside.
    enemy.Transform2D.Position = c + FPVector2{FP::_2, FP::_0};
    mate.Transform2D.Position = carrier.Transform2D.Position = c;
    mate.EntityHealthComponent.CurrentHealth = carrier.EntityHealthComponent.CurrentHealth = FP::FromInt(500);
    // Holding the super star bars a hero from healing in its own base, though it still counts as
    // being inside. Its health therefore stays at 500 while the mate's rises.
    carrier.HeroScore.isHoldingSuper = true;
    for (Hero* h : {&enemy, &mate, &carrier}) CheckPlayerInside(*m.frame, *blueBase, *h);
    EXPECT_TRUE(enemy.HeroAttr.IsInBaseZone);
    EXPECT_EQ(m.services.Count("zone damage"), 1);
    // A healing of more than 190 from 500 is asked for, not an exact sum.
    EXPECT_GT(mate.EntityHealthComponent.CurrentHealth, FP::FromInt(690));
    EXPECT_EQ(carrier.EntityHealthComponent.CurrentHealth, FP::FromInt(500));
    EXPECT_TRUE(carrier.HeroAttr.IsInBaseZone);
    EXPECT_TRUE(isPlayerCollisionBase(*m.frame, *blueBase, c.X + FP::FromInt(3), c.Y, FP::_1));
    EXPECT_FALSE(isPlayerCollisionBase(*m.frame, *blueBase, c.X + FP::FromInt(4), c.Y, FP::_0_50));
}

}  // namespace
}  // namespace Lockstep::test
