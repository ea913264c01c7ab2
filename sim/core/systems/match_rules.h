// The rules of heroes, weapons, skills, bombs and bot brains that the match
// systems call but do not own. The combat and bot code implement these
// interfaces and hand them to the match; the systems only decide when each
// rule runs and in which order. Every operation may assume live entities.
#pragma once

#include <cstdint>

#include "platform/lockstep/math/fp_vector.h"
#include "sim/core/frame/components/hero_upgrade.h"
#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Lockstep {

class Frame;
class HeroStatsData;
class SkillData;
struct AttrEffectData;
struct EnemyInformation;
struct FuryInfo;
struct BoomEntity;
struct Hero;
struct QHeroBrain;
struct Skill;
struct SkillPiece;

// A hero and its components: movement, control, stats, attributes, weapon,
// skill buttons, upgrades, score and status effects.
class HeroRules {
public:
    virtual ~HeroRules() = default;

    // Movement and control.
    virtual void Init(Frame& f, Hero& hero, TeamId team) const = 0;
    virtual void UpdateMove(Frame& f, Hero& hero, FP angle) const = 0;
    virtual void UpdateRotationOnly(Frame& f, Hero& hero, FP angle, FP speed) const = 0;
    virtual void BotUpdateMove(Frame& f, Hero& hero, FPVector2 direction) const = 0;
    virtual void UpdateRotationOnlyByDirection(Frame& f, Hero& hero, FPVector2 direction, FP speed) const = 0;
    virtual void ForceHeroMove(Frame& f, Hero& hero) const = 0;
    virtual void ResetControlByBot(Frame& f, Hero& hero) const = 0;
    virtual void ResetAFKTime(Hero& hero) const = 0;
    virtual void ForceMoveReset(Hero& hero) const = 0;
    virtual void UpdateTimeForAssist(Frame& f, Hero& hero) const = 0;
    virtual bool IsEnemyTeam(const Hero& hero, const Hero& other) const = 0;

    // Stats and attributes.
    virtual void StatsInit(Frame& f, Hero& hero, const HeroStatsData* data, HeroUpgradeEquipment upgrade,
                           int32_t levelIndex) const = 0;
    virtual void StatsReset(Frame& f, Hero& hero) const = 0;
    virtual void InitUpgradeEquipment(Frame& f, Hero& hero, const HeroStatsData* data, HeroUpgradeEquipment upgrade,
                                      int32_t levelIndex) const = 0;
    virtual void ApplyUpgradeForLate(Frame& f, Hero& hero) const = 0;
    virtual void StatsUpdate(Frame& f, Hero& hero) const = 0;
    virtual void UpdateTimeInvisible(Frame& f, Hero& hero) const = 0;
    virtual void CheckSensor(Frame& f, Hero& hero) const = 0;
    virtual void CheckInvisible(Frame& f, Hero& hero) const = 0;
    virtual void AttrInit(Frame& f, Hero& hero) const = 0;
    virtual void AttrUpdate(Frame& f, Hero& hero) const = 0;
    virtual void AttrEffectsUpdate(Frame& f, Hero& hero) const = 0;
    virtual void AddAttrEffect(Frame& f, Hero& hero, const AttrEffectData& effect) const = 0;

    // Weapon.
    virtual void WeaponInit(Frame& f, Hero& hero) const = 0;
    virtual void WeaponReset(Frame& f, Hero& hero) const = 0;
    virtual void WeaponUpdate(Frame& f, Hero& hero) const = 0;
    virtual void PrepareFire(Frame& f, Hero& hero) const = 0;
    virtual void PlayerFireBullet(Frame& f, Hero& hero, FPVector2 point) const = 0;
    virtual void CanclePrepare(Frame& f, Hero& hero) const = 0;
    // Ends the running trigger: magazine, firing flag, the data's hook, the event.
    virtual void FinishOneTrigger(Frame& f, Hero& hero) const = 0;

    // Skill buttons, upgrades and score.
    virtual void SkillButtonsInit(Frame& f, Hero& hero, SkillType skill1, SkillType skill2, uint8_t skill1Level,
                                  uint8_t skill2Level) const = 0;
    virtual void InitFurry(Frame& f, Hero& hero, const FuryInfo& fury, uint8_t heroLevel) const = 0;
    virtual void SkillButtonUpdate(Frame& f, Hero& hero, int32_t button) const = 0;
    virtual void ActiveButtonSkill(Frame& f, Hero& hero, int32_t button, FPVector2 point) const = 0;
    virtual void RefreshSkill(Frame& f, Hero& hero, int32_t button) const = 0;
    virtual void OnGameStartFurySkill(Frame& f, Hero& hero) const = 0;
    virtual void HeroUpgradeInit(Frame& f, Hero& hero) const = 0;
    virtual void UpgradeFurrySKill(Frame& f, Hero& hero) const = 0;
    virtual void UpgradeButtonSKill(Frame& f, Hero& hero, int32_t button) const = 0;
    virtual void OnAddKillScore(Frame& f, Hero& dead, Hero& killer) const = 0;
};

// Skill entities, skill pieces and survival bombs.
class SkillRules {
public:
    virtual ~SkillRules() = default;
    virtual void CastingSkill(Frame& f, Hero& hero, const SkillData& data, Skill& skill, FP level) const = 0;
    virtual void Update(Frame& f, Skill& skill) const = 0;
    virtual void DeActiveSkill(Frame& f, Skill& skill) const = 0;
    virtual void UpdatePiece(Frame& f, SkillPiece& piece) const = 0;
    virtual void BombUpdate(Frame& f, BoomEntity& bomb) const = 0;
    virtual void BombTriggerWithOther(Frame& f, BoomEntity& bomb) const = 0;
};

// The bot brain as the match drives it.
class BotRules {
public:
    virtual ~BotRules() = default;
    virtual void Init(Frame& f, Hero& hero, QHeroBrain& brain) const = 0;
    virtual void Update(Frame& f, QHeroBrain& brain, Hero& hero) const = 0;
    virtual void OnGameOver(Frame& f, Hero& hero, QHeroBrain& brain) const = 0;
    virtual void OnPlayerSpawn(Frame& f, Hero& hero, QHeroBrain& brain) const = 0;
    virtual void InitListInfo(Frame& f, Hero& hero, QHeroBrain& brain) const = 0;
    virtual void InitEnemyInfo(Frame& f, Hero& enemy, EnemyInformation& record) const = 0;
    virtual void InitFSM(QHeroBrain& brain) const = 0;
};

struct MatchRules {
    const HeroRules* Heroes = nullptr;
    const SkillRules* Skills = nullptr;
    const BotRules* Bots = nullptr;
};

}  // namespace Lockstep
