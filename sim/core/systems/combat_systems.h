// The systems that give bullets, skills, skill buttons, status effects and the
// heroes' components their per-tick life, and that turn the requests of
// weapons and skills into bullet and skill entities. Each walks its pool in
// slot order and calls the entity's own rules.
#pragma once

#include "sim/core/systems/match_systems.h"

namespace Lockstep {

class BulletSystem final : public SystemBase, public ISignalOnCreateBullet, public ISignalOnGameOver {
public:
    std::string_view Name() const override { return "BulletSystem"; }
    void Update(Frame& f) override;
    // A bullet is born ahead of its hero; whatever stands in between is hit first.
    void OnCreateBullet(Frame& f, EntityRef source, FPVector2 forward, FPVector2 endPos, FP angle,
                        const BulletData* bulletData, FP range, FP level, uint8_t index) override;
    void OnGameOver(Frame& f) override;
};

class SkillSystem final : public SystemBase,
                          public ISignalOnCastSkill,
                          public ISignalOnCastWeaponSkill,
                          public ISignalOnGameOver {
public:
    std::string_view Name() const override { return "SkillSystem"; }
    void Update(Frame& f) override;
    // A weapon fire turns no hero; its angle is negated. A fire lost to a full
    // skill pool ends the weapon's trigger, so that the weapon does not stay firing.
    void OnCastWeaponSkill(Frame& f, EntityRef source, FPVector2 position, FP angle,
                           const SkillData* skillData) override;
    // A button skill turns its hero toward the angle.
    void OnCastSkill(Frame& f, EntityRef source, FPVector2 position, FP angle, SkillButton& skillButton) override;
    void OnGameOver(Frame& f) override;
};

// Runs the skill buttons of every hero and executes each player hero's button code.
class SkillButtonSystem final : public SystemBase {
public:
    std::string_view Name() const override { return "SkillButtonSystem"; }
    void Update(Frame& f) override;
};

class EntityAttrSystem final : public SystemBase {
public:
    std::string_view Name() const override { return "EntityAttrSystem"; }
    void Update(Frame& f) override;
};

// Dead heroes: the mode's respawn rule; living ones: assists, attributes, stats, weapon.
class HeroComponentSystem final : public SystemBase {
public:
    std::string_view Name() const override { return "HeroComponentSystem"; }
    void Update(Frame& f) override;
};

// Every 0.05 s: invisibility timers, sensors and bush hiding.
class InvisibleSystem final : public SystemBase {
public:
    std::string_view Name() const override { return "InvisibleSystem"; }
    void Update(Frame& f) override;
};

}  // namespace Lockstep
