/*
 * Turns pings that span many frames into one averaged latency per region, and into a verdict on
 * the connection. Ping queues a measurement, Update advances it through its attempts, and Finish
 * stores the result and hands it to the region manager or to OnCheckResult. A failed check can
 * queue the next one from there, so the confirmation also proceeds through Update. The state has
 * no locking, so calls belong on the thread that runs Update.
 */
#include "client/match/room/network_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/base/log.h"
#include "platform/realtime/server_ping.h"

namespace Game {
namespace {

class ServerPinger final : public RegionPinger {
public:
    bool Start(const Realtime::ServerAddress& address, uint32_t timeoutMs) override {
        return ping_.Start(address, timeoutMs);
    }
    std::optional<int32_t> Poll() override { return ping_.Poll(); }

private:
    Realtime::ServerPing ping_;
};

}  // namespace

std::unique_ptr<RegionPinger> MakeServerPinger() { return std::make_unique<ServerPinger>(); }

// `regions` is held by reference and must outlive the monitor. Of the services only `now` is
// called unchecked and has to be set; the others may be empty.
NetworkManager::NetworkManager(RegionManager& regions, NetworkServices services)
    : regions_(regions), services_(std::move(services)) {}

void NetworkManager::Update(double deltaSeconds) {
    // The pings in flight first: one that finishes may start another, which waits for the next frame.
    const size_t running = measurements_.size();
    for (size_t i = 0; i < running; ++i) {
        // Finish can queue another check and so reallocate the vector; this reference stays valid
        // because each measurement is its own heap object.
        Measurement& m = *measurements_[i];
        if (Advance(m)) {
            m.done = true;
            Finish(m);
        }
    }
    std::erase_if(measurements_, [](const std::unique_ptr<Measurement>& m) { return m->done; });

    // Pings already in flight were still advanced above. A connection declared lost stops the
    // monitor here until ResetWhenReconnect.
    if (!isCanCheckNetwork || isDisconnect_) return;
    if (services_.tutorialOrFakeData && services_.tutorialOrFakeData()) {
        pingCurrent_ = 0;
        return;
    }
    currentRegionTimer_ += deltaSeconds;
    if (services_.inRunningMatch && services_.inRunningMatch()) {
        if (currentRegionTimer_ < timeToPingInGame) return;
        currentRegionTimer_ = 0;
        pingCurrent_ = services_.matchPing ? services_.matchPing() : 0;
        if (pingCurrent_ > WARNING_LATENCY) {
            // Readings of 260, 300 and 251 show the icon on the third; a single 250 or less clears
            // the count and hides it.
            if (++countNetworkLow_ >= MAX_NETWORK_LOW_CHECK && !isWarningIconShown_) {
                isWarningIconShown_ = true;
                if (services_.showWarningIcon) services_.showWarningIcon(true);
            }
        } else {
            countNetworkLow_ = 0;
            if (isWarningIconShown_) {
                isWarningIconShown_ = false;
                if (services_.showWarningIcon) services_.showWarningIcon(false);
            }
        }
        return;
    }
    if (isWaitingCheckDisconnect_) return;
    if (!services_.backendReachable || services_.backendReachable()) {
        const PlayerStatus status = services_.playerStatus ? services_.playerStatus() : PlayerStatus::ONLINE;
        // The timer keeps growing while a battle is being found, so a menu ping goes out on the
        // first frame after the search ends.
        if (currentRegionTimer_ >= timeToPingCurrentRegion && status != PlayerStatus::FINDING_BATTLE &&
            status != PlayerStatus::IN_BATTLE)
            CheckPingRegion();
        return;
    }
    pingCurrent_ = -1;
    if (++countNotReachable_ >= MAX_NOT_REACHABLE) {
        // Set before the call: with no region to ask, OnCheckResult clears the flag at once, and
        // setting it afterwards would leave the monitor waiting for a ping that was never sent.
        isWaitingCheckDisconnect_ = true;
        CheckNetworkByBestRegion();
    }
}

void NetworkManager::CheckPingRegion() {
    // One menu ping at a time: the next region waits for the answer of the last one.
    for (const auto& m : measurements_)
        if (!m->isCheck && !m->done) return;
    if (std::optional<ServiceRegion> region = regions_.GetRegionNeedPing()) Ping(*region, false);
    // The early return above skips this reset, so a ping held back is tried again on the next
    // frame.
    currentRegionTimer_ = 0;
}

void NetworkManager::CheckNetworkByBestRegion() {
    std::optional<ServiceRegion> best = regions_.BestRegion();
    if (!best) best = regions_.GetBestRegion();
    if (best) return Ping(*best, true);
    // With no region to ask, the check has failed; the monitor asks again on its next frame.
    OnCheckResult(0);
}

void NetworkManager::Ping(const ServiceRegion& region, bool isCheckNetwork) {
    auto m = std::make_unique<Measurement>();
    m->region = region;
    m->isCheck = isCheckNetwork;
    m->pinger = services_.makePinger ? services_.makePinger() : MakeServerPinger();
    // If the start fails, the measurement is queued without a pinger, and a later Update finishes
    // it through the usual path.
    StartAttempt(*m);
    measurements_.push_back(std::move(m));
}

void NetworkManager::StartAttempt(Measurement& m) {
    ++m.attempt;
    m.attemptStarted = services_.now();
    if (!m.pinger->Start(m.region.address, MaxMilliseconsPerPing)) {
        Base::Log::Warn("a ping to region {} could not start", Realtime::RegionName(m.region.code));
        m.attempt = Attempts;  // no further attempts
        m.pinger.reset();
    }
}

bool NetworkManager::Advance(Measurement& m) {
    if (!m.pinger) return true;
    const double now = services_.now();
    if (m.resumeAt > 0) {
        if (now < m.resumeAt) return false;
        m.resumeAt = 0;
        StartAttempt(m);
        if (!m.pinger) return true;
    }
    const std::optional<int32_t> answer = m.pinger->Poll();
    const bool late = (now - m.attemptStarted) * 1000.0 > MaxMilliseconsPerPing;
    if (!answer && !late) return false;
    // An answer of 0 or one above the limit uses up its attempt but stays out of the average.
    if (answer && *answer > 0 && *answer <= MaxMilliseconsPerPing) {
        m.sum += *answer;
        ++m.replies;
    }
    if (m.attempt >= Attempts) return true;
    // Made before the pause rather than after it, because a null pinger would read as finished on
    // the next frame.
    m.pinger = services_.makePinger ? services_.makePinger() : MakeServerPinger();
    m.resumeAt = now + kPauseBetweenAttempts;
    return false;
}

void NetworkManager::Finish(const Measurement& m) {
    // Replies of 101 and 120 give 110; 120 and a silent attempt give 120, and 0 means that no
    // attempt was answered.
    const int32_t latency = m.replies > 0 ? m.sum / m.replies : 0;
    const Realtime::RegionCode code = m.region.code;
    regionLatencyDict_[code] = latency;
    onLatencyChangedCallback.Emit(code, latency);
    Base::Log::Debug("Ping to region: {} --- latency: {}ms", Realtime::RegionName(code), latency);
    if (!m.isCheck)
        regions_.UpdatePing(code, latency);
    else
        OnCheckResult(latency);
    if (services_.currentRegion && services_.currentRegion() == code) pingCurrent_ = latency;
}

void NetworkManager::OnCheckResult(int32_t latency) {
    // A reply of 701 to 800 ms counts in the average, yet fails the check just as silence does.
    if (latency >= 1 && latency <= DISCONNECT_LATENCY) {
        countNetworkDisconnect_ = 0;
        isWaitingCheckDisconnect_ = false;
        return;
    }
    // Failures one to four ask again at once; the fifth falls through to the loss. A passed check
    // in between restarts the count.
    if (++countNetworkDisconnect_ < MAX_NETWORK_DISCONNECT) {
        std::optional<ServiceRegion> best = regions_.BestRegion();
        if (!best) best = regions_.GetBestRegion();
        if (best)
            Ping(*best, true);
        else
            isWaitingCheckDisconnect_ = false;  // nothing to ask: the monitor's next frame counts another failure
        return;
    }
    isDisconnect_ = true;
    Base::Log::Warn("the connection is lost: {} checks of the best region failed", MAX_NETWORK_DISCONNECT);
    // Without a dialog on screen the state is reset, so that the monitor goes on instead of
    // staying stopped.
    if (!services_.showDisconnectDialog || !services_.showDisconnectDialog()) ResetWhenReconnect();
}

std::string RegionHostOf(const std::string& hostAndPort) {
    const size_t colon = hostAndPort.rfind(':');
    // "eu:5055" has its colon at index 2 and gives "eu"; "e:5055" comes back whole.
    if (colon == std::string::npos || colon <= 1) return hostAndPort;
    return hostAndPort.substr(0, colon);
}

std::optional<std::string> NetworkManager::GetRegionAddress(const ServiceRegion& region) const {
    if (!services_.resolveHost) return std::nullopt;
    return services_.resolveHost(RegionHostOf(fmt::format("{}:{}", region.address.Host, region.address.Port)));
}

// -1 differs from a stored 0, which is a region that was pinged without a usable reply.
int32_t NetworkManager::GetLatencyByRegionCode(Realtime::RegionCode code) const {
    auto it = regionLatencyDict_.find(code);
    return it == regionLatencyDict_.end() ? -1 : it->second;
}

// Pings in flight, stored latencies and the weak-connection icon with its count are left as they
// are.
void NetworkManager::ResetWhenReconnect() {
    pingCurrent_ = 0;
    isDisconnect_ = false;
    isWaitingCheckDisconnect_ = false;
    countNetworkDisconnect_ = 0;
    countNotReachable_ = 0;
}

}  // namespace Game
