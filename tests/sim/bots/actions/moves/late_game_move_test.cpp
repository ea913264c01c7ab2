/*
 * Tests the default late-game move and its variants for the losing and the winning side.
 * LateFixture supplies the team-mate and the enemy that the move needs, and arms button 0 as a
 * trap for a cast nobody asked for. Tests that use Run play the move over ticks and turn the count
 * into seconds, while the others call the precondition or the start alone.
 */
#include "sim/bots/actions/moves/late_game_moves.h"

#include "tests/sim/bots/actions/action_fixture.h"

namespace Lockstep::test {
namespace {

// The bot, its team-mate and the enemy, late in a star match.
struct LateFixture : ActionFixture {
    Hero* mate = nullptr;
    LateFixture() {
        Begin(BotLevel::GOLD);
        mate = NotNull(frame->CreateHero());
        Ready(*mate, TeamId::BLUE);
        mate->Transform2D.Position = {FP::FromInt(-4), FP::_2};
        brain->Fields.teamFocus = RefCast<EntityRefHero>(mate->EntityRef());
        // The focus and sensor slot 1 name the same hero, so the bot's two views of its team-mate
        // agree.
        brain->BotSensor.listInfoAllies[1].player = brain->Fields.teamFocus;
        InertSkill& blast = NewSkill("blast");
        Arm(0, blast);  // button 0 ready: a move must not cast it by mistake
    }
    void Score(int blue, int red) {
        frame->Global().gameController.gameScore.teamBlueScore = FP::FromInt(blue);
        frame->Global().gameController.gameScore.teamRedScore = FP::FromInt(red);
    }
};

TEST(LateGameMove, ANewMoveCastsNothingAndRunsItsSecond) {
    const DefaultMoveLateGame move;
    LateFixture f;
    f.enemy->Transform2D.Position = {FP::FromInt(20), FP::_0};
    QGoapActionEntity& entity = f.Entity();
    // Zero is also the number of a real button, armed by the fixture. If the move didn't replace
    // this starting value, it would cast that skill; the READY check after the run shows that it
    // didn't.
    ASSERT_EQ(entity.QGoapActionData.currentSkillIndex, 0) << "a new entity holds button 0";
    int ticks = 0;
    EXPECT_TRUE(f.Run(move, entity, 200, &ticks));
    EXPECT_EQ(f.hero->SkillButtonController.Skills(0).SkillState, SkillState::READY);
    // Dividing by the simulation rate makes the limit one second whatever the tick length.
    EXPECT_NEAR(static_cast<double>(ticks) / f.frame->SimulationRate(), 1.0, 0.05);
}

TEST(LateGameMove, TheCarrierHeadsHomeOrJumpsThere) {
    const DefaultMoveLateGame move;
    for (bool jump : {false, true}) {
        LateFixture f;
        InertSkill& dash = f.NewSkill("dash");
        dash.Range = FP::FromInt(4);
        // The dash is armed in both cases, so a ready skill alone doesn't make the carrier jump;
        // the two fields set under `jump` do.
        f.Arm(2, dash);
        f.hero->HeroScore.isHoldingSuper = true;
        f.hero->Transform2D.Position = {FP::_0, FP::_0};  // 10 units from its spawn at (-10, 0)
        f.enemy->Transform2D.Position = {FP::FromInt(20), FP::_0};
        if (jump) {
            f.brain->BotWorldState.ShouldAttk = true;
            // Names button 2, where the dash was armed.
            f.brain->BotWorldState.nextSkillMove = 2;
        }
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(move.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        if (!jump) {
            const FPVector2 to = f.hero->NavMeshAgent.Target;
            EXPECT_NEAR(FPVector2::Distance(to, f.hero->Fields.posSpawm).AsDouble(), 2.5, 0.01);
            // The cosine of 40 degrees is about 0.766, rounded down to 0.76. With a distance of
            // 2.5 that requires x above -8.1, on the side of the spawn that faces the bot.
            EXPECT_GT(to.X.AsDouble(), -10.0 + 2.5 * 0.76) << "within 40 degrees of the way out";
            continue;
        }
        EXPECT_EQ(entity.QGoapActionData.currentSkillIndex, 2);
        int ticks = 0;
        EXPECT_TRUE(f.Run(move, entity, 60, &ticks));
        EXPECT_NEAR(static_cast<double>(ticks) / f.frame->SimulationRate(), 0.1, 0.04) << "released after 0.1 s";
        EXPECT_NE(f.hero->SkillButtonController.Skills(2).SkillState, SkillState::READY);
        // After the release the index is -1, as 0 would stand for a button again.
        EXPECT_EQ(entity.QGoapActionData.currentSkillIndex, -1);
    }
}

TEST(LateGameMove, TheVariantsArePlannedByTheScore) {
    const DefaultMoveLateGameLose lose;
    const DefaultMoveLateGameTankerLose tankerLose;
    const DefaultMoveLateGameTakerWin takerWin;
    struct Case {
        int blue, red;
        bool lose, tankerLose, takerWin;
    };
    // A draw counts as losing for the first variant but not for the tank's, which needs a real
    // deficit. The winning variant needs a real lead, so at 3:3 just the first one is planned.
    for (const Case c : {Case{3, 3, true, false, false}, {2, 3, true, true, false}, {4, 3, false, false, true}}) {
        LateFixture f;
        f.Score(c.blue, c.red);
        EXPECT_EQ(lose.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain), c.lose);
        EXPECT_EQ(tankerLose.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain), c.tankerLose);
        EXPECT_EQ(takerWin.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain), c.takerWin);
    }
}

TEST(LateGameMove, AMissingTeamMateOrEnemyFailsTheMove) {
    const DefaultMoveLateGame move;
    LateFixture f;
    // The sensor list still holds the team-mate, so the failure comes from the missing focus
    // alone.
    f.brain->Fields.teamFocus = {};
    EXPECT_FALSE(move.InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain));
    // A second fixture has its team-mate intact, so the missing enemy is the one reason left to
    // fail.
    LateFixture g;
    g.brain->Fields.enemyFocus = {};
    EXPECT_FALSE(move.InitPerform(*g.frame, *g.hero, g.Entity(), *g.brain));
}

}  // namespace
}  // namespace Lockstep::test
