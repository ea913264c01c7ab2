/*
 * Keeps the accepted client versions, the maintenance end and a moved season end as text rows of
 * server_settings, and turns them back into what clients are told. The setters overwrite one named
 * row each, and the readers parse it at each call, so a change shows at the next read. Seasons are
 * computed from the fixed calendar, and the stored row only bends the result around the one season
 * whose end was moved.
 */
#include "server/backend/accounts/game_version.h"

#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace Server {

namespace {

std::optional<std::string> Setting(Transaction& tx, const std::string& name) {
    auto rows = tx.Query("SELECT value FROM server_settings WHERE name = ?", {name});
    if (rows.empty()) return std::nullopt;
    return rows[0].Text(0);
}

void Put(Transaction& tx, const std::string& name, const std::string& value) {
    tx.Execute(
        "INSERT INTO server_settings (name, value) VALUES (?, ?) ON CONFLICT (name) DO UPDATE SET value = "
        "excluded.value",
        {name, value});
}

Protocol::DTSeasonInfoModel Told(const SeasonSpan& span) {
    Protocol::DTSeasonInfoModel season;
    season.id = std::to_string(span.number);
    season.seasonTimeExpire = static_cast<double>(span.endsAt);
    return season;
}

}  // namespace

Protocol::GameVersion ReadGameVersion(Transaction& tx, int64_t nowSeconds) {
    Protocol::GameVersion out;
    const std::optional<std::string> listed = Setting(tx, "accepted_versions");
    // Until the operator lists versions, the server takes the game it was built with: the game a player's own
    // server comes with plays on it from the first start.
    if (!listed) out.listVersion.push_back(Protocol::kBuiltClientVersion);
    // An empty list that was stored counts as listed: the loop below adds nothing and no version
    // is accepted.
    const std::string list = listed.value_or(std::string());
    std::size_t at = 0;
    // For "12,15" the first comma is at 2, so 12 is taken and `at` becomes 3; no further comma is
    // found, 15 is taken and `at` becomes 6, past the end. std::stoi throws on an empty or
    // non-numeric piece, so the row must keep the form SetAcceptedVersions writes.
    while (at < list.size()) {
        std::size_t comma = list.find(',', at);
        if (comma == std::string::npos) comma = list.size();
        out.listVersion.push_back(std::stoi(list.substr(at, comma - at)));
        at = comma + 1;
    }
    const std::string until = Setting(tx, "maintenance_until").value_or(std::string());
    out.timeExpire = until.empty() ? 0 : std::stoll(until);
    out.isMaintenance = out.timeExpire > nowSeconds;
    // A window that has passed is reported as 0, the same as one never set.
    if (!out.isMaintenance) out.timeExpire = 0;
    return out;
}

void SetAcceptedVersions(Transaction& tx, const std::vector<int32_t>& versions) {
    std::string list;
    for (int32_t version : versions) {
        if (version < 0) throw std::invalid_argument("a version is a whole number of 0 or more");
        if (!list.empty()) list += ",";
        list += std::to_string(version);
    }
    Put(tx, "accepted_versions", list);
}

void SetMaintenance(Transaction& tx, int64_t until) { Put(tx, "maintenance_until", std::to_string(until)); }

SeasonSpan SeasonOf(int64_t nowSeconds, const std::optional<SeasonEnd>& moved) {
    // Times before the first season are held at index 0, where the division would otherwise give
    // negative indexes.
    const int64_t index = nowSeconds < kFirstSeasonStart ? 0 : (nowSeconds - kFirstSeasonStart) / kSeasonSeconds;
    const auto calendar = [](int64_t at) { return kFirstSeasonStart + at * kSeasonSeconds; };
    SeasonSpan span{index + 1, calendar(index), calendar(index + 1)};
    // A moved end holds for its season and the one after it, which begins there. Its season may be one the
    // calendar has not reached: an end moved before it began that season early.
    if (moved && index >= moved->seasonIndex - 1 && index <= moved->seasonIndex + 1) {
        // Say season 1 (index 0) is moved to end on day 20. On day 10 it still runs; on day 22
        // season 2 runs from day 20 to day 56, its calendar end; from day 56 the index is 2 and
        // the calendar rules again.
        if (nowSeconds < moved->endsAt) {
            span = {moved->seasonIndex + 1, moved->beganAt > 0 ? moved->beganAt : calendar(moved->seasonIndex),
                    moved->endsAt};
        } else {
            span = {moved->seasonIndex + 2, moved->endsAt, calendar(moved->seasonIndex + 2)};
        }
    }
    return span;
}

Protocol::DTSeasonInfoModel CurrentSeason(int64_t nowSeconds, const std::optional<SeasonEnd>& moved) {
    return Told(SeasonOf(nowSeconds, moved));
}

SeasonSpan SeasonOf(Transaction& tx, int64_t nowSeconds) {
    std::istringstream text(Setting(tx, "season_end").value_or(std::string()));
    SeasonEnd moved;
    if (!(text >> moved.seasonIndex >> moved.endsAt)) return SeasonOf(nowSeconds, std::nullopt);
    if (!(text >> moved.beganAt)) moved.beganAt = 0;
    return SeasonOf(nowSeconds, moved);
}

Protocol::DTSeasonInfoModel CurrentSeason(Transaction& tx, int64_t nowSeconds) {
    return Told(SeasonOf(tx, nowSeconds));
}

void SetSeasonEnd(Transaction& tx, int64_t nowSeconds, int64_t endsAt) {
    if (endsAt <= nowSeconds) throw std::invalid_argument("the season's end must lie ahead");
    if (endsAt > nowSeconds + kSeasonSeconds) throw std::invalid_argument("the season's end lies within a season");
    // Read before the row is replaced, because an earlier move may have started this season off
    // the calendar, and its true start must be carried into the new row.
    const SeasonSpan running = SeasonOf(tx, nowSeconds);
    Put(tx, "season_end",
        std::to_string(running.number - 1) + " " + std::to_string(endsAt) + " " + std::to_string(running.beganAt));
}

void ClearSeasonEnd(Transaction& tx) { tx.Execute("DELETE FROM server_settings WHERE name = 'season_end'"); }

}  // namespace Server
