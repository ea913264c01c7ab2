/*
 * Checks single inputs of the fuzzy logic, each a whole number of points worked out from the
 * frame, the brain's sight data and the heroes. A test changes part of a MoveFixture, such as
 * health, score, level or position, and reads the points back with no weights applied. Within a
 * test, later expectations often rest on changes made earlier.
 */
#include "sim/bots/fuzzy/fuzzy_points.h"

#include "sim/combat/weapons/weapon_rules.h"

#include "tests/sim/bots/actions/moves/move_fixture.h"

namespace Lockstep::test {
namespace {

TEST(FuzzyPoints, HealthScoresTenWhenHealthyAndByTeamWhenHurt) {
    MoveFixture f;
    EXPECT_EQ(FuzzyPoints::CalculateHPPoint(*f.frame, *f.brain, *f.hero, f.enemy), 10);
    // The bot is now at half health, which gives the blend factor of 0.5. With health fixed, the
    // team-mates in close sight shift the range that is blended, and the points fall from 6 to 3
    // when they are gone.
    f.hero->EntityHealthComponent.CurrentHealth = FP::FromInt(500);
    f.brain->Fields.teamInCloseSight = 2;
    EXPECT_EQ(FuzzyPoints::CalculateHPPoint(*f.frame, *f.brain, *f.hero, f.enemy), 6) << "Lerp(4, 8, 0.5)";
    f.brain->Fields.teamInCloseSight = 0;
    EXPECT_EQ(FuzzyPoints::CalculateHPPoint(*f.frame, *f.brain, *f.hero, f.enemy), 3)
        << "a healthier focus: Lerp(1, 5, 0.5)";
    // Danger overrides the blend: health and sight are unchanged, yet 3 becomes 0.
    f.setLogic->danger = true;
    EXPECT_EQ(FuzzyPoints::CalculateHPPoint(*f.frame, *f.brain, *f.hero, f.enemy), 0);
}

TEST(FuzzyPoints, TheLeadOnScoreWeighsMoreWhileTheTeamHoldsTheStar) {
    struct Case {
        int blue, red;
        bool holding;
        int point;
    };
    // The first two rows share the score 6:3, so holding the star accounts for the step from 5 to
    // 6. A lead of 17 gives 10, and trailing by 5 still gives 2.
    for (const Case c : {Case{6, 3, true, 6}, {6, 3, false, 5}, {20, 3, false, 10}, {3, 8, false, 2}}) {
        MoveFixture f;
        GameController& game = f.frame->Global().gameController;
        game.gameScore.teamBlueScore = FP::FromInt(c.blue);
        game.gameScore.teamRedScore = FP::FromInt(c.red);
        if (c.holding) {
            game.gameScore.teamHasSuperStar = TeamId::BLUE;
            game.HeroHolding = RefCast<EntityRefHero>(f.hero->EntityRef());
        } else {
            game.gameScore.teamHasSuperStar = TeamId::RED;
        }
        EXPECT_EQ(FuzzyPoints::CalculateWinningLateGamePoint(*f.frame, *f.hero), c.point) << c.blue << ":" << c.red;
    }
}

TEST(FuzzyPoints, TheLevelInputIsMinusOneLateInTheGame) {
    for (bool late : {false, true}) {
        MoveFixture f;
        f.frame->Global().gameController.wasSpawnedSuper = late;
        f.hero->HeroUpgrade.Level = FP::FromInt(4);
        f.frame->Global().gameController.MaxHeroLevelInMap = 9;
        // The retreat score leaves out a negative level, so -1 takes this input out of play
        // instead of marking a small gap.
        const FuzzyAttackPoint p = FuzzyPoints::CalculateFuzzyPoint(*f.frame, *f.brain, *f.hero, f.enemy);
        EXPECT_EQ(p.LevelPoint, late ? -1 : 20) << "gap 5: 5 x 5 - 5";
    }
}

TEST(FuzzyPoints, TheWeaponTriggerCountsTheReload) {
    MoveFixture f;
    Weapon& w = f.hero->Weapon;
    w.IsReloading = true;  // cannot fire, yet aims
    w.IsPrepareFire = true;
    w.WpTimeReload = FP::_2;
    w.CurrentTimeReload = FP::_1;
    // One second of a two-second reload is half of it, hence 5 out of 10.
    EXPECT_EQ(FuzzyPoints::CalculateWeaponTriggerPoint(*f.hero), 5);
    w.IsReloading = false;
    // The flag is set against what the rule says, then in line with it, so the test needs no
    // knowledge of whether this weapon can fire.
    w.IsPrepareFire = !CanFireAndPrepare(w);
    EXPECT_EQ(FuzzyPoints::CalculateWeaponTriggerPoint(*f.hero), 0);
    w.IsPrepareFire = CanFireAndPrepare(w);
    EXPECT_EQ(FuzzyPoints::CalculateWeaponTriggerPoint(*f.hero), 10);
}

TEST(FuzzyPoints, AFarFocusGivesNoDistanceOrOneShotPoints) {
    MoveFixture f;
    f.enemy->Transform2D.Position = {FP::FromInt(10), FP::_0};  // 14 away, weapon range 5
    EXPECT_EQ(FuzzyPoints::CalculateDistancePoint(*f.frame, *f.brain, *f.hero, f.enemy), 0);
    EXPECT_EQ(FuzzyPoints::CalculateOneShotPoint(*f.frame, *f.brain, *f.hero, f.enemy), 0);
    f.enemy->Transform2D.Position = {FP::FromInt(-1), FP::_0};
    EXPECT_EQ(FuzzyPoints::CalculateDistancePoint(*f.frame, *f.brain, *f.hero, f.enemy), 10);
    // The enemy stays 3 units away, within range, so the obstacle alone halves the points.
    f.brain->BotSensor.listInfoEnemies[0].WasBlockByObstacle = true;
    EXPECT_EQ(FuzzyPoints::CalculateDistancePoint(*f.frame, *f.brain, *f.hero, f.enemy), 5);
}

}  // namespace
}  // namespace Lockstep::test
