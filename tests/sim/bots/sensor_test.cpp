/*
 * Checks how a bot's sensing is set up and how often it runs. InitListInfo sizes the sight radii
 * from the weapon's reach and fills the ally and enemy lists; SensorUpdate then calls the bot's
 * sensor asset at a fixed pace. Stub assets stand in for the sight and the sensor, so the values
 * read back come from those two functions. The fixture registers its sight and gun on
 * construction, before a test calls Start.
 */
#include <gtest/gtest.h>

#include "sim/bots/sensors/bot_sensor_ops.h"
#include "sim/bots/sensors/sensor_assets.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "tests/sim/bots/bot_fixture.h"

namespace Lockstep::test {
namespace {

// The empty update leaves the brain alone, so it cannot disturb the radii that a test reads.
class PlainSight : public QBotSightHeroLogic {
public:
    void OnUpdateSight(Frame&, Hero&, QHeroBrain&) const override {}
};

class CountingSensor : public QBotSensorDataLogic {
public:
    // Mutable because UpdateSensor is const, and the test also holds the asset by const reference.
    mutable int updates = 0;
    void UpdateSensor(Frame&, Hero&, QHeroBrain&) const override { ++updates; }
};

// A red bot and heroes of both teams, the bot's weapon a gun of reach 5.
struct SensorFixture : BotFixture {
    SensorFixture() {
        AddAsset(assets, std::make_unique<PlainSight>(), "sight-novice", QBotSightHeroLogic::kNoviceAssetName);
        AddGun();
    }

    // Every hero armed here shares one gun asset, so a later change to f.shot shows in the reach
    // of all of them.
    void Arm(Hero& h) { h.Weapon._WeaponDataRef = RefOf<WeaponData>(gun); }
};

TEST(Sensor, SightsAreSizedOnTheWeaponsReachBeforeTheBrainStarts) {
    struct Case {
        BotLevel level;
        bool movesAndPasses;
    };
    // Reach 5 + 0.2; a dashing shot that passes walls adds three tenths and a half.
    for (auto [level, movesAndPasses] : {Case{BotLevel::TUTORIAL, false}, {BotLevel::SILVER, true}}) {
        SensorFixture f;
        f.shot->BotSkillInfo.isMoveSkill = movesAndPasses;
        f.shot->BotSkillInfo.isBlockByObstacle = !movesAndPasses;
        f.Start(level);
        f.Arm(*f.hero);
        f.brain->Fields.WPRange = {};  // as a fresh brain has it
        InitListInfo(*f.frame, *f.hero, *f.brain);
        FP reach = FP::FromInt(5) + FP::_0_20;
        // The tenths are added one by one because the comparison is exact. A tenth is 6553.6 steps
        // of 1/65536, so three rounded tenths need not equal a rounded 0.3. The silver case comes
        // to about 6 and a far sight of about 8, against 5.2 and 7.2 for the tutorial bot.
        if (movesAndPasses) reach = reach + FP::_0_10 + FP::_0_10 + FP::_0_10 + FP::_0_50;
        EXPECT_EQ(f.brain->Fields.WPRange, reach);
        EXPECT_EQ(f.brain->Fields.CloseSightRadius, reach);
        EXPECT_EQ(f.brain->Fields.FarSightRadius, reach + FP::_2);
    }
}

TEST(Sensor, ListsUpToThreeTeamMatesAndTheEnemiesInFrameOrder) {
    SensorFixture f;
    f.Start();
    f.hero->Fields.TeamId = TeamId::RED;
    // The bot is itself the first red and takes ally slot 0. With three more reds there are four
    // candidates for the three slots checked below, so the last one created is not among them.
    std::vector<Hero*> reds{f.hero}, blues;
    for (int i = 0; i < 3; ++i) reds.push_back(NotNull(f.frame->CreateHero()));
    for (int i = 0; i < 2; ++i) blues.push_back(NotNull(f.frame->CreateHero()));
    for (Hero* red : reds) red->Fields.TeamId = TeamId::RED;
    for (Hero* blue : blues) {
        blue->Fields.TeamId = TeamId::BLUE;
        f.Arm(*blue);
    }
    f.shot->BotSkillInfo.isMoveSkill = true;
    f.shot->BotSkillInfo.RangeMove = FP::_2;
    InitListInfo(*f.frame, *f.hero, *f.brain);
    const BotSensor& sensor = f.brain->BotSensor;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sensor.listInfoAllies[i].player, RefCast<EntityRefHero>(reds[i]->EntityRef()));
    EXPECT_EQ(sensor.listInfoEnemies[0].player, RefCast<EntityRefHero>(blues[0]->EntityRef()));
    EXPECT_EQ(sensor.listInfoEnemies[1].player, RefCast<EntityRefHero>(blues[1]->EntityRef()));
    EXPECT_EQ(sensor.listInfoEnemies[2].player, EntityRefHero::None);
    // The gun's own reach is 5, but the dash of 2 replaces it: 2 + 0.2.
    EXPECT_EQ(sensor.listInfoEnemies[0].WPRange, FP::_2 + FP::_0_20) << "a dashing weapon reaches its dash";
    EXPECT_TRUE(sensor.listInfoEnemies[0].IsMoveWeapon);
    // Setup leaves -1 here, which is not the NONE value that a sensor refresh writes when no
    // button is in use.
    EXPECT_EQ(f.brain->BotWorldState.SkillUsing, -1);
    EXPECT_EQ(f.brain->BotWorldState.nearBushes[4], Constant::OutsideMapPosition);
}

TEST(Sensor, RefreshesOncePerSecond) {
    SensorFixture f;
    auto owned = std::make_unique<CountingSensor>();
    // Taken before the move: moving the unique_ptr hands over ownership but does not move the
    // object, so the counter stays readable.
    const CountingSensor& sensor = *owned;
    AddAsset(f.assets, std::move(owned), "sensor");
    f.Start();
    f.brain->BotSensor._botSensorData = RefOf<QBotSensorData>(&sensor);
    f.frame->Global().gameController.isSuperStarDrop = true;
    const int ticksPerSecond = f.frame->SimulationRate();
    // The frame is never stepped, so the pace must come from state kept between calls. Two
    // seconds' worth of calls gives exactly two updates.
    for (int tick = 0; tick < 2 * ticksPerSecond; ++tick) SensorUpdate(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(sensor.updates, 2);
    // CountingSensor writes nothing to the brain, so it is SensorUpdate itself that carries the
    // star's fall over.
    EXPECT_TRUE(f.brain->BotWorldState.SuperstarHasFallen);
}

}  // namespace
}  // namespace Lockstep::test
