// The player-value reports: what the player gains and spends, each report a resource, what it was exchanged
// for and the screen it happened on. The reports go to a local sink, an event a line, as the game's other
// analytics do; until the sink is ready they wait, and go out the last queued first once it is.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/analytics_sink.h"

namespace Game {

class PlayerValueManager {
public:
    explicit PlayerValueManager(Services::AnalyticsSink& sink) : sink_(sink) {}

    // The sink is ready: the queued reports go out, the last queued first.
    void OnPlayerValueInitialized();
    bool IsInit() const { return isInit_; }
    // Runs the report now when ready, else queues it.
    void CheckRunActionWhenPlayerValueInit(std::function<void()> action);
    // One resource gained (`isAcquire`) or spent, with what it was exchanged for and the screen; an amount of
    // 0 or less reports nothing.
    void SendPlayerResourcesChange(bool isAcquire, const std::string& mainResourceName, int32_t mainResourceValue,
                                   const std::string& otherResourceName, int32_t otherResourceValue,
                                   const std::string& placeName);
    // Several resources changed at once at `source` (an upgrade paid, a box opened), by name with signed
    // amounts; the developer tools' source "ADMIN_TOOL" reports nothing.
    void SendPlayerMultiResourceChange(const std::string& source,
                                       const std::vector<std::pair<std::string, int32_t>>& changes);
    // The player as the menu data left it: id, level and balances.
    void SendPlayerProfiles(const std::string& playerId, int32_t level, int32_t coin, int32_t gem, int32_t ticket);

private:
    void Report(std::string event, Services::AnalyticsParameters parameters);

    Services::AnalyticsSink& sink_;
    bool isInit_ = false;
    std::vector<std::function<void()>> delayActions_;
};

}  // namespace Game
