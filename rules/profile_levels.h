// The player's profile levels: the experience each level needs, the feature a level opens and the gift of
// reaching it, one row per level from 1, read from the content tables. The last row is the top level.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/enum_names.h"
#include "platform/base/fields.h"

namespace Rules {

// The menu features a profile level opens; there is no 10.
enum class FeatureID : int32_t {
    NONE = -1,
    GIFT = 0,
    ACHIVEMENT = 1,
    LEADERBOARD = 2,
    CHAT = 3,
    SOCIAL = 4,
    SHOP = 5,
    GAME_MODE = 6,
    DAILY_QUEST = 7,
    SPECIAL_EVENT = 8,
    JOIN_CLAN = 9,
    CLUB_ROYALE = 11,
    LUCKY_SPIN = 12,
    CREATE_GUILD = 13,
    KING_MODE = 14,
    SURVIVAL_MODE = 15,
};
BOOST_DESCRIBE_ENUM(FeatureID, NONE, GIFT, ACHIVEMENT, LEADERBOARD, CHAT, SOCIAL, SHOP, GAME_MODE, DAILY_QUEST,
                    SPECIAL_EVENT, JOIN_CLAN, CLUB_ROYALE, LUCKY_SPIN, CREATE_GUILD, KING_MODE, SURVIVAL_MODE)

struct ProfileLevelRow {
    int32_t level = 0;
    int32_t expRequire = 0;
    FeatureID featureUnlockID = FeatureID::NONE;
    // The gift of reaching this level: keys for each level gained, and the daily deal it offers.
    int32_t pigKey = 0;
    int32_t battleKey = 0;
    int32_t dailyDeal = 0;
};

BOOST_DESCRIBE_STRUCT(ProfileLevelRow, (), (level, expRequire, featureUnlockID, pigKey, battleKey, dailyDeal))

// What a level-up gives: the keys of every level gained, by the row of the level reached.
struct LevelUpGift {
    int32_t pigKey = 0;
    int32_t battleKey = 0;
    int32_t dailyDeal = 0;
    FeatureID featureUnlock = FeatureID::NONE;
    friend bool operator==(const LevelUpGift&, const LevelUpGift&) = default;
};

struct ProfileLevelFile {
    std::vector<ProfileLevelRow> levels;
};
BOOST_DESCRIBE_STRUCT(ProfileLevelFile, (), (levels))

class ProfileLevels {
public:
    // Throws std::runtime_error naming the fault: rows must run 1, 2, 3 ... with a positive requirement and no
    // negative gift.
    static ProfileLevels FromJson(std::string_view text);
    static ProfileLevels FromRows(std::vector<ProfileLevelRow> rows);

    int32_t Count() const { return static_cast<int32_t>(rows_.size()); }
    // Every row, level 1 first.
    const std::vector<ProfileLevelRow>& Rows() const { return rows_; }
    // The experience to reach the next level from this one; 0 for a level outside the table.
    int32_t ExpRequire(int32_t level) const;
    // The level whose row opens the feature; 0 when no row does.
    int32_t LevelOpening(FeatureID feature) const;
    // Experience that reaches a level's requirement raises the level, each level taking its requirement from
    // it, up to the top level, where the experience stays whole. Answers the levels gained.
    int32_t AddLevels(int32_t& level, int32_t& exp) const;
    // The gift of `levelsGained` levels ending at `levelReached`: that row's keys once a level gained, its daily
    // deal and feature once. Nothing for no level gained or a level outside the table.
    LevelUpGift GiftOf(int32_t levelReached, int32_t levelsGained) const;

private:
    std::vector<ProfileLevelRow> rows_;
};

}  // namespace Rules
