/*
 * Sends home-video claims through a logged-in client and checks what the server pays, counts and
 * refuses. Claim sends one request and returns the answer, and Gift decodes that answer when it is
 * a payment. The effect is then read back in two ways: Held takes the balances straight from the
 * store, while Loaded asks the server for the scene a client would see. Comparing them shows that
 * a gift was stored and not merely announced.
 */
#include "server/backend/ads/ad_handlers.h"

#include <gtest/gtest.h>

#include "protocol/ad_records.h"
#include "protocol/player_requests.h"
#include "server/backend/player/player_store.h"
#include "tests/server/backend/backend_support.h"

namespace Server {
namespace {

using Message = std::variant<Protocol::Reply, Protocol::Push>;

// These are the raw numbers Claim writes into the request: this line holds giftType values, the
// next one rewardType values.
constexpr int32_t kCoin = 0, kTicket = 2, kHeroCard = 3, kKeyBoost = 9, kBattleKey = 15, kAvatar = 8;
constexpr int32_t kNormal = 0, kPremium = 2;

class AdVideos : public ::testing::Test {
protected:
    // The client has to be connected before it can log in, and the userId from the login is what
    // Held later looks balances up by.
    void SetUp() override {
        client = backend.Connect();
        player = backend.LogIn(*client, "device-ads").Find("userId")->AsString();
    }
    // Without a grantKey each call makes up a new one, "video-1", "video-2" and so on, so it
    // counts as another video. A test that wants to resend a video passes the same key twice.
    Message Claim(int32_t giftType, int32_t rewardType, std::string grantKey = {}) {
        // The clock counts milliseconds, so even fourteen claims in a row span 700 ms and stay
        // within one advert day.
        backend.clock.Advance(50);
        if (grantKey.empty()) grantKey = "video-" + std::to_string(++grants);
        backend.Send(*client, R"({"id": 3, "key": "ClaimHomeRewardVideo", "grantKey": ")" + grantKey +
                                  R"(", "attributes": {"giftType": )" + std::to_string(giftType) +
                                  R"(, "rewardType": )" + std::to_string(rewardType) + "}}");
        auto messages = backend.Take(*client);
        EXPECT_EQ(messages.size(), 1u);
        // EXPECT_EQ does not stop the test, so an empty list must be handled here before back() is
        // called.
        return messages.empty() ? Message{} : messages.back();
    }
    Protocol::DTRewardsVideoModel Gift(const Message& reply) {
        return Protocol::ReadRecord<Protocol::ClaimHomeRewardVideoReply>(ScriptData(reply)).content;
    }
    Protocol::GetDataLoadedSceneReply Loaded() {
        backend.Send(*client, R"({"id": 4, "key": "GetDataLoadedScene", "attributes": {}})");
        auto messages = backend.Take(*client);
        EXPECT_EQ(messages.size(), 1u);
        return Protocol::ReadRecord<Protocol::GetDataLoadedSceneReply>(ScriptData(messages.back()));
    }
    Balances Held() {
        Balances held;
        backend.store->Run([&](Transaction& tx) { held = ReadBalances(tx, player); });
        return held;
    }

    BackendHarness backend;
    std::unique_ptr<BackendHarness::Client> client;
    std::string player;
    int grants = 0;
};

TEST_F(AdVideos, AVideoPaysTheServersGiftOnceAndCountsInTheLoadedScene) {
    // Taken before the first claim and cut to whole seconds, the unit of the times in the key
    // record, so it is a lower bound for both times checked below.
    const int64_t start = backend.clock.NowMs() / 1000;
    const auto gift = Gift(Claim(kCoin, kNormal, "the-video"));
    // A new player is level 1: 20 to 40 coins, grown by 1 % a level.
    EXPECT_GE(gift.coin, 20);
    EXPECT_LE(gift.coin, 40);
    EXPECT_EQ(Held().coin, gift.coin);
    // The same video reported again pays nothing more and is answered as the first time.
    EXPECT_EQ(Gift(Claim(kCoin, kNormal, "the-video")).coin, gift.coin);
    // The equal reply alone would not reveal a second payment; the unchanged balance does.
    EXPECT_EQ(Held().coin, gift.coin);

    const auto premium = Gift(Claim(kKeyBoost, kPremium));
    EXPECT_EQ(premium.btleKeyBoost, 5) << "a premium video's gift is fixed";
    EXPECT_GE(Gift(Claim(kBattleKey, kNormal)).battleKey, 10);

    const auto loaded = Loaded();
    const Protocol::DTKeyModel& keys = loaded.dataLoadedScene.dtDataKey;
    // The coin video and the battle key video make two. The resent one is not counted again, and
    // the premium one has its own counter.
    EXPECT_EQ(keys.curTimeWatchVideosInHome, 2);
    EXPECT_GE(keys.lastTimeGetRewardVideoInHome, static_cast<double>(start));
    EXPECT_EQ(keys.curTimesGetPremiumRewardedVideoInHome, 1);
    EXPECT_GE(keys.lastTimeGetPremiumRewardedVideoInHome, static_cast<double>(start));
    EXPECT_EQ(loaded.boostData.boostBattleKey, 5);
    EXPECT_EQ(loaded.mainData.coin, gift.coin);

    // The day's premium video is watched: another is refused and pays nothing.
    EXPECT_EQ(ErrorName(Claim(kKeyBoost, kPremium)), "videosWatched");
    // Still 5 and not 10, so the refused claim added no boost.
    EXPECT_EQ(Loaded().boostData.boostBattleKey, 5);
}

TEST_F(AdVideos, TheDaysLastNormalVideoIsTheThirteenth) {
    for (int i = 0; i < 12; ++i) ASSERT_EQ(ErrorName(Claim(kCoin, kNormal)), "") << "video " << i + 1;
    // The thirteenth video asks for another gift than the twelve before it, which shows that the
    // limit is shared by the normal gifts and not kept per gift.
    ASSERT_EQ(ErrorName(Claim(kHeroCard, kNormal)), "");
    const int32_t coins = Held().coin;
    EXPECT_EQ(ErrorName(Claim(kCoin, kNormal)), "videosWatched");
    EXPECT_EQ(Held().coin, coins) << "a refused video pays nothing";
    EXPECT_EQ(Loaded().dataLoadedScene.dtDataKey.curTimeWatchVideosInHome, 13) << "nor counts";
    // A day after the last one the count begins again.
    backend.clock.Advance(86'400'000);
    // The 86,400,000 ms just added are a whole day, and Claim adds 50 more, so the last paid video
    // is more than a day old.
    EXPECT_EQ(ErrorName(Claim(kCoin, kNormal)), "");
    EXPECT_EQ(Loaded().dataLoadedScene.dtDataKey.curTimeWatchVideosInHome, 1);
}

TEST_F(AdVideos, ACardGiftGoesToAnOwnedHero) {
    const auto gift = Gift(Claim(kHeroCard, kPremium));
    // An ASSERT, because the lines below index the first card and must not run on an empty list.
    ASSERT_EQ(gift.heroCards.size(), 1u);
    EXPECT_EQ(gift.heroCards[0].id, 0) << "a new player owns the starter alone";
    EXPECT_EQ(gift.heroCards[0].amount, 8);
    const auto heroes = Loaded().dataLoadedScene.dtPlayerHero;
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_EQ(heroes[0].cards, 8);
}

TEST_F(AdVideos, AGiftTheServerCannotPayIsRefusedAndUncounted) {
    EXPECT_EQ(ErrorName(Claim(kAvatar, kNormal)), "noSuchGift");
    EXPECT_EQ(ErrorName(Claim(kTicket, kNormal)), "noSuchGift");
    // A coin gift is payable, as the other tests show, so this error comes from the unknown
    // rewardType 7.
    EXPECT_EQ(ErrorName(Claim(kCoin, 7)), "badAttributes");
    EXPECT_EQ(Loaded().dataLoadedScene.dtDataKey.curTimeWatchVideosInHome, 0);
    EXPECT_EQ(Held().coin, 0);
}

}  // namespace
}  // namespace Server
