/*
 * The gift's item kind and the video's kind go out under a fresh grant key, and the content of the
 * reply's record is credited to the user part by part. `done` gets the same content afterwards, so
 * the caller can handle what is not credited here. `user` is held by reference and must live until
 * then.
 */
#include "client/backend/requests/rewards/home_video_request.h"

#include <utility>

#include "client/backend/requests/reply_record.h"
#include "client/data/player/account/application_user.h"
#include "platform/backend/service_client.h"
#include "protocol/records.h"

namespace Game {

void ClaimHomeRewardVideo(Backend::ServiceClient& service, Backend::ReplyScope& owner, ApplicationUser& user,
                          int32_t giftType, Protocol::HomeAdGiftType kind,
                          RecordAnswer<Protocol::DTRewardsVideoModel> done) {
    Backend::EventRequest request{std::string(Protocol::kClaimHomeRewardVideo)};
    request.SetNumber("giftType", giftType);
    request.SetNumber("rewardType", static_cast<int32_t>(kind));
    // A new key for each call: calling twice for one video would make two claims of it.
    request.SetGrantKey(Backend::NewGrantKey());
    owner.Send(service, std::move(request), [&user, done = std::move(done)](const Backend::Reply& reply) {
        // Stays none when ReplyRecord gives no record, which it has then already logged; the
        // credits are skipped and `done` gets none.
        std::optional<Protocol::DTRewardsVideoModel> paid;
        if (auto record = ReplyRecord<Protocol::ClaimHomeRewardVideoReply>(reply, "the home video's gift")) {
            paid = std::move(record->content);
        }
        if (paid) {
            // Each part is credited by itself, since a gift may hold just some of them: with 50
            // coins and 0 gems, CreditCoin runs and CreditGem does not.
            if (paid->coin > 0) user.CreditCoin(paid->coin, true);
            if (paid->gem > 0) user.CreditGem(paid->gem, true);
            if (paid->battleKey > 0) user.AddBattleKey(paid->battleKey);
            if (paid->pigKey > 0) user.AddPigGKey(paid->pigKey);
            for (const Protocol::BoxParams& card : paid->heroCards) user.AddCardForHero(card.id, card.amount);
            for (const Protocol::BoxParams& card : paid->skillCards) user.AddCardForSkill(card.id, card.amount);
        }
        if (done) done(paid);
    });
}

}  // namespace Game
