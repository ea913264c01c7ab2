/*
 * Checks four weapon attacks against the rules they share, by running the same steps over each,
 * and then against the rules that set them apart. An attack is planned, set up once and performed
 * until wasFire is set; it ends when the weapon stops firing, except for the charge step, which is
 * done at once. Tests read the aim point and the firing flag, and clear that flag by hand to end a
 * shot. The request for team help is called directly, and its orders are read from the allies'
 * brains.
 */
#include "sim/bots/actions/kill/weapon_attacks.h"

#include "tests/sim/bots/actions/action_fixture.h"

namespace Lockstep::test {
namespace {

// Holds one of each attack so that a rule can be tried on all four. All() returns pointers into
// this object, so the object must outlive the list; the names label a failing pass.
struct Attacks {
    QWeaponAttack basic;
    QWeaponAttackMarman marksman;
    QWeaponProjecttileAttack projectile;
    QWeaponChargeStepAttack charge;
    std::vector<std::pair<const char*, const QGoapAction*>> All() const {
        return {{"basic", &basic}, {"marksman", &marksman}, {"projectile", &projectile}, {"charge", &charge}};
    }
};

TEST(WeaponAttack, FollowsAnApproachAndPlansOnlyAReadyWeaponBelowTheSelfDecidingLevel) {
    const Attacks attacks;
    for (const auto& [name, action] : attacks.All()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(action->PreCheckProceduralPrecondition(QWorldState::KILL_ENEMY));
        EXPECT_FALSE(action->PreCheckProceduralPrecondition(QWorldState::DO_DODGE));
        ASSERT_EQ(action->preconditions.size(), 1u);
        EXPECT_EQ(action->preconditions[0].worldState, QWorldState::ENEMY_IN_RANGE);
        EXPECT_EQ(action->effects[0].worldState, QWorldState::WEAPATTACK_ENEMY);

        ActionFixture f;
        f.Begin(BotLevel::RECRUIT);
        EXPECT_TRUE(action->CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain));
        f.hero->Weapon.IsReloading = true;
        EXPECT_FALSE(action->CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain));
        // The weapon is still reloading here, so the level is the one thing that can turn the
        // refusal into a yes.
        f.hero->Fields.botLevel = BotLevel::PRIVATE;
        EXPECT_TRUE(action->CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain))
            << "a self-deciding bot's chooser has already judged the attack";
    }
}

TEST(WeaponAttack, AimsFiresAtTheTargetAndEndsWhenTheShotIsOver) {
    const Attacks attacks;
    for (const auto& [name, action] : attacks.All()) {
        SCOPED_TRACE(name);
        ActionFixture f;
        f.Begin();
        QGoapActionEntity& entity = f.Entity();
        // Run until the shot is out.
        for (int i = 0; i < 30 && !entity.QGoapActionData.wasFire; ++i) {
            // Set-up must happen once, before the first Perform, and wasInit guards it while the
            // loop repeats. The limit of 30 keeps an attack that never fires from looping for
            // ever, and the assertion after the loop then reports it.
            if (!entity.QGoapActionData.wasInit) {
                ASSERT_TRUE(action->InitPerform(*f.frame, *f.hero, entity, *f.brain));
            }
            ASSERT_TRUE(action->Perform(*f.frame, *f.hero, entity, *f.brain));
        }
        ASSERT_TRUE(entity.QGoapActionData.wasFire);
        EXPECT_TRUE(f.hero->Weapon.IsFiring);
        EXPECT_EQ(f.hero->Weapon.PosFire, f.enemy->Transform2D.Position) << "a standing target is aimed at directly";

        // The trigger ends: the next check finds the weapon idle and the attack done.
        f.hero->Weapon.IsFiring = false;
        EXPECT_TRUE(f.Run(*action, entity));
    }
}

TEST(WeaponAttack, AMissingFocusFailsTheSetUpWithoutAShot) {
    const Attacks attacks;
    for (const auto& [name, action] : attacks.All()) {
        if (action == &attacks.charge) continue;  // it shoots from its set-up: see below
        SCOPED_TRACE(name);
        ActionFixture f;
        f.Begin();
        f.brain->Fields.enemyFocus = {};
        // Both focus fields are emptied, so the set-up cannot take a target from the temporary one
        // instead.
        f.brain->Fields.tempFocusEnemy = {};
        EXPECT_FALSE(action->InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain));
        EXPECT_FALSE(f.hero->Weapon.IsFiring);
    }
    ActionFixture f;
    f.Begin();
    // Here the focus reference stays and the enemy behind it is dead. The charge step has to
    // notice this before it fires, because its shot leaves during the set-up.
    f.enemy->HeroStats.IsDie = true;
    QGoapActionEntity& entity = f.Entity();
    EXPECT_FALSE(attacks.charge.InitPerform(*f.frame, *f.hero, entity, *f.brain));
    EXPECT_FALSE(f.hero->Weapon.IsFiring);
}

TEST(WeaponAttack, ATargetDyingDuringTheAimEndsTheBasicAttackButFailsTheMarksmans) {
    const Attacks attacks;
    {
        ActionFixture f;
        f.Begin();
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(attacks.basic.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        f.enemy->HeroStats.IsDie = true;
        // For the basic attack a target lost while aiming counts as a finished action, not a
        // failed one: Run returns true although no shot was made.
        EXPECT_TRUE(f.Run(attacks.basic, entity));
        EXPECT_FALSE(f.hero->Weapon.IsFiring);
    }
    {
        ActionFixture f;
        f.Begin(BotLevel::GOLD);
        // The temporary focus is given a value so that its clearing on failure can be seen below.
        f.brain->Fields.tempFocusEnemy = f.EnemyRef();
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(attacks.marksman.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        f.enemy->HeroStats.IsDie = true;
        EXPECT_FALSE(f.Run(attacks.marksman, entity));
        EXPECT_EQ(f.brain->Fields.tempFocusEnemy, EntityRefHero{}) << "a failed attack forgets its temporary focus";
        EXPECT_FALSE(f.hero->Weapon.IsFiring);
    }
}

TEST(WeaponAttack, TheMarksmanLeadsATargetThatKeepsItsCourse) {
    const Attacks attacks;
    for (bool turns : {false, true}) {
        SCOPED_TRACE(turns ? "turned" : "kept its course");
        ActionFixture f;
        f.Begin();
        // The enemy already moves at set-up, and in the second pass it turns round afterwards. The
        // marksman must then drop its lead and aim at where the enemy stands.
        f.enemy->DynamicBody.Velocity = {FP::_0, FP::_2};
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(attacks.marksman.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        if (turns) f.enemy->DynamicBody.Velocity = {FP::_0, -FP::_2};
        for (int i = 0; i < 30 && !entity.QGoapActionData.wasFire; ++i) {
            ASSERT_TRUE(attacks.marksman.Perform(*f.frame, *f.hero, entity, *f.brain));
        }
        const FPVector2 aim = f.hero->Weapon.PosFire;
        const FPVector2 at = f.enemy->Transform2D.Position;
        if (turns) {
            EXPECT_EQ(aim, at);
        } else {
            // 0.10 to 0.33 of a move speed of 4 ahead, along +y.
            EXPECT_EQ(aim.X, at.X);
            // With the tolerance the aim may lie 0.4 - 0.01 = 0.39 to 1.32 + 0.01 = 1.33 ahead.
            // The lead scales with the move speed of 4, not with the velocity of 2 set above.
            EXPECT_GE(aim.Y, at.Y + FP::_0_10 * 4 - FP::_0_01);
            EXPECT_LE(aim.Y, at.Y + FP::_0_33 * 4 + FP::_0_01);
        }
    }
}

TEST(WeaponAttack, AProjectileAttackerHandsOverToDodgeAGunSkill) {
    const Attacks attacks;
    ActionFixture f;
    f.AllGoals();
    f.Begin(BotLevel::PLATINUM);
    QGoapActionEntity& entity = f.Entity();
    int ticks = 0;
    // Fire, then a gun skill is marked while the shot runs.
    for (int i = 0; i < 30 && !entity.QGoapActionData.wasFire; ++i) {
        if (!entity.QGoapActionData.wasInit) {
            ASSERT_TRUE(attacks.projectile.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        }
        ASSERT_TRUE(attacks.projectile.Perform(*f.frame, *f.hero, entity, *f.brain));
    }
    Skill* threat = NotNull(f.frame->CreateSkill());
    f.brain->GunSkillDodgeInfo.skillToDodge = RefCast<EntityRefSkill>(threat->EntityRef());
    // A goal named earlier is wiped here, so DODGE must come from the run that follows. That run
    // returns false: the attack gives itself up although its shot is already out.
    f.ClearNamed();
    EXPECT_FALSE(f.Run(attacks.projectile, entity, 10, &ticks));
    EXPECT_EQ(ticks, 1) << "the first check after the shot comes on the next tick";
    EXPECT_EQ(f.NamedGoal(), QGoal::DODGE);
}

TEST(WeaponAttack, ChargeStepFiresOnItsFirstTickAndIsDone) {
    const Attacks attacks;
    ActionFixture f;
    f.Begin();
    QGoapActionEntity& entity = f.Entity();
    ASSERT_TRUE(attacks.charge.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
    int ticks = 0;
    EXPECT_TRUE(f.Run(attacks.charge, entity, 10, &ticks));
    EXPECT_EQ(ticks, 1);
    // The weapon is still firing when the action is done, so unlike the other attacks this one
    // does not wait for its shot to end.
    EXPECT_TRUE(f.hero->Weapon.IsFiring);
}

TEST(WeaponAttack, ABronzeBotCallsItsTeamOnlyWhenItCannotFinishTheTargetAlone) {
    const Attacks attacks;
    ActionFixture f;
    f.Begin(BotLevel::BRONZE);
    Hero* ally = NotNull(f.frame->CreateHero());
    f.Ready(*ally, TeamId::BLUE);
    ally->Fields.IsBot = true;
    ally->Fields.botLevel = BotLevel::SILVER;
    // Both allies get the same level and range, so distance sets them apart: 5 + 1 = 6 is the
    // limit, and the far one stands 10 from the caller.
    ally->Weapon.WPRange = FP::FromInt(5);
    QHeroBrain* allyBrain = NotNull(f.frame->CreateQHeroBrain());
    ally->Fields.BrainInControl = RefCast<EntityRefQHeroBrain>(allyBrain->EntityRef());
    f.brain->BotSensor.listInfoAllies[1].player = RefCast<EntityRefHero>(ally->EntityRef());
    Hero* far = NotNull(f.frame->CreateHero());
    f.Ready(*far, TeamId::BLUE);
    far->Fields.IsBot = true;
    far->Fields.botLevel = BotLevel::SILVER;
    far->Weapon.WPRange = FP::FromInt(5);
    far->Transform2D.Position = f.hero->Transform2D.Position + FPVector2{FP::_0, FP::FromInt(10)};
    QHeroBrain* farBrain = NotNull(f.frame->CreateQHeroBrain());
    far->Fields.BrainInControl = RefCast<EntityRefQHeroBrain>(farBrain->EntityRef());
    f.brain->BotSensor.listInfoAllies[2].player = RefCast<EntityRefHero>(far->EntityRef());

    f.hero->Fields.HeroRole = static_cast<uint8_t>(HeroRole::ASSASIN);
    f.enemy->Transform2D.Position = {FP::_2, FP::_0};
    attacks.basic.DoCallTeamAttackTogether(*f.frame, *f.hero, f.EnemyRef(), *f.brain, nullptr);
    EXPECT_EQ(allyBrain->TeamBotCommuncation.actionType, TeamActionType::ATTACK_TOGETHER);
    EXPECT_TRUE(allyBrain->TeamBotCommuncation.IsHighPriority) << "a target within 2 units";

    EXPECT_EQ(farBrain->TeamBotCommuncation.actionType, TeamActionType::ATTACK_TOGETHER) << "all of the team";

    // Orders left from the first call could pass for those of the second, so both brains are
    // emptied.
    allyBrain->TeamBotCommuncation = {};
    farBrain->TeamBotCommuncation = {};
    // The target stays 2 units away and the role is the one change. The marksman's call drops the
    // high priority and leaves out the distant ally, where the assassin's did neither.
    f.hero->Fields.HeroRole = static_cast<uint8_t>(HeroRole::MARKSMAN);
    attacks.basic.DoCallTeamAttackTogether(*f.frame, *f.hero, f.EnemyRef(), *f.brain, nullptr);
    EXPECT_EQ(allyBrain->TeamBotCommuncation.actionType, TeamActionType::ATTACK_TOGETHER)
        << "a marksman with no damage to deal asks the ally beside it";
    EXPECT_FALSE(allyBrain->TeamBotCommuncation.IsHighPriority);
    EXPECT_EQ(farBrain->TeamBotCommuncation.actionType, TeamActionType::NONE)
        << "and not one 10 units off, beyond its weapon range + 1";

    allyBrain->TeamBotCommuncation = {};
    f.hero->Fields.botLevel = BotLevel::PRIVATE;
    attacks.basic.DoCallTeamAttackTogether(*f.frame, *f.hero, f.EnemyRef(), *f.brain, nullptr);
    EXPECT_EQ(allyBrain->TeamBotCommuncation.actionType, TeamActionType::NONE) << "below bronze nobody is called";
}

}  // namespace
}  // namespace Lockstep::test
