// The asset references that frame records hold, by the asset kind they name.
// Only forward declarations: the asset classes live in sim/core/frame/assets.
#pragma once

#include "sim/core/frame/records/asset_ref.h"

namespace Lockstep {

// Incomplete types are enough here because AssetRef<T> uses T only for its AssetType alias and
// stores nothing but the 32-bit Id. A record can therefore hold these references without including
// any asset class, while code that reads an asset's members needs the full definition.
class AttrCastingEffect;
class AttrEffect;
class BaseGameData;
class BaseZoneSpec;
class BasicEnvirSpec;
class BoomData;
class BoxItemData;
class BulletData;
class HeroPosSkillData;
class HeroStatusData;
class ItemSpec;
// The alias for this class is AssetRefMap, not AssetRefMapAsset; the other aliases append the full
// class name.
class MapAsset;
class QAIHeroGoalLists;
class QBotBrainLogic;
class QBotSensorData;
class QBotSightHero;
class QBotSightItem;
class QFSMState;
class QGoapAction;
class QGoapPlanner;
class QPlanConfig;
class SkillData;
class SkillPieceData;
// A new asset kind needs a declaration here, inside Lockstep, and an alias below. Each alias is a
// distinct type, so references to different kinds cannot be assigned or compared with one another
// even when their Ids are equal. Position in the list carries no meaning, as no Id is derived from
// it.
class WeaponData;

using AssetRefAttrCastingEffect = AssetRef<AttrCastingEffect>;
using AssetRefAttrEffect = AssetRef<AttrEffect>;
using AssetRefBaseGameData = AssetRef<BaseGameData>;
using AssetRefBaseZoneSpec = AssetRef<BaseZoneSpec>;
using AssetRefBasicEnvirSpec = AssetRef<BasicEnvirSpec>;
using AssetRefBoomData = AssetRef<BoomData>;
using AssetRefBoxItemData = AssetRef<BoxItemData>;
using AssetRefBulletData = AssetRef<BulletData>;
using AssetRefHeroPosSkillData = AssetRef<HeroPosSkillData>;
using AssetRefHeroStatusData = AssetRef<HeroStatusData>;
using AssetRefItemSpec = AssetRef<ItemSpec>;
using AssetRefMap = AssetRef<MapAsset>;
using AssetRefQAIHeroGoalLists = AssetRef<QAIHeroGoalLists>;
using AssetRefQBotBrainLogic = AssetRef<QBotBrainLogic>;
using AssetRefQBotSensorData = AssetRef<QBotSensorData>;
using AssetRefQBotSightHero = AssetRef<QBotSightHero>;
using AssetRefQBotSightItem = AssetRef<QBotSightItem>;
using AssetRefQFSMState = AssetRef<QFSMState>;
using AssetRefQGoapAction = AssetRef<QGoapAction>;
using AssetRefQGoapPlanner = AssetRef<QGoapPlanner>;
using AssetRefQPlanConfig = AssetRef<QPlanConfig>;
using AssetRefSkillData = AssetRef<SkillData>;
using AssetRefSkillPieceData = AssetRef<SkillPieceData>;
using AssetRefWeaponData = AssetRef<WeaponData>;

}  // namespace Lockstep
