/*
 * Derives a bot's levels from its star total by integer steps, and finds the peak levels by
 * walking the whole range through that formula.
 */
#include "rules/bot_rows.h"

#include <algorithm>

namespace Rules {

BotRow BotRowOfStars(int32_t stars) {
    const int32_t s = std::clamp(stars, kBotMinStars, kBotMaxStars);
    // A level rises after a full step: 16 stars give hero level 1, 17 give 2, and 130 give 9, 5
    // and 4.
    return {
        .stars = s, .heroLevel = 1 + (s - 1) / 16, .skill1Level = 1 + (s - 1) / 30, .skill2Level = 1 + (s - 1) / 33};
}

BotRow BotTopLevels() {
    BotRow top{.stars = kBotMaxStars, .heroLevel = 0, .skill1Level = 0, .skill2Level = 0};
    for (int32_t stars = kBotMinStars; stars <= kBotMaxStars; ++stars) {
        const BotRow row = BotRowOfStars(stars);
        top.heroLevel = std::max(top.heroLevel, row.heroLevel);
        top.skill1Level = std::max(top.skill1Level, row.skill1Level);
        top.skill2Level = std::max(top.skill2Level, row.skill2Level);
    }
    return top;
}

}  // namespace Rules
