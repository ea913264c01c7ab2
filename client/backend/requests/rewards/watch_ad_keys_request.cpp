/*
 * The mode goes out under a fresh grant key, and the reply's record brings the player's cap for
 * that mode and the count of videos left to the server's numbers. Without a record the player
 * stays unchanged. `done` gets the record or none afterwards.
 */
#include "client/backend/requests/rewards/watch_ad_keys_request.h"

#include "client/backend/requests/reply_record.h"
#include "client/data/player/account/application_user.h"
#include "platform/backend/service_client.h"
#include "platform/base/enum_names.h"
#include "protocol/records.h"

namespace Game {

void AddWatchAdKeys(Backend::ServiceClient& service, Backend::ReplyScope& owner, ApplicationUser& user,
                    GameMode gameMode, RecordAnswer<Protocol::WatchAdKeysReply> done) {
    Backend::EventRequest request{std::string(Protocol::kAddWatchAdMaxBattleKeys)};
    request.SetNumber("gameMode", static_cast<int32_t>(gameMode));
    request.SetGrantKey(Backend::NewGrantKey());
    // The mode is captured by value, because the reply needs it both for the log's wording and to
    // pick the cap to change.
    owner.Send(service, std::move(request), [&user, gameMode, done = std::move(done)](const Backend::Reply& reply) {
        const auto paid =
            ReplyRecord<Protocol::WatchAdKeysReply>(reply, "the video's keys of " + Base::EnumToString(gameMode));
        if (paid) {
            MainPlayer& player = user.GetMainPlayer();
            // The server sends the whole cap while this method takes an amount to add, so the
            // difference is passed. With a cap of 10 here and 15 in the reply, 5 is added; if the
            // cap is 15 already, 0 is added, so the same answer does not count twice.
            player.AddMaxBattleKeysByGameMode(paid->maxBattleKey - player.GetMaxBattleKeysByGameMode(gameMode),
                                              gameMode);
            player.bonusKeysAdsLeftToday = paid->bonusKeysAdsLeftToday;
        }
        if (done) done(paid);
    });
}

}  // namespace Game
