// The base of the skill kinds and of skill pieces: timings, range, casting,
// effects, stat rows and the bots' traits of a skill.
#pragma once

#include <string>
#include <vector>

#include "platform/base/fields.h"
#include "sim/core/frame/assets/data_asset.h"
#include "sim/core/frame/assets/effect_data.h"
#include "sim/core/frame/assets/shape_config.h"
#include "sim/core/frame/enums/bot_enums.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

class Frame;
struct Entity;
struct Hero;
struct Skill;
struct SkillPiece;

// A stat row of a skill; the upgrade row has the same fields as fractions per level.
struct SkillStatData {
    FP id;
    Lockstep::SkillType skillType = SkillType::NONE;
    FP coolDown;
    FP effectTime;
    FP effectValue;
    FP dmg;
    FP criticalChance;
    FP armorPen;
    FP criticalDmg;
};
BOOST_DESCRIBE_STRUCT(SkillStatData, (),
                      (id, skillType, coolDown, effectTime, effectValue, dmg, criticalChance, armorPen, criticalDmg))
struct SkillUpgradeData : SkillStatData {};
BOOST_DESCRIBE_STRUCT(SkillUpgradeData, (SkillStatData), ())

// A camera shake a skill asks for at one moment; skills carry their own.
struct ShakeInfo {
    bool isShaking = false;
    ShakeType shakeIntense = ShakeType::GRAPESHOT;
    TimeToShake timeToShake = TimeToShake::NONE;
};
BOOST_DESCRIBE_STRUCT(ShakeInfo, (), (isShaking, shakeIntense, timeToShake))

// The traits of a skill that the bots read.
struct BotSkillInfo {
    bool isBlockByObstacle = true;
    bool isMoveSkill = false;
    bool IsBuffShieldSkill = false;
    bool IsBuffSpeedSkill = false;
    bool IsCleanSkill = false;
    bool isAOESkill = false;
    bool IsEffectMyTeam = false;
    bool Bot_IsHigherDamageWhenCloser = false;
    bool canActiveWhenUsing = false;
    FP RangeMove;
    FP timeFixedUseSkill;
    BotCrowdControlType IsCrowdControlSkill = BotCrowdControlType::NONE;
    bool IsHigherDamageWhenInCrownControl = false;
    FP MiniumChargeTime;
    bool IsBreakObtacleSkill = false;
    bool IsCanCancleEnemySkill = false;
    bool IsNeedStayFarAwayWhenSkillAvaiable = false;

    // True unless the skill shields, speeds up or cleanses its caster.
    constexpr bool IsDamageSkill() const {
        if (IsBuffShieldSkill || IsBuffSpeedSkill) return false;
        return !IsCleanSkill;
    }
};
BOOST_DESCRIBE_STRUCT(BotSkillInfo, (),
                      (isBlockByObstacle, isMoveSkill, IsBuffShieldSkill, IsBuffSpeedSkill, IsCleanSkill, isAOESkill,
                       IsEffectMyTeam, Bot_IsHigherDamageWhenCloser, canActiveWhenUsing, RangeMove, timeFixedUseSkill,
                       IsCrowdControlSkill, IsHigherDamageWhenInCrownControl, MiniumChargeTime, IsBreakObtacleSkill,
                       IsCanCancleEnemySkill, IsNeedStayFarAwayWhenSkillAvaiable))

class SkillData : public DataAsset {
public:
    Lockstep::SkillType skillType = SkillType::NONE;
    Lockstep::RangeType rangeType = RangeType::CUSTOM_ANGLE;
    std::string PrefabName;
    std::vector<ShakeInfo> shake;
    FP ActivationTime;
    FP ReloadTime;
    FP Range;
    FP SkillAngle;
    FP Radius;
    bool IsFurrySkill = false;
    bool IsEffEnviroment = false;
    Constant::SkillDuration skillDuration = Constant::SkillDuration::NO_DURATION;
    CastingEffectData castingEffectData;
    std::vector<AttrEffectData> effectDataForMine;
    std::vector<AttrEffectData> effectDataForEnemy;
    SkillStatData skillStatData;
    SkillUpgradeData upgradeData;
    bool IsDeactiveWhenDead = false;
    bool CanCancelWhenUsing = false;
    FP DmgRateForFurry;
    FP CriticalDame;
    bool isDamageOneTime = false;
    bool isDeActiveByControlEffect = false;
    bool IsDecreaseDamgeWhenTookDamage = false;
    FP PercentDecreaseDamageWhenTookDamage = FP::_0_50;
    Lockstep::BotSkillInfo BotSkillInfo;

    // Overridable operations in slot order. The base behaviour of the casting,
    // effect, update, end and bot-warning operations belongs to the skill rules
    // (sim/combat/skills); the others carry theirs here.
    virtual void CastingSkill(Frame& frame, Hero& hero, Skill& skill) const;
    virtual void ApplyEffectForPlayer(Frame& frame, Entity& entity, Skill& skill) const;
    virtual void ApplyEffectForOther(Frame& frame, Entity& entity, Skill& skill) const;
    virtual void ApplyEffectForOther(Frame& frame, Entity& entity, Skill& skill, FP deduct) const;
    virtual void ActiveSkill(Frame& frame, Hero* playerUseSkill, Skill& skill) const;
    virtual void ActiveSkillInUsingState(Frame&, Hero*, Skill&) const {}
    virtual void UpdateSkill(Frame& frame, Skill& skill, Hero* heroUseSkill) const;
    virtual void DeactiveSkill(Frame& frame, Skill* skill) const;
    virtual void DeactiveSkillByEffect(Frame& frame, Skill* skill) const;
    virtual FP DeductDamage(const Skill&, FP damage) const { return damage; }
    virtual FP PercentDamageOnCharge(const Hero&, FP /*level*/) const { return FP::_0; }
    virtual FP GetImpactRadius() const { return Range; }
    virtual void PreloadAsset() const {}
    virtual uint8_t GetTotalBullet() const { return 0; }
    virtual void CheckDangerousZone(Frame& frame, Hero& playerUseSkill, FPVector2 skillPosition, FP bonusImpactZone,
                                    FP bonusCheckZone, Skill& skill, bool isNeedToChangeGoal) const;
    virtual void RemoveDangerousZone(Frame& frame, Hero& playerUseSkill, Skill& skill) const;
    // 0 when asked with the distance and the target is out of Range, else 1.
    virtual FP PercentBonusDamage(Frame&, const Hero&, FP distance, bool isCaculateWithDistance) const {
        return isCaculateWithDistance && Range < distance ? FP::_0 : FP::_1;
    }

    FP GetTotalTimeToCastSkill() const { return castingEffectData.expireTime + castingEffectData.castingDelay; }
    // The first effect of that type, or null.
    static const AttrEffectData* GetEffectByType(const std::vector<AttrEffectData>& effects, AttrEffectType type) {
        for (const auto& effect : effects) {
            if (effect.type == type) return &effect;
        }
        return nullptr;
    }
    // The first shake of that moment that is switched on, or null.
    const ShakeInfo* GetShakeInfoByTimeToShake(TimeToShake moment) const {
        for (const ShakeInfo& info : shake) {
            if (info.timeToShake == moment && info.isShaking) return &info;
        }
        return nullptr;
    }
};
BOOST_DESCRIBE_STRUCT(SkillData, (),
                      (skillType, rangeType, PrefabName, shake, ActivationTime, ReloadTime, Range, SkillAngle, Radius,
                       IsFurrySkill, IsEffEnviroment, skillDuration, castingEffectData, effectDataForMine,
                       effectDataForEnemy, skillStatData, upgradeData, IsDeactiveWhenDead, CanCancelWhenUsing,
                       DmgRateForFurry, CriticalDame, isDamageOneTime, isDeActiveByControlEffect,
                       IsDecreaseDamgeWhenTookDamage, PercentDecreaseDamageWhenTookDamage, BotSkillInfo))

// Kinds that act once, and kinds that act for ActivationTime.
class NoTimeSkillData : public SkillData {};
BOOST_DESCRIBE_STRUCT(NoTimeSkillData, (SkillData), ())
class ByTimeSkillData : public SkillData {
public:
    bool isStickWithPlayer = false;

    void ActiveSkill(Frame& frame, Hero* playerUseSkill, Skill& skill) const override;
    void UpdateSkill(Frame& frame, Skill& skill, Hero* heroUseSkill) const override;
    virtual void UpdateSkillByTime(Frame& frame, Skill& skill, Hero* heroUseSkill) const;
};
BOOST_DESCRIBE_STRUCT(ByTimeSkillData, (SkillData), (isStickWithPlayer))

class SkillPieceData : public DataAsset {
public:
    FP timeUpdate;
    bool isBlock = false;
    std::string PrefabName;

    virtual void ActiveSkillPiece(Frame& frame, SkillPiece& piece, Skill& skill) const;
    virtual void UpdateOnTime(Frame&, SkillPiece&) const {}
};
BOOST_DESCRIBE_STRUCT(SkillPieceData, (), (timeUpdate, isBlock, PrefabName))

}  // namespace Lockstep
