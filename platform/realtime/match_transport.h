// The lockstep runner's transport over a room client: local inputs go to the
// server's match relay (the newest few repeated in every packet, since they
// travel unreliably), confirmed ticks come back and are acknowledged, and
// verified checksums are reported for the server to compare.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <vector>

#include "platform/lockstep/runner/transport.h"
#include "platform/realtime/room_client.h"

namespace Realtime {

class MatchTransport : public Lockstep::Transport, public MatchListener {
public:
    static constexpr size_t kRedundantInputs = 6;
    // Checksums of every tenth verified tick: a desync lasts, so it is still caught.
    static constexpr int32_t kChecksumEvery = 10;
    // The relay compares the last ten seconds only: a client catching up (a
    // rejoin from tick 0) neither works out nor sends checksums older than that.
    static constexpr int32_t kChecksumHorizonTicks = 8 * 60;
    bool WantsChecksum(int32_t tick) const override {
        return tick % kChecksumEvery == 0 && tick + kChecksumHorizonTicks >= serverTick_;
    }

    explicit MatchTransport(RoomClient& client);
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

    RoomClient& client_;
    std::optional<Msg::MatchStarted> started_;
    std::deque<std::pair<int32_t, Lockstep::PlayerInput>> recent_;
    std::vector<Lockstep::TickInput> arrived_;
    std::set<int32_t> early_;
    int32_t ack_ = 0;
    int32_t ackSent_ = -1;
    int32_t heldSent_ = -1;
    int32_t serverTick_ = 0;
    int malformed_ = 0;
};

}  // namespace Realtime
