// The hero system's base and obstacle rules, the bot control system and the
// interval systems of the map.
#include <gtest/gtest.h>

#include "match_fixture.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/systems/bot_control_system.h"
#include "sim/core/systems/game_system.h"
#include "sim/core/systems/hero_system.h"
#include "sim/core/systems/map_systems.h"

namespace Lockstep {
namespace {

// The members are built in the order they are declared and destroyed in reverse: the systems come
// from the fixture, and the frame from the systems and the fixture's context. Reordering them
// would break construction.
struct Match {
    test::MatchFixture fx;
    std::unique_ptr<MatchSystems> match;
    std::unique_ptr<Frame> frame;

    explicit Match(InGameMode mode = InGameMode::TEAM_COLLECT_STAR, int players = 1, int bots = 2)
        : fx(mode, players, bots), match(fx.Match()), frame(match->CreateFrame(fx.context)) {}
    // Indexes the hero pool directly, with no check that the slot holds a living hero.
    Hero& HeroAt(int slot) { return frame->Entities().Hero_[slot]; }
};

// Before play starts, a hero outside its base is pulled back along the line to the centre. The
// zone keeps the squared radius 4 and the spec the plain radius 2, so (5, 0) becomes (2, 0). At
// (1, 1) the squared distance is 2, which is inside, and nothing changes. Once the match is
// playing the rule no longer applies.
TEST(HeroSystemRules, BeforePlayingAHeroIsKeptOnItsBasesEdge) {
    Match m;
    const BaseZoneSpec& spec = test::AddAsset(m.fx.assets, std::make_unique<BaseZoneSpec>(), "zone-spec");
    const_cast<BaseZoneSpec&>(spec).ShapeConfig.CircleRadius = FP::_2;
    BaseZone* zone = test::NotNull(m.frame->CreateBaseZone());
    zone->Fields.teamID = TeamId::BLUE;
    zone->Fields.radius = FP::FromInt(4);  // the squared radius, as the star modes keep it
    zone->Fields._BaseZoneSpec = RefOf(&spec);
    Hero& hero = m.HeroAt(0);
    // The zone above is blue, so the cases only concern the hero's own base if the hero is blue as
    // well.
    ASSERT_EQ(hero.Fields.TeamId, TeamId::BLUE);

    struct Case {
        GameState state;
        FPVector2 at, after;
    };
    for (auto [state, at, after] : {Case{GameState::WAIT_TO_PLAYING, {FP::FromInt(5), FP::_0}, {FP::_2, FP::_0}},
                                    {GameState::WAIT_TO_PLAYING, {FP::_1, FP::_1}, {FP::_1, FP::_1}},
                                    {GameState::PLAYING, {FP::FromInt(5), FP::_0}, {FP::FromInt(5), FP::_0}}}) {
        m.frame->Global().gameController.State = state;
        hero.Transform2D.Position = at;
        HeroSystem::ClaimPositionWhenCantMoveOutBase(*m.frame, hero);
        EXPECT_EQ(hero.Transform2D.Position, after);
    }
}

// The table of static objects leads from a collider's number to the entity behind it, and that
// entity decides whether the hero may pass. A destroyed environment object lets it through, an
// intact one does not. An entity of another kind under the number keeps the collision and is
// logged.
TEST(HeroSystemRules, HeroesPassThroughDestroyedObstaclesOnly) {
    Match m;
    StaticColliderData obstacle;
    obstacle.Layer = TagManager::Layer(TagManager::OBTACLES);
    EnvirObject* env = test::NotNull(m.frame->CreateEnvirObject());
    m.frame->Global().EnvirArrayManager.staticStatus(7) = env->EntityRef();
    Hero& hero = m.HeroAt(0);
    for (bool destroyed : {false, true}) {
        env->Fields.isDestroy = destroyed;
        // A fresh contact for each pass, so that an ignore flag from one cannot carry over to the
        // other.
        StaticContact contact;
        contact.ColliderId = 7;
        StaticCollisionInfo info(contact);
        info.StaticData = &obstacle;
        info.ColliderId = 7;
        Signals(*m.frame).OnCollisionStaticHero(hero._entity, info);
        // The handler is given only the info, but its decision shows up in the contact the info
        // was built from.
        EXPECT_EQ(contact.IgnoreCollision, destroyed);
    }
    BoxItem* box = test::NotNull(m.frame->CreateBoxItem());
    // The same number now leads to a box, which the obstacle rule does not expect.
    m.frame->Global().EnvirArrayManager.staticStatus(7) = box->EntityRef();
    StaticContact contact;
    StaticCollisionInfo info(contact);
    info.StaticData = &obstacle;
    info.ColliderId = 7;
    Signals(*m.frame).OnCollisionStaticHero(hero._entity, info);
    EXPECT_FALSE(contact.IgnoreCollision);
    EXPECT_EQ(m.fx.log.errors, (std::vector<std::string>{"BoxItem"}));
}

TEST(BotControl, OnlyLivingHeroesThinkAndAFreedHerosBrainIsReported) {
    Match m;
    m.HeroAt(1).HeroStats.IsDie = true;
    m.match->Find<BotControlSystem>()->Update(*m.frame);
    EXPECT_EQ(m.fx.calls.Count("brain Update 0"), 1);
    EXPECT_EQ(m.fx.calls.Count("brain Update 1"), 0);
    // The hero goes but its brain stays behind, so the next update finds a brain without an agent
    // and logs it.
    m.frame->Destroy(&m.HeroAt(0));
    m.frame->PostSimulateCleanup();
    m.match->Find<BotControlSystem>()->Update(*m.frame);
    EXPECT_EQ(m.fx.log.errors, (std::vector<std::string>{"Cant get agent from brain"}));
}

TEST(BotControl, TheNearestEnemyIsTheLowerSlotOnATie) {
    Match m(InGameMode::SOLO_SURVIVAL, 1, 3);
    Hero& agent = m.HeroAt(0);
    // Slot plus one gives teams 1, 2 and 3, so these heroes are all enemies of one another.
    for (int slot : {0, 1, 2}) m.HeroAt(slot).Fields.TeamId = static_cast<TeamId>(slot + 1);
    agent.Transform2D.Position = {};
    // Both stand exactly 2 away, on different axes, so distance alone cannot decide and the slot
    // order shows.
    m.HeroAt(1).Transform2D.Position = {FP::_2, FP::_0};
    m.HeroAt(2).Transform2D.Position = {FP::_0, FP::_2};
    QHeroBrain* brain = m.frame->GetQHeroBrain(agent.Fields.BrainInControl);
    ASSERT_NE(brain, nullptr);
    BotControlSystem::InitEnemyInfo(*m.frame, agent, *brain);
    EXPECT_EQ(brain->BotWorldState.nearestEnemy, RefCast<EntityRefHero>(m.HeroAt(1).EntityRef()));
    EXPECT_EQ(m.fx.calls.Count("InitEnemyInfo"), 2);
}

// A wish that pushes into a touching mate loses the part that points at it, and what remains runs
// along the mate. Head on nothing would remain, so the bot turns to its right at full speed. Mates
// that are behind or out of touch leave the wish alone.
TEST(BotControl, ABotBlockedByATouchingTeamMateSlidesAlongItAndKeepsRightHeadOn) {
    Match m(InGameMode::TEAM_COLLECT_STAR, 0, 3);
    Hero& bot = m.HeroAt(0);
    Hero& mate = m.HeroAt(1);
    Hero& enemy = m.HeroAt(2);
    bot.Fields.TeamId = mate.Fields.TeamId = TeamId::BLUE;
    enemy.Fields.TeamId = TeamId::RED;
    // Two radii of 0.45 make bodies touch at a distance of 0.9, the figure the cases are built on.
    for (Hero* h : {&bot, &mate, &enemy}) h->DynamicBody.Shape = Shape2D::Circle(FP::FromText("0.45"));
    bot.Transform2D.Position = {};
    enemy.Transform2D.Position = {FP::FromInt(5), FP::FromInt(5)};
    const FPVector2 east{FP::_2, FP::_0};
    struct Case {
        const char* what;
        FPVector2 mateAt, wish, way;
    };
    // At (0.6, 0.6) the mate is about 0.85 away, so the bodies touch. The wish (2, 0) has the part
    // (1, 1) in that direction; taking it off leaves (1, -1).
    const FP h = FP::FromText("0.6");
    for (const Case& c : {
             Case{"head on: to the right", {FP::FromText("0.9"), FP::_0}, east, {FP::_0, -FP::_2}},
             Case{"ahead aslant: along it", {h, h}, east, {FP::_1, -FP::_1}},
             Case{"behind", {FP::FromText("-0.9"), FP::_0}, east, east},
             Case{"ahead, apart", {FP::_2, FP::_0}, east, east},
         }) {
        mate.Transform2D.Position = c.mateAt;
        const FPVector2 way = BotControlSystem::WayAroundTeamMates(*m.frame, bot, c.wish);
        EXPECT_NEAR(way.X.AsDouble(), c.way.X.AsDouble(), 0.01) << c.what;
        EXPECT_NEAR(way.Y.AsDouble(), c.way.Y.AsDouble(), 0.01) << c.what;
    }
    // Met head on, the two go opposite ways and pass; an enemy in the way is no team-mate.
    mate.Transform2D.Position = {FP::FromText("0.9"), FP::_0};
    const FPVector2 mine = BotControlSystem::WayAroundTeamMates(*m.frame, bot, east);
    const FPVector2 theirs = BotControlSystem::WayAroundTeamMates(*m.frame, mate, -east);
    // Each turns to its own right: (0, -2) for the one heading east and (0, 2) for the one heading
    // west, a dot product of -4.
    EXPECT_LT(FPVector2::Dot(mine, theirs), FP::_0);
    // Moved well away, so that the enemy is the only body in the bot's path.
    mate.Transform2D.Position = {FP::FromInt(-5), FP::_0};
    enemy.Transform2D.Position = {FP::FromText("0.9"), FP::_0};
    EXPECT_EQ(BotControlSystem::WayAroundTeamMates(*m.frame, bot, east), east);
}

TEST(BotControl, ABombTurnsAtMostHalfARadianATickAndCoversItsSpeedATick) {
    Match m(InGameMode::SOLO_SURVIVAL, 1, 0);
    auto data = std::make_unique<BoomData>();
    data->MaxSpeed = FP::FromText("0.1");
    // High enough to reach the cap in the first tick, so the distance covered is that of the top
    // speed.
    data->Accelerate = FP::FromInt(15);
    const BoomData& boom = test::AddAsset(m.fx.assets, std::move(data), "bomb");
    struct Case {
        FPVector2 waypoint;  // the bomb faces +y
        FP turnedAtLeast, turnedAtMost;
    };
    // Three radians off: half a radian a tick. A fifth of a radian off: the whole way.
    const FP far = FP::FromInt(10);
    // Measured from +y, a direction turned by an angle a is (sin a, cos a); the factor of ten sets
    // the waypoint well beyond one tick's move.
    for (auto [waypoint, least, most] : {Case{{FPMath::Sin(FP::FromInt(3)) * far, FPMath::Cos(FP::FromInt(3)) * far},
                                              FP::_0_50 - FP::_0_01,
                                              FP::_0_50 + FP::_0_01},
                                         Case{{FPMath::Sin(FP::_0_20) * far, FPMath::Cos(FP::_0_20) * far},
                                              FP::_0_20 - FP::_0_01,
                                              FP::_0_20 + FP::_0_01}}) {
        BoomEntity* bomb = test::NotNull(m.frame->CreateBoomEntity());
        bomb->Fields._boomData = RefOf(&boom);
        bomb->Fields.currentState = BoomState::MOVING;
        SteeringData steering;
        // Steering works in three dimensions, with the map's Y held in Z.
        steering.Waypoint = {waypoint.X, FP::_0, waypoint.Y};
        Signals(*m.frame).OnNavMeshUpdateSteering(bomb->NavMeshAgent, bomb->_entity, steering);
        // The handler moves the bomb itself, so the navigation must not move it a second time.
        EXPECT_TRUE(steering.IgnoreInternalSteering);
        // The sign depends on the side the bomb turns to; only the size of the turn is limited.
        const FP turned = FPMath::Abs(bomb->Transform2D.Rotation);
        EXPECT_GE(turned, least);
        EXPECT_LE(turned, most);
        EXPECT_EQ(bomb->Fields.speed, FP::FromText("0.1")) << "capped at MaxSpeed";
        EXPECT_NEAR(bomb->Transform2D.Position.Magnitude().AsDouble(), 0.1, 0.002) << "a distance per tick";
        // The next case needs a new bomb at the origin facing +y, as both the turn and the
        // distance are measured from there.
        m.frame->Destroy(bomb);
        m.frame->PostSimulateCleanup();
    }
}

TEST(MapTimers, ABoxWithADelayOfOneAndAHalfSecondsIsArmedOnTheSecondPass) {
    Match m(InGameMode::SOLO_SURVIVAL, 1, 0);
    BoxItem* box = test::NotNull(m.frame->CreateBoxItem());
    box->Fields.currentTimeDelay = FP::FromText("1.5");
    box->Fields.colliderID = 9;
    auto* boxes = m.match->Find<BoxItemSystem>();
    int pass = 0;
    // The limit ends the loop if the box is never armed; the checks below then fail.
    for (int tick = 1; tick <= 200 && !box->EntityHealthComponent.CanTakeDamage; ++tick) {
        const FP before = box->Fields.currentTimeDelay;
        boxes->Update(*m.frame);
        // Only a tick that changed the delay counts as a pass.
        if (box->Fields.currentTimeDelay != before) ++pass;
    }
    EXPECT_EQ(pass, 2);
    // Arming also enters the box under its collider number, in the table that hero collisions look
    // up.
    EXPECT_EQ(m.frame->Global().EnvirArrayManager.staticStatus(9), box->EntityRef());
}

TEST(MapTimers, ADestroyedObjectWaitsWhileAHeroStandsOnIt) {
    struct Relive final : BasicEnvirSpec {
        // The hooks are const, so the counter has to be mutable.
        mutable int relived = 0;
        void OnBulletTriggerEnv(Frame&, EnvirObject&, Bullet&) const override {}
        void OnDestroyEnvir(Frame&, EnvirObject&) const override {}
        void OnEnvRelive(Frame&, EnvirObject& env) const override {
            ++relived;
            // Clearing the flag is left to the spec; were it still set, later passes would treat
            // the bush as destroyed and could bring it back again.
            env.Fields.isDestroy = false;
        }
        void OnInit(Frame&, EnvirObject&, const Spawner&) const override {}
    };
    Match m;
    const Relive& spec = test::AddAsset(m.fx.assets, std::make_unique<Relive>(), "bush");
    EnvirObject* bush = test::NotNull(m.frame->CreateEnvirObject());
    bush->Fields.isDestroy = true;
    bush->Fields._EnvirSpec = RefOf<BasicEnvirSpec>(&spec);
    bush->Transform2D.Position = {FP::FromInt(-10), FP::_0};
    m.HeroAt(0).Transform2D.Position = bush->Transform2D.Position;
    auto* env = m.match->Find<EnviromentSystem>();
    auto runPass = [&] {
        // The smallest positive value is used up by a single tick, so each call makes one pass
        // without waiting out the interval.
        m.frame->Global().gameController.timeToUpdateEnv = FP::FromRaw(1);
        env->Update(*m.frame);
    };
    runPass();
    // An occupied spot sets the remaining time to 5 instead of bringing the bush back.
    EXPECT_EQ(bush->Fields.currentTime, FP::FromInt(5)) << "someone stands on it";
    EXPECT_EQ(spec.relived, 0);
    m.HeroAt(0).Transform2D.Position = {FP::FromInt(30), FP::_0};
    // Four passes are enough to use up that time, and the bush must return only once in them.
    for (int n = 0; n < 4; ++n) runPass();
    EXPECT_EQ(spec.relived, 1) << "back once its time ran out on a free spot";
}

}  // namespace
}  // namespace Lockstep
