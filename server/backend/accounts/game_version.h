// The client versions the server accepts and its maintenance window, set by the operator's commands
// (`fracas-server versions ...`, `fracas-server maintenance ...`) and given with every log-in.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/account_records.h"
#include "server/backend/store/store.h"

namespace Server {

// The versions listed by the operator; the version the server was built with while none were ever listed.
Protocol::GameVersion ReadGameVersion(Transaction& tx, int64_t nowSeconds);
// Throws std::invalid_argument for a negative version.
void SetAcceptedVersions(Transaction& tx, const std::vector<int32_t>& versions);
// Maintenance until `until` (Unix seconds); 0 ends it.
void SetMaintenance(Transaction& tx, int64_t until);

// Seasons last four weeks, numbered from 1 from the first one's start (Monday 2026-01-05, 00:00 UTC); the season
// of a time before it is the first.
inline constexpr int64_t kFirstSeasonStart = 1767571200;
inline constexpr int64_t kSeasonSeconds = 28 * 86400;

// The operator may move the end of the running season (`fracas-server season end MINUTES`): that season (its
// number less one, `seasonIndex`) then ends at `endsAt`, and the next one runs from there to its own end on the
// calendar. `beganAt` is when that season began, 0 for its day on the calendar.
struct SeasonEnd {
    int64_t seasonIndex = 0;
    int64_t endsAt = 0;
    int64_t beganAt = 0;
};
// The season of a time: its number (from 1), when it began and when it ends (Unix seconds). The first season
// begins on the calendar even for a time before it.
struct SeasonSpan {
    int64_t number = 1;
    int64_t beganAt = 0;
    int64_t endsAt = 0;
};
SeasonSpan SeasonOf(int64_t nowSeconds, const std::optional<SeasonEnd>& moved = std::nullopt);
// The season of now, with the operator's moved end.
SeasonSpan SeasonOf(Transaction& tx, int64_t nowSeconds);
Protocol::DTSeasonInfoModel CurrentSeason(int64_t nowSeconds, const std::optional<SeasonEnd>& moved = std::nullopt);
Protocol::DTSeasonInfoModel CurrentSeason(Transaction& tx, int64_t nowSeconds);
// Moves the end of the season of now to `endsAt`. Throws std::invalid_argument for an end that is not after now,
// or one more than a season away.
void SetSeasonEnd(Transaction& tx, int64_t nowSeconds, int64_t endsAt);
// Gives the seasons back to the calendar.
void ClearSeasonEnd(Transaction& tx);

}  // namespace Server
