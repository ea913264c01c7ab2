/*
 * Checks the tanker, assassin and marksman choosers: the protective casts made ahead of the
 * choice, the goals named, the answers to team requests and the assassin's jump for a star. The
 * fixture is ready to think once constructed, and tests then adjust the hero, skills, sensor
 * records and world state. Casts are detected by a button leaving READY, goals through the brain's
 * goal index. Some tests call a chooser's methods directly instead of running a whole thought, and
 * then clear the index themselves before reading a goal.
 */
#include "sim/bots/actions/choosers/role_choosers.h"

#include <array>
#include <initializer_list>

#include "tests/sim/bots/actions/action_fixture.h"

namespace Lockstep::test {
namespace {

// Begin runs in the constructor, after the goal list is filled, so hero, brain and enemy can be
// used at once. Both heroes get level 2, so neither is the stronger until a test lowers one.
struct RoleFixture : ActionFixture {
    explicit RoleFixture(BotLevel level = BotLevel::SILVER) {
        AllGoals();
        Begin(level);
        hero->HeroUpgrade.Level = FP::_2;
        enemy->HeroUpgrade.Level = FP::_2;
    }
    // Can be called repeatedly on one fixture: the index is cleared and a new entity made each
    // time, but changes to the hero and brain remain.
    QGoal Think(const QChooseGoalAction& chooser) {
        ClearNamed();
        QGoapActionEntity& entity = Entity();
        EXPECT_TRUE(chooser.InitPerform(*frame, *hero, entity, *brain));
        return NamedGoal();
    }
};

// Every role chooser thinks with the base's opening: a bot in danger under
// attack shields itself (never with the fury button) and heals, and a
// bleeding one cleanses. A button that is cast leaves READY.
TEST(RoleChooser, ProtectiveCastsBeforeTheChoice) {
    // protect and heal are button numbers, with -1 for none; cast lists, button by button, which
    // ones must have left READY.
    struct Case {
        const char* name;
        int16_t protect;
        int16_t heal;
        bool danger;
        bool underAttack;
        bool bleeding;
        std::array<bool, 3> cast;
    };
    // In the second row button 1 is cast as protection and button 2 as the heal, although button 2
    // holds the cleansing skill. In the last row no button is named, so the cleanse has to be
    // found by its skill's flag.
    const Case cases[] = {
        {"protect on button 1", 1, -1, true, true, false, {false, true, false}},
        {"protect and heal", 1, 2, true, true, false, {false, true, true}},
        {"the fury button is no protection", 0, -1, true, true, false, {false, false, false}},
        {"a heal on button 0 is cast", -1, 0, true, true, false, {true, false, false}},
        {"not under attack: nothing", 1, 2, true, false, false, {false, false, false}},
        {"not in danger: nothing", 1, 2, false, true, false, {false, false, false}},
        {"a bleeding bot cleanses", -1, -1, false, false, true, {false, false, true}},
    };
    const QChooseGoalActionTanker tanker;
    const QChooseGoalActionAssasin assassin;
    const QChooseGoalActionMarksman marksman;
    // The list type is spelled out because three pointers to different classes give the loop no
    // common element type to deduce.
    for (const QChooseGoalAction* chooser :
         std::initializer_list<const QChooseGoalAction*>{&tanker, &assassin, &marksman}) {
        for (const Case& c : cases) {
            RoleFixture f;
            InertSkill& plain = f.NewSkill("plain");
            InertSkill& cleanse = f.NewSkill("cleanse");
            cleanse.BotSkillInfo.IsCleanSkill = true;
            for (int i = 0; i < 3; ++i) f.Arm(i, i == 2 ? cleanse : plain);
            // At x 20 the enemy is far outside the gun's reach of 5, which keeps the fight out of
            // a test about protective casts.
            f.enemy->Transform2D.Position = {FP::FromInt(20), FP::_0};
            BotWorldState& world = f.brain->BotWorldState;
            world.HasSkillProtect = c.protect;
            world.HasSkillHeal = c.heal;
            world.IsInAttack = c.underAttack;
            world.IsBleeding = c.bleeding;
            f.setLogic->danger = c.danger;
            f.Think(*chooser);
            for (int i = 0; i < 3; ++i) {
                // Checks all three buttons, so a cast on the wrong one fails as surely as a
                // missing one.
                EXPECT_EQ(f.hero->SkillButtonController.Skills(i).SkillState != SkillState::READY, c.cast[i])
                    << c.name << ", button " << i;
            }
        }
    }
}

TEST(RoleChooser, ALowLevelHeroBeyondReachFallsBack) {
    const QChooseGoalActionAssasin assassin;
    const QChooseGoalActionMarksman marksman;
    for (bool low : {true, false}) {
        RoleFixture f;
        f.enemy->Transform2D.Position = {FP::FromInt(6), FP::_0};  // beyond reach 5, within the far band
        // Level 1 against the enemy's 2; in the other pass the levels are equal at 2 and both
        // roles move to attack.
        if (low) f.hero->HeroUpgrade.Level = FP::_1;
        f.setLogic->attack = true;
        EXPECT_EQ(f.Think(assassin), low ? QGoal::MOVE_FALL_BACK : QGoal::MOVE_ATTACK);
        // The marksman falls back only from a stronger enemy.
        EXPECT_EQ(f.Think(marksman), low ? QGoal::MOVE_FALL_BACK : QGoal::MOVE_ATTACK);
    }
}

TEST(RoleChooser, AMeleeAssassinSlamsAnIsolatedEnemyOnlyWithAMeteorSlam) {
    const QChooseGoalActionAssasin assassin;
    // The two passes differ in the skill's type alone, so the type decides between the slam and a
    // plain attack.
    for (SkillType move : {SkillType::METEOR_SLAM, SkillType::UPPER_CUT}) {
        RoleFixture f;
        InertSkill& dash = f.NewSkill("dash");
        dash.skillType = move;
        dash.BotSkillInfo.isMoveSkill = true;
        f.Arm(1, dash, SkillState::COOL_DOWN);  // known to the world state, not offered as an attack skill
        f.brain->Fields.IsMoveWeapon = true;
        // Must match the button armed above, since the world state refers to the move skill by its
        // button number.
        f.brain->BotWorldState.nextSkillMove = 1;
        f.brain->BotWorldState.ShouldUseSkillMove = true;
        f.brain->BotWorldState.ShouldAgentAttkCloseSight = true;
        f.brain->BotSensor.listInfoEnemies[0].IsIsolate = true;
        EXPECT_EQ(f.Think(assassin), move == SkillType::METEOR_SLAM ? QGoal::SKILLMOVE_APPROACH : QGoal::ATTACK_ENEMY);

        // The same fixture thinks again with the enemy no longer isolated; falling back is
        // expected for both skill types.
        f.brain->BotSensor.listInfoEnemies[0].IsIsolate = false;
        f.brain->Fields.enemiesInCloseSight = 1;
        EXPECT_EQ(f.Think(assassin), QGoal::MOVE_FALL_BACK) << "alone against an enemy with company";
    }
}

TEST(RoleChooser, RequestsTheRolesAnswer) {
    const QChooseGoalActionAssasin assassin;
    const QChooseGoalActionMarksman marksman;
    RoleFixture f;
    f.brain->Fields.enemyFocus = {};  // thinking falls back; the requests are asked directly
    Hero* mate = NotNull(f.frame->CreateHero());
    f.Ready(*mate, TeamId::BLUE);
    mate->Transform2D.Position = {FP::FromInt(20), FP::_0};
    f.brain->BotSensor.listInfoAllies[1].player = RefCast<EntityRefHero>(mate->EntityRef());
    // A reference, so the test sees what the chooser does to the request held in the brain.
    TeamBotCommuncation& request = f.brain->TeamBotCommuncation;
    // The mate asks for help against the enemy. He is at x 20 and the target at x 3, 17 apart, so
    // nobody has joined the fight yet.
    request = {TeamActionType::ATTACK_TOGETHER, RefCast<EntityRefHero>(mate->EntityRef()), f.EnemyRef(), false};
    EXPECT_FALSE(assassin.ShouldAgentDoAttackTogether(*f.frame, *f.hero, *f.brain));
    EXPECT_EQ(request.actionType, TeamActionType::ATTACK_TOGETHER) << "the request stays";
    // One unit from the target now; the mate's position is the change that turns the refusal into
    // agreement.
    mate->Transform2D.Position = f.enemy->Transform2D.Position + FPVector2{FP::_1, FP::_0};
    f.ClearNamed();
    EXPECT_TRUE(assassin.ShouldAgentDoAttackTogether(*f.frame, *f.hero, *f.brain));
    EXPECT_EQ(f.NamedGoal(), QGoal::COMMUNICATE_TEAM) << "a team-mate is already at the target";

    // Mate and target stay as they were; the marksman turns down the request to cover.
    request.actionType = TeamActionType::COVER_ME;
    EXPECT_FALSE(marksman.ShouldAgentDoCover_Team(*f.frame, *f.hero, *f.brain));
}

TEST(RoleChooser, AnAssassinJumpsForAFarSuperStarOnlyWithAMoveThatReachesIt) {
    const QChooseGoalActionAssasin assassin;
    struct Case {
        SkillType type;
        int range;  // the skill's reach: beyond 10 it is not offered
        int next;   // the world state's next move button
        const char* distance;
        bool reaches, jumps;  // near enough to step onto, the bot walks
    };
    // Button 2 holds the move in every row. UPPER_CUT reaches the star when the next move button
    // is 2 and not when it is 1, while GHOST_FADE needs no next button. The last row repeats the
    // first with a range of 12, past the limit of 10.
    for (const Case c : {Case{SkillType::GHOST_FADE, 3, -1, "4.5", true, true},
                         {SkillType::UPPER_CUT, 3, 2, "4.5", true, true},
                         {SkillType::UPPER_CUT, 3, 1, "4.5", false, false},
                         {SkillType::GHOST_FADE, 3, -1, "5.5", false, false},
                         {SkillType::GHOST_FADE, 3, -1, "1.5", true, false},
                         {SkillType::GHOST_FADE, 12, -1, "4.5", false, false}}) {
        RoleFixture f;
        InertSkill& move = f.NewSkill("move");
        move.skillType = c.type;
        move.Range = FP::FromInt(c.range);
        move.BotSkillInfo.isMoveSkill = true;
        // The move covers 4, yet a star at 4.5 is reached and one at 5.5 is not, so some slack is
        // added to the range.
        move.BotSkillInfo.RangeMove = FP::FromInt(4);
        f.Arm(2, move);
        f.brain->BotWorldState.nextSkillMove = static_cast<int16_t>(c.next);
        BaseItemDynamic& star = *NotNull(f.frame->CreateBaseItemDynamic());
        star.Transform2D.Position = f.hero->Transform2D.Position + FPVector2{FP::_0, FP::FromText(c.distance)};
        // The distance is passed squared: 4.5 becomes 20.25, 5.5 becomes 30.25.
        const FP d = FPVector2::DistanceSquared(f.hero->Transform2D.Position, star.Transform2D.Position);
        // The result is a button number, so 2 means the armed move. Asking does not cast it: in
        // the row at 1.5 the move reaches, and the button is still READY at the end.
        EXPECT_EQ(QChooseGoalActionAssasin::UseSkillMoveToTakeSuper(*f.frame, *f.brain, *f.hero, d) == 2, c.reaches);
        f.ClearNamed();
        EXPECT_TRUE(assassin.DoCollectSuperStarGoal(*f.frame, *f.hero, *f.brain, star));
        EXPECT_EQ(f.NamedGoal(), QGoal::TAKE_SUPERSTAR_GOAL) << "whatever the jump";
        // Reaching is not enough to jump: at 1.5 the bot leaves the skill unused and walks.
        EXPECT_EQ(f.hero->SkillButtonController.Skills(2).SkillState != SkillState::READY, c.jumps)
            << static_cast<int>(c.type) << " next " << c.next << " at " << c.distance;
    }
}

}  // namespace
}  // namespace Lockstep::test
