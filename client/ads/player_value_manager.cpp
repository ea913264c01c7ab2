#include "client/ads/player_value_manager.h"

#include <exception>
#include <utility>

#include "platform/base/log.h"

namespace Game {

void PlayerValueManager::OnPlayerValueInitialized() {
    isInit_ = true;
    while (!delayActions_.empty()) {
        std::function<void()> action = std::move(delayActions_.back());
        delayActions_.pop_back();
        action();
    }
}

void PlayerValueManager::CheckRunActionWhenPlayerValueInit(std::function<void()> action) {
    if (!action) return;
    if (isInit_) {
        action();
        return;
    }
    delayActions_.push_back(std::move(action));
}

void PlayerValueManager::SendPlayerResourcesChange(bool isAcquire, const std::string& mainResourceName,
                                                   int32_t mainResourceValue, const std::string& otherResourceName,
                                                   int32_t otherResourceValue, const std::string& placeName) {
    if (mainResourceValue <= 0) return;
    const Services::AnalyticsParameters parameters{{"resource", mainResourceName},
                                                   {"amount", std::to_string(mainResourceValue)},
                                                   {"otherResource", otherResourceName},
                                                   {"otherAmount", std::to_string(otherResourceValue)},
                                                   {"place", placeName}};
    CheckRunActionWhenPlayerValueInit([this, isAcquire, parameters] {
        // A report that cannot be kept is lost alone; the game goes on.
        try {
            sink_.LogEvent(isAcquire ? "ResourceAcquired" : "ResourceConsumed", parameters);
        } catch (const std::exception& e) {
            Base::Log::Warn("player-value report lost: {}", e.what());
        }
    });
}

}  // namespace Game
