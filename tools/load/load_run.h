// Simulated clients of the backend service: each holds one TLS WebSocket to a loopback server, logs in by device
// and plays its part (requests at a steady pace, fresh players, a second log-in of another's device, bad frames,
// a flood), reconnecting on its own when the link drops. The figures are read while it runs.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/websocket_service_client.h"
#include "platform/base/json_value.h"
#include "platform/services/identity_provider.h"

namespace Load {

struct LoadPlan {
    Backend::ServiceAddress address;
    // Prefix of every device id of the run, so that runs on one server do not meet.
    std::string runTag = "load";
    // Sessions that log in once and send requests at `requestsPerSecond` each.
    int steady = 100;
    double requestsPerSecond = 5;
    // Sessions that log in as a fresh device, again and again: each answer is a new player, a durable write.
    int churn = 10;
    // Sessions that log in with the device of a steady one, which the server then ends with a push.
    int twins = 5;
    // Sessions that send bad frames, and sessions that flood past the rate limit.
    int badFrames = 0;
    int flooders = 0;
    // Each steady session drops its link and resumes about this often (0: never).
    double reconnectSeconds = 0;
    // Sessions that go the accounts' road again and again: a fresh device's log-in, its offline upload, and, with
    // the server's identity key, a games-service and a social log-in that link, then log-ins by the account's
    // user name and password.
    int accounts = 0;
    std::string identityKey;
    // With the server's outbox folder, each road that linked then goes the maker account's road: "register" for
    // an address of its own, the mailed code read from the outbox, "verify", the link ("AccountTavendor") and a
    // log-in by the login the link issued.
    std::string makerOutbox;
    // Sessions that log in once and go the player-data requests at `requestsPerSecond` each: the loaded-scene
    // data four times in five, then the social data, a profile, a profile item put on, a skin and a refused gem
    // exchange; with `loadedSceneOnly`, the loaded-scene data alone; with `remoteConfigOnly`, the remote
    // configuration alone, asked as a first start does (holding no version, so the whole is answered).
    int playerData = 0;
    bool loadedSceneOnly = false;
    bool remoteConfigOnly = false;
    // Sessions that log in once and go what players share at `requestsPerSecond` each, as the menus ask it: the
    // community links and recommended videos of a language most, a video put forward, the invitation's short
    // link made and opened again, and the survival and king reward tables a log-in asks for.
    int sharedLinks = 0;
    // Only these devices log in, once each, and the sessions end: the check after a crash.
    std::vector<std::string> checkDevices;
    // Of those, the devices whose offline upload was refused: the check uploads once for each, which must pass.
    std::set<std::string> checkUploads;
    // Players that form parties of one to three, every mode in turn, and queue for a match once, all at once;
    // each session ends when its match is found.
    int matchmaking = 0;
    // An event on the server's schedule: its parties (team star, one to three) queue in turn with the others.
    std::string matchmakingEvent;
    int threads = 2;
    // Steady sessions first connect this many a second (0: all at once, a burst).
    double connectsPerSecond = 0;
};

// What one device's log-ins were answered with.
struct DeviceRecord {
    std::string userId;
    int successes = 0;
    int newPlayers = 0;
    bool differentUser = false;  // two successes named different players
    // The player's coins in the last log-in's reply, and in the answer to its offline upload (a grant; -1: none
    // was answered with success).
    int64_t coin = -1;
    int64_t grantedCoin = -1;
    int grantsPaid = 0;                   // uploads answered with success under different grant keys
    bool grantAnsweredOtherwise = false;  // an upload sent again with its key got another answer than the first
    // An upload the server refused (a name it does not take) and, on the roads that stop there, the coins before
    // it; the check's own upload then, which must pass, as nothing of the refused one may stand.
    bool uploadRefused = false;
    bool refusedOnly = false;
    int64_t coinBeforeRefused = -1;
    bool checkUploaded = false;
    std::string checkUploadError;
};

struct Figures {
    double seconds = 0;
    int sessionsHeld = 0;    // logged in at the time of the sample
    int64_t requests = 0;    // answered since the last sample
    int64_t newPlayers = 0;  // new players since the last sample
    int64_t pushes = 0;      // SessionTerminated pushes since the last sample
    int64_t reconnects = 0;  // links opened again since the last sample
    int64_t badFramesAnswered = 0;
    int64_t floodsClosed = 0;  // sessions closed with 1008 after a flood
    double p50Ms = 0, p90Ms = 0, p99Ms = 0, maxMs = 0;
    std::map<std::string, int64_t> errors;       // by error name; "link" for a lost link, "connect" for a failed one
    std::map<std::string, int64_t> logins;       // successful log-ins by method (and "SyncData" uploads)
    std::map<std::string, int64_t> playerData;   // answered player-data requests by key, errors included
    std::map<std::string, int64_t> sharedLinks;  // answered shared-link requests by function or property
    int64_t matchesFormed = 0;                   // matches first heard of since the last sample
    int64_t playersPlaced = 0;                   // players told their match since the last sample

    Base::JsonValue ToJson() const;
};

class LoadRun {
public:
    explicit LoadRun(LoadPlan plan);
    ~LoadRun();
    LoadRun(const LoadRun&) = delete;
    LoadRun& operator=(const LoadRun&) = delete;

    // The figures since the last sample (the totals of floods, bad frames and pushes are kept as well).
    Figures Sample();
    Figures Totals() const;
    // Ends every session and waits for them.
    void Stop();
    // Whether every session has ended (a check run ends by itself).
    bool Finished() const;
    std::map<std::string, DeviceRecord> Devices() const;
    // The matchmaking run's outcome: players queued and placed, matches by size, wait percentiles from the
    // host's queue request to each member's match-found, anybody placed twice or never.
    Base::JsonValue MatchmakingSummary() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace Load
