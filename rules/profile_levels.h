// The player's profile levels: the experience each level needs, one row per level from 1, read from the
// content tables. The last row is the top level.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/fields.h"

namespace Rules {

struct ProfileLevelRow {
    int32_t level = 0;
    int32_t expRequire = 0;
};

BOOST_DESCRIBE_STRUCT(ProfileLevelRow, (), (level, expRequire))

struct ProfileLevelFile {
    std::vector<ProfileLevelRow> levels;
};
BOOST_DESCRIBE_STRUCT(ProfileLevelFile, (), (levels))

class ProfileLevels {
public:
    // Throws std::runtime_error naming the fault: rows must run 1, 2, 3 ... with a positive requirement.
    static ProfileLevels FromJson(std::string_view text);
    static ProfileLevels FromRows(std::vector<ProfileLevelRow> rows);

    int32_t Count() const { return static_cast<int32_t>(rows_.size()); }
    // The experience to reach the next level from this one; 0 for a level outside the table.
    int32_t ExpRequire(int32_t level) const;

private:
    std::vector<ProfileLevelRow> rows_;
};

}  // namespace Rules
