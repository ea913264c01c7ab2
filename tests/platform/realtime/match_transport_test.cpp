#include "platform/realtime/match_transport.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/realtime/input_codec.h"

namespace Realtime {
namespace {

// Keeps what the transport sends.
class KeptLink final : public MatchLink {
public:
    void SetMatchListener(MatchListener* l) override { listener = l; }
    bool IsMasterClient() const override { return false; }
    bool SendMatch(const ClientMessage& message, bool /*reliable*/) override {
        if (auto* in = std::get_if<Msg::MatchInputs>(&message)) sent.push_back(*in);
        return true;
    }
    int RoundTripMs() const override { return 0; }
    int RoundTripVarianceMs() const override { return 0; }

    MatchListener* listener = nullptr;
    std::vector<Msg::MatchInputs> sent;
};

Lockstep::PlayerInput In(uint8_t mark) { return {{mark}, Lockstep::InputFlags::Repeatable, {}}; }

Msg::ConfirmedTicks Confirmed(int32_t from, int32_t to, int32_t serverTick) {
    std::vector<Lockstep::TickInput> ticks;
    for (int32_t t = from; t <= to; ++t) ticks.push_back({t, {In(1), In(2)}});
    return {EncodeTicks(ticks), serverTick};
}

// One room client serves one match after another: a transport that goes late leaves the next one listening.
TEST(MatchTransport, ATransportGoingLateLeavesTheNextOneListening) {
    RoomClient client{ClientSettings{.Version = "test"}};
    auto earlier = std::make_unique<MatchTransport>(client);
    EXPECT_EQ(client.CurrentMatchListener(), earlier.get());
    MatchTransport later(client);
    earlier.reset();
    EXPECT_EQ(client.CurrentMatchListener(), &later);
    auto last = std::make_unique<MatchTransport>(client);
    last.reset();
    EXPECT_EQ(client.CurrentMatchListener(), nullptr) << "the transport listening lets go as it goes";
}

TEST(MatchTransport, AnUpdatesInputsLeaveTogetherAndTicksTheRelayFixedStayHome) {
    KeptLink link;
    MatchTransport transport(link);
    link.listener->OnMatchStarted({2, 1, 60, 4, 0, {}, {1, 2}});

    // Ten ticks polled at once (a lead taken up): one packet, all ten in it.
    for (int32_t t = 1; t <= 10; ++t) transport.SendInput(t, 1, In(static_cast<uint8_t>(t)));
    EXPECT_TRUE(link.sent.empty()) << "nothing leaves before the update's flush";
    transport.Flush();
    ASSERT_EQ(link.sent.size(), 1U);
    EXPECT_EQ(link.sent[0].FirstTick, 1);
    EXPECT_EQ(DecodeInputs(link.sent[0].Inputs, 64).size(), 10U);
    transport.Flush();
    EXPECT_EQ(link.sent.size(), 1U) << "nothing new, nothing sent";

    // The next tick travels with the newest few before it, repeated.
    transport.SendInput(11, 1, In(11));
    transport.Flush();
    ASSERT_EQ(link.sent.size(), 2U);
    EXPECT_EQ(link.sent[1].FirstTick, 11 - static_cast<int32_t>(MatchTransport::kRedundantInputs) + 1);

    // Confirmed ticks are acknowledged once, alone when no input rides along.
    link.listener->OnConfirmedTicks(Confirmed(1, 8, 12));
    transport.Flush();
    ASSERT_EQ(link.sent.size(), 3U);
    EXPECT_EQ(link.sent[2].AckTick, 8);
    EXPECT_EQ(link.sent[2].FirstTick, 9) << "the acknowledged inputs are dropped";
    transport.Flush();
    EXPECT_EQ(link.sent.size(), 3U);

    // Far behind the relay's clock (a rejoin catching up): ticks it fixed already are not sent at all.
    link.listener->OnConfirmedTicks(Confirmed(9, 60, 900));
    for (int32_t t = 61; t <= 80; ++t) transport.SendInput(t, 1, In(3));
    transport.Flush();
    ASSERT_EQ(link.sent.size(), 4U);
    EXPECT_EQ(link.sent[3].AckTick, 60);
    EXPECT_TRUE(link.sent[3].Inputs.empty());
    transport.SendInput(897, 1, In(4));  // past the relay's clock less its input delay
    transport.Flush();
    ASSERT_EQ(link.sent.size(), 5U);
    EXPECT_EQ(link.sent[4].FirstTick, 897);
}

}  // namespace
}  // namespace Realtime
