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
    StaticColliderSet statics;
    PhysicsLayers layers;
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
        frame->Global().gameController.layerObstacle = TagManager::Mask(TagManager::OBTACLES);
    }

    // The next enemy bot in the sensor's records: the fixture's enemy first.
    Hero& Foe(HeroRole role, FPVector2 at) {
        Hero& foe = foes.empty() ? *enemy : *NotNull(frame->CreateHero());
        if (foes.size() > 0) Ready(foe, TeamId::RED);
        foe.Fields.IsBot = true;
        foe.Fields.botLevel = hero->Fields.botLevel;
        foe.Fields.HeroRole = static_cast<uint8_t>(role);
        foe.Transform2D.Position = at;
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
        brain->BotSensor.listInfoAllies[1].player = RefCast<EntityRefHero>(mate.EntityRef());
        return mate;
    }

    EnemyInformation& RecordOf(const Hero& foe) {
        for (EnemyInformation& record : brain->BotSensor.listInfoEnemies) {
            if (record.player == RefCast<EntityRefHero>(foe.EntityRef())) return record;
        }
        throw std::runtime_error("no record");
    }
    static EntityRefHero Ref(const Hero& h) { return RefCast<EntityRefHero>(h.EntityRef()); }
};

StaticColliderData Rock(FPVector2 at) {
    StaticColliderData rock;
    rock.Name = "rock";
    rock.Position = at;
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
    Hero& assassin = f.Foe(HeroRole::ASSASIN, {FP::_2, 2.5_fp});

    const QBotSightHeroLogic plain;
    plain.OnUpdateSight(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.brain->Fields.enemyFocus, SightArena::Ref(tank));

    const QBotSightAssasin sight;
    sight.OnUpdateSight(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.brain->Fields.enemyFocus, SightArena::Ref(marksman)) << "the tank scores 30 less";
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
        FPVector2 other;
        bool otherInDanger;
        bool otherDead;
        bool otherMine;
        bool isolated;
    };
    for (const Case& c : {Case{"team-mate at exactly 4", {FP::FromInt(4), FP::_0}, false, false, false, false},
                          Case{"team-mate past 4", {4.1_fp, FP::_0}, false, false, false, true},
                          Case{"team-mate in danger", {FP::_1, FP::_0}, true, false, false, true},
                          Case{"team-mate dead", {FP::_1, FP::_0}, false, true, false, true},
                          Case{"the bot's own team-mate", {FP::_1, FP::_0}, false, false, true, true}}) {
        SightArena f;
        f.Begin();
        Hero& lone = f.Foe(HeroRole::MARKSMAN, {FP::_0, FP::FromInt(5)});
        Hero& other = c.otherMine ? f.Mate(HeroRole::TANKER, lone.Transform2D.Position + c.other)
                                  : f.Foe(HeroRole::TANKER, lone.Transform2D.Position + c.other);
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
    f.brain->BotWorldState.nextSkillMove = 0;
    f.brain->BotWorldState.numberSkillMove = 1;
    Hero& target = f.Foe(HeroRole::MARKSMAN, {FP::FromInt(3), FP::_0});
    target.Fields.HeroRange = HeroRange::LONG_RANGE;
    const QBotSightAssasin sight;
    EnemyInformation& record = f.RecordOf(target);

    record.IsIsolate = true;
    EXPECT_TRUE(sight.ShouldUseSkilMove(*f.frame, *f.hero, *f.brain, target));
    f.hero->HeroScore.isHoldingSuper = true;
    EXPECT_FALSE(sight.ShouldUseSkilMove(*f.frame, *f.hero, *f.brain, target)) << "a carrier keeps the star";
    f.hero->HeroScore.isHoldingSuper = false;
    target.Transform2D.Position = {FP::FromInt(8), FP::_0};
    EXPECT_FALSE(sight.ShouldUseSkilMove(*f.frame, *f.hero, *f.brain, target)) << "past the dash's reach plus 3";

    // A tank is worth the dash only while the marksman behind it waits at home.
    target.Transform2D.Position = {FP::FromInt(3), FP::_0};
    target.Fields.HeroRole = static_cast<uint8_t>(HeroRole::TANKER);
    target.Fields.HeroRange = HeroRange::SHORT_RANGE;
    record.IsIsolate = false;
    EXPECT_TRUE(sight.ShouldUseSkilMove(*f.frame, *f.hero, *f.brain, target));
    Hero& weaker = f.Foe(HeroRole::MARKSMAN, {FP::FromInt(-6), FP::_0});
    EXPECT_FALSE(sight.ShouldUseSkilMove(*f.frame, *f.hero, *f.brain, target));
    f.RecordOf(weaker).locationState = LocationState::IN_BASE_ZONE;
    EXPECT_TRUE(sight.ShouldUseSkilMove(*f.frame, *f.hero, *f.brain, target));
}

TEST(HeroSight, LateGameFocusesTheEnemyFacingTheCarrierElseTheLastInReach) {
    SightArena f;
    f.Begin();
    Hero& facing = f.Foe(HeroRole::ASSASIN, {FP::_0, FP::FromInt(3)});
    facing.Transform2D.Rotation = FP::Pi;  // looks down at the carrier
    Hero& side = f.Foe(HeroRole::ASSASIN, {FP::FromInt(3), FP::_0});
    f.Foe(HeroRole::ASSASIN, {FP::FromInt(9), FP::_0});  // out of reach
    GameController& game = f.frame->Global().gameController;
    const QBotSightHeroLogic sight;

    sight.DoUpdateHeroSightLateGame(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.brain->Fields.enemyFocus, f.EnemyRef()) << "no carrier: the focus stays";
    f.brain->Fields.enemyFocus = EntityRefHero{};

    game.HeroHolding = SightArena::Ref(*f.hero);
    sight.DoUpdateHeroSightLateGame(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.brain->Fields.enemyFocus, SightArena::Ref(facing));
    facing.Transform2D.Rotation = FP::_0;
    sight.DoUpdateHeroSightLateGame(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.brain->Fields.enemyFocus, SightArena::Ref(side));
}

// Two rocks: one 2 above the bot, one between it and the enemy 3 to its right.
struct RockArena : SightArena {
    EnvirObject* aside = nullptr;
    EnvirObject* between = nullptr;

    RockArena() : SightArena({Rock({FP::_0, FP::_2}), Rock({1.5_fp, FP::_0})}) {
        Begin();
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
    f.hero->Transform2D.Position = {FP::_0, 1.2_fp};
    QBotSightHeroLogic::FindObstacleToHide(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.Hide(), RockArena::Ref(*f.between));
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
    SightArena f({Rock({FP::_2, 1.1_fp})});
    f.Begin();
    auto pos = std::make_unique<HeroPosSkillData>();
    pos->posToCastSkill.push_back({SkillType::WEAPON_SKILL, {FP::_0, FP::_1}, FP::_0});
    const HeroPosSkillData& cast = AddAsset(f.assets, std::move(pos), "cast-point");
    const FPVector2 target{FP::FromInt(4), FP::_1};
    const FP range = FP::FromInt(5);

    EXPECT_TRUE(CheckRaycastToTarget(*f.frame, *f.hero, target, true, range, SkillType::WEAPON_SKILL))
        << "without cast points the line leaves from the hero";
    f.hero->Fields._posKillConfig = AssetRef<HeroPosSkillData>{cast.Id()};
    EXPECT_EQ(GetPosFire(*f.frame, *f.hero, SkillType::WEAPON_SKILL), (FPVector2{FP::_0, FP::_1}));
    EXPECT_EQ(GetPosFire(*f.frame, *f.hero, SkillType::GRAPE_SHOT), FPVector2{}) << "no offset for the type";
    EXPECT_FALSE(CheckRaycastToTarget(*f.frame, *f.hero, target, true, range, SkillType::WEAPON_SKILL));
    EXPECT_TRUE(CheckRaycastToTarget(*f.frame, *f.hero, target, true, range, SkillType::GRAPE_SHOT));
    EXPECT_TRUE(CheckRaycastToTarget(*f.frame, *f.hero, target, false, range, SkillType::WEAPON_SKILL));
}

TEST(NoviceSight, ShortSightsAndShieldsDrawIt) {
    struct Case {
        FP range;
        FP close;
        FP far;
    };
    for (auto [range, close, far] : {Case{FP::FromInt(5), FP::_2, FP::FromInt(4)}, Case{1.5_fp, 0.5_fp, 2.5_fp}}) {
        SightArena f;
        f.Begin(BotLevel::RECRUIT);
        f.brain->Fields.WPRange = range;
        QBotSightHeroNovice().InitBotSight(*f.hero, *f.brain);
        EXPECT_EQ(f.brain->Fields.CloseSightRadius, close) << range.RawValue;
        EXPECT_EQ(f.brain->Fields.FarSightRadius, far) << range.RawValue;
    }
    SightArena f;
    f.Begin(BotLevel::RECRUIT);
    Hero& foe = f.Foe(HeroRole::ASSASIN, {FP::FromInt(2), FP::_0});
    const QBotSightHeroNovice novice;
    const QBotSightHeroLogic plain;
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
    EXPECT_EQ(sight.CaculateAlliesPoint(*f.frame, *f.hero, mate, *f.brain), FP::FromInt(8 + 20)) << "with health";

    Hero& weak = f.Foe(HeroRole::MARKSMAN, {FP::_2, FP::_0});
    weak.EntityHealthComponent.CurrentHealth = FP::FromInt(150);
    const FP point = sight.CaculateEnemyPoint(*f.frame, *f.hero, weak, *f.brain);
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
    EXPECT_EQ(f.brain->Fields.enemyFocus, SightArena::Ref(far));
    EXPECT_EQ(f.brain->Fields.tempFocusEnemy, SightArena::Ref(near));
}

}  // namespace
}  // namespace Lockstep::test
