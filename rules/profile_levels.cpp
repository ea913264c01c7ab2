/*
 * Loads the level table and answers from it. FromJson parses the text and hands the rows to
 * FromRows, which refuses a table whose levels do not run from 1 without a gap; the lookups rest
 * on that, taking level n straight from index n - 1. AddLevels spends experience, and GiftOf then
 * prices the levels it gained.
 */
#include "rules/profile_levels.h"

#include <stdexcept>
#include <string>

#include "platform/base/json_mapping.h"

namespace Rules {

ProfileLevels ProfileLevels::FromJson(std::string_view text) {
    try {
        return FromRows(Base::ReadJson<ProfileLevelFile>(text).levels);
    } catch (const Base::JsonError& e) {
        throw std::runtime_error(std::string("profile level table: ") + e.what());
    }
}

ProfileLevels ProfileLevels::FromRows(std::vector<ProfileLevelRow> rows) {
    if (rows.empty()) throw std::runtime_error("profile level table: no rows");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Index i must hold level i + 1. A requirement of 0 is refused too, since ExpRequire
        // answers 0 for a level outside the table.
        if (rows[i].level != static_cast<int32_t>(i) + 1 || rows[i].expRequire <= 0) {
            throw std::runtime_error("profile level table: row " + std::to_string(i) + " must be level " +
                                     std::to_string(i + 1) + " with a positive requirement");
        }
        if (rows[i].pigKey < 0 || rows[i].battleKey < 0 || rows[i].dailyDeal < 0)
            throw std::runtime_error("profile level table: level " + std::to_string(i + 1) + " has a negative gift");
    }
    ProfileLevels levels;
    levels.rows_ = std::move(rows);
    return levels;
}

int32_t ProfileLevels::ExpRequire(int32_t level) const {
    if (level < 1 || level > Count()) return 0;
    return rows_[static_cast<std::size_t>(level - 1)].expRequire;
}

int32_t ProfileLevels::LevelOpening(FeatureID feature) const {
    for (const ProfileLevelRow& row : rows_)
        if (row.featureUnlockID == feature) return row.level;
    return 0;
}

int32_t ProfileLevels::AddLevels(int32_t& level, int32_t& exp) const {
    int32_t gained = 0;
    // With needs of 50 and 70 for levels 1 and 2, level 1 with 130 experience ends at level 3 with
    // 10 left and 2 gained. A level outside the table needs 0, which ends the loop at once.
    for (int32_t need = ExpRequire(level); level < Count() && need > 0 && exp >= need; need = ExpRequire(level)) {
        exp -= need;
        ++level;
        ++gained;
    }
    return gained;
}

LevelUpGift ProfileLevels::GiftOf(int32_t levelReached, int32_t levelsGained) const {
    if (levelsGained <= 0 || levelReached < 1 || levelReached > Count()) return {};
    const ProfileLevelRow& row = rows_[static_cast<std::size_t>(levelReached - 1)];
    // Two levels gained onto a row with 3 pigKey give 6, but its dailyDeal once.
    return {levelsGained * row.pigKey, levelsGained * row.battleKey, row.dailyDeal, row.featureUnlockID};
}

}  // namespace Rules
