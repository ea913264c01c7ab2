/*
 * Takes a typed code from a player's request to a paid reward, and checks and stores the codes an
 * operator adds. A claim passes the day's failure count, the code's form, the lookup and the hero
 * tables before PayOnce runs the part that depends on earlier claims; the claim row, coins, gems
 * and cards are written only there. AddGiftCode and FindGiftCode both go through GiftCodeKey, so
 * stored and typed codes meet in one form. A code's cards lie in a table of their own, tied to it
 * by that key.
 */
#include "server/backend/shop/gift_codes.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <set>
#include <stdexcept>

#include "platform/base/log.h"
#include "protocol/gift_code_records.h"
#include "protocol/records.h"
#include "rules/upgrade_costs.h"
#include "server/backend/accounts/players.h"
#include "server/backend/config/content_table.h"
#include "server/backend/core/grants.h"
#include "server/backend/home/home_store.h"
#include "server/backend/player/player_store.h"
#include "server/backend/player/server_tables.h"

namespace Server {

namespace {

inline constexpr std::string_view kGiftCodeRefused = "giftCodeRefused";

// The refusals share one error name, and the number under "error" in the details tells which it
// was. The message is logged before it is moved into the outcome, so these two steps cannot change
// places.
Outcome Refused(const Call& call, std::string message, int32_t error) {
    Base::Log::Warn("ClaimGiftCode of player {} refused: {}", call.Player().PlayerId, message);
    Outcome out = Outcome::Error(kGiftCodeRefused, std::move(message));
    out.ErrorDetails = Base::JsonValue::MakeObject();
    out.ErrorDetails.Set("error", error);
    return out;
}

// No row means no failure yet and reads as 0. Nothing resets the count: a new day simply matches
// no row of the day before.
int64_t FailuresOn(Transaction& tx, const std::string& player, int64_t day) {
    auto rows = tx.Query("SELECT failures FROM gift_code_failures WHERE player_id = ? AND day = ?", {player, day});
    return rows.empty() ? 0 : rows[0].Int(0);
}

// A try that names no code counts against the day's tries: the refusal keeps that count.
Outcome Failed(const Call& call, Transaction& tx, int64_t day, std::string message) {
    // One row per player and day: the first failure inserts 1, the tenth raises 9 to 10, and from
    // then on ClaimGiftCode refuses before it gets here.
    tx.Execute(
        "INSERT INTO gift_code_failures (player_id, day, failures) VALUES (?, ?, 1) "
        "ON CONFLICT (player_id, day) DO UPDATE SET failures = gift_code_failures.failures + 1",
        {call.Player().PlayerId, day});
    Outcome out = Refused(call, std::move(message), Protocol::kGiftCodeNotFound);
    out.KeepsWrites = true;
    return out;
}

// What the code's hero cards need of the tables: each hero's rarity, and the cards that unlock a hero of it.
struct CardTables {
    explicit CardTables(const std::filesystem::path& folder) : tables(folder), costs(folder, kHeroUpgradeCostsFile) {}
    // Only HeroRare is asked of this source, which does not go through Get, so a claim does not
    // load the cosmetics, shop and mode tables.
    ServerTableSource tables;
    ReplaceableTable<Rules::UpgradeItemConfig> costs;
};

// Refusals come in two kinds. A malformed, unknown or expired code goes through Failed and uses up
// one of the day's tries; a code that was found but cannot be paid to this player goes through
// Refused and costs no try.
Outcome ClaimGiftCode(Call& call, Transaction& tx, CardTables& cardTables) {
    const auto wanted = call.Attributes<Protocol::ClaimGiftCodeAttributes>();
    const std::string& player = call.Player().PlayerId;
    const int64_t now = call.NowMs() / 1000;
    // Whole days since 1970 in UTC, so the count starts afresh at midnight UTC for all players:
    // second 86399 is day 0, second 86400 day 1.
    const int64_t day = now / 86400;
    // Tested before the code is looked at, so after 10 failures a valid code is refused too and
    // the answer does not tell whether it exists. This refusal is not counted itself.
    if (FailuresOn(tx, player, day) >= kGiftCodeFailuresPerDay)
        return Refused(call,
                       "the player's " + std::to_string(kGiftCodeFailuresPerDay) + " failed tries of the day are used",
                       Protocol::kGiftCodeTriesUsed);
    // Has to come before FindGiftCode, where GiftCodeKey throws std::invalid_argument for a
    // malformed text; here it becomes a counted refusal.
    if (!Protocol::IsGiftCodeForm(wanted.giftCode)) return Failed(call, tx, day, "a gift code is 12 letters or digits");
    const std::optional<GiftCode> code = FindGiftCode(tx, wanted.giftCode);
    // expiresAt is the first second at which the code no longer works: with 1000, a claim at 999
    // goes on and one at 1000 fails. Both failures carry the same error number and differ only in
    // their message.
    if (!code || code->expiresAt <= now)
        return Failed(call, tx, day, code ? "the gift code has expired" : "no such gift code");
    // The grant key answers a resent frame with the first payment; a new request for a code redeemed before is
    // refused by the claims' row.
    // A hero the tables do not know cannot hold cards: the code is the operator's to mend, and nothing is paid.
    std::vector<std::pair<Protocol::BoxParams, int32_t>> cards;  // with the cards that unlock the hero
    // Settled ahead of PayOnce, so that an unknown hero ends the claim before any row is written.
    // A code without cards needs neither table.
    if (!code->heroCards.empty()) {
        const std::map<int32_t, int32_t> heroRare = cardTables.tables.HeroRare(tx);
        const Rules::UpgradeItemConfig costs = cardTables.costs.Get(tx);
        for (const Protocol::BoxParams& card : code->heroCards) {
            const auto rare = heroRare.find(card.id);
            if (rare == heroRare.end()) {
                Base::Log::Error("gift code {} names hero {}, which the tables do not know", code->code, card.id);
                return Refused(call, "the gift code names no hero of the game", Protocol::kGiftCodeUnpayable);
            }
            cards.emplace_back(card, costs.GetUpgradeConfig(rare->second, 1).cardNeed);
        }
    }
    // The checks on earlier claims belong inside. Outside, a resent frame of a paid claim would
    // meet its own claim row and be told the code was redeemed, instead of getting its first
    // reply.
    return PayOnce(call, tx, [&] {
        if (!tx.Query("SELECT 1 FROM gift_code_claims WHERE code = ? AND player_id = ?", {code->code, player}).empty())
            return Refused(call, "the player redeemed this gift code before", Protocol::kGiftCodeAlreadyClaimed);
        // An operator's code has no streamerId and skips both tests, so it neither needs nor uses
        // up the player's one streamer gift.
        if (!code->streamerId.empty()) {
            if (code->streamerId == player)
                return Refused(call, "a streamer's own code is for their viewers",
                               Protocol::kGiftCodeStreamerGiftTaken);
            if (StreamerGiftTaken(tx, player))
                return Refused(call, "the player has had a streamer gift already",
                               Protocol::kGiftCodeStreamerGiftTaken);
        }
        // 0 means no cap and is tested first, or such a code would count as full at once. The
        // count excludes the present player: with a cap of 3, the third finds 2 rows and passes,
        // the fourth finds 3 and is refused. Counting after the insert would turn the third away.
        if (code->maxClaims > 0 &&
            tx.Query("SELECT COUNT(*) FROM gift_code_claims WHERE code = ?", {code->code})[0].Int(0) >= code->maxClaims)
            return Refused(call, "the gift code's " + std::to_string(code->maxClaims) + " claims are all taken",
                           Protocol::kGiftCodeAllClaimed);
        // Written for capped and uncapped codes alike, as the test for an earlier redemption reads
        // this row too.
        tx.Execute("INSERT INTO gift_code_claims (code, player_id, claimed_at) VALUES (?, ?, ?)",
                   {code->code, player, now});
        if (!code->streamerId.empty()) RecordStreamerGift(tx, player, code->streamerId, now);
        Credit(tx, player, code->coin, code->gem);
        Protocol::ClaimGiftCodeReply reply;
        reply.reward.coin = code->coin;
        reply.reward.gem = code->gem;
        int32_t cardsPaid = 0;
        for (const auto& [card, unlockCards] : cards) {
            if (GiveHeroCards(tx, player, card.id, card.amount, unlockCards))
                Base::Log::Info("player {} unlocked hero {} with gift code {}", player, card.id, code->code);
            cardsPaid += card.amount;
        }
        reply.reward.heroCards = code->heroCards;
        Base::Log::Info("player {} redeemed gift code {}: {} coins, {} gems, {} hero cards", player, code->code,
                        code->coin, code->gem, cardsPaid);
        return Outcome::Ok(Protocol::WriteRecord(reply));
    });
}

}  // namespace

std::string GiftCodeKey(std::string_view typed) {
    if (!Protocol::IsGiftCodeForm(typed))
        throw std::invalid_argument("a gift code is " + std::to_string(Protocol::kGiftCodeLength) +
                                    " ASCII letters or digits");
    std::string key(typed);
    // Plain ASCII arithmetic, so no locale can change a key: 'b' - 'a' + 'A' gives 'B', and digits
    // and capitals stay as they are.
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

Protocol::BoxParams ParseGiftCodeCards(std::string_view text) {
    const std::size_t colon = text.find(':');
    // std::from_chars reports overflow and takes no leading space or plus sign, and the comparison
    // of `end` refuses trailing text such as "12x". A minus sign does parse, so "-1:5" gets
    // through here and is refused by AddGiftCode.
    const auto number = [text](std::string_view part) {
        int32_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || end != part.data() + part.size())
            throw std::invalid_argument("hero cards are HERO:CARDS, two whole numbers: " + std::string(text));
        return value;
    };
    // Without this test npos + 1 would wrap to 0 and both parts would be the whole text, so that
    // "7" would read as 7 cards of hero 7.
    if (colon == std::string_view::npos)
        throw std::invalid_argument("hero cards are HERO:CARDS, two whole numbers: " + std::string(text));
    // Split at the first colon: "7:20" gives hero 7 and 20 cards, while "7:20:1" leaves "20:1" as
    // the second part, which throws.
    return {number(text.substr(0, colon)), number(text.substr(colon + 1))};
}

// All checks stand before the first write, so a refused code leaves the tables as they were.
void AddGiftCode(Transaction& tx, const GiftCode& code, int64_t nowSeconds) {
    const std::string key = GiftCodeKey(code.code);
    if (code.coin < 0 || code.gem < 0) throw std::invalid_argument("a gift code pays no negative amount");
    std::set<int32_t> heroes;
    for (const Protocol::BoxParams& card : code.heroCards) {
        if (card.id < 0) throw std::invalid_argument("a gift code's cards name a hero type of 0 or more");
        if (card.amount < 1 || card.amount > kGiftCodeMaxCards)
            throw std::invalid_argument("a gift code pays 1 to " + std::to_string(kGiftCodeMaxCards) +
                                        " cards of a hero");
        // The set's insert reports whether the hero was new; a second entry for one hero throws
        // rather than being added to the first.
        if (!heroes.insert(card.id).second)
            throw std::invalid_argument("a gift code names hero " + std::to_string(card.id) + " once");
    }
    if (code.coin == 0 && code.gem == 0 && code.heroCards.empty())
        throw std::invalid_argument("a gift code pays coins, gems, hero cards or several");
    if (code.expiresAt <= nowSeconds) throw std::invalid_argument("a gift code must expire in the future");
    if (code.maxClaims < 0) throw std::invalid_argument("a gift code's cap of claims is 0 (none) or more");
    if (!code.streamerId.empty() && !PlayerExists(tx, code.streamerId))
        throw std::invalid_argument("the streamer " + code.streamerId + " is no player");
    // Replacing a code leaves its created_at alone and does not touch the claims, so earlier
    // redemptions count towards a new max_claims.
    tx.Execute(
        "INSERT INTO gift_codes (code, coin, gem, expires_at, created_at, max_claims, streamer_id) "
        "VALUES (?, ?, ?, ?, ?, ?, ?) "
        "ON CONFLICT (code) DO UPDATE SET coin = excluded.coin, gem = excluded.gem, expires_at = excluded.expires_at, "
        "max_claims = excluded.max_claims, streamer_id = excluded.streamer_id",
        {key, int64_t{code.coin}, int64_t{code.gem}, code.expiresAt, nowSeconds, code.maxClaims, code.streamerId});
    // The cards are replaced as a whole: without the delete, a hero dropped from the code would
    // still be paid.
    tx.Execute("DELETE FROM gift_code_cards WHERE code = ?", {key});
    for (const Protocol::BoxParams& card : code.heroCards)
        tx.Execute("INSERT INTO gift_code_cards (code, hero_type, cards) VALUES (?, ?, ?)",
                   {key, int64_t{card.id}, int64_t{card.amount}});
}

// Expiry is not judged here: a code past its time is returned like any other, and the caller has
// to compare expiresAt.
std::optional<GiftCode> FindGiftCode(Transaction& tx, std::string_view typed) {
    const std::string key = GiftCodeKey(typed);
    auto rows = tx.Query("SELECT coin, gem, expires_at, max_claims, streamer_id FROM gift_codes WHERE code = ?", {key});
    if (rows.empty()) return std::nullopt;
    // Filled by position, so the column order of the query and the member order of GiftCode have
    // to agree. The cards start empty and come from the second query.
    GiftCode code{key,
                  static_cast<int32_t>(rows[0].Int(0)),
                  static_cast<int32_t>(rows[0].Int(1)),
                  rows[0].Int(2),
                  rows[0].Int(3),
                  rows[0].Text(4),
                  {}};
    for (const SqlRow& row :
         tx.Query("SELECT hero_type, cards FROM gift_code_cards WHERE code = ? ORDER BY hero_type", {key}))
        code.heroCards.push_back({static_cast<int32_t>(row.Int(0)), static_cast<int32_t>(row.Int(1))});
    return code;
}

void RegisterGiftCodeHandlers(Router& router) {
    // Held by a shared pointer because the handler outlives this function and CardTables, with a
    // mutex inside its table source, cannot be copied into the lambda.
    auto cardTables = std::make_shared<CardTables>(router.Need().TablesFolder);
    router.Event(std::string(Protocol::kClaimGiftCode), Right::Player,
                 [cardTables](Call& call, Transaction& tx) { return ClaimGiftCode(call, tx, *cardTables); });
}

}  // namespace Server
