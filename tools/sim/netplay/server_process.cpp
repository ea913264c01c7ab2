/*
 * Runs the real server as a child process in a temporary directory of its own, and provides
 * clients to connect to it. The constructor returns once the server has printed its port, so a
 * ServerProcess that exists can be connected to. TestClient takes its ticket from that process and
 * records room events as text lines. Nothing reaches a client until it is serviced, which
 * PumpUntil does for a whole group on the calling thread.
 */
#include "tools/sim/netplay/server_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace Server {

namespace {

// Finds the server relative to the running program: /b/tools/sim leads to /b/bin/fracas-server. It
// relies on Linux's /proc.
std::filesystem::path ServerBinary() {
    auto self = std::filesystem::read_symlink("/proc/self/exe");
    return self.parent_path().parent_path() / "bin" / "fracas-server";
}

// Lists the changed keys, each after a space, without their values.
std::string Describe(const Realtime::Properties& change) {
    std::string out;
    for (const auto& [k, v] : change) out += " " + k;
    return out;
}

}  // namespace

ServerProcess::ServerProcess(std::vector<std::string> extraArgs) {
    // The process id and a random number keep runs side by side out of each other's directories.
    data_ = std::filesystem::temp_directory_path() /
            ("fracas-server-test-" + std::to_string(getpid()) + "-" + std::to_string(std::random_device{}()));
    // Made before the fork, in the directory the child gets through --data, so that both sides
    // work with the same keys.
    keys_ = TicketKeys::LoadOrCreate(data_);
    logFile_ = data_ / "server.log";
    auto portFile = data_ / "port.txt";
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        FILE* out = std::freopen(portFile.c_str(), "w", stdout);
        FILE* err = std::freopen(logFile_.c_str(), "w", stderr);
        // _exit leaves out the exit handlers and stdio flushing that the child inherited from the
        // parent.
        if (!out || !err) _exit(126);
        std::vector<std::string> args = {ServerBinary().string(), "--realtime-only", "--port", "0", "--data",
                                         data_.string()};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        // These pointers lead into args, which must not change any more once they are taken.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(portFile);
        // "realtime listening on ADDRESS:PORT"
        for (std::string line; std::getline(in, line);) {
            const std::string prefix = "realtime listening on ";
            auto colon = line.rfind(':');
            if (line.rfind(prefix, 0) == 0 && colon != std::string::npos && colon > prefix.size()) {
                port_ = static_cast<uint16_t>(std::stoi(line.substr(colon + 1)));
                return;
            }
        }
        int status = 0;
        // WNOHANG returns at once, so a server that dies early is reported without waiting out the
        // 10 seconds.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error("fracas-server exited at start");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    throw std::runtime_error("fracas-server did not start");
}

// Kills a server that Terminate hasn't already ended, and reaps it before its directory is
// removed. The error_code overload keeps a failed removal from throwing out of a destructor.
ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
}

std::string ServerProcess::TicketFor(const std::string& user, const std::string& room, int64_t ttl) const {
    return IssueTicket(keys_, {user, room, UnixNow() + ttl});
}

// Asks the server to stop and waits for it without a time limit. Returns its exit code, 128 plus
// the signal number if a signal ended it (137 for SIGKILL), or -1 if none was running, as on a
// second call.
int ServerProcess::Terminate(std::string* log) {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    if (log) {
        std::ifstream in(logFile_);
        std::ostringstream s;
        s << in.rdbuf();
        *log = s.str();
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Port 0 means straight to the server; otherwise it is a proxy's port. An empty user gets no
// ticket.
TestClient::TestClient(const ServerProcess& server, const std::string& user, const std::string& version,
                       uint16_t port) {
    Realtime::ClientSettings settings;
    settings.Version = version;
    settings.Address = {"127.0.0.1", port ? port : server.Port()};
    settings.FixedRegion = Realtime::RegionCode::eu;
    settings.MinFailureMs = 0;
    client = std::make_unique<Realtime::RoomClient>(settings);
    // The client is given this object's address, so a TestClient has to stay where it was made.
    client->AddListener(this);
    client->SetUserId(user);
    if (!user.empty()) client->SetTicket(server.TicketFor(user));
}

bool TestClient::Has(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

void TestClient::OnRoomPropertiesUpdate(const Realtime::Properties& change) {
    log.push_back("room" + Describe(change));
}

void TestClient::OnPlayerPropertiesUpdate(const Realtime::Player& p, const Realtime::Properties& change) {
    log.push_back("player " + std::to_string(p.ActorNumber) + Describe(change));
}

bool PumpUntil(const std::vector<TestClient*>& clients, const std::function<bool()>& done,
               std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        for (auto* c : clients) {
            if (c->client) c->client->Service();
        }
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One last look after the deadline, so done is tested at least once even with a timeout of
    // zero.
    return done();
}

}  // namespace Server
