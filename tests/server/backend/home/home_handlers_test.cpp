/*
 * Drives the home requests (daily keys, video bonuses, streamer gift, mail, leaderboard, playing
 * status) through a whole backend with a test clock. The fixture logs players in, sends each
 * request as a JSON frame and sorts what comes back into one reply and a growing list of pushes.
 * Tests read the reply either as a typed record or as an error name, and go to the store directly
 * to set up balances or confirm what was kept. Time moves only when the clock is advanced, so the
 * order of requests and clock steps decides which day a claim falls on.
 */
#include "server/backend/home/home_handlers.h"

#include <gtest/gtest.h>

#include "protocol/account_records.h"
#include "protocol/player_requests.h"
#include "protocol/records.h"
#include "server/backend/home/home_store.h"
#include "tests/server/backend/backend_support.h"

namespace Server {
namespace {

using Message = std::variant<Protocol::Reply, Protocol::Push>;

// Throws instead of returning null, so a missing member fails the test with its name. The
// reference points into `value`: when a temporary is passed, the result must be used within the
// same statement.
const Base::JsonValue& At(const Base::JsonValue& value, std::string_view key) {
    const Base::JsonValue* member = value.Find(key);
    if (!member) throw std::runtime_error("no member " + std::string(key));
    return *member;
}

// A listed key no feature serves yet carries the test's mail sender: the way a guild or an operator's tool
// mails a player from inside a request.
constexpr const char* kMailSenderKey = "ClaimGuildQuestReward";

class Home : public ::testing::Test {
protected:
    using Client = BackendHarness::Client;

    Home()
        : backend([](Router& router) {
              // The route passes the entry to SendMail unchanged and reports its result as `sent`,
              // which lets a test tell a stored mail from a dropped repeat.
              router.Event(kMailSenderKey, Right::Player, [](Call& call, Transaction& tx) {
                  auto entry = Protocol::ReadRecord<Protocol::LogActionItem>(At(call.Request().Attributes, "entry"));
                  const std::string to = At(call.Request().Attributes, "to").AsString();
                  bool sent = SendMail(call, tx, to, entry);
                  Base::JsonValue out = Base::JsonValue::MakeObject();
                  out.Set("sent", Base::JsonValue(sent));
                  return Outcome::Ok(out);
              });
          }) {}

    struct Player {
        std::unique_ptr<Client> client;
        std::string id;
    };
    // The device name decides the player: joining again with the same device gives a second client
    // of the same account, which later tests use as a new session.
    Player Join(const std::string& device) {
        Player player{backend.Connect(), {}};
        player.id = At(backend.LogIn(*player.client, device), "userId").AsString();
        return player;
    }

    // Sends one event and gives its reply; pushes are kept in `pushes`.
    Message Event(Player& player, const std::string& key, const std::string& attributes = "{}",
                  const std::string& grantKey = "") {
        // Each request comes 50 ms after the one before, so a test that counts milliseconds has to
        // allow for it.
        backend.clock.Advance(50);
        // An empty grant key leaves the member out of the frame altogether; this is how a test
        // sends a report without a key.
        const std::string grant = grantKey.empty() ? "" : R"(, "grantKey": ")" + grantKey + R"(")";
        backend.Send(*player.client,
                     R"({"id": 9, "key": ")" + key + R"(")" + grant + R"(, "attributes": )" + attributes + "}");
        std::optional<Message> reply;
        // Only this player's client is emptied. A push caused by someone else's request stays
        // there until its receiver sends an event, which is why the mail test has Alice ask for
        // her mailbox before it looks at `pushes`.
        for (auto& message : backend.Take(*player.client)) {
            if (auto* push = std::get_if<Protocol::Push>(&message))
                pushes.push_back(*push);
            else
                reply = message;
        }
        EXPECT_TRUE(reply) << key;
        // A missing reply has already failed the check above; the default Message, an empty Reply,
        // only lets the caller go on.
        return reply ? *reply : Message{};
    }
    // Expects success and reads the reply's data as T. A refusal is reported by its error name,
    // but the reading is still attempted, since EXPECT does not stop the test.
    template <class T>
    T Ok(const Message& reply) {
        EXPECT_EQ(ErrorName(reply), "");
        return Protocol::ReadRecord<T>(ScriptData(reply));
    }
    // Reads the balances by adding zero of both kinds: AddKeys returns what the player holds
    // afterwards. Its third argument counts battle keys, the fourth pig keys.
    Protocol::ClaimDailyKeyReply Keys(const std::string& playerId) {
        Protocol::ClaimDailyKeyReply keys;
        backend.store->Run([&](Transaction& tx) { keys = AddKeys(tx, playerId, 0, 0); });
        return keys;
    }
    // `extra` is pasted straight after the stamp, so it must begin with a comma, as in `,
    // "idItem": 7`.
    std::string Mail(int type, int64_t stamp, const std::string& extra = "") {
        return R"({"type": )" + std::to_string(type) + R"(, "timeStamp": )" + std::to_string(stamp) + extra + "}";
    }
    // `to` is put in quotes here while `entry` goes in as raw JSON. `from` only makes the request;
    // the sender's name shown in a mail is whatever the entry says.
    Message Send(Player& from, const std::string& to, const std::string& entry) {
        return Event(from, kMailSenderKey, R"({"to": ")" + to + R"(", "entry": )" + entry + "}");
    }

    BackendHarness backend;
    // Collects the pushes of all players over the whole test and is never cleared, so the tests
    // count from its start.
    std::vector<Protocol::Push> pushes;
};

TEST_F(Home, DailyKeysPayTheServersAmountOnceADay) {
    auto player = Join("dev-a");
    // The client asks for 5000 and gets 20: the amount in the request has no say in the payment.
    auto first = Ok<Protocol::ClaimDailyKeyReply>(Event(player, "ClaimDailyBattleKey", R"({"amount": 5000})"));
    EXPECT_EQ(first.amount, 20);
    EXPECT_EQ(first.battleKey, 20);
    // The same day again, later, from a second client of the same player: nothing paid, and the reply says so
    // with the balances of now, battles' keys included, not those the first claim left.
    backend.store->Run([&](Transaction& tx) { AddKeys(tx, player.id, 30, 0); });
    // 20 from the first claim and 30 added directly make 50. A reply repeated from the first claim
    // would say 20.
    auto again = Ok<Protocol::ClaimDailyKeyReply>(Event(player, "ClaimDailyBattleKey", R"({"amount": 20})"));
    EXPECT_EQ(again.amount, 0);
    EXPECT_EQ(again.battleKey, 50);
    // Takes the 30 back out, so that the later balances show daily claims alone: 20 today and 40
    // after the next day's claim.
    backend.store->Run([&](Transaction& tx) { AddKeys(tx, player.id, -30, 0); });
    auto pig = Ok<Protocol::ClaimDailyKeyReply>(Event(player, "ClaimDailyPigKey"));
    EXPECT_EQ(pig.amount, 2);
    EXPECT_EQ(pig.pigKey, 2);
    // The second pig claim must still succeed as a request; the balance below shows that it paid
    // nothing.
    Ok<Protocol::ClaimDailyKeyReply>(Event(player, "ClaimDailyPigKey"));
    EXPECT_EQ(Keys(player.id).battleKey, 20);
    EXPECT_EQ(Keys(player.id).pigKey, 2);
    // The next day pays again.
    backend.clock.Advance(86'400'000);
    EXPECT_EQ(Ok<Protocol::ClaimDailyKeyReply>(Event(player, "ClaimDailyBattleKey", "{}")).battleKey, 40);
    EXPECT_EQ(Keys(player.id).battleKey, 40);
    // A wrongly typed amount is a clear error and pays nothing.
    backend.clock.Advance(86'400'000);
    // This is a third day with its claim still open, so the balance staying at 40 is due to the
    // refusal and not to an earlier claim.
    EXPECT_EQ(ErrorName(Event(player, "ClaimDailyBattleKey", R"({"amount": "lots"})")), "badAttributes");
    EXPECT_EQ(Keys(player.id).battleKey, 40);
}

// The log-in data offers the day's free keys until they are claimed; the offer is the server's amount.
TEST_F(Home, TheLogInDataOffersTheDaysFreeKeysUntilClaimed) {
    auto player = Join("dev-free");
    // Asks the server afresh at every call, so each check sees the offer as it stands after the
    // step before it.
    const auto offered = [&] {
        return Ok<Protocol::GetDataLoadedSceneReply>(Event(player, "GetDataLoadedScene")).dataLoadedScene.dtDataKey;
    };
    EXPECT_EQ(offered().battleKey, 20);
    EXPECT_EQ(offered().pigKey, 2);
    Ok<Protocol::ClaimDailyKeyReply>(Event(player, "ClaimDailyBattleKey", R"({"amount": 20})"));
    EXPECT_EQ(offered().battleKey, 0) << "claimed today";
    EXPECT_EQ(offered().pigKey, 2) << "the other kind still waits";
    Ok<Protocol::ClaimDailyKeyReply>(Event(player, "ClaimDailyPigKey"));
    EXPECT_EQ(offered().pigKey, 0);
    backend.clock.Advance(86'400'000);
    EXPECT_EQ(offered().battleKey, 20) << "a new day offers them again";
    EXPECT_EQ(offered().pigKey, 2);
}

TEST_F(Home, VideoBonusesGrowTheModesCapWithinTheDaysLimit) {
    auto player = Join("dev-a");
    int views = 0;
    // The counter gives every video its own grant key. With a repeated key the server would answer
    // with the earlier reply and the day's count would not move.
    auto video = [&](Player& who, int32_t mode) {
        return Event(who, "AddWatchAdMaxBattleKeys", R"({"gameMode": )" + std::to_string(mode) + "}",
                     "video-" + std::to_string(++views));
    };
    const auto offered = [&] {
        return Ok<Protocol::GetDataLoadedSceneReply>(Event(player, "GetDataLoadedScene"))
            .dataLoadedScene.dtDataKey.bonusKeysAdsLeftToday;
    };
    EXPECT_EQ(offered(), 3) << "the log-in data tells the day's video bonuses";
    auto ranked = Ok<Protocol::WatchAdKeysReply>(video(player, 0));
    EXPECT_EQ(ranked.maxBattleKey, 250);
    EXPECT_EQ(ranked.bonusKeysAdsLeftToday, 2);
    auto king = Ok<Protocol::WatchAdKeysReply>(video(player, 5));
    EXPECT_EQ(king.maxBattleKey, 130);
    EXPECT_EQ(ErrorName(video(player, 4)), "noAdBonus");
    // The day's limit is shared by the modes: of 3 bonuses one went to mode 0 and one to mode 5,
    // the refused mode 4 used none, and this one leaves 0.
    EXPECT_EQ(Ok<Protocol::WatchAdKeysReply>(video(player, 0)).bonusKeysAdsLeftToday, 0);
    EXPECT_EQ(ErrorName(video(player, 0)), "adBonusesUsed");
    EXPECT_EQ(offered(), 0);
    // The ranked cap is the profile's, the one the log-in reply gives.
    auto relogged = Join("dev-a");
    // Two ranked videos raised the cap to 250 and then 260; the king's video does not count here.
    EXPECT_EQ(At(At(backend.LogIn(*relogged.client, "dev-a", 3), "userData"), "maxBattleKey").AsInt(), 260);
    // A day on, the king cap's refill period has run out: its bonus (10) lands before the video's.
    backend.clock.Advance(86'400'000);
    // 130 from yesterday, 10 from the refill period and 10 from this video make 150. The new day
    // has also reset the video limit, or the request would be refused.
    EXPECT_EQ(Ok<Protocol::WatchAdKeysReply>(video(relogged, 5)).maxBattleKey, 150);
}

// One video pays once: its report sent again with the same grant key gets the first answer, and a report
// without a key is refused.
TEST_F(Home, AVideoReportedTwicePaysOnce) {
    auto player = Join("dev-a");
    auto first = Ok<Protocol::WatchAdKeysReply>(Event(player, "AddWatchAdMaxBattleKeys", R"({"gameMode": 0})", "v1"));
    auto again = Ok<Protocol::WatchAdKeysReply>(Event(player, "AddWatchAdMaxBattleKeys", R"({"gameMode": 0})", "v1"));
    EXPECT_EQ(again.maxBattleKey, first.maxBattleKey);
    EXPECT_EQ(again.bonusKeysAdsLeftToday, first.bonusKeysAdsLeftToday);
    EXPECT_EQ(ErrorName(Event(player, "AddWatchAdMaxBattleKeys", R"({"gameMode": 0})")), "badAttributes");
    auto next = Ok<Protocol::WatchAdKeysReply>(Event(player, "AddWatchAdMaxBattleKeys", R"({"gameMode": 0})", "v2"));
    EXPECT_EQ(next.maxBattleKey, first.maxBattleKey + 10);
    // Of the day's 3 bonuses v1 used one and v2 another. Neither the repeat of v1 nor the report
    // without a key used any.
    EXPECT_EQ(next.bonusKeysAdsLeftToday, 1);
}

TEST_F(Home, TheStreamerGiftIsTakenOnceFromAnotherPlayer) {
    auto streamer = Join("dev-s");
    auto viewer = Join("dev-v");
    // A player naming itself gets the same refusal as one naming an id that does not exist.
    EXPECT_EQ(ErrorName(Event(viewer, "ViewerClaimStreamerGift", R"({"streamerId": ")" + viewer.id + R"("})")),
              "unknownStreamer");
    EXPECT_EQ(ErrorName(Event(viewer, "ViewerClaimStreamerGift", R"({"streamerId": "nobody"})")), "unknownStreamer");
    auto gift = Ok<Protocol::StreamerGiftReply>(
        Event(viewer, "ViewerClaimStreamerGift", R"({"streamerId": ")" + streamer.id + R"("})"));
    EXPECT_EQ(gift.reward.coin, 200);
    // The reply is kept in a variable because `refusal` below points into it, and because asking
    // again would test another request.
    const Message taken = Event(viewer, "ViewerClaimStreamerGift", R"({"streamerId": ")" + streamer.id + R"("})");
    EXPECT_EQ(ErrorName(taken), "giftTaken");
    const auto* refusal = std::get_if<Protocol::Reply>(&taken);
    ASSERT_NE(refusal, nullptr);
    ASSERT_NE(refusal->Error.Find("errorCode"), nullptr);
    EXPECT_EQ(refusal->Error.Find("errorCode")->AsInt(), Protocol::kStreamerGiftTakenCode);
    backend.store->Run([&](Transaction& tx) {
        // 200 coins after one accepted and three refused claims: the refusals paid nothing.
        EXPECT_EQ(tx.Query("SELECT coin, gem FROM player_profiles WHERE player_id = ?", {viewer.id}).at(0).Int(0), 200);
    });
}

TEST_F(Home, MailIsPushedKeptAndOnlyItsOwnersFlagsAreTaken) {
    auto alice = Join("dev-a");
    auto bob = Join("dev-b");
    const int64_t stamp = 1'800'000'000'123;
    EXPECT_TRUE(At(ScriptData(Send(bob, alice.id, Mail(4, stamp, R"(, "playerName": "Guild", "idItem": 7)"))), "sent")
                    .AsBool());
    // Alice's session hears it live; a repeat of the same entry is not stored or pushed again.
    Event(alice, "GetMailBox");
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].Code, "Mail");
    EXPECT_EQ(At(pushes[0].Data, "idItem").AsInt(), 7);
    EXPECT_FALSE(At(ScriptData(Send(bob, alice.id, Mail(4, stamp, R"(, "playerName": "Guild", "idItem": 7)"))), "sent")
                     .AsBool());
    // Type 0 with a later stamp: this becomes the newest mail, the one expected at the head of the
    // list.
    Send(bob, alice.id, Mail(0, stamp + 5));
    // Another mail of that type in that millisecond is kept too, pushed with the stamp it was stored under.
    EXPECT_TRUE(At(ScriptData(Send(bob, alice.id, Mail(4, stamp, R"(, "idItem": 8)"))), "sent").AsBool());
    Event(alice, "GetMailBox");
    // One push from before, then the type 0 mail and the second type 4 mail. The exact repeat
    // added none.
    ASSERT_EQ(pushes.size(), 3u);
    EXPECT_EQ(At(pushes[2].Data, "idItem").AsInt(), 8);
    // The requested stamp was already taken by a type 4 mail, so the new one was stored one
    // millisecond later.
    EXPECT_EQ(At(pushes[2].Data, "timeStamp").AsDouble(), static_cast<double>(stamp + 1));

    auto box = Ok<Protocol::MailBoxReply>(Event(alice, "GetMailBox"));
    ASSERT_EQ(box.MailList.size(), 3u);
    EXPECT_EQ(box.MailList[0].type, 0);  // the newest first
    EXPECT_TRUE(Ok<Protocol::MailBoxReply>(Event(bob, "GetMailBox")).MailList.empty());

    // Bob cannot touch Alice's mail, and a stamp that names nothing is refused.
    EXPECT_EQ(ErrorName(Event(bob, "SaveMailAction", R"({"logItem": )" + Mail(4, stamp, R"(, "isRead": true)") + "}")),
              "noSuchMail");
    // Alice's type 4 mails are stored at `stamp` and `stamp + 1`, so `stamp + 2` is the first free
    // one and names nothing.
    EXPECT_EQ(ErrorName(Event(alice, "SaveMailAction", R"({"logItem": )" + Mail(4, stamp + 2) + "}")), "noSuchMail");
    // A fractional stamp is refused as malformed, not as a mail that was looked up and not found.
    EXPECT_EQ(ErrorName(Event(alice, "SaveMailAction", R"({"logItem": {"type": 4, "timeStamp": 1.5}})")),
              "badAttributes");
    // Alice's own save takes the flags and nothing else she sent.
    auto saved = Ok<Protocol::SaveMailReply>(
        Event(alice, "SaveMailAction",
              R"({"logItem": )" +
                  Mail(4, stamp, R"(, "isRead": true, "doneAction": 1, "idItem": 999, "playerName": "x")") + "}"));
    EXPECT_EQ(saved.errorCode, 0);

    // It stays read in a new session.
    auto again = Join("dev-a");
    box = Ok<Protocol::MailBoxReply>(Event(again, "GetMailBox"));
    ASSERT_EQ(box.MailList.size(), 3u);
    const auto& reward = box.MailList[2];  // acted on: after the waiting ones
    EXPECT_EQ(reward.type, 4);
    EXPECT_TRUE(reward.isRead);
    EXPECT_EQ(reward.doneAction, 1);
    // The save sent 999 and "x"; the stored 7 and "Guild" remain, while the two flags above were
    // taken.
    EXPECT_EQ(reward.idItem, 7);
    EXPECT_EQ(reward.playerName, "Guild");
    EXPECT_FALSE(box.MailList[0].isRead);
}

TEST_F(Home, TheLeaderboardPagesStoredTrophiesAndStopsAtTheEnd) {
    std::vector<Player> players;
    for (int i = 0; i < 7; ++i) players.push_back(Join("dev-" + std::to_string(i)));
    backend.store->Run([&](Transaction& tx) {
        // The trophies come out as 0, 100, 200, 300, 0, 100, 200, so the board has ties to put in
        // order.
        for (int i = 0; i < 7; ++i)
            tx.Execute("UPDATE player_profiles SET total_trophie = ?, player_name = ? WHERE player_id = ?",
                       {int64_t{100 * (i % 4)}, "p" + std::to_string(i), players[i].id});
    });
    auto& asker = players[0];
    std::vector<Protocol::LeaderboardEntry> seen;
    int32_t offset = 0;
    // Seven players in pages of three give 3, 3 and 1 entries, and the short page ends the loop.
    // The bound of ten rounds keeps a board that never ends from hanging the test; the size check
    // below would then fail.
    for (int round = 0; round < 10; ++round) {
        auto page = Ok<Protocol::LeaderboardReply>(
            Event(asker, "LeaderboardData",
                  R"({"leaderboardShortCode": "NEW_LB_TROPHIE.season.1", "entryCount": 3, "offset": )" +
                      std::to_string(offset) + "}"));
        // The reply carries the same places in two lists, which must agree in length and in
        // player, entry by entry.
        ASSERT_EQ(page.data.size(), page.array.size());
        for (std::size_t i = 0; i < page.data.size(); ++i) EXPECT_EQ(page.data[i].userId, page.array[i].id);
        seen.insert(seen.end(), page.data.begin(), page.data.end());
        offset += static_cast<int32_t>(page.data.size());
        if (page.data.size() < 3) break;
    }
    ASSERT_EQ(seen.size(), 7u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // Ranks run from 1 to 7 across the pages without gaps or repeats, even between players
        // with equal trophies.
        EXPECT_EQ(seen[i].rank, static_cast<int32_t>(i) + 1);
        if (i > 0) {
            EXPECT_GE(seen[i - 1].value, seen[i].value);
        }
    }
    EXPECT_EQ(seen[0].value, 300);
    // An offset past the last place gives an empty page, not an error; only a negative one is
    // refused below.
    EXPECT_TRUE(Ok<Protocol::LeaderboardReply>(
                    Event(asker, "LeaderboardData",
                          R"({"leaderboardShortCode": "NEW_LB_TROPHIE.season.1", "entryCount": 3, "offset": 70})"))
                    .data.empty());
    EXPECT_EQ(ErrorName(Event(asker, "LeaderboardData",
                              R"({"leaderboardShortCode": "NEW_LB_TROPHIE", "entryCount": 3, "offset": -1})")),
              "badAttributes");
    EXPECT_EQ(ErrorName(Event(asker, "LeaderboardData",
                              R"({"leaderboardShortCode": "LB_LIKE.season.1", "entryCount": 3, "offset": 0})")),
              "unknownBoard");
}

TEST_F(Home, ThePlayingStatusIsKeptAndAnUnknownOneRefused) {
    auto player = Join("dev-a");
    EXPECT_EQ(Ok<Protocol::ChangeStatusReply>(Event(player, "ChangeStatusPlaying", R"({"status": 3})")).status, 3);
    EXPECT_EQ(ErrorName(Event(player, "ChangeStatusPlaying", R"({"status": 42})")), "badAttributes");
    // Read after the refused 42, so the stored 3 shows that the refusal changed nothing. The
    // ASSERT in here leaves only the lambda, not the whole test.
    backend.store->Run([&](Transaction& tx) {
        auto rows = tx.Query("SELECT status_playing FROM player_profiles WHERE player_id = ?", {player.id});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Int(0), 3);
    });
}

}  // namespace
}  // namespace Server
