/*
 * The whole schedule is one JSON list in a single row of server_settings, so each change reads the
 * list, edits it in memory and writes all of it back in the caller's transaction. ScheduledEvents
 * does the reading and Write the storing, and the other functions build on them. The two reason
 * functions judge the clock they are given, not one of their own, and answer with a text for the
 * refusal or none when queueing may go on.
 */
#include "server/backend/events/event_schedule.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "protocol/records.h"
#include "server/backend/accounts/game_version.h"
#include "server/backend/events/event_records.h"

namespace Server {

namespace {

// Renaming this would make an existing schedule look empty, since a missing row reads as no
// events.
constexpr const char* kScheduleSetting = "special_events";

// The size counts bytes, so a letter of several UTF-8 bytes uses up more than one of the 64. Bytes
// from 0x80 up are accepted: taken as unsigned char they stay above 0x20 instead of turning
// negative.
bool PlainId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(),
                       [](unsigned char c) { return c > 0x20 && c != 0x7f && c != '.' && c != '_'; });
}

// Replaces the stored list as a whole, so the caller must pass every event that is to remain, not
// just the changed one.
void Write(Transaction& tx, const std::vector<Protocol::DTSpecialEventModel>& events) {
    Base::JsonValue list = Base::JsonValue::MakeArray();
    for (const auto& event : events) list.Push(Protocol::WriteRecord(event));
    tx.Execute(
        "INSERT INTO server_settings (name, value) VALUES (?, ?) ON CONFLICT (name) DO UPDATE SET value = "
        "excluded.value",
        {std::string(kScheduleSetting), list.ToText()});
}

}  // namespace

std::vector<Protocol::DTSpecialEventModel> ScheduledEvents(Transaction& tx) {
    std::vector<Protocol::DTSpecialEventModel> out;
    auto rows = tx.Query("SELECT value FROM server_settings WHERE name = ?", {std::string(kScheduleSetting)});
    if (rows.empty()) return out;
    // Only this file writes the setting; a list that does not read is a damaged store, not a player's fault.
    const Base::JsonValue list = Base::ParseJson(rows[0].Text(0));
    for (const Base::JsonValue& entry : list.AsArray())
        out.push_back(Protocol::ReadRecord<Protocol::DTSpecialEventModel>(entry));
    return out;
}

std::vector<Protocol::DTSpecialEventModel> EventsNotOver(Transaction& tx, int64_t nowSeconds) {
    auto events = ScheduledEvents(tx);
    // An event is over at its very expiry second: with expireTime 1000 it is kept at 999 and
    // dropped at 1000.
    std::erase_if(events, [&](const Protocol::DTSpecialEventModel& e) {
        return e.expireTime <= static_cast<double>(nowSeconds);
    });
    return events;
}

void ScheduleEvent(Transaction& tx, const Protocol::DTSpecialEventModel& event) {
    if (!PlainId(event.id) || !PlainId(event.generatorId))
        throw std::invalid_argument("an event's id and generator are 1 to 64 characters without '.', '_' or spaces");
    if (event.eventType != "esport" && event.eventType != "hero_challenge")
        throw std::invalid_argument("an event's type is esport or hero_challenge, not " + event.eventType);
    if (!(event.expireTime > event.startTime)) throw std::invalid_argument("an event ends after it starts");
    if (event.eventArena < 0 || event.eventArena > kMostEventArena)
        throw std::invalid_argument("an event's arena is 1 to " + std::to_string(kMostEventArena) + ", or 0 for any");
    if (!Base::EnumName(event.heroAndSkillRestriction))
        throw std::invalid_argument("an event's restriction is none or one of the hero challenges'");
    if (event.heroAndSkillRestriction != Protocol::EventHeroAndSkillRestrictionType::NONE &&
        event.eventType != "hero_challenge")
        throw std::invalid_argument("only a hero challenge restricts its heroes and skills");
    // Every check comes before this read, so a refused event leaves the schedule as it was.
    auto events = ScheduledEvents(tx);
    // An event of a known id is replaced where it stands and keeps its place in the order; a new
    // one goes to the end.
    auto same = std::find_if(events.begin(), events.end(), [&](const auto& e) { return e.id == event.id; });
    if (same != events.end()) {
        *same = event;
    } else {
        events.push_back(event);
    }
    Write(tx, events);
}

bool UnscheduleEvent(Transaction& tx, const std::string& eventId) {
    auto events = ScheduledEvents(tx);
    // An unknown id returns here, before the list is rewritten or a battle limit is touched.
    if (std::erase_if(events, [&](const auto& e) { return e.id == eventId; }) == 0) return false;
    Write(tx, events);
    // The limit is set by event id apart from the list; left in place, it would apply to a later
    // event scheduled under the same id.
    SetEventBattleLimit(tx, eventId, std::nullopt);
    return true;
}

std::optional<std::string> EventClosedReason(Transaction& tx, const std::string& eventId, int64_t nowSeconds) {
    const auto events = ScheduledEvents(tx);
    auto event = std::find_if(events.begin(), events.end(), [&](const auto& e) { return e.id == eventId; });
    if (event == events.end()) return fmt::format("no event {} is on the schedule", eventId);
    const auto now = static_cast<double>(nowSeconds);
    if (now < event->startTime)
        return fmt::format("the event {} begins in {} s", eventId, static_cast<int64_t>(event->startTime - now));
    // The game refuses a battle with 300 s or less left; the server agrees to the second.
    if (event->expireTime - now <= static_cast<double>(kEventLastBattleSeconds))
        return fmt::format("the event {} ends in {} s, too soon for a battle", eventId,
                           std::max<int64_t>(0, static_cast<int64_t>(event->expireTime - now)));
    return std::nullopt;
}

std::optional<std::string> SeasonPauseReason(Transaction& tx, int64_t nowSeconds) {
    // Exactly 300 s left still lets a party queue and 299 s pauses it, unlike the event check
    // above, which already refuses at 300.
    const auto left = static_cast<int64_t>(CurrentSeason(tx, nowSeconds).seasonTimeExpire) - nowSeconds;
    // The game's own check stops a search with 299 s or less left.
    if (left >= kSeasonEndPauseSeconds) return std::nullopt;
    return fmt::format("the season ends in {} s: its queues are paused until the next one begins", left);
}

}  // namespace Server
