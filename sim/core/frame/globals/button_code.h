// The button code of a player's input: what the in-match controls pressed in
// one tick. The input carries it as a byte; codes without a name (7 to 9, 14
// and up) are pressed by nothing and do nothing beyond counting as input.
#pragma once

#include <cstdint>

namespace Lockstep {

enum class ButtonCode : uint8_t {
    None = 0,
    Fire = 1,        // aims while the point is "none", fires at the point otherwise
    CancelFire = 2,  // drops a charging shot
    Skill0 = 3,      // the fury button; Skill1 and Skill2 follow
    Skill1 = 4,
    Skill2 = 5,
    CancelSkills = 6,  // ends every skill in use that allows it
    UpgradeFury = 10,  // spends an upgrade point; UpgradeSkill1 and UpgradeSkill2 follow
    UpgradeSkill1 = 11,
    UpgradeSkill2 = 12,
    Communication = 13,  // an emote or ping; its id travels in the fire point
};

constexpr uint8_t CodeByte(ButtonCode code) { return static_cast<uint8_t>(code); }

// The code of skill button 0, 1 or 2, and back.
constexpr ButtonCode SkillButtonCode(int button) {
    return static_cast<ButtonCode>(CodeByte(ButtonCode::Skill0) + button);
}
constexpr int SkillButtonOf(ButtonCode code) { return CodeByte(code) - CodeByte(ButtonCode::Skill0); }

// The code of a skill-upgrade button of upgrade type 1 (fury), 2 or 3 (skill buttons 1 and 2).
constexpr ButtonCode UpgradeButtonCode(int upgradeType) {
    return static_cast<ButtonCode>(CodeByte(ButtonCode::UpgradeFury) - 1 + upgradeType);
}
// The skill button, 1 or 2, that UpgradeSkill1 or UpgradeSkill2 upgrades.
constexpr int UpgradedSkillButton(ButtonCode code) { return CodeByte(code) - CodeByte(ButtonCode::UpgradeFury); }

// Whether the code aims at the packed point (weapon and skill buttons).
constexpr bool ButtonUsesPoint(ButtonCode code) {
    return code == ButtonCode::Fire || code == ButtonCode::Skill0 || code == ButtonCode::Skill1 ||
           code == ButtonCode::Skill2;
}

}  // namespace Lockstep
