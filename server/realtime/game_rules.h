// This game's rules about room keys and events. The teams, the bots, the start flag and the published
// participants are the master client's to write, and so is a player's team; in a match's room (its name begins
// "CrossLobby") every room key is the master's. A match's room is hidden and keeps a dropped player's seat, and
// the room itself once empty, for four minutes whatever its creator asked, and it begins with the game's first
// keys: the trophy value "C0", the start flag "SG" false, the map "MAP", the creation second "TCG" and the bot
// time "TAB" (a creator's own values are kept where they have the right type). A running match's state snapshot is
// taken only from the master, only while a member's request for one waits, and only as bytes of a bounded size.
// Everything else a member writes for itself.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "platform/realtime/room_host.h"
#include "platform/realtime/wire.h"

namespace Server {

// The room events of the game that the server looks into.
inline constexpr uint8_t kStateRequestEvent = 4;
inline constexpr uint8_t kStateSnapshotEvent = 5;
// A whole frame fits the wire's largest blob.
inline constexpr size_t kMaxSnapshotBytes = Realtime::WireLimits::kMaxBytes;
// How long a match's room keeps a dropped player's seat, and itself once empty.
inline constexpr int32_t kMatchRoomTtlMs = 240000;

class GameRoomPolicy : public Realtime::RoomPolicy {
public:
    bool MayWriteRoom(const Realtime::Room& room, const Realtime::Actor& writer, const std::string& key,
                      const Realtime::Value& value) override;
    bool MayWritePlayer(const Realtime::Room& room, const Realtime::Actor& writer, const Realtime::Actor& target,
                        const std::string& key, const Realtime::Value& value) override;
    bool MayRaise(const Realtime::Room& room, const Realtime::Actor& sender,
                  const Realtime::Msg::RaiseEvent& m) override;
    void ShapeNewRoom(Realtime::Room& room) override;

    // The room is gone: whatever it awaited is forgotten.
    void Forget(const std::string& room);

private:
    std::mutex mutex_;
    std::map<std::string, std::set<int32_t>> awaiting_;  // room -> members waiting for a snapshot
};

}  // namespace Server
