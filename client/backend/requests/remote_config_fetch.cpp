/*
 * Feeds the remote configuration from the cache, either as kept or after a backend answer has been
 * stored there. The start, the end of the wait and the reply share a few flags, which see to it
 * that the backend is asked at most once, that the fallback to the cache runs at most once, and
 * that an answer after the wait no longer reaches the configuration.
 */
#include "client/backend/requests/remote_config_fetch.h"

#include "client/backend/requests/reply_record.h"
#include "client/data/config/remote/remote_config.h"
#include "client/data/config/remote/remote_config_cache.h"
#include "platform/base/log.h"
#include "protocol/records.h"

namespace Game {

void RemoteConfigFetch::ReadCache() {
    if (cacheRead_) return;
    cacheRead_ = true;
    if (!needs_.cache.HasAnswer()) {
        needs_.config.OnFetchCompleted(FetchStatus::FAILURE, {});
        return;
    }
    Base::Log::Info("remote configuration: version {} as kept", needs_.cache.Version());
    needs_.config.OnFetchCompleted(FetchStatus::SUCCESS, needs_.cache.Values());
}

void RemoteConfigFetch::Begin(bool online) {
    // Only a sent request sets `asked_`, so a Begin that found no client can still be followed by
    // one that asks.
    if (asked_) return;
    Backend::ServiceClient* service = online && needs_.connect ? needs_.connect() : nullptr;
    if (!service) {
        ReadCache();
        return;
    }
    asked_ = true;
    waiting_ = true;
    Base::Log::Info("start fetching remote config (holding version {})", needs_.cache.Version());
    replies_.Send(*service, Backend::EventRequest::Config(needs_.cache.Version()), [this](const Backend::Reply& reply) {
        waiting_ = false;
        std::optional<Protocol::RemoteConfigReply> read =
            ReplyRecord<Protocol::RemoteConfigReply>(reply, "the remote configuration");
        if (!read) {
            // When the wait was already over, the cache has been read and this does nothing.
            ReadCache();
            return;
        }
        const Protocol::RemoteConfigReply& answer = *read;
        needs_.cache.Keep(answer);
        if (needs_.regions) needs_.regions(answer.regions);
        // The start-up went on without it: what it read stays for the run, the kept answer serves the next start.
        if (late_) return;
        Base::Log::Info("remote configuration: version {}{}", answer.version, answer.unchanged ? ", unchanged" : "");
        needs_.config.OnFetchCompleted(FetchStatus::SUCCESS, needs_.cache.Values());
    });
}

void RemoteConfigFetch::WaitOver() {
    if (!waiting_) return;
    Base::Log::Warn("remote configuration: no answer in time; going on with what was kept");
    // `waiting_` stays true until the reply comes, so Waiting() can still return true after this
    // call.
    late_ = true;
    ReadCache();
}

}  // namespace Game
