// fracas-load: drives simulated clients at a loopback backend server and prints its figures as JSON lines.
//   fracas-load --smoke                              starts its own server, loads it, kills and restarts it, checks
//   fracas-load --backend 127.0.0.1:5056 --backend-pin HEX [--server-pid PID] [--sessions N] [--seconds S] ...
//   fracas-load --backend ... --matchmaking 1000    players in parties queue once for every mode (and the event of
//               [--matchmaking-event ID]           the server's schedule); the last line says how their matches
//                                                  were formed
//   fracas-load --rooms 200 --realtime 127.0.0.1:5055 --server-data DIR --server-pid PID --seconds 20
//                                                  full rooms of twelve on the relay; how many kept its pace, on
//                                                  how much of its thread
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/backend/local_server.h"
#include "platform/base/command_line.h"
#include "platform/base/log.h"
#include "platform/base/open_files.h"
#include "tools/load/load_run.h"
#include "tools/load/rooms_run.h"

namespace {

namespace fs = std::filesystem;

// Flushed line by line because stdout into a pipe or file is fully buffered: without it a reader
// following the run would see samples in late bursts, and an abrupt end would lose the last ones.
void Print(const Base::JsonValue& line) {
    std::printf("%s\n", line.ToText().c_str());
    std::fflush(stdout);
}

// The resident memory of a process in MiB, from /proc; negative when it cannot be read.
double ResidentMiB(pid_t pid) {
    // The file is opened anew on each call, since its text describes the process at the time of
    // reading. A process that has ended has no such file, so the loop reads nothing and -1 comes
    // back.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // The kernel gives the value in kB after some blanks, with the unit behind it; stod skips
        // the blanks and stops at the unit. "VmRSS:   204800 kB" gives 204800 / 1024 = 200 MiB.
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return -1;
}

// The processor time a /proc stat file gives (user and system), in seconds; negative when unknown.
double CpuSecondsOf(const std::string& statFile) {
    // Reads the whole file at once; a file that cannot be opened gives an empty text, which then
    // fails the search for the parenthesis and ends as -1.
    std::ifstream stat(statFile);
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command's name, which is in parentheses and may hold spaces.
    const auto close = text.rfind(')');
    // The last closing parenthesis is the one to look for, as the command's name may itself hold
    // one. Skipping it and the blank after it puts the stream at field 3, which is why the loop
    // counts from 3 and not from 1.
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stod(field);  // utime, stime
    // The kernel counts in clock ticks, so 250 user and 50 system ticks at 100 ticks a second make
    // 3 seconds.
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The processor time of the server's backend: all its threads but the main one, which serves the realtime
// service.
double CpuSeconds(pid_t pid) {
    // On Linux the main thread's id equals the process id, so task/PID/stat is that one thread
    // while PID/stat sums all of them. With 12 s in all and 4 s on the main thread, the result is
    // 8 s. If either reading fails the difference would mean nothing, so the answer is -1.
    const std::string proc = "/proc/" + std::to_string(pid);
    const double all = CpuSecondsOf(proc + "/stat");
    const double realtime = CpuSecondsOf(proc + "/task/" + std::to_string(pid) + "/stat");
    return all < 0 || realtime < 0 ? -1 : all - realtime;
}

// The server's durable commits: its store's count, which it writes to store_counters.json in its data folder
// once a second. A restarted server counts from 0 again, so the total adds what each count rose by.
struct CommitCount {
    fs::path file;  // empty: not measured
    // -1 means no reading yet: the first one then only sets the base and adds nothing. A caller
    // that knows the count began at 0 passes 0 instead, and the first reading counts in full.
    int64_t last = -1;
    // Grows with every successful reading, whoever asked for it, so it also holds rises whose
    // return value was thrown away.
    int64_t total = 0;

    // The commits since the last reading; negative when the file cannot be read.
    int64_t Rise() {
        // The -1 tells Report to leave the commit figures out of its line, which differs from a
        // rise of 0, a window in which nothing was committed.
        if (file.empty()) return -1;
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        int64_t now = -1;
        // An absent file, a text that does not parse and a missing "commits" all leave `now` at
        // -1. The function then returns before touching `last` or `total`, so nothing is lost: the
        // next good reading takes in the rise of both windows.
        try {
            const Base::JsonValue counters = Base::ParseJson(text.str());
            if (const Base::JsonValue* commits = counters.Find("commits"); commits && commits->IsNumber())
                now = commits->AsInt();
        } catch (const std::exception&) {
        }
        if (now < 0) return -1;
        // From last 120, a reading of 150 gives 30. A reading of 15 is lower than before, so the
        // count must have restarted, and all 15 are new.
        const int64_t rise = last < 0 ? 0 : now >= last ? now - last : now;
        last = now;
        total += rise;
        return rise;
    }
    // A new server on the same folder: its count starts again, and the killed one's file must not be read as its.
    void Restarted() {
        // Removing the file makes readings fail until the new server writes its own; a failure to
        // remove it is ignored. With `last` at 0 the new server's first count is then taken whole,
        // while `total` keeps what the killed server had reached.
        std::error_code ignored;
        fs::remove(file, ignored);
        last = 0;
    }
};

bool Loopback(const std::string& host) { return host == "127.0.0.1" || host == "::1" || host == "localhost"; }

// Prints a sample a second for `seconds`, or until `done` holds.
void Report(Load::LoadRun& run, double seconds, pid_t server, CommitCount& commits, const char* phase,
            const std::function<bool()>& done = {}) {
    // The steady clock is used so that a change of the system's time neither shortens nor
    // stretches the phase.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The base for the first window's processor time. It is read here on each call, so a phase
    // after a restart starts from the new process and never subtracts the old one's time.
    double lastCpu = server > 0 ? CpuSeconds(server) : -1;
    // The result is dropped on purpose: this moves the base up to now, so that the first printed
    // line holds only its own window's commits. What came before still goes into the total.
    commits.Rise();
    // `done` is asked before a window starts, not during one: a run that finishes in the middle of
    // a second still gets that window's line, and one already finished prints none.
    while (std::chrono::steady_clock::now() < end && !(done && done())) {
        // Sleeps a second or whatever is left, if less. The cast to milliseconds rounds down, so 1
        // is added to get past the end: with 400.6 ms left it sleeps 401 ms, rather than 400 and
        // then a string of tiny windows.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<int64_t>(
            1000,
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count() +
                1)));
        // Sampling starts a new window in the run, so each answered request appears in one line
        // only; the rates below divide by the window's measured length, not by an assumed second.
        const Load::Figures figures = run.Sample();
        Base::JsonValue line = figures.ToJson();
        line.Set("phase", phase);
        // Multiplying by 100, rounding and dividing again keeps two decimals: 50 commits in 1.003
        // s print as 49.85.
        if (const int64_t rise = commits.Rise(); rise >= 0 && figures.seconds > 0) {
            line.Set("durableCommits", rise);
            line.Set("durableCommitsPerSecond", std::round(static_cast<double>(rise) / figures.seconds * 100) / 100);
        }
        if (server > 0) {
            line.Set("serverRssMiB", std::round(ResidentMiB(server) * 10) / 10);
            // The server's backend's processor use in the window, in cores, and what it answered for each
            // core-second: the figure that holds on a machine shared with other work.
            const double cpu = CpuSeconds(server);
            // Both ends of the window must have been read. One failed reading therefore costs two
            // windows: its own and the next, which has no base to subtract.
            if (cpu >= 0 && lastCpu >= 0 && figures.seconds > 0) {
                const double used = cpu - lastCpu;
                line.Set("serverCores", std::round(used / figures.seconds * 100) / 100);
                // The kernel counts in whole ticks, so an idle server may show no use at all in a
                // window; the division would then have no meaning. Otherwise 1200 requests on 0.5
                // core-seconds give 2400.
                if (used > 0) {
                    line.Set("requestsPerCoreSecond", std::round(static_cast<double>(figures.requests) / used));
                    line.Set("newPlayersPerCoreSecond", std::round(static_cast<double>(figures.newPlayers) / used));
                }
            }
            // Stored even when negative, so that a later reading is never set against a base more
            // than one window old.
            lastCpu = cpu;
        }
        Print(line);
    }
}

// The server again on the port it had, which may take a moment to be free.
std::unique_ptr<Backend::LocalServer> Restart(const fs::path& program, const fs::path& data, uint16_t port) {
    // Has no end condition of its own: it leaves by returning a server or by the throw below.
    for (int attempt = 0;; ++attempt) {
        try {
            // The backend port is the old one because the running sessions reconnect to the
            // address they were given at the start. The other port is asked for as 0, as nothing
            // here connects to it.
            return std::make_unique<Backend::LocalServer>(
                Backend::LocalServerOptions{.program = program,
                                            .dataFolder = data,
                                            .arguments = {"--backend-port", std::to_string(port), "--port", "0"},
                                            .startSeconds = 20});
        } catch (const std::exception&) {
            // Attempts 0 to 10 make eleven tries with ten pauses, 3 seconds of waiting besides the
            // starts themselves. The last failure is passed on to the caller, with its own
            // message.
            if (attempt >= 10) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    }
}

// What the smoke run must show; empty when all is well.
std::string Judge(const Load::LoadPlan& plan, const Load::Figures& totals,
                  const std::map<std::string, Load::DeviceRecord>& before,
                  const std::map<std::string, Load::DeviceRecord>& after, int heldAfterRestart) {
    // These three count what was really compared. A run in which nothing succeeded would pass
    // every check of the loop, so they are tested for zero after it.
    int durable = 0;
    int grants = 0;    // uploads checked after the restart
    int refusals = 0;  // refused uploads checked after the restart
    for (const auto& [device, record] : before) {
        // A device that never got a success was promised nothing, so its absence after the restart
        // proves no loss.
        if (record.successes == 0) continue;
        ++durable;
        auto again = after.find(device);
        // The check run logs in once for each device that had a success, so a missing or
        // unsuccessful record here means the player did not outlive the kill.
        if (again == after.end() || again->second.successes == 0)
            return "the player of device " + device + ", answered with success, could not log in after the restart";
        if (again->second.userId != record.userId)
            return "device " + device + " was " + record.userId + " and is now " + again->second.userId + ": lost";
        if (record.differentUser) return "device " + device + " was answered with two different players";
        // The sum over both runs may be 0 or 1. It is 0 when the reply that announced the new
        // player was never received, for instance because the server was killed at that moment,
        // and a later log-in found the player there.
        if (record.newPlayers + again->second.newPlayers > 1)
            return "device " + device + " was made a new player " +
                   std::to_string(record.newPlayers + again->second.newPlayers) + " times";
        // Grants: the upload answered with success is in the store, paid once, and answered alike when sent again.
        if (record.grantsPaid > 1)
            return "the offline upload of device " + device + " was paid " + std::to_string(record.grantsPaid) +
                   " times";
        if (record.grantAnsweredOtherwise)
            return "the offline upload of device " + device + ", sent again with its key, was answered otherwise";
        // -1 means that no upload was answered with success, and there is nothing to compare.
        // Otherwise the coins must match exactly: fewer would be a lost grant, more a grant paid
        // again.
        if (record.grantedCoin >= 0 && again->second.coin != record.grantedCoin)
            return "device " + device + " was granted " + std::to_string(record.grantedCoin) + " coins and holds " +
                   std::to_string(again->second.coin) + " after the restart";
        if (record.grantedCoin >= 0) ++grants;
        // A refused upload leaves nothing: neither its coins nor the mark that the player has uploaded.
        if (record.refusedOnly) {
            if (again->second.coin != record.coinBeforeRefused)
                return "device " + device + " held " + std::to_string(record.coinBeforeRefused) +
                       " coins before an upload answered with an error, and " + std::to_string(again->second.coin) +
                       " after the restart";
            if (!again->second.checkUploaded)
                return "device " + device + "'s upload answered with an error left it unable to upload (" +
                       again->second.checkUploadError + ")";
            ++refusals;
        }
    }
    // From here on the question is whether the load did what it was meant to: each part of the
    // plan that was asked for must have left at least one result, or its checks would have passed
    // without testing anything.
    if (durable == 0) return "no log-in was answered with success";
    if (plan.accounts > 0 && grants == 0) return "no offline upload (a grant) was answered with success";
    if (plan.accounts > 0 && refusals == 0) return "no refused upload was checked after the restart";
    if (totals.newPlayers == 0) return "no new player was made";
    if (plan.flooders > 0 && totals.floodsClosed == 0) return "no flood was closed with code 1008";
    if (plan.badFrames > 0 && totals.badFramesAnswered == 0) return "no bad frame was answered with badFrame";
    if (plan.twins > 0 && totals.pushes == 0) return "no second log-in pushed SessionTerminated";
    if (plan.accounts > 0) {
        // Each step of the road is counted under its own name, so the message tells which one
        // never succeeded.
        for (const char* method : {"device", "SyncData", "gameService", "social", "account"}) {
            auto done = totals.logins.find(method);
            if (done == totals.logins.end() || done->second == 0)
                return std::string("no ") + method + " log-in of the accounts' road succeeded";
        }
    }
    // Asked only when an outbox was given, because without the mailed code the road cannot be
    // gone.
    if (!plan.makerOutbox.empty() && plan.accounts > 0 && !totals.logins.count("maker"))
        return "no log-in of the maker account's road succeeded";
    if (totals.errors.count("serverError")) return "the server answered serverError";
    if (totals.errors.count("badUploadAccepted")) return "an offline upload with an empty name was accepted";
    if (totals.errors.count("floodNotClosed")) return "a flood was answered in full instead of closed";
    // Half is enough, as some sessions may be between two links at the moment of the sample: with
    // 250 steady sessions, 125 or more pass.
    if (heldAfterRestart < plan.steady / 2)
        return "only " + std::to_string(heldAfterRestart) + " sessions came back after the restart";
    return {};
}

int Smoke(const fs::path& program, int threads) {
    // An array and not a pointer to a literal, because mkdtemp writes the name it chose over the
    // six X's.
    char pattern[] = "/tmp/fracas-load-XXXXXX";
    if (!mkdtemp(pattern)) {
        Print(Base::ParseJson(R"({"ok": false, "why": "cannot make a temporary folder"})"));
        return 1;
    }
    const fs::path folder = pattern;
    const fs::path data = folder / "server";
    Load::LoadPlan plan;
    plan.runTag = "smoke";
    plan.steady = 250;
    plan.churn = 8;
    plan.twins = 10;
    plan.badFrames = 5;
    plan.flooders = 3;
    plan.requestsPerSecond = 4;
    plan.reconnectSeconds = 4;
    plan.threads = threads;
    Base::JsonValue verdict = Base::JsonValue::MakeObject();
    std::string why;
    try {
        // Declared inside the try block and before the runs, so that on any way out the runs are
        // destroyed first and the server after them, before the folder is dealt with below.
        auto server = std::make_unique<Backend::LocalServer>(
            Backend::LocalServerOptions{.program = program,
                                        .dataFolder = data,
                                        .arguments = {"--backend-port", "0", "--port", "0"},
                                        .startSeconds = 20});
        // The server was asked for port 0, any free one, so the address can only be taken from the
        // server once it is up.
        plan.address = server->Address();
        plan.accounts = 4;
        plan.identityKey = (data / "identity.key").string();
        plan.makerOutbox = (data / "outbox").string();
        Load::LoadRun run(plan);
        // A server of our own: its count starts at 0, before it has written any.
        CommitCount commits{data / "store_counters.json", 0};
        Report(run, 7, server->Pid(), commits, "load");
        // SIGKILL cannot be caught, so the server gets no chance to write anything on its way out:
        // what it had answered with success must already be in the store. The load run stays alive
        // through this, and its sessions have to find the new server by themselves.
        server->Kill(SIGKILL);
        Print(Base::ParseJson(R"({"phase": "killed", "signal": 9})"));
        server = Restart(program, data, plan.address.port);
        // The sessions were given the old pin and do not learn a new one, so another certificate
        // would show up only as failed connections; stopping here names the cause.
        if (server->Address().pin != plan.address.pin) throw std::runtime_error("the certificate changed on restart");
        commits.Restarted();
        Report(run, 7, server->Pid(), commits, "restarted");
        // Must come before Stop, which ends every session and would leave none to count.
        const int heldAfterRestart = run.Sample().sessionsHeld;
        run.Stop();
        const Load::Figures totals = run.Totals();
        const auto before = run.Devices();

        Load::LoadPlan check;
        check.address = plan.address;
        check.threads = threads;
        // The second run logs in as each device that had a success, against the restarted server;
        // the two sets of records are then compared by device id.
        for (const auto& [device, record] : before) {
            if (record.successes == 0) continue;
            check.checkDevices.push_back(device);
            if (record.refusedOnly) check.checkUploads.insert(device);
        }
        Load::LoadRun checking(check);
        // The 20 seconds are a ceiling: the phase ends as soon as every session has. A device that
        // did not get its turn by then is reported by Judge as unable to log in.
        Report(checking, 20, server->Pid(), commits, "check", [&] { return checking.Finished(); });
        checking.Stop();
        why = Judge(plan, totals, before, checking.Devices(), heldAfterRestart);
        verdict = totals.ToJson();
        if (why.empty() && commits.total == 0) why = "the server counted no durable commit";
        verdict.Set("durableCommits", commits.total);
        verdict.Set("playersChecked", static_cast<int64_t>(check.checkDevices.size()));
        verdict.Set("sessionsAfterRestart", heldAfterRestart);
        verdict.Set("serverRssMiB", std::round(ResidentMiB(server->Pid()) * 10) / 10);
    } catch (const std::exception& e) {
        // A server that does not start, a changed certificate or any other failure becomes the
        // reason in the last line, so a caller always gets its verdict as JSON.
        why = e.what();
    }
    Base::JsonValue last = Base::JsonValue::MakeObject();
    last.Set("ok", why.empty());
    if (!why.empty()) last.Set("why", why);
    for (auto& [key, value] : verdict.AsObject()) last.Set(key, std::move(value));
    // The server object went out of scope with the try block, so the folder can go. After a
    // failure it is kept and its path printed, so that the store can be looked into.
    if (why.empty()) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    } else {
        last.Set("serverFolder", data.string());
    }
    Print(last);
    return why.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"fracas-load: simulated clients of a loopback backend server, with figures as JSON lines.",
                 "fracas-load"};
    bool smoke = false;
    std::string backend, pin;
    int serverPid = 0;
    Load::LoadPlan plan;
    double seconds = 10;
    app.add_flag("--smoke", smoke,
                 "Start a server in a temporary folder, load it, kill -9 and restart it, and check that nothing "
                 "answered with success was lost; the last line says ok");
    app.add_option("--backend", backend, "A running server, as HOST:PORT on loopback");
    app.add_option("--backend-pin", pin, "The SHA-256 of its certificate, as hex (its data folder's tls.fingerprint)");
    app.add_option("--server-pid", serverPid, "The server's process, whose memory is reported");
    std::string serverData;
    app.add_option("--server-data", serverData,
                   "The server's data folder: its store_counters.json gives the durable commits a second, and its "
                   "ticket keys sign the tickets of --rooms, whose matches go into its backend.db");
    // The ranges are enforced while the command line is parsed, so the code below can rely on
    // them.
    app.add_option("--sessions", plan.steady, "Steady sessions")->check(CLI::Range(0, 50000));
    app.add_option("--rate", plan.requestsPerSecond, "Requests a second of each steady session")
        ->check(CLI::Range(0.1, 40.0));
    app.add_option("--churn", plan.churn, "Sessions that make new players, one after another")
        ->check(CLI::Range(0, 1000));
    app.add_option("--twins", plan.twins, "Second log-ins of steady sessions' devices")->check(CLI::Range(0, 50000));
    app.add_option("--accounts", plan.accounts,
                   "Sessions that go the accounts' road: device log-in, offline upload, links, password log-ins")
        ->check(CLI::Range(0, 10000));
    app.add_option("--player-data", plan.playerData,
                   "Sessions that go the player-data requests, the loaded-scene data most")
        ->check(CLI::Range(0, 50000));
    app.add_option("--shared-links", plan.sharedLinks,
                   "Sessions that go what players share: community links, recommended videos, a video put forward, "
                   "short links, the mode reward tables")
        ->check(CLI::Range(0, 50000));
    app.add_flag("--loaded-scene-only", plan.loadedSceneOnly,
                 "The player-data sessions ask the loaded-scene data alone");
    app.add_flag("--remote-config-only", plan.remoteConfigOnly,
                 "The player-data sessions ask the remote configuration alone, as a first start does");
    app.add_option("--identity-key", plan.identityKey,
                   "The server's identity.key, to issue games-service codes and social tokens for --accounts");
    app.add_option("--maker-outbox", plan.makerOutbox,
                   "The server's outbox folder (DATA/outbox): the accounts' roads that linked then go the maker "
                   "account's road, its mailed code read from there");
    app.add_option("--bad-frames", plan.badFrames, "Sessions that send bad frames")->check(CLI::Range(0, 1000));
    app.add_option("--flooders", plan.flooders, "Sessions that flood past the rate limit")->check(CLI::Range(0, 1000));
    app.add_option("--reconnect-seconds", plan.reconnectSeconds, "Steady sessions drop and resume about this often");
    app.add_option("--seconds", seconds, "How long the load runs")->check(CLI::Range(1.0, 3600.0));
    app.add_option("--threads", plan.threads, "Network threads")->check(CLI::Range(1, 64));
    app.add_option("--connects-per-second", plan.connectsPerSecond,
                   "Steady sessions first connect this many a second (default: all at once)")
        ->check(CLI::Range(0.0, 100000.0));
    app.add_option("--matchmaking", plan.matchmaking,
                   "Players that party up (one to three) and queue once, every mode in turn, instead of the other "
                   "sessions; the run ends when all are placed or after --seconds")
        ->check(CLI::Range(0, 20000));
    app.add_option("--matchmaking-event", plan.matchmakingEvent,
                   "An event on the server's schedule (fracas-server events add): its parties queue too");
    app.add_option("--tag", plan.runTag, "Prefix of the run's device ids");
    std::string devicesOut, checkDevices;
    app.add_option("--devices-out", devicesOut,
                   "Write each device's log-ins (user id, successes, new players) to this file, a JSON line each");
    app.add_option("--check-devices", checkDevices,
                   "Only log in once as each device of this file (as --devices-out wrote it), then end");
    Load::RoomsPlan rooms;
    std::string realtime;
    app.add_option("--rooms", rooms.rooms,
                   "Full rooms of twelve on the relay at --realtime instead of backend sessions: the rooms kept at "
                   "pace and the relay's cores are reported")
        ->check(CLI::Range(1, 2000));
    app.add_option("--realtime", realtime, "The relay of a running server, as HOST:PORT on loopback");
    app.add_option("--rooms-spread", rooms.spreadSeconds, "Seconds over which the rooms open")
        ->check(CLI::Range(0.0, 600.0));
    // A value here is an exit code and ends the program; without one the options are filled in and
    // the run goes on.
    if (auto code = Base::ParseCommandLine(app, argc, argv)) return *code;
    // Asks whether the option was given, not what it holds, so a default number of rooms does not
    // start this mode. It is handled before everything else and returns by itself.
    if (app.count("--rooms") > 0) {
        rooms.keysFolder = serverData;
        // The last colon parts host and port, so an IPv6 host works too: "::1:5055" gives "::1"
        // and 5055.
        const size_t colon = realtime.rfind(':');
        // Wider than a port, so that 70000 is seen as too large instead of wrapping round to 4464.
        // It stays 0 when no number can be read, which the test below turns down.
        uint32_t port = 0;
        if (colon != std::string::npos)
            std::from_chars(realtime.data() + colon + 1, realtime.data() + realtime.size(), port);
        if (colon == std::string::npos || port == 0 || port > 65535 || !Loopback(realtime.substr(0, colon)) ||
            rooms.keysFolder.empty()) {
            std::fprintf(stderr, "fracas-load: --rooms wants --realtime as a loopback HOST:PORT and --server-data\n");
            return 2;
        }
        rooms.server = {realtime.substr(0, colon), static_cast<uint16_t>(port)};
        std::error_code error;
        const fs::path self = fs::read_symlink("/proc/self/exe", error);
        // Two levels up from the program: /x/bin/fracas-load gives /x/content/files.
        rooms.content = self.parent_path().parent_path() / "content" / "files";
        rooms.seconds = seconds;
        rooms.serverPid = serverPid;
        rooms.runTag = plan.runTag;
        Base::Log::SetConsoleLevel(Base::LogLevel::Warn);
        // Twelve sockets a room and 1024 to spare: 200 rooms ask for 3424.
        Base::RaiseOpenFileLimit(static_cast<uint64_t>(rooms.rooms) * 12 + 1024);
        const Load::RoomsFigures figures = Load::RunRooms(rooms);
        Base::JsonValue line = figures.ToJson();
        line.Set("phase", "rooms");
        Print(line);
        return figures.failure.empty() ? 0 : 1;
    }
    // Their defaults are not zero, so without this a matchmaking run would also carry 115 ordinary
    // sessions.
    if (plan.matchmaking > 0) plan.steady = plan.churn = plan.twins = 0;
    Base::Log::SetConsoleLevel(Base::LogLevel::Warn);
    // A socket a session.
    const uint64_t wantedFiles = static_cast<uint64_t>(plan.steady + plan.churn + plan.twins + plan.badFrames +
                                                       plan.flooders + plan.matchmaking) +
                                 1024;
    // A limit that stays too low is only reported; the run goes on, and sessions beyond it may
    // fail to open a socket.
    if (const uint64_t files = Base::RaiseOpenFileLimit(wantedFiles); files < wantedFiles)
        std::fprintf(stderr, "fracas-load: at most %llu open files, fewer than the sessions asked for need\n",
                     static_cast<unsigned long long>(files));

    if (smoke) {
        std::error_code error;
        const fs::path self = fs::read_symlink("/proc/self/exe", error);
        // The server program is expected in the same folder as this one. Only the thread count is
        // handed on, as the smoke run sets its own plan.
        return Smoke(self.parent_path() / "fracas-server", plan.threads);
    }
    auto address = Backend::ParseServiceAddress(backend);
    if (!address || !Loopback(address->host)) {
        std::fprintf(stderr, "fracas-load: --backend wants a loopback HOST:PORT (or use --smoke)\n");
        return 2;
    }
    address->pin = Backend::NormalisePin(pin);
    if (address->pin.empty()) {
        std::fprintf(stderr, "fracas-load: --backend-pin wants the certificate's SHA-256 as 64 hex digits\n");
        return 2;
    }
    plan.address = *address;
    if (!checkDevices.empty()) {
        std::ifstream in(checkDevices);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty()) continue;
            const Base::JsonValue record = Base::ParseJson(line);
            // Devices without a success are left out for the same reason as in the smoke run:
            // nothing was promised to them.
            if (record.Find("successes")->AsInt() > 0) plan.checkDevices.push_back(record.Find("device")->AsString());
        }
        // An empty list must not go on, as it would leave the plan an ordinary load instead of a
        // check.
        if (plan.checkDevices.empty()) {
            std::fprintf(stderr, "fracas-load: %s names no device answered with success\n", checkDevices.c_str());
            return 2;
        }
    }
    Load::LoadRun run(plan);
    // `last` stays at -1 here, as the server was already running: if its count stands at 5000 when
    // first read, those commits are not credited to this load.
    CommitCount commits{serverData.empty() ? fs::path() : fs::path(serverData) / "store_counters.json"};
    // Check and matchmaking runs can finish before the time is up, and this lets them end the
    // report early.
    Report(run, seconds, serverPid, commits, "load", [&] { return run.Finished(); });
    // The sessions are ended before the records and totals are read, so the devices file and the
    // last line describe the same, settled state.
    run.Stop();
    if (!devicesOut.empty()) {
        std::ofstream out(devicesOut);
        for (const auto& [device, record] : run.Devices()) {
            Base::JsonValue line = Base::JsonValue::MakeObject();
            line.Set("device", device);
            line.Set("userId", record.userId);
            line.Set("successes", record.successes);
            line.Set("newPlayers", record.newPlayers);
            line.Set("differentUser", record.differentUser);
            line.Set("grantsPaid", record.grantsPaid);
            out << line.ToText() << "\n";
        }
        // A stream that failed to open stays failed, so this one test after the loop covers that
        // case as well.
        if (!out) {
            std::fprintf(stderr, "fracas-load: cannot write %s\n", devicesOut.c_str());
            return 1;
        }
    }
    Base::JsonValue last = run.Totals().ToJson();
    last.Set("phase", "total");
    if (plan.matchmaking > 0) last.Set("matchmaking", run.MatchmakingSummary());
    Print(last);
    // Unlike the smoke run this one passes no judgement: errors in the figures do not change the
    // exit code, and a caller has to read the last line.
    return 0;
}
