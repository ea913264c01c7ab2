#include "client/backend/requests/rewards/force_reward_request.h"

#include "client/data/player/account/application_user.h"
#include "platform/backend/service_client.h"
#include "platform/base/log.h"
#include "protocol/records.h"

namespace Game {

void ClaimForceReward(Backend::ServiceClient& service, Backend::ReplyScope& owner, ApplicationUser& user,
                      std::function<void(const std::optional<Protocol::ClaimForceRewardReply>&)> done) {
    Backend::EventRequest request{std::string(Protocol::kClaimForceReward)};
    request.SetGrantKey(Backend::NewGrantKey());
    owner.Send(service, std::move(request), [&user, done = std::move(done)](const Backend::Reply& reply) {
        std::optional<Protocol::ClaimForceRewardReply> paid;
        if (reply.HasErrors()) {
            Base::Log::Warn("the forced advert's coins were refused: {}", reply.Errors().ToText());
        } else {
            try {
                paid = Protocol::ReadRecord<Protocol::ClaimForceRewardReply>(reply.ScriptData());
            } catch (const Protocol::RecordError& e) {
                Base::Log::Error("the forced advert's coins came back unreadable: {}", e.what());
            }
        }
        if (paid && paid->coin > 0) user.CreditCoin(paid->coin, true);
        if (done) done(paid);
    });
}

}  // namespace Game
