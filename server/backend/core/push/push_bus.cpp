/*
 * Keeps subscriptions in two maps, one from handle to callback and one from player to handles,
 * both changed under one mutex. Subscribe and Unsubscribe must keep the two in step, as Publish
 * looks up each handle it finds with at().
 */
#include "server/backend/core/push/push_bus.h"

#include <vector>

namespace Server {

uint64_t InProcessBus::Subscribe(const std::string& playerId, Deliver deliver) {
    std::lock_guard lock(mutex_);
    uint64_t handle = next_++;
    entries_.emplace(handle, Entry{playerId, std::move(deliver)});
    byPlayer_.emplace(playerId, handle);
    return handle;
}

void InProcessBus::Unsubscribe(uint64_t handle) {
    std::lock_guard lock(mutex_);
    auto found = entries_.find(handle);
    // An unknown or already removed handle is ignored, so unsubscribing twice does nothing.
    if (found == entries_.end()) return;
    auto [first, last] = byPlayer_.equal_range(found->second.PlayerId);
    for (auto it = first; it != last; ++it) {
        if (it->second == handle) {
            byPlayer_.erase(it);
            break;
        }
    }
    entries_.erase(found);
}

void InProcessBus::Publish(const PlayerPush& push) {
    // Callbacks are copied, so one copied here may still run after another thread's Unsubscribe
    // has returned.
    std::vector<Deliver> targets;
    {
        std::lock_guard lock(mutex_);
        auto [first, last] = byPlayer_.equal_range(push.PlayerId);
        for (auto it = first; it != last; ++it) targets.push_back(entries_.at(it->second).Fn);
    }
    // Outside the lock: a delivery may subscribe or unsubscribe.
    for (const Deliver& deliver : targets) deliver(push);
}

std::size_t InProcessBus::Subscribers() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace Server
