/*
 * The code is sent as typed, and the reply is sorted into a reward, a refusal or an answer that
 * cannot be used. Just the first credits the user; the other two are logged with their detail. In
 * each case `done` gets the outcome last, after the credits.
 */
#include "client/backend/requests/rewards/gift_code_request.h"

#include "client/data/player/account/application_user.h"
#include "platform/backend/service_client.h"
#include "platform/base/json_mapping.h"
#include "platform/base/log.h"
#include "protocol/gift_code_records.h"

namespace Game {

void ClaimGiftCode(Backend::ServiceClient& service, Backend::ReplyScope& owner, ApplicationUser& user,
                   const std::string& code, std::function<void(const GiftCodeOutcome&)> done) {
    Backend::EventRequest request{std::string(Protocol::kClaimGiftCode)};
    request.SetString("giftCode", code);
    owner.Send(service, std::move(request), [&user, done = std::move(done)](const Backend::Reply& reply) {
        GiftCodeOutcome outcome;
        if (reply.HasErrors()) {
            outcome.detail = reply.Errors().ToText();
            // An "error" that is absent or not a number leaves `outcome.error` at 0, the same
            // value as a paid claim. Callers must therefore tell success by `reward`, not by
            // `error`.
            const Base::JsonValue* error = reply.Errors().Find("error");
            if (error && error->IsNumber()) outcome.error = static_cast<int32_t>(error->AsInt());
        } else if (const Base::JsonValue* reward = reply.ScriptData().Find("reward"); reward && reward->IsObject()) {
            try {
                // If the box does not read, `reward` stays none and nothing is credited.
                outcome.reward = Base::FromJson<DTBattleBoxModel>(*reward);
            } catch (const Base::JsonError& e) {
                outcome.detail = e.what();
            }
        } else {
            outcome.detail = "the answer carries no reward";
        }
        // Unreadable answers and answers without a reward also take the else branch, so the log
        // calls them refused, with error 0 and the reason in `detail`.
        if (outcome.reward) {
            if (outcome.reward->coin > 0) user.CreditCoin(outcome.reward->coin, true);
            if (outcome.reward->gem > 0) user.CreditGem(outcome.reward->gem, true);
            // Cards are credited one entry at a time, and an entry with an amount of 0 or less is
            // skipped.
            for (const Protocol::BoxParams& card : outcome.reward->heroCards)
                if (card.amount > 0) user.AddCardForHero(card.id, card.amount);
        } else {
            Base::Log::Error("gift code refused ({}): {}", outcome.error, outcome.detail);
        }
        if (done) done(outcome);
    });
}

}  // namespace Game
