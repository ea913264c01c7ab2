// Gift codes: the operator adds a code with the coins and gems it pays and when it expires, and may cap how many
// players redeem it or give it to a streamer to share; each player redeems a code once ("ClaimGiftCode"), and the
// server pays it. A streamer's code is that streamer's gift to a viewer, of whom each has one streamer gift (by
// code or by link), and the streamer none of their own. Codes are matched without regard to letter case: the
// store keeps them in capitals.
//
// Guessing is bounded here, whatever a client does: a player's tries that name no code count, and once
// kGiftCodeFailuresPerDay of them fall on one day every claim of that day is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/player_records.h"
#include "server/backend/core/router.h"
#include "server/backend/store/store.h"

namespace Server {

inline constexpr int32_t kGiftCodeFailuresPerDay = 10;

struct GiftCode {
    std::string code;  // in capitals
    int32_t coin = 0;
    int32_t gem = 0;
    int64_t expiresAt = 0;   // UTC seconds; the code is redeemable before it
    int64_t maxClaims = 0;   // players who may redeem it; 0: any number
    std::string streamerId;  // the streamer whose gift it is; empty: the operator's own
    // The hero cards it pays: hero type and cards, each hero once.
    std::vector<Protocol::BoxParams> heroCards;
};

// At most this many cards of one hero in a code.
inline constexpr int32_t kGiftCodeMaxCards = 10000;

// The stored form of a code a player or the operator typed: capitals. Throws std::invalid_argument for a text
// that has no gift code's form.
std::string GiftCodeKey(std::string_view typed);

// Adds a code, or replaces the reward and expiry of one already there (the players who redeemed it keep it
// redeemed). Throws std::invalid_argument for a bad form, a negative or empty reward, cards of a negative hero, of
// none or of one hero twice, an expiry not after `nowSeconds`, a negative cap, or a streamer who is no player.
void AddGiftCode(Transaction& tx, const GiftCode& code, int64_t nowSeconds);
// A code's hero cards as the operator types them, "HERO:CARDS"; throws std::invalid_argument for another form.
Protocol::BoxParams ParseGiftCodeCards(std::string_view text);
std::optional<GiftCode> FindGiftCode(Transaction& tx, std::string_view typed);

void RegisterGiftCodeHandlers(Router& router);

}  // namespace Server
