// The data assets of a hero kind: its configuration, base stats, cast
// positions of its skills and its fury record.
#pragma once

#include <vector>

#include "platform/base/fields.h"
#include "sim/core/frame/assets/data_asset.h"
#include "sim/core/frame/assets/shape_config.h"
#include "sim/core/frame/components/hero_upgrade.h"
#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Lockstep {

class WeaponData;
class HeroStatsData;
class HeroPosSkillData;

using WeaponDataLink = AssetLink<WeaponData>;
using HeroStatsDataLink = AssetLink<HeroStatsData>;
using HeroPosSkillDataLink = AssetLink<HeroPosSkillData>;

struct FuryInfo {
    SkillType skillType = SkillType::NONE;
    FP furyNeed;
    FP baseFuryRegen;
};
BOOST_DESCRIBE_STRUCT(FuryInfo, (), (skillType, furyNeed, baseFuryRegen))

class HeroStatsData : public DataAsset {
public:
    FP MaxHealth;
    FP MoveSpeed;
    FP RotateSpeed = FP::FromText("0.6");
    FP PercentRegen3s;
    FP Armor;
    FP Damage;
    FP CriticalDmg;
    FP TimeRespawm;
    DynamicShapeConfig ShapeConfig;
};
BOOST_DESCRIBE_STRUCT(HeroStatsData, (),
                      (MaxHealth, MoveSpeed, RotateSpeed, PercentRegen3s, Armor, Damage, CriticalDmg, TimeRespawm,
                       ShapeConfig))

// Where a skill leaves the hero: an offset in the hero's unrotated frame and a height.
struct PosSkill {
    SkillType skillType = static_cast<SkillType>(0);
    FPVector2 positionCast;
    FP positionHeight;
};
BOOST_DESCRIBE_STRUCT(PosSkill, (), (skillType, positionCast, positionHeight))

class HeroPosSkillData : public DataAsset {
public:
    std::vector<PosSkill> posToCastSkill;

    // The first record of that skill type, else {0, (0, 0), 0.33}.
    PosSkill GetPosCastSkill(SkillType type) const {
        for (const auto& pos : posToCastSkill) {
            if (pos.skillType == type) return pos;
        }
        return PosSkill{static_cast<SkillType>(0), FPVector2{}, FP::_0_33};
    }
};
BOOST_DESCRIBE_STRUCT(HeroPosSkillData, (), (posToCastSkill))

// Carried for the frame layout (HeroStatus); it has no fields of its own.
class HeroStatusData : public DataAsset {};
BOOST_DESCRIBE_STRUCT(HeroStatusData, (), ())

class HeroConfig : public DataAsset {
public:
    Lockstep::HeroType heroType = HeroType::REDEMPTION_0a;
    HeroStatsDataLink statsData;
    HeroUpgradeEquipment heroUpgrade;
    WeaponDataLink weaponData;
    HeroPosSkillDataLink heroPosSkillData;
    FuryInfo furyInfo;
    HeroRole heroRole = HeroRole::TANKER;
    Lockstep::HeroRange HeroRange = HeroRange::SHORT_RANGE;
    FP HeroRotateDefault = FP::FromInt(20);
};
BOOST_DESCRIBE_STRUCT(HeroConfig, (),
                      (heroType, statsData, heroUpgrade, weaponData, heroPosSkillData, furyInfo, heroRole, HeroRange,
                       HeroRotateDefault))

}  // namespace Lockstep
