/*
 * Tests the rules of the team star and king modes and the spawning code they share. Small fixtures
 * derived from ModeMatch set short, round timings, register the specs and start the match; tests
 * then add heroes, jump to PLAYING and either tick the mode or call its death and spawn functions
 * directly. Outcomes are read from the game controller, the heroes, the items on the map and the
 * recorded service calls. The last tests fill the dynamic item pool to show which items may give
 * up their slot to a new one.
 */
#include <gtest/gtest.h>

#include "sim/core/modes/king_mode_game_data.h"
#include "sim/core/modes/mode_spawning.h"
#include "tests/sim/core/modes/mode_fixture.h"

namespace Lockstep::test {
namespace {

// The optional tune function runs after the default timings and before Start, so a test can
// override any of them. As it is a plain function pointer, a lambda passed here can't capture
// anything.
struct TeamStar : ModeMatch<TeamSuperStarGameData> {
    explicit TeamStar(void (*tune)(TeamSuperStarGameData&) = nullptr) : ModeMatch("team_star.txt") {
        mode->PlayingTime = FP::FromInt(180);
        mode->TimeRespawn = FP::FromInt(3);
        mode->TimeIncreaseTimeRespawn = FP::FromInt(30);
        mode->TimeSpawMiddleItem = FP::FromInt(5);
        mode->TimeSpawnSuperStar = FP::FromInt(60);
        // Stars aimed at per round: 2 in the first and 4 in the second, with later rounds staying
        // at the last entry.
        mode->StarSpawnAtTime = {2, 4};
        if (tune) tune(*mode);
        AddSpec(MakeSpec<CommomItemSpec>(ItemType::NORMAL_STAR));
        AddSpec(MakeSpec<CommomItemSpec>(ItemType::SUPER_STAR, FP::_1));
        AddSpec(MakeSpec<CommomItemSpec>(ItemType::EXP));
        AddSpec(MakeSpec<CommomItemSpec>(ItemType::NORMAL_HP));
        Start();
    }
    // Counts by the isInMiddle flag alone, so items still hidden are included, unlike in
    // DynamicItemsOf.
    int MiddleStars() {
        return static_cast<int>(All<BaseItemDynamic>([](BaseItemDynamic& i) { return i.ItemInfo.isInMiddle; }).size());
    }
};

TEST(TeamStarMode, FillsTheMapAndPlacesEachSideInItsBase) {
    TeamStar m;
    const GameController& gc = m.frame->Global().gameController;
    EXPECT_LT(gc.baseBluePosition.X, FP::_0);
    EXPECT_GT(gc.baseRedPosition.X, FP::_0);
    const auto& data = m.baked.spawners;
    // One static item is expected for each experience spawner of either side and each health
    // spawner.
    EXPECT_EQ(m.All<BaseItem>([](BaseItem&) { return true; }).size(),
              data.EXPSpawnersBlue.size() + data.EXPSpawnersRed.size() + data.HPSpawners.size());
    for (BaseItem* item : m.All<BaseItem>([](BaseItem&) { return true; })) {
        EXPECT_TRUE(item->ItemInfo.isDestroy) << "a static pick-up first waits hidden";
    }
    for (int i = 0; i < 3; ++i) {
        Hero& blue = m.AddHero(TeamId::BLUE, i);
        Hero& red = m.AddHero(TeamId::RED, i + 3);
        EXPECT_LT(blue.Transform2D.Position.X, -FP::FromInt(7));
        EXPECT_GT(red.Transform2D.Position.X, FP::FromInt(7));
        // The start is also stored on the hero, and the respawn test later expects the hero to
        // return to it.
        EXPECT_EQ(blue.Fields.posSpawm, blue.Transform2D.Position);
    }
}

TEST(TeamStarMode, MiddleStarsComeInRoundsUpToFiveAndTheSuperStarOnce) {
    TeamStar m;
    // A bot with a brain is needed to see the change of plan: the super star's arrival should
    // trigger it once for this single bot.
    Hero& bot = m.AddHero(TeamId::BLUE, 0, true);
    QHeroBrain* brain = NotNull(m.frame->CreateQHeroBrain());
    bot.Fields.BrainInControl = RefTo(*brain);
    m.SetPlaying();
    // The waits add up to the mode's timings: 5 seconds give the first round, 10 the second, 20
    // show that nothing is added, and 60 bring the super star. TicksFor rounds up, so no wait ends
    // short of its mark.
    m.Tick(m.TicksFor(5));
    EXPECT_EQ(m.MiddleStars(), 2);
    m.Tick(m.TicksFor(5));
    EXPECT_EQ(m.MiddleStars(), 4) << "the star spawners are four; later rounds use the last count";
    m.Tick(m.TicksFor(10));
    EXPECT_EQ(m.MiddleStars(), 4);
    EXPECT_EQ(m.frame->Global().gameController.middleItemSpawned, 4);

    m.Tick(m.TicksFor(40));
    const GameController& gc = m.frame->Global().gameController;
    EXPECT_TRUE(gc.wasSpawnedSuper);
    // The flag says that the super star lies on the map and isn't held by a hero.
    EXPECT_TRUE(gc.isSuperStarDrop);
    ASSERT_EQ(m.DynamicItemsOf(ItemType::SUPER_STAR).size(), 1u);
    EXPECT_EQ(m.services.Count("late plan"), 1);
    // Ten more seconds must bring neither a second super star nor another change of plan.
    m.Tick(m.TicksFor(10));
    EXPECT_EQ(m.DynamicItemsOf(ItemType::SUPER_STAR).size(), 1u);
    EXPECT_EQ(m.services.Count("late plan"), 1);
}

TEST(TeamStarMode, ADeathScattersStarsPassesTheBountyAndDelaysTheRespawn) {
    struct Case {
        int16_t stars;
        size_t dropped;
    };
    // Covers a victim with no stars, with one, which falls on the spot, and with several, which
    // scatter.
    for (auto [stars, dropped] : {Case{0, 0}, {1, 1}, {4, 4}}) {
        TeamStar m;
        Hero& blue = m.AddHero(TeamId::BLUE, 0);
        Hero& mate = m.AddHero(TeamId::BLUE, 1);
        Hero& red = m.AddHero(TeamId::RED, 3);
        m.SetPlaying();
        // The clock counts down, so 180 - 95 means that 95 seconds have been played. The respawn
        // delay below depends on this.
        m.frame->Global().gameController.currentTimeStartGame = FP::FromInt(180 - 95);
        red.HeroScore.currentStars = stars;
        const FPVector2 at = red.Transform2D.Position;
        m.mode->OnHeroDeathGameModeLogic(*m.frame, red, blue);

        const auto drops = m.DynamicItemsOf(ItemType::NORMAL_STAR);
        ASSERT_EQ(drops.size(), dropped);
        for (size_t j = 0; j < drops.size(); ++j) {
            const FP d = FPVector2::Distance(drops[j]->Transform2D.Position, at);
            // The first star falls exactly where the hero died, and the others land in a ring
            // between 0.33 and 0.76 away.
            if (j == 0) {
                EXPECT_EQ(d, FP::_0);
            } else {
                EXPECT_GE(d, FP::FromText("0.33"));
                EXPECT_LE(d, FP::FromText("0.76"));
            }
            // Dropped stars keep the victim's team, so red gets no points for picking its own
            // stars up again.
            EXPECT_EQ(drops[j]->ItemInfo.teamIDBelong, TeamId::RED);
        }
        EXPECT_EQ(red.HeroScore.currentStars, 1) << "the team mode gives a fallen hero its one star back";
        EXPECT_EQ(red.HeroUpgrade.takenFromMap, FP::FromInt(100));
        // The killer's tally rises by 50, half of the victim's 100, while the victim keeps its
        // own.
        EXPECT_EQ(blue.HeroUpgrade.takenFromMap, FP::FromInt(150));
        // Killer and mate each gain 100 * 0.3. The expected value uses the same fixed-point
        // product, so both sides round alike.
        EXPECT_EQ(blue.HeroUpgrade.Exp, FP::FromInt(100) * FP::FromText("0.3"));
        EXPECT_EQ(mate.HeroUpgrade.Exp, blue.HeroUpgrade.Exp);
        // The base delay of 3 grows by 1 for each full 30 seconds played: 95 seconds hold three of
        // them, so 3 + 3 = 6.
        EXPECT_EQ(red.HeroStats.TimeRespawm, FP::FromInt(6));
        EXPECT_TRUE(red.HeroStats.IsDie);
    }
}

TEST(TeamStarMode, TheSuperStarCarrierDropsItAndTheDeadRespawnAtTheirStart) {
    TeamStar m;
    Hero& blue = m.AddHero(TeamId::BLUE, 0);
    Hero& red = m.AddHero(TeamId::RED, 3);
    m.SetPlaying();
    GameController& gc = m.frame->Global().gameController;
    // Setting the timer to zero brings the super star in the next tick instead of after a minute.
    gc.currentTimeSpawnSuperStar = FP::_0;
    m.Tick();
    BaseItemDynamic& super = *m.DynamicItemsOf(ItemType::SUPER_STAR).at(0);
    // The spec has a start delay of 1, which hasn't passed after one tick, so the item is made
    // collectable by hand.
    super.ItemInfo.canTakeItem = true;
    m.Touch(super, red);
    EXPECT_EQ(gc.HeroHolding, RefTo(red));
    EXPECT_EQ(gc.gameScore.teamHasSuperStar, TeamId::RED);
    EXPECT_EQ(m.mode->GetBonusScore(), FP::FromRaw(72089));

    // Moved away from its start, so that the drop position and the later return to the start can
    // be told apart.
    red.Transform2D.Position = {FP::_2, FP::_1};
    m.mode->OnHeroDeathGameModeLogic(*m.frame, red, blue);
    EXPECT_TRUE(gc.isSuperStarDrop);
    EXPECT_FALSE(red.HeroScore.isHoldingSuper);
    EXPECT_EQ(gc.HeroHolding, EntityRefHero::None);
    EXPECT_EQ(m.services.Count("drop super"), 1);
    // The controller's reference has to lead to the star now on the ground, at the place of death.
    BaseItemDynamic* dropped = m.frame->GetBaseItemDynamic(gc.SuperStar);
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->Transform2D.Position, (FPVector2{FP::_2, FP::_1}));

    m.Tick(m.TicksFor(3));
    EXPECT_EQ(red.Transform2D.Position, red.Fields.posSpawm) << "waits at its start for the last two seconds";
    m.Tick(m.TicksFor(4));
    // Exactly one entry shows that the respawn isn't signalled again in the ticks after it.
    ASSERT_EQ(m.services.respawned.size(), 1u);
    EXPECT_EQ(m.services.respawned[0], RefTo(red));
}

TEST(TeamStarMode, ThePhaseTimerStepsTheMatchToItsEnd) {
    TeamStar m([](TeamSuperStarGameData& d) {
        d.beforeLoadingDelay = FP::_1;
        d.PlayingTime = FP::FromInt(2);
    });
    GameController& gc = m.frame->Global().gameController;
    // With one second left on the timer, one second of ticks must move the match a single state
    // on, to LOADING.
    gc.currentTimeStartGame = FP::_1;
    m.Tick(m.TicksFor(1));
    EXPECT_EQ(gc.State, GameState::LOADING);
}

// A king match for eight players with a round of up to five middle crowns every 3 seconds. Playing
// time is long enough that the 30-second hold ends a match well before the clock does.
struct King : ModeMatch<KingModeGameData> {
    King() : ModeMatch("king.txt", 8) {
        mode->PlayingTime = FP::FromInt(240);
        mode->TimeSpawMiddleItem = FP::FromInt(3);
        mode->StarSpawnAtTime = {5};
        mode->BonusWhenGetCrown.TempBonusDamage = FP::FromText("1.2");
        // As shipped: a collected crown goes for good at the next item pass.
        AddSpec(MakeSpec<CrownItemSpec>(ItemType::CROW)).isDestroyAfterCollect = true;
        Start();
    }
    // Drops a crown without a team at the hero's feet and collects it at once. The entity isn't
    // removed, so every call uses up a slot in the dynamic pool.
    void Crown(Hero& hero) {
        BaseItemDynamic& c = *NotNull(mode->SpawnDynamicStarOnMap(*frame, *mode->GetItemConfig(*frame, ItemType::CROW),
                                                                  hero.Transform2D.Position, {}, TeamId::NONE));
        Touch(c, hero);
    }
};

TEST(KingMode, TheTwentiethCrownMakesAKingWhoWinsByHoldingIt) {
    King m;
    Hero& hero = m.AddHero(TeamId::BLUE, 2);
    // In this mode the hero's index picks the start, whatever the team.
    EXPECT_EQ(hero.Transform2D.Position, m.baked.spawners.PlayerSpawners[2].position);
    hero.HeroStats.tempBonus.TempBonusArmor = FP::_2;
    // Nineteen crowns must not be enough; the next one makes the king.
    for (int i = 0; i < 19; ++i) m.Crown(hero);
    GameController& gc = m.frame->Global().gameController;
    EXPECT_FALSE(gc.IsGotKing);
    m.Crown(hero);
    EXPECT_TRUE(gc.IsGotKing);
    EXPECT_EQ(gc.HeroHolding, RefTo(hero));
    EXPECT_EQ(hero.HeroStats.tempBonus.TempBonusDamage, FP::FromText("1.2"));
    EXPECT_EQ(hero.HeroStats.tempBonus.TempBonusArmor, FP::_0) << "the king's bonuses replace the old ones";

    m.SetPlaying();
    // Stops one tick short of the 30 seconds, so the single tick after it shows the exact moment
    // the hold is complete.
    m.Tick(m.TicksFor(30) - 1);
    EXPECT_EQ(gc.State, GameState::PLAYING);
    m.Tick();
    EXPECT_EQ(gc.State, GameState::GameOver);
}

TEST(KingMode, ADyingKingPassesTheCrownToTheUniqueLeaderOnly) {
    struct Case {
        std::vector<int16_t> others;
        int heir;  // index into others, -1 for nobody
    };
    // Among 21, 25 and 22 the 25 leads alone and inherits. Two rivals with 25 tie, so nobody does,
    // and a lone rival with 5 has too few crowns to be king.
    for (const auto& [others, heir] : {Case{{21, 25, 22}, 1}, Case{{25, 25}, -1}, Case{{5}, -1}}) {
        King m;
        Hero& king = m.AddHero(TeamId::BLUE, 0);
        std::vector<Hero*> rivals;
        for (size_t i = 0; i < others.size(); ++i) {
            rivals.push_back(&m.AddHero(TeamId::RED, static_cast<int>(i) + 1));
            rivals.back()->HeroScore.currentStars = others[i];
        }
        // Starting at 19 saves collecting them singly: the first crown makes the king and the
        // second brings the count to 21.
        king.HeroScore.currentStars = 19;
        m.Crown(king);
        m.Crown(king);
        ASSERT_EQ(king.HeroScore.currentStars, 21);
        GameController& gc = m.frame->Global().gameController;
        // A partly used hold time shows that an heir starts again from the full 30 seconds.
        gc.KingHoldTime = FP::FromInt(4);
        m.mode->OnHeroDeathGameModeLogic(*m.frame, king, *rivals[0]);
        // The two crowns collected above are flagged as gone and aren't counted, so the 21 found
        // here are the ones that fell.
        EXPECT_EQ(m.DynamicItemsOf(ItemType::CROW).size(), 21u) << "every crown falls";
        EXPECT_EQ(king.HeroScore.currentStars, 0);
        EXPECT_FALSE(king.HeroScore.isHoldingSuper);
        if (heir < 0) {
            EXPECT_FALSE(gc.IsGotKing);
            EXPECT_EQ(gc.HeroHolding, EntityRefHero::None);
        } else {
            EXPECT_EQ(gc.HeroHolding, RefTo(*rivals[static_cast<size_t>(heir)]));
            EXPECT_EQ(gc.KingHoldTime, FP::FromInt(30));
        }
    }
}

TEST(KingMode, ARespawnNeverLandsOnAnOccupiedStartUnlessAllAreTaken) {
    King m;
    std::vector<Hero*> heroes;
    heroes.reserve(8);
    for (int i = 0; i < 8; ++i) heroes.push_back(&m.AddHero(TeamId::BLUE, i));
    Hero& dead = *heroes[0];
    const auto& starts = m.baked.spawners.PlayerSpawners;
    // Hero 1 moves through starts 1 to 7 while heroes 2 to 7 stay on their own. Start 0 is free in
    // every round, and start 1 is too unless hero 1 stands on it, so repeated rounds give the
    // choice room to vary.
    for (int round = 0; round < 20; ++round) {
        heroes[1]->Transform2D.Position = starts[static_cast<size_t>(round % 7 + 1)].position;
        // The dead hero is moved off the starts so that its own body doesn't occupy one.
        dead.Transform2D.Position = {FP::FromInt(30), FP::FromInt(30)};
        const FPVector2 at = m.mode->GetSpawnPos(*m.frame, dead);
        for (size_t i = 1; i < heroes.size(); ++i) EXPECT_NE(at, heroes[i]->Transform2D.Position);
    }
    // With everyone back on their own start, only start 0 is left, so the answer is fixed.
    for (size_t i = 1; i < heroes.size(); ++i) heroes[i]->Transform2D.Position = starts[i].position;
    EXPECT_EQ(m.mode->GetSpawnPos(*m.frame, dead), starts[0].position) << "the one free start";
}

}  // namespace
}  // namespace Lockstep::test

namespace Lockstep::test {
namespace {

TEST(KingMode, AtMostFiveMiddleCrownsAndATakenOneFreesItsPlace) {
    King m;
    Hero& hero = m.AddHero(TeamId::BLUE, 0);
    m.SetPlaying();
    m.Tick(m.TicksFor(3));
    // Counts the middle crowns still standing; a collected one drops out even before its entity is
    // removed.
    auto middle = [&] {
        return m.All<BaseItemDynamic>(
            [](BaseItemDynamic& i) { return i.ItemInfo.isInMiddle && !i.ItemInfo.isDestroy; });
    };
    ASSERT_EQ(middle().size(), 5u);
    // A second round comes due here and must add nothing, because five are already out.
    m.Tick(m.TicksFor(3));
    EXPECT_EQ(middle().size(), 5u);
    BaseItemDynamic& crown = *middle().front();
    m.Touch(crown, hero);
    // Tick runs no item system, so the removal is done by hand. After it the controller's count
    // has gone from 5 to 4, which lets the next round place one more.
    m.frame->Destroy(&crown);  // the item system removes a taken crown
    EXPECT_EQ(m.frame->Global().gameController.middleItemSpawned, 4);
    m.Tick(m.TicksFor(3));
    EXPECT_EQ(m.frame->Global().gameController.middleItemSpawned, 5);
}

// Crowns taken within the item pass's second keep their slots until it comes; a king's death that must scatter
// its crowns while they fill the pool takes their slots, and only crowns that stand make the pool run dry.
TEST(KingMode, ACrownThatMustFallTakesTheSlotOfOneAlreadyCollected) {
    King m;
    Hero& hero = m.AddHero(TeamId::BLUE, 0);
    const ItemSpec& crown = *m.mode->GetItemConfig(*m.frame, ItemType::CROW);
    // References are kept instead of pointers, because a reused slot would make an old pointer
    // show the new crown.
    std::vector<EntityRef> collected;
    for (int i = 0; i < BaseItemDynamic::MAX_COUNT; ++i) {
        BaseItemDynamic& c =
            *NotNull(m.mode->SpawnDynamicStarOnMap(*m.frame, crown, hero.Transform2D.Position, {}, TeamId::NONE));
        // Picks crowns 0, 100 and 200, spread over the pool, which gives the three collected ones
        // expected below.
        if (i % 100 == 0) {
            m.Touch(c, hero);
            collected.push_back(c.EntityRef());
        }
    }
    ASSERT_EQ(collected.size(), 3u);
    // Each of the three drops meets a full pool and has to take over the slot of one collected
    // crown.
    for (size_t i = 0; i < collected.size(); ++i) {
        BaseItemDynamic* fallen =
            m.mode->SpawnDynamicStarOnMap(*m.frame, crown, hero.Transform2D.Position, {}, TeamId::NONE);
        ASSERT_NE(fallen, nullptr) << "drop " << i;
        EXPECT_FALSE(fallen->ItemInfo.isDestroy) << "a new crown on the ground";
    }
    // The slot's version changes when it is reused, so the old references no longer find anything.
    for (EntityRef ref : collected) EXPECT_EQ(m.frame->GetBaseItemDynamic({ref._index, ref._version}), nullptr);
    EXPECT_TRUE(m.log.dry.empty());
    // Three slots were given up and three refilled, so the pool is full of standing crowns again.
    EXPECT_EQ(m.DynamicItemsOf(ItemType::CROW).size(), static_cast<size_t>(BaseItemDynamic::MAX_COUNT));

    EXPECT_EQ(m.mode->SpawnDynamicStarOnMap(*m.frame, crown, hero.Transform2D.Position, {}, TeamId::NONE), nullptr);
    EXPECT_EQ(m.log.dry, (std::vector<std::string>{"BaseItemDynamic at 0"})) << "every slot holds a standing crown";
}

// Only an item that can never show again gives up its slot: a collected pick-up that comes back after its
// hidden time, or one that waits hidden for its first appearance, keeps it.
TEST(ModeSpawning, AFullPoolKeepsItemsThatWillShowAgain) {
    // The king mode with an experience spec added, which the King fixture doesn't register. Unlike
    // the crown, the orb isn't marked to be destroyed after collection.
    struct KingWithOrbs : ModeMatch<KingModeGameData> {
        KingWithOrbs() : ModeMatch("king.txt", 8) {
            AddSpec(MakeSpec<CrownItemSpec>(ItemType::CROW)).isDestroyAfterCollect = true;
            AddSpec(MakeSpec<CommomItemSpec>(ItemType::EXP));
            Start();
        }
    } m;
    const ItemSpec& crown = *m.mode->GetItemConfig(*m.frame, ItemType::CROW);
    const ItemSpec& orb = *m.mode->GetItemConfig(*m.frame, ItemType::EXP);
    for (int i = 0; i < BaseItemDynamic::MAX_COUNT; ++i) {
        ItemInfo& info = NotNull(m.frame->CreateBaseItemDynamic())->ItemInfo;
        // Every item is flagged as gone, so this flag alone must not be enough to free a slot.
        info.isDestroy = true;
        info.currentTime = FP::FromInt(5);
        info._itemSpec = RefOf(i % 2 == 0 ? &orb : &crown);
        // Each kind meets just one half of the condition: the orb is taken but comes back, and the
        // crown would go for good but hasn't been taken.
        info.isTaken = i % 2 == 0;  // an orb collected, or a crown not yet shown
    }
    EXPECT_EQ(SpawnDynamicItem(*m.frame, {}, crown), nullptr);
    EXPECT_EQ(m.log.dry, (std::vector<std::string>{"BaseItemDynamic at 0"}));
}

TEST(ModeSpawning, AMiddleItemWithTheDynamicPoolFullChangesNothing) {
    King m;
    // Creates items until the pool returns null, which leaves no slot for the spawn below.
    while (m.frame->CreateBaseItemDynamic()) {
    }
    Spawner& s = m.frame->Global().NormalStarSpawner(0);
    const EntityRef before = s.SpawnedEntity;
    EXPECT_FALSE(SpawnMiddleItem(*m.frame, s, m.mode->GetItemConfig(*m.frame, ItemType::CROW)));
    // A failed spawn must leave the spawner's reference as it was, so the spawner doesn't end up
    // pointing at an item that was never made.
    EXPECT_EQ(s.SpawnedEntity, before);
}

}  // namespace
}  // namespace Lockstep::test
