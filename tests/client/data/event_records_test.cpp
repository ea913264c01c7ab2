/*
 * Checks the records kept for special events: tier items, battle box contents, and the histories
 * that change after each battle. A history's UpdateHistory writes to its own counters and also to
 * the ApplicationUser it is given, so the event tests read both sides after a battle. Holder
 * supplies a new user and a shortcut to its main player.
 */
#include <gtest/gtest.h>

#include <memory>

#include "client/data/player/account/application_user.h"
#include "client/data/player/records/event_records.h"

using namespace Game;

TEST(TierItem, TierIdFromTheKey) {
    DTTierItemModel item;
    item.key = "12_4";
    // The number before the underscore is the tier. When that part is not a number, as in x_4, the
    // stored tierId is used, here 7.
    EXPECT_EQ(item.TierId(), 12);
    DTTierItemModel bad;
    bad.key = "x_4";
    bad.tierId = 7;
    EXPECT_EQ(bad.TierId(), 7);
    item.SoldOut();
    EXPECT_FALSE(item.CanCollect());
    item.DoUnlock();
    EXPECT_TRUE(item.CanCollect());
}

TEST(BattleBox, ListsThePartsOfAtLeastOne) {
    DTBattleBoxModel box;
    box.coin = 10;
    // Hero 8 has zero cards and must be left out of the list, as are the other kinds of content
    // that the box does not set.
    box.heroCards = {{7, 3}, {8, 0}};
    EXPECT_EQ(box.GetListItem(),
              (std::vector<CollectedItem>{{TypeItemInGame::COIN, 0, 10}, {TypeItemInGame::HERO_CARD, 7, 3}}));
}

namespace {
// The player reference is bound from user, so user must stay declared first: members are
// initialised in declaration order. A copied Holder would still refer to the first one's player.
struct Holder {
    ApplicationUser user{[] { return 0.0; }, Rules::ProfileLevels{}};
    MainPlayer& player = user.GetMainPlayer();
};
}  // namespace

TEST(EventHistory, ESportStreaksAndPoints) {
    Holder h;
    DTESportEventHistory history("e1", "g1", 2);
    EXPECT_EQ(history.finalRanking, -1);
    h.player.totalTrophieMax = 500;
    BattleEndRewards win{10, 0, 0}, lose{-30, 0, 0};
    struct Step {
        BattleEndResult result;
        int32_t streak, points;
    };
    // Each win adds the current streak to the points: 1, then 1 + 2 = 3. A defeat does not
    // subtract from that but sets both to -1, and a draw sets both to 0.
    for (auto s : {Step{BattleEndResult::WIN, 1, 1}, Step{BattleEndResult::WIN, 2, 3},
                   Step{BattleEndResult::LOSE, -1, -1}, Step{BattleEndResult::DRAW, 0, 0}}) {
        // Trophies run 10, 20, 0, 10: the defeat's -30 would give -10 and is held at zero, and the
        // draw is passed the win reward. The player's event trophies follow as 510, 520, 500, 510.
        history.UpdateHistory(s.result, h.user, s.result == BattleEndResult::LOSE ? &lose : &win);
        EXPECT_EQ(history.currentWinStreak, s.streak);
        EXPECT_EQ(history.currentWinPoint, s.points);
        // Special-event matchmaking goes by the player's best trophies and the event's own.
        EXPECT_EQ(h.player.currentEventTrophy, 500 + history.trophy);
        EXPECT_EQ(h.player.currentEventWinPoint, s.points);
    }
    EXPECT_EQ(history.trophy, 10) << "trophies never go below zero";
    // Had this win been counted, the battle count would be 5 and the points 1.
    history.UpdateHistory(BattleEndResult::WIN, h.user, nullptr);
    EXPECT_EQ(history.battleCount, 4);
    EXPECT_EQ(h.player.currentEventWinPoint, 0) << "a battle without its reward changes nothing";
}

TEST(EventHistory, HeroChallengeMarksAndTheEndOfARound) {
    Holder h;
    DTHeroChallengeEventHistory history;
    history.UpdateHistory(BattleEndResult::WIN, h.user, nullptr);
    history.UpdateHistory(BattleEndResult::WIN, h.user, nullptr);
    EXPECT_EQ(history.rewardClaimingProgress[0], 0);
    EXPECT_TRUE(history.MeetRewardedCondition());

    DTHeroChallengeEventHistory claimed;
    claimed.winCount = 1;
    // This mark is already 1 when the second win arrives. The update must not set it back to 0,
    // the value seen above after two wins, or the reward could be claimed again.
    claimed.rewardClaimingProgress[0] = 1;
    claimed.UpdateHistory(BattleEndResult::WIN, h.user, nullptr);
    EXPECT_EQ(claimed.rewardClaimingProgress[0], 1);
    // A hero challenge counts the battle even with a null reward, unlike the history in the test
    // above.
    EXPECT_EQ(claimed.battleCount, 1);
    EXPECT_FALSE(h.user.hasJustEndedEventRound);

    // Three defeats without a win end the round: the player leaves the event, and the home screen is told.
    auto losing = std::make_shared<DTHeroChallengeEventHistory>("h1", "g1", EventHeroAndSkillRestrictionType::TANK_2);
    h.player.listCurrentlyJoinedEvents = std::vector<std::string>{"e1", "h1"};
    h.player.listCurrentlyJoinedHeroChallengeData = std::vector<std::shared_ptr<DTHeroChallengeEventHistory>>{losing};
    // Builds the lookup by event id from the lists assigned just above, so it has to run after
    // them.
    h.player.InitEventDataDict();
    losing->UpdateHistory(BattleEndResult::LOSE, h.user, nullptr);
    losing->UpdateHistory(BattleEndResult::LOSE, h.user, nullptr);
    EXPECT_FALSE(h.user.hasJustEndedEventRound);
    EXPECT_TRUE(h.player.eventsDataDict.contains("h1"));
    // The third defeat triggers the end of the round. The event leaves both the joined list and
    // the lookup, while e1 stays; losing can still be read because the test holds its own shared
    // pointer.
    losing->UpdateHistory(BattleEndResult::LOSE, h.user, nullptr);
    EXPECT_EQ(losing->loseCount, 3);
    EXPECT_TRUE(h.user.hasJustEndedEventRound);
    EXPECT_EQ(h.player.listCurrentlyJoinedEvents, (std::vector<std::string>{"e1"}));
    EXPECT_FALSE(h.player.eventsDataDict.contains("h1"));
}
