/*
 * Moves inputs and confirmed ticks between client links and a relay as serialized packets, each
 * with its own loss draw and arrival time. A client's input packet lands in the relay's inbox;
 * Advance takes in what has arrived, fixes the ticks that are due and sends each client the ticks
 * after its last acknowledgement. The client reads them in ReceiveConfirmed, and its new
 * acknowledgement travels back with its next input, or alone if it has never sent one. Time is the
 * relay's now_ for both directions, so nothing arrives until Advance moves it.
 */
#include "tests/platform/lockstep/simulated_link.h"

#include <algorithm>

#include "platform/lockstep/runner/frame_context.h"
#include "platform/lockstep/serial/bit_stream.h"

namespace Lockstep::Testing {
namespace {

// Counts inputs, not ticks: with one local player a tick's input rides in five packets and is lost
// only if all five are, while two players sharing a link halve that cover.
constexpr size_t kRedundantInputs = 5;
constexpr int32_t kMaxTicksPerPacket = 60;

// Removes the packets due by now from the inbox and returns them by arrival time. Packets still
// under way keep their order at the front, and equal arrival times keep the order of sending.
template <typename Packet>
std::vector<Packet> TakeArrived(std::vector<Packet>& inbox, double now) {
    std::vector<Packet> arrived;
    auto split = std::stable_partition(inbox.begin(), inbox.end(), [now](const Packet& p) { return p.Arrival > now; });
    arrived.assign(std::make_move_iterator(split), std::make_move_iterator(inbox.end()));
    inbox.erase(split, inbox.end());
    std::stable_sort(arrived.begin(), arrived.end(),
                     [](const Packet& a, const Packet& b) { return a.Arrival < b.Arrival; });
    return arrived;
}

}  // namespace

// Starting ack_ at firstTick makes the client treat everything up to that tick as already
// received.
ClientLink::ClientLink(Relay& relay, int id, int32_t firstTick, LinkSettings settings, uint32_t seed)
    : relay_(relay), id_(id), settings_(settings), rng_(seed), ack_(firstTick) {}

void ClientLink::SendInput(int32_t tick, int player, const PlayerInput& input) {
    sent_.emplace_back(tick, player);
    recent_.push_back({tick, player, input});
    if (recent_.size() > kRedundantInputs) recent_.erase(recent_.begin());
    BitStream s;
    s.Serialize(ack_);
    auto count = static_cast<uint32_t>(recent_.size());
    s.Serialize(count);
    for (auto& r : recent_) {
        s.Serialize(r.Tick);
        int32_t p = r.Player;
        s.Serialize(p);
        r.Input.Serialize(s);
    }
    // The loss is drawn after the input went into recent_, so a dropped packet's input still
    // leaves with the following ones.
    if (relay_.Lost(rng_)) return;
    relay_.inbox_.push_back({relay_.now_ + relay_.Delay(rng_), id_, s.TakeBytes()});
}

void ClientLink::SendChecksum(int32_t tick, uint64_t checksum) {
    // Checksums travel reliably; the relay compares them as they come.
    auto [it, fresh] = relay_.checksums_.emplace(tick, checksum);
    // The first checksum for a tick becomes its reference. Three clients reporting A, A and B give
    // two comparisons and one mismatch.
    if (!fresh) {
        ++relay_.compared_;
        if (it->second != checksum) ++relay_.mismatches_;
    }
}

void ClientLink::Deliver(std::vector<uint8_t> bytes) {
    if (relay_.Lost(rng_)) return;
    inbox_.push_back({relay_.now_ + relay_.Delay(rng_), std::move(bytes)});
}

void ClientLink::ReceiveConfirmed(std::vector<TickInput>& out) {
    for (auto& packet : TakeArrived(inbox_, relay_.now_)) {
        BitStream s(packet.Bytes);
        uint32_t count = 0;
        s.Serialize(count);
        for (uint32_t i = 0; i < count; ++i) {
            TickInput t;
            t.Serialize(s);
            // The relay resends until it hears an acknowledgement, so overlaps are normal. With
            // ack_ at 4, a packet holding 3 to 6 hands out only 5 and 6, and ack_ then moves to 6.
            if (t.Tick <= ack_ || early_.contains(t.Tick)) continue;
            early_[t.Tick] = true;
            out.push_back(std::move(t));
        }
        // ack_ advances only through an unbroken run of ticks, and early_ forgets each tick it
        // passes.
        const int32_t before = ack_;
        while (early_.contains(ack_ + 1)) early_.erase(++ack_);
        // A client without local players never sends input, so it acknowledges on its own.
        if (ack_ != before && recent_.empty()) {
            BitStream ackOnly;
            ackOnly.Serialize(ack_);
            // A zero input count keeps the layout that Relay::Receive reads for every packet.
            uint32_t none = 0;
            ackOnly.Serialize(none);
            if (!relay_.Lost(rng_))
                relay_.inbox_.push_back({relay_.now_ + relay_.Delay(rng_), id_, ackOnly.TakeBytes()});
        }
    }
}

Relay::Relay(int playerCount, int lagTicks, LinkSettings settings, uint32_t seed)
    : playerCount_(playerCount),
      lagTicks_(lagTicks),
      settings_(settings),
      rng_(seed),
      last_(static_cast<size_t>(playerCount)),
      everSent_(static_cast<size_t>(playerCount), false) {}

// The id indexes both clients_ and clientAck_, so the two must grow together. Links are held by
// pointer, so the returned reference stays good when later clients connect.
ClientLink& Relay::Connect(int32_t firstTick) {
    const int id = static_cast<int>(clients_.size());
    clients_.push_back(std::make_unique<ClientLink>(*this, id, firstTick, settings_, rng_()));
    clientAck_.push_back(firstTick);
    return *clients_.back();
}

bool Relay::Lost(std::mt19937& rng) { return std::uniform_real_distribution<double>(0, 1)(rng) < settings_.Loss; }

double Relay::Delay(std::mt19937& rng) {
    return settings_.Latency + std::uniform_real_distribution<double>(0, settings_.Jitter)(rng);
}

void Relay::Receive(const Packet& p) {
    BitStream s(p.Bytes);
    int32_t ack = 0;
    s.Serialize(ack);
    auto& clientAck = clientAck_[static_cast<size_t>(p.Client)];
    // Jitter can bring an older packet in last; taking the maximum stops its lower acknowledgement
    // from moving the client back.
    clientAck = std::max(clientAck, ack);
    uint32_t count = 0;
    s.Serialize(count);
    for (uint32_t i = 0; i < count; ++i) {
        int32_t tick = 0, player = 0;
        PlayerInput input;
        s.Serialize(tick);
        s.Serialize(player);
        input.Serialize(s);
        // An input for a tick that is already fixed comes too late to change it and is dropped.
        if (tick <= FixedTick() || player < 0 || player >= playerCount_) continue;
        // emplace keeps the first copy that arrived, so the repeats in later packets change
        // nothing.
        received_[tick].emplace(player, std::move(input));
    }
}

void Relay::FixTick() {
    TickInput t;
    t.Tick = FixedTick() + 1;
    auto got = received_.find(t.Tick);
    for (int p = 0; p < playerCount_; ++p) {
        const auto i = static_cast<size_t>(p);
        PlayerInput chosen;
        if (got != received_.end() && got->second.contains(p)) {
            chosen = got->second[p];
            everSent_[i] = true;
            // As the server does: participant data gets the actor id (slot + 1) appended.
            if (!chosen.Data.empty() && !chosen.IsCommand()) {
                // The id is appended as four bytes, lowest first: player 0 adds 1, 0, 0, 0.
                for (int shift = 0; shift < 32; shift += 8)
                    chosen.Data.push_back(static_cast<uint8_t>((p + 1) >> shift));
            }
        } else if (everSent_[i]) {
            ++replaced_;
            // Only the record is repeated, never the data. The Repeatable flag stays in the flags,
            // so the record carries on through a run of missing ticks.
            if (HasFlag(last_[i].Flags, InputFlags::Repeatable)) chosen.Record = last_[i].Record;
            chosen.Flags = (last_[i].Flags & ~InputFlags::Command) | InputFlags::ReplacedByServer;
        } else {
            chosen.Flags = InputFlags::PlayerNotPresent | InputFlags::ReplacedByServer;
        }
        // Must come before the move below, which empties chosen; the next tick's fill-in reads
        // this copy.
        last_[i] = chosen;
        t.Players.push_back(std::move(chosen));
    }
    if (got != received_.end()) received_.erase(got);
    confirmed_.push_back(std::move(t));
}

void Relay::SendTo(int client) {
    const int32_t from = clientAck_[static_cast<size_t>(client)] + 1;
    // A client at 10 with 100 ticks fixed gets 11 to 70, and the same range again on each Advance
    // until its acknowledgement arrives.
    const int32_t to = std::min(FixedTick(), from + kMaxTicksPerPacket - 1);
    if (from > to) return;
    BitStream s;
    auto count = static_cast<uint32_t>(to - from + 1);
    s.Serialize(count);
    for (int32_t tick = from; tick <= to; ++tick) {
        // Tick 1 sits at index 0.
        auto t = confirmed_[static_cast<size_t>(tick - 1)];
        t.Serialize(s);
    }
    clients_[static_cast<size_t>(client)]->Deliver(s.TakeBytes());
}

void Relay::Advance(double now) {
    now_ = now;
    // Arrived inputs are taken in before any tick is fixed; the other way round, an input that
    // made it in time would be replaced.
    for (const auto& p : TakeArrived(inbox_, now_)) Receive(p);
    // Tick t is fixed once t + lagTicks_ tick lengths have passed: with a lag of 4, tick 1 waits
    // for five. A large step of the clock fixes several ticks in one call.
    const double tickLength = 1.0 / kTicksPerSecond;
    while ((FixedTick() + 1 + lagTicks_) * tickLength <= now_) FixTick();
    for (int c = 0; c < static_cast<int>(clients_.size()); ++c) SendTo(c);
}

Replay Relay::AsReplay() const {
    Replay r;
    r.PlayerCount = playerCount_;
    r.Inputs = confirmed_;
    return r;
}

}  // namespace Lockstep::Testing
