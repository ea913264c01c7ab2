// The match's states with their timers, the spawns of the start, placeholder
// heroes and the binding of players' data to heroes.
#include <gtest/gtest.h>

#include "match_fixture.h"
#include "sim/core/events/events.h"
#include "sim/core/systems/game_system.h"
#include "sim/core/systems/hero_control.h"
#include "sim/core/systems/hero_system.h"

namespace Lockstep {
namespace {

// Steps a whole match tick by tick and checks its states, spawns, player binding and scores.
// RunningMatch holds a fixture, the match and one frame; each tick resets the frame, simulates it
// and leaves that tick's events to be read. Heroes appear in three ways: bots when the frame is
// created, players when their data arrives, and placeholders for silent players when LOADING
// begins. The score test works without ticks and calls the controller's rules directly on the
// frame.
std::vector<int32_t> EventIds(const Frame& f) {
    std::vector<int32_t> ids;
    for (const EventBase* e = f.EventHead(); e; e = e->Tail) ids.push_back(e->Id());
    return {ids.rbegin(), ids.rend()};  // oldest first
}

int HeroCount(Frame& f) {
    int n = 0;
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) ++n;
    return n;
}

struct RunningMatch {
    // Members are destroyed in reverse order, so the frame goes first, then the match, and last
    // the fixture whose members the match points to.
    test::MatchFixture fx;
    std::unique_ptr<MatchSystems> match;
    std::unique_ptr<Frame> frame;
    int32_t tick = 0;

    explicit RunningMatch(InGameMode mode = InGameMode::TEAM_COLLECT_STAR, int players = 2, int bots = 2)
        : fx(mode, players, bots) {
        match = fx.Match();
        frame = match->CreateFrame(fx.context);
    }
    void Tick(const test::TickBuilder& b) {
        // Clears the events of the tick before, so that EventHead afterwards lists just those of
        // the tick simulated here.
        frame->Reset();
        frame->Simulate(b.tick, true);
    }
    // Advances the number before using it, so the first simulated tick is 1. Next() does the same,
    // while Tick(builder) leaves the number alone; a builder from Next() that is never simulated
    // would leave a gap.
    void Tick() { Tick(test::TickBuilder(++tick, fx.context.PlayerCount)); }
    test::TickBuilder Next() { return test::TickBuilder(++tick, fx.context.PlayerCount); }
    GameState State() const { return frame->Global().gameController.State; }
    void RunUntil(GameState state) {
        // The guard ends the loop if the state is never reached, where the test would otherwise
        // hang. PLAYING takes 664 ticks with the fixture's delays, well below the limit.
        for (int guard = 0; State() != state && guard < 5000; ++guard) Tick();
    }
};

TEST(MatchStates, EachStateChangesInTheFirstTickWhoseCountdownRunsOut) {
    RunningMatch m;
    // 1 s, 2 s, 3 s and 5 s at 60 ticks a second; a tick is raw 1092, so each
    // phase takes the first whole number of ticks that reaches its time.
    struct Step {
        GameState state;
        int32_t tick;
    };
    // One second is raw 65536, and 65536 / 1092 rounds up to 61 ticks. The next phases take 121,
    // 181 and 301 ticks, which gives the sums 61, 182, 363 and 664. What a phase overshoots is not
    // taken off the next one.
    for (auto [state, tick] : {Step{GameState::LOADING, 61},
                               {GameState::START, 182},
                               {GameState::WAIT_TO_PLAYING, 363},
                               {GameState::PLAYING, 664}}) {
        while (m.tick < tick - 1) m.Tick();
        // m.tick stands one below the expected tick here. Checking both sides of the change pins
        // it to one tick, where checking only afterwards would also accept an early change.
        EXPECT_NE(m.State(), state) << "one tick early";
        m.Tick();
        EXPECT_EQ(m.State(), state) << "at tick " << tick;
        EXPECT_EQ(EventIds(*m.frame).back(), EventOnGameChangeState::kId);
        // The list starts with the newest event, so this is the same event as the back of the
        // oldest-first ids above.
        const auto* change = static_cast<const EventOnGameChangeState*>(m.frame->EventHead());
        EXPECT_EQ(change->gameState, state);
    }
    // The 301 ticks before play overshoot their 5 seconds by raw 1012. The full 60 shows that this
    // remainder is dropped.
    EXPECT_EQ(m.frame->Global().gameController.currentTimeStartGame, FP::FromInt(60)) << "the playing time, whole";
}

TEST(MatchStates, GameOverRaisesItsEventThenStopsEntitySystemsAndStaysPut) {
    RunningMatch m;
    m.RunUntil(GameState::PLAYING);
    // The smallest positive time, so the next tick's raw 1092 takes the timer below zero and ends
    // the match without playing 60 seconds.
    m.frame->Global().gameController.currentTimeStartGame = FP::FromRaw(1);
    m.Tick();
    ASSERT_EQ(m.State(), GameState::GameOver);
    EXPECT_EQ(m.fx.calls.Count("OnGameOver"), 2) << "each bot's brain stops";
    auto* heroSystem = m.match->Find<HeroSystem>();
    auto* gameSystem = m.match->Find<GameSystem>();
    // The HeroSystem is switched off while the GameSystem stays on, so it is not the whole list
    // that stops.
    EXPECT_FALSE(m.match->IsEnabled(*m.frame, *heroSystem));
    EXPECT_TRUE(m.match->IsEnabled(*m.frame, *gameSystem));
    // Removes the events of the last tick first, as otherwise the check for an empty list below
    // would find those of the change to GameOver.
    m.frame->Reset();
    GameControllerRules::ChangeNextState(*m.frame);
    EXPECT_EQ(m.State(), GameState::GameOver);
    EXPECT_EQ(m.frame->EventHead(), nullptr) << "nothing happens after game over";
}

TEST(MatchStart, BotsAreSpawnedAtInitAndPlaceholdersStandInForAbsentPlayersAtLoading) {
    RunningMatch m(InGameMode::TEAM_COLLECT_STAR, 2, 4);
    // No tick has run yet, so these heroes come from CreateFrame alone.
    EXPECT_EQ(HeroCount(*m.frame), 4) << "the bots' heroes";
    ASSERT_FALSE(m.fx.log.infos.empty());
    EXPECT_EQ(m.fx.log.infos.front(), "ON BOT set 0 - team 1 - hero type = 0");
    HeroIterator it = m.frame->GetAllHeroes(false);
    while (it.Next()) {
        EXPECT_TRUE(IsLockstepBot(*it.Current));
        EXPECT_NE(m.frame->GetQHeroBrain(it.Current->Fields.BrainInControl), nullptr) << "every bot has its brain";
        EXPECT_EQ(it.Current->HeroScore.currentStars, 1) << "team star heroes start with a star";
    }

    // Only player 0 sends data. Player 1 stays silent, which leaves a configured index without a
    // hero until LOADING.
    m.Tick(m.Next().Data(0, m.fx.config.players[0]));
    ASSERT_EQ(HeroCount(*m.frame), 5);
    EXPECT_EQ(m.frame->Global().gameController.ActivePlayer, 1);
    EXPECT_EQ(EventIds(*m.frame), (std::vector<int32_t>{EventOnPlayerSetData::kId}));

    m.RunUntil(GameState::LOADING);
    ASSERT_EQ(HeroCount(*m.frame), 6);
    // Looks the hero up by participant index, as the placeholder has no player bound to it yet.
    Hero* placeholder = GameSystem::CheckPlayerExistByIndex(*m.frame, 1);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->Fields.WasControlledByBot);
    EXPECT_TRUE(placeholder->Fields.Player.IsNone());
    EXPECT_EQ(m.frame->Global().botGlobalState.realPlayerCount, 2) << "the player and the placeholder";

    // The late player gets the existing hero, so the count stays at 6, and the bot control ends
    // exactly once. The upgrade is set up anew from the player's own data: heroLevel 3 is passed
    // on as level 2.
    m.Tick(m.Next().Data(1, m.fx.config.players[1]));
    EXPECT_EQ(placeholder->Fields.Player, PlayerRef::FromSlot(1));
    EXPECT_EQ(m.fx.calls.Count("InitUpgradeEquipment " + test::Slot(*placeholder) + " level 2"), 1);
    EXPECT_EQ(m.fx.calls.Count("ResetControlByBot " + test::Slot(*placeholder)), 1);
    EXPECT_EQ(EventIds(*m.frame), (std::vector<int32_t>{EventOnPlayerSetData::kId}));
    EXPECT_EQ(HeroCount(*m.frame), 6);
}

TEST(MatchStart, AFullHeroPoolStopsTheBotSpawnsWithAnError) {
    // Thirteen bots for twelve places. The last spawn fails while the frame is being created,
    // hence tick 0 in the message, and the twelve heroes before it remain.
    RunningMatch m(InGameMode::SOLO_SURVIVAL, 1, 13);
    EXPECT_EQ(HeroCount(*m.frame), 12);
    EXPECT_EQ(m.fx.log.errors, (std::vector<std::string>{"the Hero pool ran dry at tick 0", "Cant create hero"}));
}

TEST(PlayerData, OnlyDataThatMatchesAFreeConfiguredPlayerIsBelieved) {
    struct Case {
        const char* what;
        int sender;
        void (*spoil)(RuntimePlayer&);
    };
    // The configured players are 0 (BLUE) and 1 (RED), both with level 3, and the bots have
    // indices 2 and 3. Each case spoils one thing in player 1's otherwise matching data. The last
    // one changes nothing in the data: there the sender is wrong, as player 0 already has a hero.
    for (auto [what, sender, spoil] : {
             Case{"a bot's index", 1, [](RuntimePlayer& p) { p = test::Participant(2, TeamId::BLUE, false); }},
             Case{"another hero kind", 1, [](RuntimePlayer& p) { p.heroType = HeroType::SABLE_5b; }},
             Case{"a higher level", 1, [](RuntimePlayer& p) { p.heroLevel = 9; }},
             Case{"another team", 1, [](RuntimePlayer& p) { p.teamId = TeamId::BLUE; }},
             Case{"no player of the match", 1, [](RuntimePlayer& p) { p.index = 40; }},
             Case{"player 0's hero, sent by player 1", 1,
                  [](RuntimePlayer& p) { p = test::Participant(0, TeamId::BLUE, false); }},
             Case{"a second hero for player 0", 0, [](RuntimePlayer&) {}},
         }) {
        RunningMatch m;
        m.Tick(m.Next().Data(0, m.fx.config.players[0]));
        // Two bots and player 0. A rejected message has to leave this number as it is.
        ASSERT_EQ(HeroCount(*m.frame), 3);
        const auto entities = m.frame->SerializeEntities();
        RuntimePlayer data = m.fx.config.players[1];
        spoil(data);
        // Whatever was logged earlier must not count towards the single error expected below.
        m.fx.log.errors.clear();
        m.Tick(m.Next().Data(sender, data));
        EXPECT_EQ(HeroCount(*m.frame), 3) << what;
        EXPECT_EQ(m.frame->EventHead(), nullptr) << what;
        EXPECT_EQ(m.fx.log.errors.size(), 1u) << what;
        // Matters most when player 1 claims player 0's hero: the binding has to stay with the
        // first sender.
        Hero* first = GameSystem::CheckPlayerExistByIndex(*m.frame, 0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->Fields.Player, PlayerRef::FromSlot(0)) << what;
    }
}

TEST(PlayerData, APlayerBeyondTheTwelveInputSlotsGetsNoHero) {
    RunningMatch m;
    // Slots count from 0, so 12 is the first one outside. The data itself matches the config,
    // which leaves the slot as the only reason to refuse.
    EXPECT_EQ(GameSystem::MatchConfiguredPlayer(*m.frame, PlayerRef::FromSlot(12), m.fx.config.players[0]), nullptr);
    EXPECT_EQ(m.fx.log.errors.size(), 1u);
}

TEST(PlayerData, ResendingOwnDataReturnsTheHeroWithoutSpawningAgain) {
    RunningMatch m;
    m.Tick(m.Next().Data(0, m.fx.config.players[0]));
    m.Tick(m.Next().Data(0, m.fx.config.players[0]));
    EXPECT_EQ(HeroCount(*m.frame), 3);
    EXPECT_EQ(m.frame->Global().gameController.ActivePlayer, 1);
    // The event is raised for the second message too, although no hero is spawned and ActivePlayer
    // does not grow.
    EXPECT_EQ(EventIds(*m.frame), (std::vector<int32_t>{EventOnPlayerSetData::kId}));
    EXPECT_TRUE(m.fx.log.errors.empty());
}

TEST(GameScore, TotalsCountTheSuperStarBonusAndTheLeadIsTheAskingTeams) {
    RunningMatch m;
    m.fx.mode->bonus = FP::FromText("1.5");
    GameScore& score = m.frame->Global().gameController.gameScore;
    score.teamBlueScore = FP::FromInt(3);
    score.teamRedScore = FP::FromInt(5);
    score.teamHasSuperStar = TeamId::RED;
    // Red's 5 stars count as a whole 7 with the bonus. The leads below use that total: 3 - 7 = -4
    // for BLUE and 4 for RED.
    EXPECT_EQ(GameControllerRules::GetCurrentScore(*m.frame, TeamId::RED), 7);
    EXPECT_EQ(GameControllerRules::GetCurrentResult(*m.frame, TeamId::BLUE, 0, FP::_0), FP::FromInt(-4));
    EXPECT_EQ(GameControllerRules::GetCurrentResult(*m.frame, TeamId::RED, 0, FP::_0), FP::FromInt(4));

    score.teamHasSuperStar = TeamId::NONE;
    // Without a super star the plain lead would be 3 - 5 = -2; the last two arguments are what
    // moves it to -7.
    EXPECT_EQ(GameControllerRules::GetCurrentResult(*m.frame, TeamId::BLUE, 2, FP::_0_50), FP::FromInt(-7));

    // The star has to be given back first, as it was taken away for the check above and a drop
    // would have no bonus to remove.
    score.teamHasSuperStar = TeamId::RED;
    GameControllerRules::OnDropSuperStar(*m.frame, TeamId::RED);
    const auto* shown = static_cast<const EventOnUpdateScoreUI*>(m.frame->EventHead());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Totalscore, 5) << "the dropped star's bonus is gone";
}

}  // namespace
}  // namespace Lockstep
