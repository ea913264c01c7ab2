// Reply records with rules of their own: battle-pass tier items, the content of a box and the player's history
// in a special event (e-sports rounds score trophies and win points; hero challenges count wins up to twelve and
// end after three defeats without a win).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "client/data/player/player_info.h"
#include "client/data/player/reply_records.h"
#include "client/data/save/hero_choices.h"

namespace Game {

// Item types of rewards and shop items, by number.
enum class TypeItemInGame : int32_t {
    COIN = 0,
    GEM = 1,
    TICKET = 2,
    HERO_CARD = 3,
    SKILL_CARD = 4,
    BATTLE_BOX = 5,
    PIGG_BOX = 6,
    AVATAR = 8,
    Battle_Key_Boost = 9,
    Season_Point_Boost = 10,
    Battle_EXP_Boost = 11,
    SPACE_SHIP = 12,
    AVATAR_FRAME = 13,
    Battle_Key = 15,
    Pig_Key = 16,
    Quest_Boost = 500,
    Glory_Boost = 501
};
// A number that names one of the item types above.
bool IsItemType(int32_t value);

struct CollectedItem {
    TypeItemInGame type = TypeItemInGame::COIN;
    int32_t itemId = 0;
    int32_t quantity = 0;
    friend bool operator==(const CollectedItem&, const CollectedItem&) = default;
};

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

struct BoxParams {
    int32_t id = 0;
    int32_t amount = 0;
};
BOOST_DESCRIBE_STRUCT(BoxParams, (), (id, amount))

struct DTBattleBoxModel {
    bool isNull = false;
    int32_t coin = 0, gem = 0, ticket = 0, bkBoost = 0, expBoost = 0, spBoost = 0, questBoost = 0, gloryBoost = 0;
    std::vector<BoxParams> heroCards, skillCards;
    BoxParams avatar, avatarFrame, ship;

    // One entry for each part of at least one: currencies and boosts, then cards, avatar, frame and ship.
    std::vector<CollectedItem> GetListItem() const;
};
BOOST_DESCRIBE_STRUCT(DTBattleBoxModel, (),
                      (isNull, coin, gem, ticket, bkBoost, expBoost, spBoost, questBoost, gloryBoost, heroCards,
                       skillCards, avatar, avatarFrame, ship))

struct DTESportEventHistory {
    std::string eventId, eventGeneratorId;
    int32_t mode = 0;
    int32_t battleCount = 0;
    int32_t currentWSMatching = 0;
    bool rewardsClaimed = false;
    int32_t trophy = 0;
    int32_t currentWinStreak = 0;
    int32_t currentWinPoint = 0;
    int32_t finalRanking = -1;

    // The reward of the result comes from the event's configuration; without one nothing changes (logged). The
    // player's event trophies and win points, which special-event matchmaking goes by, follow.
    void UpdateHistory(BattleEndResult result, const BattleEndRewards* reward, PlayerInfo& player);
};

struct DTHeroChallengeEventHistory {
    static constexpr int REWARDS_PROGRESS_CHECKPOINTS_COUNT = 6;
    std::string eventId, eventGeneratorId;
    int32_t heroChallengeTypeId = 0;
    int32_t battleCount = 0;
    int32_t currentWSMatching = 0;
    int32_t winCount = 0;
    int32_t loseCount = 0;
    // -1 before a mark is reached, 0 reached, 1 claimed.
    std::array<int32_t, REWARDS_PROGRESS_CHECKPOINTS_COUNT> rewardClaimingProgress{-1, -1, -1, -1, -1, -1};

    bool MeetRewardedCondition() const { return winCount > 1; }
    // True when the result ended the round (three defeats and no win): the caller leaves the event.
    bool UpdateHistory(BattleEndResult result);
};

}  // namespace Game
