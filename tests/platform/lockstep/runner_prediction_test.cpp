#include <gtest/gtest.h>

#include <algorithm>

#include "platform/lockstep/runner/runner.h"
#include "tests/platform/lockstep/dots_game.h"
#include "tests/platform/lockstep/runner_support.h"

namespace Lockstep::Testing {
namespace {

constexpr double kTick = 1.0 / kTicksPerSecond;

// A transport the test drives by hand: it keeps what was sent and hands out
// whatever confirmed ticks the test queues.
class HandLink : public Transport {
public:
    void SendInput(int32_t tick, int player, const PlayerInput& input) override {
        sent.push_back({tick, {}});
        sent.back().Players.resize(static_cast<size_t>(player + 1));
        sent.back().Players[static_cast<size_t>(player)] = input;
    }
    void ReceiveConfirmed(std::vector<TickInput>& out) override {
        out.insert(out.end(), queued.begin(), queued.end());
        queued.clear();
    }
    double RoundTripMs() const override { return roundTripMs; }
    const PlayerInput& SentBy(int32_t tick, int player) const {
        auto it = std::find_if(sent.begin(), sent.end(), [&](const TickInput& t) { return t.Tick == tick; });
        if (it == sent.end()) throw std::runtime_error("tick " + std::to_string(tick) + " was never sent");
        return it->Players.at(static_cast<size_t>(player));
    }
    std::vector<TickInput> sent;
    std::vector<TickInput> queued;
    double roundTripMs = 0;
};

// Two players; player 0 is on this device and walks right, player 1 is remote.
// Local input is polled only as time passes unless the test asks for a lead.
struct TwoPlayers {
    explicit TwoPlayers(int32_t inputLead = 0, double roundTripMs = 0) : input({2, 1}) {
        link.roundTripMs = roundTripMs;
        RunnerSettings s;
        s.Mode = RunnerMode::Multiplayer;
        s.PlayerCount = 2;
        s.LocalPlayers = {0};
        s.CreateFrame = Dots::Factory(&stats);
        s.Input = &input;
        s.Link = &link;
        s.InitialInputLead = inputLead;
        runner = std::make_unique<Runner>(std::move(s));
        log = std::make_unique<EventLog>(*runner);
    }
    // The confirmed form of a tick: player 0's input as sent, player 1's as given.
    void Confirm(int32_t tick, PlayerInput remote, bool keepData = true) {
        TickInput t{tick, {link.SentBy(tick, 0), std::move(remote)}};
        if (!keepData) t.Players[0].Data.clear();
        link.queued.push_back(std::move(t));
    }
    int DeliveredCount(int32_t tick, int32_t id, int player) const {
        return static_cast<int>(std::count_if(log->events.begin(), log->events.end(), [&](const Delivered& d) {
            return std::get<0>(d.Key) == tick && std::get<1>(d.Key) == id && (std::get<2>(d.Key) >> 20) == player;
        }));
    }

    SteadyInput input;
    HandLink link;
    Dots::Stats stats;
    std::unique_ptr<Runner> runner;
    std::unique_ptr<EventLog> log;
};

PlayerInput Walking(uint8_t direction) { return {Dots::Encode({direction, 1}), InputFlags::Repeatable, {}}; }

TEST(RunnerPrediction, RollbackResimulatesWithoutPollingOrRedeliveringUnsyncedEvents) {
    TwoPlayers m;
    m.runner->SetPlayerData(0, {42});
    m.runner->Update(5 * kTick);
    EXPECT_EQ(m.runner->PredictedTick(), 5);
    EXPECT_EQ(m.runner->VerifiedTick(), 0);
    EXPECT_EQ(m.input.polls, 5);
    for (int32_t t = 1; t <= 5; ++t) EXPECT_EQ(m.DeliveredCount(t, Dots::StepEvent::kId, 0), 1) << "tick " << t;
    // The data of tick 1 raises a synced event, which waits for the confirmation.
    EXPECT_EQ(m.DeliveredCount(1, Dots::DataEvent::kId, 0), 0);

    // Player 1 turns out to have walked up from tick 1: a misprediction.
    for (int32_t t = 1; t <= 3; ++t) m.Confirm(t, Walking(4));
    m.runner->Update(0);
    EXPECT_EQ(m.runner->VerifiedTick(), 3);
    EXPECT_EQ(m.runner->PredictedTick(), 5);
    EXPECT_EQ(m.input.polls, 5) << "ticks 4 and 5 were simulated again without polling";
    EXPECT_EQ(m.stats.PredictedTicks, 5 + 2);
    EXPECT_EQ(m.DeliveredCount(1, Dots::DataEvent::kId, 0), 1);
    for (int32_t t = 1; t <= 5; ++t) {
        EXPECT_EQ(m.DeliveredCount(t, Dots::StepEvent::kId, 0), 1) << "tick " << t;
        EXPECT_EQ(m.DeliveredCount(t, Dots::StepEvent::kId, 1), 1) << "tick " << t;
    }

    // The predicted frame now guesses that player 1 keeps walking up; confirm exactly that.
    m.Confirm(4, Walking(4));
    m.Confirm(5, Walking(4));
    m.runner->Update(0);
    EXPECT_EQ(m.stats.PredictedTicks, 7) << "a right guess needs no rollback";
    EXPECT_EQ(m.runner->Verified()->CalculateChecksum(), m.runner->Predicted()->CalculateChecksum());
    EXPECT_EQ(m.log->Count(true, 0, 100).size(), 1u);
}

TEST(RunnerPrediction, ConfirmedTicksMayArriveOutOfOrderTwiceOrMalformed) {
    TwoPlayers m;
    m.runner->Update(4 * kTick);
    m.Confirm(3, Walking(0));
    m.Confirm(1, Walking(0));
    m.runner->Update(0);
    EXPECT_EQ(m.runner->VerifiedTick(), 1) << "tick 3 waits for tick 2";
    m.link.queued.push_back({2, {Walking(0)}});                      // one player short: refused
    m.link.queued.push_back({INT32_MAX, {Walking(0), Walking(0)}});  // damaged tick number: refused
    m.runner->Update(0);
    EXPECT_EQ(m.runner->VerifiedTick(), 1);
    m.Confirm(2, Walking(0));
    m.Confirm(2, Walking(1));  // a second copy is ignored
    m.Confirm(1, Walking(1));  // already verified
    m.runner->Update(0);
    EXPECT_EQ(m.runner->VerifiedTick(), 3);
    EXPECT_EQ(m.runner->VerifiedChecksums().size(), 3u);
    m.runner->Update(kTick);
    EXPECT_EQ(m.runner->PredictedTick(), 5) << "the damaged tick moved nothing";
}

// Participant data takes its place in the server's order: a device that applied its own at once would, for
// as long as it predicts, hand out pool places in an order no other device sees. Commands need no order.
TEST(RunnerPrediction, OwnDataWaitsForTheConfirmedTickWhileCommandsArePredicted) {
    TwoPlayers m;
    m.runner->SetPlayerData(0, {9});
    m.runner->Update(kTick);
    m.runner->SendCommand(0, {1});
    m.runner->Update(2 * kTick);
    const auto& predicted = Dots::As(m.runner->Predicted()).state;
    EXPECT_EQ(predicted.DataReceived[0], 0);
    EXPECT_EQ(predicted.Commands[0], 1);

    m.Confirm(1, Walking(0));
    m.runner->Update(0);
    EXPECT_EQ(Dots::As(m.runner->Verified()).state.DataReceived[0], 1);
    EXPECT_EQ(Dots::As(m.runner->Predicted()).state.DataReceived[0], 1) << "predicted from the confirmed tick";
}

TEST(RunnerPrediction, DataTheServerDidNotTakeIsSentAgain) {
    TwoPlayers m;
    m.runner->SetPlayerData(0, {7, 7});
    m.runner->SendCommand(0, {1});
    m.runner->Update(2 * kTick);
    EXPECT_EQ(m.link.SentBy(1, 0).Data, (std::vector<uint8_t>{7, 7}));
    EXPECT_TRUE(m.link.SentBy(2, 0).IsCommand());
    // Tick 1 came too late to the server and was repeated without its data;
    // tick 2 went through with its command.
    m.Confirm(1, Walking(0), /*keepData=*/false);
    m.Confirm(2, Walking(0));
    m.runner->Update(kTick);
    EXPECT_EQ(m.link.SentBy(3, 0).Data, (std::vector<uint8_t>{7, 7}));
    EXPECT_FALSE(m.link.SentBy(3, 0).IsCommand());
    m.Confirm(3, Walking(0));
    m.runner->Update(kTick);
    EXPECT_TRUE(m.link.SentBy(4, 0).Data.empty());
    const auto& state = Dots::As(m.runner->Verified()).state;
    EXPECT_EQ(state.DataReceived[0], 1);
    EXPECT_EQ(state.Commands[0], 1);

    // Two that failed together go out again in the order they were first sent.
    m.runner->SetPlayerData(0, {1});
    m.runner->SetPlayerData(0, {2});
    m.runner->Update(2 * kTick);
    m.Confirm(4, Walking(0));
    m.Confirm(5, Walking(0), false);
    m.Confirm(6, Walking(0), false);
    m.runner->Update(2 * kTick);
    EXPECT_EQ(m.link.SentBy(7, 0).Data, (std::vector<uint8_t>{1}));
    EXPECT_EQ(m.link.SentBy(8, 0).Data, (std::vector<uint8_t>{2}));
}

TEST(RunnerPrediction, PredictionStopsAtItsWindowAndOwesTheTime) {
    TwoPlayers m;
    m.runner->Update(1.0);  // no confirmation at all
    EXPECT_EQ(m.runner->PredictedTick(), 30);
    EXPECT_EQ(m.input.polls, 30);
    EXPECT_GT(m.runner->OwedTime(), 0.4);
    EXPECT_EQ(m.runner->BacklogTicks(), 0) << "a full window waits for the server: nothing is left to simulate";
    EXPECT_DOUBLE_EQ(m.runner->InterpolationFactor(), 1.0);
    // A late joiner's view of it: the server has fixed 300 ticks already.
    for (int32_t t = 1; t <= 30; ++t) m.Confirm(t, Walking(0));
    for (int32_t t = 31; t <= 300; ++t) m.link.queued.push_back({t, {Walking(0), Walking(0)}});
    m.runner->Update(0);
    EXPECT_EQ(m.runner->VerifiedTick(), 240) << "catching up spreads over updates";
    EXPECT_EQ(m.runner->PredictedTick(), 240) << "while catching up the view follows the verified frame";
    EXPECT_GT(m.runner->OwedTime() / kTick, 1.0);
    EXPECT_EQ(m.runner->BacklogTicks(), 60) << "the confirmed ticks the budget left for the next update";
    EXPECT_EQ(m.input.polls, 30);
    m.runner->Update(0);
    EXPECT_EQ(m.runner->VerifiedTick(), 300);
    EXPECT_EQ(m.runner->BacklogTicks(), 0);
    // The time owed from the stall is spent on new ticks; those the server fixed are never polled.
    for (const auto& t : m.link.sent) EXPECT_TRUE(t.Tick <= 30 || t.Tick > 300) << "tick " << t.Tick;
    EXPECT_EQ(m.runner->PredictedTick(), 330);
}

TEST(RunnerPrediction, PollsFurtherAheadWhileTheServerFillsInOurInput) {
    TwoPlayers m(/*inputLead=*/2);
    auto late = [&](int32_t tick) {
        m.link.queued.push_back({tick, {{Dots::Encode({}), InputFlags::ReplacedByServer, {}}, Walking(0)}});
    };
    m.runner->Update(3 * kTick);
    late(1);
    late(2);
    late(3);
    m.runner->Update(0);
    // The first late tick raised the lead to 3; ticks polled before that say nothing more.
    EXPECT_EQ(m.runner->PredictedTick(), 6);
    for (int32_t t = 4; t <= 6; ++t) late(t);
    m.runner->Update(0);
    EXPECT_EQ(m.runner->PredictedTick(), 6 + 4) << "a tick polled with the old lead was late again";
    EXPECT_EQ(m.input.polls, 10);
    // Every input on time from now on: the lead comes down, one tick per two
    // seconds of on-time ticks, to one tick ahead.
    for (int i = 0; i < 300; ++i) {
        for (int32_t t = m.runner->VerifiedTick() + 1; t <= m.runner->PredictedTick(); ++t) {
            m.Confirm(t, Walking(0));
        }
        m.runner->Update(kTick);
    }
    EXPECT_EQ(m.runner->PredictedTick() - m.runner->VerifiedTick(), 1);
    EXPECT_THROW(TwoPlayers(30), RunnerError) << "a lead as long as the window";
}

TEST(RunnerPrediction, ALongRoundTripSetsTheLeadAndWidensTheWindow) {
    // 200 ms is 12 ticks: the lead is 15, the window 15 + 2 * 12 + 12 = 51.
    TwoPlayers m(/*inputLead=*/2, /*roundTripMs=*/200);
    m.runner->Update(0);
    EXPECT_EQ(m.runner->InputLead(), 15);
    EXPECT_EQ(m.runner->PredictionWindow(), 51);
    EXPECT_EQ(m.runner->PredictedTick(), 15) << "polled a round trip ahead at once";
    m.runner->Update(2.0);  // nothing confirmed: the wider window holds
    EXPECT_EQ(m.runner->PredictedTick(), 51);
    // Every input on time never brings the lead below the round trip.
    for (int i = 0; i < 400; ++i) {
        for (int32_t t = m.runner->VerifiedTick() + 1; t <= m.runner->PredictedTick() - 20; ++t) {
            m.Confirm(t, Walking(0));
        }
        m.runner->Update(kTick);
    }
    EXPECT_EQ(m.runner->InputLead(), 15);
    // A link that knows no round trip keeps the configured window.
    TwoPlayers plain(/*inputLead=*/2);
    plain.runner->Update(2.0);
    EXPECT_EQ(plain.runner->PredictionWindow(), 30);
    EXPECT_EQ(plain.runner->PredictedTick(), 30);
}

TEST(RunnerPrediction, PolledFarPastItsLeadTheLocalClockRunsSlowUntilBack) {
    TwoPlayers m(/*inputLead=*/2, /*roundTripMs=*/200);
    m.runner->Update(50 * kTick);  // 50 ticks polled and none confirmed
    ASSERT_EQ(m.runner->PredictedTick(), 50);
    for (int32_t t = 1; t <= 20; ++t) m.Confirm(t, Walking(0));
    // Tick 50 is 15 past the lead of 15 over tick 20: 16 ticks of real time bring 15.
    for (int i = 0; i < 16; ++i) m.runner->Update(kTick);
    EXPECT_EQ(m.runner->PredictedTick(), 65);
    // Back within four ticks of the lead, the clock keeps real time.
    for (int32_t t = 21; t <= 50; ++t) m.Confirm(t, Walking(0));
    for (int i = 0; i < 4; ++i) m.runner->Update(kTick);
    EXPECT_EQ(m.runner->PredictedTick(), 69);
}

TEST(RunnerPrediction, ALocalRunnerDeliversEveryEventAtOnce) {
    SteadyInput input({2, 1});
    RunnerSettings s;
    s.PlayerCount = 2;
    s.CreateFrame = Dots::Factory();
    s.Input = &input;
    Runner runner(std::move(s));
    EventLog log(runner);
    runner.SetPlayerData(1, {9});
    runner.Update(3 * kTick);
    EXPECT_EQ(log.Count(false, 0, 3).size(), 6u);
    EXPECT_EQ(log.Count(true, 0, 3).size(), 1u);
}

}  // namespace
}  // namespace Lockstep::Testing
