// Where the parts of a running match meet. The rules of each part reach their
// neighbours through an interface of their own (the hero rules through
// CombatLinks, the mode rules through ModeServices, the skill systems through
// SkillRules); these classes answer all of them for a real match, with the
// rules of the map, the skill buttons and the bot brains. Tests that exercise
// one part give that part's interface a small fake instead.
#pragma once

#include "sim/combat/skills/match_combat_rules.h"
#include "sim/core/modes/match_mode_services.h"

namespace Lockstep {

// The hero rules' neighbours: events and death (MatchCombatLinks), weapons and
// skills (MatchWeaponLinks), and here the controller, boxes, bombs, base zones,
// skill buttons and bot brains.
class MatchLinks final : public MatchWeaponLinks {
public:
    void OnAddScore(Frame& f, TeamId team, FP score) override;
    bool HasInteractiveObjectInMap(Frame& f) override;
    void OnDestroyBoxItem(Frame& f, BoxItem& box) override;
    void DestroyBoomEntity(Frame& f, BoomEntity& bomb, bool isExplode) override;
    bool IsPlayerCollisionBase(Frame& f, const BaseZone& zone, FPVector2 center, FP radius) override;
    int32_t GetSkillMoveIsLock(Frame& f, Hero& hero) override;
    int32_t GetSkillIsLock(Frame& f, Hero& hero) override;
    void NotifyEnemyHitDamaged(Frame& f, EntityRefQHeroBrain brain, EntityRefHero attacker) override;
    void NotifyEnemyIsUsingProtectSkillState(Frame& f, Hero& hero, bool isUsingProtectSkill) override;
    void NotifyTakeBleedEffect(Frame& f, Hero& hero, bool isTaken) override;
    void ResetFSM(Frame& f, EntityRefQHeroBrain brain) override;
};

// What the mode, item and map rules ask of heroes and bot brains.
class MatchServices final : public MatchModeServices {
public:
    void AddExp(Frame& f, Hero& hero, FP exp, bool fromMap) override;
    void OnCollectSuperStar(Frame& f, Hero& hero) override;
    bool CanHeal(Frame& f, Hero& hero) override;
    void AddHealth(Frame& f, Hero& hero, FP amount) override;
    void ResetAutoRegen(Frame& f, Hero& hero) override;
    void SetTempBonus(Frame& f, Hero& hero, const TempBonus& bonus) override;
    void ResetAllTempBonus(Frame& f, Hero& hero) override;
    void AddTempBonusMaxHealth(Frame& f, Hero& hero, FP bonus) override;
    void AddTempBonusDamage(Frame& f, Hero& hero, FP bonus) override;
    void AddTempBonusAtkSpeed(Frame& f, Hero& hero, FP bonus) override;
    void GiveBonusSkillLevel(Frame& f, Hero& hero) override;
    void ResetSkillButtonsToDefault(Frame& f, Hero& hero) override;
    void DealDamageByMaxHealthPercent(Frame& f, EntityRef target, FP percent) override;
    void TakeSelfDamage(Frame& f, Hero& hero, FP damage, uint8_t skillType) override;
    void BotResetAfterDeath(Frame& f, QHeroBrain& brain) override;
    void BotChangeLatePlan(Frame& f, Hero& hero, QHeroBrain& brain) override;
    void BotSetNextGoalTakeItem(Frame& f, QHeroBrain& brain) override;
    void BotInitEnemyInfo(Frame& f, Hero& hero, QHeroBrain& brain) override;
};

// The skill rules with the survival bombs, which belong to the map.
class MatchSkillRules final : public CombatSkillRules {
public:
    using CombatSkillRules::CombatSkillRules;
    void BombUpdate(Frame& f, BoomEntity& bomb) const override;
    void BombTriggerWithOther(Frame& f, BoomEntity& bomb) const override;
};

}  // namespace Lockstep
