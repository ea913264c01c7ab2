/*
 * Checks the coins paid for forced adverts, from the formula up to a client's ClaimForceReward
 * request. The tests set level and battles directly in player_profiles instead of playing matches,
 * then claim and compare the coins paid with the stored balance. Claims within a test build on
 * each other, because a payment sets the battle count from which the next two matches are
 * measured.
 */
#include "server/backend/ads/ad_rewards.h"

#include <gtest/gtest.h>

#include "protocol/ad_records.h"
#include "protocol/records.h"
#include "server/backend/config/remote_config.h"
#include "tests/server/backend/backend_support.h"

namespace Server {
namespace {

using Message = std::variant<Protocol::Reply, Protocol::Push>;

class ForcedAdRewards : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the client is already connected when it
    // logs in.
    ForcedAdRewards() { id = backend.LogIn(*client, "dev-a").Find("userId")->AsString(); }

    void SetProfile(int64_t level, int64_t battles) {
        backend.store->Run([&](Transaction& tx) {
            tx.Execute("UPDATE player_profiles SET level = ?, battles = ? WHERE player_id = ?", {level, battles, id});
        });
    }
    int64_t Coins() {
        int64_t coins = 0;
        backend.store->Run([&](Transaction& tx) {
            coins = tx.Query("SELECT coin FROM player_profiles WHERE player_id = ?", {id})[0].Int(0);
        });
        return coins;
    }
    // The coins paid; -1 for a refusal.
    int32_t Claim(const std::string& grantKey) {
        backend.clock.Advance(50);
        backend.Send(*client,
                     R"({"id": 7, "key": "ClaimForceReward", "grantKey": ")" + grantKey + R"(", "attributes": {}})");
        // Pushes may arrive among the messages and are skipped; the first reply decides. A missing
        // reply also returns -1, but fails the test so that it cannot pass for a refusal.
        for (auto& message : backend.Take(*client)) {
            if (!std::holds_alternative<Protocol::Reply>(message)) continue;
            if (!ErrorName(message).empty()) return -1;
            return Protocol::ReadRecord<Protocol::ClaimForceRewardReply>(ScriptData(message)).coin;
        }
        ADD_FAILURE() << "no reply";
        return -1;
    }

    BackendHarness backend;
    // Must stay below backend, which its initialiser uses; members are built in declaration order
    // and destroyed in reverse.
    std::unique_ptr<BackendHarness::Client> client = backend.Connect();
    std::string id;
};

// The base of the setting and a tenth of the level, once every two matches from the threshold on; a resent frame
// is answered as before and pays nothing.
TEST_F(ForcedAdRewards, TheCoinsComeOnceEveryTwoMatchesPastTheThreshold) {
    // The tenth is an integer division: 25 / 10 gives 2 and so 12 coins, while 9 / 10 gives 0 and
    // leaves the base of 10.
    EXPECT_EQ(Protocol::ForceRewardCoins(10, 25), 12);
    EXPECT_EQ(Protocol::ForceRewardCoins(10, 9), 10);
    SetProfile(25, 6);
    const int64_t start = Coins();
    EXPECT_EQ(Claim("a"), -1) << "6 battles are not past the threshold of 6";
    SetProfile(25, 7);
    EXPECT_EQ(Claim("b"), 12);
    EXPECT_EQ(Claim("b"), 12) << "the same frame again";
    EXPECT_EQ(Coins(), start + 12);
    EXPECT_EQ(Claim("c"), -1) << "no match since";
    SetProfile(25, 8);
    EXPECT_EQ(Claim("d"), -1) << "one match since";
    SetProfile(31, 9);
    // Paid at 7 battles, so 9 is the first count two matches on; level 31 gives 10 + 3.
    EXPECT_EQ(Claim("e"), 13);
    // 12 and 13 make 25; the resent "b" is not in the sum.
    EXPECT_EQ(Coins(), start + 25);
}

// The operator's remote setting decides: forced adverts off pay nothing, another base pays that.
TEST_F(ForcedAdRewards, TheRemoteSettingSwitchesThemOffOrChangesTheBase) {
    SetProfile(10, 20);
    backend.store->Run([](Transaction& tx) {
        SetRemoteValue(tx, "forceRewardedVideoSetting", R"({"isUseForceAds": 0, "coinEarnFromForce": 10})");
    });
    EXPECT_EQ(Claim("a"), -1);
    backend.store->Run([](Transaction& tx) {
        SetRemoteValue(tx, "forceRewardedVideoSetting",
                       R"({"isUseForceAds": 1, "coinEarnFromForce": 40, "thresholdMinBattleShowForce": 30})");
    });
    EXPECT_EQ(Claim("b"), -1) << "20 battles are below the raised threshold";
    SetProfile(10, 31);
    // 31 is past the threshold of 30, and level 10 adds 1 to the base of 40.
    EXPECT_EQ(Claim("c"), 41);
}

}  // namespace
}  // namespace Server
