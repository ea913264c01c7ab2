/*
 * Keeps the stages of a battle end in SQL, inside the transaction the caller passes in; nothing
 * here commits. HoldBattleEnd keeps a report until its room has a verified outcome or a reason why
 * there is none, or until it has waited too long; SettleableBattleEnds then offers it and
 * ReleaseBattleEnd removes it. RecordPayment keeps the reply, and flags on that row let titles and
 * likes be counted afterwards. The remaining functions read the match's own row, the player's
 * statistics and the battle log.
 */
#include "server/backend/battle/battle_store.h"

#include "platform/base/json_value.h"
#include "protocol/records.h"

namespace Server {

namespace {

int32_t Int32(const SqlRow& row, std::size_t i) { return static_cast<int32_t>(row.Int(i)); }

}  // namespace

void StoreVerifiedMatch(Transaction& tx, const VerifiedMatch& match, int64_t nowSeconds) {
    const int64_t added = tx.Execute(
        "INSERT INTO verified_matches (room, in_game_mode, end_tick, tick_rate, score_blue, score_red, verified_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (room) DO NOTHING",
        {match.room, int64_t{match.inGameMode}, int64_t{match.endTick}, int64_t{match.tickRate},
         int64_t{match.scoreBlue}, int64_t{match.scoreRed}, nowSeconds});
    // The room is already stored, and the first outcome stands. Going on could add players of a
    // second outcome to the first one's room, since the insert below skips only player ids already
    // there.
    if (added == 0) return;
    for (const VerifiedPlayer& p : match.players)
        tx.Execute(
            "INSERT INTO verified_players (room, player_id, slot, team, place, result, hero, kills, deaths, assists, "
            "stars, super_star, mvp, max_consecutive_kill) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON "
            "CONFLICT (room, player_id) DO NOTHING",
            {match.room, p.playerId, int64_t{p.slot}, int64_t{p.team}, int64_t{p.place}, int64_t{p.result},
             int64_t{p.hero}, int64_t{p.kills}, int64_t{p.deaths}, int64_t{p.assists}, int64_t{p.stars},
             int64_t{p.superStar ? 1 : 0}, int64_t{p.mvp ? 1 : 0}, int64_t{p.maxConsecutiveKill}});
}

std::optional<VerifiedMatch> ReadVerifiedMatch(Transaction& tx, const std::string& room) {
    auto rows = tx.Query(
        "SELECT in_game_mode, end_tick, tick_rate, score_blue, score_red FROM verified_matches WHERE room = ?", {room});
    if (rows.empty()) return std::nullopt;
    VerifiedMatch match;
    match.room = room;
    match.inGameMode = Int32(rows[0], 0);
    match.endTick = Int32(rows[0], 1);
    match.tickRate = Int32(rows[0], 2);
    match.scoreBlue = Int32(rows[0], 3);
    match.scoreRed = Int32(rows[0], 4);
    for (const SqlRow& row : tx.Query("SELECT player_id, slot, team, place, result, hero, kills, deaths, assists, "
                                      "stars, super_star, mvp, max_consecutive_kill FROM verified_players WHERE "
                                      "room = ? ORDER BY slot",
                                      {room})) {
        VerifiedPlayer p;
        p.playerId = row.Text(0);
        p.slot = Int32(row, 1);
        p.team = Int32(row, 2);
        p.place = Int32(row, 3);
        p.result = Int32(row, 4);
        p.hero = Int32(row, 5);
        p.kills = Int32(row, 6);
        p.deaths = Int32(row, 7);
        p.assists = Int32(row, 8);
        p.stars = Int32(row, 9);
        p.superStar = row.Int(10) != 0;
        p.mvp = row.Int(11) != 0;
        p.maxConsecutiveKill = Int32(row, 12);
        match.players.push_back(std::move(p));
    }
    return match;
}

// A row here ends the room's wait as a verified outcome does: SettleableBattleEnds can offer its
// held ends, and RoomsAwaitingOutcome stops listing it. The first reason given is kept.
void StoreUnverifiableMatch(Transaction& tx, const std::string& room, const std::string& reason, int64_t nowSeconds) {
    tx.Execute(
        "INSERT INTO unverifiable_matches (room, reason, failed_at) VALUES (?, ?, ?) ON CONFLICT (room) DO NOTHING",
        {room, reason, nowSeconds});
}

std::optional<std::string> UnverifiableReason(Transaction& tx, const std::string& room) {
    auto rows = tx.Query("SELECT reason FROM unverifiable_matches WHERE room = ?", {room});
    if (rows.empty()) return std::nullopt;
    return rows[0].Text(0);
}

namespace {

HeldBattleEnd HeldOf(const SqlRow& row) {
    return {.playerId = row.Text(0),
            .room = row.Text(1),
            .grantKey = row.Text(2),
            .report = row.Text(3),
            .receivedAt = row.Int(4)};
}

}  // namespace

// True only when this call added the row. A repeated report changes nothing: the first text, grant
// key and time stay, so sending it again does not put off the moment it expires.
bool HoldBattleEnd(Transaction& tx, const HeldBattleEnd& held) {
    return tx.Execute(
               "INSERT INTO held_battle_ends (player_id, room, grant_key, report, received_at) VALUES (?, ?, ?, ?, ?) "
               "ON CONFLICT (player_id, room) DO NOTHING",
               {held.playerId, held.room, held.grantKey, held.report, held.receivedAt}) > 0;
}

std::optional<HeldBattleEnd> FindHeldBattleEnd(Transaction& tx, const std::string& playerId, const std::string& room) {
    auto rows = tx.Query(
        "SELECT player_id, room, grant_key, report, received_at FROM held_battle_ends WHERE player_id = ? AND "
        "room = ?",
        {playerId, room});
    if (rows.empty()) return std::nullopt;
    return HeldOf(rows[0]);
}

// An end is offered once its room has an outcome or a reason for having none, or when it was
// received at or before `expiredBefore`. Ends that reached kMostSettleFailures are passed over but
// stay in the table, so one that keeps failing cannot hold up the oldest-first queue for good.
std::vector<HeldBattleEnd> SettleableBattleEnds(Transaction& tx, int64_t expiredBefore, int64_t most) {
    const std::string sql =
        "SELECT player_id, room, grant_key, report, received_at FROM held_battle_ends h WHERE settle_failures < ? "
        "AND (received_at <= ? OR EXISTS (SELECT 1 FROM verified_matches v WHERE v.room = h.room) OR EXISTS (SELECT "
        "1 FROM unverifiable_matches u WHERE u.room = h.room)) ORDER BY received_at LIMIT ?" +
        std::string(tx.TakeRowsClause());
    std::vector<HeldBattleEnd> held;
    for (const SqlRow& row : tx.Query(sql, {kMostSettleFailures, expiredBefore, most})) held.push_back(HeldOf(row));
    return held;
}

// The new count is read back in the same transaction, so it includes this failure; 0 means the row
// is gone. A rollback would undo the count too, so it needs a transaction apart from one that the
// failed settling rolls back.
int64_t CountSettleFailure(Transaction& tx, const std::string& playerId, const std::string& room) {
    tx.Execute("UPDATE held_battle_ends SET settle_failures = settle_failures + 1 WHERE player_id = ? AND room = ?",
               {playerId, room});
    const auto rows =
        tx.Query("SELECT settle_failures FROM held_battle_ends WHERE player_id = ? AND room = ?", {playerId, room});
    return rows.empty() ? 0 : rows.front().Int(0);
}

bool ReleaseBattleEnd(Transaction& tx, const std::string& playerId, const std::string& room) {
    return tx.Execute("DELETE FROM held_battle_ends WHERE player_id = ? AND room = ?", {playerId, room}) > 0;
}

// A room with ten held ends comes out once. Age and failure count play no part: a room qualifies
// while it has a held end and neither an outcome nor a reason for having none.
std::vector<std::string> RoomsAwaitingOutcome(Transaction& tx, int64_t most) {
    std::vector<std::string> rooms;
    for (const SqlRow& row : tx.Query(
             "SELECT DISTINCT room FROM held_battle_ends h WHERE NOT EXISTS (SELECT 1 FROM verified_matches v WHERE "
             "v.room = h.room) AND NOT EXISTS (SELECT 1 FROM unverifiable_matches u WHERE u.room = h.room) ORDER BY "
             "room LIMIT ?",
             {most}))
        rooms.push_back(row.Text(0));
    return rooms;
}

bool MatchedRoom(Transaction& tx, const std::string& room) {
    return !tx.Query("SELECT 1 FROM matches WHERE room = ?", {room}).empty();
}

// False for a room with no match row as well as for an ordinary match; MatchedRoom tells the two
// apart.
bool CustomMatchRoom(Transaction& tx, const std::string& room) {
    return !tx.Query("SELECT 1 FROM matches WHERE room = ? AND custom != 0", {room}).empty();
}

std::optional<int32_t> MatchPartyMode(Transaction& tx, const std::string& room) {
    auto rows = tx.Query("SELECT game_mode FROM matches WHERE room = ?", {room});
    if (rows.empty() || rows[0].Int(0) < 0) return std::nullopt;
    return static_cast<int32_t>(rows[0].Int(0));
}

// A stored text of "none" or an empty one counts as no event, the same as a room with no row.
std::optional<std::string> MatchEventId(Transaction& tx, const std::string& room) {
    auto rows = tx.Query("SELECT event_id FROM matches WHERE room = ?", {room});
    if (rows.empty() || rows[0].Text(0) == "none" || rows[0].Text(0).empty()) return std::nullopt;
    return rows[0].Text(0);
}

std::optional<BattlePayment> FindPayment(Transaction& tx, const std::string& playerId, const std::string& room) {
    auto rows = tx.Query("SELECT reply, titles_counted FROM battle_payments WHERE player_id = ? AND room = ?",
                         {playerId, room});
    if (rows.empty()) return std::nullopt;
    return BattlePayment{room, rows[0].Text(0), rows[0].Int(1) != 0};
}

// Titles start uncounted, which is what lets TitlesAwaiting find the payment. Unlike the inserts
// for matches and held ends, this one has no ON CONFLICT clause, so a second row for the same
// player and room is not quietly skipped.
void RecordPayment(Transaction& tx, const std::string& playerId, const std::string& room, const std::string& reply,
                   int64_t nowSeconds, bool unseen) {
    tx.Execute(
        "INSERT INTO battle_payments (player_id, room, reply, titles_counted, paid_at, unseen) VALUES (?, ?, ?, 0, ?, "
        "?)",
        {playerId, room, reply, nowSeconds, int64_t{unseen ? 1 : 0}});
}

int32_t UnseenPaymentsSince(Transaction& tx, const std::string& playerId, int64_t sinceSeconds) {
    auto rows = tx.Query("SELECT COUNT(*) FROM battle_payments WHERE player_id = ? AND unseen = 1 AND paid_at >= ?",
                         {playerId, sinceSeconds});
    return rows.empty() ? 0 : static_cast<int32_t>(rows[0].Int(0));
}

// The newest uncounted payment is taken. After MarkTitlesCounted has marked it, the next call
// gives an older uncounted one, if the window still holds one.
std::optional<BattlePayment> TitlesAwaiting(Transaction& tx, const std::string& playerId, int64_t sinceSeconds) {
    auto rows = tx.Query(
        "SELECT room, reply FROM battle_payments WHERE player_id = ? AND titles_counted = 0 AND paid_at >= ? "
        "ORDER BY paid_at DESC LIMIT 1",
        {playerId, sinceSeconds});
    if (rows.empty()) return std::nullopt;
    return BattlePayment{rows[0].Text(0), rows[0].Text(1), false};
}

// Belongs in the transaction that writes the titles to the statistics: if one were kept without
// the other, titles could be counted twice or lost.
void MarkTitlesCounted(Transaction& tx, const std::string& playerId, const std::string& room) {
    tx.Execute("UPDATE battle_payments SET titles_counted = 1 WHERE player_id = ? AND room = ?", {playerId, room});
}

// Likes have a flag of their own, so the titles and likes of one battle can be counted in either
// order.
std::optional<BattlePayment> LikesAwaiting(Transaction& tx, const std::string& playerId, int64_t sinceSeconds) {
    auto rows = tx.Query(
        "SELECT room, reply FROM battle_payments WHERE player_id = ? AND likes_counted = 0 AND paid_at >= ? "
        "ORDER BY paid_at DESC LIMIT 1",
        {playerId, sinceSeconds});
    if (rows.empty()) return std::nullopt;
    return BattlePayment{rows[0].Text(0), rows[0].Text(1), false};
}

void CountLikes(Transaction& tx, const std::string& playerId, const std::string& room, int32_t likes) {
    tx.Execute("UPDATE battle_payments SET likes_counted = 1 WHERE player_id = ? AND room = ?", {playerId, room});
    // Adds to the stored sum inside SQL: 7 likes and 3 new ones make 10, and a player without a
    // row starts with 3. `excluded` is the row the insert tried to add.
    tx.Execute(
        "INSERT INTO player_match_stats (player_id, likes) VALUES (?, ?) "
        "ON CONFLICT (player_id) DO UPDATE SET likes = player_match_stats.likes + excluded.likes",
        {playerId, int64_t{likes}});
}

int32_t ReadLikes(Transaction& tx, const std::string& playerId) {
    auto rows = tx.Query("SELECT likes FROM player_match_stats WHERE player_id = ?", {playerId});
    return rows.empty() ? 0 : Int32(rows[0], 0);
}

// Fills just these six fields. Battles, wins and defeats keep what the caller put in `stats`, as
// does the whole record when the player has no row.
void ReadMatchStats(Transaction& tx, const std::string& playerId, Protocol::PlayerMatchInfo& stats) {
    auto rows = tx.Query(
        "SELECT win_streak, cur_win_streak, cur_wsm_rank, mvp, triple_kill, mega_kill FROM player_match_stats "
        "WHERE player_id = ?",
        {playerId});
    if (rows.empty()) return;
    stats.winStreak = Int32(rows[0], 0);
    stats.curWinSK = Int32(rows[0], 1);
    stats.curWSMRank = Int32(rows[0], 2);
    stats.mvp = Int32(rows[0], 3);
    stats.tripleKill = Int32(rows[0], 4);
    stats.megaKill = Int32(rows[0], 5);
}

// The insert makes sure there is a row to update, and the update leaves `likes` alone, which
// CountLikes keeps. Values are overwritten, not added, so `stats` should build on what
// ReadMatchStats gave in the same transaction.
void WriteMatchStats(Transaction& tx, const std::string& playerId, const Protocol::PlayerMatchInfo& stats) {
    tx.Execute("INSERT INTO player_match_stats (player_id) VALUES (?) ON CONFLICT (player_id) DO NOTHING", {playerId});
    tx.Execute(
        "UPDATE player_match_stats SET win_streak = ?, cur_win_streak = ?, cur_wsm_rank = ?, mvp = ?, triple_kill = ?, "
        "mega_kill = ? WHERE player_id = ?",
        {int64_t{stats.winStreak}, int64_t{stats.curWinSK}, int64_t{stats.curWSMRank}, int64_t{stats.mvp},
         int64_t{stats.tripleKill}, int64_t{stats.megaKill}, playerId});
}

void AddBattleLog(Transaction& tx, const std::string& playerId, const std::string& room,
                  const Protocol::BattleLogModel& entry, int64_t nowSeconds) {
    tx.Execute(
        "INSERT INTO battle_logs (player_id, room, ended_at, entry) VALUES (?, ?, ?, ?) ON CONFLICT (player_id, room) "
        "DO NOTHING",
        {playerId, room, nowSeconds, Protocol::WriteRecord(entry).ToText()});
    // Only the newest are kept.
    auto rows =
        tx.Query("SELECT room FROM battle_logs WHERE player_id = ? ORDER BY ended_at DESC, room DESC", {playerId});
    // Rows come newest first, so those from index kBattleLogKept on are the oldest; the room name
    // settles ties within a second. If 3 were kept, a fourth battle would delete the row at index
    // 3.
    for (std::size_t i = kBattleLogKept; i < rows.size(); ++i)
        tx.Execute("DELETE FROM battle_logs WHERE player_id = ? AND room = ?", {playerId, rows[i].Text(0)});
}

Protocol::DTPlayerBattleLogModel ReadBattleLog(Transaction& tx, const std::string& playerId) {
    Protocol::DTPlayerBattleLogModel log;
    for (const SqlRow& row :
         tx.Query("SELECT entry FROM battle_logs WHERE player_id = ? ORDER BY ended_at DESC, room DESC", {playerId}))
        log.listNew.push_back(Protocol::ReadRecord<Protocol::BattleLogModel>(Base::ParseJson(row.Text(0))));
    return log;
}

}  // namespace Server
