/*
 * Drives the fall-back and late-game moves on a small simulated match and checks what they leave
 * behind: a lane, a walk target, a named goal or a focused enemy. The test bodies build a new
 * fixture inside each loop pass, so no state leaks from one case to the next. LateFixture adds a
 * match in which the enemy carries the super star, and the tests then shift the score, the fallen
 * flag or the enemy's place before calling a single step of the move.
 */
#include "sim/bots/actions/moves/fall_back_moves.h"

#include "tests/sim/bots/actions/moves/move_fixture.h"

namespace Lockstep::test {
namespace {

// Narrows the general entity reference to the hero type that the sensor lists and the game
// controller hold.
EntityRefHero Ref(const Hero& h) { return RefCast<EntityRefHero>(h.EntityRef()); }

TEST(FallBackMove, TheAssassinTakesTheFirstLaneNoTeamMateCovers) {
    struct Case {
        std::vector<int> allyY;
        int x, y;
    };
    // Lanes are tried top, middle, bottom on a map 8 high. An ally at y = 2 covers the top, so the
    // answer is the middle (0, 0); a second at y = 0 leaves the bottom (0, -8). With all three
    // covered the result is (1, 1), which is none of the lanes.
    for (const Case& c : {Case{{}, 0, 8}, {{2, 0}, 0, -8}, {{2}, 0, 0}, {{2, 0, -2}, 1, 1}}) {
        MoveFixture f;
        f.brain->BotSensor.listInfoAllies[0].player = {};  // the slot of the agent goes to a team-mate
        for (size_t i = 0; i < c.allyY.size(); ++i) {
            Hero* ally = NotNull(f.frame->CreateHero());
            f.Ready(*ally, TeamId::BLUE);
            ally->Transform2D.Position = {FP::_0, FP::FromInt(c.allyY[i])};
            f.brain->BotSensor.listInfoAllies[i].player = Ref(*ally);
        }
        const FPVector2 lane = QMoveFallBackAssasin::FindLaneShouldMove(*f.frame, *f.brain, *f.hero);
        EXPECT_EQ(lane, (FPVector2{FP::FromInt(c.x), FP::FromInt(c.y)})) << c.allyY.size();
    }
}

TEST(FallBackMove, AnEscortStaysPutWithinTwoOfTheCarrier) {
    const QMoveFallBackMarksMan move;
    for (int gap : {2, 4}) {
        MoveFixture f;
        // The bot stands at x = -4, so the carrier is exactly `gap` units behind it, towards the
        // blue base.
        Hero& carrier = f.Mate({FP::FromInt(-4 - gap), FP::_0});
        carrier.HeroScore.isHoldingSuper = true;
        GameController& game = f.frame->Global().gameController;
        game.wasSpawnedSuper = true;
        game.HeroHolding = Ref(carrier);
        // Taken before the call, so that the case with a gap of 2 can show the refused move left
        // the walk target alone.
        const FPVector2 before = f.Target();
        const bool moved = move.DoMoveProtectPlayerHoldingLateGame(*f.frame, *f.brain, *f.hero, f.Entity(), *f.enemy);
        EXPECT_EQ(moved, gap == 4);
        if (!moved) {
            EXPECT_EQ(f.Target(), before);
            continue;
        }
        const double d = f.DistanceTo(carrier.Transform2D.Position);
        // The escort aims at a ring around the carrier, from 1.5 to 3 units out; 1.49 leaves room
        // for fixed-point rounding.
        EXPECT_GE(d, 1.49);
        EXPECT_LT(d, 3.0);
    }
}

struct LateFixture : MoveFixture {
    LateFixture() {
        GameController& game = frame->Global().gameController;
        game.wasSpawnedSuper = true;
        // The flag on the hero and the reference in the controller describe the same carrier, so
        // they are set together.
        enemy->HeroScore.isHoldingSuper = true;
        game.HeroHolding = EnemyRef();
    }
    void Score(int blue, int red) {
        frame->Global().gameController.gameScore.teamBlueScore = FP::FromInt(blue);
        frame->Global().gameController.gameScore.teamRedScore = FP::FromInt(red);
    }
};

TEST(LateGameMove, TheAttackMoveWaitsWhileTheTeamLeads) {
    const QMoveAttackLateGame move;
    struct Case {
        int blue, red;
        bool fallen, planned;
    };
    // A lead of 5:3 blocks the plan, while a draw or a deficit allows it. The last case is behind
    // too, at 2:3, and differs from the third in the fallen star alone, which is enough to block
    // it.
    for (const Case c : {Case{5, 3, false, false}, {3, 3, false, true}, {2, 3, false, true}, {2, 3, true, false}}) {
        LateFixture f;
        f.Score(c.blue, c.red);
        f.brain->BotWorldState.SuperstarHasFallen = c.fallen;
        EXPECT_EQ(move.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain), c.planned)
            << c.blue << ":" << c.red;
    }
}

TEST(LateGameMove, RechecksAttackAnEnemyInReachElseGoForTheFallenStar) {
    const QMoveFallBackLateGame move;
    struct Case {
        int enemyX;
        bool fallen;
        QGoal goal;
    };
    for (const Case c :
         {Case{0, false, QGoal::ATTACK_ENEMY}, {12, true, QGoal::TAKE_SUPERSTAR_GOAL}, {12, false, QGoal::ROAMING}}) {
        LateFixture f;
        f.enemy->Transform2D.Position = {FP::FromInt(c.enemyX), FP::_0};
        f.brain->BotWorldState.SuperstarHasFallen = c.fallen;
        EXPECT_EQ(move.CheckIntervalAction(*f.frame, *f.hero, f.Entity(), *f.brain), c.goal == QGoal::ROAMING);
        EXPECT_EQ(f.NamedGoal(), c.goal);
        if (c.goal == QGoal::ATTACK_ENEMY) {
            EXPECT_EQ(f.brain->Fields.tempFocusEnemy, f.EnemyRef());
        }
    }
}

TEST(LateGameMove, ABigScoreGapSendsTheBotAfterTheCarrierNotTheRichest) {
    const QMoveAttackLateGame move;
    for (int gap : {0, 6}) {
        LateFixture f;
        // The bot is blue, so the scores are 3:3 and 3:9.
        f.Score(3, 3 + gap);
        f.enemy->Transform2D.Position = {FP::FromInt(12), FP::_0};  // the carrier, far off
        Hero* rich = NotNull(f.frame->CreateHero());
        f.Ready(*rich, TeamId::RED);
        rich->Transform2D.Position = {FP::FromInt(-2), FP::_0};  // within reach
        rich->HeroScore.currentStars = 3;
        // Slot 1 adds the rich hero to the sensor list without displacing the enemy in slot 0.
        f.brain->BotSensor.listInfoEnemies[1].player = Ref(*rich);
        ASSERT_TRUE(move.InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain));
        EXPECT_EQ(f.brain->Fields.tempFocusEnemy == Ref(*rich), gap == 0) << gap;
        EXPECT_EQ(f.NamedGoal(), gap == 0 ? QGoal::ATTACK_ENEMY : QGoal::ROAMING);
    }
}

}  // namespace
}  // namespace Lockstep::test
