/*
 * Checks how a bot learns of threats: gun alerts that record a skill to dodge, the dangerous zones
 * and the destination clamp that reads them, notices about an enemy's movement or shield, and the
 * search for an enemy aiming at the bot. AlertFixture puts a red bot and a blue caster in one
 * frame and enters the caster in the bot's first enemy record. The tests then move the bot, edit
 * the gun asset in place and read the outcome from the brain. Skills made from the gun refer to
 * that one asset, so an edit to it reaches skills that already exist.
 */
#include <gtest/gtest.h>

#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/dangerous_zone.h"
#include "tests/sim/bots/bot_fixture.h"

namespace Lockstep::test {
namespace {

// A blue caster at the origin facing +y and a red bot of the fixture.
struct AlertFixture : BotFixture {
    Hero* caster = nullptr;
    InertSkill* gun = nullptr;

    AlertFixture() {
        auto owned = std::make_unique<InertSkill>();
        // The raw pointer is taken before ownership moves to the asset store, so tests can still
        // change the gun's range and range type afterwards.
        gun = owned.get();
        gun->Range = FP::FromInt(6);
        AddAsset(assets, std::move(owned), "gun");
        Start(BotLevel::SILVER);
        hero->Fields.TeamId = TeamId::RED;
        hero->Fields.BrainInControl = RefCast<EntityRefQHeroBrain>(brain->EntityRef());
        hero->HeroStats.IsCanMove = true;
        caster = NotNull(frame->CreateHero());
        caster->Fields.TeamId = TeamId::BLUE;
        frame->Global().gameController.IsHasBotLevelInter = true;
        brain->BotSensor.listInfoEnemies[0].player = RefCast<EntityRefHero>(caster->EntityRef());
    }

    // Each call creates a separate skill entity owned by the caster, so two skills built on the
    // same data still have different references.
    Skill& NewSkill(const InertSkill& data) {
        Skill& skill = *NotNull(frame->CreateSkill());
        skill.Fields._SkillDataRef = RefOf<SkillData>(&data);
        skill.Fields.HeroRef = RefCast<EntityRefHero>(caster->EntityRef());
        return skill;
    }

    // Clears the old dodge record first, so a skill left from an earlier call can't count, and
    // returns true only when the brain has recorded the very skill made here. A false result may
    // therefore mean no record or a record of some other skill.
    bool Alerted(FPVector2 botPos, RangeType kind) {
        gun->rangeType = kind;
        hero->Transform2D.Position = botPos;
        brain->GunSkillDodgeInfo = {};
        Skill& skill = NewSkill(*gun);
        DoCheckBotDodgeGunSkill(*frame, caster, &skill, false);
        return brain->GunSkillDodgeInfo.skillToDodge == RefCast<EntityRefSkill>(skill.EntityRef());
    }
};

FPVector2 At(FP x, FP y) { return {x, y}; }

TEST(GunAlert, MarksBotsInTheLineOfFireOnly) {
    // Reach is 6 + 0.5; a line gun alerts from 2 units to its reach within 10
    // degrees, a fanning gun only in the last unit of its reach.
    struct Case {
        FPVector2 pos;
        RangeType kind;
        bool alerted;
    };
    // The rows sit close to the limits: 1.9 is just under the 2-unit minimum, 7 is past the reach
    // of 6.5, and 0.8 sideways at 4 ahead is atan(0.2), about 11.3 degrees. For the fanning gun
    // the last unit runs from 5.5 to 6.5, so 6 alerts and 4 does not.
    const FP y19 = FP::FromText("1.9");
    for (auto [pos, kind, alerted] : {
             Case{At(FP::_0, FP::FromInt(4)), RangeType::DIRECTION_SIMPLE, true},
             Case{At(FP::_0, y19), RangeType::DIRECTION_SIMPLE, false},
             Case{At(FP::_0, FP::FromInt(7)), RangeType::DIRECTION_SIMPLE, false},
             Case{At(FP::FromText("0.8"), FP::FromInt(4)), RangeType::DIRECTION_SIMPLE, false},  // ~11 degrees off
             Case{At(FP::_0, FP::FromInt(6)), RangeType::CUSTOM_ANGLE, true},
             Case{At(FP::_0, FP::FromInt(4)), RangeType::CUSTOM_ANGLE, false},
         }) {
        AlertFixture f;
        EXPECT_EQ(f.Alerted(pos, kind), alerted)
            << "at (" << pos.X.RawValue << ", " << pos.Y.RawValue << ") kind " << static_cast<int>(kind);
    }
}

TEST(GunAlert, AnImmediateDodgeForcesTheDodgeGoal) {
    AlertFixture f;
    f.Action("dodge", QWorldState::DO_DODGE);
    f.Goal(QGoal::TAKE_ITEM, QWorldState::COLLECT_ITEM, {});
    f.Goal(QGoal::DODGE, QWorldState::DO_DODGE, {"dodge"});
    f.gun->rangeType = RangeType::DIRECTION_SIMPLE;
    f.hero->Transform2D.Position = At(FP::_0, FP::FromInt(4));
    // Pretends a plan is running, so that the check for no plan further down shows that the alert
    // dropped it.
    f.brain->QGoapAgent.isHasPlan = true;
    DoCheckBotDodgeGunSkill(*f.frame, f.caster, &f.NewSkill(*f.gun), true);
    EXPECT_TRUE(f.brain->Fields.IsNeedToGoSpecifyGoal);
    // The dodge goal was added second, at index 1; the alert is expected to leave the index at 0,
    // one before it.
    EXPECT_EQ(f.brain->Fields.currentGoalIndex, 0);
    EXPECT_FALSE(f.brain->QGoapAgent.isHasPlan);

    // A dead bot is no target: nothing is left for it to dodge on respawn.
    f.brain->Fields.IsNeedToGoSpecifyGoal = false;
    // Undoes what the first alert wrote, so the checks after the second call see only what that
    // call does to a dead bot.
    f.brain->Fields.currentGoalIndex = -1;
    f.brain->GunSkillDodgeInfo = {};
    f.hero->HeroStats.IsDie = true;
    DoCheckBotDodgeGunSkill(*f.frame, f.caster, &f.NewSkill(*f.gun), true);
    EXPECT_FALSE(f.brain->Fields.IsNeedToGoSpecifyGoal);
    EXPECT_EQ(f.brain->GunSkillDodgeInfo.skillToDodge, EntityRefSkill{});
}

TEST(GunAlert, AnInvisibleBotIsAlertedOnlyWhenTheCasterSeesIt) {
    AlertFixture f;
    f.hero->HeroStats.IsInvisible = true;
    f.caster->Fields.IsBot = true;
    f.caster->Fields.botLevel = BotLevel::RECRUIT;
    // The caster's team trails, so it may fight any bot it sees.
    f.frame->Global().gameController.gameScore.teamRedScore = FP::FromInt(3);
    EXPECT_FALSE(f.Alerted(At(FP::_0, FP::FromInt(4)), RangeType::DIRECTION_SIMPLE)) << "a weaker caster";
    // Position, range type and invisibility stay the same, so the caster's level alone turns the
    // result round.
    f.caster->Fields.botLevel = BotLevel::GOLD;
    EXPECT_TRUE(f.Alerted(At(FP::_0, FP::FromInt(4)), RangeType::DIRECTION_SIMPLE));
}

TEST(DangerousZones, ASlotWhoseSkillEndedIsReused) {
    AlertFixture f;
    std::vector<EntityRefSkill> skills;
    for (int i = 0; i < BotSensor::dangerousZoneSize; ++i) {
        skills.push_back(RefCast<EntityRefSkill>(f.NewSkill(*f.gun).EntityRef()));
        AddDangerousSkill(*f.frame, *f.brain, skills.back());
    }
    // All slots now hold live skills. One more has to be dropped, since pushing out a live zone
    // would make the bot forget a danger that is still there.
    const EntityRefSkill sixth = RefCast<EntityRefSkill>(f.NewSkill(*f.gun).EntityRef());
    AddDangerousSkill(*f.frame, *f.brain, sixth);
    for (const Dangerous_Zone& zone : f.brain->BotSensor.dangerousZone) EXPECT_NE(zone.skillRef, EntityRef(sixth));

    f.frame->DestroySkill(skills[2]);  // ended without being removed
    // Slot 2 still holds a reference to the destroyed skill. The add has to notice that this skill
    // no longer exists and take over its slot, storing the new position along with the reference.
    AddDangerousSkill(*f.frame, *f.brain, sixth, At(FP::_1, FP::_2));
    EXPECT_EQ(f.brain->BotSensor.dangerousZone[2].skillRef, EntityRef(sixth));
    EXPECT_EQ(f.brain->BotSensor.dangerousZone[2].skillPos, At(FP::_1, FP::_2));

    RemoveDangerousSkill(*f.brain, skills[0]);
    // The slot is emptied in place: if later zones moved up to close the gap, slot 0 would hold
    // another skill here and its type would not be None.
    EXPECT_EQ(f.brain->BotSensor.dangerousZone[0].skillRef._type, EntityTypes::None);
}

TEST(DangerousZones, ABronzeBotIsSteeredOutOfACircleAndADashingOneIsNot) {
    AlertFixture f;
    f.gun->rangeType = RangeType::RANGE_AREA;
    f.gun->Range = FP::_2;  // ring 2.5, sent to 3.5 from the centre
    Skill& area = f.NewSkill(*f.gun);
    area.Transform2D.Position = At(FP::FromInt(10), FP::_0);
    AddDangerousSkill(*f.frame, *f.brain, RefCast<EntityRefSkill>(area.EntityRef()));
    f.hero->HeroAttr.IsCanTakeAdverseEffect = true;
    f.hero->Transform2D.Position = At(FP::FromInt(9), FP::_0);
    const FPVector2 wanted = At(FP::FromInt(10), FP::_0);
    // The wanted point is the centre of the area at x = 10, inside the ring of 2.5. The bot stands
    // at x = 9, so it is sent out on its own side, to 10 - 3.5 = 6.5.
    EXPECT_EQ(ClampDestination(*f.frame, *f.hero, wanted), At(FP::FromInt(6) + FP::_0_50, FP::_0));
    f.hero->HeroAttr.IsEfUseSkillMove = true;
    EXPECT_EQ(ClampDestination(*f.frame, *f.hero, wanted), wanted);
    // The dash flag is taken back before the level changes; otherwise the last check would pass
    // because of the dash and say nothing about the level.
    f.hero->HeroAttr.IsEfUseSkillMove = false;
    f.hero->Fields.botLevel = BotLevel::PRIVATE;
    EXPECT_EQ(ClampDestination(*f.frame, *f.hero, wanted), wanted);
}

TEST(EnemyAlerts, ReachDeadBotsToo) {
    AlertFixture f;
    // Unlike the gun alert, which skips a dead bot, these notices must still reach it, or its
    // record of the enemy would be out of date when it returns.
    f.hero->HeroStats.IsDie = true;
    NotifyEnemyInMovingState(*f.frame, *f.caster, true, false, At(FP::_1, FP::_1));
    NotifyEnemyIsUsingProtectSkillState(*f.frame, *f.caster, true);
    const EnemyInformation& record = f.brain->BotSensor.listInfoEnemies[0];
    EXPECT_TRUE(record.IsUseSkillMoving);
    EXPECT_FALSE(record.CanHurt);
    EXPECT_TRUE(record.IsUsingShield);
    // The second pair of calls reverses the flags, so the test sees CanHurt and IsUsingShield
    // change in both directions.
    NotifyEnemyInMovingState(*f.frame, *f.caster, false, true, {});
    NotifyEnemyIsUsingProtectSkillState(*f.frame, *f.caster, false);
    EXPECT_TRUE(record.CanHurt);
    EXPECT_FALSE(record.IsUsingShield);
}

TEST(FocusOnMe, AMissingSkillIsNoThreat) {
    AlertFixture f;
    f.gun->rangeType = RangeType::DIRECTION_SIMPLE;
    f.hero->Transform2D.Position = At(FP::_0, FP::FromInt(4));
    Skill& cast = f.NewSkill(*f.gun);
    f.caster->HeroAttr.IsEfCastingNormal = true;
    f.caster->HeroAttr.CastingEffect.SkillRef = RefCast<EntityRefSkill>(cast.EntityRef());
    FPVector2 dir{};
    EntityRefHero focus{};
    EXPECT_TRUE(FindPlayerFocusMe(*f.frame, *f.hero, *f.brain, dir, focus));
    EXPECT_EQ(focus, RefCast<EntityRefHero>(f.caster->EntityRef()));
    // The bot stands 4 units up the y axis from the caster, and the direction comes back with
    // length one, pointing from the caster to the bot.
    EXPECT_EQ(dir, At(FP::_0, FP::_1));

    // The casting flag stays set while the skill behind SkillRef is gone, so the search meets a
    // reference that resolves to nothing and has to pass over this enemy.
    f.frame->DestroySkill(&cast);
    f.frame->PostSimulateCleanup();
    f.caster->Weapon.IsFiring = true;  // and no weapon skill either
    EXPECT_FALSE(FindPlayerFocusMe(*f.frame, *f.hero, *f.brain, dir, focus));
    // focus still held the caster from the first call, so this also shows that a search without a
    // result resets it.
    EXPECT_EQ(focus, EntityRefHero::None);
}

}  // namespace
}  // namespace Lockstep::test
