// The matchmaking queue shared by two nodes on one PostgreSQL: each node's store runs its rounds at once over
// the same tickets, and every party is placed exactly once.
#include <gtest/gtest.h>

#include <future>
#include <set>

#include "server/backend/matchmaking/matchmaking_queue.h"
#include "server/backend/party/party_rules.h"
#include "server/backend/store/postgres_store.h"
#include "tests/server/backend/postgres/test_postgres.h"

namespace Server {
namespace {

TEST(MatchmakingNodes, TwoNodesRoundsAtOncePlaceEveryPartyOnce) {
    FRACAS_REQUIRE_POSTGRES(pg);
    const std::string uri = pg->FreshDatabase();
    PostgresStore a(PostgresOptions{.Uri = uri});
    PostgresStore b(PostgresOptions{.Uri = uri});
    constexpr int kPlayers = 240;
    // Parties of one and two (a survival party's most) for squad survival, six places in teams of three,
    // all queued a minute before the rounds.
    a.Run([&](Transaction& tx) {
        for (int p = 0, made = 0; made < kPlayers; ++p) {
            const int size = 1 + p % 2;
            const std::string party = "Q" + std::to_string(p);
            Protocol::CreatePartyAttributes survival;
            survival.gameMode = "SURVIVAL";
            ASSERT_TRUE(CreateParty(tx, party + "host", survival, party, 0).IsOk());
            if (size == 2) {
                Protocol::JoinPartyAttributes join;
                join.teamId = party;
                ASSERT_TRUE(JoinParty(tx, party + "mate", join, 0).IsOk());
                tx.Execute("UPDATE party_members SET ready = 1 WHERE player_id = ?", {party + "mate"});
            }
            Protocol::DataMatchMaking wanted;
            wanted.typeMatch = 3;
            ASSERT_TRUE(QueueParty(tx, party + "host", wanted, p).IsOk());
            made += size;
        }
    });

    // Each node runs rounds until its rounds find nothing twice in a row; both at once.
    auto rounds = [](Store& store, const std::string& node) {
        std::vector<FormedMatch> all;
        int idle = 0, n = 0;
        for (int round = 0; round < 200 && idle < 2; ++round) {
            std::vector<FormedMatch> formed;
            store.Run([&](Transaction& tx) {
                std::vector<PlayerPush> pushes;
                formed = RunMatching(
                    tx, 60000, [&] { return node + std::to_string(n++); }, pushes);
            });
            idle = formed.empty() ? idle + 1 : 0;
            all.insert(all.end(), formed.begin(), formed.end());
        }
        return all;
    };
    auto onA = std::async(std::launch::async, rounds, std::ref(a), "a");
    auto onB = std::async(std::launch::async, rounds, std::ref(b), "b");
    std::vector<FormedMatch> matches = onA.get();
    const auto fromB = onB.get();
    matches.insert(matches.end(), fromB.begin(), fromB.end());

    std::set<std::string> placed;
    for (const FormedMatch& m : matches) {
        EXPECT_LE(m.Players.size(), 6u);
        for (const std::string& p : m.Players) EXPECT_TRUE(placed.insert(p).second) << p << " placed twice";
    }
    EXPECT_EQ(placed.size(), static_cast<std::size_t>(kPlayers)) << "nobody is lost";
    a.Run([&](Transaction& tx) {
        EXPECT_EQ(tx.Query("SELECT COUNT(*) FROM matchmaking_tickets")[0].Int(0), 0);
        EXPECT_EQ(tx.Query("SELECT COUNT(*) FROM match_players")[0].Int(0), kPlayers);
        EXPECT_EQ(tx.Query("SELECT COUNT(*) FROM matches")[0].Int(0), static_cast<int64_t>(matches.size()));
    });
}

}  // namespace
}  // namespace Server
