// The levels a bot plays at, by the star total of its profile (1 to 130): newcomers' bots play level 1 heroes and
// skills, and by the top of the range they reach level 9 heroes with level 5 and 4 skills. The client's bot
// filling draws its bots from these rows; the server bounds a match's bots by them.
#pragma once

#include <cstdint>

namespace Rules {

inline constexpr int32_t kBotMinStars = 1;
inline constexpr int32_t kBotMaxStars = 130;

// A player with fewer battles than this plays alone against bots, and its bots follow the first battles' plan;
// past it, every bot it meets plays at least at the bronze level of the bots' brains.
inline constexpr int32_t kBattlesWithBotsOnly = 3;

struct BotRow {
    int32_t stars = kBotMinStars;  // the star total the row applies to
    int32_t heroLevel = 1;
    int32_t skill1Level = 1;
    int32_t skill2Level = 1;
};

// The row of a star total; a total outside 1 to 130 is taken to the nearer end.
BotRow BotRowOfStars(int32_t stars);
// The highest level any row gives the hero and each of the two skills.
BotRow BotTopLevels();

}  // namespace Rules
