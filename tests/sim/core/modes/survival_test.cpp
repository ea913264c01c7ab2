/*
 * Survival matches are played on a simulated frame and checked through the global survival
 * controller and the fields of the heroes. The fixture sets the mode up in its constructor, after
 * which a test adds its heroes, sets the match to playing, and either runs ticks or reports deaths
 * straight to the mode. Ticks drive the circle, its damage, rescues and the big box countdown,
 * while death reports drive places, drops and the end of the match. Both paths meet in the shared
 * controller, so the order of deaths and ticks in a test decides the numbers it expects.
 */
#include <gtest/gtest.h>

#include <set>

#include "sim/core/modes/survival_game_data.h"
#include "tests/sim/core/modes/mode_fixture.h"

namespace Lockstep::test {
namespace {

template <typename Mode>
struct Survival : ModeMatch<Mode> {
    // Not owned here: the asset store takes the spec over, and this pointer reaches into it.
    BaseZoneSpec* zoneSpec = nullptr;
    Survival(int players, uint8_t perTeam, InGameMode gameMode) : ModeMatch<Mode>("survival.txt", players) {
        // The base depends on Mode, so its members are found only through this->.
        auto& mode = *this->mode;
        mode.gameMode = gameMode;
        mode.playerPerTeam = perTeam;
        // Half sides of 20 give a half diagonal of about 28.28, in line with the starting radius
        // of 28 that the first test expects.
        mode.MapHalfLeght = mode.MapHalfHeight = FP::FromInt(20);
        // Each phase is a wait in seconds, a shrinking time in seconds and the share of the
        // starting radius it takes off. From 28 the circle goes to 14, then 7, then nothing. The
        // shares add up to one, and the first circle test depends on that for its last phase.
        mode.ShrinkingInfo = {{FP::FromInt(10), FP::FromInt(20), FP::_0_50},
                              {FP::FromInt(10), FP::FromInt(10), FP::_0_25},
                              {FP::FromInt(5), FP::FromInt(5), FP::_0_25}};
        auto spec = std::make_unique<BaseZoneSpec>();
        zoneSpec = const_cast<BaseZoneSpec*>(&AddAsset(this->assets, std::move(spec), "zone"));
        // Has to match the name the spec was stored under just above, or the reference leads
        // nowhere.
        mode.baseZoneInMap.Guid = "zone";
        for (ItemType t : {ItemType::NORMAL_HP, ItemType::BONUS_SKILL_UPGRADE, ItemType::INCREASE_ATK_SPEED_ITEM,
                           ItemType::INCREASE_DMG_ITEM, ItemType::INCREASE_MAX_HP_ITEM}) {
            // The solo test recognises a dropped item by looking its spec up in the store, so the
            // specs are stored before the match starts.
            this->AddSpec(MakeSpec<BoostItemSpec>(t));
        }
        // Comes last because the zone and the first target radius are already set when the
        // constructor returns; a setting changed later would miss them.
        this->Start();
    }
    // Hands out the first zone of the frame by reference, so a test sees later changes and can
    // move the zone itself. With no zone it throws, which gtest reports as a failed test.
    BaseZone& Zone() {
        auto it = this->frame->GetAllBaseZones(false);
        if (!it.Next()) throw std::runtime_error("no zone");
        return *it.Current;
    }
    // Reports the death directly to the mode, with no damage dealt, so a test fixes the exact
    // order of deaths.
    void Kill(Hero& dead, Hero& killer) { this->mode->OnHeroDeathGameModeLogic(*this->frame, dead, killer); }
};

TEST(SurvivalMode, TheSafeCircleWaitsShrinksMovesAndFinallyCloses) {
    Survival<SoloSuvrivalGameData> m(4, 1, InGameMode::SOLO_SURVIVAL);
    BaseZone& zone = m.Zone();
    const SurvivalGameController& sc = m.frame->Global().SurvivalGameController;
    EXPECT_EQ(zone.Fields.initRadius, FP::FromInt(28));
    EXPECT_EQ(sc.nextRadius, FP::FromInt(14));
    EXPECT_EQ(sc.nextRandomPoint, zone.Transform2D.Position);
    m.SetPlaying();
    // The wait of the first phase is over here: the state has changed, but the radius has not
    // moved yet.
    m.Tick(m.TicksFor(10));
    EXPECT_EQ(sc.UpdateSafezoneType, SurvivalUpdateSafezoneType::SHRINKING);
    EXPECT_EQ(zone.Fields.radius, FP::FromInt(28));
    m.Tick(m.TicksFor(10));
    // Halfway through a shrink of 20 seconds from 28 to 14 the radius is near 21.
    EXPECT_LT(zone.Fields.radius, FP::FromInt(22));
    EXPECT_GT(zone.Fields.radius, FP::FromInt(20));
    EXPECT_EQ(zone.Transform2D.Position, FPVector2{}) << "the first phase shrinks round the start";
    // Two spare ticks absorb the rounding of the tick length, which could leave a phase just short
    // of its end.
    m.Tick(m.TicksFor(10) + 2);
    EXPECT_EQ(sc.shrunkTimes, 1);
    EXPECT_EQ(sc.UpdateSafezoneType, SurvivalUpdateSafezoneType::WAIT_TO_SHRINK);
    EXPECT_NEAR(zone.Fields.radius.AsDouble(), 14.0, 0.05);
    // The second phase takes a quarter of the starting 28, not of the current 14, hence 7.
    EXPECT_EQ(sc.nextRadius, zone.Fields.radius - FP::FromInt(7));
    // The radii differ by 14 - 7 = 7, so a centre moved no further than that keeps the next circle
    // inside the present one.
    EXPECT_LE(FPVector2::Distance(sc.nextRandomPoint, zone.Transform2D.Position), FP::FromInt(7));
    EXPECT_LE(FPMath::Abs(sc.nextRandomPoint.X) + sc.nextRadius, FP::FromInt(20));
    EXPECT_FALSE(sc.IsLateGame);
    // Ten seconds of waiting and ten of shrinking make up the second phase.
    m.Tick(m.TicksFor(20) + 2);
    EXPECT_EQ(sc.shrunkTimes, 2);
    EXPECT_TRUE(sc.IsLateGame) << "the late game begins with the last phase";
    // The third phase would take the circle to nothing: no new centre, the radius stays.
    EXPECT_NEAR(sc.nextRadius.AsDouble(), 7.0, 0.01);
    m.Tick(m.TicksFor(10) + 2);
    // A closed circle is marked with a radius of minus one instead of zero.
    EXPECT_EQ(zone.Fields.radius, FP::Minus_1);
    EXPECT_EQ(sc.UpdateSafezoneType, SurvivalUpdateSafezoneType::FINISH_SHRINKING);
}

TEST(SurvivalMode, OutsideTheCircleEveryHealthEntityIsHurtEachSecondFromHalfASecondOn) {
    Survival<SoloSuvrivalGameData> m(2, 1, InGameMode::SOLO_SURVIVAL);
    Hero& inside = m.AddHero(TeamId::BLUE, 0);
    Hero& rim = m.AddHero(TeamId::RED, 1);
    inside.Transform2D.Position = {};
    rim.Transform2D.Position = {FP::FromInt(28), FP::_0};
    // The zone's timer starts at half a second, so the passes fall at 0.5 and 1.5 seconds. Both
    // are within the first wait of 10 seconds, while the radius is still 28 and the second hero
    // stands exactly on it.
    m.frame->Global().gameController.timeToUpdateBaseZone = FP::_0_50;
    m.SetPlaying();
    m.Tick(m.TicksFor(1) / 2 + 1);
    EXPECT_NEAR(rim.EntityHealthComponent.CurrentHealth.AsDouble(), 800, 0.01) << "on the circle counts as out";
    EXPECT_EQ(inside.EntityHealthComponent.CurrentHealth, FP::FromInt(1000));
    m.Tick(m.TicksFor(1));
    // Each pass costs 200 health: 1000, 800, 600.
    EXPECT_NEAR(rim.EntityHealthComponent.CurrentHealth.AsDouble(), 600, 0.01);
}

TEST(SurvivalMode, SoloPlacesFollowTheOrderOfDeathAndTheLastHeroWins) {
    Survival<SoloSuvrivalGameData> m(3, 1, InGameMode::SOLO_SURVIVAL);
    Hero& a = m.AddHero(TeamId::BLUE, 0);
    Hero& b = m.AddHero(TeamId::RED, 1);
    Hero& c = m.AddHero(TeamId::YELLOW, 2);
    std::set<std::pair<int64_t, int64_t>> starts;
    // Raw fixed-point values give the set an order and compare exactly.
    for (Hero* h : {&a, &b, &c})
        starts.insert({h->Transform2D.Position.X.RawValue, h->Transform2D.Position.Y.RawValue});
    EXPECT_EQ(starts.size(), 3u) << "each hero starts on its own point";
    m.SetPlaying();
    BotGlobalState& bots = m.frame->Global().botGlobalState;
    // With one real player counted, the first death brings the count to zero, and another one
    // taken off would go below it.
    bots.realPlayerCount = 1;
    m.Kill(a, b);
    // The place is the number of teams left when the hero falls, itself included: three here, two
    // at its second death.
    EXPECT_EQ(a.SurvivalInfor.CurrentPlace, 3);
    EXPECT_EQ(bots.realPlayerCount, 0);
    const auto health = m.template All<BaseItemDynamic>([&](BaseItemDynamic& i) {
        const ItemSpec* spec = m.frame->FindAsset(i.ItemInfo._itemSpec);
        return spec && spec->ItemType == ItemType::NORMAL_HP;
    });
    ASSERT_EQ(health.size(), 1u) << "health always drops";
    EXPECT_LT(FPVector2::Distance(health[0]->Transform2D.Position, a.Transform2D.Position), FP::_1);
    m.Kill(a, b);  // a second report of the same death changes nothing
    EXPECT_EQ(m.frame->Global().SurvivalGameController.TeamLeftInMaps, 2);
    // With the flag cleared the next report counts again: two teams are left, so this hero becomes
    // second and the match ends. The other two never died and both get first place.
    a.HeroStats.IsDie = false;  // brought back by other means: its count cannot wrap
    m.Kill(a, b);
    EXPECT_EQ(bots.realPlayerCount, 0);
    EXPECT_EQ(m.frame->Global().gameController.State, GameState::GameOver);
    EXPECT_EQ(a.SurvivalInfor.CurrentPlace, 2);
    EXPECT_EQ(b.SurvivalInfor.CurrentPlace, 1);
    EXPECT_EQ(c.SurvivalInfor.CurrentPlace, 1);
}

TEST(SurvivalMode, ADownedDuoMateIsRescuedByStandingNextToIt) {
    Survival<TeamSurvivalGameData> m(4, 2, InGameMode::DUAL_SURVIVAL);
    Hero& a = m.AddHero(TeamId::BLUE, 0);
    Hero& b = m.AddHero(TeamId::BLUE, 1);
    Hero& enemy = m.AddHero(TeamId::RED, 2);
    // Team-mates share one start point, and the next team takes the following one.
    EXPECT_EQ(a.Transform2D.Position, m.baked.spawners.PlayerSpawners[0].position);
    EXPECT_EQ(b.Transform2D.Position, a.Transform2D.Position);
    EXPECT_EQ(enemy.Transform2D.Position, m.baked.spawners.PlayerSpawners[1].position);
    m.SetPlaying();
    m.Kill(a, enemy);
    EXPECT_TRUE(a.SurvivalInfor.CanRescue) << "the team registry knows its living mate";
    EXPECT_EQ(a.HeroStats.TimeRespawm, FP::FromInt(15));
    // Zero means no place yet, since the team is still in the match.
    EXPECT_EQ(a.SurvivalInfor.CurrentPlace, 0);
    b.Transform2D.Position = a.Fields.posSpawm + FPVector2{FP::_2, FP::_0};
    // Five seconds beside the fallen mate complete the rescue; the extra tick covers rounding.
    m.Tick(m.TicksFor(5) + 1);
    ASSERT_EQ(m.services.respawned.size(), 1u);
    EXPECT_EQ(m.services.respawned[0], RefTo(a));
}

TEST(SurvivalMode, ARescueStallsWithoutAMateAndTheWindowCloses) {
    Survival<TeamSurvivalGameData> m(4, 2, InGameMode::DUAL_SURVIVAL);
    Hero& a = m.AddHero(TeamId::BLUE, 0);
    Hero& b = m.AddHero(TeamId::BLUE, 1);
    Hero& enemy = m.AddHero(TeamId::RED, 2);
    m.SetPlaying();
    m.Kill(a, enemy);
    b.Transform2D.Position = a.Fields.posSpawm + FPVector2{FP::_2, FP::_0};
    m.Tick(m.TicksFor(2));
    b.Transform2D.Position = a.Fields.posSpawm + FPVector2{FP::FromInt(10), FP::_0};
    m.Tick(m.TicksFor(3));
    const FP held = a.SurvivalInfor.totalTimeRescure;
    EXPECT_GT(held, FP::_1);
    m.Tick(m.TicksFor(2));
    EXPECT_LT(a.SurvivalInfor.totalTimeRescure, held) << "after three seconds alone the progress drains";
    // By now 2 + 3 + 2 + 10 = 17 seconds have passed, more than the window of 15.
    m.Tick(m.TicksFor(10));
    EXPECT_FALSE(a.SurvivalInfor.CanRescue);
    EXPECT_TRUE(m.services.respawned.empty());
}

TEST(SurvivalMode, EachTeamTakesItsPlaceTogetherAndTheWinnersAreFirst) {
    Survival<TeamSurvivalGameData> m(6, 2, InGameMode::DUAL_SURVIVAL);
    Hero& blue1 = m.AddHero(TeamId::BLUE, 0);
    Hero& blue2 = m.AddHero(TeamId::BLUE, 1);
    Hero& red1 = m.AddHero(TeamId::RED, 2);
    Hero& red2 = m.AddHero(TeamId::RED, 3);
    Hero& yellow1 = m.AddHero(TeamId::YELLOW, 4);
    Hero& yellow2 = m.AddHero(TeamId::YELLOW, 5);
    m.SetPlaying();
    // Six heroes in pairs count as three teams.
    EXPECT_EQ(m.frame->Global().SurvivalGameController.TeamLeftInMaps, 3);
    m.Kill(blue1, red1);
    m.Kill(blue2, red1);
    EXPECT_EQ(blue1.SurvivalInfor.CurrentPlace, 3);
    EXPECT_EQ(blue2.SurvivalInfor.CurrentPlace, 3);
    EXPECT_FALSE(blue1.SurvivalInfor.CanRescue) << "nobody is left to rescue it";
    m.Kill(red1, yellow1);
    // One red hero still lives, so its team holds its place and the match goes on.
    EXPECT_EQ(m.frame->Global().gameController.State, GameState::PLAYING);
    m.Kill(red2, yellow1);
    EXPECT_EQ(m.frame->Global().gameController.State, GameState::GameOver);
    EXPECT_EQ(red1.SurvivalInfor.CurrentPlace, 2);
    EXPECT_EQ(red2.SurvivalInfor.CurrentPlace, 2);
    EXPECT_EQ(yellow1.SurvivalInfor.CurrentPlace, 1);
    EXPECT_EQ(yellow2.SurvivalInfor.CurrentPlace, 1);
}

TEST(SurvivalMode, DeathsAfterTheLastTeamFellInTheSameTickChangeNoPlace) {
    // A bomb or the circle can take the winners down in the tick that decided the match.
    Survival<TeamSurvivalGameData> m(4, 2, InGameMode::DUAL_SURVIVAL);
    Hero& blue1 = m.AddHero(TeamId::BLUE, 0);
    Hero& blue2 = m.AddHero(TeamId::BLUE, 1);
    Hero& red1 = m.AddHero(TeamId::RED, 2);
    Hero& red2 = m.AddHero(TeamId::RED, 3);
    m.SetPlaying();
    m.Kill(blue1, red1);
    m.Kill(blue2, red1);
    ASSERT_EQ(m.frame->Global().gameController.State, GameState::GameOver);
    m.Kill(red1, red1);
    m.Kill(red2, red2);
    for (Hero* h : {&blue1, &blue2}) EXPECT_EQ(h->SurvivalInfor.CurrentPlace, 2);
    for (Hero* h : {&red1, &red2}) EXPECT_EQ(h->SurvivalInfor.CurrentPlace, 1);
    // Its mate was alive when it fell, yet no rescue opens once the match is over.
    EXPECT_FALSE(red1.SurvivalInfor.CanRescue);

    Survival<SoloSuvrivalGameData> solo(2, 1, InGameMode::SOLO_SURVIVAL);
    Hero& loser = solo.AddHero(TeamId::BLUE, 0);
    Hero& winner = solo.AddHero(TeamId::RED, 1);
    solo.SetPlaying();
    solo.Kill(loser, winner);
    solo.Kill(winner, winner);
    EXPECT_EQ(loser.SurvivalInfor.CurrentPlace, 2);
    EXPECT_EQ(winner.SurvivalInfor.CurrentPlace, 1);
    // The winner's own death must not take the count from one to zero.
    EXPECT_EQ(solo.frame->Global().SurvivalGameController.TeamLeftInMaps, 1);
}

TEST(SurvivalMode, BigBoxesStopWhenNoSpawnerLiesInsideTheNextCircle) {
    Survival<SoloSuvrivalGameData> m(2, 1, InGameMode::SOLO_SURVIVAL);
    SurvivalGameController& sc = m.frame->Global().SurvivalGameController;
    // Without a big box planned, the checks below would pass for the wrong reason.
    ASSERT_GT(sc.currentBigBoxInMap, 0);
    sc.nextRadius = FP::_0_10;
    m.Zone().Transform2D.Position = {FP::FromInt(15), FP::FromInt(15)};
    // The choice of spawners is renewed for the tiny circle first, so that the spawn call after it
    // finds none.
    m.mode->UpdateBigBoxCanSpawn(*m.frame, m.Zone());
    m.mode->SpawnBigBoxInMap(*m.frame);
    EXPECT_TRUE(sc.HasBigBoxInMap);
    EXPECT_TRUE(m.template All<BoxItem>([](BoxItem& b) { return b.Fields.currentTimeDelay > FP::_0; }).empty());
    m.SetPlaying();
    const FP countdown = sc.currentTimeBigBoxCountDown;
    // Sixty seconds span all three phases: 30 + 20 + 10.
    m.Tick(m.TicksFor(60));
    EXPECT_EQ(sc.currentTimeBigBoxCountDown, countdown) << "the countdown holds while a big box counts as present";
}

}  // namespace
}  // namespace Lockstep::test
