#include "server/backend/shop/gift_codes.h"

#include <optional>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/gift_code_records.h"
#include "protocol/records.h"
#include "server/backend/home/home_store.h"
#include "tests/server/backend/backend_support.h"

namespace Server {
namespace {

using Message = std::variant<Protocol::Reply, Protocol::Push>;

class GiftCodes : public ::testing::Test {
protected:
    using Client = BackendHarness::Client;
    struct Player {
        std::unique_ptr<Client> client;
        std::string id;
    };

    Player Join(const std::string& device) {
        Player player{backend.Connect(), {}};
        player.id = backend.LogIn(*player.client, device).Find("userId")->AsString();
        return player;
    }
    int64_t NowSeconds() { return backend.clock.NowMs() / 1000; }
    void Add(const std::string& code, int32_t coin, int32_t gem, int64_t lifeSeconds = 86400, int64_t maxClaims = 0,
             const std::string& streamer = {}) {
        backend.store->Run([&](Transaction& tx) {
            AddGiftCode(tx, {code, coin, gem, NowSeconds() + lifeSeconds, maxClaims, streamer, {}}, NowSeconds());
        });
    }
    Message Claim(Player& player, const std::string& code, const std::string& grantKey) {
        backend.clock.Advance(50);
        backend.Send(*player.client, R"({"id": 4, "key": "ClaimGiftCode", "grantKey": ")" + grantKey +
                                         R"(", "attributes": {"giftCode": ")" + code + R"("}})");
        std::optional<Message> reply;
        for (auto& message : backend.Take(*player.client))
            if (std::holds_alternative<Protocol::Reply>(message)) reply = message;
        EXPECT_TRUE(reply);
        return reply ? *reply : Message{};
    }
    // The refusal's number the game tells apart; 0 for an answer without error.
    static int32_t ErrorOf(const Message& reply) {
        const auto* r = std::get_if<Protocol::Reply>(&reply);
        if (!r || ErrorName(reply).empty()) return 0;
        const Base::JsonValue* error = r->Error.Find("error");
        return error && error->IsNumber() ? error->AsInt() : 1;
    }
    // (cards, level, state) of the player's record of a hero; none without one.
    std::optional<std::tuple<int64_t, int64_t, int64_t>> Hero(const std::string& playerId, int32_t heroType) {
        std::optional<std::tuple<int64_t, int64_t, int64_t>> out;
        backend.store->Run([&](Transaction& tx) {
            auto rows = tx.Query("SELECT cards, level, state FROM player_heroes WHERE player_id = ? AND hero_type = ?",
                                 {playerId, int64_t{heroType}});
            if (!rows.empty()) out = std::make_tuple(rows[0].Int(0), rows[0].Int(1), rows[0].Int(2));
        });
        return out;
    }
    void AddCards(const std::string& code, std::vector<Protocol::BoxParams> cards) {
        backend.store->Run([&](Transaction& tx) {
            AddGiftCode(tx, {code, 0, 0, NowSeconds() + 86400, 0, {}, std::move(cards)}, NowSeconds());
        });
    }
    std::pair<int64_t, int64_t> Balances(const std::string& playerId) {
        std::pair<int64_t, int64_t> out;
        backend.store->Run([&](Transaction& tx) {
            auto rows = tx.Query("SELECT coin, gem FROM player_profiles WHERE player_id = ?", {playerId});
            if (!rows.empty()) out = {rows[0].Int(0), rows[0].Int(1)};
        });
        return out;
    }

    BackendHarness backend;
};

TEST_F(GiftCodes, EachPlayerRedeemsACodeOnceAndTheServerPays) {
    Add("spring2027ab", 300, 15);
    auto alice = Join("dev-a");
    auto bob = Join("dev-b");
    const auto start = Balances(alice.id);

    // Any letter case names the same code.
    const Message first = Claim(alice, "SPRING2027ab", "g1");
    ASSERT_EQ(ErrorOf(first), 0);
    const auto paid = Protocol::ReadRecord<Protocol::ClaimGiftCodeReply>(ScriptData(first));
    EXPECT_EQ(paid.reward.coin, 300);
    EXPECT_EQ(paid.reward.gem, 15);
    EXPECT_EQ(Balances(alice.id), std::make_pair(start.first + 300, start.second + 15));

    // The same frame resent after a lost reply gets the first answer; a new claim of the code is refused. Either
    // way nothing more is paid.
    EXPECT_EQ(ErrorOf(Claim(alice, "SPRING2027AB", "g1")), 0);
    EXPECT_EQ(ErrorOf(Claim(alice, "spring2027ab", "g2")), Protocol::kGiftCodeAlreadyClaimed);
    EXPECT_EQ(Balances(alice.id), std::make_pair(start.first + 300, start.second + 15));

    // Another player's claim is their own.
    EXPECT_EQ(ErrorOf(Claim(bob, "spring2027ab", "g3")), 0);
}

TEST_F(GiftCodes, UnknownMalformedAndExpiredCodesPayNothing) {
    Add("SHORTLIVED01", 100, 0, 60);
    auto player = Join("dev-a");
    const auto start = Balances(player.id);
    int tries = 0;
    for (const char* code : {"NOSUCHCODE00", "SHORT", "SHORTLIVED011", "SHORTLIVED0!", "", "SHORTLIVÉ01"})
        EXPECT_EQ(ErrorOf(Claim(player, code, "try" + std::to_string(++tries))), Protocol::kGiftCodeNotFound) << code;
    backend.clock.Advance(61'000);
    EXPECT_EQ(ErrorOf(Claim(player, "SHORTLIVED01", "late")), Protocol::kGiftCodeNotFound);
    EXPECT_EQ(Balances(player.id), start);
}

TEST_F(GiftCodes, TheOperatorsCodeIsCheckedAndReAddingReplacesItsReward) {
    const int64_t now = NowSeconds();
    const std::vector<GiftCode> bad = {
        {"TOOSHORT", 10, 0, now + 100, 0, {}, {}},     {"WITH SPACE12", 10, 0, now + 100, 0, {}, {}},
        {"NEGATIVECOIN", -1, 5, now + 100, 0, {}, {}}, {"PAYSNOTHING0", 0, 0, now + 100, 0, {}, {}},
        {"EXPIREDCODE0", 10, 0, now, 0, {}, {}},       {"NEGATIVECAP0", 10, 0, now + 100, -1, {}, {}},
    };
    for (const GiftCode& code : bad)
        backend.store->Run([&](Transaction& tx) { EXPECT_THROW(AddGiftCode(tx, code, now), std::invalid_argument); });

    Add("REWARDCHANGE", 10, 0);
    auto player = Join("dev-a");
    ASSERT_EQ(ErrorOf(Claim(player, "REWARDCHANGE", "a")), 0);
    Add("rewardchange", 0, 50);
    backend.store->Run([&](Transaction& tx) {
        const auto stored = FindGiftCode(tx, "RewardChange");
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->gem, 50);
        EXPECT_EQ(stored->coin, 0);
    });
    // The player who redeemed it keeps it redeemed.
    EXPECT_EQ(ErrorOf(Claim(player, "REWARDCHANGE", "b")), Protocol::kGiftCodeAlreadyClaimed);
}

// A capped code serves that many players; a streamer's code is a viewer's one streamer gift, the same as the
// streamer's link gives, and not the streamer's own.
TEST_F(GiftCodes, CapsAndStreamersCodesRefuseWithTheirNumbers) {
    auto streamer = Join("dev-s");
    auto alice = Join("dev-a");
    auto bob = Join("dev-b");
    auto carol = Join("dev-c");
    Add("TWOPLAYERS01", 50, 0, 86400, 2);
    EXPECT_EQ(ErrorOf(Claim(alice, "TWOPLAYERS01", "c1")), 0);
    EXPECT_EQ(ErrorOf(Claim(bob, "TWOPLAYERS01", "c2")), 0);
    const auto before = Balances(carol.id);
    EXPECT_EQ(ErrorOf(Claim(carol, "TWOPLAYERS01", "c3")), Protocol::kGiftCodeAllClaimed);
    EXPECT_EQ(Balances(carol.id), before);

    Add("STREAMERGIFT", 100, 0, 86400, 0, streamer.id);
    Add("STREAMERTWO0", 100, 0, 86400, 0, streamer.id);
    EXPECT_EQ(ErrorOf(Claim(streamer, "STREAMERGIFT", "s1")), Protocol::kGiftCodeStreamerGiftTaken);
    EXPECT_EQ(ErrorOf(Claim(alice, "STREAMERGIFT", "s2")), 0);
    EXPECT_EQ(ErrorOf(Claim(alice, "STREAMERTWO0", "s3")), Protocol::kGiftCodeStreamerGiftTaken)
        << "one streamer gift a viewer";
    backend.store->Run([&](Transaction& tx) {
        EXPECT_EQ(StreamerGiftTaken(tx, alice.id), streamer.id) << "the streamer's link now refuses too";
        RecordStreamerGift(tx, bob.id, streamer.id, NowSeconds());
    });
    EXPECT_EQ(ErrorOf(Claim(bob, "STREAMERGIFT", "s4")), Protocol::kGiftCodeStreamerGiftTaken)
        << "a gift taken by link";
    backend.store->Run([&](Transaction& tx) {
        EXPECT_THROW(AddGiftCode(tx, {"NOSUCHSTREAM", 1, 0, NowSeconds() + 60, 0, "nobody", {}}, NowSeconds()),
                     std::invalid_argument);
    });
}

// Guessing is bounded by the server whatever the client does: a day's tenth try that names no code ends the
// day's claims, a right code included, and the next day starts afresh. Tries of a right code do not count.
TEST_F(GiftCodes, FailedTriesOfADayAreBounded) {
    Add("RIGHTCODE001", 10, 0, 3 * 86400);
    Add("RIGHTCODE002", 10, 0, 3 * 86400);
    auto player = Join("dev-a");
    ASSERT_EQ(ErrorOf(Claim(player, "RIGHTCODE001", "r1")), 0);
    EXPECT_EQ(ErrorOf(Claim(player, "RIGHTCODE001", "r2")), Protocol::kGiftCodeAlreadyClaimed);
    for (int i = 0; i < kGiftCodeFailuresPerDay; ++i)
        EXPECT_EQ(ErrorOf(Claim(player, "GUESS" + std::to_string(1000000 + i), "g" + std::to_string(i))),
                  Protocol::kGiftCodeNotFound)
            << i;
    const auto before = Balances(player.id);
    EXPECT_EQ(ErrorOf(Claim(player, "RIGHTCODE002", "late")), Protocol::kGiftCodeTriesUsed);
    EXPECT_EQ(ErrorOf(Claim(player, "GUESS2000000", "more")), Protocol::kGiftCodeTriesUsed);
    EXPECT_EQ(Balances(player.id), before);
    backend.clock.Advance(86'400'000);
    EXPECT_EQ(ErrorOf(Claim(player, "RIGHTCODE002", "next")), 0);
}

// A code's hero cards go to the heroes it names, stored with the player's heroes: an owned hero's to its own, a
// hero not owned keeps them on its locked record until they reach its unlock (20 cards for a common hero), when it
// is unlocked at level 1 with those cards spent. A repeat claim pays none of them again.
TEST_F(GiftCodes, ACodesHeroCardsGoToTheHeroesItNames) {
    AddCards("HEROCARDS001", {{0, 6}, {1, 12}});
    AddCards("HEROCARDS002", {{1, 10}});
    auto alice = Join("dev-a");

    const Message first = Claim(alice, "herocards001", "c1");
    ASSERT_EQ(ErrorOf(first), 0);
    const auto paid = Protocol::ReadRecord<Protocol::ClaimGiftCodeReply>(ScriptData(first));
    ASSERT_EQ(paid.reward.heroCards.size(), 2u);
    EXPECT_EQ(paid.reward.heroCards[1].id, 1);
    EXPECT_EQ(paid.reward.heroCards[1].amount, 12);
    EXPECT_EQ(Hero(alice.id, 0), std::make_tuple(int64_t{6}, int64_t{1}, int64_t{1})) << "the starter, owned";
    EXPECT_EQ(Hero(alice.id, 1), std::make_tuple(int64_t{12}, int64_t{0}, int64_t{0})) << "kept on the locked hero";

    EXPECT_EQ(ErrorOf(Claim(alice, "HEROCARDS001", "c2")), Protocol::kGiftCodeAlreadyClaimed);
    EXPECT_EQ(Hero(alice.id, 1), std::make_tuple(int64_t{12}, int64_t{0}, int64_t{0})) << "a repeat claim pays nothing";

    ASSERT_EQ(ErrorOf(Claim(alice, "HEROCARDS002", "c3")), 0);
    EXPECT_EQ(Hero(alice.id, 1), std::make_tuple(int64_t{2}, int64_t{1}, int64_t{1})) << "unlocked by its cards";

    // A hero the game does not have holds no cards: the claim is refused, and nothing is paid or spent.
    AddCards("NOSUCHHERO01", {{999, 5}});
    EXPECT_EQ(ErrorOf(Claim(alice, "NOSUCHHERO01", "c4")), Protocol::kGiftCodeUnpayable);
    EXPECT_FALSE(Hero(alice.id, 999));
    AddCards("NOSUCHHERO01", {{2, 5}});
    EXPECT_EQ(ErrorOf(Claim(alice, "NOSUCHHERO01", "c5")), 0) << "the mended code is still there to redeem";
}

TEST_F(GiftCodes, ACodesCardsAreCheckedAsTheOperatorTypesThem) {
    const int64_t now = NowSeconds();
    for (const std::vector<Protocol::BoxParams>& cards : std::vector<std::vector<Protocol::BoxParams>>{
             {{-1, 5}}, {{3, 0}}, {{3, kGiftCodeMaxCards + 1}}, {{3, 5}, {3, 2}}})
        backend.store->Run([&](Transaction& tx) {
            EXPECT_THROW(AddGiftCode(tx, {"BADCARDS0001", 0, 0, now + 100, 0, {}, cards}, now), std::invalid_argument);
        });
    EXPECT_EQ(ParseGiftCodeCards("3:25").id, 3);
    EXPECT_EQ(ParseGiftCodeCards("3:25").amount, 25);
    for (const char* text : {"3", "3:", ":25", "3:25x", "a:1", "3:-"})
        EXPECT_THROW(ParseGiftCodeCards(text), std::invalid_argument) << text;
}

}  // namespace
}  // namespace Server
