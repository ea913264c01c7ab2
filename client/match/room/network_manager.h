// The connection monitor: pings the service's regions in turn while the player is in the menus (feeding the
// region manager), reads the match's ping once a second in a match (a weak-connection icon after three bad
// readings), and, when the backend stops answering, confirms the loss by pinging the best region before the
// disconnect dialog is shown. Everything runs in Update, once a frame; the pings are polled there.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/save/game_modes.h"
#include "client/match/room/region_manager.h"
#include "platform/base/signal.h"

namespace Game {

// One ping in flight: Poll answers the round trip in ms (at least 1), 0 for no answer, nothing while waiting.
class RegionPinger {
public:
    virtual ~RegionPinger() = default;
    // False when the ping cannot even start (an address that does not resolve).
    virtual bool Start(const Realtime::ServerAddress& address, uint32_t timeoutMs) = 0;
    virtual std::optional<int32_t> Poll() = 0;
};

// The pinger of the realtime client: the handshake of a short link to the region's server.
std::unique_ptr<RegionPinger> MakeServerPinger();

// What the monitor reads of the rest of the game.
struct NetworkServices {
    // The seconds of a clock that only moves forward.
    std::function<double()> now;
    std::function<std::unique_ptr<RegionPinger>()> makePinger;
    // The tutorial or fake data: nothing to watch.
    std::function<bool()> tutorialOrFakeData;
    // In a battle with a running simulation, and that match's ping in ms.
    std::function<bool()> inRunningMatch;
    std::function<int32_t()> matchPing;
    // Local data, or a backend that says it is connected.
    std::function<bool()> backendReachable;
    std::function<PlayerStatus()> playerStatus;
    std::function<Realtime::RegionCode()> currentRegion;
    std::function<void(bool shown)> showWarningIcon;
    // Shows the disconnect dialog; false when the dialogs decline to show it.
    std::function<bool()> showDisconnectDialog;
    // The service's host resolver: the numeric address of a host name; none when it does not resolve.
    std::function<std::optional<std::string>(const std::string&)> resolveHost;
};

// The host of a region's "host:port" text: the text up to its last colon, or the whole text when that colon
// is missing or among its first two characters.
std::string RegionHostOf(const std::string& hostAndPort);

class NetworkManager {
public:
    static constexpr int32_t WARNING_LATENCY = 250;
    static constexpr int32_t DISCONNECT_LATENCY = 700;
    static constexpr int32_t MAX_NOT_REACHABLE = 100;
    static constexpr int32_t MAX_NETWORK_LOW_CHECK = 3;
    static constexpr int32_t MAX_NETWORK_DISCONNECT = 5;
    static constexpr int32_t Attempts = 2;
    static constexpr int32_t MaxMilliseconsPerPing = 800;
    static constexpr double kPauseBetweenAttempts = 0.1;
    static constexpr double timeToPingCurrentRegion = 2.0;
    static constexpr double timeToPingInGame = 1.0;

    NetworkManager(RegionManager& regions, NetworkServices services);

    // One frame of the monitor and of every ping in flight; `deltaSeconds` is the frame's time.
    void Update(double deltaSeconds);

    // Starts measuring `region`: a menu ping feeds the region manager, a check ping confirms a loss.
    void Ping(const ServiceRegion& region, bool isCheckNetwork);
    void CheckPingRegion();
    void CheckNetworkByBestRegion();
    // The numeric address of a region's server; none when its host does not resolve.
    std::optional<std::string> GetRegionAddress(const ServiceRegion& region) const;
    // The last measured ping of a region; -1 when never measured.
    int32_t GetLatencyByRegionCode(Realtime::RegionCode code) const;
    // The state a fresh connection starts from.
    void ResetWhenReconnect();

    bool isCanCheckNetwork = false;
    bool IsDisconnect() const { return isDisconnect_; }
    bool IsWaitingCheckDisconnect() const { return isWaitingCheckDisconnect_; }
    int32_t PingCurrent() const { return pingCurrent_; }
    bool IsWarningIconShown() const { return isWarningIconShown_; }
    int32_t CountNetworkDisconnect() const { return countNetworkDisconnect_; }
    size_t PingsInFlight() const { return measurements_.size(); }
    // Each region's new latency, heard while the listener's subscription lives.
    Base::Signal<Realtime::RegionCode, int32_t> onLatencyChangedCallback;

private:
    struct Measurement {
        ServiceRegion region;
        bool isCheck = false;
        int32_t attempt = 0;
        int32_t sum = 0;
        int32_t replies = 0;
        std::unique_ptr<RegionPinger> pinger;
        double attemptStarted = 0;
        double resumeAt = 0;  // the pause before the next attempt
        bool done = false;
    };
    // Advances one measurement; true once it has finished.
    bool Advance(Measurement& m);
    void StartAttempt(Measurement& m);
    void Finish(const Measurement& m);
    void OnCheckResult(int32_t latency);

    RegionManager& regions_;
    NetworkServices services_;
    std::vector<std::unique_ptr<Measurement>> measurements_;
    std::map<Realtime::RegionCode, int32_t> regionLatencyDict_;
    double currentRegionTimer_ = 0;
    bool isWarningIconShown_ = false;
    int32_t countNetworkLow_ = 0;
    int32_t countNetworkDisconnect_ = 0;
    int32_t countNotReachable_ = 0;
    int32_t pingCurrent_ = 0;
    bool isDisconnect_ = false;
    bool isWaitingCheckDisconnect_ = false;
};

}  // namespace Game
