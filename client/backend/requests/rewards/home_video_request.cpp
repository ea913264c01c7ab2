#include "client/backend/requests/rewards/home_video_request.h"

#include "client/data/player/account/application_user.h"
#include "platform/backend/service_client.h"
#include "platform/base/log.h"
#include "protocol/records.h"

namespace Game {

void ClaimHomeRewardVideo(Backend::ServiceClient& service, Backend::ReplyScope& owner, ApplicationUser& user,
                          int32_t giftType, Protocol::HomeAdGiftType kind,
                          std::function<void(const std::optional<Protocol::DTRewardsVideoModel>&)> done) {
    Backend::EventRequest request{std::string(Protocol::kClaimHomeRewardVideo)};
    request.SetNumber("giftType", giftType);
    request.SetNumber("rewardType", static_cast<int32_t>(kind));
    request.SetGrantKey(Backend::NewGrantKey());
    owner.Send(service, std::move(request), [&user, done = std::move(done)](const Backend::Reply& reply) {
        std::optional<Protocol::DTRewardsVideoModel> paid;
        if (reply.HasErrors()) {
            Base::Log::Warn("the home video's gift was refused: {}", reply.Errors().ToText());
        } else {
            try {
                paid = Protocol::ReadRecord<Protocol::ClaimHomeRewardVideoReply>(reply.ScriptData()).content;
            } catch (const Protocol::RecordError& e) {
                Base::Log::Error("the home video's gift came back unreadable: {}", e.what());
            }
        }
        if (paid) {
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
