/*
 * Checks how the skill dodge action plans, starts and ends against one recorded threat. The
 * fixture links what the action has to follow: the brain's record names a live skill, and the
 * skill names its data and its caster. Tests change one of these or the bot's surroundings, call
 * the precondition check or the start, and read the outcome from the action entity, the navigation
 * target, the skill buttons and the record itself.
 */
#include "sim/bots/actions/dodges/skill_dodge.h"

#include "tests/sim/bots/actions/action_fixture.h"

namespace Lockstep::test {
namespace {

// The red enemy at (3, 0) has cast a skill whose danger point the record holds.
struct SkillDodgeFixture : ActionFixture {
    InertSkill* data = nullptr;
    Skill* skill = nullptr;
    explicit SkillDodgeFixture(RangeType kind) {
        AllGoals();
        data = &NewSkill("threat");
        data->rangeType = kind;
        data->Range = FP::FromInt(5);
        data->Radius = FP::_2;
        Begin(BotLevel::GOLD);
        skill = NotNull(frame->CreateSkill());
        skill->Fields._SkillDataRef = RefOf<SkillData>(data);
        skill->Fields.HeroRef = EnemyRef();
        // The record holds a reference, not the skill, so destroying the skill leaves a stale
        // entry behind.
        brain->SkillDodgeInfo.skillToDodge = RefCast<EntityRefSkill>(skill->EntityRef());
        enemy->Transform2D.Position = {FP::FromInt(3), FP::_0};
        enemy->Transform2D.Rotation = FP::Pi / 2;  // facing -x, toward the bot
    }
};

TEST(SkillDodge, PlansOnlyWhileTheSkillLasts) {
    const QSkillDodgeAction dodge;
    SkillDodgeFixture f(RangeType::RANGE_AREA);
    EXPECT_TRUE(dodge.PreCheckProceduralPrecondition(QWorldState::DO_DODGE));
    QGoapActionEntity& entity = f.Entity();
    EXPECT_TRUE(dodge.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
    // -1 stands for no button; index 0 is a real button, so an unset choice cannot be left at
    // zero.
    EXPECT_EQ(entity.QGoapActionData.currentSkillIndex, -1);
    f.frame->DestroySkill(f.skill);
    f.frame->PostSimulateCleanup();
    EXPECT_FALSE(dodge.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain));
    EXPECT_EQ(f.brain->SkillDodgeInfo.skillToDodge, EntityRefSkill{}) << "a stale record is cleared";
    EXPECT_FALSE(dodge.InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain)) << "nothing left to dodge";
}

TEST(SkillDodge, EscapePointsByKind) {
    const QSkillDodgeAction dodge;
    {
        // An area centred under the bot: out along the caster's forward, its impact radius (here its
        // range, 5) + 2 away.
        SkillDodgeFixture f(RangeType::RANGE_AREA);
        // The danger point equals the bot's own position, so the offset between them is zero and
        // gives no way to flee; the caster's facing has to decide. From 0 along -x by 5 + 2 the
        // bot ends at x = -7.
        f.brain->SkillDodgeInfo.posToDodge = {};
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(dodge.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        const FPVector2 to = entity.QGoapActionData.cachedPosition;
        EXPECT_NEAR(to.X.AsDouble(), -7.0, 0.01);
        EXPECT_NEAR(to.Y.AsDouble(), 0.0, 0.01);
        EXPECT_EQ(f.hero->NavMeshAgent.Target, to);
    }
    {
        // An aim line: 3 units from its nearest point, on the bot's side.
        SkillDodgeFixture f(RangeType::DIRECTION_SIMPLE);
        // The bot at (0, 0) is one unit below the point (0, 1), so its side is -y: 1 - 3 = -2,
        // which gives (0, -2).
        f.brain->SkillDodgeInfo.posToDodge = {FP::_0, FP::_1};
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(dodge.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_EQ(entity.QGoapActionData.cachedPosition, (FPVector2{FP::_0, -FP::_2}));
    }
}

TEST(SkillDodge, AHeavyHitCallsForTheShieldAndTheSpeedSkill) {
    const QSkillDodgeAction dodge;
    // The two runs differ just in the enemy's damage, 600 or 100 against 700 health. Since 600
    // would not kill, the buffs must not wait for a lethal hit.
    for (bool heavy : {true, false}) {
        SkillDodgeFixture f(RangeType::RANGE_AREA);
        InertSkill& shield = f.NewSkill("shield");
        shield.BotSkillInfo.IsBuffShieldSkill = true;
        InertSkill& sprint = f.NewSkill("sprint");
        sprint.BotSkillInfo.IsBuffSpeedSkill = true;
        f.Arm(1, shield);
        f.Arm(2, sprint);
        f.hero->EntityHealthComponent.CurrentHealth = FP::FromInt(700);
        f.brain->BotSensor.listInfoEnemies[0].TotalDamageCanDeal = heavy ? FP::FromInt(600) : FP::FromInt(100);
        ASSERT_TRUE(dodge.InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain));
        EXPECT_EQ(f.hero->SkillButtonController.Skills(1).SkillState != SkillState::READY, heavy);
        EXPECT_EQ(f.hero->SkillButtonController.Skills(2).SkillState != SkillState::READY, heavy);
    }
}

TEST(SkillDodge, EndsAtTheEscapePointAndForgetsTheSkill) {
    const QSkillDodgeAction dodge;
    SkillDodgeFixture f(RangeType::RANGE_AREA);
    f.brain->SkillDodgeInfo.posToDodge = {FP::_1, FP::_0};
    QGoapActionEntity& entity = f.Entity();
    ASSERT_TRUE(dodge.InitPerform(*f.frame, *f.hero, entity, *f.brain));
    // The bot is put on its escape point by hand, so the run tests arrival and the clearing of the
    // record without depending on the walk.
    f.hero->Transform2D.Position = entity.QGoapActionData.cachedPosition;
    EXPECT_TRUE(f.Run(dodge, entity, 60));
    EXPECT_EQ(f.brain->SkillDodgeInfo.skillToDodge, EntityRefSkill{});
}

TEST(SkillDodge, FindNextEnemyCanAttackPrefersAKillableDamageDealer) {
    const QSkillDodgeAction dodge;
    SkillDodgeFixture f(RangeType::RANGE_AREA);
    Hero* tanker = NotNull(f.frame->CreateHero());
    f.Ready(*tanker, TeamId::RED);
    tanker->Fields.HeroRole = static_cast<uint8_t>(HeroRole::TANKER);
    tanker->EntityHealthComponent.CurrentHealth = FP::FromInt(10);
    EnemyInformation& tankRecord = f.brain->BotSensor.listInfoEnemies[0];
    tankRecord.player = RefCast<EntityRefHero>(tanker->EntityRef());  // first in the list, score 30
    EnemyInformation& other = f.brain->BotSensor.listInfoEnemies[1];
    // The slot is reset first so that no flag left in it adds to the score.
    other = {};
    other.player = f.EnemyRef();
    other.CanHurt = true;
    f.enemy->EntityHealthComponent.CurrentHealth = FP::FromInt(10);  // score 70
    // Both enemies have 10 health, below this 50, so both count as killable and the role and flags
    // decide between them.
    f.brain->BotWorldState.TotalDamageCanDeal = FP::FromInt(50);
    EXPECT_EQ(dodge.FindNextEnemyCanAttack(*f.frame, *f.hero, *f.brain, FP::FromInt(5)), f.enemy);
    // The flag takes 30 off the score: 70 - 30 = 40.
    other.IsMoveWeapon = true;  // 40 still beats the tanker's 30
    EXPECT_EQ(dodge.FindNextEnemyCanAttack(*f.frame, *f.hero, *f.brain, FP::FromInt(5)), f.enemy);
    // The flag above is still set, and 1000 health is beyond the 50 damage, which costs another
    // 50: 40 - 50 = -10. That leaves the tanker's 30 as the best score.
    f.enemy->EntityHealthComponent.CurrentHealth = FP::FromInt(1000);  // -10: never chosen
    EXPECT_EQ(dodge.FindNextEnemyCanAttack(*f.frame, *f.hero, *f.brain, FP::FromInt(5)), tanker);
}

}  // namespace
}  // namespace Lockstep::test
