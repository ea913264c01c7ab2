// Players and their log-ins, as rows of the store. Each log-in takes the next session number of its player,
// so that the store alone says which session is the newest: older ones are ended and their tokens refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/backend/store/store.h"

namespace Server {

struct PlayerLogin {
    std::string PlayerId;
    bool NewPlayer = false;
    int64_t SessionNumber = 0;
    int64_t ClockOffsetMs = 0;
};

// A fresh player id: 24 hex digits from the system's random source.
std::string NewPlayerId();

// The player of the device, made on its first log-in; a new session either way.
PlayerLogin LogInByDevice(Transaction& tx, const std::string& deviceId, int64_t nowSeconds);
// A new session of an existing player (a log-in by credentials or a provider); StoreError when there is none.
PlayerLogin LogInPlayer(Transaction& tx, const std::string& playerId);
// A new session of a player whose newest session is `sessionNumber`; none when that session has ended (a later
// log-in came) or the player is gone.
std::optional<PlayerLogin> ResumeSession(Transaction& tx, const std::string& playerId, int64_t sessionNumber);

bool PlayerExists(Transaction& tx, const std::string& playerId);
// The offset the admin's time tools set on the player's clock.
void SetClockOffset(Transaction& tx, const std::string& playerId, int64_t offsetMs);

}  // namespace Server
