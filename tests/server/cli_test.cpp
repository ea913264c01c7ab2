/*
 * Runs the built server program as a separate process, the way a shell user would, and checks its
 * exit status, its output and what it leaves on disk. Short commands go through one helper that
 * waits for the process to end and hands back both output streams; the long-running server is
 * forked by a class that waits for its start-up lines and later signals it. Between commands the
 * tests open the same database, key files and mail folder through the server's own classes, so the
 * data folder is what links the two sides. Each test has its own randomly named folder, and store
 * handles opened between commands sit in inner blocks, so they are closed before the next process
 * starts.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/identity_provider.h"
#include "platform/services/mail_outbox.h"
#include "server/backend/accounts/accounts.h"
#include "server/backend/accounts/game_version.h"
#include "server/backend/accounts/players.h"
#include "server/backend/admin/roles.h"
#include "server/backend/events/event_schedule.h"
#include "server/backend/store/sqlite_store.h"
#include "server/realtime/ticket.h"

namespace Server {
namespace {

// A status of -1 stands until a normal exit has been seen, and no real exit code, which lies
// between 0 and 255, can be mistaken for it.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// The path is worked out from the running test's own location, not from the working directory: a
// test at build/tests/cli_test gives build, then build/bin/fracas-server. It relies on Linux's
// /proc.
std::filesystem::path Binary() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "fracas-server";
}

// The shell splits args, so one string can hold a command and all its options. popen captures
// standard output alone, which is why standard error goes to a file that is read back once the
// process has ended.
Outcome Invoke(const std::string& args) {
    auto errFile =
        std::filesystem::temp_directory_path() / ("fracas-cli-err-" + std::to_string(std::random_device{}()));
    std::string command = Binary().string() + " " + args + " 2>" + errFile.string();
    Outcome r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    // fgets keeps the newline and returns at most 511 characters at a time, so a longer line
    // arrives in pieces that join up again here. Reading to the end before pclose keeps the child
    // from blocking on a full pipe.
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) r.out += buffer.data();
    // pclose waits for the process and returns a wait status, not the exit code: an exit with 2
    // comes back as 512 on Linux, and WEXITSTATUS turns it into 2.
    int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    // getline strips the newline and the loop puts one back, so the number of newlines in err
    // equals the number of lines, even when the last one was not terminated.
    for (std::string line; std::getline(in, line);) r.err += line + "\n";
    std::filesystem::remove(errFile);
    return r;
}

// This only picks a name; the folder itself is not created here, so a test that opens a store
// before running any command creates it first. Removing a path that was never made is not an
// error.
struct TempFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("fracas-cli-data-" + std::to_string(std::random_device{}()));
    ~TempFolder() { std::filesystem::remove_all(path); }
};

TEST(ServerCli, HelpAndOneLineErrors) {
    TempFolder data;
    Outcome help = Invoke("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--region"), std::string::npos);
    struct Case {
        std::string args;
        int status;
    };
    // Each of these must be refused before the server begins to serve, since Invoke returns only
    // when the process has ended. Status 2 marks a bad command line; failures met while carrying
    // out a valid one give 1 in the tests below.
    const Case cases[] = {
        {"--bogus", 2},
        {"--port abc", 2},
        {"--max-players 0", 2},
        {"ticket ann", 2},  // no such command: tickets come from the backend
        {"--data " + data.path.string() + " --region mars", 2},
    };
    for (const auto& c : cases) {
        Outcome r = Invoke(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" check.
        EXPECT_EQ(r.err.rfind("fracas-server: ", 0), 0u) << r.err;
    }
}

// The keys are loaded twice from one folder. A ticket signed with the first pair passes under the
// second only if both came from the same stored files.
TEST(ServerCli, TheTicketKeysOfTheDataFolderAreKeptAndADamagedOneIsAnError) {
    TempFolder data;
    const TicketKeys made = TicketKeys::LoadOrCreate(data.path);
    // Ten minutes of validity keeps the ticket from expiring before it is checked, so a failure
    // points at the keys.
    const std::string ticket = IssueTicket(made, {"ann", "match-3", UnixNow() + 600});
    auto check = VerifyTicket(TicketKeys::LoadOrCreate(data.path), ticket, UnixNow());
    EXPECT_EQ(check.Error, TicketError::None) << "the keys are read back, not made anew";
    EXPECT_EQ(check.Value.Room, "match-3");
    // The mask keeps only the group and other bits: a mode of 0600 leaves nothing, while 0640
    // would leave the group's read bit and fail.
    EXPECT_EQ(std::filesystem::status(data.path / "ticket_secret.key").permissions() &
                  (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none)
        << "the secret key is its owner's alone";

    // A damaged key is an error, not a new key that would void every ticket out there.
    std::ofstream(data.path / "ticket_secret.key", std::ios::trunc) << "short";
    Outcome damaged = Invoke("outbox --data " + data.path.string());
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.err.find("damaged"), std::string::npos) << damaged.err;
}

// The server as an operator starts it: both services, ports picked by the system, stopped by SIGTERM.
class RunningServer {
public:
    // Returns once two lines have been printed or 20 seconds have passed, and reports neither case
    // itself, so a test must check the size of lines before indexing it. The output file lies
    // beside the data folder, not in it, so the destructor removes it separately.
    explicit RunningServer(const std::filesystem::path& data) : out_(data.string() + ".out") {
        pid_ = fork();
        if (pid_ == 0) {
            // The child leaves with _exit so that it does not run the test program's exit handlers
            // or flush output buffers copied by fork.
            if (!std::freopen(out_.c_str(), "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(126);
            std::string binary = Binary().string(), folder = data.string();
            execl(binary.c_str(), binary.c_str(), "--port", "0", "--backend-port", "0", "--data", folder.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline && lines.size() < 2) {
            // The file is read from its beginning on every round. Without this clear, a round that
            // saw one line followed by a round that saw two would count three.
            lines.clear();
            std::ifstream in(out_);
            for (std::string line; std::getline(in, line);) lines.push_back(line);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~RunningServer() {
        // The guard matters: pid_ is -1 after a successful Stop or a failed fork, and kill with -1
        // would signal every process this user may signal.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        std::filesystem::remove(out_);
    }
    // The exit status after SIGTERM, or -1 when it did not stop in time.
    int Stop() {
        kill(pid_, SIGTERM);
        // 500 rounds of 20 ms give the server about ten seconds. WNOHANG makes waitpid return 0
        // while the process still runs, so the loop can keep time.
        for (int i = 0; i < 500; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                // The process has been reaped and its number may be reused, so it is forgotten
                // here. After a timeout pid_ is kept, and the destructor kills the process.
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

    std::vector<std::string> lines;

private:
    std::filesystem::path out_;
    pid_t pid_ = -1;
};

// The grant is made by a second process while the server is running on the same database, then
// read back after the server has stopped.
TEST(ServerCli, RunsBothServicesAndGrantsTheAdminRoleWhileRunning) {
    TempFolder data;
    std::string player;
    // SQLite creates a missing database file but not a missing folder.
    std::filesystem::create_directories(data.path);
    {
        // The player has to exist before the grant, which refuses unknown ids.
        SqliteStore store({(data.path / "backend.db").string()});
        store.Run([&](Transaction& tx) { player = LogInByDevice(tx, "device-1", 0).PlayerId; });
    }
    RunningServer server(data.path);
    ASSERT_EQ(server.lines.size(), 2u);
    EXPECT_EQ(server.lines[0].rfind("backend listening on 127.0.0.1:", 0), 0u) << server.lines[0];
    EXPECT_EQ(server.lines[1].rfind("realtime listening on 127.0.0.1:", 0), 0u) << server.lines[1];
    EXPECT_TRUE(std::filesystem::exists(data.path / "tls.fingerprint"));

    Outcome unknown = Invoke("admin grant nobody --data " + data.path.string());
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("no player nobody"), std::string::npos) << unknown.err;
    Outcome granted = Invoke("admin grant " + player + " --data " + data.path.string());
    EXPECT_EQ(granted.status, 0) << granted.err;
    // Zero shows that the server caught SIGTERM and shut down by itself; a process ended by the
    // signal would give -1.
    EXPECT_EQ(server.Stop(), 0);

    SqliteStore store({(data.path / "backend.db").string()});
    store.Run([&](Transaction& tx) { EXPECT_TRUE(HasRole(tx, player, kAdminRole)); });
}

TEST(ServerCli, TheOperatorSetsVersionsMaintenanceAndBansAndReadsTheOutbox) {
    TempFolder data;
    const std::string at = " --data " + data.path.string();
    {
        // A fresh server takes the game it was built with; once listed, the operator's list alone holds.
        std::filesystem::create_directories(data.path);
        SqliteStore store({(data.path / "backend.db").string()});
        // A list never set and a list set to empty are different: the first yields the built-in
        // version, the second stays empty and does not fall back to it.
        store.Run([&](Transaction& tx) {
            EXPECT_EQ(ReadGameVersion(tx, UnixNow()).listVersion, std::vector<int32_t>{Protocol::kBuiltClientVersion});
            SetAcceptedVersions(tx, {});
            EXPECT_TRUE(ReadGameVersion(tx, UnixNow()).listVersion.empty());
        });
    }
    Outcome versions = Invoke("versions 41 42" + at);
    EXPECT_EQ(versions.status, 0) << versions.err;
    EXPECT_EQ(Invoke("maintenance 30" + at).status, 0);
    std::string player;
    {
        SqliteStore store({(data.path / "backend.db").string()});
        store.Run([&](Transaction& tx) { player = LogInByDevice(tx, "device-1", 0).PlayerId; });
        store.Run([&](Transaction& tx) {
            auto version = ReadGameVersion(tx, UnixNow());
            EXPECT_EQ(version.listVersion, (std::vector<int32_t>{41, 42}));
            EXPECT_TRUE(version.isMaintenance);
            // The command was given 30 minutes, so the end lies about 1800 seconds after it ran.
            // Comparing with 1740 leaves a minute for the steps in between.
            EXPECT_GT(version.timeExpire, UnixNow() + 29 * 60);
        });
    }
    EXPECT_EQ(Invoke("maintenance 0" + at).status, 0);
    Outcome banned = Invoke("ban " + player + " --days 2 --reason cheating" + at);
    EXPECT_EQ(banned.status, 0) << banned.err;
    EXPECT_NE(Invoke("ban nobody" + at).status, 0);
    {
        SqliteStore store({(data.path / "backend.db").string()});
        store.Run([&](Transaction& tx) {
            EXPECT_FALSE(ReadGameVersion(tx, UnixNow()).isMaintenance);
            auto ban = ActiveBan(tx, player, UnixNow());
            // ASSERT returns from the lambda only, which is enough to keep the next line from
            // dereferencing an empty result.
            ASSERT_TRUE(ban);
            EXPECT_EQ(ban->Reason, "cheating");
        });
    }
    EXPECT_NE(Invoke("unban " + player + at).out.find("unbanned"), std::string::npos);

    ::Services::MailOutbox(data.path / "outbox").Send({"a@example.com", "Your code", "Your code is 123456.\n", 7});
    Outcome outbox = Invoke("outbox" + at);
    EXPECT_EQ(outbox.status, 0);
    EXPECT_NE(outbox.out.find("a@example.com\tYour code\tYour code is 123456."), std::string::npos) << outbox.out;

    Outcome token = Invoke("identity social fb-9 --email nine@example.com" + at);
    ASSERT_EQ(token.status, 0) << token.err;
    // The token is the first line of the output. It is verified with the key file in the data
    // folder, so it passes only if the command signed with that same key.
    auto claims = ::Services::IdentityProvider::LoadOrCreate(data.path / "identity.key")
                      .Verify(::Services::IdentityKind::Social, token.out.substr(0, token.out.find('\n')), UnixNow());
    ASSERT_TRUE(claims);
    EXPECT_EQ(claims->Email, "nine@example.com");
}

TEST(ServerCli, TheOperatorSetsTheSharedListsAndABadEntryIsAClearErrorThatStoresNothing) {
    TempFolder data;
    const std::string at = " --data " + data.path.string();
    Outcome set = Invoke("community https://fracas.game/community https://fracas.game/news" + at);
    EXPECT_EQ(set.status, 0) << set.err;
    // The first address is acceptable and the second is not, which shows that one bad entry
    // refuses the whole list.
    Outcome bad = Invoke("community --lang English https://fracas.game/en javascript:alert" + at);
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.err.find("javascript:alert"), std::string::npos) << bad.err;
    EXPECT_EQ(Invoke("videos --phase BEGIN --lang English aaaaaaaaaaa" + at).status, 0);
    EXPECT_NE(Invoke("videos --phase LATE aaaaaaaaaaa" + at).status, 0);
    std::string player;
    {
        SqliteStore store({(data.path / "backend.db").string()});
        store.Run([&](Transaction& tx) {
            player = LogInByDevice(tx, "device-1", 0).PlayerId;
            auto urls = tx.Query("SELECT lang, url FROM community_links ORDER BY position");
            ASSERT_EQ(urls.size(), 2u) << "the refused list stored nothing";
            EXPECT_EQ(urls[0].Text(0), "");
            EXPECT_EQ(urls[1].Text(1), "https://fracas.game/news");
            EXPECT_EQ(tx.Query("SELECT vid FROM recommended_videos WHERE lang = 'English'").size(), 1u);
            // The submission is written straight to the table, as no command here makes one. Run
            // without arguments, videos lists it as time, player and video id, separated by tabs.
            tx.Execute("INSERT INTO submitted_videos (vid, player_id, submitted_at) VALUES ('dQw4w9WgXcQ', ?, 77)",
                       {player});
        });
    }
    Outcome listed = Invoke("videos" + at);
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, "77\t" + player + "\tdQw4w9WgXcQ\n");
}

TEST(ServerCli, TheOperatorKeepsTheEventSchedule) {
    TempFolder data;
    const std::string at = " --data " + data.path.string();
    // Taken before the command runs, so the start can never be earlier than this plus 30 minutes,
    // however slow the machine is.
    const int64_t before = UnixNow();
    Outcome added = Invoke("events add cup8 esport 90 --in 30 --tickets 2" + at);
    ASSERT_EQ(added.status, 0) << added.err;
    EXPECT_NE(added.out.find("cup8 esport from "), std::string::npos) << added.out;
    Outcome bad = Invoke("events add cup_9 esport 90" + at);
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.err.find("without '.', '_' or spaces"), std::string::npos) << bad.err;
    EXPECT_NE(Invoke("events add cup9 party 90" + at).status, 0) << "no such kind of event";
    Outcome challenge = Invoke("events add tanks hero_challenge 60 --arena 3 --restriction TANK_2" + at);
    ASSERT_EQ(challenge.status, 0) << challenge.err;
    EXPECT_NE(challenge.out.find(" arena 3 restricted to TANK_2\n"), std::string::npos) << challenge.out;
    Outcome unnamed = Invoke("events add tanks2 hero_challenge 60 --restriction TANK_9" + at);
    EXPECT_NE(unnamed.status, 0);
    EXPECT_NE(unnamed.err.find("no hero challenge restriction is named TANK_9"), std::string::npos) << unnamed.err;
    EXPECT_NE(Invoke("events add cup9 esport 60 --restriction TANK_2" + at).err.find("only a hero challenge"),
              std::string::npos);
    EXPECT_NE(Invoke("events add cup9 esport 60 --arena 10" + at).status, 0) << "past the league's arenas";
    // With tanks gone, the single event expected below also proves that none of the refused
    // additions was stored.
    ASSERT_EQ(Invoke("events remove tanks" + at).status, 0);
    {
        SqliteStore store({(data.path / "backend.db").string()});
        store.Run([&](Transaction& tx) {
            const auto events = ScheduledEvents(tx);
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].generatorId, "cup8");
            EXPECT_EQ(events[0].requiredTickets, 2);
            EXPECT_GE(events[0].startTime, static_cast<double>(before + 30 * 60));
            // The length was given as 90 minutes and the stored times are in seconds, hence 5400.
            EXPECT_EQ(events[0].expireTime - events[0].startTime, 90 * 60);
        });
    }
    EXPECT_NE(Invoke("events remove cup7" + at).out.find("cup7 was not on the schedule"), std::string::npos);
    EXPECT_EQ(Invoke("events remove cup8" + at).out, "no events\n");
}

TEST(ServerCli, APostgresqlDatabaseThatDoesNotAnswerIsAClearError) {
    TempFolder data;
    // Nothing listens on port 1 of loopback.
    Outcome r =
        Invoke("--port 0 --backend-port 0 --database postgresql://127.0.0.1:1/fracas --data " + data.path.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot connect to postgresql://127.0.0.1:1/fracas"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace Server
