/*
 * The claim carries the streamer's id, and the reply becomes an outcome with either a reward or an
 * error text and code. A reward is credited to the user, and anything else is logged as unpaid.
 * `done` runs last in both cases. `user` is held by reference and must live until the reply is
 * handled.
 */
#include "client/backend/requests/rewards/streamer_gift_request.h"

#include "client/data/player/account/application_user.h"
#include "platform/backend/service_client.h"
#include "platform/base/json_value.h"
#include "platform/base/log.h"
#include "protocol/records.h"

namespace Game {

void ClaimStreamerGift(Backend::ServiceClient& service, Backend::ReplyScope& owner, ApplicationUser& user,
                       const std::string& streamerId, std::function<void(const StreamerGiftOutcome&)> done) {
    Backend::EventRequest request{std::string(Protocol::kViewerClaimStreamerGift)};
    request.SetString("streamerId", streamerId);
    owner.Send(service, std::move(request), [&user, done = std::move(done)](const Backend::Reply& reply) {
        StreamerGiftOutcome outcome;
        if (!reply.HasErrors()) {
            try {
                // Just the reward is kept from the record. If the record does not read, `reward`
                // stays none and errorCode is still 0 at this point.
                outcome.reward = Protocol::ReadRecord<Protocol::StreamerGiftReply>(reply.ScriptData()).reward;
            } catch (const Protocol::RecordError& e) {
                outcome.error = e.what();
            }
        } else {
            outcome.error = reply.Errors().ToText();
            const Base::JsonValue* code = reply.Errors().Find("errorCode");
            // A refusal whose "errorCode" is missing or not a number counts as -1; a number is
            // passed on as it is.
            outcome.errorCode = code && code->IsNumber() ? static_cast<int32_t>(code->AsInt()) : -1;
        }
        if (outcome.reward) {
            if (outcome.reward->coin > 0) user.CreditCoin(outcome.reward->coin, true);
            if (outcome.reward->gem > 0) user.CreditGem(outcome.reward->gem, true);
            // The server paid the keys into the player's battle keys: they fly into the home's key bar.
            if (outcome.reward->bkBoost > 0) user.AddBattleKey(outcome.reward->bkBoost);
        } else {
            // Keeps 0 for paid gifts alone: a reply that did not read, or a refusal that sent 0,
            // arrives here with 0 and leaves with -1. A refusal's -3 stays -3.
            if (outcome.errorCode == 0) outcome.errorCode = -1;
            Base::Log::Warn("the streamer gift was not paid: {}", outcome.error);
        }
        // `reward` and `errorCode` agree by now, so the caller may test either.
        if (done) done(outcome);
    });
}

}  // namespace Game
