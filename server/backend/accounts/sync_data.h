// "SyncData": the offline record a new player uploads at the first log-in. It is the client's own file, so the
// server takes it once, on a player that has neither uploaded nor played, ignores its id, and bounds every value
// by what the offline battles could have earned (Rules::OfflineLimits).
#pragma once

#include <string>
#include <vector>

#include "protocol/account_records.h"
#include "rules/offline_limits.h"

namespace Server {

struct SyncedProfile {
    Protocol::AuthenticationUserData Profile;
    // What was cut down, for the log: "coin 99999 -> 2200".
    std::vector<std::string> Clamped;
};

// The profile the upload gives a new player, `start` being what the player has on the server now. Throws
// std::invalid_argument for an upload without its main player, for a name that is empty, longer than 20 UTF-16
// units or holds control characters, and for an upload with more heroes or skills than there are.
SyncedProfile ClampOfflineRecord(const Protocol::UserDataFakeModel& upload,
                                 const Protocol::AuthenticationUserData& start,
                                 const Rules::OfflineLimits& limits = {});

}  // namespace Server
