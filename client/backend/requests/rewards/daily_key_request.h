// The home tab's free daily keys: "ClaimDailyBattleKey" with the amount the client holds, "ClaimDailyPigKey"
// without one. The day's amount (BKRewardDaily, PKRewardDaily) is taken off at once, so a second press sends
// nothing; the server pays its own amount once a day and answers with what it paid (0 when the day's keys were
// taken already, from another device say) and the balances of now, which are the player's from then on. A claim
// whose reply was lost, or that the server failed on, gives the amount back, so the button can be pressed again;
// one the server refused does not.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "client/backend/requests/request_fwd.h"
#include "protocol/home_records.h"

namespace Game {

enum class DailyKeyKind { Battle, Pig };

struct DailyKeyOutcome {
    // What the server paid and the balances after it, or none on an error.
    std::optional<Protocol::ClaimDailyKeyReply> paid;
    std::string error;
};

// Sends the claim of `kind` when the day's amount is 1 or more (else returns false and sends nothing). `done`
// runs once with the outcome, while `owner` lives. On success the main player's keys are the server's.
// Whether a failed claim's reply leaves the day's keys to claim again: no link, a lost link or a failure of the
// server's own, none of which paid anything.
bool ClaimMayBeRetried(const Backend::Reply& reply);

bool ClaimDailyKeys(const GSEventConfig& events, Backend::ServiceClient& service, Backend::ReplyScope& owner,
                    ApplicationUser& user, DailyKeyKind kind, std::function<void(const DailyKeyOutcome&)> done);

}  // namespace Game
