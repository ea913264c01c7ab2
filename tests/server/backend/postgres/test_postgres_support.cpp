/*
 * Finds a PostgreSQL installation, sets up a database cluster with initdb in a new folder and runs
 * postgres on it as a child process. Shared does this under a once_flag, handing the program
 * folder and the user to RunningServer, whose constructor returns only when a connection has
 * succeeded. That connection stays open as the admin session through which FreshDatabase creates
 * its databases. Both child processes write to one log, whose last lines go into the error
 * messages. The static server is destroyed at normal program exit.
 */
#include "tests/server/backend/postgres/test_postgres.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/backend/store/postgres/pg_connection.h"

namespace Server::Testing {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kInitTimeout = std::chrono::seconds(60);
constexpr auto kStartTimeout = std::chrono::seconds(30);
constexpr auto kStopTimeout = std::chrono::seconds(10);
constexpr int kPort = 5432;  // only names the socket file: the server listens on no TCP address

// The folder of initdb and postgres: $FRACAS_POSTGRES_BIN, Debian's place for version 15, or beside an initdb on
// the PATH. Empty when there is none.
fs::path FindBinaries() {
    std::error_code error;
    if (const char* env = std::getenv("FRACAS_POSTGRES_BIN"); env && *env) return env;
    if (fs::exists("/usr/lib/postgresql/15/bin/initdb", error)) return "/usr/lib/postgresql/15/bin";
    if (const char* path = std::getenv("PATH")) {
        std::stringstream dirs(path);
        for (std::string dir; std::getline(dirs, dir, ':');) {
            const fs::path initdb = fs::path(dir) / "initdb";
            // The link is resolved first, because postgres is looked for beside the real initdb:
            // /usr/bin/initdb pointing to /opt/pg/bin/initdb gives /opt/pg/bin. An empty PATH
            // entry is skipped.
            if (!dir.empty() && fs::exists(initdb, error)) return fs::canonical(initdb, error).parent_path();
        }
    }
    return {};
}

struct RunAs {
    uid_t Uid = 0;
    gid_t Gid = 0;
    bool Switch = false;
};

// The temporary folder, when the server's user can pass through every folder above it; /tmp otherwise (a
// umask of 077 makes the test program's own temporary folder closed to others).
fs::path TempBase(const RunAs& as) {
    const fs::path base = fs::temp_directory_path();
    if (!as.Switch) return base;
    // One folder without the execute bit for others is enough: with a base of /home/ci/tmp and
    // /home/ci at mode 0700, the answer is /tmp. The root itself is not looked at.
    for (fs::path up = base; !up.empty() && up != up.root_path(); up = up.parent_path()) {
        struct stat st {};
        if (::stat(up.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) return "/tmp";
    }
    return base;
}

// Root cannot run PostgreSQL: then the server runs as `nobody` (or $FRACAS_POSTGRES_USER).
RunAs UnprivilegedUser() {
    if (::geteuid() != 0) return {};
    const char* name = std::getenv("FRACAS_POSTGRES_USER");
    if (!name || !*name) name = "nobody";
    const passwd* user = ::getpwnam(name);
    if (!user || user->pw_uid == 0)
        throw std::runtime_error(std::string("the tests run as root and PostgreSQL refuses root, but there is no "
                                             "unprivileged user '") +
                                 name + "' to run it as");
    return {user->pw_uid, user->pw_gid, true};
}

std::string Tail(const fs::path& log) {
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string out;
    for (size_t i = lines.size() > 15 ? lines.size() - 15 : 0; i < lines.size(); ++i) out += "\n  " + lines[i];
    return out;
}

// Starts `argv` as the unprivileged user in `cwd`, its output appended to `log`. The child dies with us.
pid_t Spawn(const std::vector<std::string>& argv, const RunAs& as, const fs::path& cwd, const fs::path& log) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // O_APPEND lets postgres write after what initdb left in the same file. O_CLOEXEC drops this
    // descriptor at exec, while the copies dup2 makes on 1 and 2 stay open.
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (out < 0) throw std::runtime_error("cannot write " + log.string());
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(out);
        throw std::runtime_error("fork failed");
    }
    // Groups change before the user id, since after setuid the process may no longer change them.
    // A failure shows only as an exit code: 125 when the parent is gone, 126 when preparing
    // failed, 127 when execv failed.
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec.
        if (as.Switch && (::setgroups(0, nullptr) != 0 || ::setgid(as.Gid) != 0 || ::setuid(as.Uid) != 0)) ::_exit(126);
        // Set after the change of user, which clears it.
        ::prctl(PR_SET_PDEATHSIG, SIGQUIT);
        // If the parent died between fork and prctl, the death signal would never come; the child
        // then has another parent and ends itself.
        if (::getppid() != parent) ::_exit(125);
        const int in = ::open("/dev/null", O_RDONLY);
        if (in < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0 || ::chdir(cwd.c_str()) != 0)
            ::_exit(126);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(out);
    return pid;
}

// Waits for `pid` until `deadline`; true with its exit status when it ended.
bool WaitUntil(pid_t pid, Clock::time_point deadline, int& status) {
    for (;;) {
        // The process is looked at before the clock, so one that has ended is reported even when
        // the deadline has passed. On false it still has to be reaped.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return true;
        if (done < 0) return true;  // already reaped
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

class RunningServer final : public TestPostgres {
public:
    RunningServer(const fs::path& bin, const RunAs& as) {
        std::string folder = (TempBase(as) / "fracas-pg-XXXXXX").string();
        if (!::mkdtemp(folder.data())) throw std::runtime_error("cannot make a folder for PostgreSQL");
        folder_ = folder;
        if (as.Switch && ::chown(folder_.c_str(), as.Uid, as.Gid) != 0)
            throw std::runtime_error("cannot give " + folder_.string() + " to the PostgreSQL user");
        const fs::path log = folder_ / "server.log";

        int status = 0;
        const pid_t init = Spawn({(bin / "initdb").string(), "-D", (folder_ / "data").string(), "-U", "fracas", "-A",
                                  "trust", "-E", "UTF8", "--locale=C", "--no-sync", "--no-instructions"},
                                 as, folder_, log);
        if (!WaitUntil(init, Clock::now() + kInitTimeout, status)) {
            ::kill(init, SIGKILL);
            WaitUntil(init, Clock::now() + kStopTimeout, status);
            throw std::runtime_error("initdb took longer than a minute:" + Tail(log));
        }
        // `status` is the raw wait status, so the message shows an exit code times 256: if initdb
        // could not be executed, code 127 appears as 32512.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("initdb failed (status " + std::to_string(status) + "):" + Tail(log));

        // Durability is not under test here: no flushes, so a test database costs what a folder copy does.
        pid_ =
            Spawn({(bin / "postgres").string(), "-D", (folder_ / "data").string(), "-k", folder_.string(), "-p",
                   std::to_string(kPort), "-c", "listen_addresses=", "-c", "fsync=off", "-c", "synchronous_commit=off",
                   "-c", "full_page_writes=off", "-c", "max_connections=300", "-c", "log_min_messages=warning"},
                  as, folder_, log);
        // A successful connection is the sign that the server is ready, so failed attempts are
        // expected and swallowed. The loop also checks whether the process has ended, which
        // reports a server that gave up without waiting out the 30 s.
        const auto deadline = Clock::now() + kStartTimeout;
        for (;;) {
            try {
                admin_ = std::make_unique<PgConnection>(Uri("postgres"));
                break;
            } catch (const PgError&) {
            }
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                throw std::runtime_error("PostgreSQL stopped while starting:" + Tail(log));
            }
            if (Clock::now() >= deadline) throw std::runtime_error("PostgreSQL did not start in 30 s:" + Tail(log));
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }

    // The admin session is closed first, then the signals grow harsher, each with its own 10 s:
    // SIGINT, SIGQUIT, SIGKILL. The folder goes last, because the server writes there until it
    // ends.
    ~RunningServer() override {
        admin_.reset();
        if (pid_ > 0) {
            int status = 0;
            ::kill(pid_, SIGINT);  // fast shutdown: open sessions are ended
            if (!WaitUntil(pid_, Clock::now() + kStopTimeout, status)) {
                ::kill(pid_, SIGQUIT);
                if (!WaitUntil(pid_, Clock::now() + kStopTimeout, status)) ::kill(pid_, SIGKILL);
                WaitUntil(pid_, Clock::now() + kStopTimeout, status);
            }
        }
        std::error_code ignored;
        if (!folder_.empty()) fs::remove_all(folder_, ignored);
    }

    std::string FreshDatabase() {
        // One connection and one counter serve all callers, so naming and creating happen under
        // the lock. The first database is test_1, and a failed CREATE DATABASE uses up its number.
        std::lock_guard lock(mutex_);
        const std::string name = "test_" + std::to_string(++databases_);
        // From the empty template: no object of an earlier test can be there.
        admin_->Exec("CREATE DATABASE " + name + " TEMPLATE template0");
        return Uri(name);
    }

    std::string Uri(const std::string& database) const {
        // A host that starts with a slash is a socket folder to PostgreSQL clients. The port then
        // picks the socket file in it, so it must match the -p given to postgres.
        return "postgresql:///" + database + "?host=" + folder_.string() + "&port=" + std::to_string(kPort) +
               "&user=fracas&connect_timeout=10";
    }

private:
    fs::path folder_;
    pid_t pid_ = -1;
    std::unique_ptr<PgConnection> admin_;
    std::mutex mutex_;
    int databases_ = 0;
};

}  // namespace

TestPostgres* TestPostgres::Shared(std::string& why) {
    static std::once_flag once;
    static std::unique_ptr<RunningServer> server;
    static std::string missing;
    // When the constructor throws, call_once leaves the flag unset, so the next call tries a full
    // start again. A missing installation returns normally and is remembered in `missing`.
    std::call_once(once, [] {
        const fs::path bin = FindBinaries();
        std::error_code error;
        if (bin.empty() || !fs::exists(bin / "initdb", error) || !fs::exists(bin / "postgres", error)) {
            missing =
                "PostgreSQL tests skipped: no initdb here (install Debian's postgresql-15, or set "
                "FRACAS_POSTGRES_BIN to the folder of initdb and postgres)";
            return;
        }
        server = std::make_unique<RunningServer>(bin, UnprivilegedUser());
    });
    why = missing;
    return server.get();
}

// The base methods are not virtual: the cast reaches the methods of the same name in
// RunningServer, the class that Shared creates. If those were removed, the calls would come back
// here and recurse without end.
std::string TestPostgres::FreshDatabase() { return static_cast<RunningServer*>(this)->FreshDatabase(); }
std::string TestPostgres::Uri(const std::string& database) const {
    return static_cast<const RunningServer*>(this)->Uri(database);
}

}  // namespace Server::Testing
