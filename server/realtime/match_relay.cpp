/*
 * Turns the inputs of a match's actors into one unbroken run of fixed ticks and cuts that run into
 * packets for each link. OnInputs parks inputs in pending_, whose front belongs to the next tick;
 * Advance moves them into fixed_ by the clock, and PacketFor picks a range of fixed_ from what the
 * link has acknowledged. Nothing here locks, so calls on one relay must not overlap.
 */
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
    // 0 stands for a bot in slotActors_, so looking it up would hand out the first bot's slot.
    if (actor == 0) return -1;
    auto it = std::find(slotActors_.begin(), slotActors_.end(), actor);
    return it == slotActors_.end() ? -1 : static_cast<int32_t>(it - slotActors_.begin());
}

// Counted from the start rather than added up, so rounding does not build up: at 60 ticks a second
// 16 ms is tick 0 and 17 ms is tick 1.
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
        // The first acknowledgement after a rejoin may lie below the old one, so it is taken as it
        // comes, within the fixed ticks; NewestSent follows it so that sending starts right behind
        // it.
        link.Ack = std::clamp(m.AckTick, 0, FixedTick());
        link.NewestSent = link.Ack;
        link.AwaitingAck = false;
    } else {
        link.Ack = std::max(link.Ack, std::min(m.AckTick, FixedTick()));
    }
    link.Held = std::clamp(m.HeldTick, link.Ack, FixedTick());
    int32_t slot = SlotOf(actor);
    if (slot < 0) return;  // a spectator only acknowledges
    size_t count = 0;
    try {
        count = Realtime::DecodeInputsInto(m.Inputs, static_cast<size_t>(settings_.MaxTicksPerPacket), decoded_);
    } catch (const Realtime::WireError&) {
        return;
    }
    const uint64_t bit = uint64_t{1} << slot;
    for (size_t i = 0; i < count; ++i) {
        const int32_t tick = m.FirstTick + static_cast<int32_t>(i);
        if (tick <= FixedTick()) continue;  // too late, or a redundant copy
        if (tick > FixedTick() + settings_.MaxInputsAhead) break;
        // With 100 ticks fixed, tick 103 goes to index 2, and the ticks skipped on the way get
        // empty entries.
        const auto at = static_cast<size_t>(tick - FixedTick() - 1);
        if (pending_.size() <= at) pending_.resize(at + 1);
        Pending& p = pending_[at];
        if (p.Arrived & bit) continue;  // the first copy stands
        if (p.Inputs.empty()) p.Inputs.resize(static_cast<size_t>(playerCount_));
        PlayerInput& input = p.Inputs[static_cast<size_t>(slot)];
        input = std::move(decoded_[i]);
        // The flags FixTick sets, for an absent player or a filled-in input, are not the client's
        // to claim.
        input.Flags = input.Flags & (InputFlags::Repeatable | InputFlags::Command);
        if (!input.Data.empty() && !input.IsCommand()) {
            // Participant data names its actor, as the server bound it: the last four bytes.
            if (input.Data.size() > PlayerInput::kMaxDataBytes - PlayerInput::kActorIdBytes) {
                input.Data.clear();  // no room for the actor id; the sender's runner refuses such data
            } else {
                for (int shift = 0; shift < 32; shift += 8)
                    input.Data.push_back(static_cast<uint8_t>(static_cast<uint32_t>(actor) >> shift));
            }
        }
        p.Arrived |= bit;
    }
}

void MatchRelay::OnChecksum(int32_t actor, const Realtime::Msg::MatchChecksum& m) {
    if (m.Tick <= 0 || m.Tick > FixedTick()) return;
    // The first checksum of a tick stays as the yardstick for the other actors; a repeat from its
    // own sender is not counted.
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
    link.Ack = link.Held = link.NewestSent = 0;
    link.AwaitingAck = true;
    link.RefillNext = link.RefillLeft = 0;
}

// With a delay of 4, tick 1 is fixed once the clock reads 5; a late call fixes the missed ticks in
// one go, all with the presence of now.
void MatchRelay::Advance(int64_t nowMs, const std::function<bool(int32_t)>& present) {
    while (FixedTick() + 1 + settings_.InputDelayTicks <= ClockTick(nowMs)) FixTick(present);
    // Old checksums have been compared by everyone who will.
    while (!checksums_.empty() && checksums_.begin()->first < FixedTick() - 10 * settings_.TickRate)
        checksums_.erase(checksums_.begin());
}

void MatchRelay::FixTick(const std::function<bool(int32_t)>& present) {
    Lockstep::TickInput t;
    t.Tick = FixedTick() + 1;
    Pending got;
    if (!pending_.empty()) {
        got = std::move(pending_.front());
        pending_.pop_front();
    }
    t.Players.resize(static_cast<size_t>(playerCount_));
    for (int32_t slot = 0; slot < playerCount_; ++slot) {
        auto i = static_cast<size_t>(slot);
        int32_t actor = slotActors_[i];
        PlayerInput& chosen = t.Players[i];
        bool arrived = (got.Arrived >> slot) & 1;
        if (actor == 0 || !present(actor)) {
            chosen.Flags = InputFlags::PlayerNotPresent;
            // An input that did arrive replaces the flag as well, so this tick does not show the
            // player as absent.
            if (arrived) chosen = std::move(got.Inputs[i]);  // the last words of a player who just left
        } else if (arrived) {
            chosen = std::move(got.Inputs[i]);
        } else {
            ++replaced_;
            if (HasFlag(last_[i].Flags, InputFlags::Repeatable)) chosen.Record = last_[i].Record;
            // Repeatable is carried on, so the Record of tick 10 also fills 12 when 11 and 12 are
            // both missing; Data is not repeated.
            chosen.Flags = (last_[i].Flags & InputFlags::Repeatable) | InputFlags::ReplacedByServer;
        }
        last_[i].Record = chosen.Record;
        last_[i].Flags = chosen.Flags;
    }
    fixed_.push_back(std::move(t));
}

// Needs 1 <= from <= to <= FixedTick(), as tick n lies at fixed_[n - 1]. The reference holds only
// until the next call, which may clear or grow encoded_.
const Realtime::Bytes& MatchRelay::EncodedTicks(int32_t from, int32_t to) {
    if (!encoded_.empty() && encoded_.front().Fixed != FixedTick()) encoded_.clear();
    for (const Encoded& e : encoded_) {
        if (e.From == from && e.To == to) return e.Bytes;
    }
    encoded_.push_back({from, to, FixedTick(),
                        Realtime::EncodeTicks(std::span(fixed_).subspan(static_cast<size_t>(from - 1),
                                                                        static_cast<size_t>(to - from + 1)))});
    return encoded_.back().Bytes;
}

std::optional<Realtime::Msg::ConfirmedTicks> MatchRelay::PacketFor(int32_t actor, int64_t nowMs) {
    Link& link = links_[actor];
    if (link.AwaitingAck) return std::nullopt;
    // With 100 ticks fixed and 12 repeated this is 89. A link that acknowledged 90 then gets 91
    // onwards, one that acknowledged 80 gets 89 onwards, and one last sent 60 gets 61 onwards.
    int32_t newestFirst = std::max(1, FixedTick() - settings_.RedundantTicks + 1);
    // Ticks never sent go out first, a full packet at a time: the start, and a rejoin.
    int32_t from = std::min(std::max(link.Ack + 1, newestFirst), std::max(link.Ack, link.NewestSent) + 1);
    bool refill = false;
    // Ticks in flight on a long round trip are not lost: only a gap the client
    // reports (it holds ticks past its acknowledgement), or an acknowledgement
    // that stays behind the whole in-flight window, is refilled.
    const bool gap = link.Held > link.Ack || link.Ack + settings_.StaleAckTicks < FixedTick();
    // A gap inside the redundant window is mended by the usual packets. With 300 ticks fixed and
    // 50 acknowledged, the refill goes out as 51-110, 111-170, 171-230 and 231-290; if the
    // acknowledgement has not moved after the interval, it starts again at 51.
    if (gap && link.Ack + 1 < newestFirst && nowMs - link.LastResendMs >= settings_.ResendIntervalMs) {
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
    const bool catchingUp = refill || link.NewestSent + 1 < newestFirst;
    // Once the clock stands (past the match's end) a link still short of ticks is sent the newest at the same pace.
    const bool due = FixedTick() - link.SentAtFixed >= settings_.SendEveryTicks ||
                     (FixedTick() == link.SentAtFixed &&
                      nowMs - link.LastSentMs >= int64_t{settings_.SendEveryTicks} * 1000 / settings_.TickRate);
    if (!catchingUp && !due) return std::nullopt;
    int32_t to = std::min(FixedTick(), from + settings_.MaxTicksPerPacket - 1);
    if (from > to) return std::nullopt;
    link.LastSentMs = nowMs;
    link.SentAtFixed = FixedTick();
    // A refill ends below ticks already sent, and lowering the mark would send those again as new.
    link.NewestSent = std::max(link.NewestSent, to);
    if (refill) {
        link.RefillNext = to + 1;
        --link.RefillLeft;
    }
    Realtime::Msg::ConfirmedTicks m;
    m.Ticks = EncodedTicks(from, to);
    m.ServerTick = ClockTick(nowMs);
    return m;
}

}  // namespace Server
