// The gift-code claim: "ClaimGiftCode" carries the code the player typed; the reply's "reward" is a box's content,
// paid by the server. A refusal carries the number the game tells apart, under "error".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/fields.h"
#include "protocol/player_records.h"

namespace Protocol {

inline constexpr std::string_view kClaimGiftCode = "ClaimGiftCode";

// A code is this many ASCII letters or digits.
inline constexpr std::size_t kGiftCodeLength = 12;

// Whether `code` has a gift code's form: exactly kGiftCodeLength ASCII letters (either case) or digits.
constexpr bool IsGiftCodeForm(std::string_view code) {
    if (code.size() != kGiftCodeLength) return false;
    for (char c : code) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9')) return false;
    }
    return true;
}

struct ClaimGiftCodeAttributes {
    std::string giftCode;
};
BOOST_DESCRIBE_STRUCT(ClaimGiftCodeAttributes, (), (giftCode))

struct ClaimGiftCodeReply {
    DTBattleBoxModel reward;
};
BOOST_DESCRIBE_STRUCT(ClaimGiftCodeReply, (), (reward))

// The "error" numbers of a refused claim.
inline constexpr int32_t kGiftCodeNotFound = -1;        // no such code, or it has expired
inline constexpr int32_t kGiftCodeAlreadyClaimed = -2;  // this player redeemed it before
// A streamer's code, and the player is that streamer or has had a streamer gift already (by code or link).
inline constexpr int32_t kGiftCodeStreamerGiftTaken = -3;
inline constexpr int32_t kGiftCodeAllClaimed = -4;  // the code's claims have all been taken
inline constexpr int32_t kGiftCodeTriesUsed = -5;   // the player's failed tries of the day are used up
inline constexpr int32_t kGiftCodeUnpayable = -6;   // it names a hero the game has not: the operator's to mend

}  // namespace Protocol
