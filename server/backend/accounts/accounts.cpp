/*
 * Keeps the rows behind a player's account in SQL: the login, links to outside accounts, spent
 * codes, bans and the profile. Each public function that touches the store works on the caller's
 * Transaction and none commits, so several calls can form one unit. A login is found or made
 * first, then a secret is issued under its user name, and the profile is read from its row and
 * completed from the rule tables for the reply. The profile readers and the writer create a
 * missing row themselves, while marking a sync only updates one that is there.
 */
#include "server/backend/accounts/accounts.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "server/backend/accounts/players.h"
#include "server/backend/accounts/secrets.h"

namespace Server {

namespace {

// Columns are taken by position, so the order must match the SELECT in FindLogin. The account type
// is cast without a range check.
AccountLogin FromRow(const SqlRow& row) {
    return {row.Text(0), row.Text(1), static_cast<Protocol::AccountType>(row.Int(2)), row.Text(3)};
}

// The column name is pasted into the SQL text, so `where` must be a fixed name from this code and
// never outside input; only `value` is bound as a parameter.
std::optional<AccountLogin> FindLogin(Transaction& tx, std::string_view where, const std::string& value) {
    auto rows = tx.Query(
        "SELECT user_name, player_id, account_type, email FROM account_logins WHERE " + std::string(where) + " = ?",
        {value});
    if (rows.empty()) return std::nullopt;
    return FromRow(rows[0]);
}

// ReadStoredProfile reads these by index, from player_name at 0 to ticket at 24. A new column goes
// at the end, or every later index there has to move.
constexpr const char* kProfileColumns =
    "player_name, level, exp, avatar, arena, max_arena, star, total_trophie, trophie_in_arena, coin, gem, "
    "battle_key, pig_key, max_battle_key, hero_using, skin_using, skill_one, skill_two, battles, wins, defeats, "
    "avatar_frame, ship, status_playing, ticket";

// Narrows a 64-bit column without wrapping: 2147483647 passes, 2147483648 throws, so an oversized
// balance stops the read rather than turning negative.
int32_t Int32(const SqlRow& row, std::size_t column) {
    const int64_t value = row.Int(column);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw StoreError(StoreFault::Statement, "a stored number does not fit 32 bits");
    return static_cast<int32_t>(value);
}

}  // namespace

std::optional<AccountLogin> FindLoginByName(Transaction& tx, const std::string& userName) {
    return FindLogin(tx, "user_name", userName);
}

std::optional<AccountLogin> FindLoginOfPlayer(Transaction& tx, const std::string& playerId) {
    return FindLogin(tx, "player_id", playerId);
}

AccountLogin EnsureLogin(Transaction& tx, const std::string& playerId) {
    if (auto found = FindLoginOfPlayer(tx, playerId)) return *found;
    // The user name is derived from the player id, so player "42" gets the login "p42".
    AccountLogin login{"p" + playerId, playerId, Protocol::AccountType::ACCOUNT_TEMP, ""};
    tx.Execute("INSERT INTO account_logins (user_name, player_id, account_type, email) VALUES (?, ?, ?, '')",
               {login.UserName, playerId, int64_t{static_cast<int32_t>(login.Type)}});
    return login;
}

// Only the type and e-mail change. The user name stays as it was, so secrets issued under it still
// belong to the same login.
AccountLogin MakeMakerLogin(Transaction& tx, const std::string& playerId, const std::string& email) {
    AccountLogin login = EnsureLogin(tx, playerId);
    login.Type = Protocol::AccountType::ACCOUNT_TAVENDOR;
    login.Email = email;
    tx.Execute("UPDATE account_logins SET account_type = ?, email = ? WHERE user_name = ?",
               {int64_t{static_cast<int32_t>(login.Type)}, email, login.UserName});
    return login;
}

std::string AccountEmail(Transaction& tx, const AccountLogin& login) {
    if (!login.Email.empty()) return login.Email;
    // Link removes the player's earlier link of a provider before adding one, so the first row is
    // enough here.
    auto rows = tx.Query("SELECT email FROM provider_links WHERE provider = ? AND player_id = ?",
                         {std::string(kGameServiceProvider), login.PlayerId});
    return rows.empty() ? std::string() : rows[0].Text(0);
}

Protocol::UserInfoAuthen IssueAccount(Transaction& tx, SecretHasher& hasher, const std::string& playerId,
                                      const std::string& deviceId, int64_t nowSeconds) {
    // The login has to exist before the secret, which is issued under its user name. The e-mail
    // returned is the login's own, without the fallback of AccountEmail.
    AccountLogin login = EnsureLogin(tx, playerId);
    return {login.UserName, IssueSecret(tx, hasher, login.UserName, deviceId, nowSeconds), login.Email,
            static_cast<int32_t>(login.Type)};
}

std::optional<std::string> LinkedPlayer(Transaction& tx, const std::string& provider, const std::string& subject) {
    auto rows =
        tx.Query("SELECT player_id FROM provider_links WHERE provider = ? AND subject = ?", {provider, subject});
    if (rows.empty()) return std::nullopt;
    return rows[0].Text(0);
}

void Link(Transaction& tx, const std::string& provider, const std::string& subject, const std::string& email,
          const std::string& playerId, int64_t nowSeconds) {
    if (auto holder = LinkedPlayer(tx, provider, subject)) {
        // Checked before any write, so a refused link leaves both players' links as they were.
        // Linking the same account to the same player again only refreshes the e-mail and keeps
        // linked_at.
        if (*holder != playerId)
            throw StoreError(StoreFault::Constraint, "the " + provider + " account is linked to another player");
        tx.Execute("UPDATE provider_links SET email = ? WHERE provider = ? AND subject = ?",
                   {email, provider, subject});
        return;
    }
    // Drops the player's link to a different account of this provider, so that the insert leaves
    // one link per provider.
    Unlink(tx, provider, playerId);
    tx.Execute("INSERT INTO provider_links (provider, subject, player_id, email, linked_at) VALUES (?, ?, ?, ?, ?)",
               {provider, subject, playerId, email, nowSeconds});
}

bool Unlink(Transaction& tx, const std::string& provider, const std::string& playerId) {
    return tx.Execute("DELETE FROM provider_links WHERE provider = ? AND player_id = ?", {provider, playerId}) > 0;
}

std::vector<std::string> LinkedProviders(Transaction& tx, const std::string& playerId) {
    std::vector<std::string> out;
    for (const SqlRow& row :
         tx.Query("SELECT provider FROM provider_links WHERE player_id = ? ORDER BY provider", {playerId}))
        out.push_back(row.Text(0));
    return out;
}

// The insert is the test itself: a nonce already present changes no row, the count is 0 and the
// result is false. The result speaks only of reuse, as the expiry of the code given is not
// compared with the time.
bool SpendCode(Transaction& tx, const std::string& nonce, int64_t expiresAt, int64_t nowSeconds) {
    // Clears out old nonces to keep the table small. The comparison is strict, so a nonce expiring
    // at 1000 is still remembered at 1000 and goes at 1001.
    tx.Execute("DELETE FROM spent_codes WHERE expires_at < ?", {nowSeconds});
    return tx.Execute("INSERT INTO spent_codes (nonce, expires_at) VALUES (?, ?) ON CONFLICT (nonce) DO NOTHING",
                      {nonce, expiresAt}) == 1;
}

// A ban ends at its own second: with until_at 1000 it holds at 999 and is over at 1000. Expired
// rows are ignored here, not deleted.
std::optional<Ban> ActiveBan(Transaction& tx, const std::string& playerId, int64_t nowSeconds) {
    auto rows =
        tx.Query("SELECT until_at, reason FROM bans WHERE player_id = ? AND until_at > ?", {playerId, nowSeconds});
    if (rows.empty()) return std::nullopt;
    return Ban{rows[0].Int(0), rows[0].Text(1)};
}

void BanPlayer(Transaction& tx, const std::string& playerId, int64_t until, const std::string& reason,
               int64_t nowSeconds) {
    if (!PlayerExists(tx, playerId)) throw std::invalid_argument("no player " + playerId);
    // A player has one ban row, so a new ban replaces the old one whole, even when it ends sooner.
    tx.Execute(
        "INSERT INTO bans (player_id, until_at, reason, banned_at) VALUES (?, ?, ?, ?) ON CONFLICT (player_id) DO "
        "UPDATE SET until_at = excluded.until_at, reason = excluded.reason, banned_at = excluded.banned_at",
        {playerId, until, reason, nowSeconds});
    // No token of the player's sessions resumes any more.
    tx.Execute("UPDATE players SET session_number = session_number + 1 WHERE player_id = ?", {playerId});
}

// The session number raised by the ban is not put back, so lifting a ban does not revive earlier
// tokens. The result is true for an expired ban's row too.
bool UnbanPlayer(Transaction& tx, const std::string& playerId) {
    return tx.Execute("DELETE FROM bans WHERE player_id = ?", {playerId}) > 0;
}

StoredProfile ReadStoredProfile(Transaction& tx, const std::string& playerId) {
    // Makes sure the row exists, with the table's defaults, so that rows.at(0) below has something
    // to return. An existing row is untouched.
    tx.Execute("INSERT INTO player_profiles (player_id) VALUES (?) ON CONFLICT (player_id) DO NOTHING", {playerId});
    auto rows =
        tx.Query(std::string("SELECT ") + kProfileColumns + " FROM player_profiles WHERE player_id = ?", {playerId});
    const SqlRow& row = rows.at(0);
    StoredProfile stored;
    Protocol::AuthenticationUserData& data = stored.data;
    data.id = playerId;
    data.playerName = row.Text(0);
    data.level = Int32(row, 1);
    data.exp = Int32(row, 2);
    data.avatar = Int32(row, 3);
    // Arenas count from 1 and the highest is never below the current one: stored 0 and 0 read as 1
    // and 1, stored 5 and 3 as 5 and 5. Only the returned copy is corrected, and arena must be set
    // first because the next line uses it.
    data.arena = std::max(1, Int32(row, 4));
    data.maxArena = std::max(data.arena, Int32(row, 5));
    data.star = Int32(row, 6);
    data.totalTrophie = Int32(row, 7);
    data.trophieInCurrentArena = Int32(row, 8);
    data.coin = Int32(row, 9);
    data.gem = Int32(row, 10);
    data.battleKey = Int32(row, 11);
    data.pigGKey = Int32(row, 12);
    data.maxBattleKey = Int32(row, 13);
    data.heroUsing = Int32(row, 14);
    data.skinUsing = Int32(row, 15);
    data.skillOne = Int32(row, 16);
    data.skillTwo = Int32(row, 17);
    data.playerMatch.battle = Int32(row, 18);
    data.playerMatch.win = Int32(row, 19);
    data.playerMatch.defeat = Int32(row, 20);
    stored.avatarFrame = Int32(row, 21);
    stored.ship = Int32(row, 22);
    data.ticket = Int32(row, 24);
    stored.statusPlaying = Int32(row, 23);
    return stored;
}

Protocol::AuthenticationUserData ReadProfile(Transaction& tx, const std::string& playerId) {
    Protocol::AuthenticationUserData data = ReadStoredProfile(tx, playerId).data;
    data.linkedAccounts = LinkedProviders(tx, playerId);
    return data;
}

// Works on the reply's copy and stores nothing. The arena fields read from the row are overwritten
// by what the league makes of the total.
void CompleteReplyProfile(Protocol::AuthenticationUserData& data, const Rules::ArenaConfig& league,
                          const Rules::ProfileLevels& levels) {
    data.expNeed = levels.ExpRequire(data.level);
    Rules::LeaguePosition position;
    // The stored highest arena is handed in first, so the placement starts from the player's
    // record and not from an empty one.
    position.maxArena = data.maxArena;
    league.PlaceByTotal(position, data.totalTrophie);
    data.totalTrophie = std::max(0, data.totalTrophie);
    data.arena = position.arena;
    data.maxArena = position.maxArena;
    data.trophieInCurrentArena = position.trophieInCurrentArena;
    // The stars are the profile's own: the game's league arithmetic places the player by trophies and never turns
    // them into stars, and a season's end sets them to 0, which the next log-in must not undo.
}

// Writes the values as given, without the arena corrections of the read. The avatar frame, ship,
// play status and ticket are not in the update and keep their stored values. The parameters must
// stay in the order of the SET list, with the player id last.
void WriteProfile(Transaction& tx, const std::string& playerId, const Protocol::AuthenticationUserData& data) {
    tx.Execute("INSERT INTO player_profiles (player_id) VALUES (?) ON CONFLICT (player_id) DO NOTHING", {playerId});
    tx.Execute(
        "UPDATE player_profiles SET player_name = ?, level = ?, exp = ?, avatar = ?, arena = ?, max_arena = ?, "
        "star = ?, total_trophie = ?, trophie_in_arena = ?, coin = ?, gem = ?, battle_key = ?, pig_key = ?, "
        "max_battle_key = ?, hero_using = ?, skin_using = ?, skill_one = ?, skill_two = ?, battles = ?, wins = ?, "
        "defeats = ? WHERE player_id = ?",
        {data.playerName,
         int64_t{data.level},
         int64_t{data.exp},
         int64_t{data.avatar},
         int64_t{data.arena},
         int64_t{data.maxArena},
         int64_t{data.star},
         int64_t{data.totalTrophie},
         int64_t{data.trophieInCurrentArena},
         int64_t{data.coin},
         int64_t{data.gem},
         int64_t{data.battleKey},
         int64_t{data.pigGKey},
         int64_t{data.maxBattleKey},
         int64_t{data.heroUsing},
         int64_t{data.skinUsing},
         int64_t{data.skillOne},
         int64_t{data.skillTwo},
         int64_t{data.playerMatch.battle},
         int64_t{data.playerMatch.win},
         int64_t{data.playerMatch.defeat},
         playerId});
}

// A player with no profile row counts as fresh too. Otherwise both the sync time and the battle
// count must be 0, so one battle is enough to end it.
bool IsFreshProfile(Transaction& tx, const std::string& playerId) {
    auto rows = tx.Query("SELECT synced_at, battles FROM player_profiles WHERE player_id = ?", {playerId});
    return rows.empty() || (rows[0].Int(0) == 0 && rows[0].Int(1) == 0);
}

void MarkSynced(Transaction& tx, const std::string& playerId, const std::string& referrerId, int64_t nowSeconds) {
    // A sync time of 0 means never synced to IsFreshProfile, so the stored time is at least 1 even
    // if the clock gives 0. Without a profile row this changes nothing.
    tx.Execute("UPDATE player_profiles SET synced_at = ?, referrer_id = ? WHERE player_id = ?",
               {std::max<int64_t>(nowSeconds, 1), referrerId, playerId});
}

}  // namespace Server
