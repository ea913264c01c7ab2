/*
 * Finds or makes the player behind a log-in and opens a new session by raising the counter in that
 * player's row. The three log-in paths all end in NextSession, and ResumeSession first compares
 * the caller's number with the stored one. Because the counter lives in the store, opening a
 * session is also what makes the earlier numbers stale.
 */
#include "server/backend/accounts/players.h"

#include <sodium.h>

#include <stdexcept>

namespace Server {

namespace {

// For an unknown player the update changes no row and the query then comes back empty, which is
// where the missing player is noticed.
int64_t NextSession(Transaction& tx, const std::string& playerId) {
    tx.Execute("UPDATE players SET session_number = session_number + 1 WHERE player_id = ?", {playerId});
    auto rows = tx.Query("SELECT session_number FROM players WHERE player_id = ?", {playerId});
    if (rows.empty()) throw StoreError(StoreFault::Constraint, "no player " + playerId);
    return rows[0].Int(0);
}

}  // namespace

std::string NewPlayerId() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
    // 12 random bytes become 24 hex digits; the buffer below has one more byte for the closing
    // zero.
    unsigned char raw[12];
    randombytes_buf(raw, sizeof raw);
    char hex[sizeof raw * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
    return hex;
}

PlayerLogin LogInByDevice(Transaction& tx, const std::string& deviceId, int64_t nowSeconds) {
    PlayerLogin login;
    auto rows = tx.Query("SELECT player_id FROM device_logins WHERE device_id = ?", {deviceId});
    if (rows.empty()) {
        login.PlayerId = NewPlayerId();
        login.NewPlayer = true;
        // The player's row goes in first, so the device row points at a player that exists, and
        // NextSession then has a row to count up.
        tx.Execute("INSERT INTO players (player_id, created_at) VALUES (?, ?)", {login.PlayerId, nowSeconds});
        tx.Execute("INSERT INTO device_logins (device_id, player_id) VALUES (?, ?)", {deviceId, login.PlayerId});
    } else {
        login.PlayerId = rows[0].Text(0);
    }
    login.SessionNumber = NextSession(tx, login.PlayerId);
    // at(0) finds a row here because NextSession has just thrown if there was none.
    login.ClockOffsetMs =
        tx.Query("SELECT clock_offset_ms FROM players WHERE player_id = ?", {login.PlayerId}).at(0).Int(0);
    return login;
}

PlayerLogin LogInPlayer(Transaction& tx, const std::string& playerId) {
    PlayerLogin login;
    login.PlayerId = playerId;
    login.SessionNumber = NextSession(tx, playerId);
    login.ClockOffsetMs = tx.Query("SELECT clock_offset_ms FROM players WHERE player_id = ?", {playerId}).at(0).Int(0);
    return login;
}

std::optional<PlayerLogin> ResumeSession(Transaction& tx, const std::string& playerId, int64_t sessionNumber) {
    auto rows = tx.Query("SELECT session_number, clock_offset_ms FROM players WHERE player_id = ?", {playerId});
    // A number can be resumed once: with 7 stored, resuming 7 opens session 8, and a second
    // attempt with 7 no longer matches and gets nothing.
    if (rows.empty() || rows[0].Int(0) != sessionNumber) return std::nullopt;
    PlayerLogin login;
    login.PlayerId = playerId;
    login.SessionNumber = NextSession(tx, playerId);
    login.ClockOffsetMs = rows[0].Int(1);
    return login;
}

bool PlayerExists(Transaction& tx, const std::string& playerId) {
    return !tx.Query("SELECT 1 FROM players WHERE player_id = ?", {playerId}).empty();
}

void SetClockOffset(Transaction& tx, const std::string& playerId, int64_t offsetMs) {
    // An update that touched no row means that the player does not exist.
    if (tx.Execute("UPDATE players SET clock_offset_ms = ? WHERE player_id = ?", {offsetMs, playerId}) == 0)
        throw std::invalid_argument("no player " + playerId);
}

}  // namespace Server
