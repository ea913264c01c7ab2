// The lockstep runner's transport over a room client: local inputs go to the
// server's match relay (the newest few repeated in every packet, since they
// travel unreliably), confirmed ticks come back and are acknowledged, and
// verified checksums are reported for the server to compare. What one runner
// update gives it leaves in one packet, so the packet rate follows the tick
// rate and the relay's, never the frame rate or a burst of polled ticks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/lockstep/runner/transport.h"
#include "platform/realtime/room_client.h"

namespace Realtime {

// What the transport needs of its link to the server: a room client, or a test's stand-in.
class MatchLink {
public:
    virtual ~MatchLink() = default;
    virtual void SetMatchListener(MatchListener* listener) = 0;
    virtual bool IsMasterClient() const = 0;
    // Refused outside a room.
    virtual bool SendMatch(const ClientMessage& message, bool reliable) = 0;
    virtual int RoundTripMs() const = 0;
    virtual int RoundTripVarianceMs() const = 0;
};

class MatchTransport : public Lockstep::Transport, public MatchListener {
public:
    static constexpr size_t kRedundantInputs = 6;
    // Inputs not yet sent all travel in the next packet, up to this many (the relay takes 60 a packet).
    static constexpr size_t kMaxInputsPerPacket = 30;
    // Checksums of every tenth verified tick: a desync lasts, so it is still caught.
    static constexpr int32_t kChecksumEvery = 10;
    // The relay compares the last ten seconds only: a client catching up (a
    // rejoin from tick 0) neither works out nor sends checksums older than that.
    static constexpr int32_t kChecksumHorizonTicks = 8 * 60;
    bool WantsChecksum(int32_t tick) const override {
        return tick % kChecksumEvery == 0 && tick + kChecksumHorizonTicks >= serverTick_;
    }

    explicit MatchTransport(RoomClient& client);
    explicit MatchTransport(MatchLink& link);
    ~MatchTransport() override;
    MatchTransport(const MatchTransport&) = delete;
    MatchTransport& operator=(const MatchTransport&) = delete;

    // The master starts the match for the room: the slot count, the runtime
    // configuration everybody is given, and the actor of each slot (0: a bot).
    bool StartMatch(int32_t playerCount, Bytes runtimeConfig, std::vector<int32_t> slotActors);
    // Set once the server has announced the match to this client.
    const std::optional<Msg::MatchStarted>& Started() const { return started_; }
    // A client that starts from a snapshot acknowledges every tick up to it.
    void ResumeFrom(int32_t tick);

    void SendInput(int32_t tick, int player, const Lockstep::PlayerInput& input) override;
    void ReceiveConfirmed(std::vector<Lockstep::TickInput>& out) override;
    void Flush() override;
    void SendChecksum(int32_t tick, uint64_t checksum) override;
    // The link's round trip and twice its wobble: inputs sent that far ahead are on time.
    double RoundTripMs() const override;

    void OnMatchStarted(const Msg::MatchStarted& m) override;
    void OnConfirmedTicks(const Msg::ConfirmedTicks& m) override;

    int32_t AckTick() const { return ack_; }
    // The newest confirmed tick that has arrived; past AckTick, ticks between were lost.
    int32_t HeldTick() const { return early_.empty() ? ack_ : std::max(ack_, *early_.rbegin()); }
    int32_t LastServerTick() const { return serverTick_; }
    // Confirmed ticks refused as malformed (the link keeps going).
    int Malformed() const { return malformed_; }

private:
    void SendRecent();

    std::unique_ptr<MatchLink> room_;  // the link over a room client, when given one
    MatchLink& client_;
    std::optional<Msg::MatchStarted> started_;
    std::deque<std::pair<int32_t, Lockstep::PlayerInput>> recent_;
    std::vector<Lockstep::TickInput> arrived_;
    std::set<int32_t> early_;
    int32_t ack_ = 0;
    size_t unsent_ = 0;  // the newest inputs of recent_ that have not travelled yet
    int32_t ackSent_ = -1;
    int32_t heldSent_ = -1;
    int32_t serverTick_ = 0;
    int malformed_ = 0;
};

}  // namespace Realtime
