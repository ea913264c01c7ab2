// The custom events of a match's room, one byte on the wire: the master hand-shake before the teams are set,
// the rejoin snapshot of a running match, and the likes of the result screen.
#pragma once

#include <cstdint>

namespace Game {

enum RoomEventCode : uint8_t {
    CALL_FOR_MASTER = 1,
    MASTER_ANWSER = 2,
    LOAD_SCENE_SUCCESS = 3,
    EVENT_ID_STATE_REQUEST = 4,
    EVENT_ID_STATE_RESPONSE = 5,
    LIKE = 6,
    UN_LIKE = 7,
};

}  // namespace Game
