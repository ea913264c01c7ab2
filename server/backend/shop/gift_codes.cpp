#include "server/backend/shop/gift_codes.h"

#include <stdexcept>

#include "platform/base/log.h"
#include "protocol/gift_code_records.h"
#include "protocol/records.h"
#include "server/backend/accounts/players.h"
#include "server/backend/core/grants.h"
#include "server/backend/home/home_store.h"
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

int64_t FailuresOn(Transaction& tx, const std::string& player, int64_t day) {
    auto rows = tx.Query("SELECT failures FROM gift_code_failures WHERE player_id = ? AND day = ?", {player, day});
    return rows.empty() ? 0 : rows[0].Int(0);
}

// A try that names no code counts against the day's tries: the refusal keeps that count.
Outcome Failed(const Call& call, Transaction& tx, int64_t day, std::string message) {
    tx.Execute(
        "INSERT INTO gift_code_failures (player_id, day, failures) VALUES (?, ?, 1) "
        "ON CONFLICT (player_id, day) DO UPDATE SET failures = gift_code_failures.failures + 1",
        {call.Player().PlayerId, day});
    Outcome out = Refused(call, std::move(message), Protocol::kGiftCodeNotFound);
    out.KeepsWrites = true;
    return out;
}

Outcome ClaimGiftCode(Call& call, Transaction& tx) {
    const auto wanted = call.Attributes<Protocol::ClaimGiftCodeAttributes>();
    const std::string& player = call.Player().PlayerId;
    const int64_t now = call.NowMs() / 1000;
    const int64_t day = now / 86400;
    if (FailuresOn(tx, player, day) >= kGiftCodeFailuresPerDay)
        return Refused(call,
                       "the player's " + std::to_string(kGiftCodeFailuresPerDay) + " failed tries of the day are used",
                       Protocol::kGiftCodeTriesUsed);
    if (!Protocol::IsGiftCodeForm(wanted.giftCode)) return Failed(call, tx, day, "a gift code is 12 letters or digits");
    const std::optional<GiftCode> code = FindGiftCode(tx, wanted.giftCode);
    if (!code || code->expiresAt <= now)
        return Failed(call, tx, day, code ? "the gift code has expired" : "no such gift code");
    // The grant key answers a resent frame with the first payment; a new request for a code redeemed before is
    // refused by the claims' row.
    return PayOnce(call, tx, [&] {
        if (!tx.Query("SELECT 1 FROM gift_code_claims WHERE code = ? AND player_id = ?", {code->code, player}).empty())
            return Refused(call, "the player redeemed this gift code before", Protocol::kGiftCodeAlreadyClaimed);
        if (!code->streamerId.empty()) {
            if (code->streamerId == player)
                return Refused(call, "a streamer's own code is for their viewers",
                               Protocol::kGiftCodeStreamerGiftTaken);
            if (StreamerGiftTaken(tx, player))
                return Refused(call, "the player has had a streamer gift already",
                               Protocol::kGiftCodeStreamerGiftTaken);
        }
        if (code->maxClaims > 0 &&
            tx.Query("SELECT COUNT(*) FROM gift_code_claims WHERE code = ?", {code->code})[0].Int(0) >= code->maxClaims)
            return Refused(call, "the gift code's " + std::to_string(code->maxClaims) + " claims are all taken",
                           Protocol::kGiftCodeAllClaimed);
        tx.Execute("INSERT INTO gift_code_claims (code, player_id, claimed_at) VALUES (?, ?, ?)",
                   {code->code, player, now});
        if (!code->streamerId.empty()) RecordStreamerGift(tx, player, code->streamerId, now);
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
    if (code.maxClaims < 0) throw std::invalid_argument("a gift code's cap of claims is 0 (none) or more");
    if (!code.streamerId.empty() && !PlayerExists(tx, code.streamerId))
        throw std::invalid_argument("the streamer " + code.streamerId + " is no player");
    tx.Execute(
        "INSERT INTO gift_codes (code, coin, gem, expires_at, created_at, max_claims, streamer_id) "
        "VALUES (?, ?, ?, ?, ?, ?, ?) "
        "ON CONFLICT (code) DO UPDATE SET coin = excluded.coin, gem = excluded.gem, expires_at = excluded.expires_at, "
        "max_claims = excluded.max_claims, streamer_id = excluded.streamer_id",
        {key, int64_t{code.coin}, int64_t{code.gem}, code.expiresAt, nowSeconds, code.maxClaims, code.streamerId});
}

std::optional<GiftCode> FindGiftCode(Transaction& tx, std::string_view typed) {
    const std::string key = GiftCodeKey(typed);
    auto rows = tx.Query("SELECT coin, gem, expires_at, max_claims, streamer_id FROM gift_codes WHERE code = ?", {key});
    if (rows.empty()) return std::nullopt;
    return GiftCode{key,
                    static_cast<int32_t>(rows[0].Int(0)),
                    static_cast<int32_t>(rows[0].Int(1)),
                    rows[0].Int(2),
                    rows[0].Int(3),
                    rows[0].Text(4)};
}

void RegisterGiftCodeHandlers(Router& router) {
    router.Event(std::string(Protocol::kClaimGiftCode), Right::Player, ClaimGiftCode);
}

}  // namespace Server
