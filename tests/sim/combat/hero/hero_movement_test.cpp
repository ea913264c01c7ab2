/*
 * Checks how heroes steer, turn, get pushed and return from bot control, and how angles, paths and
 * map slots are worked out, by calling the simulation rules directly. Nearly every test builds its
 * own HeroWorld, spawns heroes, sets their fields by hand and calls a rule once for each tick it
 * wants, so nothing advances between calls. Calls within a test build on one another: speed,
 * rotation, time left and the list of raised events carry over to the next step. Values are fixed
 * point, so results of trigonometry or repeated steps are compared with a tolerance.
 */
#include <gtest/gtest.h>

#include "platform/lockstep/math/fp_math.h"
#include "sim/combat/hero/force_move_rules.h"
#include "sim/combat/hero/math_utility.h"
#include "tests/sim/combat/hero/hero_fixture.h"

namespace Lockstep::test {
namespace {

// The input's angle for a heading in whole degrees (0 faces +y).
FP Stick(int degrees) { return FP::FromInt(degrees + 91); }

// Two heroes without a team are enemies although their team values are equal, so comparing teams
// is not enough: the rule must also tell a hero from itself.
TEST(HeroTeams, NoTeamIsEveryonesEnemyButNeverItsOwn) {
    HeroWorld w;
    Hero& loneA = w.Spawn({.team = TeamId::NONE});
    Hero& loneB = w.Spawn({.team = TeamId::NONE});
    Hero& blueA = w.Spawn({.team = TeamId::BLUE});
    Hero& blueB = w.Spawn({.team = TeamId::BLUE});
    Hero& red = w.Spawn({.team = TeamId::RED});
    struct Case {
        Hero *self, *other;
        bool enemy;
    };
    for (auto [self, other, enemy] :
         {Case{&loneA, &loneA, false}, Case{&loneA, &loneB, true}, Case{&loneA, &blueA, true},
          Case{&blueA, &loneA, true}, Case{&blueA, &blueB, false}, Case{&blueA, &red, true}}) {
        EXPECT_EQ(HeroEntityRules::IsEnemyTeam(*self, *other), enemy)
            << static_cast<int>(self->Fields.TeamId) << " vs " << static_cast<int>(other->Fields.TeamId);
    }
}

TEST(HeroMovement, TheStickAcceleratesTurnsAndGlidesToAStop) {
    HeroWorld w;
    Hero& hero = w.Spawn({.moveSpeed = 4});
    hero.HeroStats.RotateSpeed = FP::PiTimes2;  // turn at once

    // Stick(0) sends 91 and Stick(90) sends 181, since an angle of 0 or less would count as a
    // released stick.
    HeroEntityRules::UpdateMove(w.f(), hero, Stick(0));
    EXPECT_TRUE(hero.Fields.canMove);
    EXPECT_EQ(hero.HeroStats.CurentMoveSpeed, FP::_1);  // a quarter of the way to 4
    EXPECT_NEAR(hero.DynamicBody.Velocity.Y.AsDouble(), 1.0, 0.01);
    EXPECT_NEAR(hero.DynamicBody.Velocity.X.AsDouble(), 0.0, 0.01);

    HeroEntityRules::UpdateMove(w.f(), hero, Stick(90));
    EXPECT_NEAR(hero.Transform2D.Rotation.AsDouble(), FP::PiHalf.AsDouble(), 0.01);
    // A quarter turn gives (sin(-90), cos(-90)) = (-1, 0), so a positive rotation goes
    // counter-clockwise, from +y toward -x.
    EXPECT_LT(hero.DynamicBody.Velocity.X, FP::_0);  // rotation r faces (sin(-r), cos(-r))

    // Letting go (any angle of 0 or less): 30 % of the speed goes each tick, the facing stays.
    for (FP none : {FP::_0, FP::FromInt(-10)}) {
        const FP facing = hero.Transform2D.Rotation;
        // Read anew in each round, because the second release starts from the speed the first one
        // left: s, then 0.7 s, then 0.49 s.
        const FP before = hero.HeroStats.CurentMoveSpeed;
        HeroEntityRules::UpdateMove(w.f(), hero, none);
        EXPECT_FALSE(hero.Fields.canMove);
        // The expected speed goes through the same fixed-point Lerp, rounding included, so an
        // exact comparison holds.
        EXPECT_EQ(hero.HeroStats.CurentMoveSpeed, FPMath::Lerp(before, FP::_0, Constant::FP_0_30));
        EXPECT_EQ(hero.Transform2D.Rotation, facing);
        EXPECT_LT(hero.DynamicBody.Velocity.X, FP::_0);
    }

    // Stopped dead: no velocity, and canMove keeps what it was given.
    hero.HeroStats.CurentMoveSpeed = FP::_0;
    // The glide above left this false. Setting it to true is what shows that the branch for zero
    // speed does not write it.
    hero.Fields.canMove = true;
    HeroEntityRules::UpdateMove(w.f(), hero, FP::_0);
    EXPECT_EQ(hero.DynamicBody.Velocity, FPVector2{});
    EXPECT_TRUE(hero.Fields.canMove);
}

TEST(HeroMovement, AFiringHeroTurnsOnlyUnderASkillMove) {
    HeroWorld w;
    Hero& hero = w.Spawn();
    hero.HeroStats.RotateSpeed = FP::PiTimes2;
    hero.Weapon.IsFiring = true;
    HeroEntityRules::UpdateMove(w.f(), hero, Stick(90));
    // The hero could turn a full circle in this tick, so an unchanged rotation can only come from
    // IsFiring.
    EXPECT_EQ(hero.Transform2D.Rotation, FP::_0);

    // IsFiring stays true from here on. The second tick differs from the first only by this rate
    // in the mode and by the skill move flag.
    w.mode->rotateSpeedForFixedRotate = FP::PiTimes2;
    HeroAttrRules::SetUseSkillMove(w.f(), hero, true);
    HeroEntityRules::UpdateMove(w.f(), hero, Stick(90));
    EXPECT_NE(hero.Transform2D.Rotation, FP::_0);
}

TEST(HeroMovement, TheStarCarrierIsTurnedAsideAtItsOwnBase) {
    HeroWorld w;
    BaseZone& own = *NotNull(w.f().CreateBaseZone());
    own.Fields.teamID = TeamId::BLUE;
    own.Transform2D.Position = {FP::_0, FP::_1};
    Hero& hero = w.Spawn({.team = TeamId::BLUE});
    const FPVector2 toward{FP::_0, FP::FromInt(3)};

    // A zero vector means that nothing steers, not that the hero should stop. The bot variant
    // below answers differently: it hands back the direction it was given.
    EXPECT_EQ(HeroEntityRules::DirWhenHoldSupperStar(w.f(), hero, toward), FPVector2{});  // no star, no steering
    hero.HeroScore.isHoldingSuper = true;
    const FPVector2 aside = HeroEntityRules::DirWhenHoldSupperStar(w.f(), hero, toward);
    EXPECT_NEAR(aside.Magnitude().AsDouble(), 3.0, 0.01);
    // Same length and a zero dot product leave (3, 0) or (-3, 0). Either side is accepted.
    EXPECT_NEAR(FPVector2::Dot(aside, toward).AsDouble(), 0.0, 0.05);
    // Walking away from it is left alone.
    EXPECT_EQ(HeroEntityRules::BotDirWhenHoldSupperStar(w.f(), hero, -toward), -toward);
    // At the enemy's base nothing steers.
    own.Fields.teamID = TeamId::RED;
    EXPECT_EQ(HeroEntityRules::DirWhenHoldSupperStar(w.f(), hero, toward), FPVector2{});
}

TEST(HeroMovement, TurningIsLimitedByTheRotateSpeed) {
    HeroWorld w;
    Hero& hero = w.Spawn();
    // The last argument caps the turn of one call in radians. The heading is about 1.57 away, but
    // only 0.1 of it is covered.
    HeroEntityRules::UpdateRotationOnly(w.f(), hero, Stick(90), FP::_0_10);
    EXPECT_NEAR(hero.Transform2D.Rotation.AsDouble(), 0.1, 0.002);
    HeroEntityRules::UpdateRotationOnlyByDirection(w.f(), hero, FPVector2{-FP::_1, FP::_0}, FP::_0_10);
    EXPECT_NEAR(hero.Transform2D.Rotation.AsDouble(), 0.2, 0.002);
    // (1, 0) lies at rotation -1.57, the other way round, so the cap now takes 0.1 off: 0.2 goes
    // back to 0.1.
    HeroEntityRules::UpdateRotationOnlyByDirection(w.f(), hero, FPVector2{FP::_1, FP::_0}, FP::_0_10);
    EXPECT_NEAR(hero.Transform2D.Rotation.AsDouble(), 0.1, 0.002);
}

TEST(HeroForcedMove, AGroundPushAcceleratesAlongItsPathAndEndsWithTheEvent) {
    HeroWorld w;
    Hero& hero = w.Spawn();
    ForceMoveRules::SetUpMove2D(hero, FPVector2{}, FPVector2{FP::FromInt(2), FP::_0}, FP::FromInt(4));
    EXPECT_TRUE(hero.ForceMove.IsSpecialMove);
    int ticks = 0;
    // The bound of 600 makes a push that never ends fail the check below instead of hanging the
    // test run.
    while (hero.ForceMove.IsSpecialMove && ticks < 600) {
        HeroEntityRules::ForceHeroMove(w.f(), hero);
        ++ticks;
    }
    EXPECT_LT(ticks, 60);
    EXPECT_NEAR(hero.Transform2D.Position.X.AsDouble(), 2.0, 0.2);
    EXPECT_EQ(hero.Transform2D.Position.Y, FP::_0);
    EXPECT_LE(hero.Fields.linearMovePath.CurrentSpeed, FP::FromInt(10));
    // Comparing the whole list also proves that the end was raised once, not on each tick of the
    // push.
    EXPECT_EQ(w.links.forceMovesUp, std::vector<ForceType>{ForceType::TWODIMENSION});
}

TEST(HeroForcedMove, AnEmptyPushEndsOnItsFirstTickAndADeadHeroStays) {
    HeroWorld w;
    Hero& hero = w.Spawn();
    ForceMoveRules::SetUpMove2D(hero, FPVector2{}, FPVector2{}, FP::_1);
    HeroEntityRules::ForceHeroMove(w.f(), hero);
    EXPECT_FALSE(hero.ForceMove.IsSpecialMove);
    EXPECT_EQ(hero.Transform2D.Position, FPVector2{});
    // The end event is raised even though the hero had no way to go.
    EXPECT_EQ(w.links.forceMovesUp.size(), 1u);

    // This push has a real length, so staying in place can only be due to IsDie, which is set
    // after the push was prepared.
    ForceMoveRules::SetUpMove2D(hero, FPVector2{}, FPVector2{FP::_1, FP::_0}, FP::_1);
    hero.HeroStats.IsDie = true;
    HeroEntityRules::ForceHeroMove(w.f(), hero);
    EXPECT_EQ(hero.Transform2D.Position, FPVector2{});
}

TEST(HeroForcedMove, ALiftEndsAfterItsTimeAndAResetKeepsTheTimeLeft) {
    HeroWorld w;
    Hero& hero = w.Spawn();
    ForceMoveRules::SetUpMove3D(hero, FP::_0_50);
    // Half a second is 30 ticks at 60 a second, so after 29 of them the lift must still be
    // running.
    for (int i = 0; i < 29; ++i) HeroEntityRules::ForceHeroMove(w.f(), hero);
    EXPECT_TRUE(hero.ForceMove.IsSpecialMove);
    HeroEntityRules::ForceHeroMove(w.f(), hero);
    // The second call leaves room for rounding: 1/60 has no exact fixed-point value, so 30 steps
    // may fall just short of 0.5.
    HeroEntityRules::ForceHeroMove(w.f(), hero);
    EXPECT_FALSE(hero.ForceMove.IsSpecialMove);
    EXPECT_EQ(w.links.forceMovesUp, std::vector<ForceType>{ForceType::THREEDIMEMSION});

    ForceMoveRules::SetUpMove3D(hero, FP::_1);
    HeroEntityRules::ForceHeroMove(w.f(), hero);
    const FP left = hero.ForceMove.TimeRemain;
    ForceMoveRules::Reset(w.f(), hero);
    EXPECT_FALSE(hero.ForceMove.IsSpecialMove);
    // Reset clears the flag only. About 59/60 of a second is left after one tick, and it must
    // survive; the event list still holds just the entry of the first lift, so a reset does not
    // count as an end.
    EXPECT_EQ(hero.ForceMove.TimeRemain, left);
    EXPECT_EQ(w.links.forceMovesUp.size(), 1u);
}

TEST(HeroForcedMove, CleansingEndsAPushAndReleasesTheHold) {
    HeroWorld w;
    Hero& hero = w.Spawn();
    ForceMoveRules::SetUpMove2D(hero, FPVector2{}, FPVector2{FP::FromInt(3), FP::_0}, FP::_1);
    HeroAttrRules::SetHoldPlayer(w.f(), hero, true);
    // The hold works through IsCanMove. The cleansing below has to undo it and the push together,
    // though they were set by separate calls.
    EXPECT_FALSE(hero.HeroStats.IsCanMove);
    HeroAttrRules::SetCleanseEffect(w.f(), hero, true);
    EXPECT_FALSE(hero.ForceMove.IsSpecialMove);
    EXPECT_TRUE(hero.HeroStats.IsCanMove);
    // One more tick shows that the cancelled push leaves no movement behind.
    HeroEntityRules::ForceHeroMove(w.f(), hero);
    EXPECT_EQ(hero.Transform2D.Position, FPVector2{});
}

TEST(HeroControl, HandingBackAHeroDestroysItsBrain) {
    HeroWorld w;
    Hero& hero = w.Spawn();
    QHeroBrain& brain = *NotNull(w.f().CreateQHeroBrain());
    QGoapActionEntity& action = *NotNull(w.f().CreateQGoapActionEntity());
    // Slot 3, with the slots before it not filled in here, requires the clean-up to go on past the
    // first one. A reference is an index with a version.
    brain.QGoapAgent.availableActions[3] = {action._entity._ref._index, action._entity._ref._version};
    brain.Fields.wasInit = true;
    hero.Fields.BrainInControl = {brain._entity._ref._index, brain._entity._ref._version};
    hero.Fields.IsBot = hero.Fields.WasControlledByBot = hero.Fields.WasWarned = true;
    hero.Fields.AfkTime = FP::FromInt(25);
    // All three bot flags are set, and still the hero does not count as a Lockstep bot.
    EXPECT_FALSE(HeroEntityRules::IsLockstepBot(hero));

    HeroEntityRules::ResetControlByBot(w.f(), hero);
    EXPECT_FALSE(hero.Fields.IsBot || hero.Fields.WasControlledByBot || hero.Fields.WasWarned);
    EXPECT_EQ(hero.Fields.AfkTime, FP::_0);
    EXPECT_EQ(w.f().GetQHeroBrain(hero.Fields.BrainInControl), nullptr);
    EXPECT_EQ(w.f().GetQGoapActionEntity(brain.QGoapAgent.availableActions[3]), nullptr);
}

TEST(Geometry, AnglesPathsAndThePackedFirePoint) {
    const FPVector2 up = MyMathUtility::DirFromAngle_V2(FP::_0);
    EXPECT_EQ(up.X, FP::_0);
    EXPECT_EQ(up.Y, FP::_1);
    // Same convention as the hero's rotation: 0 is +y and +x is a quarter turn clockwise, hence
    // negative.
    EXPECT_NEAR(MyMathUtility::AngleFromDir(FPVector2{FP::_1, FP::_0}).AsDouble(), -FP::PiHalf.AsDouble(), 0.001);

    MovePath path{};
    MoveInfo info{.TimeMove = FP::_1, .Accelation = FP::FromInt(2)};
    MovePathRules::SetMovePath(path, FPVector2::Up(), info, FP::FromInt(5));
    // This fits distance = v * t + a * t * t / 2: with 5 = v * 1 + 2 * 1 / 2 the starting speed v
    // is 4.
    EXPECT_EQ(path.CurrentSpeed, FP::FromInt(4));
    info.TimeMove = FP::_0;  // no time to move in: an empty path rather than a division by zero
    MovePathRules::SetMovePath(path, FPVector2::Up(), info, FP::FromInt(5));
    EXPECT_EQ(path.DistanceToMove, FP::_0);

    // The input packs (x + 40) and (y + 40), three decimals each, as one number.
    struct Case {
        int x, y;
    };
    for (auto [x, y] : {Case{0, 0}, Case{-40, -40}, Case{12, -7}}) {
        // For (12, -7) this is 52 * 10000000 + 33 = 520000033, which decodes to 52 - 40 and 33 -
        // 40. The corner (-40, -40) packs to 0.
        const int64_t packed = int64_t{x + 40} * 10000000 + (y + 40);
        const FPVector2 v = MyMathUtility::DecodeFPToVector2(FP::FromInt(packed));
        EXPECT_EQ(v.X, FP::FromInt(x)) << x << "," << y;
        EXPECT_EQ(v.Y, FP::FromInt(y)) << x << "," << y;
    }
}

TEST(Geometry, TheStaticTableSkipsCutBushesAndBoxesNotReady) {
    HeroWorld w;
    EnvirObject& bush = *NotNull(w.f().CreateEnvirObject());
    BoxItem& box = *NotNull(w.f().CreateBoxItem());
    w.f().Global().EnvirArrayManager.staticStatus(1) = bush.EntityRef();
    w.f().Global().EnvirArrayManager.staticStatus(2) = box.EntityRef();
    EXPECT_EQ(GeometryRules::GetEntityFromStaticData(w.f(), 1), &bush._entity);
    EXPECT_EQ(GeometryRules::GetEntityFromStaticData(w.f(), 2), &box._entity);
    EXPECT_EQ(GeometryRules::GetEntityFromStaticData(w.f(), 3), nullptr);
    // The table keeps both references. The lookup itself has to check the state of the entity and
    // answer null.
    bush.Fields.isDestroy = true;
    box.Fields.currentTimeDelay = FP::_1;
    EXPECT_EQ(GeometryRules::GetEntityFromStaticData(w.f(), 1), nullptr);
    EXPECT_EQ(GeometryRules::GetEntityFromStaticData(w.f(), 2), nullptr);
}

}  // namespace
}  // namespace Lockstep::test
