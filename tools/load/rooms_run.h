// Full rooms on a real relay: each room holds twelve room clients on loopback, the first starts the match with a
// twelve-player configuration and every client sends its slot's inputs of a recorded match, sixty ticks a second,
// as the game's runner would; the relay fixes the ticks, confirms them to everybody and, with verification on,
// re-simulates every room as it goes. The run reports how many rooms kept the relay's pace and what the relay's
// thread and the server's other threads spent, so that the rooms one relay core holds are measured, not guessed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/base/json_value.h"
#include "platform/realtime/room_client.h"

namespace Load {

struct RoomsPlan {
    Realtime::ServerAddress server;
    // The server's data folder, whose ticket keys sign the clients' tickets.
    std::filesystem::path keysFolder;
    // The built content (sim/assets.json and maps/) the recorded match is played from.
    std::filesystem::path content;
    int rooms = 10;
    // The rooms open one after another over this many seconds, so that their starts do not all fall together.
    double spreadSeconds = 5;
    // Measured once every room has started, for this long.
    double seconds = 20;
    // The server's process: its threads' processor time is read from /proc (0: not measured).
    int serverPid = 0;
    std::string runTag = "load";
};

struct RoomsFigures {
    int roomsStarted = 0;
    int roomsKeptPace = 0;  // confirmed at least 95 % of the ticks the measure lasted
    double seconds = 0;
    double confirmedPerSecondMin = 0, confirmedPerSecondMean = 0;
    double relayCores = -1;  // the server's main thread, which serves the network and the relay
    double otherCores = -1;  // its other threads: the verifiers, the store, the backend
    int64_t malformed = 0;   // confirmed-tick packets the clients refused
    std::string failure;     // why the run stopped short; empty when it ran

    double RoomsPerRelayCore() const { return relayCores > 0 ? roomsKeptPace / relayCores : 0; }
    Base::JsonValue ToJson() const;
};

// Runs the plan to its end on the calling thread; bounded by the opening's time-outs and the measure.
RoomsFigures RunRooms(const RoomsPlan& plan);

}  // namespace Load
