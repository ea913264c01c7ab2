/*
 * Runs matches from their start to the removal of their rooms. Tick hands each match whose room
 * exists to Serve, which brings the links up to date, advances the relay, sends the packets, and
 * feeds and checks the verification; Tick then decides which rooms to close. A match is erased
 * only in Forget, which the host's removal of the room leads to. The ended flag is set only from a
 * verification, so code that sees it set may use match.verification without a null check.
 */
#include "server/realtime/match_rooms.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <set>
#include <span>
#include <vector>

#include "sim/core/frame/config/runtime_config.h"
#include "sim/core/modes/mode_presets.h"

namespace Server {

using namespace Realtime;

MatchRooms::MatchRooms(RoomHost& host, HostSink& sink, RelaySettings relay, MatchEndSettings end,
                       std::shared_ptr<MatchVerifier> verifier)
    : host_(host), sink_(sink), relaySettings_(relay), end_(end), verifier_(std::move(verifier)) {}

std::optional<std::string> MatchRooms::Start(const Room& room, int32_t actor, const Msg::StartMatch& m, int64_t nowMs) {
    if (room.Master != actor) return "only the master starts the match";
    if (matches_.count(room.Name)) return "the match is running";
    if (m.PlayerCount < 1 || m.PlayerCount > static_cast<int32_t>(Lockstep::TickInput::kMaxPlayers) ||
        m.SlotActors.size() != static_cast<size_t>(m.PlayerCount))
        return "one actor (or 0 for a bot) per slot";
    // SlotOf finds an actor's first slot only, so a second one would stay without input; 0 may
    // repeat, and its empty name keeps slotPlayers in step with the slots.
    std::set<int32_t> seen;
    std::vector<std::string> slotPlayers;
    for (int32_t a : m.SlotActors) {
        if (a == 0) {
            slotPlayers.emplace_back();
            continue;
        }
        const Actor* member = room.FindActor(a);
        if (!member || !seen.insert(a).second) return "slot actor " + std::to_string(a) + " is not a member";
        slotPlayers.push_back(member->UserId);
    }
    // The mode's window bounds the match for the relay; a configuration that names none has the longest.
    int32_t windowSeconds = Lockstep::kRejoinWindowSeconds;
    // A configuration that cannot be read does not stop the start: the longest window stays in
    // force.
    try {
        if (auto mode = Lockstep::ModeOfGuid(Lockstep::RuntimeConfig::FromByteArray(m.RuntimeConfig).gameConfig.Guid))
            windowSeconds = Lockstep::WindowSecondsOf(*mode);
    } catch (const std::exception&) {
        // The verifier says what is wrong with it.
    }
    auto it = matches_
                  .emplace(room.Name, Running{.relay = MatchRelay(room.Name, m.PlayerCount, m.RuntimeConfig,
                                                                  m.SlotActors, nowMs, relaySettings_),
                                              .startedAtMs = nowMs,
                                              .windowMs = int64_t{windowSeconds} * 1000})
                  .first;
    Running& match = it->second;
    if (verifier_)
        match.verification = verifier_->Begin(room.Name, m.RuntimeConfig, m.PlayerCount, std::move(slotPlayers));
    spdlog::info("match started in room {} with {} slots{}", room.Name, m.PlayerCount, verifier_ ? "" : ", unverified");
    for (const auto& [n, a] : room.Actors) {
        if (!a.Active) continue;
        // Noted here so that the first Serve does not take these members for returned ones and
        // announce the match twice.
        match.present[n] = a.Peer;
        sink_.Send(a.Peer, match.relay.StartedFor(n, nowMs), true);
    }
    return std::nullopt;
}

// The pointer holds until Forget erases the match; starting or ending others does not move it.
MatchRelay* MatchRooms::Find(const std::string& room) {
    auto it = matches_.find(room);
    return it == matches_.end() ? nullptr : &it->second.relay;
}

bool MatchRooms::Ended(const std::string& room) const {
    auto it = matches_.find(room);
    return it != matches_.end() && it->second.ended;
}

void MatchRooms::Tick(int64_t nowMs) {
    // Forget is given no time and reckons with this one.
    now_ = nowMs;
    // Names are gathered first, since Forget erases from matches_ and would break the loop over
    // it.
    std::vector<std::string> closing;
    for (auto& [name, match] : matches_) {
        const Room* room = host_.FindRoom(name);
        if (!room) continue;
        Serve(name, match, *room, nowMs);
        // Both must hold: a result still unreported keeps the room open however long ago the match
        // ended.
        if (match.ended && match.verification->Reported() && nowMs - match.endedAtMs >= end_.AfterEndMs) {
            closing.push_back(name);
        } else if (auto why = UnverifiedEnd(match, *room, nowMs)) {
            match.closing = std::move(*why);
            closing.push_back(name);
        }
    }
    // Closing a room removes it, and so its match, through Forget.
    for (const std::string& name : closing) host_.CloseRoom(name);
}

// Serves matches without a verification or with a failed one. With a window of 180 s and a margin
// of 60 s the room closes 240 s after the start, even with players in it.
std::optional<std::string> MatchRooms::UnverifiedEnd(Running& match, const Room& room, int64_t nowMs) const {
    if (match.ended || (match.verification && match.verification->Now() != Verification::State::Failed))
        return std::nullopt;
    if (nowMs - match.startedAtMs >= match.windowMs + end_.UnverifiedMarginMs)
        return fmt::format("closed {} s past its mode's {} s", (nowMs - match.startedAtMs - match.windowMs) / 1000,
                           match.windowMs / 1000);
    const bool anyone =
        std::any_of(room.Actors.begin(), room.Actors.end(), [](const auto& a) { return a.second.Active; });
    if (anyone) {
        // Anyone coming back restarts the count, so short absences do not add up.
        match.emptySinceMs = -1;
        return std::nullopt;
    }
    if (match.emptySinceMs < 0) match.emptySinceMs = nowMs;
    if (nowMs - match.emptySinceMs < end_.UnverifiedEmptyMs) return std::nullopt;
    return fmt::format("closed {} s after its players left", (nowMs - match.emptySinceMs) / 1000);
}

void MatchRooms::Serve(const std::string& name, Running& match, const Room& room, int64_t nowMs) {
    MatchRelay& relay = match.relay;
    for (const auto& [n, a] : room.Actors) {
        auto seen = match.present.find(n);
        // A changed Peer counts as a return even if the drop itself fell between two calls.
        if (a.Active && (seen == match.present.end() || seen->second != a.Peer)) {
            // Back from a drop (or on a new link): the match is announced again and served from what the client
            // acknowledges.
            match.present[n] = a.Peer;
            relay.Rejoined(n);
            sink_.Send(a.Peer, relay.StartedFor(n, nowMs), true);
        } else if (!a.Active) {
            // Forgotten at once, so a return on the same Peer is still noticed.
            match.present.erase(n);
        }
    }
    // Members taken out of the room altogether are not in room.Actors, so the loop above cannot
    // drop them.
    for (auto it = match.present.begin(); it != match.present.end();)
        it = room.FindActor(it->first) ? std::next(it) : match.present.erase(it);

    // After the end the relay goes on for AfterEndTicks and then stands: with an end at tick 10800
    // and 300 more, it is not advanced from 11100 on.
    if (!match.ended || relay.FixedTick() < match.verification->EndTick() + end_.AfterEndTicks) {
        relay.Advance(nowMs, [&](int32_t actor) {
            const Actor* a = room.FindActor(actor);
            return a && a->Active;
        });
    }
    for (const auto& [n, a] : room.Actors) {
        if (!a.Active) continue;
        if (auto packet = relay.PacketFor(n, nowMs)) sink_.Send(a.Peer, *packet, false);
    }

    Verification* verification = match.verification.get();
    if (!verification || match.ended) return;
    if (verification->Now() == Verification::State::Running &&
        relay.FixedTick() - match.fed >= std::max(1, end_.FeedEveryTicks)) {
        // The relay's fixed_[i] holds tick i + 1, so with 12 fed and 18 fixed this is ticks 13 to
        // 18. The span points into the relay's vector, which the next Advance may move.
        verifier_->Feed(*verification, std::span(relay.Fixed()).subspan(static_cast<size_t>(match.fed)));
        match.fed = relay.FixedTick();
    }
    // The players' checksums against the server's: a re-simulation that differs (other content, another game
    // version) must not decide anything.
    const int32_t simulated = verification->SimulatedTick();
    for (auto it = relay.Checksums().upper_bound(match.compared); it != relay.Checksums().end(); ++it) {
        if (it->first > simulated) break;
        // Moves on even where the server has no checksum, so each tick is looked at once; later
        // ones wait until the simulation reaches them.
        match.compared = it->first;
        const std::optional<uint64_t> own = verification->ChecksumAt(it->first);
        if (own && *own != it->second.first) {
            spdlog::warn("match in room {} is not verified: the server's tick {} differs from actor {}'s", name,
                         it->first, it->second.second);
            verifier_->Abandon(*verification,
                               fmt::format("its re-simulation differs from the players' at tick {}", it->first));
            // Leaves before the end check, so an abandoned re-simulation cannot end the match.
            return;
        }
    }
    if (verification->Now() == Verification::State::Ended) {
        match.ended = true;
        match.endedAtMs = nowMs;
        // From here a member who goes is gone; the room follows its last member.
        host_.EndSeats(name);
    }
}

void MatchRooms::Forget(const std::string& room) {
    auto it = matches_.find(room);
    if (it == matches_.end()) return;
    const Running& match = it->second;
    const MatchRelay& relay = match.relay;
    Verification* v = match.verification.get();
    // An ended match keeps its verification, as its result may still be unreported.
    if (v && !match.ended) verifier_->Abandon(*v);
    std::string how;
    if (match.ended) {
        const int32_t end = v->EndTick();
        // Reckoned at 60 ticks a second: tick 7384 is 2:03.
        how = fmt::format("match ended at tick {} ({}:{:02}), {}, room gone {} s after the end", end, end / 60 / 60,
                          end / 60 % 60, v->Reported() ? "result reported" : "result NOT reported",
                          (now_ - match.endedAtMs) / 1000);
    } else if (v && v->Now() == Verification::State::Failed) {
        how = "match unverified (" + v->Failure() + ")";
    } else {
        how = v ? "match left unfinished" : "match unverified";
    }
    if (!match.closing.empty()) how += ", " + match.closing;
    spdlog::info("room {} closed: {}; {} ticks relayed in {} s, {} checksums compared, {} desyncs, {} inputs filled in",
                 room, how, relay.FixedTick(), (now_ - match.startedAtMs) / 1000, relay.ChecksumsCompared(),
                 relay.Desyncs(), relay.InputsReplaced());
    // Last, because match and relay refer into this entry.
    matches_.erase(it);
}

void MatchRooms::LogAll() const {
    for (const auto& [name, match] : matches_) {
        const MatchRelay& relay = match.relay;
        spdlog::info("match in room {}: {} ticks, {} checksums compared, {} desyncs, {} inputs filled in", name,
                     relay.FixedTick(), relay.ChecksumsCompared(), relay.Desyncs(), relay.InputsReplaced());
    }
}

}  // namespace Server
