// One tick as the runner drives it: inputs, player data, systems, cleanup.
#include <gtest/gtest.h>

#include "frame_fixture.h"

namespace Lockstep {
namespace {

// Follows one Simulate call from end to end. Player 2 sends a good record and data, player 3 an
// undecodable record and data marked as a command, and the recorded calls show the order of the
// steps.
TEST(FrameTick, RunnerTickStoresInputsAndDataRunsSystemsThenFrees) {
    struct TickHooks : test::RecordingHooks {
        void RunSystems(Frame& f) override {
            calls.push_back("systems");
            // Creating may yield null, so the bullet is destroyed only if there is one. Its whole
            // life falls within a single RunSystems call.
            if (Bullet* bullet = f.CreateBullet()) f.DestroyBullet(bullet);
        }
    };
    test::FrameFixture fx;
    TickHooks hooks;
    FrameSetup setup = fx.Setup();
    setup.hooks = &hooks;
    Frame frame(fx.context, setup);

    Input fire{};
    fire.angleToMove = 91;
    fire.buttonType = CodeByte(ButtonCode::Fire);
    fire.positionFire = FP::FromInt(5);
    BitStream record;
    Input::Write(record, fire);
    RuntimePlayer joined;
    std::vector<uint8_t> data = joined.ToByteArray();
    // The actor id, 1, is appended lowest byte first, as in the data the frame stores for a
    // participant.
    for (uint8_t b : {1, 0, 0, 0}) data.push_back(b);

    TickInput tick;
    tick.Tick = 1;
    tick.Players.resize(4);
    tick.Players[2].Record = record.Bytes();
    tick.Players[2].Data = data;
    tick.Players[3].Record = {1, 2, 3};  // cannot be decoded: no input
    // The same bytes as player 2's, so the Command flag alone decides that they are not stored.
    tick.Players[3].Data = data;
    tick.Players[3].Flags = InputFlags::Command;
    frame.Simulate(tick, true);

    EXPECT_EQ(frame.GetPlayerInput(2), fire);
    // An undecodable record leaves the default input and does not stop the tick for the other
    // players.
    EXPECT_EQ(frame.GetPlayerInput(3), Input{});
    ASSERT_NE(frame.GetPlayerData(2), nullptr);
    EXPECT_EQ(frame.GetPlayerData(2)->ActorId, 1);
    EXPECT_EQ(frame.GetPlayerData(3), nullptr) << "a command is not participant data";
    // Data is reported before the systems run. The creation and the destruction both happen inside
    // RunSystems but are reported after it, in the order they occurred.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"data 2", "systems", "created [EntityRef Type:Bullet Index:0]",
                                                     "destroy [EntityRef Type:Bullet Index:0]"}));
    // No flag is left, so the slot was freed within the same Simulate call.
    EXPECT_EQ(frame.Entities().Bullet_[0]._entity._flags, 0);
}

TEST(FrameTick, CopyFromRefusesAnotherGamesFrame) {
    // The smallest concrete FrameBase that is not a Frame. Its bodies do nothing because only its
    // type matters to CopyFrom.
    struct OtherFrame : FrameBase {
        using FrameBase::FrameBase;
        void CopyFrom(const FrameBase&) override {}
        std::vector<uint8_t> Serialize() const override { return {}; }
        void Deserialize(std::span<const uint8_t>) override {}
        uint64_t CalculateChecksum() const override { return 0; }
        void ApplyInputRecord(int, std::span<const uint8_t>) override {}
        void PreSimulatePrepare() override {}
        void UpdatePlayerData() override {}
        void RunSystems() override {}
        void PostSimulateCleanup() override {}
        EventBase* EventHead() const override { return nullptr; }
        void Reset() override {}
    };
    test::FrameFixture fx;
    OtherFrame other(fx.context);
    EXPECT_THROW(fx.Make()->CopyFrom(other), std::invalid_argument);
}

TEST(FrameTick, ContactsAreKeptUnlessASystemFiltersThem) {
    struct RefuseAll : EntityManifoldFilter {
        bool Filter(Frame&, const DynamicContact&) override { return false; }
    };
    test::FrameFixture fx;
    // With no filter in the setup, the frame's own default keeps every contact.
    EXPECT_TRUE(fx.Make()->EntityManifoldFilter().Filter(*fx.Make(), DynamicContact{}));
    RefuseAll refuse;
    FrameSetup setup = fx.Setup();
    // The setup takes a pointer, so the filter is declared before the frame and outlives it.
    setup.manifoldFilter = &refuse;
    Frame frame(fx.context, setup);
    EXPECT_FALSE(frame.EntityManifoldFilter().Filter(frame, DynamicContact{}));
}

}  // namespace
}  // namespace Lockstep
