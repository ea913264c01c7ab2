// The base of the game-mode data assets: the phase times of a match, respawn,
// level bonuses, idle take-over times, the playfield and the mode's effect,
// casting and item assets, with the hooks the match rules call.
#pragma once

#include <string>
#include <vector>

#include "platform/base/fields.h"
#include "sim/core/frame/assets/effect_data.h"
#include "sim/core/frame/assets/item_data.h"
#include "sim/core/frame/assets/map_data.h"

namespace Lockstep {

struct BaseZone;
struct Hero;

class BaseGameData : public DataAsset {
public:
    InGameMode gameMode = InGameMode::TEAM_COLLECT_STAR;
    FP beforeLoadingDelay;
    FP beforeStartDelay;
    FP beforePlayingDelay;
    FP PlayingTime;
    FP WaitToPlayingDelayTime = FP::FromInt(5);
    FP TimeRespawn;
    FP percentBonusDmg;
    FP percentBonusMaxHealth;
    FP percentUpgradeArmor;
    FP percentUpgradeMoveSpeed;
    FP percentUpgradeAttSpeed;
    FP percentReloadByAtk = FP::FromText("0.436");
    FP percentTriggerByAtk = FP::FromText("0.436");
    FP timeForAssist;
    FP rotateSpeedForFixedRotate;
    FP TimeToBotTakeControlPlayer = FP::FromInt(20);
    FP TimeToWarningFirstTime = FP::FromInt(10);
    AttrEffectData attrEffectDataForHeroRespawn;
    FP HeroMaxLevel;
    std::vector<FP> ExpLevel;
    FP AngleTiltedHero = FP::FromInt(20);
    FP MapHalfHeight = FP::FromInt(7);
    FP MapHalfLeght = FP::FromInt(11);
    int32_t ExpValuePerMap = 50;
    std::vector<AssetLink<AttrCastingEffect>> arrCastingEffect;
    std::vector<AssetLink<AttrEffect>> arrSkillEffect;
    std::vector<ItemSpecLink> itemsInMaps;
    BaseZoneSpecLink baseZoneInMap;
    std::string heroPrefabName = "HeroClone/Robot_Shadow";

    // Overridable operations in slot order. The pure ones are each mode's rules
    // (OnSpawnAllEnvirInMap's shared map fill included, which the mode rules supply).
    virtual FP GetBonusScore() const { return FP::_1; }
    virtual void SetInitialHeroPosition(Frame& frame, Hero& hero) const = 0;
    virtual void GameLogicUpdate(Frame& frame) const = 0;
    virtual void OnHeroDeathGameModeLogic(Frame& frame, Hero& deadHero, Hero& killer) const = 0;
    virtual void OnHeroRespawnLogic(Frame& frame, Hero& hero) const = 0;
    virtual void OnUpdateBasezoneLogic(Frame& frame) const = 0;
    virtual void OnCreateBasezone(Frame& frame, BaseZone& zone, const Spawner& spawner) const = 0;
    virtual void OnInit(Frame&) const {}
    virtual void OnSpawnAllEnvirInMap(Frame& frame, const SpawnersData& spawners) const = 0;

    // The first item spec of that type, or null with the error "Missing item type<name>".
    const ItemSpec* GetItemConfig(Frame& frame, ItemType type) const;
    // The first casting asset of that kind, or null (no log).
    const AttrCastingEffect* GetCastingEffect(Frame& frame, AttrCastingEffectType type) const;
    // Null for type 0; else the first effect asset of that type, or null with "NULL effectType<name>".
    const AttrEffect* GetSkillEffect(Frame& frame, AttrEffectType type) const;
};
BOOST_DESCRIBE_STRUCT(BaseGameData, (),
                      (gameMode, beforeLoadingDelay, beforeStartDelay, beforePlayingDelay, PlayingTime,
                       WaitToPlayingDelayTime, TimeRespawn, percentBonusDmg, percentBonusMaxHealth, percentUpgradeArmor,
                       percentUpgradeMoveSpeed, percentUpgradeAttSpeed, percentReloadByAtk, percentTriggerByAtk,
                       timeForAssist, rotateSpeedForFixedRotate, TimeToBotTakeControlPlayer, TimeToWarningFirstTime,
                       attrEffectDataForHeroRespawn, HeroMaxLevel, ExpLevel, AngleTiltedHero, MapHalfHeight,
                       MapHalfLeght, ExpValuePerMap, arrCastingEffect, arrSkillEffect, itemsInMaps, baseZoneInMap,
                       heroPrefabName))

}  // namespace Lockstep
