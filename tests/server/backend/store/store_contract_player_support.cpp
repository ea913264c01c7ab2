// The store suite on the player's data: the same rows and the same answers from every store.
#include <string>
#include <vector>

#include "server/backend/accounts/players.h"
#include "server/backend/player/player_store.h"
#include "tests/server/backend/store/store_contract.h"

namespace Server {
namespace {

// Logs in with a device name built from a new id, so each call yields a player of its own. `Run`
// returns only after the work has finished, which is why `id` can be read right away.
std::string NewPlayer(Store& store) {
    std::string id;
    store.Run([&](Transaction& tx) { id = LogInByDevice(tx, "device-" + NewPlayerId(), 1000).PlayerId; });
    return id;
}

}  // namespace

TEST_P(StoreContract, PlayerDataKeepsItsRowsAndSpendsNoGemTwice) {
    auto store = Open();
    const std::string player = NewPlayer(*store);
    store->Run([&](Transaction& tx) {
        EXPECT_EQ(ReadHeroes(tx, player).size(), 1u);
        EXPECT_EQ(ReadSkills(tx, player).size(), 2u);
        EXPECT_EQ(ReadHeroes(tx, player).size(), 1u) << "the starter is seeded once";
        Credit(tx, player, 100, 50);
        AddItem(tx, player, Rules::ProfileItemType::SHIP, 202);
        // The same ship is added a second time on purpose; the list read below must hold 202 once.
        AddItem(tx, player, Rules::ProfileItemType::SHIP, 202);
        AddSkin(tx, player, 1);
        WriteWorn(tx, player, {4, 2, 202, {11, 17}});
        // Offered in the reverse of the expected order, so returning s1 first cannot come from
        // insertion order.
        OfferSeasonReward(tx, player, {"s2", 10, 1, 2000});
        OfferSeasonReward(tx, player, {"s1", 20, 2, 1000});
    });
    // A second work, so the checks read what the first one committed.
    store->Run([&](Transaction& tx) {
        // Spends exactly the 50 credited. The next attempt must be refused and leave the balance
        // at 0, not -1.
        EXPECT_TRUE(SpendGems(tx, player, 50));
        EXPECT_FALSE(SpendGems(tx, player, 1)) << "no gem is left";
        EXPECT_EQ(ReadBalances(tx, player).coin, 100);
        EXPECT_EQ(ReadBalances(tx, player).gem, 0);
        EXPECT_EQ(ReadItems(tx, player).listShip, (std::vector<int32_t>{202}));
        EXPECT_TRUE(OwnsItem(tx, player, Rules::ProfileItemType::SHIP, 202));
        EXPECT_FALSE(OwnsItem(tx, player, Rules::ProfileItemType::AVATAR, 202));
        // Skin 1 was added above; skin 0 came with the starter hero.
        EXPECT_EQ(ReadHeroes(tx, player)[0].listSkin, (std::vector<int32_t>{0, 1}));
        const WornItems worn = ReadWorn(tx, player);
        EXPECT_EQ(worn.ship, 202);
        EXPECT_EQ(worn.emotes, (std::vector<int32_t>{11, 17}));
        auto pending = PendingSeasonReward(tx, player);
        ASSERT_TRUE(pending);
        EXPECT_EQ(pending->SeasonId, "s1") << "the oldest season first";
        MarkSeasonRewardClaimed(tx, player, "s1", 3000);
        EXPECT_EQ(PendingSeasonReward(tx, player)->SeasonId, "s2");
        // The player already has 100 coins, so the sum would be 2147483747, past the 32-bit
        // maximum. It must throw instead of wrapping. The exception is caught inside the work, so
        // the work itself still ends normally.
        EXPECT_THROW(Credit(tx, player, 2147483647, 0), std::overflow_error);
    });
}

}  // namespace Server
