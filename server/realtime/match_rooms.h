// The running matches of one room world: a relay each, started by its room's master, served on the server's
// tick clock and verified as it runs. A seat is kept for a rejoin only while the match runs: once the
// re-simulation has seen it end, whoever goes is gone, the room goes with its last member, and a room whose
// result has been reported closes a little later in any case, so that nothing is relayed for nobody. A match
// nobody verifies (verification is off, or gave it up) ends for the relay a margin past its mode's window, or
// once its players have been gone a while. Each room that goes leaves one line in the log. No socket here: the
// room host and its sink stand for the network.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/realtime/room_host.h"
#include "server/realtime/match_relay.h"
#include "server/realtime/verify/match_verifier.h"

namespace Server {

struct MatchEndSettings {
    // A room whose match ended and was reported closes this long after the end, whoever is still in it (the
    // result screen's likes go through the room until then).
    int64_t AfterEndMs = 60 * 1000;
    // Ticks still fixed past the end, so that no client's end effect waits for one.
    int32_t AfterEndTicks = 5 * 60;
    // New ticks go to the verifier in batches of this many.
    int32_t FeedEveryTicks = 6;
    // A match nobody verifies closes this long past its mode's window (from its start to its end at the longest)...
    int64_t UnverifiedMarginMs = 60 * 1000;
    // ... or once none of its players has been in the room for this long.
    int64_t UnverifiedEmptyMs = 30 * 1000;
};

class MatchRooms {
public:
    // `verifier` may be null: matches then run until their rooms empty past the seats' time.
    MatchRooms(Realtime::RoomHost& host, Realtime::HostSink& sink, RelaySettings relay, MatchEndSettings end,
               std::shared_ptr<MatchVerifier> verifier);

    // The master of `room` starts its match; the refusal's words otherwise.
    std::optional<std::string> Start(const Realtime::Room& room, int32_t actor, const Realtime::Msg::StartMatch& m,
                                     int64_t nowMs);
    MatchRelay* Find(const std::string& room);
    // Call after the host's Update: rejoins, the tick clock, the packets, the verification and the ends.
    void Tick(int64_t nowMs);
    // The host removed the room: its match goes, with its line in the log.
    void Forget(const std::string& room);

    size_t Count() const { return matches_.size(); }
    // Whether the room's match has been seen to end by its re-simulation.
    bool Ended(const std::string& room) const;
    // One line for each match still running (the server is closing).
    void LogAll() const;

private:
    struct Running {
        MatchRelay relay;
        std::map<int32_t, Realtime::PeerId> present = {};  // actors seen present by the relay, and their links
        std::shared_ptr<Verification> verification = nullptr;
        int32_t fed = 0;       // ticks handed to the verifier
        int32_t compared = 0;  // the players' checksums are compared with the server's up to here
        bool ended = false;
        int64_t endedAtMs = 0;
        int64_t startedAtMs = 0;
        int64_t windowMs = 0;       // the longest its mode lasts
        int64_t emptySinceMs = -1;  // no player has been in the room since then
        std::string closing = {};   // why the relay closed it, when it did
    };
    // Why a match nobody verifies is over for the relay now, or nothing.
    std::optional<std::string> UnverifiedEnd(Running& match, const Realtime::Room& room, int64_t nowMs) const;
    void Serve(const std::string& name, Running& match, const Realtime::Room& room, int64_t nowMs);

    Realtime::RoomHost& host_;
    Realtime::HostSink& sink_;
    RelaySettings relaySettings_;
    MatchEndSettings end_;
    std::shared_ptr<MatchVerifier> verifier_;
    std::map<std::string, Running> matches_;
    int64_t now_ = 0;
};

}  // namespace Server
