/*
 * Drives the requests that load and change the player's data against a held service, where a test
 * sends a request and then supplies the reply itself. The replies are mostly protocol records
 * written to JSON, and the checks look at the balances, items and name that end up in the shared
 * user object, at the callbacks and at the events raised. The rule behind them is that the
 * server's figures replace the client's, while a reply that is refused, unreadable or late leaves
 * the data alone. Requests must be sent before they are answered, and they share one reply scope,
 * which the last test cancels.
 */
#include "client/backend/requests/player/player_data_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/backend/gs_event.h"
#include "client/data/config/skin_config.h"
#include "client/data/player/account/application_user.h"
#include "client/data/shop/shop_config.h"
#include "protocol/records.h"
#include "tests/platform/backend/held_service.h"

using namespace Game;

namespace {

struct PlayerDataRequests : ::testing::Test {
    PlayerDataRequests() {
        // ChangeProfileItem has no entry here, and the end of the last test relies on that.
        events.allEventConfigs = {{GsEventKey::GetDataLoadedScene, {"shopVersion", "clientVersion"}},
                                  {GsEventKey::ChangeDisplayName, {"name"}},
                                  {GsEventKey::BuyCardChangeName, {}},
                                  {GsEventKey::GemToCoin, {"gem"}},
                                  {GsEventKey::BuyProfileItem, {"type", "id"}}};
        events.ParseToDictionary();
        // Gem events are kept with a sign: a credit of 40 is stored as 40, a debit of 40 as -40.
        // gemWatch is declared last in the fixture, so it is destroyed before the list its
        // callback writes to and the user it listens on.
        gemWatch =
            user.onAddGemEvent.Connect([this](int32_t n, bool, bool credit) { gemEvents.push_back(credit ? n : -n); });
        // Writing the balance directly raises no event, so gemEvents is still empty when a test
        // starts.
        user.GetMainPlayer().gem = 100;
        user.GetMainPlayer().coin = 5;
    }
    template <class T>
    static Backend::Reply Answer(const T& record) {
        return Backend::Reply::Success(Protocol::WriteRecord(record));
    }

    GSEventConfig events;
    GameTest::HeldService service;
    Backend::ReplyScope replies;
    ApplicationUser user{[] { return 0.0; }, Rules::ProfileLevels::FromRows({{1, 100}})};
    std::vector<int32_t> gemEvents;
    Base::Subscription gemWatch;
};

// ApplyDataLoadedScene is called directly with a reply, without the service. The first call
// applies a full record; the second shows that a bad one is refused as a whole.
TEST_F(PlayerDataRequests, TheLoadedSceneShowsTheServersBalancesAndClearsWhatWasPending) {
    SkinConfig skins;
    ShopConfig shop;
    // These 40 gems are pending on top of the 100 held, and the reply's 140 already includes them.
    // Keeping them pending after the load would count them twice.
    user.tempGem = 40;
    Protocol::GetDataLoadedSceneReply reply;
    reply.mainData.gem = 140;
    reply.mainData.coin = 900;
    reply.mainData.playerName = "Nova";
    reply.dataLoadedScene.dtPlayerItem.changeNameTicket = 1;
    reply.ticket = 3;
    user.GetMainPlayer().ticket = 1;
    std::vector<std::pair<int32_t, bool>> ticketEvents;
    // The subscription is held in a local so that it lasts over the call that raises the event.
    Base::Subscription ticketWatch = user.onAddTicketEvent.Connect(
        [&](int32_t amount, bool, bool credit) { ticketEvents.emplace_back(amount, credit); });
    EXPECT_TRUE(ApplyDataLoadedScene(Protocol::WriteRecord(reply), user, skins, shop));
    EXPECT_EQ(user.GetMainPlayer().ticket, 3) << "the tickets are the server's too";
    // The event carries the difference and not the new balance: 3 from the server less the 1 held
    // gives a credit of 2.
    EXPECT_EQ(ticketEvents, (std::vector<std::pair<int32_t, bool>>{{2, true}})) << "the top bar is told the change";
    EXPECT_EQ(user.GetMainPlayer().gem, 140);
    EXPECT_EQ(user.GetMainPlayer().coin, 900);
    EXPECT_EQ(user.GetMainPlayer().playerName, "Nova");
    EXPECT_EQ(user.tempGem, 0) << "the server's balance already holds what was pending";
    EXPECT_EQ(user.dtPlayerItems.changeNameTicket, 1);
    EXPECT_TRUE(user.HasAppliedData);
    // One credit of 40 is raised, the step from 100 to 140.
    EXPECT_EQ(gemEvents, std::vector<int32_t>{40});

    // A new pending amount is set because the first call cleared the old one; it must survive the
    // failed read that follows.
    user.tempGem = 5;
    EXPECT_FALSE(ApplyDataLoadedScene(Base::ParseJson(R"({"mainData": "not a record"})"), user, skins, shop));
    EXPECT_EQ(user.GetMainPlayer().gem, 140) << "a reply that does not read changes nothing";
    EXPECT_EQ(user.tempGem, 5);
}

// The steps build on each other: a refused rename, a card purchase that is refused, then
// unreadable, then accepted, and finally the rename that uses up the ticket.
TEST_F(PlayerDataRequests, ARenameCardAddsTheServersTicketAndTheRenameUsesIt) {
    std::vector<int32_t> refusals;
    bool renamed = false;
    RequestChangeDisplayName(
        user, events, service, replies, "Nova", [&](bool ok) { renamed = ok; },
        [&](int32_t code) { refusals.push_back(code); });
    // The error reply's code goes to the second callback, which receives -10 as it was sent.
    service.AnswerNext(Backend::Reply::Error(Base::ParseJson(R"({"errorChangeName": "no card", "errorCode": -10})")));
    EXPECT_EQ(refusals, std::vector<int32_t>{-10});
    EXPECT_FALSE(renamed);

    // A refusal answers nothing; a reply that does not read is told, and nothing changes.
    int32_t bought = 99;
    // The 99 is a marker that no reply here brings, so finding it unchanged after the refusal
    // means that the callback did not run.
    RequestBuyCardChangeName(user, events, service, replies, [&](int32_t code) { bought = code; });
    service.AnswerNext(Backend::Reply::Error(Base::ParseJson(R"({"unavailable": "later"})")));
    EXPECT_EQ(bought, 99);
    RequestBuyCardChangeName(user, events, service, replies, [&](int32_t code) { bought = code; });
    // The result code is text where a number is expected, so the record cannot be read. The
    // callback then gets kRenameCardUnread and the 100 gems stay.
    service.AnswerNext(Backend::Reply::Success(Base::ParseJson(R"({"codeResult": "yes"})")));
    EXPECT_EQ(bought, kRenameCardUnread);
    EXPECT_EQ(user.GetMainPlayer().gem, 100);
    RequestBuyCardChangeName(user, events, service, replies, [&](int32_t code) { bought = code; });
    // The result code is left at the record's default, which reaches the callback as 0. The gems
    // agree with the price, 100 - 49 = 51, and the balance is then the reply's gem value.
    Protocol::BuyCardChangeNameReply card;
    card.gemPrice = 49;
    card.gem = 51;
    card.dtPlayerItem.changeNameTicket = 1;
    card.dtPlayerItem.changeNameAmount = 2;
    service.AnswerNext(Answer(card));
    EXPECT_EQ(bought, 0);
    EXPECT_EQ(user.GetMainPlayer().gem, 51);
    EXPECT_EQ(user.dtPlayerItems.changeNameTicket, 1) << "the card's ticket is there for the rename";

    RequestChangeDisplayName(
        user, events, service, replies, "Nova", [&](bool ok) { renamed = ok; },
        [&](int32_t code) { refusals.push_back(code); });
    // The ticket count is not set in this record, so it is written as 0, and that takes the
    // client's count from 1 to 0.
    Protocol::ChangeDisplayNameReply done;
    done.playerName = "Nova";
    done.dtPlayerItem.changeNameAmount = 2;
    service.AnswerNext(Answer(done));
    EXPECT_TRUE(renamed);
    EXPECT_EQ(user.GetMainPlayer().playerName, "Nova");
    EXPECT_EQ(user.dtPlayerItems.changeNameTicket, 0) << "used, by the server's count";
}

TEST_F(PlayerDataRequests, GemsAndItemsShowWhatTheReplySays) {
    // Online, the player data asks the backend and takes the balances its 1 brings: the gems as the reply has them,
    // and the coins it added to credit, whatever rate the device would have reckoned.
    user.SetPlayMode(PlayMode::ONLINE, nullptr);
    // This link is what RequestGemToCoin goes through when online. It sends with the fixture's
    // table, service and reply scope.
    user.links.exchangeGems = GemExchange(events, service, replies);
    const int32_t coinsBefore = user.GetMainPlayer().coin;
    std::vector<std::pair<GemToCoinResult, int32_t>> results;
    // The result code picks the outcome: -2 reports NOT_ENOUGH_GEMS with 0 coins, although the
    // record also carries 777, and 1 reports DONE with the 777.
    for (int32_t answer : {-2, 1}) {
        user.RequestGemToCoin(10, [&](GemToCoinResult r, int32_t coins) { results.push_back({r, coins}); });
        Protocol::GemToCoinReply exchange;
        exchange.resultCode = answer;
        exchange.coinAdded = 777;
        exchange.coin = coinsBefore + 777;
        exchange.gem = 88;
        service.AnswerNext(Answer(exchange));
    }
    user.RequestGemToCoin(10, [&](GemToCoinResult r, int32_t coins) { results.push_back({r, coins}); });
    service.AnswerNext(Backend::Reply::Error(Base::ParseJson(R"({"unavailable": "later"})")));
    EXPECT_EQ(results,
              (std::vector<std::pair<GemToCoinResult, int32_t>>{
                  {GemToCoinResult::NOT_ENOUGH_GEMS, 0}, {GemToCoinResult::DONE, 777}, {GemToCoinResult::REFUSED, 0}}));
    EXPECT_EQ(user.GetMainPlayer().gem, 88) << "the gems the reply left";
    // The exchange only reports the added coins and leaves the crediting to the caller. From 5
    // coins, the credit of 777 gives 782, the total the reply named.
    user.CreditCoin(777, false);
    EXPECT_EQ(user.GetMainPlayer().coin, coinsBefore + 777) << "credited, the coins are the reply's";

    bool ok = false;
    // Type 0 with id 4 is answered by a record whose avatar is 4. The avatar, the gem balance and
    // the list of owned avatars are all taken from that reply.
    RequestBuyProfileItem(user, events, service, replies, 0, 4, [&](bool b) { ok = b; });
    Protocol::ProfileItemReply item;
    item.avatar = 4;
    item.gem = 10;
    item.dtPlayerItem.listAvatar = {4};
    service.AnswerNext(Answer(item));
    EXPECT_TRUE(ok);
    EXPECT_EQ(user.GetMainPlayer().avatar, 4);
    EXPECT_EQ(user.GetMainPlayer().gem, 10);
    EXPECT_EQ(user.dtPlayerItems.listAvatar, std::vector<int32_t>{4});

    // The screen that asked has closed: its late reply changes nothing.
    ok = false;
    RequestBuyProfileItem(user, events, service, replies, 0, 5, [&](bool b) { ok = b; });
    // The scope is cancelled while the request is waiting, so the reply with avatar 5 finds no
    // owner, the callback stays silent and avatar 4 remains.
    replies.Cancel();
    item.avatar = 5;
    service.AnswerNext(Answer(item));
    EXPECT_FALSE(ok);
    EXPECT_EQ(user.GetMainPlayer().avatar, 4);

    // Starting from true makes the false meaningful: it can only come from the callback, which
    // runs during the call itself, as no reply is given.
    ok = true;
    RequestChangeProfileItem(user, events, service, replies, 0, 1, [&](bool b) { ok = b; });
    EXPECT_FALSE(ok) << "no ChangeProfileItem entry in this table: nothing is sent";
}

}  // namespace
