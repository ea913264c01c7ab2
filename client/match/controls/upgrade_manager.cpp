/*
 * Runs a stat-item offer through level-ups, walks an eased button list and computes a glide point.
 * A level-up reshuffles the offer, raises its front item and passes index 0 to the click handler,
 * which shows the bonus, may erase the item and calls back into the level-up while its count
 * trails the hero's level. Initiate has to come first, because until then the offer is empty and a
 * level-up does nothing.
 */
#include "client/match/controls/upgrade_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/common.hpp>

namespace Game {

std::string ItemLevelConfig::GetName() const {
    switch (type) {
        case StatUpgradeType::UpArmor:
            return "Armor";
        case StatUpgradeType::UpSpeed:
            return "Speed up";
        case StatUpgradeType::UpAtk:
            return "Atk speed";
        default:
            break;
    }
    return "";
}

std::string ItemLevelConfig::BonusText() const {
    char text[32];
    // Rounding to hundredths of a percent first hides float noise: 0.05 becomes 500, then "5.00",
    // and 0.125 becomes "12.50". The two trims below turn these into "5" and "12.5"; a whole
    // "10.00" stops at the point and keeps its own zero.
    std::snprintf(text, sizeof text, "%.2f", std::round(static_cast<double>(values) * 10000.0) / 100.0);
    std::string number = text;
    while (!number.empty() && number.back() == '0') number.pop_back();
    if (!number.empty() && number.back() == '.') number.pop_back();
    return "+" + number + "%";
}

void UpgradeManager::Initiate(std::vector<ItemLevelConfig> items,
                              std::function<void(std::vector<ItemLevelConfig>&)> shuffle,
                              std::function<void(const std::string&)> showBonus) {
    listItemLevelupConfig = std::move(items);
    shuffle_ = std::move(shuffle);
    showBonus_ = std::move(showBonus);
    if (shuffle_) shuffle_(listItemLevelupConfig);
    clickedCount = 1;
}

void UpgradeManager::HandleLevelUp(int heroLevel) {
    if (listItemLevelupConfig.empty()) return;
    if (shuffle_) shuffle_(listItemLevelupConfig);
    // The first item is applied at once, as if its button had been pressed.
    listItemLevelupConfig.front().currentLevelOfItem += 1;
    CallBackClickUpgrade(0, heroLevel);
}

void UpgradeManager::CallBackClickUpgrade(size_t item, int heroLevel) {
    // The count starts at 1, so a first call at hero level 4 makes three draws, ending at 2, 3 and
    // 4.
    clickedCount += 1;
    const ItemLevelConfig& chosen = listItemLevelupConfig.at(item);
    if (showBonus_) showBonus_("+ " + chosen.BonusText().substr(1) + " " + chosen.GetName());
    // Erasing comes after the bonus line because chosen refers into the vector. An item starting
    // at level 1 leaves on its fourth draw, at level 5.
    if (chosen.currentLevelOfItem > kLeavesAfterLevel)
        listItemLevelupConfig.erase(listItemLevelupConfig.begin() + static_cast<std::ptrdiff_t>(item));
    // Level-ups that came faster than the chooser are caught up one after another.
    if (clickedCount < heroLevel) HandleLevelUp(heroLevel);
}

ButtonSelectionController::ButtonSelectionController(int count, int index, float lerpTime)
    : m_index(index), maxSize(std::max(0, count - 1)), m_lerpTime(lerpTime) {
    // Index 1 of five buttons gives 1 - 1/4 = 0.75. A list of one or none stays at 1, which avoids
    // dividing by zero.
    m_verticalPosition = maxSize > 0 ? 1.0f - static_cast<float>(m_index) / static_cast<float>(maxSize) : 1.0f;
    scroll_ = m_verticalPosition;
}

void ButtonSelectionController::Step(bool up, bool down, float deltaTime) {
    if (up != down) {
        m_index = std::clamp(m_index + (up ? -1 : 1), 0, maxSize);
        m_verticalPosition = maxSize > 0 ? 1.0f - static_cast<float>(m_index) / static_cast<float>(maxSize) : 1.0f;
    }
    // The cap at 1 makes a long frame land on the target instead of overshooting it.
    const float t = m_lerpTime > 0.0f ? std::min(1.0f, deltaTime / m_lerpTime) : 1.0f;
    scroll_ += (m_verticalPosition - scroll_) * t;
}

glm::vec3 GlideToMiddle(glm::vec3 start, glm::vec3 middle, float elapsed, float seconds) {
    // This also keeps the division below away from a zero duration.
    if (seconds <= 0.0f || elapsed >= seconds) return middle;
    const float t = std::max(0.0f, elapsed / seconds);
    const float s = t * t * t * (t * (6.0f * t - 15.0f) + 10.0f);
    return glm::mix(start, middle, s);
}

}  // namespace Game
