/*
 * Runs the goal choosers on small, hand-built situations and checks which goal each one names. A
 * fixture registers the goals, puts one enemy in focus and fills in the brain's fields directly,
 * so a test controls what the chooser reads. Think runs one choice and turns the goal index left
 * in the brain back into a goal. Later fixtures build on the first: one swaps in the tanker
 * chooser, another adds live skills to dodge. Most expectations depend on distance to the enemy,
 * measured against a weapon reach of 3 units.
 */
#include "sim/bots/actions/goal_chooser.h"

#include <gtest/gtest.h>

#include "sim/bots/brain/tactical_queries.h"
#include "tests/sim/bots/bot_fixture.h"

namespace Lockstep::test {
namespace {

// Replaces the two judgements the chooser asks of the bot's logic with plain switches, so a test
// can set danger and the will to attack without building a fight that would produce them. By
// default the bot is out of danger and willing to attack.
class SwitchLogic : public RecordingLogic {
public:
    bool danger = false;
    bool attack = true;
    bool IsInDanger(Frame&, Hero&) const override { return danger; }
    bool ShouldAttack(QHeroBrain&, int32_t) const override { return attack; }
};

// Close-sight attacks name ATTACK_ENEMY and far-sight ones SKILLMOVE_APPROACH,
// so a test sees which band the chooser took.
class BandChooser : public QChooseGoalAction {
public:
    // Mutable because the overridden methods are const and still have to note which flag they were
    // given.
    mutable bool farWasBlocked = false;
    bool DoChooseGoalAttackWhenInCloseSight(Frame& frame, Hero&, QHeroBrain& brain, Hero&) const override {
        return Name(frame, brain, QGoal::ATTACK_ENEMY);
    }
    bool DoChooseGoalAttackWhenInFarSight(Frame& frame, Hero&, QHeroBrain& brain, Hero&, bool blocked) const override {
        farWasBlocked = blocked;
        return Name(frame, brain, QGoal::SKILLMOVE_APPROACH);
    }
    // The star hook is replaced as well, so the tests check the decision to go for a star and not
    // the way the goal is then planned.
    bool DoCollectSuperStarGoal(Frame& frame, Hero&, QHeroBrain& brain, BaseItemDynamic&) const override {
        return Name(frame, brain, QGoal::TAKE_SUPERSTAR_GOAL);
    }
};

struct ChooserFixture : BotFixture {
    SwitchLogic* switches = nullptr;
    InertSkill* blast = nullptr;
    Hero* enemy = nullptr;
    BandChooser chooser;

    ChooserFixture() {
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
        // From then on the asset store owns the object, and the pointer serves just to change its
        // switches.
        auto ownedLogic = std::make_unique<SwitchLogic>();
        switches = ownedLogic.get();
        AddAsset(assets, std::move(ownedLogic), "switch-logic");
        auto ownedSkill = std::make_unique<InertSkill>();
        blast = ownedSkill.get();
        blast->Range = FP::FromInt(7);
        blast->BotSkillInfo.IsBuffShieldSkill = false;
        AddAsset(assets, std::move(ownedSkill), "blast");
        // A goal can be read back by index only if it is in the list, so each goal the tests
        // expect is registered here. ROAMING is left out, which lets Think use it for "nothing
        // named".
        for (QGoal goal : {QGoal::THINKING, QGoal::ATTACK_ENEMY, QGoal::TAKE_ITEM, QGoal::TAKE_SUPERSTAR_GOAL,
                           QGoal::RECOVERY, QGoal::COMMUNICATE_TEAM, QGoal::MOVE_FALL_BACK, QGoal::MOVE_ATTACK,
                           QGoal::SKILLMOVE_APPROACH, QGoal::USING_SKILL_GOAL, QGoal::DODGE}) {
            Goal(goal, QWorldState::NONE, {});
        }
        Start(BotLevel::PRIVATE);
        brain->Fields.botBrainLogic = RefOf<QBotBrainLogic>(switches);
        // The distances in the tests are chosen around this reach: 2 is inside it, 4 is just
        // beyond it, and 20 is far enough that no attack band applies.
        brain->Fields.WPRange = FP::FromInt(3);
        // These three fields hold button indices, and 0 is a valid button, so "none" has to be
        // written as -1.
        brain->Fields.nextSkillIndex = -1;
        brain->BotWorldState.HasSkillHigherDamageWhenInCC = -1;
        brain->BotWorldState.HasSkillHook = -1;
        hero->HeroStats.IsCanFire = true;
        // Bot and enemy both start at a full 100 health, so the damage figures in the tests can be
        // read as percentages: 100 kills and 99 does not.
        hero->EntityHealthComponent = {FP::FromInt(100), FP::FromInt(100), true};
        hero->Fields.TeamId = TeamId::BLUE;
        enemy = NotNull(frame->CreateHero());
        enemy->Fields.TeamId = TeamId::RED;
        enemy->EntityHealthComponent = {FP::FromInt(100), FP::FromInt(100), true};
        brain->Fields.enemyFocus = RefCast<EntityRefHero>(enemy->EntityRef());
        // The focus and the sensor's first record name the same enemy. Tests set what the sensor
        // would have seen, such as a blocking obstacle or a cast, in this record.
        brain->BotSensor.listInfoEnemies[0].player = brain->Fields.enemyFocus;
    }

    // The offset is taken from the bot's present position and along x alone, so the distance
    // equals x. A test that moves the bot has to place the enemy again afterwards.
    void PlaceEnemy(FP x) { enemy->Transform2D.Position = hero->Transform2D.Position + FPVector2{x, FP::_0}; }

    // The goal the chooser names in one thought.
    QGoal Think() {
        QGoapActionEntity& entity = *NotNull(frame->CreateQGoapActionEntity());
        // The chooser names a goal by leaving the index one before it, so a goal at index 3 shows
        // up as 2. Starting at 100 puts the untouched result, 101, far past the goals registered
        // here, and the range check below turns it into ROAMING.
        brain->Fields.currentGoalIndex = 100;
        EXPECT_TRUE(chooser.InitPerform(*frame, *hero, entity, *brain));
        // One call has to finish the thought: the action is both begun and done when the start
        // returns.
        EXPECT_TRUE(entity.QGoapActionData.wasInit && entity.QGoapActionData.wasDone);
        const int index = brain->Fields.currentGoalIndex + 1;
        if (index < 0 || index >= static_cast<int>(goals->heroGoals.size())) return QGoal::ROAMING;
        return goals->heroGoals[index].goal;
    }
};

TEST(GoalChooser, PriorityOrder) {
    // Each row changes the shared starting state through a lambda without captures, which converts
    // to a plain function pointer. Rows that must outrank an attack put the enemy at 2, where it
    // would otherwise be attacked; rows about something else put it at 20, so that the default
    // goal shows when the rule does not apply.
    struct Case {
        const char* name;
        void (*setUp)(ChooserFixture&);
        QGoal expected;
    };
    const Case cases[] = {
        {"no focused enemy falls back", [](ChooserFixture& f) { f.brain->Fields.enemyFocus = {}; },
         QGoal::MOVE_FALL_BACK},
        {"a lasting skill keeps the bot at it",
         [](ChooserFixture& f) {
             f.brain->BotWorldState.SkillUsing = static_cast<int32_t>(SkillType::SYMPHONY_OF_ROCK);
         },
         QGoal::USING_SKILL_GOAL},
        {"enemy in reach is attacked close", [](ChooserFixture& f) { f.PlaceEnemy(FP::_2); }, QGoal::ATTACK_ENEMY},
        {"must attack overrides distance",
         [](ChooserFixture& f) {
             // At 20 units the bot would otherwise take its default, so ATTACK_ENEMY here can come
             // from the forced attack state alone.
             f.PlaceEnemy(FP::FromInt(20));
             f.brain->BotWorldState.AttkState = BotAttackState::MUST_ATK;
         },
         QGoal::ATTACK_ENEMY},
        {"enemy just beyond reach is a far-sight attack", [](ChooserFixture& f) { f.PlaceEnemy(FP::FromInt(4)); },
         QGoal::SKILLMOVE_APPROACH},
        {"a blocked enemy in reach is a far-sight attack",
         [](ChooserFixture& f) {
             // The enemy stands inside the reach of 3, so the obstacle alone moves the choice to
             // the far-sight band.
             f.PlaceEnemy(FP::_2);
             f.brain->BotSensor.listInfoEnemies[0].WasBlockByObstacle = true;
         },
         QGoal::SKILLMOVE_APPROACH},
        {"a far enemy leaves the default: attack", [](ChooserFixture& f) { f.PlaceEnemy(FP::FromInt(20)); },
         QGoal::MOVE_ATTACK},
        {"a far enemy leaves the default: fall back",
         [](ChooserFixture& f) {
             f.PlaceEnemy(FP::FromInt(20));
             // The same distance as the row before; the logic's answer is what turns the default
             // from attacking to falling back.
             f.switches->attack = false;
         },
         QGoal::MOVE_FALL_BACK},
        {"danger sends the bot to heal before it attacks",
         [](ChooserFixture& f) {
             f.PlaceEnemy(FP::_2);
             // Without the danger this enemy at 2 units would be attacked, so the row shows that
             // healing ranks above a close attack.
             f.switches->danger = true;
         },
         QGoal::RECOVERY},
        {"a carrier takes the star home",
         [](ChooserFixture& f) {
             f.PlaceEnemy(FP::_2);
             f.hero->HeroScore.isHoldingSuper = true;
         },
         QGoal::TAKE_SUPERSTAR_GOAL},
        {"a weapon that cannot fire does not attack close",
         [](ChooserFixture& f) {
             f.PlaceEnemy(FP::_2);
             // The enemy is in reach, but a reloading weapon rules the close attack out and the
             // choice drops through to the default.
             f.hero->Weapon.IsReloading = true;
         },
         QGoal::MOVE_ATTACK},
        {"a near star is collected",
         [](ChooserFixture& f) {
             f.PlaceEnemy(FP::FromInt(20));
             BaseItem& star = *NotNull(f.frame->CreateBaseItem());
             // An offset of (2, 2) is about 2.83 units away, just inside the limit of 3 that the
             // last star row tests from the other side.
             star.Transform2D.Position = f.hero->Transform2D.Position + FPVector2{FP::_2, FP::_2};
             f.brain->Fields.starFocus = star.EntityRef();
         },
         QGoal::TAKE_ITEM},
        {"a near star an ally runs for is left to it",
         [](ChooserFixture& f) {
             f.PlaceEnemy(FP::FromInt(20));
             BaseItem& star = *NotNull(f.frame->CreateBaseItem());
             star.Transform2D.Position = f.hero->Transform2D.Position + FPVector2{FP::_2, FP::_2};
             f.brain->Fields.starFocus = star.EntityRef();
             Hero& mate = *NotNull(f.frame->CreateHero());
             mate.Fields.TeamId = TeamId::BLUE;
             mate.EntityHealthComponent = {FP::FromInt(100), FP::FromInt(100), true};
             // The mate is 1 unit past the star and its velocity points back at it, while the bot
             // is about 2.83 units off. Both the position and the direction of travel are set so
             // that the mate counts as running for it.
             mate.Transform2D.Position = star.Transform2D.Position + FPVector2{FP::_1, FP::_0};
             mate.DynamicBody.Velocity = {-FP::_2, FP::_0};
             // The mate has to be in the sensor's list of allies, as the enemy is in its own list,
             // for the chooser to take account of it.
             f.brain->BotSensor.listInfoAllies[0].player = RefCast<EntityRefHero>(mate.EntityRef());
         },
         QGoal::MOVE_ATTACK},
        {"a star out of 3 units is left",
         [](ChooserFixture& f) {
             f.PlaceEnemy(FP::FromInt(20));
             BaseItem& star = *NotNull(f.frame->CreateBaseItem());
             // An offset of (3, 1) is about 3.16 units, so neither axis alone puts the star out of
             // range; the straight distance does.
             star.Transform2D.Position = f.hero->Transform2D.Position + FPVector2{FP::FromInt(3), FP::_1};
             f.brain->Fields.starFocus = star.EntityRef();
         },
         QGoal::MOVE_ATTACK},
        {"a fallen super star is the chooser's to decide",
         [](ChooserFixture& f) {
             f.PlaceEnemy(FP::FromInt(20));
             f.frame->Global().gameController.wasSpawnedSuper = true;
             f.frame->Global().gameController.SuperStar =
                 RefCast<EntityRefBaseItemDynamic>(NotNull(f.frame->CreateBaseItemDynamic())->EntityRef());
             // The spawned flag, the reference to the star and this flag in the brain are set
             // together to describe a star lying free.
             f.brain->BotWorldState.SuperstarHasFallen = true;
         },
         QGoal::TAKE_SUPERSTAR_GOAL},
    };
    for (const Case& c : cases) {
        // A new fixture for each row keeps one row's changes out of the next.
        ChooserFixture f;
        c.setUp(f);
        EXPECT_EQ(f.Think(), c.expected) << c.name;
    }
}

TEST(GoalChooser, SkillOnlyAgainstACarrierOrForTheKill) {
    ChooserFixture f;
    // The button is emptied first so that nothing left from the start of the bot affects whether
    // it counts as ready.
    f.hero->SkillButtonController.Skills(1) = {};
    f.hero->SkillButtonController.Skills(1).SkillState = SkillState::READY;
    f.hero->SkillButtonController.Skills(1)._SkillDataRef = RefOf<SkillData>(f.blast);
    f.blast->BotSkillInfo.isMoveSkill = false;
    ASSERT_TRUE(f.blast->BotSkillInfo.IsDamageSkill()) << "fixture: the blast must count as damage";
    EXPECT_EQ(GetAvaiableSkill(*f.frame, *f.hero), 1);

    // The last argument is a squared distance, which is why 1 serves here for 1 unit. The result
    // is a button index, with -1 meaning that the weapon should be used.
    EXPECT_EQ(f.chooser.ShouldUseSkillToAttack(*f.frame, *f.hero, *f.brain, *f.enemy, FP::_1), -1)
        << "a healthy enemy is left to the weapon";
    f.enemy->HeroScore.isHoldingSuper = true;
    EXPECT_EQ(f.chooser.ShouldUseSkillToAttack(*f.frame, *f.hero, *f.brain, *f.enemy, FP::_1), 1);
    // The carrier flag is taken back so that the next result can come from the damage alone.
    f.enemy->HeroScore.isHoldingSuper = false;
    // 100 damage against 100 health: an exact match already counts as a kill.
    f.brain->BotWorldState.TotalDamageCanDeal = FP::FromInt(100);
    EXPECT_EQ(f.chooser.ShouldUseSkillToAttack(*f.frame, *f.hero, *f.brain, *f.enemy, FP::_1), 1) << "lethal";

    // The skill's reach replaces the weapon's: 6 units is beyond the weapon but within the blast.
    f.PlaceEnemy(FP::FromInt(6));
    EXPECT_EQ(f.Think(), QGoal::ATTACK_ENEMY);
    EXPECT_EQ(f.brain->Fields.nextSkillIndex, 1);
}

// For the kill: a short gun reels in with its hook, an enemy that would win
// the exchange is silenced, a casting or dashing one is held by a control
// that suits the distance; otherwise the longest ready damage skill.
TEST(GoalChooser, FinishingSkillFitsTheEnemy) {
    // Says what the skill on button 2 can do. Button 1 holds the plain blast in every row, so an
    // expected 1 means the special skill was passed over, 2 means it was picked, and -1 means no
    // skill at all.
    enum class Extra { NONE, HOOK, SILENCE, CASTING_CONTROL, INSTANT_CONTROL };
    struct Case {
        const char* name;
        Extra extra;
        int distance;
        bool casting;
        int expected;
        // These two come last and have defaults, so a row names them just when it departs from a
        // short-range bot with a lethal hit.
        HeroRange range = HeroRange::SHORT_RANGE;
        bool lethal = true;
    };
    const Case cases[] = {
        {"hook beyond the gun", Extra::HOOK, 5, false, 2},
        {"no hook within the gun", Extra::HOOK, 2, false, 1},
        {"no hook for a long gun", Extra::HOOK, 5, false, 1, HeroRange::LONG_RANGE},
        {"no hook unless lethal", Extra::HOOK, 5, false, -1, HeroRange::SHORT_RANGE, false},
        {"silence a deadly enemy", Extra::SILENCE, 2, false, 2},
        {"cast control from afar", Extra::CASTING_CONTROL, 5, true, 2},
        {"no cast control up close", Extra::CASTING_CONTROL, 2, true, 1},
        {"instant control up close", Extra::INSTANT_CONTROL, 2, true, 2},
        {"no control on a still enemy", Extra::INSTANT_CONTROL, 2, false, 1},
    };
    for (const Case& c : cases) {
        ChooserFixture f;
        auto owned = std::make_unique<InertSkill>();
        InertSkill* extra = owned.get();
        AddAsset(f.assets, std::move(owned), "extra");
        // Shorter than the blast's 7, so when the special skill has no reason of its own to be
        // used, the longest-range rule settles on button 1.
        extra->Range = FP::FromInt(4);
        for (int i : {1, 2}) {
            f.hero->SkillButtonController.Skills(i) = {};
            f.hero->SkillButtonController.Skills(i).SkillState = SkillState::READY;
        }
        f.hero->SkillButtonController.Skills(1)._SkillDataRef = RefOf<SkillData>(f.blast);
        f.hero->SkillButtonController.Skills(2)._SkillDataRef = RefOf<SkillData>(extra);
        f.hero->Fields.HeroRange = c.range;
        BotWorldState& world = f.brain->BotWorldState;
        // One point decides: 100 equals the enemy's health and kills, 99 leaves it alive and no
        // skill is spent.
        world.TotalDamageCanDeal = FP::FromInt(c.lethal ? 100 : 99);
        EnemyInformation& record = f.brain->BotSensor.listInfoEnemies[0];
        record.IsCastingSkill = c.casting;
        switch (c.extra) {
            case Extra::HOOK:
                extra->skillType = SkillType::ROCKET_HOOK;
                // For the hook the world state holds the button index itself, whereas for the
                // silence below it holds a plain yes or no.
                world.HasSkillHook = 2;
                break;
            case Extra::SILENCE:
                extra->BotSkillInfo.IsCanCancleEnemySkill = true;
                world.HasSilentSkill = true;
                // 100 damage equals the bot's full health, so this enemy would win the exchange;
                // that is what makes silencing it worth more than the blast.
                record.TotalDamageCanDeal = FP::FromInt(100);
                break;
            case Extra::CASTING_CONTROL:
                // No world flag is set for either control, so the chooser has to recognise it from
                // the skill's own data. The kinds part at short distance: at 2 units the casting
                // kind is passed over for the blast and the instant one is used.
                extra->BotSkillInfo.IsCrowdControlSkill = BotCrowdControlType::CASTING_CROWD_CONTROL;
                break;
            case Extra::INSTANT_CONTROL:
                extra->BotSkillInfo.IsCrowdControlSkill = BotCrowdControlType::IMMEDIATELY_CROWD_CONTROL;
                break;
            case Extra::NONE:
                break;
        }
        const FP d = FP::FromInt(c.distance);
        // The method expects the squared distance, so 5 units go in as 25 and 2 units as 4.
        EXPECT_EQ(f.chooser.ShouldUseSkillToAttack(*f.frame, *f.hero, *f.brain, *f.enemy, d * d), c.expected) << c.name;
    }
}

// The kill is reckoned through the enemy's armour.
TEST(GoalChooser, ArmourSparesAnEnemyFromTheFinishingSkill) {
    ChooserFixture f;
    f.hero->SkillButtonController.Skills(1) = {};
    f.hero->SkillButtonController.Skills(1).SkillState = SkillState::READY;
    f.hero->SkillButtonController.Skills(1)._SkillDataRef = RefOf<SkillData>(f.blast);
    f.brain->BotWorldState.TotalDamageCanDeal = FP::FromInt(100);
    // This first result shows that the blast would be used, so the armour set next is the one
    // thing that can change the answer.
    EXPECT_EQ(f.chooser.ShouldUseSkillToAttack(*f.frame, *f.hero, *f.brain, *f.enemy, FP::_1), 1);
    f.enemy->HeroStats.Armor = FP::FromInt(100);  // 100 damage takes 91 health
    // 91 health taken from 100 leaves the enemy alive, so the kill no longer counts and the blast
    // is kept.
    EXPECT_EQ(f.chooser.ShouldUseSkillToAttack(*f.frame, *f.hero, *f.brain, *f.enemy, FP::_1), -1);
}

// Walks one bot through a series of team requests. The steps share the fixture and build on each
// other, so their order matters: a refusal wipes the kind of request, and a later step has to set
// it again while the caller and the target stay as they were.
TEST(GoalChooser, TeamRequests) {
    ChooserFixture f;
    // With the enemy this far away a refused request ends in the default MOVE_ATTACK, which cannot
    // be mistaken for joining the team.
    f.PlaceEnemy(FP::FromInt(20));
    Hero& mate = *NotNull(f.frame->CreateHero());
    mate.Fields.TeamId = TeamId::BLUE;
    // A reference into the brain, so the checks below see what the chooser itself has written to
    // the request.
    TeamBotCommuncation& request = f.brain->TeamBotCommuncation;

    request = {TeamActionType::ATTACK_TOGETHER, RefCast<EntityRefHero>(mate.EntityRef()), f.brain->Fields.enemyFocus};
    f.hero->Fields.HeroRole = static_cast<uint8_t>(HeroRole::ASSASIN);
    f.hero->HeroUpgrade.Level = FP::_1;
    EXPECT_EQ(f.Think(), QGoal::MOVE_ATTACK) << "a level-1 assassin refuses";
    EXPECT_EQ(request.actionType, TeamActionType::NONE);

    request.actionType = TeamActionType::ATTACK_TOGETHER;
    // One level higher is enough for the same request from the same caller to be accepted.
    f.hero->HeroUpgrade.Level = FP::_2;
    EXPECT_EQ(f.Think(), QGoal::COMMUNICATE_TEAM) << "no enemy in close sight: join";

    request.actionType = TeamActionType::FOLLOW_ME;
    EXPECT_EQ(f.Think(), QGoal::MOVE_ATTACK);
    EXPECT_EQ(request.actionType, TeamActionType::NONE) << "a kind nobody answers is dropped";

    request.actionType = TeamActionType::COVER_ME;
    // A caller that cannot be found is not a refusal: the request stays pending. That is why
    // putting the caller back is enough for the next thought to answer it, with no need to set the
    // kind again.
    request.team_Source = {};
    EXPECT_EQ(f.Think(), QGoal::MOVE_ATTACK);
    EXPECT_EQ(request.actionType, TeamActionType::COVER_ME) << "a missing caller keeps the request";
    request.team_Source = RefCast<EntityRefHero>(mate.EntityRef());
    EXPECT_EQ(f.Think(), QGoal::COMMUNICATE_TEAM);

    // A caller that already stands ahead of the agent, within 3 units, needs no cover; farther ahead it does.
    const FP baseX = GetMyTeamBasePosition(*f.frame, *f.hero).X;
    // Ahead means away from the bot's own base along x, so the sign depends on the side the base
    // is on. With the base at x = -10 and the bot at 0, ahead is +1: a caller at 2 is close enough
    // to be refused, and one at 4 is covered.
    const FP ahead = f.hero->Transform2D.Position.X >= baseX ? FP::_1 : -FP::_1;
    mate.Transform2D.Position = f.hero->Transform2D.Position + FPVector2{2 * ahead, FP::_0};
    request.actionType = TeamActionType::COVER_ME;
    EXPECT_EQ(f.Think(), QGoal::MOVE_ATTACK);
    EXPECT_EQ(request.actionType, TeamActionType::NONE) << "the refusal drops the request";
    // The refusal above wiped the request, so moving the caller alone would not be enough; the
    // kind is set once more on the next line.
    mate.Transform2D.Position = f.hero->Transform2D.Position + FPVector2{4 * ahead, FP::_0};
    request.actionType = TeamActionType::COVER_ME;
    EXPECT_EQ(f.Think(), QGoal::COMMUNICATE_TEAM);
}

TEST(GoalChooser, TestChooserAlwaysNamesTheAttackMove) {
    ChooserFixture f;
    const QChooseGoalActionForTest test;
    QGoapActionEntity& entity = *NotNull(f.frame->CreateQGoapActionEntity());
    f.brain->Fields.currentGoalIndex = 100;
    EXPECT_TRUE(test.InitPerform(*f.frame, *f.hero, entity, *f.brain));
    // As in Think, the goal named is the one after the index the chooser leaves.
    EXPECT_EQ(f.goals->heroGoals[f.brain->Fields.currentGoalIndex + 1].goal, QGoal::MOVE_ATTACK);
    EXPECT_TRUE(entity.QGoapActionData.wasDone);
    // The planner's first filter: this action offers itself for the thinking state and turns down
    // an empty one.
    EXPECT_TRUE(test.PreCheckProceduralPrecondition(QWorldState::THINKING_STATE));
    EXPECT_FALSE(test.PreCheckProceduralPrecondition(QWorldState::NONE));
}

}  // namespace
}  // namespace Lockstep::test

namespace Lockstep::test {
namespace {

// Uses the tanker chooser as it stands, with no attack hook replaced, so the goals are those it
// really names. ATTACK_ENEMY can therefore come out of far sight here, which the chooser in the
// base fixture would report as SKILLMOVE_APPROACH. The bot starts at level 2 because a level-1
// tanker falls back in several situations and would hide the other rules.
struct TankerFixture : ChooserFixture {
    QChooseGoalActionTanker tanker;
    TankerFixture() { hero->HeroUpgrade.Level = FP::_2; }
    // Hides the base version, which is bound to the other chooser. It is not virtual, so the rows
    // must take a TankerFixture& to reach this one.
    QGoal Think() {
        QGoapActionEntity& entity = *NotNull(frame->CreateQGoapActionEntity());
        brain->Fields.currentGoalIndex = 100;
        EXPECT_TRUE(tanker.InitPerform(*frame, *hero, entity, *brain));
        const int index = brain->Fields.currentGoalIndex + 1;
        if (index < 0 || index >= static_cast<int>(goals->heroGoals.size())) return QGoal::ROAMING;
        return goals->heroGoals[index].goal;
    }
};

TEST(TankerChooser, AttacksAndHoldsTheFront) {
    struct Case {
        const char* name;
        void (*setUp)(TankerFixture&);
        QGoal expected;
    };
    const Case cases[] = {
        {"close and told to attack",
         [](TankerFixture& f) {
             f.PlaceEnemy(FP::_2);
             // Being in reach is not enough for a tanker: the row further down without this flag
             // ends in the default.
             f.brain->BotWorldState.ShouldAgentAttkCloseSight = true;
         },
         QGoal::ATTACK_ENEMY},
        {"close with a move skill to open",
         [](TankerFixture& f) {
             f.PlaceEnemy(FP::_2);
             f.brain->BotWorldState.ShouldAgentAttkCloseSight = true;
             // Both flags are set, so the row also shows that opening with the move skill comes
             // before the plain attack.
             f.brain->BotWorldState.ShouldUseSkillMove = true;
         },
         QGoal::SKILLMOVE_APPROACH},
        {"close but not told: the default", [](TankerFixture& f) { f.PlaceEnemy(FP::_2); }, QGoal::MOVE_ATTACK},
        {"a low-level tanker beyond reach falls back",
         [](TankerFixture& f) {
             f.PlaceEnemy(FP::FromInt(4));
             // The level is lowered again after the constructor raised it, and nothing else
             // differs from a tanker that would hold its ground.
             f.hero->HeroUpgrade.Level = FP::_1;
         },
         QGoal::MOVE_FALL_BACK},
        {"hurt and losing: heal",
         [](TankerFixture& f) {
             f.PlaceEnemy(FP::FromInt(4));
             // 40 of 100 health together with a losing fight sends the bot to heal. The later row
             // with the same distance and the same losing fight, but full health, falls back
             // instead.
             f.hero->EntityHealthComponent.CurrentHealth = FP::FromInt(40);
             f.switches->attack = false;
         },
         QGoal::RECOVERY},
        {"far sight told to attack",
         [](TankerFixture& f) {
             f.PlaceEnemy(FP::FromInt(4));
             f.brain->BotWorldState.ShouldAttkFarSight = true;
         },
         QGoal::ATTACK_ENEMY},
        {"beyond reach and losing: fall back",
         [](TankerFixture& f) {
             f.PlaceEnemy(FP::FromInt(4));
             f.switches->attack = false;
         },
         QGoal::MOVE_FALL_BACK},
        {"a super star held by a hero is ignored",
         [](TankerFixture& f) {
             f.PlaceEnemy(FP::FromInt(20));
             f.frame->Global().gameController.wasSpawnedSuper = true;
             // The star exists and is referenced, but it is not marked as free to take. The next
             // row differs by that one flag, so the flag alone decides whether the tanker goes for
             // it.
             BaseItemDynamic& star = *NotNull(f.frame->CreateBaseItemDynamic());
             f.frame->Global().gameController.SuperStar = RefCast<EntityRefBaseItemDynamic>(star.EntityRef());
         },
         QGoal::MOVE_ATTACK},
        {"a super star that can be taken is gone for",
         [](TankerFixture& f) {
             f.PlaceEnemy(FP::FromInt(20));
             f.frame->Global().gameController.wasSpawnedSuper = true;
             BaseItemDynamic& star = *NotNull(f.frame->CreateBaseItemDynamic());
             star.ItemInfo.canTakeItem = true;
             f.frame->Global().gameController.SuperStar = RefCast<EntityRefBaseItemDynamic>(star.EntityRef());
         },
         QGoal::TAKE_SUPERSTAR_GOAL},
        {"a low-level tanker's default is to fall back",
         [](TankerFixture& f) {
             f.PlaceEnemy(FP::FromInt(20));
             f.hero->HeroUpgrade.Level = FP::_1;
         },
         QGoal::MOVE_FALL_BACK},
    };
    for (const Case& c : cases) {
        TankerFixture f;
        c.setUp(f);
        EXPECT_EQ(f.Think(), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace Lockstep::test

#include "sim/bots/brain/tactical_queries.h"

namespace Lockstep::test {
namespace {

// Adds a laser fan and a ghost fade to the chooser's fixture, along with helpers that bring them
// to life in the frame. The enemy is put out of reach, so a threat that is not dodged ends in the
// default MOVE_ATTACK.
struct DodgeFixture : ChooserFixture {
    InertSkill* fan = nullptr;
    InertSkill* fade = nullptr;
    DodgeFixture() {
        auto ownedFan = std::make_unique<InertSkill>();
        fan = ownedFan.get();
        fan->skillType = SkillType::LAZER_FAN;
        AddAsset(assets, std::move(ownedFan), "fan");
        auto ownedFade = std::make_unique<InertSkill>();
        fade = ownedFade.get();
        fade->skillType = SkillType::GHOST_FADE;
        AddAsset(assets, std::move(ownedFade), "fade");
        PlaceEnemy(FP::FromInt(20));
        // 7 is a marker that none of these tests expects the chooser to write. A later -1 or 2
        // therefore proves that the field was set, and a 7 that it was left alone.
        brain->GunSkillDodgeInfo.skillReActive = 7;
    }
    // Creates a running skill, not just its data, since the chooser checks that a recorded threat
    // still exists. The time left matters for the fade, where it decides between renewing and
    // waiting.
    EntityRefSkill NewSkill(const InertSkill& data, FP timeRemain = FP::FromInt(5)) {
        Skill& skill = *NotNull(frame->CreateSkill());
        skill.Fields._SkillDataRef = RefOf<SkillData>(&data);
        skill.Fields.TimeRemain = timeRemain;
        return RefCast<EntityRefSkill>(skill.EntityRef());
    }
    // Stands the bot in the enemy's zone after the super star is out.
    void IntoEnemyZone() {
        frame->Global().gameController.wasSpawnedSuper = true;
        switches->DefendsiveRadius = FP::FromInt(5);
        // The bot stands on the enemy's base itself, at distance 0 and so well inside the radius
        // of 5. The enemy is placed after this move, because its position is taken from the bot's.
        hero->Transform2D.Position = GetEnemyBasePosition(*frame, *hero);
        PlaceEnemy(FP::FromInt(20));
    }
    void FadeInUse(FP timeRemain) {
        // A fade in use takes three things: the skill data on the button, the state that says it
        // is running, and the live skill that holds the time left. The button is number 2, which
        // is the index the tests expect back for a renewal.
        SkillButton& button = hero->SkillButtonController.Skills(2);
        button._SkillDataRef = RefOf<SkillData>(fade);
        button.SkillState = SkillState::USING_SKILL;
        button.SkillUsing = NewSkill(*fade, timeRemain);
    }
};

TEST(GoalChooser, DodgesWhatIsAimedAtIt) {
    {
        DodgeFixture f;
        f.brain->SkillDodgeInfo.skillToDodge = f.NewSkill(*f.fan);
        EXPECT_EQ(f.Think(), QGoal::DODGE) << "outside the enemy zone even a laser fan is dodged";
    }
    {
        DodgeFixture f;
        f.brain->SkillDodgeInfo.skillToDodge = f.NewSkill(*f.fan);
        f.IntoEnemyZone();
        EXPECT_EQ(f.Think(), QGoal::MOVE_ATTACK) << "in the enemy zone a laser fan is taken";
        // The marker 7 is gone although nothing was dodged: the chooser resets the field even when
        // it lets the threat pass.
        EXPECT_EQ(f.brain->GunSkillDodgeInfo.skillReActive, -1);
    }
    {
        DodgeFixture f;
        const EntityRefSkill gone = f.NewSkill(*f.fan);
        // The skill is destroyed while both records go on naming it. The chooser has to clear each
        // of them, or the bot would go on reacting to a threat that no longer exists.
        f.frame->Destroy<Skill>(f.frame->Get<Skill>(gone));
        f.brain->SkillDodgeInfo.skillToDodge = gone;
        f.brain->GunSkillDodgeInfo.skillToDodge = gone;
        EXPECT_EQ(f.Think(), QGoal::MOVE_ATTACK);
        EXPECT_EQ(f.brain->SkillDodgeInfo.skillToDodge, EntityRefSkill{}) << "a stale threat is cleared";
        EXPECT_EQ(f.brain->GunSkillDodgeInfo.skillToDodge, EntityRefSkill{});
    }
    {
        DodgeFixture f;
        f.brain->GunSkillDodgeInfo.skillToDodge = f.NewSkill(*f.fan);
        EXPECT_EQ(f.Think(), QGoal::DODGE) << "a live gun skill";
    }
    {
        DodgeFixture f;
        // With 1 left the fade is renewed, and the block below keeps it with 2 left, so the limit
        // lies between the two.
        f.FadeInUse(FP::_1);
        EXPECT_EQ(f.Think(), QGoal::DODGE) << "a fade about to end is renewed";
        EXPECT_EQ(f.brain->GunSkillDodgeInfo.skillReActive, 2);
    }
    {
        DodgeFixture f;
        f.FadeInUse(FP::_2);
        EXPECT_EQ(f.Think(), QGoal::MOVE_ATTACK) << "a fade with time left is kept";
        EXPECT_EQ(f.brain->GunSkillDodgeInfo.skillReActive, -1);
    }
}

}  // namespace
}  // namespace Lockstep::test

namespace Lockstep::test {
namespace {

// The carrier takes the star home unless a team-mate already stands in front
// of an enemy in its reach; a moving weapon never stays to fight.
TEST(GoalChooser, ACarrierFightsOnlyBehindATeamMate) {
    struct Case {
        const char* name;
        // Measured from the bot along x, with the enemy at 2. So 1 puts the mate between the two,
        // and -1 puts it behind the bot.
        FP mateAt;
        bool moveWeapon;
        QGoal expected;
    };
    const Case cases[] = {
        {"a mate between: fight", FP::_1, false, QGoal::ATTACK_ENEMY},
        {"a mate behind: home", -FP::_1, false, QGoal::TAKE_SUPERSTAR_GOAL},
        {"a moving weapon goes home", FP::_1, true, QGoal::TAKE_SUPERSTAR_GOAL},
    };
    for (const Case& c : cases) {
        ChooserFixture f;
        f.hero->HeroScore.isHoldingSuper = true;
        f.brain->Fields.IsMoveWeapon = c.moveWeapon;
        // The moving weapon gets a shorter reach, but the enemy at 2 is still within it. The bot
        // therefore goes home because of the kind of weapon and not because the enemy is too far
        // away.
        f.brain->Fields.WPRange = c.moveWeapon ? FP::_2 : FP::FromInt(3);
        f.PlaceEnemy(FP::_2);
        Hero& mate = *NotNull(f.frame->CreateHero());
        mate.Fields.TeamId = TeamId::BLUE;
        mate.EntityHealthComponent = {FP::FromInt(100), FP::FromInt(100), true};
        mate.Transform2D.Position = f.hero->Transform2D.Position + FPVector2{c.mateAt, FP::_0};
        // The mate has to be listed by the sensor, or its position in front of the enemy would go
        // unnoticed.
        f.brain->BotSensor.listInfoAllies[0].player = RefCast<EntityRefHero>(mate.EntityRef());
        EXPECT_EQ(f.Think(), c.expected) << c.name;
    }
}

// The test chooser's dodge: a recorded skill (a laser fan borne in the enemy
// zone), else a live gun skill, else a fade about to end, whose button it
// does not queue.
TEST(GoalChooser, TestChooserDodgesWhatIsLive) {
    const QChooseGoalActionForTest test;
    // Calls the dodge step directly, with no default goal behind it. ROAMING therefore means that
    // the step named nothing, and the goal list is read just when it reports success, since the
    // index is still 100 otherwise.
    const auto dodge = [&test](DodgeFixture& f) {
        f.brain->Fields.currentGoalIndex = 100;
        const bool named = test.DoChooseGoalDodge(*f.frame, *f.hero, *f.brain);
        return named ? f.goals->heroGoals[f.brain->Fields.currentGoalIndex + 1].goal : QGoal::ROAMING;
    };
    {
        DodgeFixture f;
        f.brain->SkillDodgeInfo.skillToDodge = f.NewSkill(*f.fan);
        EXPECT_EQ(dodge(f), QGoal::DODGE) << "a recorded skill";
    }
    {
        DodgeFixture f;
        f.brain->SkillDodgeInfo.skillToDodge = f.NewSkill(*f.fan);
        f.IntoEnemyZone();
        EXPECT_EQ(dodge(f), QGoal::ROAMING) << "a laser fan in the enemy zone is borne";
        // The borne fan is still on record, so this shows that passing over the first record does
        // not end the search: the gun skill is looked at next.
        f.brain->GunSkillDodgeInfo.skillToDodge = f.NewSkill(*f.fan);
        EXPECT_EQ(dodge(f), QGoal::DODGE) << "but a gun skill beside it is dodged";
    }
    {
        DodgeFixture f;
        const EntityRefSkill gone = f.NewSkill(*f.fan);
        f.frame->Destroy<Skill>(f.frame->Get<Skill>(gone));
        f.brain->SkillDodgeInfo.skillToDodge = gone;
        f.brain->GunSkillDodgeInfo.skillToDodge = gone;
        EXPECT_EQ(dodge(f), QGoal::ROAMING);
        EXPECT_EQ(f.brain->SkillDodgeInfo.skillToDodge, EntityRefSkill{}) << "stale records are cleared";
        EXPECT_EQ(f.brain->GunSkillDodgeInfo.skillToDodge, EntityRefSkill{});
    }
    {
        DodgeFixture f;
        f.FadeInUse(FP::_1);
        EXPECT_EQ(dodge(f), QGoal::DODGE) << "a fade about to end";
        // The chooser in the tests above writes button 2 here in the same situation; this one
        // names the dodge and leaves the marker 7 alone.
        EXPECT_EQ(f.brain->GunSkillDodgeInfo.skillReActive, 7) << "left as it was";
    }
    {
        DodgeFixture f;
        f.FadeInUse(FP::_2);
        EXPECT_EQ(dodge(f), QGoal::ROAMING) << "a fade with time left";
        // The same fade with the same time left is now given up, so danger outweighs the wait for
        // it to run down.
        f.switches->danger = true;
        EXPECT_EQ(dodge(f), QGoal::DODGE) << "unless the bot is in danger";
    }
}

}  // namespace
}  // namespace Lockstep::test
