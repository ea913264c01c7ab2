/*
 * Turns player-value changes into named analytics events and holds them back until the sink is
 * ready. Every Send method ends in Report, which wraps the event in a closure and gives it to
 * CheckRunActionWhenPlayerValueInit to run now or queue. OnPlayerValueInitialized opens the gate
 * and empties the queue.
 */
#include "client/ads/player_value_manager.h"

#include <exception>
#include <utility>

#include "platform/base/log.h"

namespace Game {

void PlayerValueManager::OnPlayerValueInitialized() {
    // Set before the queue is emptied: a report made by a queued action then runs at once and is
    // not added to the queue being drained.
    isInit_ = true;
    while (!delayActions_.empty()) {
        // Taken from the back, so reports queued as A, B, C go out as C, B, A. Each leaves the
        // queue before it runs.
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
    Report(isAcquire ? "ResourceAcquired" : "ResourceConsumed", parameters);
}

void PlayerValueManager::SendPlayerMultiResourceChange(const std::string& source,
                                                       const std::vector<std::pair<std::string, int32_t>>& changes) {
    if (source == "ADMIN_TOOL") return;
    Services::AnalyticsParameters parameters;
    for (const auto& [name, amount] : changes) parameters.emplace_back(name, std::to_string(amount));
    parameters.emplace_back("place", source);
    Report("ResourcesConverted", std::move(parameters));
}

void PlayerValueManager::SendPlayerProfiles(const std::string& playerId, int32_t level, int32_t coin, int32_t gem,
                                            int32_t ticket) {
    Report("PlayerProfile", {{"playerId", playerId},
                             {"level", std::to_string(level)},
                             {"coin", std::to_string(coin)},
                             {"gem", std::to_string(gem)},
                             {"ticket", std::to_string(ticket)}});
}

void PlayerValueManager::Report(std::string event, Services::AnalyticsParameters parameters) {
    // The closure owns its event and parameters, because it may run long after the caller's
    // strings are gone.
    CheckRunActionWhenPlayerValueInit([this, event = std::move(event), parameters = std::move(parameters)] {
        // A report that cannot be kept is lost alone; the game goes on.
        try {
            // Caught inside the closure, so it covers queued reports too: an exception escaping
            // here would end the drain loop and leave the remaining reports waiting.
            sink_.LogEvent(event, parameters);
        } catch (const std::exception& e) {
            Base::Log::Warn("player-value report lost: {}", e.what());
        }
    });
}

}  // namespace Game
