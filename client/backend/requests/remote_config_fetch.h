// The start-up's fetch of the remote configuration from the backend. Online, it asks with the version the cache
// holds; a changed answer is kept and read over the defaults, an unchanged one reads the cache. Offline, or when
// the backend does not answer in time or answers an error, the cache is read as it is (nothing at all when it
// holds no answer yet, so that every value keeps its default). Replaced tables take effect at the next start.
#pragma once

#include <functional>
#include <vector>

#include "platform/backend/service_client.h"
#include "protocol/remote_config_records.h"

namespace Game {

class RemoteConfigCache;
class RemoteConfigManager;

struct RemoteConfigFetchNeeds {
    RemoteConfigManager& config;
    RemoteConfigCache& cache;
    // The backend's client, connected on first use; none plays without a backend.
    std::function<Backend::ServiceClient*()> connect;
    // Told of the realtime regions the backend serves now, with each answer.
    std::function<void(const std::vector<Protocol::RealtimeRegion>&)> regions = nullptr;
};

class RemoteConfigFetch {
public:
    explicit RemoteConfigFetch(RemoteConfigFetchNeeds needs) : needs_(std::move(needs)) {}

    // Starts the fetch: online asks the backend (once a run), offline reads the cache at once (once a run).
    void Begin(bool online);
    // The start-up stops waiting: a fetch still unanswered reads the cache, and its late answer is only kept.
    void WaitOver();
    bool Waiting() const { return waiting_; }

private:
    void ReadCache();

    RemoteConfigFetchNeeds needs_;
    bool cacheRead_ = false;
    bool asked_ = false;
    bool waiting_ = false;
    bool late_ = false;
    Backend::ReplyScope replies_;
};

}  // namespace Game
