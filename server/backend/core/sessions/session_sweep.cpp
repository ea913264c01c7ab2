#include "server/backend/core/sessions/session_sweep.h"

#include <algorithm>
#include <map>

#include "protocol/session_records.h"

namespace Server {

namespace {

// Players asked about in one statement; a short chunk is padded with its first player, so that one prepared
// statement serves every chunk (and another the single session of a request).
constexpr std::size_t kChunk = 64;

std::string ChunkQuery(std::size_t players) {
    std::string text =
        "SELECT p.player_id, p.session_number, (SELECT COUNT(*) FROM bans b WHERE b.player_id = p.player_id AND "
        "b.until_at > ?) FROM players p WHERE p.player_id IN (";
    for (std::size_t i = 0; i < players; ++i) text += i == 0 ? "?" : ", ?";
    return text + ")";
}

// One statement for a request's own session, one for a sweep's chunk.
const std::string& QueryFor(std::size_t players) {
    static const std::string one = ChunkQuery(1), chunk = ChunkQuery(kChunk);
    return players == 1 ? one : chunk;
}

}  // namespace

std::vector<EndedSession> FindEndedSessions(Transaction& tx, std::span<const LiveSession> live, int64_t nowSeconds) {
    std::vector<EndedSession> ended;
    for (std::size_t from = 0; from < live.size(); from += kChunk) {
        const std::size_t to = std::min(live.size(), from + kChunk);
        const std::size_t asked = to - from == 1 ? 1 : kChunk;
        std::vector<SqlValue> params;
        params.reserve(asked + 1);
        params.emplace_back(nowSeconds);
        for (std::size_t i = 0; i < asked; ++i) params.emplace_back(live[from + i < to ? from + i : from].PlayerId);
        struct Standing {
            int64_t Number = 0;
            bool Banned = false;
        };
        std::map<std::string, Standing, std::less<>> standing;
        for (const SqlRow& row : tx.Query(QueryFor(asked), params))
            standing[row.Text(0)] = {row.Int(1), row.Int(2) > 0};
        for (std::size_t i = from; i < to; ++i) {
            auto found = standing.find(live[i].PlayerId);
            if (found != standing.end() && found->second.Banned)
                ended.push_back({i, Protocol::kBannedReason});
            else if (found == standing.end() || found->second.Number != live[i].SessionNumber)
                ended.push_back({i, Protocol::kLoggedInElsewhere});
        }
    }
    return ended;
}

}  // namespace Server
