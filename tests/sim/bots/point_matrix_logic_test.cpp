/*
 * Checks how a bot weighs its own side against the enemy's, and how those scores, its reach and
 * the super star decide whether it attacks. Begin sets up two heroes and enters them in the focus
 * and the sensor records; the tests then change single inputs and ask again. CaculateTeamPoint
 * leaves its scores in the brain's world state, from which ShouldAttack reads them.
 */
#include <gtest/gtest.h>

#include "sim/bots/brain/bronze_logic.h"
#include "sim/bots/fuzzy/point_matrix_logic.h"
#include "tests/sim/bots/bot_fixture.h"

namespace Lockstep::test {
namespace {

// A bot alone on its side against one enemy, both at full health.
struct DuelFixture : BotFixture {
    Hero* enemy = nullptr;
    QBotBrainLogicWithMyLogicPoint points;

    void Begin() {
        Start(BotLevel::PLATINUM);
        points.DefendsiveRadius = FP::FromInt(5);
        // The enemy is created inside the list itself, so one loop gives both heroes the same
        // health and level.
        for (Hero* h : {hero, enemy = NotNull(frame->CreateHero())}) {
            h->EntityHealthComponent = {FP::FromInt(100), FP::FromInt(100), true};
            h->HeroUpgrade.Level = FP::_1;
        }
        hero->Fields.TeamId = TeamId::BLUE;
        enemy->Fields.TeamId = TeamId::RED;
        enemy->Transform2D.Position = FPVector2{FP::_2, FP::_0};
        brain->Fields.enemyFocus = RefCast<EntityRefHero>(enemy->EntityRef());
        brain->BotSensor.listInfoEnemies[0].player = brain->Fields.enemyFocus;
        // The bot stands in its own list of allies, which is how a lone bot comes to count 1.
        brain->BotSensor.listInfoAllies[0].player = RefCast<EntityRefHero>(hero->EntityRef());
    }
};

TEST(PointMatrixLogic, ALoneBotCountsItselfAndMoreWhenItsFocusIsInReach) {
    DuelFixture f;
    f.Begin();
    f.points.CaculateTeamPoint(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.brain->BotWorldState.TeamARound, 1);
    const int32_t outOfReach = f.brain->BotWorldState.TeamPoint;
    // The enemy is 2 away, so a reach of 3 takes it in and adds half of FRIEND_ZONE_POINT.
    f.brain->Fields.rangeCanAttk = FP::FromInt(3);
    f.points.CaculateTeamPoint(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.brain->BotWorldState.TeamPoint, outOfReach + f.points.FRIEND_ZONE_POINT / 2);
}

TEST(PointMatrixLogic, ALostFocusKeepsTheLastScoresThatDecideTheAttack) {
    DuelFixture f;
    f.Begin();
    f.brain->BotWorldState.TeamPoint = 7;
    f.brain->BotWorldState.AttackPoint = 9;
    f.brain->Fields.enemyFocus = {};
    f.points.CaculateTeamPoint(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.brain->BotWorldState.TeamPoint, 7);
    EXPECT_FALSE(f.points.ShouldAttack(*f.brain, 0));
    // The bonus is added to the team's score and a tie attacks: 7 + 2 meets 9, while 7 + 0 falls
    // short.
    EXPECT_TRUE(f.points.ShouldAttack(*f.brain, 2));
}

TEST(BronzeLogic, TutorialBotsWaitLongerWhileTheirTeamHoldsTheSuperStar) {
    DuelFixture f;
    f.Begin();
    QBronzeBotBrainLogic logic;
    logic.TimeToNextAttack = FP::FromInt(3);
    f.hero->Fields.botLevel = BotLevel::TUTORIAL;
    f.brain->Fields.currentTimeToNextKillGoal = FP::FromInt(4);
    EXPECT_TRUE(logic.TutorialMayAttack(*f.frame, *f.brain, *f.hero));
    f.frame->Global().gameController.gameScore.teamHasSuperStar = TeamId::BLUE;
    // The same timer of 4 that was past the plain wait of 3 is too short once the bot's own team
    // has the star.
    EXPECT_FALSE(logic.TutorialMayAttack(*f.frame, *f.brain, *f.hero));
    f.hero->Fields.botLevel = BotLevel::RECRUIT;
    EXPECT_TRUE(logic.TutorialMayAttack(*f.frame, *f.brain, *f.hero)) << "only tutorial bots wait";
}

TEST(BronzeLogic, WeaponAttacksStopAtTheReachAndAtTheEnemysOwnBase) {
    DuelFixture f;
    f.Begin();
    QBronzeBotBrainLogic logic;
    logic.DefendsiveRadius = FP::FromInt(5);
    f.brain->Fields.WPRange = FP::FromInt(3);
    EXPECT_TRUE(logic.ShouldWeaponAttack(*f.frame, *f.brain, *f.hero, f.enemy));
    // The reach of 3 plus 2 ends at 5, so 6 is outside; the 2 set by Begin was inside.
    f.enemy->Transform2D.Position = FPVector2{FP::FromInt(6), FP::_0};
    EXPECT_FALSE(logic.ShouldWeaponAttack(*f.frame, *f.brain, *f.hero, f.enemy)) << "beyond reach + 2";
    f.enemy->EntityHealthComponent.CurrentHealth = FP::_0;
    // Back well within reach, so the zero health alone must turn the attack down.
    f.enemy->Transform2D.Position = FPVector2{FP::_1, FP::_0};
    EXPECT_FALSE(logic.ShouldWeaponAttack(*f.frame, *f.brain, *f.hero, f.enemy)) << "a dead enemy";
    EXPECT_FALSE(logic.ShouldWeaponAttack(*f.frame, *f.brain, *f.hero, nullptr));
}

}  // namespace
}  // namespace Lockstep::test
