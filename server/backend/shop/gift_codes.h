// Gift codes: the operator adds a code with the coins and gems it pays and when it expires; each player redeems a
// code once ("ClaimGiftCode"), and the server pays it. Codes are matched without regard to letter case: the
// store keeps them in capitals.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/backend/core/router.h"
#include "server/backend/store/store.h"

namespace Server {

struct GiftCode {
    std::string code;  // in capitals
    int32_t coin = 0;
    int32_t gem = 0;
    int64_t expiresAt = 0;  // UTC seconds; the code is redeemable before it
};

// The stored form of a code a player or the operator typed: capitals. Throws std::invalid_argument for a text
// that has no gift code's form.
std::string GiftCodeKey(std::string_view typed);

// Adds a code, or replaces the reward and expiry of one already there (the players who redeemed it keep it
// redeemed). Throws std::invalid_argument for a bad form, a negative or empty reward, or an expiry not after
// `nowSeconds`.
void AddGiftCode(Transaction& tx, const GiftCode& code, int64_t nowSeconds);
std::optional<GiftCode> FindGiftCode(Transaction& tx, std::string_view typed);

void RegisterGiftCodeHandlers(Router& router);

}  // namespace Server
