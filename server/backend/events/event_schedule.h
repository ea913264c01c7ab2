// The special events the backend runs: the operator's schedule (`fracas-server events ...`), kept in the server's
// settings as one list. Log-ins are told of every event not yet over; an event party queues for a match only
// while its event runs and has more than the last five minutes left, and a ranked, survival or king party only
// while its season does, so that no match is found that would end after its event or season.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/player_records.h"
#include "server/backend/store/store.h"

namespace Server {

// A battle needs more than this left of its event (the game's own rule for an event's last battles).
inline constexpr int64_t kEventLastBattleSeconds = 300;
// Ranked, survival and king queues pause this long before a season ends.
inline constexpr int64_t kSeasonEndPauseSeconds = 300;
// An event may hold its battles in one of the league's nine arenas (content/tables/arenas.yaml); 0 is any.
inline constexpr int32_t kMostEventArena = 9;

// The schedule, in the order the events were added.
std::vector<Protocol::DTSpecialEventModel> ScheduledEvents(Transaction& tx);
// The events whose expiry lies after `nowSeconds`, the ones still to come included.
std::vector<Protocol::DTSpecialEventModel> EventsNotOver(Transaction& tx, int64_t nowSeconds);
// Adds the event, or replaces the one of its id. Throws std::invalid_argument for an id or generator that is not
// a plain id, a type that is no event type, an expiry not after its start, an arena past the league's, or a
// restriction that is none of the hero challenges' (or given to an event that is no hero challenge).
void ScheduleEvent(Transaction& tx, const Protocol::DTSpecialEventModel& event);
// Takes the event off the schedule; false when it was not on it.
bool UnscheduleEvent(Transaction& tx, const std::string& eventId);

// Why a party of this event may not queue now (it is not on the schedule, has not begun, or is within its last
// battles' time); none when it may.
std::optional<std::string> EventClosedReason(Transaction& tx, const std::string& eventId, int64_t nowSeconds);
// Why a ranked, survival or king party may not queue now (the season ends within the pause); none when it may.
std::optional<std::string> SeasonPauseReason(Transaction& tx, int64_t nowSeconds);

}  // namespace Server
