/*
 * Checks how the sights of the hero roles score enemies and team-mates, choose a focus, find cover
 * and decide on skills and dashes. The arenas build on one another: the first adds sensor records
 * and sight radii, the others add rocks or the bases and settings for a marksman. Begin comes
 * before Foe and Mate, since Foe copies the bot's level into the enemy it sets up. A test then
 * calls one sight method and reads the outcome from its return value, the brain's fields or an
 * enemy's record.
 */
#include <gtest/gtest.h>

#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/sensor_assets.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/records/constant.h"
#include "tests/sim/bots/actions/action_fixture.h"

namespace Lockstep::test {
namespace {

// A blue bot at the origin (sight 3 and 6) facing red bots of its own level,
// on a map whose obstacles the test may place before Begin.
struct SightArena : ActionFixture {
    // The geometry keeps pointers to this set and to the layers, so the arena must stay where it
    // was built: a copy would still point into the first one.
    StaticColliderSet statics;
    PhysicsLayers layers;
    // In step with the sensor's list: foes[i] is described by listInfoEnemies[i].
    std::vector<Hero*> foes;

    explicit SightArena(std::vector<StaticColliderData> colliders = {}) : statics(std::move(colliders)) {
        std::vector<std::string> names(TagManager::Names.begin(), TagManager::Names.end());
        layers = PhysicsLayers(names);
        geometry.Statics = &statics;
        geometry.Layers = &layers;
    }

    void Begin(BotLevel level = BotLevel::SILVER, HeroRole role = HeroRole::ASSASIN) {
        ActionFixture::Begin(level);
        hero->Fields.HeroRole = static_cast<uint8_t>(role);
        brain->Fields.CloseSightRadius = FP::FromInt(3);
        brain->Fields.FarSightRadius = FP::FromInt(6);
        // The same layer that Rock puts its colliders on, so the rocks count as obstacles.
        frame->Global().gameController.layerObstacle = TagManager::Mask(TagManager::OBTACLES);
    }

    // The next enemy bot in the sensor's records: the fixture's enemy first.
    Hero& Foe(HeroRole role, FPVector2 at) {
        // The first call takes over the fixture's own enemy; later calls create a hero, which then
        // has to go through Ready.
        Hero& foe = foes.empty() ? *enemy : *NotNull(frame->CreateHero());
        if (foes.size() > 0) Ready(foe, TeamId::RED);
        foe.Fields.IsBot = true;
        // Copied at the time of the call, so a level given to the bot afterwards does not reach
        // the foe.
        foe.Fields.botLevel = hero->Fields.botLevel;
        foe.Fields.HeroRole = static_cast<uint8_t>(role);
        foe.Transform2D.Position = at;
        // The size before the push_back below is the index of the new record, so the foe must be
        // added to the list after this line.
        EnemyInformation& record = brain->BotSensor.listInfoEnemies[foes.size()];
        record.player = RefCast<EntityRefHero>(foe.EntityRef());
        record.WPRange = FP::FromInt(5);
        record.RangeCanAttk = FP::FromInt(5);
        record.locationState = LocationState::NEAR_CENTER_TEAM_SIDE;
        foes.push_back(&foe);
        return foe;
    }

    Hero& Mate(HeroRole role, FPVector2 at) {
        Hero& mate = *NotNull(frame->CreateHero());
        Ready(mate, TeamId::BLUE);
        mate.Fields.HeroRole = static_cast<uint8_t>(role);
        mate.Transform2D.Position = at;
        // The slot is fixed, so an arena has room for one mate: a second call would replace the
        // first in the list.
        brain->BotSensor.listInfoAllies[1].player = RefCast<EntityRefHero>(mate.EntityRef());
        return mate;
    }

    EnemyInformation& RecordOf(const Hero& foe) {
        for (EnemyInformation& record : brain->BotSensor.listInfoEnemies) {
            if (record.player == RefCast<EntityRefHero>(foe.EntityRef())) return record;
        }
        // A hero without a record is a mistake in the test's set-up, so the lookup throws instead
        // of handing back a record that belongs to nobody.
        throw std::runtime_error("no record");
    }
    static EntityRefHero Ref(const Hero& h) { return RefCast<EntityRefHero>(h.EntityRef()); }
};

StaticColliderData Rock(FPVector2 at) {
    StaticColliderData rock;
    rock.Name = "rock";
    rock.Position = at;
    // Half a unit in radius: a rock at (1.5, 0) covers x from 1 to 2 and so cuts the line from the
    // origin to an enemy at (3, 0).
    rock.Shape = Shape2D::Circle(FP::_0_50);
    rock.Layer = TagManager::Layer(TagManager::OBTACLES);
    return rock;
}

TEST(AssassinSight, HuntsTheEnemyStandingApartWhereThePlainSightTakesTheNearest) {
    SightArena f;
    f.Begin();
    // A tank 2 away with an assassin beside it; a marksman 3 away on its own.
    Hero& tank = f.Foe(HeroRole::TANKER, {FP::_2, FP::_0});
    Hero& marksman = f.Foe(HeroRole::MARKSMAN, {FP::FromInt(-3), FP::_0});
    // It is 2.5 from the tank, within the 4 that counts as company, so neither of them is
    // isolated. The marksman is 5 from the tank and farther still from this one.
    Hero& assassin = f.Foe(HeroRole::ASSASIN, {FP::_2, 2.5_fp});

    const QBotSightHeroLogic plain;
    plain.OnUpdateSight(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.brain->Fields.enemyFocus, SightArena::Ref(tank));

    // The brain is the one the plain sight has just used, so this sight has to replace a focus
    // that is already set on the tank.
    const QBotSightAssasin sight;
    sight.OnUpdateSight(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.brain->Fields.enemyFocus, SightArena::Ref(marksman)) << "the tank scores 30 less";
    // The tank at 2 and the marksman at exactly 3 are within close sight. The assassin at (2, 2.5)
    // is about 3.2 away and falls to the far count, which leaves out those already counted as
    // close.
    EXPECT_EQ(f.brain->Fields.enemiesInCloseSight, 2);
    EXPECT_EQ(f.brain->Fields.enemiesInFarSight, 1);
    EXPECT_TRUE(f.RecordOf(marksman).IsIsolate);
    EXPECT_FALSE(f.RecordOf(tank).IsIsolate);
    EXPECT_FALSE(f.RecordOf(assassin).IsIsolate);
    EXPECT_FALSE(f.RecordOf(tank).WasBlockByObstacle);

    // Out of its reach, the focus gives way to the nearest enemy within it.
    marksman.Transform2D.Position = {FP::FromInt(-4), FP::_0};
    sight.OnUpdateSight(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.brain->Fields.enemyFocus, SightArena::Ref(tank));
}

TEST(AssassinSight, AnEnemyIsIsolatedWithNoFitTeamMateWithinFour) {
    struct Case {
        const char* name;
        // An offset from the lone enemy and not a place on the map, so its length is the distance
        // being tested.
        FPVector2 other;
        bool otherInDanger;
        bool otherDead;
        bool otherMine;
        bool isolated;
    };
    // The limit includes its edge: company at exactly 4 still counts, at 4.1 it no longer does.
    for (const Case& c : {Case{"team-mate at exactly 4", {FP::FromInt(4), FP::_0}, false, false, false, false},
                          Case{"team-mate past 4", {4.1_fp, FP::_0}, false, false, false, true},
                          Case{"team-mate in danger", {FP::_1, FP::_0}, true, false, false, true},
                          Case{"team-mate dead", {FP::_1, FP::_0}, false, true, false, true},
                          Case{"the bot's own team-mate", {FP::_1, FP::_0}, false, false, true, true}}) {
        SightArena f;
        f.Begin();
        Hero& lone = f.Foe(HeroRole::MARKSMAN, {FP::_0, FP::FromInt(5)});
        // Foe makes the other hero a red team-mate of the lone enemy; Mate makes it a blue one,
        // who is no company for that enemy.
        Hero& other = c.otherMine ? f.Mate(HeroRole::TANKER, lone.Transform2D.Position + c.other)
                                  : f.Foe(HeroRole::TANKER, lone.Transform2D.Position + c.other);
        // Danger is a matter of health: with 150 left the team-mate is no longer fit to count as
        // company.
        if (c.otherInDanger) other.EntityHealthComponent.CurrentHealth = FP::FromInt(150);
        other.HeroStats.IsDie = c.otherDead;
        EXPECT_EQ(IsEnemyInIsolate(*f.frame, *f.hero, lone), c.isolated) << c.name;
    }
}

TEST(AssassinSight, DashesAtALoneRangedEnemyAndPastATankOnlyWhenNoWeakerPreyIsOut) {
    SightArena f;
    f.Begin();
    InertSkill& dash = f.NewSkill("dash");
    dash.BotSkillInfo.isMoveSkill = true;
    dash.BotSkillInfo.RangeMove = FP::FromInt(4);
    f.Arm(0, dash);
    // The world state must name the slot the dash was put in, and say that there is one.
    f.brain->BotWorldState.nextSkillMove = 0;
    f.brain->BotWorldState.numberSkillMove = 1;
    Hero& target = f.Foe(HeroRole::MARKSMAN, {FP::FromInt(3), FP::_0});
    target.Fields.HeroRange = HeroRange::LONG_RANGE;
    const QBotSightAssasin sight;
    EnemyInformation& record = f.RecordOf(target);

    // Set by hand, because this test never runs OnUpdateSight, which would fill it in.
    record.IsIsolate = true;
    EXPECT_TRUE(sight.ShouldUseSkilMove(*f.frame, *f.hero, *f.brain, target));
    f.hero->HeroScore.isHoldingSuper = true;
    EXPECT_FALSE(sight.ShouldUseSkilMove(*f.frame, *f.hero, *f.brain, target)) << "a carrier keeps the star";
    f.hero->HeroScore.isHoldingSuper = false;
    // The dash covers 4, and 4 + 3 = 7 falls short of 8.
    target.Transform2D.Position = {FP::FromInt(8), FP::_0};
    EXPECT_FALSE(sight.ShouldUseSkilMove(*f.frame, *f.hero, *f.brain, target)) << "past the dash's reach plus 3";

    // A tank is worth the dash only while the marksman behind it waits at home.
    target.Transform2D.Position = {FP::FromInt(3), FP::_0};
    target.Fields.HeroRole = static_cast<uint8_t>(HeroRole::TANKER);
    target.Fields.HeroRange = HeroRange::SHORT_RANGE;
    // Without the isolation mark, the tank has to be worth the dash for the other reason.
    record.IsIsolate = false;
    EXPECT_TRUE(sight.ShouldUseSkilMove(*f.frame, *f.hero, *f.brain, target));
    // It stands 6 away on the far side of the bot, well past close sight, and still rules out the
    // tank.
    Hero& weaker = f.Foe(HeroRole::MARKSMAN, {FP::FromInt(-6), FP::_0});
    EXPECT_FALSE(sight.ShouldUseSkilMove(*f.frame, *f.hero, *f.brain, target));
    // The recorded location decides here; the marksman itself has not moved.
    f.RecordOf(weaker).locationState = LocationState::IN_BASE_ZONE;
    EXPECT_TRUE(sight.ShouldUseSkilMove(*f.frame, *f.hero, *f.brain, target));
}

TEST(HeroSight, LateGameFocusesTheEnemyFacingTheCarrierElseTheLastInReach) {
    SightArena f;
    f.Begin();
    Hero& facing = f.Foe(HeroRole::ASSASIN, {FP::_0, FP::FromInt(3)});
    facing.Transform2D.Rotation = FP::Pi;  // looks down at the carrier
    Hero& side = f.Foe(HeroRole::ASSASIN, {FP::FromInt(3), FP::_0});
    // Listed after the other two, so it would win as the last one if its distance were not looked
    // at.
    f.Foe(HeroRole::ASSASIN, {FP::FromInt(9), FP::_0});  // out of reach
    GameController& game = f.frame->Global().gameController;
    const QBotSightHeroLogic sight;

    sight.DoUpdateHeroSightLateGame(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.brain->Fields.enemyFocus, f.EnemyRef()) << "no carrier: the focus stays";
    // Emptied, so that the focus found below must come from the next call.
    f.brain->Fields.enemyFocus = EntityRefHero{};

    // The bot itself is the carrier, so the enemies are judged by whether they face the origin.
    game.HeroHolding = SightArena::Ref(*f.hero);
    sight.DoUpdateHeroSightLateGame(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.brain->Fields.enemyFocus, SightArena::Ref(facing));
    // With rotation 0 it looks up, away from the bot. Nobody faces the carrier now, and the last
    // listed enemy within reach is the one at the side.
    facing.Transform2D.Rotation = FP::_0;
    sight.DoUpdateHeroSightLateGame(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.brain->Fields.enemyFocus, SightArena::Ref(side));
}

// Two rocks: one 2 above the bot, one between it and the enemy 3 to its right.
struct RockArena : SightArena {
    EnvirObject* aside = nullptr;
    EnvirObject* between = nullptr;

    RockArena() : SightArena({Rock({FP::_0, FP::_2}), Rock({1.5_fp, FP::_0})}) {
        // Run here, so tests with this arena do not call Begin themselves and find the enemy
        // already placed as foes[0].
        Begin();
        // Each rock is there twice: the collider given to the constructor blocks lines, and this
        // object at the same place is what the bot can name as its cover.
        aside = NotNull(frame->CreateEnvirObject());
        aside->Transform2D.Position = {FP::_0, FP::_2};
        between = NotNull(frame->CreateEnvirObject());
        between->Transform2D.Position = {1.5_fp, FP::_0};
        frame->Global().EnvirArrayManager.staticStatus(1) = aside->EntityRef();
        frame->Global().EnvirArrayManager.staticStatus(2) = between->EntityRef();
        shot->BotSkillInfo.isBlockByObstacle = true;
        Foe(HeroRole::MARKSMAN, {FP::FromInt(3), FP::_0});
    }
    EntityRefEnvirObject Hide() const { return brain->BotWorldState.ObstacleToHide; }
    // Hides SightArena::Ref within this arena, which is why references to heroes are written with
    // the full name.
    static EntityRefEnvirObject Ref(const EnvirObject& o) { return RefCast<EntityRefEnvirObject>(o.EntityRef()); }
};

TEST(HeroSight, HidesBehindTheRockBetweenItAndTheEnemy) {
    RockArena f;
    QBotSightHeroLogic::FindObstacleToHide(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.Hide(), RockArena::Ref(*f.between)) << "the rock aside covers nothing";

    // Shots that pass through rocks leave no cover.
    f.shot->BotSkillInfo.isBlockByObstacle = false;
    QBotSightHeroLogic::FindObstacleToHide(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.Hide(), EntityRefEnvirObject{});

    // With nobody in reach: the cover it has while it lies within 4, else the nearest rock.
    f.shot->BotSkillInfo.isBlockByObstacle = true;
    f.enemy->Transform2D.Position = {FP::FromInt(9), FP::_0};
    f.brain->BotWorldState.ObstacleToHide = RockArena::Ref(*f.between);
    // From (0, 1.2) the rock aside is 0.8 away and the current cover about 1.9. The nearer rock
    // does not take over, because the cover is within 4.
    f.hero->Transform2D.Position = {FP::_0, 1.2_fp};
    QBotSightHeroLogic::FindObstacleToHide(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.Hide(), RockArena::Ref(*f.between));
    // A destroyed rock is no cover, so the choice falls back to the nearest one still standing.
    f.between->Fields.isDestroy = true;
    QBotSightHeroLogic::FindObstacleToHide(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.Hide(), RockArena::Ref(*f.aside));
}

TEST(HeroSight, ScoringRecordsTheRockOnTheLineOfFire) {
    RockArena f;
    const QBotSightAssasin sight;
    sight.OnUpdateSight(*f.frame, *f.hero, *f.brain);
    const EnemyInformation& record = f.RecordOf(*f.enemy);
    EXPECT_TRUE(record.WasBlockByObstacle);
    EXPECT_EQ(record.obstacleBlock, RockArena::Ref(*f.between));
    // The line from the origin meets the rock on its left side, where the surface faces back to
    // the bot.
    EXPECT_EQ(record.ObstacleVectorNormal, (FPVector2{-FP::_1, FP::_0}));

    // Past far sight the line is not looked at, and the old finding goes.
    f.enemy->Transform2D.Position = {FP::FromInt(7), FP::_0};
    sight.OnUpdateSight(*f.frame, *f.hero, *f.brain);
    EXPECT_FALSE(f.RecordOf(*f.enemy).WasBlockByObstacle);
}

// The bots' line of fire leaves from the hero's cast point, a unit above it
// here: a rock beside that line blocks it though the line from the hero's
// feet would pass.
TEST(LineOfFire, LeavesFromTheCastPoint) {
    // The rock covers y from 0.6 to 1.6 at x = 2. A line from (0, 1) to (4, 1) runs through it,
    // while one from (0, 0) to (4, 1) is at y = 0.5 there and passes about 0.58 from the centre,
    // just clear of the radius of 0.5.
    SightArena f({Rock({FP::_2, 1.1_fp})});
    f.Begin();
    auto pos = std::make_unique<HeroPosSkillData>();
    pos->posToCastSkill.push_back({SkillType::WEAPON_SKILL, {FP::_0, FP::_1}, FP::_0});
    const HeroPosSkillData& cast = AddAsset(f.assets, std::move(pos), "cast-point");
    const FPVector2 target{FP::FromInt(4), FP::_1};
    const FP range = FP::FromInt(5);

    EXPECT_TRUE(CheckRaycastToTarget(*f.frame, *f.hero, target, true, range, SkillType::WEAPON_SKILL))
        << "without cast points the line leaves from the hero";
    // Set after the first check, which needs a hero without cast points.
    f.hero->Fields._posKillConfig = AssetRef<HeroPosSkillData>{cast.Id()};
    EXPECT_EQ(GetPosFire(*f.frame, *f.hero, SkillType::WEAPON_SKILL), (FPVector2{FP::_0, FP::_1}));
    EXPECT_EQ(GetPosFire(*f.frame, *f.hero, SkillType::GRAPE_SHOT), FPVector2{}) << "no offset for the type";
    EXPECT_FALSE(CheckRaycastToTarget(*f.frame, *f.hero, target, true, range, SkillType::WEAPON_SKILL));
    // No entry for this type means no offset, so the line leaves from the feet again and passes
    // below the rock.
    EXPECT_TRUE(CheckRaycastToTarget(*f.frame, *f.hero, target, true, range, SkillType::GRAPE_SHOT));
    // This is the line that was blocked above; with false the rock no longer matters.
    EXPECT_TRUE(CheckRaycastToTarget(*f.frame, *f.hero, target, false, range, SkillType::WEAPON_SKILL));
}

TEST(NoviceSight, ShortSightsAndShieldsDrawIt) {
    struct Case {
        FP range;
        FP close;
        FP far;
    };
    // A reach of 5 keeps both radii below it, while at 1.5 the far radius goes beyond the reach.
    for (auto [range, close, far] : {Case{FP::FromInt(5), FP::_2, FP::FromInt(4)}, Case{1.5_fp, 0.5_fp, 2.5_fp}}) {
        SightArena f;
        f.Begin(BotLevel::RECRUIT);
        f.brain->Fields.WPRange = range;
        // Replaces the 3 and 6 that Begin set and works from WPRange, so the range has to be in
        // place first.
        QBotSightHeroNovice().InitBotSight(*f.hero, *f.brain);
        EXPECT_EQ(f.brain->Fields.CloseSightRadius, close) << range.RawValue;
        EXPECT_EQ(f.brain->Fields.FarSightRadius, far) << range.RawValue;
    }
    SightArena f;
    f.Begin(BotLevel::RECRUIT);
    Hero& foe = f.Foe(HeroRole::ASSASIN, {FP::FromInt(2), FP::_0});
    const QBotSightHeroNovice novice;
    const QBotSightHeroLogic plain;
    // Scores without a shield. Each sight is compared with its own, because a shield moves them in
    // opposite directions: 10 up for the novice, 30 down for the plain one.
    const FP noviceBare = novice.CaculateEnemyPoint(*f.frame, *f.hero, foe, *f.brain);
    const FP plainBare = plain.CaculateEnemyPoint(*f.frame, *f.hero, foe, *f.brain);
    f.RecordOf(foe).IsUsingShield = true;
    EXPECT_EQ(novice.CaculateEnemyPoint(*f.frame, *f.hero, foe, *f.brain), noviceBare + FP::FromInt(10));
    EXPECT_EQ(plain.CaculateEnemyPoint(*f.frame, *f.hero, foe, *f.brain), plainBare - FP::FromInt(30));
}

TEST(TankSight, KeepsWithFarTeamMatesAndLeavesTheHardlyStandingUncounted) {
    SightArena f;
    f.Begin(BotLevel::SILVER, HeroRole::TANKER);
    const QBotSightTanker sight;
    Hero& mate = f.Mate(HeroRole::ASSASIN, {FP::FromInt(10), FP::_0});
    EXPECT_EQ(sight.CaculateAlliesPoint(*f.frame, *f.hero, mate, *f.brain), FP::FromInt(40)) << "4 a unit";
    mate.Transform2D.Position = {FP::_2, FP::_0};
    // Distance gives 2 * 4 = 8 and health adds 20. At 10 away the health part was missing.
    EXPECT_EQ(sight.CaculateAlliesPoint(*f.frame, *f.hero, mate, *f.brain), FP::FromInt(8 + 20)) << "with health";

    Hero& weak = f.Foe(HeroRole::MARKSMAN, {FP::_2, FP::_0});
    weak.EntityHealthComponent.CurrentHealth = FP::FromInt(150);
    const FP point = sight.CaculateEnemyPoint(*f.frame, *f.hero, weak, *f.brain);
    // The enemy is 2 away, inside the close sight of 3, but with so little health it is left out
    // of the count. It still gets its full points below.
    EXPECT_EQ(f.brain->Fields.enemiesInCloseSight, 0);
    // A bot of its level in its reach: 30 for the level, 30 for a marksman,
    // 192 for the distance and 50 for its low health.
    EXPECT_EQ(point, FP::FromInt(30 + 30 + 192 + 50));
}

TEST(TankSight, ATankTurnsToTheNearestEnemyOnlyForTheMoment) {
    SightArena f;
    f.Begin(BotLevel::SILVER, HeroRole::TANKER);
    Hero& far = f.Foe(HeroRole::MARKSMAN, {FP::FromInt(8), FP::_0});
    Hero& near = f.Foe(HeroRole::TANKER, {FP::_2, FP::_0});
    f.brain->Fields.enemyFocus = SightArena::Ref(far);
    QBotSightTanker().PostUpdateHighestEnemy(*f.frame, *f.hero, *f.brain);
    // The lasting focus stays on the marksman 8 away; the nearer tank goes into a separate field
    // and does not overwrite it.
    EXPECT_EQ(f.brain->Fields.enemyFocus, SightArena::Ref(far));
    EXPECT_EQ(f.brain->Fields.tempFocusEnemy, SightArena::Ref(near));
}

TEST(HeroSight, ASkillWaitsWhileTheWeaponIsLoadedOrOneVolleyKills) {
    SightArena f;
    InertSkill& bolt = f.NewSkill("bolt");
    f.Begin();
    f.Arm(0, bolt);
    const QBotSightHeroLogic sight;
    // Gives the slot of the skill to cast, or -1 for none, from the state at the time of the call.
    auto next = [&] { return sight.GetNextSkillIndex(*f.frame, *f.hero, *f.brain, *f.enemy); };
    f.gun->TriggerTime = FP::_2;
    EXPECT_EQ(next(), 0) << "one shot loaded of two";
    f.gun->TriggerTime = FP::_1;
    EXPECT_EQ(next(), -1) << "more than half the magazine loaded";
    // Back to the magazine that allowed the skill, so the damage set next is the one reason for
    // the refusal.
    f.gun->TriggerTime = FP::_2;
    f.hero->HeroStats.Damage = FP::FromInt(1000);
    EXPECT_EQ(next(), -1) << "one volley finishes the enemy";
    // The damage is still 1000 here, so a weapon that is reloading outweighs the rule about the
    // killing volley.
    f.hero->Weapon.IsReloading = true;
    EXPECT_EQ(next(), 0) << "a weapon that cannot fire leaves the skill";
}

// A marksman bot at the origin of a map whose bases lie at x = -10 and 10.
struct MarksmanArena : SightArena {
    const QBotSightMarkman sight{};
    // Hides SightArena::Begin and takes no role, since the arena is for marksmen.
    void Begin(BotLevel level = BotLevel::SILVER) {
        SightArena::Begin(level, HeroRole::MARKSMAN);
        GameController& game = frame->Global().gameController;
        game.baseBluePosition = {FP::FromInt(-10), FP::_0};
        game.baseRedPosition = {FP::FromInt(10), FP::_0};
        // Far enough off to leave dashes alone; one test lowers it to 22 to see them held back.
        game.currentTimeSpawnSuperStar = FP::FromInt(60);
        // These tests mostly use the fixture's enemy without a call to Foe, so it gets its role
        // and the bot's level here.
        enemy->Fields.IsBot = true;
        enemy->Fields.botLevel = level;
        enemy->Fields.HeroRole = static_cast<uint8_t>(HeroRole::ASSASIN);
    }
    FP Point(const Hero& foe) { return sight.CaculateEnemyPoint(*frame, *hero, foe, *brain); }
    FP AllyPoint(const Hero& mate) { return sight.CaculateAlliesPoint(*frame, *hero, mate, *brain); }
    int16_t Next() { return sight.GetNextSkillIndex(*frame, *hero, *brain, *enemy); }
};

TEST(MarksmanSight, ScoresElevenEnemiesAndAimsByLevel) {
    for (BotLevel level : {BotLevel::TUTORIAL, BotLevel::SILVER}) {
        MarksmanArena f;
        f.Begin(level);
        // The foes stand at 1.0, 1.1 and so on up to 2.0, all within close sight, so foes[0] is
        // the nearest and foes[10] the farthest.
        for (int i = 0; i < 11; ++i) f.Foe(HeroRole::ASSASIN, {FP::_1 + FP::_0_10 * FP::FromInt(i), FP::_0});
        f.foes[10]->HeroScore.isHoldingSuper = true;  // the last listed scores highest
        f.sight.OnUpdateSight(*f.frame, *f.hero, *f.brain);
        // A TUTORIAL bot follows the score and picks the farthest foe for its star; a SILVER one
        // aims at the nearest. The nearestEnemy field is the same for both.
        const Hero* wanted = level == BotLevel::TUTORIAL ? f.foes[10] : f.foes[0];
        EXPECT_EQ(f.brain->Fields.enemyFocus, SightArena::Ref(*wanted)) << "level " << static_cast<int>(level);
        EXPECT_EQ(f.brain->BotWorldState.nearestEnemy, SightArena::Ref(*f.foes[0]));
        EXPECT_EQ(f.brain->BotWorldState.EnemiesAliveInMap, 11);
    }
}

TEST(MarksmanSight, PlayersScoreHigherAndTheBestMakeOutHiddenOnesFarther) {
    for (BotLevel level : {BotLevel::GOLD, BotLevel::PLATINUM}) {
        MarksmanArena f;
        f.Begin(level);
        // The distance that parts the two levels: PLATINUM still scores a hidden player at 3.5,
        // though 30 lower, while GOLD gives 0.
        f.enemy->Transform2D.Position = {3.5_fp, FP::_0};
        const FP bot = f.Point(*f.enemy);
        f.enemy->Fields.IsBot = false;
        const FP player = f.Point(*f.enemy);
        EXPECT_EQ(player, bot + FP::FromInt(20)) << "a real player";
        f.enemy->HeroStats.IsInvisible = true;
        EXPECT_EQ(f.Point(*f.enemy), level == BotLevel::PLATINUM ? player - FP::FromInt(30) : FP::_0)
            << "an invisible player at 3.5, level " << static_cast<int>(level);
        f.enemy->Fields.IsBot = true;
        f.enemy->Transform2D.Position = {FP::_1, FP::_0};
        EXPECT_EQ(f.Point(*f.enemy), FP::_0) << "an invisible bot, however near";
    }
    MarksmanArena f;
    f.Begin();
    const FP assassin = f.Point(*f.enemy);
    f.enemy->Fields.HeroRole = static_cast<uint8_t>(HeroRole::TANKER);
    EXPECT_EQ(f.Point(*f.enemy), assassin - FP::FromInt(20)) << "a healthy tank";
    f.RecordOf(*f.enemy).locationState = LocationState::IN_BASE_ZONE;
    EXPECT_EQ(f.Point(*f.enemy), FP::_0) << "at home";
}

TEST(MarksmanSight, TanksAndTheirShieldsDrawItAndTeamMatesAtHomeCountForLittle) {
    MarksmanArena f;
    InertSkill& shield = f.NewSkill("shield");
    shield.BotSkillInfo.IsBuffShieldSkill = true;
    f.Begin();
    Hero& mate = f.Mate(HeroRole::ASSASIN, {FP::_2, FP::_0});
    const FP assassin = f.AllyPoint(mate);
    mate.Fields.HeroRole = static_cast<uint8_t>(HeroRole::TANKER);
    EXPECT_EQ(f.AllyPoint(mate), assassin + FP::FromInt(20));
    mate.SkillButtonController.Skills(0)._SkillDataRef = RefOf<SkillData>(&shield);
    // The shield skill in READY state adds another 20 to the 20 for being a tank.
    mate.SkillButtonController.Skills(0).SkillState = SkillState::READY;
    EXPECT_EQ(f.AllyPoint(mate), assassin + FP::FromInt(40)) << "with a shield ready";

    mate.HeroAttr.IsInBaseZone = true;
    // At 2 away the distance part is (50 - 2) * 4 = 192, and taking it off leaves the health part.
    // The mate is still a tank with a shield ready, so at home those extras are gone too.
    const FP health = assassin - (FP::FromInt(50) - FP::_2) * FP::FromInt(4);
    EXPECT_EQ(f.AllyPoint(mate), health) << "only its health counts";
    mate.Fields.IsBot = false;
    mate.Fields.AfkTime = FP::_2;
    // Reset so that the 1 below comes from one call: the idle player scores nothing but is still
    // counted.
    f.brain->Fields.teamInFarSight = 0;
    EXPECT_EQ(f.AllyPoint(mate), FP::_0) << "an idle player at home";
    EXPECT_EQ(f.brain->Fields.teamInFarSight, 1);
}

TEST(MarksmanSight, AimsAtTheNearestEnemyWithAClearLine) {
    RockArena f;  // the enemy at 3 stands behind a rock
    // The arena's constructor has already run Begin with the default role, so the role is changed
    // afterwards.
    f.hero->Fields.HeroRole = static_cast<uint8_t>(HeroRole::MARKSMAN);
    // The star would raise this enemy's score, yet the marksman turns to the one with a clear
    // line.
    f.enemy->HeroScore.isHoldingSuper = true;
    Hero& clear = f.Foe(HeroRole::ASSASIN, {-2.9_fp, FP::_0});
    const QBotSightMarkman sight{};
    sight.OnUpdateSight(*f.frame, *f.hero, *f.brain);
    EXPECT_TRUE(f.RecordOf(*f.enemy).WasBlockByObstacle);
    EXPECT_EQ(f.RecordOf(*f.enemy).obstacleBlock, RockArena::Ref(*f.between));
    EXPECT_EQ(f.brain->Fields.enemyFocus, SightArena::Ref(clear));
}

TEST(MarksmanSight, AttacksCloseByUnlessTheEnemyIsAtHomeOrBehindARock) {
    MarksmanArena f;
    f.Begin();
    auto close = [&] { return f.sight.ShouldAgentAttkCloseSight(*f.frame, *f.hero, *f.brain, *f.enemy); };
    EnemyInformation& record = f.RecordOf(*f.enemy);
    EXPECT_TRUE(close());
    record.WasBlockByObstacle = true;
    EXPECT_FALSE(close()) << "behind a rock";
    // Changes pile up from here on: the rock stays on the line and no longer matters, so the next
    // refusal can only come from the location.
    f.brain->Fields.IsProjectileAttack = true;
    EXPECT_TRUE(close()) << "its shots pass over rocks";
    record.locationState = LocationState::IN_BASE_ZONE;
    EXPECT_FALSE(close()) << "at home";
    f.enemy->EntityHealthComponent.CurrentHealth = FP::FromInt(90);
    EXPECT_TRUE(close()) << "nearly dead, wherever it stands";
    record.locationState = LocationState::NEAR_CENTER_TEAM_SIDE;
    f.enemy->EntityHealthComponent.CurrentHealth = FP::FromInt(1000);
    // Location and health were put back first, which leaves the distance of 4, past the close
    // sight of 3, as the reason to hold.
    f.enemy->Transform2D.Position = {FP::FromInt(4), FP::_0};
    EXPECT_FALSE(close()) << "beyond close sight";
}

TEST(MarksmanSight, GoesAfterAFarEnemyWithTeamMatesAheadOrWhenTheLogicSaysSo) {
    MarksmanArena f;
    f.Begin();
    auto far = [&] { return f.sight.ShouldAgentAttkFarSight(*f.frame, *f.hero, *f.brain, *f.enemy); };
    EnemyInformation& record = f.RecordOf(*f.enemy);
    f.setLogic->attack = false;
    EXPECT_FALSE(far()) << "the logic holds back";
    // About 2.2 away and on the enemy's side, which is enough to overrule the logic's refusal.
    Hero& mate = f.Mate(HeroRole::TANKER, {FP::_2, FP::_1});
    EXPECT_TRUE(far()) << "a team-mate ahead within 5";
    f.brain->Fields.enemiesInCloseSight = 3;
    // About 4.5 away, so still within 5, but too far to the side to count as going toward the
    // enemies.
    mate.Transform2D.Position = {FP::_2, FP::FromInt(-4)};
    // The logic now agrees, so the refusal has to come from facing three enemies without support.
    f.setLogic->attack = true;
    EXPECT_FALSE(far()) << "into three enemies with nobody toward them";
    f.brain->Fields.enemiesInCloseSight = 0;
    EXPECT_TRUE(far());
    record.CanHurt = false;
    EXPECT_FALSE(far()) << "out of harm's way";
}

TEST(MarksmanSight, DashesOnlyBelowTheSelfDecidingLevelAndWhenTheTimeIsRight) {
    MarksmanArena f;
    InertSkill& dash = f.NewSkill("dash");
    dash.BotSkillInfo.isMoveSkill = true;
    f.Begin(BotLevel::RECRUIT);
    f.Arm(0, dash);
    EXPECT_EQ(f.Next(), 0);
    GameController& game = f.frame->Global().gameController;
    game.currentTimeSpawnSuperStar = FP::FromInt(22);
    EXPECT_EQ(f.Next(), -1) << "the super star is about to spawn";
    // Each hindrance is taken back before the next is tried, so that every -1 has a single cause.
    game.currentTimeSpawnSuperStar = FP::FromInt(60);
    f.RecordOf(*f.enemy).numberSkillMove = 1;
    EXPECT_EQ(f.Next(), -1) << "an enemy can dash back";
    f.RecordOf(*f.enemy).numberSkillMove = 0;
    f.setLogic->attack = false;
    EXPECT_EQ(f.Next(), -1);
    f.setLogic->attack = true;
    // The level is the one thing changed from a state in which the dash was allowed.
    f.hero->Fields.botLevel = BotLevel::SILVER;
    EXPECT_EQ(f.Next(), -1) << "a self-deciding bot dashes through its sight's answer";
}

TEST(MarksmanSight, CrowdControlWaitsForAKillOrTeamMatesAndCrowdDamageForBlindness) {
    MarksmanArena f;
    InertSkill& stun = f.NewSkill("stun");
    stun.BotSkillInfo.IsCrowdControlSkill = BotCrowdControlType::IMMEDIATELY_CROWD_CONTROL;
    InertSkill& finisher = f.NewSkill("finisher");
    finisher.BotSkillInfo.IsHigherDamageWhenInCrownControl = true;
    f.Begin(BotLevel::RECRUIT);
    f.Arm(0, stun);
    EXPECT_EQ(f.Next(), -1) << "alone against a healthy enemy";
    f.Mate(HeroRole::TANKER, {FP::_2, FP::_0});
    EXPECT_EQ(f.Next(), 0) << "two of the team reach it";
    // The team-mate is still there, so the level alone makes the bot decline the stun it has just
    // been given.
    f.hero->Fields.botLevel = BotLevel::SILVER;
    EXPECT_EQ(f.Next(), -1);

    // Takes the place of the stun in slot 0. The bot is still SILVER, so this skill is not closed
    // to that level.
    f.Arm(0, finisher);
    EXPECT_EQ(f.Next(), -1) << "against an enemy that can move";
    f.enemy->HeroAttr.IsBlind = true;
    EXPECT_EQ(f.Next(), 0);
    // Blindness is lifted before the enemy is held in place, which shows that either state is
    // enough.
    f.enemy->HeroAttr.IsBlind = false;
    f.enemy->HeroAttr.IsCanMove = false;
    EXPECT_EQ(f.Next(), 0);
}

TEST(MarksmanSight, SparesStrongerBotsMostlyWhileATeamMateCarriesTheStar) {
    MarksmanArena f;
    InertSkill& bolt = f.NewSkill("bolt");
    InertSkill& smoke = f.NewSkill("smoke");
    smoke.skillType = SkillType::SMOKE_BOMB;
    f.Begin();
    f.Arm(0, bolt);
    f.enemy->Fields.botLevel = BotLevel::GOLD;
    Hero& mate = f.Mate(HeroRole::TANKER, {FP::FromInt(-5), FP::_0});
    GameController& game = f.frame->Global().gameController;
    game.wasSpawnedSuper = true;
    game.HeroHolding = SightArena::Ref(mate);
    int casts = 0;
    // The answer varies from call to call, so the test counts how many of 400 calls name slot 0.
    // One in five would be 80, and the bounds of 40 and 120 leave the same margin on either side.
    for (int i = 0; i < 400; ++i) casts += f.Next() == 0;
    EXPECT_GT(casts, 40);
    EXPECT_LT(casts, 120) << "about one draw in five casts";
    f.enemy->Fields.botLevel = BotLevel::SILVER;
    EXPECT_EQ(f.Next(), 0) << "a bot of its own level";

    // The enemy is now a SILVER bot like this one, against which the bolt was cast at once; the
    // smoke bomb waits for a real player.
    f.Arm(0, smoke);
    EXPECT_EQ(f.Next(), -1) << "no smoke against a bot its equal";
    f.enemy->Fields.IsBot = false;
    EXPECT_EQ(f.Next(), 0);
}

}  // namespace
}  // namespace Lockstep::test
