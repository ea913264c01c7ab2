/*
 * Checks the records that decide who gets an assist, and the counters for kills, deaths and the
 * super star. A hit or a direct call adds a record to the target's list, and UpdateTimeForAssist,
 * called once a tick, ages the records and drops those that ran out. damageIndex is the number of
 * records in use, which fill the list from slot 0.
 */
#include <gtest/gtest.h>

#include "sim/combat/hero/hero_health.h"
#include "sim/combat/hero/hero_score_rules.h"
#include "tests/sim/combat/hero/hero_fixture.h"

namespace Lockstep::test {
namespace {

TEST(HeroAssists, OneRecordPerAttackerWhoseWindowRunsFromTheFirstHit) {
    HeroWorld w;
    w.mode->timeForAssist = FP::_1;
    Hero& attacker = w.Spawn({.team = TeamId::RED});
    Hero& target = w.Spawn();
    DamageDetail first = Hit(&attacker, 10);
    HealthRules::TakeDamageDetail(w.f(), first, target._entity, 254);
    // Half of the one-second window passes before the second hit. If that hit restarted the
    // window, the record would still have time left in the check after the next loop.
    for (int i = 0; i < 30; ++i) HeroScoreRules::UpdateTimeForAssist(w.f(), target);
    DamageDetail again = Hit(&attacker, 10);
    HealthRules::TakeDamageDetail(w.f(), again, target._entity, 254);
    EXPECT_EQ(target.HeroScore.damageIndex, 1);

    // Still listed in the tick its time runs out, gone in the next.
    for (int i = 0; i < 31; ++i) HeroScoreRules::UpdateTimeForAssist(w.f(), target);
    // 61 ticks have passed, not 60: a sixtieth rounds down in fixed point, so 60 steps leave a
    // tiny rest.
    EXPECT_LE(target.HeroScore.listHeroDmgDealler(0).TimeRemain, FP::_0);
    EXPECT_EQ(target.HeroScore.damageIndex, 1);
    HeroScoreRules::UpdateTimeForAssist(w.f(), target);
    EXPECT_EQ(target.HeroScore.damageIndex, 0);
    EXPECT_EQ(target.HeroScore.listHeroDmgDealler(0).HeroA, EntityRefHero{});
}

TEST(HeroAssists, AnExpiredRecordMakesRoomForTheLastOne) {
    HeroWorld w;
    Hero& target = w.Spawn();
    Hero& a = w.Spawn({.team = TeamId::RED});
    Hero& b = w.Spawn({.team = TeamId::RED});
    Hero& c = w.Spawn({.team = TeamId::RED});
    // The order of the calls fixes the slots: a in 0, b in 1, c in 2.
    for (Hero* h : {&a, &b, &c}) HeroScoreRules::DamageForAssist(w.f(), HeroRefOf(*h), target, *h);
    target.HeroScore.listHeroDmgDealler(0).TimeRemain = FP::_0;
    HeroScoreRules::UpdateTimeForAssist(w.f(), target);
    EXPECT_EQ(target.HeroScore.damageIndex, 2);
    // The last record moves into the gap, so the order of the list is not kept but its used part
    // has no holes.
    EXPECT_EQ(target.HeroScore.listHeroDmgDealler(0).HeroA, HeroRefOf(c));
    EXPECT_EQ(target.HeroScore.listHeroDmgDealler(1).HeroA, HeroRefOf(b));
    EXPECT_EQ(target.HeroScore.listHeroDmgDealler(0).TimeRemain, w.mode->timeForAssist);  // not aged this tick
    // The accessor checks its index and throws instead of reading past the list.
    EXPECT_THROW(target.HeroScore.listHeroDmgDealler(12), std::out_of_range);
}

TEST(HeroScore, KillsDeathsAndTheSuperStar) {
    HeroWorld w;
    Hero& killer = w.Spawn({.team = TeamId::RED});
    Hero& dead = w.Spawn();
    // One call changes both heroes: Kill on the first, Death on the second.
    HeroScoreRules::OnAddKillScore(killer, dead);
    HeroScoreRules::OnAddKillAssistScore(dead);
    EXPECT_EQ(killer.HeroScore.Kill, 1);
    EXPECT_EQ(dead.HeroScore.Death, 1);
    EXPECT_EQ(dead.HeroScore.Assist, 1);
    HeroScoreRules::OnCollectSuperStar(w.f(), killer);
    EXPECT_TRUE(killer.HeroScore.isHoldingSuper);
    EXPECT_EQ(w.f().Global().gameController.gameScore.teamHasSuperStar, TeamId::RED);
}

}  // namespace
}  // namespace Lockstep::test
