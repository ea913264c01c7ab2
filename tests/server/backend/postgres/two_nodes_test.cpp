// Two real fracas-server nodes on one real PostgreSQL, on loopback: a player logged in on node A logs in again
// on node B, and A's session hears it through the database and is ended; players queued on either node meet in
// one match; battle ends held on either node for a late outcome are paid once each when it lands.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/json_value.h"
#include "protocol/battle_end_records.h"
#include "protocol/records.h"
#include "server/backend/accounts/accounts.h"
#include "server/backend/battle/battle_store.h"
#include "server/backend/store/store.h"
#include "tests/server/backend/postgres/test_postgres.h"
#include "tests/server/backend/postgres/wss_test_client.h"

namespace Server::Testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A new folder of its own under the temporary folder, named after `name`.
fs::path FreshFolder(const std::string& name) {
    std::string pattern = (fs::temp_directory_path() / ("fracas_" + name + "_XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for " + name);
    return pattern;
}

// One fracas-server on free loopback ports with a data folder of its own; killed when the test ends.
class Node {
public:
    // `extra` are more options of the server.
    Node(const std::string& name, const std::string& database, const std::vector<std::string>& extra = {})
        : folder_(FreshFolder(name)) {
        const fs::path out = folder_ / "stdout.txt", log = folder_ / "stderr.txt";
        std::vector<std::string> args = {
            FRACAS_SERVER_PROGRAM,       "--address",  "127.0.0.1", "--port", "0", "--backend-port", "0", "--data",
            (folder_ / "data").string(), "--database", database};
        args.insert(args.end(), extra.begin(), extra.end());
        pid_ = ::fork();
        if (pid_ == 0) {
            const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(126);
            std::vector<char*> argv;
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        const std::regex line(R"(backend listening on 127\.0\.0\.1:(\d+))");
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (port_ == 0) {
            std::ifstream in(out);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (std::smatch m; std::regex_search(text, m, line)) port_ = static_cast<uint16_t>(std::stoi(m[1]));
            int status = 0;
            if (port_ == 0 && ::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                throw std::runtime_error(name + " stopped while starting: " + Log());
            }
            if (port_ == 0 && std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error(name + " did not start in 20 s: " + Log());
            std::this_thread::sleep_for(20ms);
        }
        std::ifstream pin(folder_ / "data" / "tls.fingerprint");
        std::getline(pin, fingerprint_);
    }
    // The folder stays when the test failed, with the server's logs.
    ~Node() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            for (int i = 0; i < 250 && ::waitpid(pid_, &status, WNOHANG) != pid_; ++i)
                std::this_thread::sleep_for(20ms);
            if (::waitpid(pid_, &status, WNOHANG) == 0) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
            }
        }
        std::error_code ignored;
        if (!::testing::Test::HasFailure()) fs::remove_all(folder_, ignored);
    }
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::unique_ptr<WssTestClient> Connect() const { return std::make_unique<WssTestClient>(port_, fingerprint_); }
    std::string Log() const {
        std::ifstream in(folder_ / "stderr.txt");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    fs::path folder_;
    pid_t pid_ = -1;
    uint16_t port_ = 0;
    std::string fingerprint_;
};

// Reads frames until one satisfies `wanted`, or fails the test at the deadline.
Base::JsonValue ReadUntil(WssTestClient& client, const std::function<bool(const Base::JsonValue&)>& wanted,
                          const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto frame = client.Receive(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
        if (!frame) break;
        Base::JsonValue value = Base::ParseJson(*frame);
        if (wanted(value)) return value;
    }
    ADD_FAILURE() << "no " << what << (client.Closed() ? " before the connection closed" : " in 15 s");
    return {};
}

Base::JsonValue LogIn(WssTestClient& client, int id, const std::string& device) {
    client.Send(R"({"id": )" + std::to_string(id) + R"(, "kind": "login", "attributes": {"method": "device", )" +
                R"("deviceId": ")" + device + R"("}})");
    return ReadUntil(
        client,
        [&](const Base::JsonValue& v) {
            const auto* got = v.Find("id");
            return got && got->IsNumber() && got->AsInt() == id;
        },
        "log-in reply");
}

TEST(TwoNodes, ASecondLogInOnTheOtherNodeEndsTheFirstSession) {
    FRACAS_REQUIRE_POSTGRES(pg);
    const std::string database = pg->FreshDatabase();
    // With the sessions never swept, only the other node's notice can end the first session.
    const std::vector<std::string> noSweep = {"--session-sweep-ms", "0"};
    Node a("node-a", database, noSweep);
    Node b("node-b", database, noSweep);

    auto first = a.Connect();
    const Base::JsonValue onA = LogIn(*first, 1, "device-7");
    ASSERT_TRUE(onA.Find("scriptData")) << onA.ToText() << a.Log();
    const std::string player = onA.Find("scriptData")->Find("userId")->AsString();
    EXPECT_TRUE(onA.Find("scriptData")->Find("newPlayer")->AsBool());

    auto second = b.Connect();
    const Base::JsonValue onB = LogIn(*second, 1, "device-7");
    ASSERT_TRUE(onB.Find("scriptData")) << onB.ToText() << b.Log();
    // One database: node B knows the player node A made.
    EXPECT_EQ(onB.Find("scriptData")->Find("userId")->AsString(), player);
    EXPECT_FALSE(onB.Find("scriptData")->Find("newPlayer")->AsBool());

    const Base::JsonValue push = ReadUntil(
        *first,
        [](const Base::JsonValue& v) {
            const auto* code = v.Find("code");
            return code && code->IsString() && code->AsString() == "SessionTerminated";
        },
        "SessionTerminated push on node A");
    ASSERT_TRUE(push.Find("data")) << push.ToText();
    EXPECT_EQ(push.Find("data")->Find("reason")->AsString(), "loggedInElsewhere");
    // Then node A closes that session; the new one on B goes on.
    EXPECT_FALSE(first->Receive(5s).has_value());
    EXPECT_TRUE(first->Closed());
    EXPECT_FALSE(second->Receive(300ms).has_value());
    EXPECT_FALSE(second->Closed());
}

// Reads until the reply to request `id`.
Base::JsonValue Reply(WssTestClient& client, int id) {
    return ReadUntil(
        client,
        [&](const Base::JsonValue& v) {
            const auto* got = v.Find("id");
            return got && got->IsNumber() && got->AsInt() == id;
        },
        "reply " + std::to_string(id));
}

TEST(TwoNodes, PlayersQueuedOnEitherNodeMeetInOneMatch) {
    FRACAS_REQUIRE_POSTGRES(pg);
    const std::string database = pg->FreshDatabase();
    Node a("node-a", database);
    Node b("node-b", database);
    std::vector<std::unique_ptr<WssTestClient>> clients;
    clients.push_back(a.Connect());
    clients.push_back(b.Connect());
    std::vector<std::string> players;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        WssTestClient& c = *clients[i];
        const Base::JsonValue login = LogIn(c, 1, "queue-device-" + std::to_string(i));
        ASSERT_TRUE(login.Find("scriptData")) << login.ToText();
        players.push_back(login.Find("scriptData")->Find("userId")->AsString());
        c.Send(R"({"id": 2, "key": "CreateParty", "attributes": {"gameMode": "KING", "region": 1}})");
        ASSERT_TRUE(Reply(c, 2).Find("scriptData")) << (i ? b.Log() : a.Log());
        c.Send(R"({"id": 3, "key": "MMTeam", "attributes": {"data": {"data": {"regions": [1], "typeMatch": 5}}}})");
        ASSERT_TRUE(Reply(c, 3).Find("scriptData")) << (i ? b.Log() : a.Log());
    }
    // Two of eight places: the match is made once the first has waited ten seconds, by whichever node's round
    // comes first, and the other node's player hears of it through the database.
    std::vector<std::string> matchIds;
    for (auto& c : clients) {
        const Base::JsonValue found = ReadUntil(
            *c,
            [](const Base::JsonValue& v) {
                const auto* code = v.Find("code");
                return code && code->IsString() && code->AsString() == "MatchFound";
            },
            "MatchFound");
        ASSERT_TRUE(found.Find("data")) << a.Log() << b.Log();
        matchIds.push_back(found.Find("data")->Find("matchId")->AsString());
        std::set<std::string> inMatch;
        for (const auto& p : found.Find("data")->Find("participants")->AsArray())
            inMatch.insert(p.Find("id")->AsString());
        EXPECT_EQ(inMatch, std::set<std::string>(players.begin(), players.end()));
    }
    EXPECT_EQ(matchIds[0], matchIds[1]);
    // And only one: no second match follows.
    for (auto& c : clients) {
        const auto more = c->Receive(1500ms);
        EXPECT_FALSE(more && more->find("MatchFound") != std::string::npos) << *more;
    }
}

// Each node holds its player's battle end of one match whose outcome is not stored yet; once it is, the two
// nodes' rounds race for the held reports, and each is paid once and answered on the node holding it.
TEST(TwoNodes, BattleEndsHeldOnEitherNodeArePaidOnceWhenTheOutcomeLands) {
    FRACAS_REQUIRE_POSTGRES(pg);
    const std::string database = pg->FreshDatabase();
    Node a("node-a", database);
    Node b("node-b", database);
    const std::string room = "CrossLobbyTEAM_COLLECT_STARheld";
    std::vector<std::unique_ptr<WssTestClient>> clients;
    clients.push_back(a.Connect());
    clients.push_back(b.Connect());
    std::vector<std::string> players;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        const Base::JsonValue login = LogIn(*clients[i], 1, "held-device-" + std::to_string(i));
        ASSERT_TRUE(login.Find("scriptData")) << login.ToText();
        players.push_back(login.Find("scriptData")->Find("userId")->AsString());
    }
    const fs::path folder = FreshFolder("held");
    auto store = OpenStore(database, folder.string());
    store->Run([&](Transaction& tx) {
        tx.Execute(
            "INSERT INTO matches (match_id, room, in_game_mode, region, created_at, node) VALUES ('m-held', ?, 0, 1, "
            "0, '')",
            {room});
    });
    for (std::size_t i = 0; i < clients.size(); ++i)
        clients[i]->Send(R"({"id": 2, "key": "BattleEndNew2", "grantKey": "end", "attributes": {"heroId": 0, )"
                         R"("data": {"matchId": ")" +
                         room + R"(-1767225600", "result": 1}}})");
    for (auto& c : clients) EXPECT_FALSE(c->Receive(1500ms).has_value()) << "answered before the outcome";

    VerifiedMatch match;
    match.room = room;
    for (std::size_t i = 0; i < players.size(); ++i) {
        VerifiedPlayer p;
        p.playerId = players[i];
        p.slot = static_cast<int32_t>(i);
        p.team = 1;
        p.result = 1;
        match.players.push_back(p);
    }
    store->Run([&](Transaction& tx) { StoreVerifiedMatch(tx, match, 0); });
    for (std::size_t i = 0; i < clients.size(); ++i) {
        const Base::JsonValue answer = Reply(*clients[i], 2);
        ASSERT_TRUE(answer.Find("scriptData")) << answer.ToText() << a.Log() << b.Log();
        EXPECT_EQ(Protocol::ReadRecord<Protocol::RewardBattleEnd>(*answer.Find("scriptData")).trophieChange, 30);
    }
    store->Run([&](Transaction& tx) {
        EXPECT_EQ(tx.Query("SELECT COUNT(*) FROM battle_payments WHERE room = ?", {room})[0].Int(0), 2);
        EXPECT_EQ(tx.Query("SELECT COUNT(*) FROM held_battle_ends")[0].Int(0), 0);
        for (const std::string& player : players) EXPECT_EQ(ReadProfile(tx, player).totalTrophie, 30) << player;
    });
    store->Stop();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
}  // namespace Server::Testing
