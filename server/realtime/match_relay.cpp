#include "server/realtime/match_relay.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/realtime/input_codec.h"

namespace Server {

using Lockstep::HasFlag;
using Lockstep::InputFlags;
using Lockstep::PlayerInput;

MatchRelay::MatchRelay(std::string room, int32_t playerCount, Realtime::Bytes runtimeConfig,
                       std::vector<int32_t> slotActors, int64_t startMs, RelaySettings settings)
    : room_(std::move(room)),
      playerCount_(playerCount),
      config_(std::move(runtimeConfig)),
      slotActors_(std::move(slotActors)),
      startMs_(startMs),
      settings_(settings),
      last_(static_cast<size_t>(playerCount)) {}

int32_t MatchRelay::SlotOf(int32_t actor) const {
    if (actor == 0) return -1;
    auto it = std::find(slotActors_.begin(), slotActors_.end(), actor);
    return it == slotActors_.end() ? -1 : static_cast<int32_t>(it - slotActors_.begin());
}

int32_t MatchRelay::ClockTick(int64_t nowMs) const {
    return static_cast<int32_t>((nowMs - startMs_) * settings_.TickRate / 1000);
}

Realtime::Msg::MatchStarted MatchRelay::StartedFor(int32_t actor, int64_t nowMs) const {
    return {playerCount_,     SlotOf(actor), settings_.TickRate, settings_.InputDelayTicks,
            ClockTick(nowMs), config_,       slotActors_};
}

void MatchRelay::OnInputs(int32_t actor, const Realtime::Msg::MatchInputs& m) {
    Link& link = links_[actor];
    if (link.AwaitingAck) {
        link.Ack = std::clamp(m.AckTick, 0, FixedTick());
        link.AwaitingAck = false;
    } else {
        link.Ack = std::max(link.Ack, std::min(m.AckTick, FixedTick()));
    }
    int32_t slot = SlotOf(actor);
    if (slot < 0) return;  // a spectator only acknowledges
    std::vector<PlayerInput> inputs;
    try {
        inputs = Realtime::DecodeInputs(m.Inputs, static_cast<size_t>(settings_.MaxTicksPerPacket));
    } catch (const Realtime::WireError&) {
        return;
    }
    for (size_t i = 0; i < inputs.size(); ++i) {
        int32_t tick = m.FirstTick + static_cast<int32_t>(i);
        if (tick <= FixedTick()) continue;  // too late, or a redundant copy
        if (tick > FixedTick() + settings_.MaxInputsAhead) break;
        PlayerInput& input = inputs[i];
        input.Flags = input.Flags & (InputFlags::Repeatable | InputFlags::Command);
        received_[tick].emplace(slot, std::move(input));
    }
}

void MatchRelay::OnChecksum(int32_t actor, const Realtime::Msg::MatchChecksum& m) {
    if (m.Tick <= 0 || m.Tick > FixedTick()) return;
    auto [it, fresh] = checksums_.emplace(m.Tick, std::make_pair(m.Checksum, actor));
    if (fresh || it->second.second == actor) return;
    ++compared_;
    if (it->second.first != m.Checksum) {
        ++desyncs_;
        spdlog::error("desync in room {} at tick {}: actor {} has {:016x}, actor {} has {:016x}", room_, m.Tick,
                      it->second.second, it->second.first, actor, m.Checksum);
    }
}

void MatchRelay::Rejoined(int32_t actor) {
    Link& link = links_[actor];
    link.Ack = 0;
    link.AwaitingAck = true;
    link.RefillNext = link.RefillLeft = 0;
}

void MatchRelay::Advance(int64_t nowMs, const std::function<bool(int32_t)>& present) {
    while (FixedTick() + 1 + settings_.InputDelayTicks <= ClockTick(nowMs)) FixTick(present);
    // Old checksums have been compared by everyone who will.
    while (!checksums_.empty() && checksums_.begin()->first < FixedTick() - 10 * settings_.TickRate)
        checksums_.erase(checksums_.begin());
}

void MatchRelay::FixTick(const std::function<bool(int32_t)>& present) {
    Lockstep::TickInput t;
    t.Tick = FixedTick() + 1;
    auto got = received_.find(t.Tick);
    for (int32_t slot = 0; slot < playerCount_; ++slot) {
        auto i = static_cast<size_t>(slot);
        int32_t actor = slotActors_[i];
        PlayerInput chosen;
        bool arrived = got != received_.end() && got->second.count(slot);
        if (actor == 0 || !present(actor)) {
            chosen.Flags = InputFlags::PlayerNotPresent;
            if (arrived) chosen = got->second[slot];  // the last words of a player who just left
        } else if (arrived) {
            chosen = got->second[slot];
        } else {
            ++replaced_;
            if (HasFlag(last_[i].Flags, InputFlags::Repeatable)) chosen.Record = last_[i].Record;
            chosen.Flags = (last_[i].Flags & InputFlags::Repeatable) | InputFlags::ReplacedByServer;
        }
        last_[i] = chosen;
        last_[i].Data.clear();
        t.Players.push_back(std::move(chosen));
    }
    if (got != received_.end()) received_.erase(got);
    fixed_.push_back(std::move(t));
}

std::optional<Realtime::Msg::ConfirmedTicks> MatchRelay::PacketFor(int32_t actor, int64_t nowMs) {
    Link& link = links_[actor];
    if (link.AwaitingAck) return std::nullopt;
    int32_t newestFirst = std::max(1, FixedTick() - settings_.RedundantTicks + 1);
    int32_t from = std::max(link.Ack + 1, newestFirst);
    bool refill = false;
    if (link.Ack + 1 < newestFirst && nowMs - link.LastResendMs >= settings_.ResendIntervalMs) {
        link.LastResendMs = nowMs;
        link.RefillNext = link.Ack + 1;
        link.RefillLeft = std::max(1, settings_.CatchUpPackets);
    }
    link.RefillNext = std::max(link.RefillNext, link.Ack + 1);
    if (link.RefillLeft > 0 && link.RefillNext < newestFirst) {
        from = link.RefillNext;
        refill = true;
    } else {
        link.RefillLeft = 0;
    }
    int32_t to = std::min(FixedTick(), from + settings_.MaxTicksPerPacket - 1);
    if (from > to) return std::nullopt;
    if (refill) {
        link.RefillNext = to + 1;
        --link.RefillLeft;
    }
    Realtime::Msg::ConfirmedTicks m;
    m.Ticks = Realtime::EncodeTicks(
        std::span(fixed_).subspan(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1)));
    m.ServerTick = ClockTick(nowMs);
    return m;
}

}  // namespace Server
