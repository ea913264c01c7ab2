/*
 * A claim takes the day's amount off the user before it is sent, and the reply decides whether it
 * stays off. A paid claim overwrites the player's balances with the server's, a failed one that
 * may be retried puts the amount back, and a refused one leaves it at zero. The amount is held in
 * the reply's lambda meanwhile, and `user` by reference, so `user` must live until the reply is
 * handled.
 */
#include "client/backend/requests/rewards/daily_key_request.h"

#include "client/backend/gs_event.h"
#include "client/data/player/account/application_user.h"
#include "platform/backend/service_client.h"
#include "platform/base/log.h"
#include "protocol/envelope.h"
#include "protocol/records.h"

namespace Game {

// Meant for a claim that paid nothing: a reply without errors then means that its record did not
// read, which counts as open to retry. Of the replies with errors, just the two codes looked up
// here do.
bool ClaimMayBeRetried(const Backend::Reply& reply) {
    if (!reply.HasErrors()) return true;  // a reply that could not be read
    return reply.Errors().Find(Protocol::Errors::kUnavailable) || reply.Errors().Find(Protocol::Errors::kServerError);
}

bool ClaimDailyKeys(const GSEventConfig& events, Backend::ServiceClient& service, Backend::ReplyScope& owner,
                    ApplicationUser& user, DailyKeyKind kind, std::function<void(const DailyKeyOutcome&)> done) {
    const bool battle = kind == DailyKeyKind::Battle;
    // A reference, so that clearing `pending` below clears the user's own field; `amount` keeps
    // the value for the request and for giving it back. With BKRewardDaily at 5, `amount` is 5 and
    // the field goes to 0; a failure that may be retried adds 5 again.
    int32_t& pending = battle ? user.BKRewardDaily : user.PKRewardDaily;
    const int32_t amount = pending;
    if (amount < 1) return false;
    std::optional<Backend::EventRequest> request = battle
                                                       ? events.GetGSRequest(GsEventKey::ClaimDailyBattleKey, {amount})
                                                       : events.GetGSRequest(GsEventKey::ClaimDailyPigKey);
    // Checked before the amount is cleared: with no entry in the table, the day's amount stays as
    // it was and `done` does not run.
    if (!request) {
        Base::Log::Error("the event table has no entry for the daily {} key claim", battle ? "battle" : "pig");
        return false;
    }
    // Cleared before the send, so a second call made while the reply is awaited reads 0 and
    // returns false.
    pending = 0;
    owner.Send(
        service, std::move(*request), [&user, battle, amount, done = std::move(done)](const Backend::Reply& reply) {
            DailyKeyOutcome outcome;
            if (!reply.HasErrors()) {
                try {
                    outcome.paid = Protocol::ReadRecord<Protocol::ClaimDailyKeyReply>(reply.ScriptData());
                } catch (const Protocol::RecordError& e) {
                    outcome.error = e.what();
                }
            } else {
                outcome.error = reply.Errors().ToText();
            }
            if (outcome.paid) {
                // The balances are assigned, not added to, and both are written whichever kind was
                // claimed. A player showing 12 battle keys whose reply says 17 has 17, whatever
                // was paid.
                MainPlayer& player = user.GetMainPlayer();
                player.battleKey = outcome.paid->battleKey;
                player.pigGKey = outcome.paid->pigKey;
            } else if (ClaimMayBeRetried(reply)) {
                // The claim never reached the server's decision: the day's amount is there to claim again.
                (battle ? user.BKRewardDaily : user.PKRewardDaily) += amount;
                Base::Log::Warn("the daily {} key claim failed: {}", battle ? "battle" : "pig", outcome.error);
            } else {
                // The server refused it (taken today, or not this player's to take): pressing again would
                // only be refused again.
                Base::Log::Warn("the daily {} key claim was refused: {}", battle ? "battle" : "pig", outcome.error);
            }
            if (done) done(outcome);
        });
    // True means that the claim was sent, not that it was paid; `done` tells that.
    return true;
}

}  // namespace Game
