// An in-process network for runner tests: a relay that fixes each tick's
// inputs the way a match server does (a late or missing input is filled in by
// repeating the player's last one) and client links with delay, jitter, loss
// and the reordering that jitter brings. Confirmed ticks are resent until the
// client acknowledges them, as a reliable channel would; inputs are sent
// unreliably, with the last few repeated in every packet.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "platform/lockstep/runner/replay.h"
#include "platform/lockstep/runner/transport.h"

namespace Lockstep::Testing {

struct LinkSettings {
    double Latency = 0.04;  // one way, seconds
    double Jitter = 0.03;   // added uniformly in [0, Jitter)
    double Loss = 0.1;      // probability that a packet is lost
};

class Relay;

class ClientLink : public Transport {
public:
    ClientLink(Relay& relay, int id, int32_t firstTick, LinkSettings settings, uint32_t seed);

    void SendInput(int32_t tick, int player, const PlayerInput& input) override;
    void ReceiveConfirmed(std::vector<TickInput>& out) override;
    void SendChecksum(int32_t tick, uint64_t checksum) override;

    // Every (tick, player) this link was asked to send, in order.
    const std::vector<std::pair<int32_t, int>>& Sent() const { return sent_; }

private:
    friend class Relay;
    struct Packet {
        double Arrival;
        std::vector<uint8_t> Bytes;
    };
    void Deliver(std::vector<uint8_t> bytes);  // relay to client

    Relay& relay_;
    int id_;
    LinkSettings settings_;
    std::mt19937 rng_;
    int32_t ack_;  // every tick up to here has arrived
    std::map<int32_t, bool> early_;
    std::vector<Packet> inbox_;
    struct Recent {
        int32_t Tick;
        int Player;
        PlayerInput Input;
    };
    std::vector<Recent> recent_;
    std::vector<std::pair<int32_t, int>> sent_;
};

class Relay {
public:
    Relay(int playerCount, int lagTicks, LinkSettings settings, uint32_t seed);

    // A new client; confirmed ticks are sent to it from firstTick + 1 on.
    ClientLink& Connect(int32_t firstTick = 0);

    double Now() const { return now_; }
    // Moves the clock, takes the inputs that have arrived, fixes the ticks
    // whose time has come and sends what each client lacks.
    void Advance(double now);

    const std::vector<TickInput>& Confirmed() const { return confirmed_; }
    int32_t FixedTick() const { return static_cast<int32_t>(confirmed_.size()); }
    Replay AsReplay() const;
    int ChecksumMismatches() const { return mismatches_; }
    int ChecksumsCompared() const { return compared_; }
    int InputsReplaced() const { return replaced_; }

private:
    friend class ClientLink;
    struct Packet {
        double Arrival;
        int Client;
        std::vector<uint8_t> Bytes;
    };
    void Receive(const Packet& p);
    void FixTick();
    void SendTo(int client);
    bool Lost(std::mt19937& rng);
    double Delay(std::mt19937& rng);

    int playerCount_;
    int lagTicks_;
    LinkSettings settings_;
    std::mt19937 rng_;
    double now_ = 0;
    std::vector<std::unique_ptr<ClientLink>> clients_;
    std::vector<int32_t> clientAck_;
    std::vector<Packet> inbox_;
    std::map<int32_t, std::map<int, PlayerInput>> received_;
    std::vector<PlayerInput> last_;
    std::vector<bool> everSent_;
    std::vector<TickInput> confirmed_;
    std::map<int32_t, uint64_t> checksums_;
    int mismatches_ = 0;
    int compared_ = 0;
    int replaced_ = 0;
};

}  // namespace Lockstep::Testing
