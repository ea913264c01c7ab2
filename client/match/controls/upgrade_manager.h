// The stat-upgrade chooser: on each of the hero's level-ups it draws one of the stat items on offer
// (armour, speed, attack speed), applies it at once with a bonus line over the hero, and drops an item from
// the offer once it has been raised past level 4. Nothing in a match starts it, so it never reaches the
// simulation; its rules are kept here with the button texts it shows. Also here: the arrow-key walk through
// a list of buttons, and the highlight's glide to the middle of the emote popup.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace Game {

// The upgrades a hero is given: a point spent on a skill button (the fury, skill 1, skill 2; the match's upgrade
// button codes follow their order) or a stat item; None is no upgrade.
enum class StatUpgradeType : int32_t {
    None = 0,
    UpFury = 1,
    UpSkill1 = 2,
    UpSkill2 = 3,
    UpArmor = 4,
    UpSpeed = 5,
    UpAtk = 6
};

// The skill-button upgrade of button 0 (the fury), 1 or 2.
constexpr StatUpgradeType SkillUpgradeOf(int button) {
    return static_cast<StatUpgradeType>(static_cast<int32_t>(StatUpgradeType::UpFury) + button);
}

struct ItemLevelConfig {
    StatUpgradeType type = StatUpgradeType::UpArmor;
    int32_t currentLevelOfItem = 1;
    float values = 0.0f;  // the bonus as a share: 0.05 is 5 %

    // "Armor", "Speed up", "Atk speed"; empty for a type outside them.
    std::string GetName() const;
    float GetValuesBonus() const { return values; }
    // The button's bonus text: "+5%" for 0.05, to two decimals at most.
    std::string BonusText() const;
};

class UpgradeManager {
public:
    static constexpr int kLeavesAfterLevel = 4;

    // The items on offer, shuffled by `shuffle`; `showBonus` shows a line over the hero.
    void Initiate(std::vector<ItemLevelConfig> items, std::function<void(std::vector<ItemLevelConfig>&)> shuffle,
                  std::function<void(const std::string&)> showBonus);
    // A level-up of the hero, who is now at `heroLevel`: one item is drawn and applied.
    void HandleLevelUp(int heroLevel);
    const std::vector<ItemLevelConfig>& Offer() const { return listItemLevelupConfig; }

private:
    void CallBackClickUpgrade(size_t item, int heroLevel);

    std::vector<ItemLevelConfig> listItemLevelupConfig;
    std::function<void(std::vector<ItemLevelConfig>&)> shuffle_;
    std::function<void(const std::string&)> showBonus_;
    int clickedCount = 1;
};

// Up and down arrows walk a list of `count` buttons, held at both ends; the list scrolls to keep the chosen
// one in view (1 at the top, 0 at the bottom), easing there at frame time / lerpTime a frame.
class ButtonSelectionController {
public:
    ButtonSelectionController(int count, int index, float lerpTime);
    void Step(bool up, bool down, float deltaTime);
    int Index() const { return m_index; }
    float Target() const { return m_verticalPosition; }
    float Scroll() const { return scroll_; }

private:
    int m_index = 0;
    int maxSize = 0;
    float m_lerpTime = 0.1f;
    float m_verticalPosition = 1.0f;
    float scroll_ = 1.0f;
};

// The highlight's glide from where it was picked to the popup's middle over `seconds`, on the smootherstep
// curve s(t) = t^3 (t (6 t - 15) + 10).
glm::vec3 GlideToMiddle(glm::vec3 start, glm::vec3 middle, float elapsed, float seconds);

}  // namespace Game
