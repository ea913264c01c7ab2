// The run's one realtime link: the room client and its link manager, alive for the whole run. Between matches
// it is pointed at the server of the match to come (the relay of the region the match was placed on, with the
// ticket for its room) or at the room host of offline mode. A road borrows it for its walk and its match and
// gives it back with no link up, no search listening and nothing of its player table left for the next.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/data/save/user_status.h"
#include "client/match/room/realtime_manager.h"
#include "platform/realtime/room_client.h"

namespace Game {

// What the link manager reads of the walk that holds the link; each none: a default (no name, no battles, the
// match not started, nothing kept).
struct LinkWalk {
    std::function<std::string()> playerName;
    std::function<int32_t()> battlesPlayed;
    // The walk's match has begun: a lost link is then the match's to handle (its dialog, its rejoin).
    std::function<bool()> matchStarted;
    std::function<void(const PartyStatus&)> savePartyStatus;
};

class RealtimeLink {
public:
    RealtimeLink();
    ~RealtimeLink();
    RealtimeLink(const RealtimeLink&) = delete;
    RealtimeLink& operator=(const RealtimeLink&) = delete;

    // The hold of one walk on the link; the link is given back as it goes (its room left, its link closed, the
    // manager's searches and dials of the walk forgotten, the player table kept across rooms emptied), unless
    // another walk has taken it since. Move-only; an empty lease holds nothing.
    class Lease {
    public:
        Lease() = default;
        Lease(Lease&& other) noexcept;
        Lease& operator=(Lease&& other) noexcept;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease();

    private:
        friend class RealtimeLink;
        Lease(RealtimeLink& link, int token) : link_(&link), token_(token) {}
        void GiveBack();

        RealtimeLink* link_ = nullptr;
        int token_ = 0;
    };

    // Takes the link for a walk: pointed at `server` with `ticket` for `userId`, or, without a server, at the room
    // host of offline mode. A walk that still held it loses it first (its room left, its link closed). The lease
    // must not outlive the link.
    [[nodiscard]] Lease Borrow(const std::optional<Realtime::ServerAddress>& server, const std::string& ticket,
                               const std::string& userId, LinkWalk walk);
    // A walk holds the link.
    bool Held() const { return holder_ != 0; }
    // The walk holding the link plays on a room server.
    bool Online() const { return online_; }

    Realtime::RoomClient& Room() { return room_; }
    const Realtime::RoomClient& Room() const { return room_; }
    RealtimeManager& Manager() { return *manager_; }

    // Where the link's debug records go (analytics); none: nowhere.
    std::function<void(LogDebugType, const std::string&, const std::string&, const std::string&, const std::string&)>
        logDebug;
    // The connection monitor has declared the connection lost: no link is dialled until it finds it again.
    std::function<bool()> networkLost;
    // The disconnect dialog, once a known link has stayed unready through every retry.
    std::function<void()> showDisconnectDialog;

private:
    void Release();

    Realtime::RoomClient room_;
    std::string userId_;
    bool online_ = false;
    LinkWalk walk_;
    int holder_ = 0;
    int nextToken_ = 1;
    // Last, so that it stops hearing the room before the room goes.
    std::unique_ptr<RealtimeManager> manager_;
};

}  // namespace Game
