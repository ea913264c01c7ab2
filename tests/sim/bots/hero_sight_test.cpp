/*
 * Checks how a bot's sight keeps its enemy records, counts enemies by distance and picks one to
 * focus. SightFixture lines up blue heroes on the x axis and gives each a record in the brain; a
 * test changes a hero, runs an update and reads the brain. Records are looked up by hero and not
 * by slot, so the tests hold wherever an update puts them.
 */
#include <gtest/gtest.h>

#include "sim/bots/sensors/sensor_assets.h"
#include "tests/sim/bots/bot_fixture.h"

namespace Lockstep::test {
namespace {

// A red bot at the origin with blue enemies of distinct weapon reach.
struct SightFixture : BotFixture {
    std::vector<Hero*> enemies;

    explicit SightFixture(int count) {
        Start();
        hero->Fields.TeamId = TeamId::RED;
        brain->Fields.CloseSightRadius = FP::FromInt(3);
        brain->Fields.FarSightRadius = FP::FromInt(6);
        for (int i = 0; i < count; ++i) {
            Hero& enemy = *NotNull(frame->CreateHero());
            enemy.Fields.TeamId = TeamId::BLUE;
            enemy.Transform2D.Position = {FP::FromInt(2 + i), FP::_0};
            enemy.EntityHealthComponent.MaxHealth = FP::FromInt(100);
            enemy.EntityHealthComponent.CurrentHealth = FP::FromInt(100);
            enemy.HeroStats.IsCanMove = true;
            EnemyInformation& record = brain->BotSensor.listInfoEnemies[i];
            record.player = RefCast<EntityRefHero>(enemy.EntityRef());
            // The reach differs for each enemy and so works as a tag: if an update swapped heroes
            // between records, the reach found with a hero would be wrong.
            record.WPRange = FP::FromInt(10 + i);
            enemies.push_back(&enemy);
        }
    }

    // Returns null when no record holds the hero, so callers assert on the pointer before reading
    // through it.
    const EnemyInformation* RecordOf(const Hero& enemy) const {
        if (!brain) return nullptr;
        for (const EnemyInformation& record : brain->BotSensor.listInfoEnemies) {
            if (record.player == RefCast<EntityRefHero>(enemy.EntityRef())) return &record;
        }
        return nullptr;
    }
};

TEST(HeroSight, RangedSightKeepsEachRecordWithItsHero) {
    SightFixture f(3);
    const QBotRangedSight sight;
    f.enemies[0]->HeroStats.IsDie = true;
    sight.OnUpdateSight(*f.frame, *f.hero, *f.brain);
    for (int i = 1; i < 3; ++i) {
        const EnemyInformation* record = f.RecordOf(*f.enemies[i]);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->WPRange, FP::FromInt(10 + i)) << "enemy " << i << " kept its own reach";
    }
    // The fallen enemy at 2 is not counted. The living ones stand at 3 and 4, so this sight counts
    // the one at 4 as close, where the base update in the next test puts it in the far band.
    EXPECT_EQ(f.brain->Fields.enemiesInCloseSight, 2);
    EXPECT_EQ(f.brain->BotWorldState.nearestEnemy, RefCast<EntityRefHero>(f.enemies[1]->EntityRef()));

    // A hero new to the match takes a record nobody holds.
    Hero& late = *NotNull(f.frame->CreateHero());
    late.Fields.TeamId = TeamId::BLUE;
    late.Transform2D.Position = {FP::FromInt(9), FP::_0};
    sight.OnUpdateSight(*f.frame, *f.hero, *f.brain);
    ASSERT_NE(f.RecordOf(late), nullptr);
    // The newcomer must not have taken over the dead hero's record, so its tag of 10 has to be
    // there still.
    const EnemyInformation* fallen = f.RecordOf(*f.enemies[0]);
    ASSERT_NE(fallen, nullptr) << "the fallen keep their record";
    EXPECT_EQ(fallen->WPRange, FP::FromInt(10));
}

TEST(HeroSight, FocusesTheBestScoringEnemyAndCountsSightBands) {
    SightFixture f(3);  // at 2, 3 and 4 units
    const QBotRangedSight plainScores;
    const QBotSightHeroLogic& sight = plainScores;
    // The carrier is the farthest of the three, so its focus can only come from the score and not
    // from being nearest.
    f.enemies[2]->HeroScore.isHoldingSuper = true;  // worth 50 more
    // The qualified name switches off virtual dispatch, so the base class's own update runs, while
    // the object stays a ranged sight for any virtual call made inside it.
    sight.QBotSightHeroLogic::OnUpdateSight(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.brain->Fields.enemyFocus, RefCast<EntityRefHero>(f.enemies[2]->EntityRef()));
    EXPECT_EQ(f.brain->Fields.enemiesInCloseSight, 2);
    EXPECT_EQ(f.brain->Fields.enemiesInFarSight, 1);
    EXPECT_EQ(f.brain->BotWorldState.EnemiesAliveInMap, 3);
}

TEST(HeroSight, HealthBands) {
    struct Case {
        FP fraction;
        int32_t band;
    };
    // The first value lies just under 0.10, where band 1 begins. Lower edges belong to the band
    // above them: 0.50 is already band 2 and 0.75 band 3, while full health has band 4.
    for (auto [fraction, band] :
         {Case{FP::FromRaw(6552), 0}, {FP::_0_10, 1}, {FP::_0_33, 1}, {FP::_0_50, 2}, {FP::_0_75, 3}, {FP::_1, 4}}) {
        EXPECT_EQ(QBotSightHeroLogic::HpPercentToColIndex(fraction), band) << fraction.RawValue;
    }
}

}  // namespace
}  // namespace Lockstep::test
