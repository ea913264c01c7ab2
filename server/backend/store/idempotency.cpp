/*
 * Claims a player's grant key as a row, runs the payment and stores its reply in that row, all in
 * the caller's transaction. Until the payment ends the reply is NULL, which tells a claimed key
 * from an answered one.
 */
#include "server/backend/store/idempotency.h"

#include <stdexcept>

namespace Server {

namespace {

constexpr std::size_t kMaxKey = 160;

// The range begins just after the space, so a key with a blank in it is refused as well.
bool PlainKey(const std::string& key) {
    if (key.empty() || key.size() > kMaxKey) return false;
    for (unsigned char c : key)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

}  // namespace

std::string RunOnce(Transaction& tx, const std::string& playerId, const std::string& key, int64_t now,
                    const std::function<std::string()>& pay) {
    if (!PlainKey(key)) throw std::invalid_argument("an idempotency key is 1 to 160 printable characters");
    // The claim comes first: a second run blocks on (or conflicts with) this row rather than paying beside it.
    int64_t claimed = tx.Execute(
        "INSERT INTO grant_keys (player_id, grant_key, reply, created_at) VALUES (?, ?, NULL, ?) "
        "ON CONFLICT (player_id, grant_key) DO NOTHING",
        {playerId, key, now});
    if (claimed == 0) {
        auto rows = tx.Query("SELECT reply FROM grant_keys WHERE player_id = ? AND grant_key = ?", {playerId, key});
        if (!rows.empty() && !rows[0].IsNull(0)) return rows[0].Text(0);
        throw StoreError(StoreFault::Constraint, "the grant key " + key + " is taken by a run that left no reply");
    }
    // If this throws, no reply is stored and the claim stays in the transaction, so the caller has
    // to roll back for the key to be free again.
    std::string reply = pay();
    tx.Execute("UPDATE grant_keys SET reply = ? WHERE player_id = ? AND grant_key = ?", {reply, playerId, key});
    return reply;
}

void KeepLateReply(Transaction& tx, const std::string& playerId, const std::string& key, int64_t now,
                   const std::string& reply) {
    if (!PlainKey(key)) throw std::invalid_argument("an idempotency key is 1 to 160 printable characters");
    // Unlike RunOnce, this inserts the row with its reply at once, and a key already present is no
    // error.
    tx.Execute(
        "INSERT INTO grant_keys (player_id, grant_key, reply, created_at) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (player_id, grant_key) DO NOTHING",
        {playerId, key, reply, now});
}

}  // namespace Server
