// Reply records with rules of their own: battle-pass tier items, the content of a box, the special events on
// the calendar and the player's history in one (e-sports rounds score trophies and win points; hero challenges
// count wins up to twelve and end after three defeats without a win).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/data/player/records/reply_records.h"
#include "client/data/save/hero_choices.h"
#include "client/data/shop/item_type.h"

namespace Game {

class ApplicationUser;

struct CollectedItem {
    TypeItemInGame type = TypeItemInGame::COIN;
    int32_t itemId = 0;
    int32_t quantity = 0;
    friend bool operator==(const CollectedItem&, const CollectedItem&) = default;
};
BOOST_DESCRIBE_STRUCT(CollectedItem, (), (type, itemId, quantity))

struct DTTierItemModel {
    int32_t typeId = 0;
    int32_t quantity = 0;
    std::string key;
    int32_t itemId = 0;
    int32_t rareId = 0;
    bool isSpecial = false;
    bool canCollected = false;
    bool isSoldOut = false;
    bool isFreeItem = false;
    int32_t tierId = 0;

    bool IsActive() const { return !key.empty(); }
    bool CanGetCollect() const { return !isSoldOut && !key.empty(); }
    bool CanCollect() const { return !isSoldOut && canCollected && !key.empty(); }
    void DoUnlock() { canCollected = true, isSoldOut = false; }
    void SoldOut() { canCollected = false, isSoldOut = true; }
    // The number before the first '_' of the key (stored), or the stored number when the key has none.
    int32_t TierId();
};
BOOST_DESCRIBE_STRUCT(DTTierItemModel, (),
                      (typeId, quantity, key, itemId, rareId, isSpecial, canCollected, isSoldOut, isFreeItem, tierId))

using Protocol::BoxParams;

// A box's content with the list the reward popups show.
struct DTBattleBoxModel : Protocol::DTBattleBoxModel {
    // One entry for each part of at least one: currencies and boosts, then cards, avatar, frame and ship.
    std::vector<CollectedItem> GetListItem() const;
};
BOOST_DESCRIBE_STRUCT(DTBattleBoxModel, (Protocol::DTBattleBoxModel), ())

// The player's record in one special event, with the rewards it brought.
struct DTSpecialEventHistory {
    DTSpecialEventHistory() = default;
    DTSpecialEventHistory(std::string event, std::string generator)
        : eventId(std::move(event)), eventGeneratorId(std::move(generator)) {}
    DTSpecialEventHistory(const DTSpecialEventHistory&) = default;
    DTSpecialEventHistory& operator=(const DTSpecialEventHistory&) = default;
    virtual ~DTSpecialEventHistory() = default;

    std::string eventId, eventGeneratorId;
    int32_t battleCount = 0;
    // The matchmaking streak counter of the event's battles.
    int32_t currentWSMatching = 0;
    std::vector<CollectedItem> rewards;
    bool rewardsClaimed = false;

    // An event battle's result on the record, on the holder's main player and, when the round ended, on the
    // holder. `esportReward` is the result's reward from the e-sports event's configuration, none without one.
    virtual void UpdateHistory(BattleEndResult result, ApplicationUser& user, const BattleEndRewards* esportReward) = 0;
    virtual bool MeetRewardedCondition() const = 0;
};
BOOST_DESCRIBE_STRUCT(DTSpecialEventHistory, (),
                      (eventId, eventGeneratorId, battleCount, currentWSMatching, rewards, rewardsClaimed))

struct DTESportEventHistory : DTSpecialEventHistory {
    DTESportEventHistory() = default;
    DTESportEventHistory(std::string event, std::string generator, int32_t eventMode)
        : DTSpecialEventHistory(std::move(event), std::move(generator)), mode(eventMode) {}

    int32_t mode = 0;
    int32_t trophy = 0;
    int32_t currentWinStreak = 0;
    int32_t currentWinPoint = 0;
    int32_t finalRanking = -1;

    // Without the result's reward nothing changes (logged). The main player's event trophies and win points,
    // which special-event matchmaking goes by, follow.
    void UpdateHistory(BattleEndResult result, ApplicationUser& user, const BattleEndRewards* esportReward) override;
    bool MeetRewardedCondition() const override { return true; }
};
BOOST_DESCRIBE_STRUCT(DTESportEventHistory, (DTSpecialEventHistory),
                      (mode, trophy, currentWinStreak, currentWinPoint, finalRanking))

struct DTHeroChallengeEventHistory : DTSpecialEventHistory {
    static constexpr int REWARDS_PROGRESS_CHECKPOINTS_COUNT = 6;

    DTHeroChallengeEventHistory() = default;
    DTHeroChallengeEventHistory(std::string event, std::string generator, EventHeroAndSkillRestrictionType type)
        : DTSpecialEventHistory(std::move(event), std::move(generator)), heroChallengeTypeId(type) {}

    int32_t winCount = 0;
    int32_t loseCount = 0;
    EventHeroAndSkillRestrictionType heroChallengeTypeId = EventHeroAndSkillRestrictionType::NONE;
    // -1 before a mark is reached, 0 reached, 1 claimed.
    std::array<int32_t, REWARDS_PROGRESS_CHECKPOINTS_COUNT> rewardClaimingProgress{-1, -1, -1, -1, -1, -1};

    // Three defeats without a win end the round: the holder marks it for the home screen and the main player
    // leaves the event.
    void UpdateHistory(BattleEndResult result, ApplicationUser& user, const BattleEndRewards* esportReward) override;
    bool MeetRewardedCondition() const override { return winCount > 1; }
};
BOOST_DESCRIBE_STRUCT(DTHeroChallengeEventHistory, (DTSpecialEventHistory),
                      (winCount, loseCount, heroChallengeTypeId, rewardClaimingProgress))

}  // namespace Game
