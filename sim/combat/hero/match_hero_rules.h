// The hero rules as a running match calls them. MatchCombatLinks raises the
// hero rules' events and the death signal through the match, and hands a
// control effect's cut to the weapon rules. HeroPartRules answers the match's
// hero operations with the rules of this folder; the weapon, skill-button and
// upgrade-button operations stay for the class that completes it.
#pragma once

#include "sim/combat/hero/combat_links.h"
#include "sim/core/systems/match_rules.h"

namespace Lockstep {

class MatchCombatLinks : public CombatLinks {
public:
    void OnHeroTakeDamage(Frame& f, EntityRefHero hero, FP damage, bool isCritical, uint8_t skillType,
                          EntityRefHero attacker) override;
    void OnShowEffect(Frame& f, EntityRefHero hero, MyRobotFxType fx, bool isShow) override;
    void OnForceMoveUp(Frame& f, EntityRefHero hero, ForceType type, FP timeMove, bool isForce) override;
    void OnAddExp(Frame& f, EntityRefHero hero, FP percent) override;
    void OnLevelUp(Frame& f, EntityRefHero hero, int32_t maxHealth, int32_t currentHealth) override;
    void OnChangeHP(Frame& f, EntityRefHero hero) override;
    void OnBoxItemTakeDamage(Frame& f, BoxItem& box, FP damage, EntityRef source) override;
    void OnBoomTakeDamage(Frame& f, BoomEntity& bomb, FP damage, EntityRef source) override;
    void OnHeroDeath(Frame& f, EntityRefHero hero, EntityRefHero killer) override;
    void CanclePrepare(Frame& f, Hero& hero) override;
};

class HeroPartRules : public HeroRules {
public:
    void Init(Frame& f, Hero& hero, TeamId team) const override;
    void UpdateMove(Frame& f, Hero& hero, FP angle) const override;
    void UpdateRotationOnly(Frame& f, Hero& hero, FP angle, FP speed) const override;
    void BotUpdateMove(Frame& f, Hero& hero, FPVector2 direction) const override;
    void UpdateRotationOnlyByDirection(Frame& f, Hero& hero, FPVector2 direction, FP speed) const override;
    void ForceHeroMove(Frame& f, Hero& hero) const override;
    void ResetControlByBot(Frame& f, Hero& hero) const override;
    void ResetAFKTime(Hero& hero) const override;
    void ForceMoveReset(Hero& hero) const override;
    void UpdateTimeForAssist(Frame& f, Hero& hero) const override;
    bool IsEnemyTeam(const Hero& hero, const Hero& other) const override;

    void StatsInit(Frame& f, Hero& hero, const HeroStatsData* data, HeroUpgradeEquipment upgrade,
                   int32_t levelIndex) const override;
    void StatsReset(Frame& f, Hero& hero) const override;
    void InitUpgradeEquipment(Frame& f, Hero& hero, const HeroStatsData* data, HeroUpgradeEquipment upgrade,
                              int32_t levelIndex) const override;
    // The equipment and level come from the hero's entry of the runtime configuration.
    void ApplyUpgradeForLate(Frame& f, Hero& hero) const override;
    void StatsUpdate(Frame& f, Hero& hero) const override;
    void UpdateTimeInvisible(Frame& f, Hero& hero) const override;
    void CheckSensor(Frame& f, Hero& hero) const override;
    void CheckInvisible(Frame& f, Hero& hero) const override;
    void AttrInit(Frame& f, Hero& hero) const override;
    void AttrUpdate(Frame& f, Hero& hero) const override;
    void AttrEffectsUpdate(Frame& f, Hero& hero) const override;
    void AddAttrEffect(Frame& f, Hero& hero, const AttrEffectData& effect) const override;

    void HeroUpgradeInit(Frame& f, Hero& hero) const override;
    void UpgradeFurrySKill(Frame& f, Hero& hero) const override;
    void UpgradeButtonSKill(Frame& f, Hero& hero, int32_t button) const override;
    void OnAddKillScore(Frame& f, Hero& dead, Hero& killer) const override;
};

}  // namespace Lockstep
