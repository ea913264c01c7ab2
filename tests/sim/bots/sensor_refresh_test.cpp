/*
 * Runs a sensor's refresh against a small hand-built frame and checks what it leaves in the bot's
 * brain: its own buttons and reach, the enemy records, nearby bushes and the safe zone flag. A
 * test adds its skills or mode first, calls Begin, then moves heroes and sets frame state
 * directly, since the frame is used only after Begin. Refresh then runs the chosen sensor once,
 * with no simulation tick, and the results are read from the brain. Where a test refreshes twice,
 * the second pass starts from what the first one left.
 */
#include <gtest/gtest.h>

#include "sim/bots/sensors/sensor_data.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "tests/sim/bots/actions/action_fixture.h"

namespace Lockstep::test {
namespace {

FPVector2 At(int x, int y) { return {FP::FromInt(x), FP::FromInt(y)}; }

// The sensor is a parameter of Refresh, so the same fixture drives the plain base sensor and the
// more specialised ones.
struct RefreshFixture : ActionFixture {
    QBotSensorDataBase plain;
    void Refresh(const QBotSensorDataBase& sensor) { sensor.UpdateSensor(*frame, *hero, *brain); }
};

TEST(SensorRefresh, TheBotsOwnButtonsAndReach) {
    RefreshFixture f;
    InertSkill& dash = f.NewSkill("dash");
    dash.BotSkillInfo.isMoveSkill = true;
    dash.Range = FP::FromInt(9);
    // Range 9 and RangeMove 7 differ on purpose: a reach of 7 at the end can then only have come
    // from the move distance.
    dash.BotSkillInfo.RangeMove = FP::FromInt(7);
    InertSkill& shield = f.NewSkill("shield");
    shield.skillType = SkillType::SHIELD;
    f.Begin();
    f.Arm(0, dash);
    f.Arm(1, dash);
    f.Arm(2, shield);
    f.Refresh(f.plain);
    const BotWorldState& world = f.brain->BotWorldState;
    EXPECT_EQ(world.nextSkillMove, 0) << "the lower of two ready move skills";
    EXPECT_EQ(world.numberSkillMove, 2);
    // One shield is armed, in slot 2, so the 2 here is the slot's index and not a count, unlike
    // numberSkillMove above.
    EXPECT_EQ(world.HasSkillProtect, 2);
    EXPECT_EQ(world.SkillUsing, static_cast<int32_t>(SkillType::NONE)) << "255 when no button is in use";
    EXPECT_EQ(f.brain->Fields.rangeCanAttk, FP::FromInt(7)) << "a move skill reaches as far as it moves";
}

TEST(SensorRefresh, AnEnemysReachCountsACrowdControlSkillNearlyReady) {
    // The hook's reach of 7 counts with 1.5 left on its cooldown; with 2.5 left the enemy falls
    // back to 5. The cut-off lies somewhere between the two.
    for (auto [left, reach] : {std::pair{FP::FromText("1.5"), 7}, {FP::FromText("2.5"), 5}}) {
        RefreshFixture f;
        InertSkill& hook = f.NewSkill("hook");
        hook.Range = FP::FromInt(7);
        hook.BotSkillInfo.IsCrowdControlSkill = BotCrowdControlType::IMMEDIATELY_CROWD_CONTROL;
        f.Begin();
        SkillButton& button = f.enemy->SkillButtonController.Skills(1);
        button._SkillDataRef = RefOf<SkillData>(&hook);
        button.SkillState = SkillState::COOL_DOWN;
        button.TimeCurrent = left;
        f.Refresh(f.plain);
        EXPECT_EQ(f.brain->BotSensor.listInfoEnemies[0].RangeCanAttk, FP::FromInt(reach)) << left.AsDouble();
    }
}

TEST(SensorRefresh, OnlyAHumanCloserThanEightUnitsSeesTheBot) {
    struct Case {
        FP x;
        bool bot;
        bool seen;
    };
    // The limit is strict: a human at exactly 8 does not see the bot, one at 7.99 does. A bot at 2
    // is well inside the range, so only its IsBot flag can keep the result false.
    for (const Case& c :
         {Case{FP::FromInt(8), false, false}, {FP::FromText("7.99"), false, true}, {FP::FromInt(2), true, false}}) {
        RefreshFixture f;
        f.Begin();
        f.enemy->Transform2D.Position = {c.x, FP::_0};
        f.enemy->Fields.IsBot = c.bot;
        f.Refresh(f.plain);
        EXPECT_EQ(f.brain->BotWorldState.HasSeenByRealPlayer, c.seen) << c.x.AsDouble();
    }
}

TEST(SensorRefresh, BushesNearestFirstAndNoneLeavesTheSlotsAlone) {
    RefreshFixture f;
    f.Begin();
    // The outside-map position marks a slot as unused, so a slot that a refresh fills is easy to
    // tell from one it does not.
    for (FPVector2& bush : f.brain->BotWorldState.nearBushes) bush = Constant::OutsideMapPosition;
    f.Refresh(f.plain);
    for (FPVector2 bush : f.brain->BotWorldState.nearBushes) EXPECT_EQ(bush, Constant::OutsideMapPosition);

    BotGlobalState& global = f.frame->Global().botGlobalState;
    // From the origin the distances are 5, 5, 3, the marker, and 9. (3, 0) comes first and (5, 0)
    // second; (0, 5) loses the tie and gets no slot of its own, and (9, 0) is not taken either, so
    // the third slot reads as the marker.
    const FPVector2 bushes[] = {At(5, 0), At(0, 5), At(3, 0), Constant::OutsideMapPosition, At(9, 0)};
    for (FPVector2 bush : bushes) global.bushInMaps[global.curBushInMapsLength++] = bush;
    f.Refresh(f.plain);
    const FPVector2* near = f.brain->BotWorldState.nearBushes;
    EXPECT_EQ(near[0], At(3, 0));
    EXPECT_EQ(near[1], At(5, 0)) << "the two at the same distance keep the one stored first";
    EXPECT_EQ(near[2], Constant::OutsideMapPosition);
}

TEST(SensorRefresh, WhereAnEnemyStandsBetweenTheBases) {
    struct Case {
        FP x;
        LocationState state;
    };
    // The red enemy's base is at x = 10; half the map is 8 wide.
    const Case cases[] = {{FP::FromInt(10), LocationState::IN_BASE_ZONE},
                          {FP::FromText("6.5"), LocationState::NEAR_BASE_ZONE},
                          {FP::FromInt(3), LocationState::NEAR_CENTER_ENEMY_SIDE},
                          {FP::FromInt(-1), LocationState::NEAR_CENTER_TEAM_SIDE},
                          {FP::FromInt(-6), LocationState::NEAR_ENEMY_SIDE}};
    const QBotSensorWithRecoveryBase sensor;
    for (const Case& c : cases) {
        RefreshFixture f;
        f.Begin();
        f.frame->Global().gameController.baseBluePosition = At(-10, 0);
        f.frame->Global().gameController.baseRedPosition = At(10, 0);
        f.frame->Global().botGlobalState.curMapHalfSize = At(8, 5);
        f.enemy->Transform2D.Position = {c.x, FP::_0};
        f.Refresh(sensor);
        EXPECT_EQ(f.brain->BotSensor.listInfoEnemies[0].locationState, c.state) << c.x.AsDouble();
    }
}

// Only a solo bot reads the zone; in duo and squad the flag keeps whatever it held.
TEST(SensorRefresh, OnlySoloSurvivalBotsHeedTheSafeZone) {
    for (InGameMode mode : {InGameMode::SOLO_SURVIVAL, InGameMode::DUAL_SURVIVAL, InGameMode::SQUAD_SURVIVAL}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const bool solo = mode == InGameMode::SOLO_SURVIVAL;
        RefreshFixture f;
        auto data = std::make_unique<QuietMode>();
        data->gameMode = mode;
        // The pointer is moved into the asset store, so the mode is reached through the returned
        // reference from here on.
        const QuietMode& added = AddAsset(f.assets, std::move(data), "mode");
        f.Begin();
        f.frame->Global().gameController._gameData = RefOf<BaseGameData>(&added);
        BaseZone& zone = *NotNull(f.frame->CreateBaseZone());
        zone.Fields.radius = FP::FromInt(10);
        // With radius 10 the zone spans x from 10 to 30 on the axis, which leaves the bot's
        // starting place outside and x = 15 inside.
        zone.Transform2D.Position = At(20, 0);
        f.frame->Global().SurvivalGameController.UpdateSafezoneType = SurvivalUpdateSafezoneType::SHRINKING;
        const QBotInRangeSensor sensor;
        f.Refresh(sensor);
        EXPECT_EQ(f.brain->BotWorldState.IsOutSideSafezone, solo);
        // Setting the flag by hand separates clearing from ignoring: the solo bot, now 5 from the
        // centre, must write false, while a duo or squad bot must leave the true untouched.
        f.brain->BotWorldState.IsOutSideSafezone = true;
        f.hero->Transform2D.Position = At(15, 0);
        f.Refresh(sensor);
        EXPECT_EQ(f.brain->BotWorldState.IsOutSideSafezone, !solo) << "inside, or kept";
    }
}

}  // namespace
}  // namespace Lockstep::test
