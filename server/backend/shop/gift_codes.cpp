#include "server/backend/shop/gift_codes.h"

#include <stdexcept>

#include "platform/base/log.h"
#include "protocol/gift_code_records.h"
#include "protocol/records.h"
#include "server/backend/core/grants.h"
#include "server/backend/player/player_store.h"

namespace Server {

namespace {

inline constexpr std::string_view kGiftCodeRefused = "giftCodeRefused";

Outcome Refused(const Call& call, std::string message, int32_t error) {
    Base::Log::Warn("ClaimGiftCode of player {} refused: {}", call.Player().PlayerId, message);
    Outcome out = Outcome::Error(kGiftCodeRefused, std::move(message));
    out.ErrorDetails = Base::JsonValue::MakeObject();
    out.ErrorDetails.Set("error", error);
    return out;
}

Outcome ClaimGiftCode(Call& call, Transaction& tx) {
    const auto wanted = call.Attributes<Protocol::ClaimGiftCodeAttributes>();
    if (!Protocol::IsGiftCodeForm(wanted.giftCode))
        return Refused(call, "a gift code is 12 letters or digits", Protocol::kGiftCodeNotFound);
    const int64_t now = call.NowMs() / 1000;
    const std::optional<GiftCode> code = FindGiftCode(tx, wanted.giftCode);
    if (!code || code->expiresAt <= now)
        return Refused(call, code ? "the gift code has expired" : "no such gift code", Protocol::kGiftCodeNotFound);
    const std::string& player = call.Player().PlayerId;
    // The grant key answers a resent frame with the first payment; a new request for a code redeemed before is
    // refused by the claims' row.
    return PayOnce(call, tx, [&] {
        if (!tx.Query("SELECT 1 FROM gift_code_claims WHERE code = ? AND player_id = ?", {code->code, player}).empty())
            return Refused(call, "the player redeemed this gift code before", Protocol::kGiftCodeAlreadyClaimed);
        tx.Execute("INSERT INTO gift_code_claims (code, player_id, claimed_at) VALUES (?, ?, ?)",
                   {code->code, player, now});
        Credit(tx, player, code->coin, code->gem);
        Protocol::ClaimGiftCodeReply reply;
        reply.reward.coin = code->coin;
        reply.reward.gem = code->gem;
        Base::Log::Info("player {} redeemed gift code {}: {} coins, {} gems", player, code->code, code->coin,
                        code->gem);
        return Outcome::Ok(Protocol::WriteRecord(reply));
    });
}

}  // namespace

std::string GiftCodeKey(std::string_view typed) {
    if (!Protocol::IsGiftCodeForm(typed))
        throw std::invalid_argument("a gift code is " + std::to_string(Protocol::kGiftCodeLength) +
                                    " ASCII letters or digits");
    std::string key(typed);
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

void AddGiftCode(Transaction& tx, const GiftCode& code, int64_t nowSeconds) {
    const std::string key = GiftCodeKey(code.code);
    if (code.coin < 0 || code.gem < 0) throw std::invalid_argument("a gift code pays no negative amount");
    if (code.coin == 0 && code.gem == 0) throw std::invalid_argument("a gift code pays coins, gems or both");
    if (code.expiresAt <= nowSeconds) throw std::invalid_argument("a gift code must expire in the future");
    tx.Execute(
        "INSERT INTO gift_codes (code, coin, gem, expires_at, created_at) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (code) DO UPDATE SET coin = excluded.coin, gem = excluded.gem, expires_at = excluded.expires_at",
        {key, int64_t{code.coin}, int64_t{code.gem}, code.expiresAt, nowSeconds});
}

std::optional<GiftCode> FindGiftCode(Transaction& tx, std::string_view typed) {
    const std::string key = GiftCodeKey(typed);
    auto rows = tx.Query("SELECT coin, gem, expires_at FROM gift_codes WHERE code = ?", {key});
    if (rows.empty()) return std::nullopt;
    return GiftCode{key, static_cast<int32_t>(rows[0].Int(0)), static_cast<int32_t>(rows[0].Int(1)), rows[0].Int(2)};
}

void RegisterGiftCodeHandlers(Router& router) {
    router.Event(std::string(Protocol::kClaimGiftCode), Right::Player, ClaimGiftCode);
}

}  // namespace Server
