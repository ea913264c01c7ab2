#include "client/backend/requests/rewards/watch_ad_keys_request.h"

#include "client/data/player/account/application_user.h"
#include "platform/backend/service_client.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "protocol/records.h"

namespace Game {

void AddWatchAdKeys(Backend::ServiceClient& service, Backend::ReplyScope& owner, ApplicationUser& user,
                    GameMode gameMode, std::function<void(const std::optional<Protocol::WatchAdKeysReply>&)> done) {
    Backend::EventRequest request{std::string(Protocol::kAddWatchAdMaxBattleKeys)};
    request.SetNumber("gameMode", static_cast<int32_t>(gameMode));
    request.SetGrantKey(Backend::NewGrantKey());
    owner.Send(service, std::move(request), [&user, gameMode, done = std::move(done)](const Backend::Reply& reply) {
        std::optional<Protocol::WatchAdKeysReply> paid;
        if (reply.HasErrors()) {
            Base::Log::Warn("the video's keys of {} were refused: {}", Base::EnumToString(gameMode),
                            reply.Errors().ToText());
        } else {
            try {
                paid = Protocol::ReadRecord<Protocol::WatchAdKeysReply>(reply.ScriptData());
            } catch (const Protocol::RecordError& e) {
                Base::Log::Error("the video's keys came back unreadable: {}", e.what());
            }
        }
        if (paid) {
            MainPlayer& player = user.GetMainPlayer();
            player.AddMaxBattleKeysByGameMode(paid->maxBattleKey - player.GetMaxBattleKeysByGameMode(gameMode),
                                              gameMode);
            player.bonusKeysAdsLeftToday = paid->bonusKeysAdsLeftToday;
        }
        if (done) done(paid);
    });
}

}  // namespace Game
