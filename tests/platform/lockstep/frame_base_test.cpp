/*
 * Checks the tick that FrameBase runs, with a Probe in place of a real frame. Simulate applies the
 * players' input and then calls the hooks; most of the Probe's overrides pass through Step, which
 * records a name and may throw, so a test can compare the recorded list with the expected order.
 * The Probe also samples the per-player getters from inside the tick, because their answers do not
 * outlast it. The last test covers culling, which depends on the context's prediction area and on
 * whether the frame is verified.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/log_listener.h"
#include "platform/lockstep/runner/frame_base.h"

namespace Lockstep {
namespace {

// Writes down the hooks the tick calls, in order; can be told to fail in one.
class Probe : public FrameBase {
public:
    using FrameBase::FrameBase;
    std::vector<std::string> calls;
    // Has to match a recorded name in full: "prepare" makes PreSimulatePrepare throw, while an
    // input step also carries the player and the size, as in "input0:2".
    std::string failIn;

    void CopyFrom(const FrameBase&) override {}
    std::vector<uint8_t> Serialize() const override { return {}; }
    void Deserialize(std::span<const uint8_t>) override {}
    uint64_t CalculateChecksum() const override { return 0; }
    // A record starting with 0xFF throws before Step runs, so the refused call leaves no trace in
    // calls.
    void ApplyInputRecord(int player, std::span<const uint8_t> record) override {
        if (!record.empty() && record[0] == 0xFF) throw StreamError("bad record");
        Step("input" + std::to_string(player) + ":" + std::to_string(record.size()));
    }
    void PreSimulatePrepare() override { Step("prepare"); }
    void UpdatePlayerData() override {
        Step("data");
        // Goes one below and one above the valid players, so the getters must cope with indices
        // outside the match.
        for (int p = -1; p <= PlayerCount(); ++p) {
            flags.push_back(GetPlayerInputFlags(p));
            data.push_back(GetPlayerData(p).size());
            commands.push_back(GetPlayerCommand(p).size());
        }
    }
    void RunSystems() override { Step("systems"); }
    void PostSimulateCleanup() override { Step("cleanup"); }
    EventBase* EventHead() const override { return nullptr; }
    void Reset() override {}

    std::vector<InputFlags> flags;
    std::vector<size_t> data, commands;

private:
    void Step(const std::string& name) {
        // Noted before the throw, so a failing hook still appears in calls and its case can expect
        // the normal list.
        calls.push_back(name);
        if (name == failIn) throw std::runtime_error("failed on purpose");
    }
};

TEST(FrameBase, SimulatesInTheFixedOrderAndGoesOnAfterAFailure) {
    FrameContext context;
    context.PlayerCount = 2;
    struct Case {
        std::string failIn;
        std::vector<uint8_t> record0;
        std::vector<std::string> calls;
        const char* logged;  // the error line the failure leaves, or null
    };
    const std::vector<std::string> normal = {"input0:2", "input1:0", "prepare", "data", "systems", "cleanup"};
    // A failure must not stop the later steps. A refused record is followed by a second call with
    // an empty one, which is why the last case expects input0:0 although its record holds one
    // byte.
    for (const auto& c :
         {Case{"", {1, 2}, normal, nullptr}, Case{"prepare", {1, 2}, normal, "tick 7: PreSimulatePrepare failed"},
          Case{"systems", {1, 2}, normal, "tick 7: RunSystems failed"},
          Case{"",
               {0xFF},
               {"input0:0", "input1:0", "prepare", "data", "systems", "cleanup"},
               "tick 7: input of player 0 cannot be decoded"}}) {
        Probe frame(context);
        TickInput input{7, {{c.record0, InputFlags::Repeatable, {}}, {}}};
        frame.failIn = c.failIn;
        Base::LogCapture log(Base::LogLevel::Error);
        frame.Simulate(input, true);
        EXPECT_EQ(frame.calls, c.calls) << "failing in " << c.failIn;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << "failing in " << c.failIn;
        } else {
            EXPECT_EQ(log.Count(Base::LogLevel::Error), 0u);
        }
        EXPECT_EQ(frame.Number(), 7);
        EXPECT_TRUE(frame.IsVerified());
    }
}

TEST(FrameBase, AnswersEachPlayersFlagsDataAndCommandDuringTheTick) {
    FrameContext context;
    context.PlayerCount = 2;
    Probe frame(context);
    // The Command flag decides where the payload shows up: player 0's three bytes count as data,
    // player 1's single byte as a command with empty data. Repeatable is not passed on in the
    // answer for player 0.
    TickInput input{1,
                    {{{}, InputFlags::Repeatable | InputFlags::ReplacedByServer, {1, 2, 3}},
                     {{}, InputFlags::Command | InputFlags::PlayerNotPresent, {9}}}};
    frame.Simulate(input, false);
    // Players -1, 0, 1 and 2: only 0 and 1 are in the match.
    EXPECT_EQ(frame.flags,
              (std::vector<InputFlags>{InputFlags::None, InputFlags::ReplacedByServer,
                                       InputFlags::Command | InputFlags::PlayerNotPresent, InputFlags::None}));
    EXPECT_EQ(frame.data, (std::vector<size_t>{0, 3, 0, 0}));
    EXPECT_EQ(frame.commands, (std::vector<size_t>{0, 0, 1, 0}));
    EXPECT_EQ(frame.GetPlayerInputFlags(0), InputFlags::None) << "nothing outside a tick";
}

TEST(FrameBase, CullsOutsideThePredictionAreaOnPredictedFramesOnly) {
    FrameContext context;
    // Built before the area is set below, so the test relies on the frame seeing later changes to
    // the context.
    Probe frame(context);
    const FPVector2 far{FP::FromInt(20), FP::FromInt(3)};
    EXPECT_FALSE(frame.IsCulled(far)) << "no area set";
    // The centre's X and Z are the 2D X and Y.
    context.Prediction = {true, {FP::FromInt(12), FP::FromInt(99), FP::FromInt(-3)}, FP::FromInt(8)};
    struct Case {
        FPVector2 position;
        bool culled;
    };
    // With the centre at (12, -3) and a radius of 8, (20, -3) is exactly 8 away and stays. (20,
    // -2) has a squared distance of 64 + 1 = 65, above 64, and is culled; far is 10 away.
    for (auto [position, culled] : {Case{{FP::FromInt(12), FP::FromInt(-3)}, false},
                                    Case{{FP::FromInt(20), FP::FromInt(-3)}, false},  // on the circle
                                    Case{{FP::FromInt(20), FP::FromInt(-2)}, true}, Case{far, true}}) {
        frame.SetVerified(false);
        EXPECT_EQ(frame.IsCulled(position), culled) << position.X.AsDouble() << ", " << position.Y.AsDouble();
        frame.SetVerified(true);
        EXPECT_FALSE(frame.IsCulled(position));
    }
}

}  // namespace
}  // namespace Lockstep
