/*
 * The claim goes out under a fresh grant key, and its reply is read by ReplyRecord, credited to
 * the user and then passed to `done`. The lambda holds `user` by reference, so it must live until
 * the reply is handled.
 */
#include "client/backend/requests/rewards/force_reward_request.h"

#include "client/backend/requests/reply_record.h"
#include "client/data/player/account/application_user.h"
#include "platform/backend/service_client.h"
#include "protocol/records.h"

namespace Game {

void ClaimForceReward(Backend::ServiceClient& service, Backend::ReplyScope& owner, ApplicationUser& user,
                      RecordAnswer<Protocol::ClaimForceRewardReply> done) {
    Backend::EventRequest request{std::string(Protocol::kClaimForceReward)};
    // Made anew in each call, so two calls are two claims to the server.
    request.SetGrantKey(Backend::NewGrantKey());
    owner.Send(service, std::move(request), [&user, done = std::move(done)](const Backend::Reply& reply) {
        const auto paid = ReplyRecord<Protocol::ClaimForceRewardReply>(reply, "the forced advert's coins");
        // A reply that pays 0 coins credits nothing, yet `done` still gets its record, which
        // differs from the none of a refusal.
        if (paid && paid->coin > 0) user.CreditCoin(paid->coin, true);
        if (done) done(paid);
    });
}

}  // namespace Game
