/*
 * Holds the SQL behind the home requests; the functions work in the caller's transaction, so a
 * handler's checks and writes stand or fall together. Balances and the ranked key cap live in
 * player_profiles, whose row is created before it is changed, because an UPDATE on a missing row
 * would change nothing and report no error. Other modes' caps, key periods, video counts and gifts
 * have tables of their own. A mail is kept as JSON beside columns copied from it for searching and
 * sorting, so both have to be written together.
 */
#include "server/backend/home/home_store.h"

#include <algorithm>

#include <limits>

#include "platform/base/json_value.h"
#include "protocol/records.h"
#include "server/backend/store/idempotency.h"

namespace Server {

namespace {

// The game mode whose key cap is a column of the profile; other modes have rows in mode_key_caps.
constexpr int32_t kRanked = 0;
// How many milliseconds on a mail may move for a free time stamp before the store gives up.
constexpr int kMailStampTries = 1000;

// Throws rather than letting the cast wrap: a stored 2147483648 would otherwise come out as
// -2147483648.
int32_t Int32(const SqlRow& row, std::size_t column) {
    int64_t v = row.Int(column);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw StoreError(StoreFault::Statement, "a stored count is out of range: " + std::to_string(v));
    return static_cast<int32_t>(v);
}

// A new row takes the table's default values; an existing profile is left untouched.
void EnsureProfile(Transaction& tx, const std::string& playerId) {
    tx.Execute("INSERT INTO player_profiles (player_id) VALUES (?) ON CONFLICT (player_id) DO NOTHING", {playerId});
}

Protocol::LogActionItem ReadEntry(const SqlRow& row) {
    return Protocol::ReadRecord<Protocol::LogActionItem>(Base::ParseJson(row.Text(0)));
}

// The name is joined into the SQL text, as a bound parameter cannot stand for a column. It is one
// of two fixed words and never text from a client.
const char* BoardColumn(BoardValue board) { return board == BoardValue::Trophies ? "total_trophie" : "wins"; }

}  // namespace

Protocol::ClaimDailyKeyReply AddKeys(Transaction& tx, const std::string& playerId, int32_t battleKeys,
                                     int32_t pigKeys) {
    EnsureProfile(tx, playerId);
    // The sum is made in the statement from the stored values and read back afterwards, so the
    // reply holds the balances with this payment included. No upper limit is applied to either
    // balance.
    tx.Execute("UPDATE player_profiles SET battle_key = battle_key + ?, pig_key = pig_key + ? WHERE player_id = ?",
               {int64_t{battleKeys}, int64_t{pigKeys}, playerId});
    auto rows = tx.Query("SELECT battle_key, pig_key FROM player_profiles WHERE player_id = ?", {playerId});
    Protocol::ClaimDailyKeyReply reply;
    reply.battleKey = Int32(rows.at(0), 0);
    reply.pigKey = Int32(rows.at(0), 1);
    return reply;
}

// Builds its key with the same DailyClaimKey the claim is made under; if the two differed, a claim
// already taken would be offered again.
bool ClaimedOn(Transaction& tx, const std::string& playerId, std::string_view kind, int64_t day) {
    return !tx.Query("SELECT 1 FROM grant_keys WHERE player_id = ? AND grant_key = ?",
                     {playerId, DailyClaimKey(kind, day)})
                .empty();
}

// Each kind is offered whole or not at all: once only the battle keys are taken, the defaults give
// 0 and 2.
DailyKeysLeft DailyKeysOffered(Transaction& tx, const std::string& playerId, int64_t day, const HomeLimits& limits) {
    return {ClaimedOn(tx, playerId, kBattleKeyClaim, day) ? 0 : limits.DailyBattleKeys,
            ClaimedOn(tx, playerId, kPigKeyClaim, day) ? 0 : limits.DailyPigKeys};
}

// For the ranked mode `defaultCap` is ignored, since the profile row always has a value. For other
// modes it stands in for a missing row and is not written to the store.
int32_t ModeKeyCap(Transaction& tx, const std::string& playerId, int32_t gameMode, int32_t defaultCap) {
    if (gameMode == kRanked) {
        EnsureProfile(tx, playerId);
        return Int32(tx.Query("SELECT max_battle_key FROM player_profiles WHERE player_id = ?", {playerId}).at(0), 0);
    }
    auto rows = tx.Query("SELECT max_keys FROM mode_key_caps WHERE player_id = ? AND game_mode = ?",
                         {playerId, int64_t{gameMode}});
    return rows.empty() ? defaultCap : Int32(rows[0], 0);
}

// `cap` replaces the stored figure and is not added to it, so a caller that grants a bonus must
// add it to the current cap first.
void SetModeKeyCap(Transaction& tx, const std::string& playerId, int32_t gameMode, int32_t cap) {
    if (gameMode == kRanked) {
        EnsureProfile(tx, playerId);
        tx.Execute("UPDATE player_profiles SET max_battle_key = ? WHERE player_id = ?", {int64_t{cap}, playerId});
        return;
    }
    tx.Execute(
        "INSERT INTO mode_key_caps (player_id, game_mode, max_keys) VALUES (?, ?, ?) "
        "ON CONFLICT (player_id, game_mode) DO UPDATE SET max_keys = excluded.max_keys",
        {playerId, int64_t{gameMode}, int64_t{cap}});
}

// 0 means that no period has been stored yet. Unlike the cap, the ranked mode's start is kept in
// this table with the others.
int64_t KeyPeriodStart(Transaction& tx, const std::string& playerId, int32_t gameMode) {
    auto rows = tx.Query("SELECT started FROM battle_key_periods WHERE player_id = ? AND game_mode = ?",
                         {playerId, int64_t{gameMode}});
    return rows.empty() ? 0 : rows[0].Int(0);
}

void SetKeyPeriodStart(Transaction& tx, const std::string& playerId, int32_t gameMode, int64_t started) {
    tx.Execute(
        "INSERT INTO battle_key_periods (player_id, game_mode, started) VALUES (?, ?, ?) "
        "ON CONFLICT (player_id, game_mode) DO UPDATE SET started = excluded.started",
        {playerId, int64_t{gameMode}, started});
}

int32_t AdBonusesUsed(Transaction& tx, const std::string& playerId, int64_t day) {
    auto rows = tx.Query("SELECT used FROM ad_key_days WHERE player_id = ? AND day = ?", {playerId, day});
    return rows.empty() ? 0 : Int32(rows[0], 0);
}

// The first video of a day inserts a count of 1 and later ones add to it in the statement. The
// clean-up keeps the day before as well: on day 100, rows up to day 98 go and 99 stays.
void CountAdBonus(Transaction& tx, const std::string& playerId, int64_t day) {
    tx.Execute(
        "INSERT INTO ad_key_days (player_id, day, used) VALUES (?, ?, 1) "
        "ON CONFLICT (player_id, day) DO UPDATE SET used = ad_key_days.used + 1",
        {playerId, day});
    // Only today's count matters; older days are kept no longer.
    tx.Execute("DELETE FROM ad_key_days WHERE player_id = ? AND day < ?", {playerId, day - 1});
}

// Held at 0 for a count above the limit: 4 used under a limit since lowered to 3 would otherwise
// give -1.
int32_t AdBonusesLeft(Transaction& tx, const std::string& playerId, int64_t day, const HomeLimits& limits) {
    return std::max(0, limits.AdBonusesPerDay - AdBonusesUsed(tx, playerId, day));
}

// Searches by viewer alone, so a gift from any streamer counts; the id returned is the streamer it
// came from.
std::optional<std::string> StreamerGiftTaken(Transaction& tx, const std::string& viewerId) {
    auto rows = tx.Query("SELECT streamer_id FROM streamer_gifts WHERE viewer_id = ?", {viewerId});
    if (rows.empty()) return std::nullopt;
    return rows[0].Text(0);
}

// A plain insert with no conflict clause: the caller must ask StreamerGiftTaken first, in the same
// transaction.
void RecordStreamerGift(Transaction& tx, const std::string& viewerId, const std::string& streamerId,
                        int64_t nowSeconds) {
    tx.Execute("INSERT INTO streamer_gifts (viewer_id, streamer_id, claimed_at) VALUES (?, ?, ?)",
               {viewerId, streamerId, nowSeconds});
}

// Pays each time it is called and does not look for an earlier gift; that check belongs to the
// caller.
void PayGift(Transaction& tx, const std::string& playerId, const Protocol::StreamerGiftReward& gift) {
    EnsureProfile(tx, playerId);
    tx.Execute(
        "UPDATE player_profiles SET coin = coin + ?, gem = gem + ?, battle_key = battle_key + ? WHERE player_id = ?",
        {int64_t{gift.coin}, int64_t{gift.gem}, int64_t{gift.bkBoost}, playerId});
}

// Returns the entry as stored, perhaps with a later time stamp, or none when the same mail is held
// already. After an insert it trims the box: with MaxMail 100, the 101st newest mail sets the cut,
// and read mails that old or older are deleted. Unread ones stay, so a box can hold more than
// MaxMail.
std::optional<Protocol::LogActionItem> StoreMail(Transaction& tx, const std::string& playerId,
                                                 const Protocol::LogActionItem& entry, const HomeLimits& limits) {
    auto stamp = MailStampOf(entry.timeStamp);
    if (!stamp) throw std::invalid_argument("a mail's timeStamp is whole milliseconds since the epoch");
    // A mail is known by its type and time stamp. Another mail of the type already in that millisecond moves
    // this one on to the next free one; the very same mail sent again is held once.
    Protocol::LogActionItem stored = entry;
    // The entry as it was sent, before any move of its stamp, to compare with a mail already held.
    const std::string text = Protocol::WriteRecord(entry).ToText();
    for (int tries = 0;; ++tries, ++*stamp) {
        // For a mail stamped T the tries cover T to T + 999. When this is reached the stamp is T +
        // 1000, so taking the tries off again names T in the message.
        if (tries == kMailStampTries)
            throw StoreError(StoreFault::Statement, "no free time stamp for a mail of type " +
                                                        std::to_string(entry.type) + " near " +
                                                        std::to_string(*stamp - kMailStampTries));
        // The JSON is made anew on each try, so that the stamp inside it agrees with the
        // time_stamp column.
        stored.timeStamp = static_cast<double>(*stamp);
        const std::string storedText = Protocol::WriteRecord(stored).ToText();
        int64_t added = tx.Execute(
            "INSERT INTO mail (player_id, mail_type, time_stamp, entry, is_read, done_action) VALUES (?, ?, ?, ?, ?, "
            "?) ON CONFLICT (player_id, mail_type, time_stamp) DO NOTHING",
            {playerId, int64_t{entry.type}, *stamp, storedText, int64_t{entry.isRead ? 1 : 0},
             int64_t{entry.doneAction}});
        // No row added means another mail of this type holds the stamp.
        if (added != 0) break;
        // Only on the first try is the stamp still the entry's own, so only there can the holder
        // be the same mail.
        if (tries == 0) {
            // The same mail again, whatever the player has done with it since, is no new mail.
            auto held = FindMail(tx, playerId, entry.type, *stamp);
            if (held) {
                // The player's flags are set back to those sent before comparing. A mail since
                // read and acted on thus still matches its first sending, while any other
                // difference makes it a separate mail.
                held->isRead = entry.isRead;
                held->doneAction = entry.doneAction;
                if (Protocol::WriteRecord(*held).ToText() == text) return std::nullopt;
            }
        }
    }
    // The read entries older than the newest `MaxMail` go; the OFFSET row is the newest of those that may.
    auto cut = tx.Query("SELECT time_stamp FROM mail WHERE player_id = ? ORDER BY time_stamp DESC LIMIT 1 OFFSET ?",
                        {playerId, int64_t{limits.MaxMail}});
    if (!cut.empty())
        tx.Execute("DELETE FROM mail WHERE player_id = ? AND is_read = 1 AND time_stamp <= ?",
                   {playerId, cut[0].Int(0)});
    return stored;
}

std::vector<Protocol::LogActionItem> ReadMailBox(Transaction& tx, const std::string& playerId,
                                                 const HomeLimits& limits) {
    // Unread mails come first, then those with no action taken, then the newest, with the type
    // settling equal stamps. The limit cuts from the end, so old mails already read and acted on
    // are the first left out.
    auto rows = tx.Query(
        "SELECT entry FROM mail WHERE player_id = ? "
        "ORDER BY is_read, CASE WHEN done_action = 0 THEN 0 ELSE 1 END, time_stamp DESC, mail_type LIMIT ?",
        {playerId, int64_t{limits.MaxMail}});
    std::vector<Protocol::LogActionItem> out;
    out.reserve(rows.size());
    for (const SqlRow& row : rows) out.push_back(ReadEntry(row));
    return out;
}

// At most one row can match: StoreMail's conflict clause needs these three columns to be unique
// together.
std::optional<Protocol::LogActionItem> FindMail(Transaction& tx, const std::string& playerId, int32_t type,
                                                int64_t stamp) {
    auto rows = tx.Query("SELECT entry FROM mail WHERE player_id = ? AND mail_type = ? AND time_stamp = ?",
                         {playerId, int64_t{type}, stamp});
    if (rows.empty()) return std::nullopt;
    return ReadEntry(rows[0]);
}

// ReadMailBox sorts by the columns but returns the JSON, so both are set in one statement. The
// stamp is passed as the integer key; if no row has it, nothing changes.
void WriteMailFlags(Transaction& tx, const std::string& playerId, const Protocol::LogActionItem& entry, int64_t stamp) {
    tx.Execute(
        "UPDATE mail SET entry = ?, is_read = ?, done_action = ? WHERE player_id = ? AND mail_type = ? AND "
        "time_stamp = ?",
        {Protocol::WriteRecord(entry).ToText(), int64_t{entry.isRead ? 1 : 0}, int64_t{entry.doneAction}, playerId,
         int64_t{entry.type}, stamp});
}

// The board is not used, because each profile has a place on either one. The inner LIMIT ends the
// count at `upTo` rather than going through every profile. A negative `upTo` becomes 0, as
// databases differ on what a negative LIMIT means.
int64_t BoardSize(Transaction& tx, BoardValue, int64_t upTo) {
    return tx
        .Query("SELECT COUNT(*) FROM (SELECT 1 FROM player_profiles LIMIT ?) AS page", {std::max<int64_t>(upTo, 0)})
        .at(0)
        .Int(0);
}

Protocol::LeaderboardReply ReadBoard(Transaction& tx, BoardValue board, const PageWindow& page) {
    Protocol::LeaderboardReply reply;
    if (page.Count == 0) return reply;
    const std::string column = BoardColumn(board);
    // The ranked column is added as the eighth, read below at index 7, even when it repeats
    // total_trophie at index 6. Ordering by player_id as well fixes the order of equal values;
    // otherwise a player could appear on two pages or on none.
    auto rows = tx.Query("SELECT player_id, player_name, level, avatar, arena, star, total_trophie, " + column +
                             " FROM player_profiles ORDER BY " + column + " DESC, player_id DESC LIMIT ? OFFSET ?",
                         {page.Count, page.First});
    // Ranks go on from the places skipped: a page with First 50 starts at rank 51. Players with
    // equal values still get different ranks.
    int32_t rank = static_cast<int32_t>(page.First);
    for (const SqlRow& row : rows) {
        Protocol::LeaderboardEntry entry;
        entry.rank = ++rank;
        entry.userId = row.Text(0);
        entry.userName = row.Text(1);
        entry.value = Int32(row, 7);
        // `data` and `array` grow together, so the same index in both is the same player.
        reply.data.push_back(entry);
        Protocol::LeaderboardProfile profile;
        profile.id = entry.userId;
        profile.playerName = entry.userName;
        profile.level = Int32(row, 2);
        profile.avatar = Int32(row, 3);
        profile.arena = Int32(row, 4);
        profile.star = Int32(row, 5);
        profile.totalTrophie = Int32(row, 6);
        reply.array.push_back(profile);
    }
    return reply;
}

}  // namespace Server
