/*
 * Sends player requests as JSON through a test backend and checks the replies, and often the rows
 * a later request reads back. Most tests set a balance, level or time directly in the store or on
 * the clock, send an event, then load the scene or log in again to see what was kept. A request
 * can fail in two ways, and the tests keep them apart: an error object in the reply, read with
 * Refusal, or a result code inside an ordinary reply, read with Ok. The grant key decides whether
 * a second frame counts as a new request or as a repeat of one already paid. The last test needs
 * no backend, as it checks a calculation on time alone.
 */
#include "server/backend/player/player_handlers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/file_io.h"
#include "platform/base/json_value.h"
#include "protocol/player_requests.h"
#include "rules/league.h"
#include "server/backend/accounts/accounts.h"
#include "server/backend/accounts/game_version.h"
#include "server/backend/config/remote_config.h"
#include "server/backend/player/player_store.h"
#include "tests/server/backend/backend_support.h"

namespace Server {
namespace {

using Message = std::variant<Protocol::Reply, Protocol::Push>;

// GoogleTest builds a new fixture for each test, so every test starts with its own backend, one
// logged-in player and a grant counter at zero, and no test depends on what another left behind.
class PlayerData : public ::testing::Test {
protected:
    using Client = BackendHarness::Client;

    // The user id from this log-in is what the tests put in their SQL. Logging in again as
    // "device-a" on another connection reaches the same player, which several tests use to show
    // that a change outlives the connection.
    void SetUp() override {
        client = backend.Connect();
        player = backend.LogIn(*client, "device-a").Find("userId")->AsString();
    }
    // Sent as the game's transport sends it: with a fresh grant key unless one is given.
    Message Event(Client& who, const std::string& key, const std::string& attributes = "{}",
                  std::string grantKey = {}) {
        backend.clock.Advance(50);  // never a burst
        // Generated keys run g1, g2 and so on, so two calls that leave the key out are two
        // separate requests. A test that wants a resend passes its own key twice, such as "k-1",
        // which cannot clash with the generated ones.
        if (grantKey.empty()) grantKey = "g" + std::to_string(++grants);
        // The key, grant key and attributes are pasted into the frame as they are, so attributes
        // must already be valid JSON text and the other two must hold nothing that needs escaping.
        backend.Send(who, R"({"id": 2, "key": ")" + key + R"(", "grantKey": ")" + grantKey + R"(", "attributes": )" +
                              attributes + "}");
        auto messages = backend.Take(who);
        // An EXPECT is used because GoogleTest's fatal ASSERT macros work only in functions that
        // return void. With no message the caller gets a default Message, which holds an empty
        // Reply, the variant's first alternative.
        EXPECT_EQ(messages.size(), 1u) << key;
        return messages.empty() ? Message{} : messages.back();
    }
    // Despite the name, this does not check that the request succeeded. It unpacks the reply's
    // script data into T, and tests also use it to read failure codes such as -2 that come back in
    // a normal reply.
    template <class T>
    T Ok(const std::string& key, const std::string& attributes = "{}", const std::string& grantKey = {}) {
        return Protocol::ReadRecord<T>(ScriptData(Event(*client, key, attributes, grantKey)));
    }
    // The error object of a refused request.
    Base::JsonValue Refusal(const std::string& key, const std::string& attributes = "{}") {
        // A Push makes get_if return null, and a Reply whose Error is not an object is an ordinary
        // answer; both are reported as a test failure naming the event, since this helper is for
        // requests that must be refused.
        auto message = Event(*client, key, attributes);
        const auto* reply = std::get_if<Protocol::Reply>(&message);
        if (!reply || !reply->Error.IsObject()) {
            ADD_FAILURE() << key << " was not refused";
            return {};
        }
        // Returned by value because reply points into the local message. Callers chain Find on the
        // returned temporary within one expression, which is as long as the pointer Find gives
        // stays valid.
        return reply->Error;
    }
    // Writes the balance straight into the profile row, outside any request, so it uses no grant
    // key and does not move the clock. The count is widened to 64 bits for the statement's
    // parameter.
    void SetGems(int32_t gems) {
        backend.store->Run([&](Transaction& tx) {
            tx.Execute("UPDATE player_profiles SET gem = ? WHERE player_id = ?", {int64_t{gems}, player});
        });
    }
    // Besides reading state back, this is how tests get the starter hero's row made before they
    // change it with SQL.
    Protocol::GetDataLoadedSceneReply Loaded() { return Ok<Protocol::GetDataLoadedSceneReply>("GetDataLoadedScene"); }

    // Members are destroyed in reverse order, so declaring the backend first keeps it alive until
    // the client connected to it is gone.
    BackendHarness backend;
    std::unique_ptr<Client> client;
    std::string player;
    int grants = 0;
};

TEST_F(PlayerData, TheLoadedSceneAnswersEveryRecordFromTheServersRows) {
    // A balance no new player would have by chance, so finding 321 in the reply further down shows
    // that it came from the row.
    SetGems(321);
    const auto reply = Loaded();
    const auto& scene = reply.dataLoadedScene;
    // Fatal, because the lines below index into the list and would read past its end if it were
    // empty.
    ASSERT_EQ(scene.dtPlayerHero.size(), 1u) << "a new player holds the starter hero";
    EXPECT_EQ(scene.dtPlayerHero[0].typeID, kStarterHero);
    EXPECT_EQ(scene.dtPlayerHero[0].level, 1);
    ASSERT_EQ(scene.dtPlayerSkill.size(), 2u);
    EXPECT_EQ(scene.dtPlayerSkill[0].typeID, 1);
    EXPECT_EQ(scene.dtPlayerSkill[1].typeID, 2);
    EXPECT_EQ(scene.dtPlayerItem.changeNameTicket, 1) << "the first rename is free";
    EXPECT_EQ(scene.dtPlayerItem.changeNameAmount, 1);
    EXPECT_EQ(scene.dtDataKey.maxBattleKey, 240);
    EXPECT_GT(scene.dtDataKey.maxBattleKeyKingMode, 0) << "the caps come from the modes table";
    ASSERT_TRUE(scene.dtBattleLog);
    ASSERT_TRUE(scene.shopConfigServer.IsObject());
    EXPECT_TRUE(scene.shopConfigServer.Find("version")->IsNumber());
    // The shop's record is the server's word on its packs as the client reads it: ids, contents, a price as text.
    const Base::JsonValue& booster = scene.shopConfigServer.Find("booterConfigs")->AsArray().at(0);
    for (const char* field : {"id", "coin", "ticket", "saleOf"}) EXPECT_TRUE(booster.Find(field)->IsNumber()) << field;
    EXPECT_TRUE(booster.Find("price")->IsString());
    EXPECT_FALSE(booster.Find("packName")) << "not the shipped table's own shape";
    const Base::JsonValue& monthly = scene.shopConfigServer.Find("monthlyPacks")->AsArray().at(0);
    for (const char* field : {"id", "coin", "gem", "pigGId"}) EXPECT_TRUE(monthly.Find(field)->IsNumber()) << field;
    // The shop's running offers as the shipped table writes them, each pack on sale.
    const Protocol::DTShopModel& shop = scene.dataShop;
    // The casts give the five pointers one common type, which a braced list in a range-for must
    // have for its element type to be deduced.
    for (const Protocol::DTShopPackModel* offer : {static_cast<const Protocol::DTShopPackModel*>(&shop.boosterPack),
                                                   static_cast<const Protocol::DTShopPackModel*>(&shop.monthPack),
                                                   static_cast<const Protocol::DTShopPackModel*>(&shop.pigGPack),
                                                   static_cast<const Protocol::DTShopPackModel*>(&shop.arenaPack),
                                                   static_cast<const Protocol::DTShopPackModel*>(&shop.skinPack)}) {
        EXPECT_EQ(offer->isActive, 1);
        // Stops the whole test, not just this turn of the loop, since the next line reads the
        // first element.
        ASSERT_FALSE(offer->arrayItem.empty());
        EXPECT_EQ(offer->arrayItem[0].isSoldOut, 0);
    }
    EXPECT_EQ(shop.pigGPack.arrayItem[0].packId, 1);
    EXPECT_EQ(shop.battlePassPack.percentOff, 0);
    // Each runs to the end of its week, the month's pack to the month's end, as the server's clock has them.
    const OfferWindow window = OfferWindowAt(backend.clock.NowMs() / 1000);
    EXPECT_EQ(shop.pigGPack.timeExpired, static_cast<double>(window.weekEnd));
    EXPECT_EQ(shop.monthPack.timeExpired, static_cast<double>(window.monthEnd));
    EXPECT_EQ(shop.monthPack.month, window.month);
    EXPECT_EQ(reply.mainData.gem, 321) << "the balances are the server's";
    EXPECT_EQ(reply.mainData.emotes.size(), 6u);
    // The reply holds every member the client reads, the event-pack array too.
    const Base::JsonValue data = ScriptData(Event(*client, "GetDataLoadedScene"));
    const Base::JsonValue* loaded = data.Find("dataLoadedScene");
    ASSERT_TRUE(loaded && loaded->IsObject());
    for (const char* member : {"dataShop", "dtPlayerItem", "dtPlayerHero", "dtPlayerSkill", "dtDataKey", "dtBattleLog",
                               "dtInviteRewards", "shopConfigServer"})
        EXPECT_TRUE(loaded->Find(member)) << member;
    EXPECT_TRUE(loaded->Find("dataShop")->Find("specialEventPack")->Find("arrayItem")->IsArray());
    EXPECT_TRUE(data.Find("boostData")->IsObject());
}

// The tickets owned are a balance of the server's: the log-in's player and the loaded scene tell what it holds.
TEST_F(PlayerData, TheTicketsAreTheServersBalance) {
    EXPECT_EQ(Loaded().ticket, 0) << "a new player holds none";
    backend.store->Run(
        [&](Transaction& tx) { tx.Execute("UPDATE player_profiles SET ticket = 4 WHERE player_id = ?", {player}); });
    EXPECT_EQ(Loaded().ticket, 4);
    // A second connection for the same device checks the log-in reply's own copy of the balance,
    // separately from the loaded scene.
    auto again = backend.Connect();
    EXPECT_EQ(backend.LogIn(*again, "device-a").Find("userData")->Find("ticket")->AsInt(), 4);
}

// Follows one balance through the whole flow: 60 gems, a free rename, a card for 49 that leaves
// 11, then a card for 99 that 11 gems cannot buy. The failed purchase must leave the 11 untouched.
TEST_F(PlayerData, ARenameUsesItsTicketThenAskedForACardThatCostsFortyNineGems) {
    SetGems(60);
    auto renamed = Ok<Protocol::ChangeDisplayNameReply>("ChangeDisplayName", R"({"name": "Nova"})");
    EXPECT_EQ(renamed.success, 0);
    EXPECT_EQ(renamed.dtPlayerItem.changeNameTicket, 0);

    Base::JsonValue noTicket = Refusal("ChangeDisplayName", R"({"name": "Nova Two"})");
    ASSERT_TRUE(noTicket.Find("errorCode"));
    EXPECT_EQ(noTicket.Find("errorCode")->AsInt(), Protocol::RenameCodes::kNoTicket);
    // The player still has no ticket here, yet the code is kRefused and not kNoTicket, so the name
    // is judged before the ticket. A player is not sent to buy a card for a name that would be
    // turned down anyway.
    EXPECT_EQ(Refusal("ChangeDisplayName", R"({"name": "x"})").Find("errorCode")->AsInt(),
              Protocol::RenameCodes::kRefused);

    auto card = Ok<Protocol::BuyCardChangeNameReply>("BuyCardChangeName");
    EXPECT_EQ(card.codeResult, 0);
    EXPECT_EQ(card.gemPrice, 49);
    EXPECT_EQ(card.gem, 11);
    EXPECT_EQ(card.dtPlayerItem.changeNameTicket, 1);
    EXPECT_EQ(card.dtPlayerItem.changeNameAmount, 2);
    // Too few gems is a result code in a normal reply, which is why this goes through Ok, while a
    // rename that is turned down comes back as an error object.
    auto tooPoor = Ok<Protocol::BuyCardChangeNameReply>("BuyCardChangeName");
    EXPECT_EQ(tooPoor.codeResult, -1) << "the next card costs 99";
    EXPECT_EQ(tooPoor.gem, 11);

    // Spends the card bought above. The same name was refused for want of a ticket earlier, so
    // only the purchase can have changed the outcome.
    EXPECT_EQ(Ok<Protocol::ChangeDisplayNameReply>("ChangeDisplayName", R"({"name": "Nova Two"})").success, 0);
    // Another device of the same player sees the name and the gems.
    auto other = backend.Connect();
    ASSERT_EQ(backend.LogIn(*other, "device-a").Find("userId")->AsString(), player);
    const auto again =
        Protocol::ReadRecord<Protocol::GetDataLoadedSceneReply>(ScriptData(Event(*other, "GetDataLoadedScene")));
    EXPECT_EQ(again.mainData.playerName, "Nova Two");
    EXPECT_EQ(again.mainData.gem, 11);
}

// The server takes a name as the game's popup sends it, trimmed at both ends: blanks alone are no name, a padded
// copy of the name held is the same name, and the padding of a new one is not kept.
TEST_F(PlayerData, ARenameIsTrimmedAsThePopupTrimsIt) {
    // Built through the JSON writer instead of being pasted into a string, because these names
    // hold tabs and newlines, which JSON text may carry only in escaped form.
    const auto named = [](const std::string& name) {
        Base::JsonObject attributes;
        attributes.emplace_back("name", Base::JsonValue(name));
        return Base::JsonValue(std::move(attributes)).ToText();
    };
    const auto code = [&](const std::string& name) {
        return Refusal("ChangeDisplayName", named(name)).Find("errorCode")->AsInt();
    };
    // Blanks alone, and two characters once trimmed.
    for (const std::string refused : {"     ", " \t \n ", "  No  "})
        EXPECT_EQ(code(refused), Protocol::RenameCodes::kRefused) << "[" << refused << "]";
    // The blanks and the tab at the ends go, while the space inside the name stays.
    auto renamed = Ok<Protocol::ChangeDisplayNameReply>("ChangeDisplayName", named("  Nova Prime \t"));
    EXPECT_EQ(renamed.success, 0) << "the refusals left the free card";
    EXPECT_EQ(renamed.playerName, "Nova Prime");
    EXPECT_EQ(Loaded().mainData.playerName, "Nova Prime");
    // The card is used: a padded copy of the name held is refused as the same name, a new one for want of a card.
    EXPECT_EQ(code(" Nova Prime  "), Protocol::RenameCodes::kRefused);
    EXPECT_EQ(code(" Nova Two "), Protocol::RenameCodes::kNoTicket);
}

// Ten gems give 160 coins, so 30 gems become 20. Sending "k-1" again must still show 20, where a
// second payment would show 10.
TEST_F(PlayerData, GemsChangeToCoinsOnceAGrantKeyIsPaid) {
    SetGems(30);
    auto done = Ok<Protocol::GemToCoinReply>("GemToCoin", R"({"gem": 10})", "k-1");
    EXPECT_EQ(done.resultCode, 1);
    EXPECT_EQ(done.coinAdded, 160);
    EXPECT_EQ(done.gem, 20);
    auto repeat = Ok<Protocol::GemToCoinReply>("GemToCoin", R"({"gem": 10})", "k-1");
    EXPECT_EQ(repeat.gem, 20) << "a repeat of the key pays nothing again";
    // One gem more than the 20 left gives -2, and an amount of zero gives -1. Both calls use fresh
    // keys, so they are judged as new requests and not answered as repeats.
    EXPECT_EQ(Ok<Protocol::GemToCoinReply>("GemToCoin", R"({"gem": 21})").resultCode, -2);
    EXPECT_EQ(Ok<Protocol::GemToCoinReply>("GemToCoin", R"({"gem": 0})").resultCode, -1);
    // The total over all four requests: one payment of 160, with nothing added by the repeat or by
    // the two that failed.
    EXPECT_EQ(Loaded().mainData.coin, 160);
}

// The built tables: a common hero's level 2 costs 10 cards and 50 coins and gives 10 experience; the cap is 11.
TEST_F(PlayerData, AHeroUpgradeIsChargedAndGrantedByTheServerOnce) {
    // Puts the hero and the balance in an exact state before each case. Level and cards live on
    // the hero's row but coins on the profile, hence two statements in one transaction.
    auto setHero = [&](int64_t level, int64_t cards, int64_t coins) {
        backend.store->Run([&](Transaction& tx) {
            tx.Execute("UPDATE player_heroes SET level = ?, cards = ? WHERE player_id = ? AND hero_type = ?",
                       {level, cards, player, int64_t{kStarterHero}});
            tx.Execute("UPDATE player_profiles SET coin = ? WHERE player_id = ?", {coins, player});
        });
    };
    const std::string starter = R"({"heroType": 0})";
    // Must come before setHero, whose UPDATE changes nothing when there is no hero row to match.
    Loaded();  // the starter hero's row
    // Experience is measured, not assumed to be zero, so the checks below are on the gain alone.
    const int32_t expBefore = Loaded().mainData.exp;
    // Each refused case is short of one thing by exactly one: 9 cards of 10 with plenty of coins
    // gives -3, then 49 coins of 50 with plenty of cards gives -2. That ties each code to its own
    // check and tests the edge of the price.
    setHero(1, 9, 1000);
    EXPECT_EQ(Ok<Protocol::UpgradeHeroReply>("UpgradeHero", starter).success, -3) << "a card short";
    setHero(1, 15, 49);
    auto poor = Ok<Protocol::UpgradeHeroReply>("UpgradeHero", starter);
    EXPECT_EQ(poor.success, -2) << "a coin short";
    EXPECT_EQ(poor.level, 1);
    EXPECT_EQ(poor.cards, 15) << "nothing is taken from a refused upgrade";
    EXPECT_EQ(poor.coin, 49);

    // 15 cards less 10 leaves 5, and 120 coins less 50 leaves 70.
    setHero(1, 15, 120);
    auto done = Ok<Protocol::UpgradeHeroReply>("UpgradeHero", starter, "up-1");
    EXPECT_EQ(done.success, 1);
    EXPECT_EQ(done.level, 2);
    EXPECT_EQ(done.cards, 5);
    EXPECT_EQ(done.coin, 70);
    EXPECT_EQ(done.coinSpent, 50);
    EXPECT_EQ(done.xpGain, 10);
    EXPECT_EQ(done.exp, expBefore + 10);
    auto again = Ok<Protocol::UpgradeHeroReply>("UpgradeHero", starter, "up-1");
    EXPECT_EQ(again.level, 2) << "a resent frame is answered as before, not paid again";
    EXPECT_EQ(again.coin, 70);
    // The replies could be right while the rows were not, so the same figures are read once more
    // from the loaded scene.
    const auto scene = Loaded();
    EXPECT_EQ(scene.dataLoadedScene.dtPlayerHero[0].level, 2);
    EXPECT_EQ(scene.dataLoadedScene.dtPlayerHero[0].cards, 5);
    EXPECT_EQ(scene.mainData.coin, 70);
    EXPECT_EQ(scene.mainData.exp, expBefore + 10);

    // Cards and coins are set far above what the earlier upgrade cost, so that the level is what
    // stands in the way.
    setHero(11, 500, 100000);
    EXPECT_EQ(Ok<Protocol::UpgradeHeroReply>("UpgradeHero", starter).success, -4) << "at the common cap";
    // A hero the player lacks is a result code, -1, but a hero type the server does not accept is
    // an error object for bad attributes.
    EXPECT_EQ(Ok<Protocol::UpgradeHeroReply>("UpgradeHero", R"({"heroType": 5})").success, -1) << "not owned";
    EXPECT_TRUE(Refusal("UpgradeHero", R"({"heroType": 999})").Find(Protocol::Errors::kBadAttributes));
}

// A hero's rarity prices its upgrades by the hero list the game is served now, not the one the server shipped with.
TEST_F(PlayerData, AHeroUpgradeIsPricedByTheServedHeroList) {
    // The shipped table is read from disk and changed in memory only. Starting from the real file
    // keeps every other row and field as it was.
    auto read = Base::ReadFile(std::filesystem::path(FRACAS_CONTENT_FILES) / "tables" / "heroes.json");
    ASSERT_TRUE(read);
    Base::JsonValue heroes = Base::ParseJson(*read);
    for (Base::JsonValue& row : heroes.Find("listHeroItemConfigs")->AsArray())
        if (row.Find("heroType")->AsInt() == kStarterHero) row.Set("heroRare", Base::JsonValue(int64_t{1}));
    // The whole edited table is stored as the served one, and from here on the upgrade has to be
    // priced from it.
    backend.store->Run([&](Transaction& tx) { SetRemoteTable(tx, "heroes.json", heroes.ToText()); });
    Loaded();  // the starter hero's row
    backend.store->Run([&](Transaction& tx) {
        tx.Execute("UPDATE player_heroes SET level = 1, cards = 15 WHERE player_id = ? AND hero_type = ?",
                   {player, int64_t{kStarterHero}});
        tx.Execute("UPDATE player_profiles SET coin = 120 WHERE player_id = ?", {player});
    });
    auto done = Ok<Protocol::UpgradeHeroReply>("UpgradeHero", R"({"heroType": 0})");
    // The epic price takes 100 of the 120 coins and 5 of the 15 cards, leaving 10 cards. Priced as
    // a common hero, the same upgrade would take 50 coins and 10 cards and leave 5, so both checks
    // below would fail.
    EXPECT_EQ(done.success, 1);
    EXPECT_EQ(done.coinSpent, 100) << "an epic hero's second level, not a common one's";
    EXPECT_EQ(done.cards, 10);
}

TEST_F(PlayerData, AProfileItemIsSoldAtTheTablesPriceAndPutOn) {
    SetGems(100);
    // The client's word on the price counts for nothing.
    auto bought = Ok<Protocol::ProfileItemReply>("BuyProfileItem", R"({"type": 0, "id": 4, "priceGem": 1})");
    EXPECT_EQ(bought.gem, 20) << "the bear avatar costs 80";
    EXPECT_EQ(bought.avatar, 4) << "bought is worn";
    EXPECT_EQ(bought.dtPlayerItem.listAvatar, (std::vector<int32_t>{4}));
    // Three different reasons to refuse: avatar 4 is owned by now, avatar 5 costs more than the 20
    // gems left, and avatar 1 is not sold at all.
    EXPECT_EQ(Refusal("BuyProfileItem", R"({"type": 0, "id": 4})").Find(Protocol::kErrorOwned)->IsString(), true);
    EXPECT_TRUE(Refusal("BuyProfileItem", R"({"type": 0, "id": 5})").Find(Protocol::kErrorNotEnoughGem));
    EXPECT_TRUE(Refusal("BuyProfileItem", R"({"type": 0, "id": 1})").Find(Protocol::kErrorNotForSale));

    // Avatar 1 can be put on although it was never bought, while the item on the next line is
    // refused as not owned. Going back to avatar 4 then costs nothing more.
    EXPECT_EQ(Ok<Protocol::ProfileItemReply>("ChangeProfileItem", R"({"type": 0, "id": 1})").avatar, 1);
    EXPECT_TRUE(Refusal("ChangeProfileItem", R"({"type": 1, "id": 2})").Find(Protocol::kErrorNotOwned));
    EXPECT_EQ(Ok<Protocol::ProfileItemReply>("ChangeProfileItem", R"({"type": 0, "id": 4})").avatar, 4);
    // This request has no way to name a slot in the deck, so with all six taken the emote is
    // refused.
    EXPECT_TRUE(Refusal("ChangeProfileItem", R"({"type": 3, "id": 17})").Find(Protocol::kErrorDeckFull));

    const auto loaded = Loaded();
    EXPECT_EQ(loaded.mainData.avatar, 4);
    EXPECT_EQ(loaded.mainData.gem, 20);
}

// The deck popup's own request: a full deck takes an emote only in place of a slot it names; an emote sold for
// gems goes in once it is owned.
TEST_F(PlayerData, AnEmoteGoesIntoTheDeckInPlaceOfTheSlotNamedOnceOwned) {
    // A position of -1 names no slot. Positions count from zero, so 2 in the next request replaces
    // the third emote and leaves the others in place.
    EXPECT_TRUE(Refusal("ChangeEmoteItem", R"({"id": 17, "pos": -1})").Find(Protocol::kErrorDeckFull));
    EXPECT_EQ(Ok<Protocol::ProfileItemReply>("ChangeEmoteItem", R"({"id": 17, "pos": 2})").emotes,
              (std::vector<int32_t>{11, 12, 17, 14, 15, 16}));
    EXPECT_TRUE(Refusal("ChangeEmoteItem", R"({"id": 23, "pos": 0})").Find(Protocol::kErrorNotOwned));
    // Six is one past the last slot of a six-emote deck. A bad position and an unknown emote are
    // both bad attributes, unlike a known emote the player has yet to buy.
    EXPECT_TRUE(Refusal("ChangeEmoteItem", R"({"id": 17, "pos": 6})").Find(Protocol::Errors::kBadAttributes));
    EXPECT_TRUE(Refusal("ChangeEmoteItem", R"({"id": 999, "pos": 0})").Find(Protocol::Errors::kBadAttributes));
    SetGems(40);
    // Buying an emote leaves the deck alone, unlike an avatar, which is worn at once. It takes the
    // request that follows, with a slot named, to put emote 23 in.
    const auto bought = Ok<Protocol::ProfileItemReply>("BuyProfileItem", R"({"type": 3, "id": 23})");
    EXPECT_EQ(bought.emotes, (std::vector<int32_t>{11, 12, 17, 14, 15, 16})) << "a bought emote is not put in";
    EXPECT_EQ(Ok<Protocol::ProfileItemReply>("ChangeEmoteItem", R"({"id": 23, "pos": 0})").emotes,
              (std::vector<int32_t>{23, 12, 17, 14, 15, 16}));
    EXPECT_EQ(Loaded().mainData.emotes, (std::vector<int32_t>{23, 12, 17, 14, 15, 16}));
}

// Skin 0 can be worn without being granted, and skin 1 only after AddSkin. Skin 101 is refused for
// hero 0 as bad attributes and not as unowned, so whether a skin fits the hero is told apart from
// whether the player has it. An errorCode of 1 means success in this reply.
TEST_F(PlayerData, ASkinIsWornOnlyWhenOwned) {
    EXPECT_EQ(Ok<Protocol::ChangeSkinReply>("ChangeSkin", R"({"heroType": 0, "skinId": 0})").errorCode, 1);
    EXPECT_TRUE(Refusal("ChangeSkin", R"({"heroType": 0, "skinId": 1})").Find(Protocol::kErrorNotOwned));
    EXPECT_TRUE(Refusal("ChangeSkin", R"({"heroType": 0, "skinId": 101})").Find(Protocol::Errors::kBadAttributes));
    EXPECT_TRUE(Refusal("ChangeSkin", R"({"heroType": 1, "skinId": 100})").Find(Protocol::kErrorNotOwned))
        << "hero 1 is not owned";
    backend.store->Run([&](Transaction& tx) { AddSkin(tx, player, 1); });
    EXPECT_EQ(Ok<Protocol::ChangeSkinReply>("ChangeSkin", R"({"heroType": 0, "skinId": 1})").skinId, 1);
    const auto loaded = Loaded();
    // The worn skin must agree in two places, the profile and the hero's own record. The shop's
    // unlocked list names only the granted skin 1, not skin 0.
    EXPECT_EQ(loaded.mainData.skinUsing, 1);
    EXPECT_EQ(loaded.dataLoadedScene.dtPlayerHero[0].skinSellected.skinId, 1);
    EXPECT_EQ(loaded.dataLoadedScene.dataShop.arraySkinUnlock, (std::vector<int32_t>{1}));
}

TEST_F(PlayerData, ASeasonRewardPaysOnce) {
    EXPECT_TRUE(Refusal("RewardSeasonEnd").Find(Protocol::kErrorNoSeasonReward));
    // The reward is offered directly in the store, so this test covers the claim without waiting
    // for a season to end. Both offers carry the season "s1", and the 500 and 25 paid below show
    // that the first one stands.
    backend.store->Run([&](Transaction& tx) {
        OfferSeasonReward(tx, player, {"s1", 500, 25, 1800000000});
        OfferSeasonReward(tx, player, {"s1", 9999, 9999, 1});  // a second offer of the season changes nothing
    });
    auto paid = Ok<Protocol::RewardSeasonEndReply>("RewardSeasonEnd");
    EXPECT_EQ(paid.errorCode, 1);
    EXPECT_EQ(paid.reward.coin, 500);
    EXPECT_EQ(paid.reward.gem, 25);
    EXPECT_EQ(paid.newTimeSeasonExpire, SeasonOf(backend.clock.NowSeconds()).endsAt) << "the season running now";
    EXPECT_TRUE(Refusal("RewardSeasonEnd").Find(Protocol::kErrorNoSeasonReward));
    EXPECT_EQ(Loaded().mainData.coin, 500);
}

// When a season ends, each player who was there is offered its arena's reward from the league table, once: the
// log-in says so, the claim pays it and tells when the next season ends, and the league starts over. A player
// who came after the end is offered nothing; a battle-less absence of seasons is paid for the last one alone.
TEST_F(PlayerData, ASeasonThatEndsOffersItsArenasRewardOnce) {
    // Expected rewards are taken from the same league table file the content ships with, so
    // changing an amount there does not break the test.
    const Rules::ArenaConfig league = Rules::ArenaConfig::FromJson(
        *Base::ReadFile(std::filesystem::path(FRACAS_CONTENT_FILES) / "tables" / "arenas.json"));
    // This second player logs in before the season ends and never claims, which makes it the one
    // still owed a reward further down.
    auto other = backend.Connect();
    backend.LogIn(*other, "device-b");
    backend.store->Run([&](Transaction& tx) {
        tx.Execute("UPDATE player_profiles SET total_trophie = 600 WHERE player_id = ?", {player});
    });
    // Taken before the clock moves, since afterwards SeasonOf would give the next season's end.
    const SeasonSpan ended = SeasonOf(backend.clock.NowSeconds());
    EXPECT_TRUE(Refusal("RewardSeasonEnd").Find(Protocol::kErrorNoSeasonReward)) << "the season runs still";

    // Season ends are in seconds and the clock in milliseconds, hence the factor. The claim that
    // follows is sent on the connection opened before the end, with no new log-in in between.
    backend.clock.Set((ended.endsAt + 5) * 1000);
    auto paid = Ok<Protocol::RewardSeasonEndReply>("RewardSeasonEnd");
    const Rules::ArenaReward& third = league.Arena(3).arenaReward;
    // A reward of zero would make the comparison below pass even if nothing had been paid.
    ASSERT_GT(third.coin, 0);
    EXPECT_EQ(paid.reward.coin, third.coin) << "600 trophies end the season in the third arena";
    EXPECT_EQ(paid.reward.gem, third.gem);
    EXPECT_EQ(paid.newTimeSeasonExpire, SeasonOf(backend.clock.NowSeconds()).endsAt);
    EXPECT_GT(paid.newTimeSeasonExpire, ended.endsAt);
    EXPECT_TRUE(Refusal("RewardSeasonEnd").Find(Protocol::kErrorNoSeasonReward)) << "paid once";
    const auto loaded = Loaded();
    EXPECT_EQ(loaded.mainData.coin, third.coin);
    EXPECT_EQ(loaded.mainData.totalTrophie, 60) << "the new season starts in the first arena";

    // Each call is a full log-in on a new connection. A device not seen before makes a new player,
    // so "device-c" first exists here, after the season's end.
    const auto told = [&](const std::string& device) {
        auto who = backend.Connect();
        return backend.LogIn(*who, device).Find("seasonInfo")->Find("isRewardSeason")->AsBool();
    };
    EXPECT_TRUE(told("device-b")) << "a player who has not claimed is told at log-in";
    EXPECT_FALSE(told("device-c")) << "a player new since the end";
    EXPECT_FALSE(told("device-a")) << "claimed already";

    // Three seasons later the one who had claimed is offered the last season's reward alone, by its new league.
    backend.clock.Set((SeasonOf(backend.clock.NowSeconds()).endsAt + 2 * kSeasonSeconds + 5) * 1000);
    // The log-in comes before the rows are counted, so that whatever it offers is already in the
    // table. One unclaimed row must then be there, not three.
    EXPECT_TRUE(told("device-a"));
    backend.store->Run([&](Transaction& tx) {
        EXPECT_EQ(
            tx.Query("SELECT COUNT(*) FROM season_rewards WHERE player_id = ? AND claimed_at IS NULL", {player})[0].Int(
                0),
            1);
        // The player's league started over after the first season, so the amount is the first
        // arena's and no longer the third's.
        EXPECT_EQ(PendingSeasonReward(tx, player)->Coin, league.Arena(1).arenaReward.coin);
    });
}

// A player high in the league who logs in after the season ended is told the arena it ended in and that arena's
// reward, though the same reply's profile has started over in the first arena; the claim pays what was told.
TEST_F(PlayerData, ALogInAfterTheEndTellsTheArenaTheSeasonEndedIn) {
    const Rules::ArenaConfig league = Rules::ArenaConfig::FromJson(
        *Base::ReadFile(std::filesystem::path(FRACAS_CONTENT_FILES) / "tables" / "arenas.json"));
    const Rules::ArenaItemConfig& diamond = league.Arena(7);
    // Pins the meaning of arena 7, so that a reordered league table fails here and not in a
    // confusing way later on.
    ASSERT_EQ(diamond.medalType, Rules::ArenaType::DIAMOND);
    // The count has to be over what the first arena holds, so that the reset must cut it, and
    // under the diamond arena's own limit, so that the player really ends the season there. The
    // assertion after it guards the second half.
    const int32_t inArena = league.Arena(1).GetMaxTrophieOnArena() + 100;  // more than the first arena holds
    ASSERT_LT(inArena, diamond.GetMaxTrophieOnArena());
    backend.store->Run([&](Transaction& tx) {
        // The total is the stars of all earlier arenas turned into trophies, plus the trophies
        // inside this one. The star column gets a value other than zero so that the reset to 0 can
        // be seen.
        tx.Execute("UPDATE player_profiles SET total_trophie = ?, star = 13 WHERE player_id = ?",
                   {int64_t{diamond.totalStarPrevArena * Rules::kTrophiesPerStar + inArena}, player});
    });
    backend.clock.Set((SeasonOf(backend.clock.NowSeconds()).endsAt + 5) * 1000);

    auto again = backend.Connect();
    // Season info and profile are read from this one reply, because the point is that they differ:
    // the first speaks of the season that ended, the second of the one just begun.
    const Base::JsonValue reply = backend.LogIn(*again, "device-a");
    const auto season = Protocol::ReadRecord<Protocol::DTSeasonInfoModel>(*reply.Find("seasonInfo"));
    EXPECT_TRUE(season.isRewardSeason);
    EXPECT_EQ(season.rewardArena, 7);
    EXPECT_EQ(season.rewardCoin, diamond.arenaReward.coin);
    EXPECT_EQ(season.rewardGem, diamond.arenaReward.gem);
    // If both arenas paid the same coins, the reward check above could not tell arena 7 from arena
    // 1.
    ASSERT_NE(diamond.arenaReward.coin, league.Arena(1).arenaReward.coin);
    const auto profile = Protocol::ReadRecord<Protocol::AuthenticationUserData>(*reply.Find("userData"));
    EXPECT_EQ(profile.arena, 1);
    // The carried trophies are cut to one below the first arena's limit, so the player starts just
    // short of filling it.
    EXPECT_EQ(profile.trophieInCurrentArena, league.Arena(1).GetMaxTrophieOnArena() - 1)
        << "the in-arena trophies are kept as far as the first arena holds them";
    EXPECT_EQ(profile.star, 0) << "the reset's stars, not the in-arena trophies made into stars";
    // Reads the row itself, to show that the reset was stored and not merely worked out for the
    // reply.
    backend.store->Run([&](Transaction& tx) {
        const auto stored =
            tx.Query("SELECT arena, star, trophie_in_arena FROM player_profiles WHERE player_id = ?", {player}).at(0);
        EXPECT_EQ(stored.Int(0), 1);
        EXPECT_EQ(stored.Int(1), 0) << "the league starts over with no stars, as the game's own reset leaves it";
        EXPECT_EQ(stored.Int(2), profile.trophieInCurrentArena);
    });

    // The claim must pay the coins and gems the log-in announced, even though the profile is
    // already back in arena 1.
    const auto paid =
        Protocol::ReadRecord<Protocol::RewardSeasonEndReply>(ScriptData(Event(*again, "RewardSeasonEnd")));
    EXPECT_EQ(paid.reward.coin, season.rewardCoin);
    auto later = backend.Connect();
    EXPECT_EQ(backend.LogIn(*later, "device-a").Find("userData")->Find("star")->AsInt(), 0)
        << "a later log-in keeps them";
    EXPECT_EQ(paid.reward.gem, season.rewardGem);
    auto after = backend.Connect();
    const auto done =
        Protocol::ReadRecord<Protocol::DTSeasonInfoModel>(*backend.LogIn(*after, "device-a").Find("seasonInfo"));
    EXPECT_FALSE(done.isRewardSeason);
    EXPECT_EQ(done.rewardArena, 0) << "nothing is told once it is paid";
}

TEST_F(PlayerData, AnotherPlayersProfileShowsWhatTheyWear) {
    auto other = backend.Connect();
    const std::string otherId = backend.LogIn(*other, "device-b").Find("userId")->AsString();
    SetGems(0);
    // Leaving isFullProfile out gives the full profile with its match record, and sending 0 leaves
    // that record out.
    auto full = Ok<Protocol::GetPlayerProfileReply>("GetPlayerProfile", R"({"id": ")" + otherId + R"("})");
    EXPECT_EQ(full.playerProfile.profile.id, otherId);
    EXPECT_TRUE(full.playerProfile.playerMatch);
    auto brief =
        Ok<Protocol::GetPlayerProfileReply>("GetPlayerProfile", R"({"id": ")" + otherId + R"(", "isFullProfile": 0})");
    EXPECT_FALSE(brief.playerProfile.playerMatch);
    // An id that is well formed but belongs to nobody gets its own error, while an empty id is
    // refused as bad attributes.
    EXPECT_TRUE(Refusal("GetPlayerProfile", R"({"id": "nobody"})").Find(Protocol::kErrorNoSuchPlayer));
    EXPECT_TRUE(Refusal("GetPlayerProfile", R"({"id": ""})").Find(Protocol::Errors::kBadAttributes));
}

// The status is set by one player and read by another through the profile request. A status of 7
// is refused in between, and the 2 seen at the end shows that it did not replace the earlier
// value.
TEST_F(PlayerData, TheStatusAndTheSocialDataAnswer) {
    EXPECT_TRUE(ScriptData(Event(*client, "ChangeStatusPlaying", R"({"status": 2})")).IsObject());
    EXPECT_TRUE(Refusal("ChangeStatusPlaying", R"({"status": 7})").Find(Protocol::Errors::kBadAttributes));
    auto other = backend.Connect();
    backend.LogIn(*other, "device-b");
    Protocol::GetPlayerProfileReply seen = Protocol::ReadRecord<Protocol::GetPlayerProfileReply>(
        ScriptData(Event(*other, "GetPlayerProfile", R"({"id": ")" + player + R"("})")));
    EXPECT_EQ(seen.playerProfile.profile.statusPlaying, 2);
}

// The social record is the caller's: a player in no guild, every list the home screen reads present and of the
// kind it reads (the appended action-log entries are log records, not numbers).
TEST_F(PlayerData, TheSocialDataIsACompleteRecordOfAPlayerInNoGuild) {
    // Checked first as raw JSON, so that a list that is absent or of the wrong kind is reported by
    // its name, and then read into the typed record for its values.
    const Base::JsonValue data = ScriptData(Event(*client, "GetDataSocial"));
    const Base::JsonValue* social = data.Find("socialData");
    ASSERT_TRUE(social && social->IsObject());
    const Base::JsonValue* friends = social->Find("dtFriend");
    ASSERT_TRUE(friends && friends->IsObject());
    for (const char* list : {"listFriend", "listFriendFacebook", "listRequest", "listSent", "listSearch"})
        EXPECT_TRUE(friends->Find(list) && friends->Find(list)->IsArray()) << list;
    for (const char* list :
         {"listGuildPlayersProfiles", "listCountryChat", "listGuildChat", "listGuildsRequestedToJoin", "listBadge",
          "listBadgeBougth", "listFrame", "listActionLog", "listActiveLog", "listItem"})
        EXPECT_TRUE(social->Find(list) && social->Find(list)->IsArray()) << list;
    for (const char* number : {"coinJoin", "coinRequest", "coinCreate", "timeRequest", "idBoostFree"})
        EXPECT_TRUE(social->Find(number) && social->Find(number)->IsNumber()) << number;
    ASSERT_TRUE(data.Find("dailyRecommendGuildCount"));
    const auto reply = Protocol::ReadRecord<Protocol::GetDataSocialReply>(data);
    EXPECT_EQ(reply.socialData.clanId, "");
    // A player in no guild has an empty clan id and a position of -1, which keeps this case apart
    // from position 0.
    EXPECT_EQ(reply.socialData.positionInClan, -1);
    EXPECT_EQ(reply.dailyRecommendGuildCount, 0) << "no recommendation had today";
    // A record with a message and a log entry reads back whole: the shapes are the ones written.
    Protocol::DTUserSocialModel filled;
    filled.listCountryChat.push_back({"p2", "m1", "hi", 1.8e12, "Nova"});
    filled.listItem.emplace_back().playerId = "p2";
    filled.dtFriend.listRequest.emplace_back().id = "p3";
    const auto back = Protocol::ReadRecord<Protocol::DTUserSocialModel>(Protocol::WriteRecord(filled));
    ASSERT_EQ(back.listCountryChat.size(), 1u);
    EXPECT_EQ(back.listCountryChat[0].who, "Nova");
    // 1.8e12 is far beyond a 32-bit integer but exact in a double, so a time narrowed on the way
    // would not compare equal.
    EXPECT_EQ(back.listCountryChat[0].when, 1.8e12);
    ASSERT_EQ(back.listItem.size(), 1u);
    EXPECT_EQ(back.listItem[0].playerId, "p2");
    EXPECT_EQ(back.dtFriend.listRequest.at(0).id, "p3");
}

// The shop's offers end at the next Monday, 00:00 UTC (a Monday's midnight begins a new week), the month's at the
// next month's first day.
TEST(OfferWindow, OffersEndWithTheirWeekAndTheMonthsWithItsMonth) {
    // One moment in Unix seconds with the window expected for it: the week's end, the month's end
    // and the month, which counts from zero.
    struct Case {
        int64_t now;
        OfferWindow expected;
    };
    // The second case starts exactly on a Monday's midnight, so its week ends a full 604800
    // seconds later and not at once. In the third, one second before New Year, the month is 11 and
    // ends a second later, while the week runs on into January. The fourth has to count 29 days in
    // February to end on 1 March.
    for (const Case& c : {Case{1798880400, {1799020800, 1801440000, 0}},     // Saturday 2 January 2027, 09:00
                          Case{1799020800, {1799625600, 1801440000, 0}},     // Monday 4 January 2027, 00:00
                          Case{1798761599, {1799020800, 1798761600, 11}},    // 31 December 2026, 23:59:59
                          Case{1707566400, {1707696000, 1709251200, 1}}}) {  // 10 February 2024, a leap year
        const OfferWindow got = OfferWindowAt(c.now);
        EXPECT_EQ(got.weekEnd, c.expected.weekEnd) << c.now;
        EXPECT_EQ(got.monthEnd, c.expected.monthEnd) << c.now;
        EXPECT_EQ(got.month, c.expected.month) << c.now;
    }
}

}  // namespace
}  // namespace Server
