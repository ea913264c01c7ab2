/*
 * Decides which room properties, player properties and events a member may send, and sets up new
 * match rooms. The write checks depend only on their arguments, comparing actor numbers with the
 * room's current master. Event checks also keep state: a state request records its sender under
 * the room's name, and a later snapshot is let through only against that record. Forget drops what
 * is left for a room.
 */
#include "server/realtime/game_rules.h"

#include "server/backend/matchmaking/match_rules.h"
#include "server/backend/matchmaking/matchmaking_queue.h"
#include "server/realtime/ticket.h"

namespace Server {

namespace {

// "BOT" counts anywhere in the key, so "xBOT1" matches, while the other three must match exactly.
bool MasterOnlyRoomKey(const std::string& key) {
    return key == "SG" || key == "TSG" || key == "DA" || key.find("BOT") != std::string::npos;
}

bool MatchRoom(const Realtime::Room& room) { return room.Name.starts_with("CrossLobby"); }

// A snapshot is {frame number, the frame's bytes, the map's id, the seed}.
bool SnapshotShaped(const Realtime::Value& content) {
    // Type and count are checked before any element is indexed, so content of another shape is
    // refused, not read out of range.
    const auto* parts = content.Get<Realtime::ValueArray>();
    if (!parts || parts->size() != 4) return false;
    const auto* frame = (*parts)[1].Get<Realtime::Bytes>();
    const auto* map = (*parts)[2].Get<std::string>();
    return (*parts)[0].Is<int32_t>() && frame && !frame->empty() && frame->size() <= kMaxSnapshotBytes && map &&
           map->size() <= 128 && (*parts)[3].Is<int32_t>();
}

}  // namespace

bool GameRoomPolicy::MayWriteRoom(const Realtime::Room& room, const Realtime::Actor& writer, const std::string& key,
                                  const Realtime::Value&) {
    // The value is ignored, so clearing a key needs the same right as setting it.
    if (MatchRoom(room) || MasterOnlyRoomKey(key)) return writer.Number == room.Master;
    return true;
}

bool GameRoomPolicy::MayWritePlayer(const Realtime::Room& room, const Realtime::Actor& writer,
                                    const Realtime::Actor& target, const std::string& key,
                                    const Realtime::Value& value) {
    // The master sets teams; a player may only clear its own when it resets.
    if (key == "PT") return writer.Number == room.Master || (writer.Number == target.Number && value.IsNull());
    // Apart from "PT", even the master cannot write another player's properties.
    return writer.Number == target.Number;
}

bool GameRoomPolicy::MayRaise(const Realtime::Room& room, const Realtime::Actor& sender,
                              const Realtime::Msg::RaiseEvent& m) {
    std::lock_guard lock(mutex_);
    if (m.Code == kStateRequestEvent) {
        // A set keeps repeated requests from one member as a single wait.
        if (sender.Number != room.Master) awaiting_[room.Name].insert(sender.Number);
        return true;
    }
    if (m.Code != kStateSnapshotEvent) return true;
    // The master answers the members that asked, and only them.
    auto waiting = awaiting_.find(room.Name);
    if (sender.Number != room.Master || waiting == awaiting_.end()) return false;
    if (m.Target != Realtime::EventTarget::Actors || m.Actors.empty()) return false;
    // Everything is checked before anything is erased, so a refused snapshot leaves the waits
    // intact. With 2 and 3 waiting, a snapshot to 2 and 5 is refused whole; one to 2 alone passes
    // and leaves 3.
    for (int32_t actor : m.Actors)
        if (!waiting->second.contains(actor)) return false;
    if (!SnapshotShaped(m.Content)) return false;
    for (int32_t actor : m.Actors) waiting->second.erase(actor);
    if (waiting->second.empty()) awaiting_.erase(waiting);
    return true;
}

void GameRoomPolicy::ShapeNewRoom(Realtime::Room& room) {
    if (!MatchRoom(room)) return;
    room.Options.PlayerTtlMs = kMatchRoomTtlMs;
    room.Options.EmptyRoomTtlMs = kMatchRoomTtlMs;
    room.Options.IsVisible = false;
    room.Options.LobbyProperties = {"C0"};
    // Room for every place of the match, whatever the creator asked: fewer would shut a participant out.
    if (auto mode = InGameModeOfRoom(room.Name)) room.Options.MaxPlayers = static_cast<uint8_t>(PlacesOf(*mode).Places);
    // Keeps an int32 the creator supplied; a missing or differently typed value gets the default.
    auto first = [&room](const std::string& key, int32_t value) {
        auto it = room.Props.find(key);
        if (it == room.Props.end() || !it->second.Is<int32_t>()) room.Props[key] = Realtime::Value(value);
    };
    first("C0", 0);
    first("MAP", 1);
    first("TCG", static_cast<int32_t>(UnixNow()));
    first("TAB", 0);
    // A match begins unstarted, whoever says otherwise.
    room.Props["SG"] = Realtime::Value(false);
}

// Waits are keyed by name, so leftovers would carry over to a later room of the same name.
void GameRoomPolicy::Forget(const std::string& room) {
    std::lock_guard lock(mutex_);
    awaiting_.erase(room);
}

}  // namespace Server
