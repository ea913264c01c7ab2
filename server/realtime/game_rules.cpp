#include "server/realtime/game_rules.h"

namespace Server {

namespace {

bool MasterOnlyRoomKey(const std::string& key) {
    return key == "SG" || key == "TSG" || key == "DA" || key.find("BOT") != std::string::npos;
}

}  // namespace

bool GameRoomPolicy::MayWriteRoom(const Realtime::Room& room, const Realtime::Actor& writer, const std::string& key,
                                  const Realtime::Value&) {
    if (MasterOnlyRoomKey(key)) return writer.Number == room.Master;
    return true;
}

bool GameRoomPolicy::MayWritePlayer(const Realtime::Room& room, const Realtime::Actor& writer,
                                    const Realtime::Actor& target, const std::string& key,
                                    const Realtime::Value& value) {
    // The master sets teams; a player may only clear its own when it resets.
    if (key == "PT") return writer.Number == room.Master || (writer.Number == target.Number && value.IsNull());
    return writer.Number == target.Number;
}

}  // namespace Server
