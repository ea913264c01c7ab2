// This game's rules about room keys: the teams, the bots, the start flag and
// the published participants are the master client's to write, and so is a
// player's team; everything else a member writes for itself.
#pragma once

#include "platform/realtime/room_host.h"

namespace Server {

class GameRoomPolicy : public Realtime::RoomPolicy {
public:
    bool MayWriteRoom(const Realtime::Room& room, const Realtime::Actor& writer, const std::string& key,
                      const Realtime::Value& value) override;
    bool MayWritePlayer(const Realtime::Room& room, const Realtime::Actor& writer, const Realtime::Actor& target,
                        const std::string& key, const Realtime::Value& value) override;
};

}  // namespace Server
