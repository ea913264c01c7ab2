/*
 * Plays the inputs of one recorded match into every room and measures how fast the relay confirms
 * them. RunRooms records the inputs and configuration, then stores the match rows and signs the
 * tickets, so both are in place before a client connects. One thread drives all rooms: the serve
 * lambda services a room's clients, sends their inputs and drains the confirmed ticks. The opening
 * loop and the measuring loop both step through serve. The measure begins only once every planned
 * room has started, and compares counters read at its two ends.
 */
#include "tools/load/rooms_run.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/realtime/match_transport.h"
#include "server/backend/store/store.h"
#include "server/realtime/ticket.h"
#include "tools/sim/sim_match.h"

namespace Load {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPlayers = 12;
constexpr int kTickRate = 60;
// Inputs go out this many ticks ahead of the relay's newest, as a runner's do on a quiet link.
constexpr int32_t kLeadTicks = 2;
constexpr auto kOpenTimeout = std::chrono::seconds(20);
// Used for the match that yields the inputs and the configuration as well as for the rows in the
// store, so that the two agree on the mode.
constexpr Lockstep::InGameMode kRecordedMode = Lockstep::InGameMode::SOLO_SURVIVAL;

struct QuietLog final : Lockstep::SimLog {
    void Error(std::string_view) override {}
};

// One player's end of a room. The transport is built from the client, so it is declared after it
// and destroyed before it. Both live on the heap, so moving a Seat into the room's vector leaves
// the client's address unchanged. sent counts the ticks already sent, which makes sent + 1 the
// next one.
struct Seat {
    std::unique_ptr<Realtime::RoomClient> client;
    std::unique_ptr<Realtime::MatchTransport> transport;
    int32_t sent = 0;
    std::vector<Lockstep::TickInput> confirmed;
};

// The flags keep the polled opening loop from repeating a step: asked is set first, then joined,
// then startSent. joined says that CreateRoom was called, not that anybody is in the room yet.
struct Room {
    std::string name;
    std::vector<Seat> seats;
    bool asked = false;
    bool joined = false;
    bool startSent = false;
    int32_t ackAtMeasure = 0;
};

// Processor seconds of the server's main thread, and of all its other threads.
bool ServerTimes(int pid, double& main, double& others) {
    // A pid of 0 asks for no timing; main and others then keep the caller's values.
    if (pid <= 0) return false;
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    main = others = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "stat");
        std::string text;
        std::getline(in, text);
        // The thread's name stands in parentheses and may itself hold spaces or a ')', so the
        // fields are counted from the last ')'. Skipping two characters puts field 3 first in
        // rest.
        const size_t close = text.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(text.substr(close + 2));
        std::string field;
        long long utime = 0, stime = 0;
        // i is the field's number in the stat line, so 14 is the user time and 15 the system time.
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14) utime = std::stoll(field);
            if (i == 15) stime = std::stoll(field);
        }
        // Both times are in clock ticks: at 100 a second, 250 + 50 make 3 seconds.
        const double seconds = static_cast<double>(utime + stime) / tick;
        // On Linux the main thread's id equals the process id, so its folder bears the pid as its
        // name.
        if (task.path().filename() == std::to_string(pid))
            main += seconds;
        else
            others += seconds;
    }
    return !error;
}

// The twelve players' inputs of one whole match, tick by tick.
std::vector<Lockstep::TickInput> RecordedInputs(const RoomsPlan& plan, std::vector<uint8_t>& config) {
    Lockstep::SimOptions o;
    o.mode = kRecordedMode;
    o.seed = 11;
    o.randomInputs = true;
    o.contentPath = (plan.content / "sim" / "assets.json").string();
    o.mapFolder = (plan.content / "maps").string();
    QuietLog log;
    Lockstep::HeadlessMatch match(o, log);
    config = Lockstep::RuntimeConfig::ToByteArray(match.Config());
    std::vector<Lockstep::TickInput> ticks;
    // Ticks count from 1 and the vector from 0: tick 1 lies at index 0, so serve reads index sent
    // for tick sent + 1.
    for (int32_t t = 1; t <= match.TickCap(); ++t) ticks.push_back(match.InputOf(t));
    return ticks;
}

// Writes each room into the backend's store as its matchmaking would have: the relay verifies only matches the
// backend made, with the players it placed (each a party of one here).
void RecordMatches(const RoomsPlan& plan, const std::vector<std::string>& roomNames, Lockstep::InGameMode mode) {
    const std::unique_ptr<Server::Store> store = Server::OpenStore("", plan.keysFolder.string());
    const int64_t now = Server::UnixNow();
    store->Run([&](Server::Transaction& tx) {
        for (const std::string& room : roomNames) {
            tx.Execute("INSERT INTO matches (match_id, room, in_game_mode, region, created_at) VALUES (?, ?, ?, 1, ?)",
                       {room, room, static_cast<int64_t>(mode), now});
            for (int p = 0; p < kPlayers; ++p) {
                // Must be spelt as in RunRooms, which gives the same text to the client and its
                // ticket: room "load-room-0" seats "load-room-0-p0" to "load-room-0-p11".
                const std::string user = room + "-p" + std::to_string(p);
                tx.Execute("INSERT INTO match_players (match_id, player_id, party_id, place) VALUES (?, ?, ?, ?)",
                           {room, user, user, int64_t{p}});
            }
        }
    });
}

}  // namespace

Base::JsonValue RoomsFigures::ToJson() const {
    Base::JsonValue j = Base::JsonValue::MakeObject();
    j.Set("roomsStarted", int64_t{roomsStarted});
    j.Set("roomsKeptPace", int64_t{roomsKeptPace});
    j.Set("seconds", seconds);
    j.Set("confirmedPerSecondMin", confirmedPerSecondMin);
    j.Set("confirmedPerSecondMean", confirmedPerSecondMean);
    j.Set("relayCores", relayCores);
    j.Set("otherCores", otherCores);
    j.Set("roomsPerRelayCore", RoomsPerRelayCore());
    j.Set("malformed", malformed);
    // Present only when the run stopped short, so a reader can test for the key.
    if (!failure.empty()) j.Set("failure", failure);
    return j;
}

RoomsFigures RunRooms(const RoomsPlan& plan) {
    RoomsFigures out;
    std::vector<uint8_t> config;
    const std::vector<Lockstep::TickInput> inputs = RecordedInputs(plan, config);
    // serve takes an index modulo inputs.size(), so an empty recording has to end the run here.
    if (inputs.empty()) {
        out.failure = "the recorded match has no ticks";
        return out;
    }
    const Server::TicketKeys keys = Server::TicketKeys::LoadOrCreate(plan.keysFolder);
    std::vector<std::string> roomNames;
    // The name is also the match id and the start of each user id, so two runs with the same
    // runTag use the same ids.
    for (int r = 0; r < plan.rooms; ++r) roomNames.push_back(plan.runTag + "-room-" + std::to_string(r));
    try {
        RecordMatches(plan, roomNames, kRecordedMode);
    } catch (const std::exception& e) {
        out.failure = std::string("the backend's store does not take the rooms' matches: ") + e.what();
        return out;
    }
    std::vector<Room> rooms(static_cast<size_t>(plan.rooms));
    for (int r = 0; r < plan.rooms; ++r) {
        Room& room = rooms[static_cast<size_t>(r)];
        room.name = roomNames[static_cast<size_t>(r)];
        for (int p = 0; p < kPlayers; ++p) {
            Seat seat;
            Realtime::ClientSettings settings;
            settings.Version = "rs_ver1";
            settings.Address = plan.server;
            seat.client = std::make_unique<Realtime::RoomClient>(settings);
            const std::string user = room.name + "-p" + std::to_string(p);
            seat.client->SetUserId(user);
            seat.client->SetTicket(Server::IssueTicket(keys, {user, room.name, Server::UnixNow() + 3600}));
            seat.transport = std::make_unique<Realtime::MatchTransport>(*seat.client);
            room.seats.push_back(std::move(seat));
        }
    }

    // Every client services its link and, once its match is on, sends its slot's inputs up to the lead.
    auto serve = [&](Room& room) {
        for (Seat& seat : room.seats) {
            seat.client->Service();
            const auto& started = seat.transport->Started();
            if (!started) continue;
            // With the relay at tick 10 and 9 ticks sent, wanted is 12 and the loop sends ticks
            // 10, 11 and 12. If the relay moved several ticks since the last step, all of them are
            // made up at once.
            const int32_t wanted = seat.transport->LastServerTick() + kLeadTicks;
            for (; seat.sent < wanted; ++seat.sent) {
                // A run longer than the recording starts it over: with 3600 recorded ticks, tick
                // 3601 takes index 0 again.
                const Lockstep::TickInput& at = inputs[static_cast<size_t>(seat.sent) % inputs.size()];
                seat.transport->SendInput(seat.sent + 1, started->Slot,
                                          at.Players[static_cast<size_t>(started->Slot) % at.Players.size()]);
            }
            // The confirmed ticks are fetched but not played; clearing first keeps the buffer from
            // growing over the run.
            seat.confirmed.clear();
            seat.transport->ReceiveConfirmed(seat.confirmed);
            seat.transport->Flush();
        }
    };
    const auto began = Clock::now();
    // Integer division gives 16666 microseconds, a hair more than sixty steps a second.
    const auto step = std::chrono::microseconds(1'000'000 / kTickRate);
    auto next = began;
    // Opening: the rooms connect, fill and start one after another.
    for (;;) {
        const double since = std::chrono::duration<double>(Clock::now() - began).count();
        int started = 0;
        for (size_t r = 0; r < rooms.size(); ++r) {
            Room& room = rooms[r];
            // Ten rooms over 5 s open about 0.56 s apart, the last at 5 s exactly. A single room
            // opens at once, which also avoids dividing by zero.
            const double due = plan.rooms > 1 ? plan.spreadSeconds * static_cast<double>(r) / (plan.rooms - 1) : 0;
            if (!room.asked && since >= due) {
                room.asked = true;
                for (Seat& seat : room.seats) seat.client->ConnectUsingSettings();
            }
            if (!room.asked) continue;
            serve(room);
            Realtime::RoomClient& master = *room.seats[0].client;
            // The room is created only when all twelve clients are ready, so that none is still
            // connecting when the joins begin.
            if (!room.joined && std::all_of(room.seats.begin(), room.seats.end(),
                                            [](const Seat& s) { return s.client->IsConnectedAndReady(); })) {
                room.joined = true;
                master.CreateRoom(room.name, {.MaxPlayers = kPlayers, .PlayerTtlMs = 30000});
            }
            // The others can join only a room that exists, so they wait until the first client is
            // inside. Seat 1 stands for them in this test.
            if (room.joined && master.InRoom() && room.seats[1].client->IsConnectedAndReady() &&
                !room.seats[1].client->InRoom())
                for (size_t s = 1; s < room.seats.size(); ++s) room.seats[s].client->JoinRoom(room.name);
            // The start needs a full room, since the actor numbers of all twelve go into it in
            // seat order.
            if (!room.startSent && master.InRoom() && master.CurrentRoom()->PlayerCount() == kPlayers) {
                std::vector<int32_t> actors;
                for (const Seat& seat : room.seats)
                    actors.push_back(seat.client->LocalPlayer() ? seat.client->LocalPlayer()->ActorNumber : 0);
                // A start that returns false leaves startSent false and is tried again at the next
                // step.
                room.startSent = room.seats[0].transport->StartMatch(kPlayers, config, actors);
            }
            if (std::all_of(room.seats.begin(), room.seats.end(),
                            [](const Seat& s) { return s.transport->Started().has_value(); }))
                ++started;
        }
        out.roomsStarted = started;
        // Tested before the time-out, so rooms that all start at the last moment still count as a
        // success.
        if (started == plan.rooms) break;
        // The spread is added to the 20 s because the last room is not even asked before it has
        // passed: 25 s by default.
        if (Clock::now() - began > kOpenTimeout + std::chrono::duration<double>(plan.spreadSeconds)) {
            out.failure = "only " + std::to_string(started) + " of " + std::to_string(plan.rooms) + " rooms started";
            return out;
        }
        // Counting from the previous due time rather than from now lets a late step be made up by
        // the following ones.
        next += step;
        std::this_thread::sleep_until(next);
    }

    // The measure: every room in play, the relay's and the server's time read at both ends.
    double mainBefore = 0, othersBefore = 0, mainAfter = 0, othersAfter = 0;
    const bool timed = ServerTimes(plan.serverPid, mainBefore, othersBefore);
    for (Room& room : rooms) room.ackAtMeasure = room.seats.back().transport->AckTick();
    const auto measureFrom = Clock::now();
    // Restarts the schedule, so that a delay left from the opening is not made up inside the
    // measure.
    next = measureFrom;
    while (Clock::now() - measureFrom < std::chrono::duration<double>(plan.seconds)) {
        for (Room& room : rooms) serve(room);
        next += step;
        std::this_thread::sleep_until(next);
    }
    // The time that really passed, which exceeds plan.seconds by up to a step or more; the rates
    // divide by it.
    out.seconds = std::chrono::duration<double>(Clock::now() - measureFrom).count();
    if (timed && ServerTimes(plan.serverPid, mainAfter, othersAfter)) {
        // Processor seconds per second of wall time: 10 s spent over 20 s is 0.5 of a core.
        // Without both readings the figures stay at -1.
        out.relayCores = (mainAfter - mainBefore) / out.seconds;
        out.otherCores = (othersAfter - othersBefore) / out.seconds;
    }
    double sum = 0;
    // Higher than a real rate, so the first room replaces it.
    out.confirmedPerSecondMin = 1e9;
    for (Room& room : rooms) {
        const double rate = (room.seats.back().transport->AckTick() - room.ackAtMeasure) / out.seconds;
        sum += rate;
        out.confirmedPerSecondMin = std::min(out.confirmedPerSecondMin, rate);
        // The bar is 57 ticks a second: 1150 ticks in 20 s (57.5) pass, 1100 (55) do not.
        if (rate >= 0.95 * kTickRate) ++out.roomsKeptPace;
        for (const Seat& seat : room.seats) out.malformed += seat.transport->Malformed();
    }
    out.confirmedPerSecondMean = sum / static_cast<double>(rooms.size());
    for (Room& room : rooms)
        for (Seat& seat : room.seats) seat.client->Disconnect();
    // The clients are driven only by Service calls here, so they get a few more rounds after
    // Disconnect to act on it.
    for (int i = 0; i < 20; ++i)
        for (Room& room : rooms)
            for (Seat& seat : room.seats) seat.client->Service();
    return out;
}

}  // namespace Load
