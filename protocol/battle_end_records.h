// The battle-end report and its reply. "BattleEndNew2" carries the client's own log of the match; the server pays
// by what it verified itself and answers with the reward it paid. "LBTrackBattleEndEvent" names the titles the
// client saw the player earn (MVP, triple and mega kill), which the server counts only as far as the verified
// match allows, and "LBTrackBattleEndLike" the likes the player's card took.
#pragma once

#include <cstdint>

#include "platform/base/fields.h"
#include "protocol/player_records.h"

namespace Protocol {

struct BattleEndAttributes {
    BattleLogModel data;
    int32_t heroId = 0;
    int32_t s1 = 0;
    int32_t s2 = 0;
};
BOOST_DESCRIBE_STRUCT(BattleEndAttributes, (), (data, heroId, s1, s2))

// The reply's script data, which the client keeps as what the battle gave.
struct RewardBattleEnd {
    int32_t result = 0;
    int32_t exp = 0;
    bool isDoubleExp = false;
    int32_t trophieChange = 0;
    int32_t battleKey = 0;
    bool isDoubleKey = false;
    int32_t battleKeyHero = 0;
    int32_t battleKeyDevision = 0;
    int32_t battleKeyRank = 0;
    int32_t seasonPoint = 0;
    bool isDoubleSeasonPoint = false;
    int32_t newHeroSeasonRequire = 0;
    int32_t pigKey = 0;
    int32_t glory = 0;
    bool isDoubleGlory = false;
    // The player's trophies after the battle; after a special event's battle, the event trophies it moved, signed.
    int32_t trophy = 0;
    // The keys of the level-up gift the battle's experience earned, paid with it.
    int32_t levelUpBattleKey = 0;
    int32_t levelUpPigKey = 0;

    int32_t TotalBattleKey() const { return battleKey + battleKeyHero + battleKeyDevision + battleKeyRank; }
    bool HasAny() const {
        return glory > 0 || exp > 0 || battleKey > 0 || battleKeyDevision > 0 || battleKeyHero > 0 || pigKey > 0;
    }
    friend bool operator==(const RewardBattleEnd&, const RewardBattleEnd&) = default;
};
BOOST_DESCRIBE_STRUCT(RewardBattleEnd, (),
                      (result, exp, isDoubleExp, trophieChange, battleKey, isDoubleKey, battleKeyHero,
                       battleKeyDevision, battleKeyRank, seasonPoint, isDoubleSeasonPoint, newHeroSeasonRequire, pigKey,
                       glory, isDoubleGlory, trophy, levelUpBattleKey, levelUpPigKey))

struct LeaderboardTrackingModel {
    int32_t like = 0;
    int32_t mvp = 0;
    int32_t triple = 0;
    int32_t mega = 0;
};
BOOST_DESCRIBE_STRUCT(LeaderboardTrackingModel, (), (like, mvp, triple, mega))

struct BattleEndTrackingAttributes {
    LeaderboardTrackingModel data;
};
BOOST_DESCRIBE_STRUCT(BattleEndTrackingAttributes, (), (data))

// "LBTrackBattleEndLike": the likes the player's own result card took; the reply holds the likes counted.
struct BattleEndLikeAttributes {
    int32_t like = 0;
};
BOOST_DESCRIBE_STRUCT(BattleEndLikeAttributes, (), (like))

}  // namespace Protocol
