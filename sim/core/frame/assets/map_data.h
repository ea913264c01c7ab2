// The map and what is baked into it: the spawner lists, the bots' map data,
// and the specs of environment objects, base zones, boxes and bombs.
#pragma once

#include <string>
#include <vector>

#include "platform/base/fields.h"
#include "platform/lockstep/physics/physics_scene.h"
#include "sim/core/frame/assets/data_asset.h"
#include "sim/core/frame/assets/item_data.h"
#include "sim/core/frame/assets/shape_config.h"
#include "sim/core/frame/globals/spawner.h"

namespace Lockstep {

class Frame;
struct BoxItem;
struct Bullet;
struct EnvirObject;
// AssetLink stores only a GUID string, so the bot assets and SpawnersData can be named in links
// while still incomplete. SpawnersData has to be declared here because MapAsset links to it before
// its definition.
class QBotSensorData;
class QPlanConfig;
class QBotSightItem;
class QBotSightHero;
class QBotBrainLogic;
class SpawnersData;

// The view template of an entity, instantiated by the match view.
class EntityPrefab : public DataAsset {};
BOOST_DESCRIBE_STRUCT(EntityPrefab, (), ())

// The steering settings of a navigation agent.
class NavMeshAgentConfig : public DataAsset {
public:
    FP Speed;
    FP Acceleration;
    FP AngularSpeed;
    FP Radius;
    FP StoppingDistance;
};
// Reflection sees only the members listed here, so a field added to the class must be added to
// this list too.
BOOST_DESCRIBE_STRUCT(NavMeshAgentConfig, (), (Speed, Acceleration, AngularSpeed, Radius, StoppingDistance))

// The lockstep engine's simulation configuration: tick rate and physics settings.
class SimulationConfig : public DataAsset {
public:
    int32_t SimulationRate = 30;
    PhysicsSettings Physics;
};
BOOST_DESCRIBE_STRUCT(SimulationConfig, (), (SimulationRate, Physics))

class MapAsset : public DataAsset {
public:
    // The map's spawner data; a map without one cannot be set up.
    AssetLink<SpawnersData> UserAsset;
};
BOOST_DESCRIBE_STRUCT(MapAsset, (), (UserAsset))

class BasicEnvirSpec : public DataAsset {
public:
    std::string prefabName;
    EnvirType envirType = EnvirType::Bush;
    DynamicShapeConfig ShapeConfig;
    FP timeRelive = FP::FromInt(5);

    // These hooks are pure, so a concrete kind must supply all four. They are const because the
    // asset is shared and fixed during a match; what changes for one object belongs in env.
    virtual void OnBulletTriggerEnv(Frame& frame, EnvirObject& env, Bullet& bullet) const = 0;
    virtual void OnDestroyEnvir(Frame& frame, EnvirObject& env) const = 0;
    virtual void OnEnvRelive(Frame& frame, EnvirObject& env) const = 0;
    virtual void OnInit(Frame& frame, EnvirObject& env, const Spawner& spawner) const = 0;
};
BOOST_DESCRIBE_STRUCT(BasicEnvirSpec, (), (prefabName, envirType, ShapeConfig, timeRelive))
using BasicEnvirSpecLink = AssetLink<BasicEnvirSpec>;

// Holds settings only. The hooks for base zones sit on BaseGameData (OnCreateBasezone and
// OnUpdateBasezoneLogic), whose baseZoneInMap links to one of these specs.
class BaseZoneSpec : public DataAsset {
public:
    DynamicShapeConfig ShapeConfig;
    FP refreshTime = FP::_0_05;
    // The default is the fraction 0.20, while percentDropBoom in BoxItemData defaults to the whole
    // number 5, so do not assume one scale for the percent fields.
    FP percentHPEffect = FP::_0_20;
};
BOOST_DESCRIBE_STRUCT(BaseZoneSpec, (), (ShapeConfig, refreshTime, percentHPEffect))
using BaseZoneSpecLink = AssetLink<BaseZoneSpec>;

class BaseZoneEffectData : public DataAsset {};
BOOST_DESCRIBE_STRUCT(BaseZoneEffectData, (), ())

class BoomData : public DataAsset {
public:
    FP MaxHealth = FP::FromInt(500);
    std::string PrefabName;
    FP delayTime = FP::_2;
    FP destroyTime = FP::FromInt(10);
    FP DamageExplosion;
    FP RadiusExplosion;
    // Decimal settings are built from text rather than from a float, which keeps floating-point
    // rounding out of values that every lockstep peer must hold identically.
    FP MinSpeed = FP::FromText("0.03");
    FP MaxSpeed = FP::FromText("0.1");
    FP Accelerate = FP::FromText("15");
    FP detectRadius = FP::FromInt(5);
    DynamicShapeConfig boomShapeConfig;
    // The navigation agent has its own Speed and Acceleration in the linked asset, separate from
    // MinSpeed, MaxSpeed and Accelerate above.
    AssetLink<NavMeshAgentConfig> agentConfig;
};
BOOST_DESCRIBE_STRUCT(BoomData, (),
                      (MaxHealth, PrefabName, delayTime, destroyTime, DamageExplosion, RadiusExplosion, MinSpeed,
                       MaxSpeed, Accelerate, detectRadius, boomShapeConfig, agentConfig))
using BoomDataLink = AssetLink<BoomData>;

class BoxItemData : public DataAsset {
public:
    std::string PrefabName;
    FP BoxItemHealth = FP::FromInt(2000);
    std::vector<ItemsDropInBox> ItemsWillDrop;
    // The member has the same name as its element type, so the type is qualified with the
    // namespace; unqualified, the name would change meaning inside the class.
    std::vector<Lockstep::ItemsCountWillDrop> ItemsCountWillDrop;
    FP percentDropBoom = FP::FromInt(5);
    // An empty GUID resolves to null, so a box can be set up without a bomb asset and users of the
    // link must check the result.
    BoomDataLink boomDataLink;
    FP itemDropRadius = FP::_0_50;
    bool CanDropSameItem = false;

    virtual void OnInit(Frame& frame, BoxItem& box, const Spawner& spawner) const = 0;
    virtual void OnDestroyBoxItem(Frame& frame, BoxItem& box) const = 0;
};
BOOST_DESCRIBE_STRUCT(BoxItemData, (),
                      (PrefabName, BoxItemHealth, ItemsWillDrop, ItemsCountWillDrop, percentDropBoom, boomDataLink,
                       itemDropRadius, CanDropSameItem))
using BoxItemDataLink = AssetLink<BoxItemData>;

// One row per role is a convention of the data: the vector in DataBot enforces neither uniqueness
// nor completeness, so a search by heroRole has to allow for a repeated or absent role.
struct QBotRoleConfig {
    HeroRole heroRole = HeroRole::TANKER;
    AssetLink<QBotBrainLogic> BotBrainLogic;
    AssetLink<QBotSightHero> BotSightHeroLogic;
};
BOOST_DESCRIBE_STRUCT(QBotRoleConfig, (), (heroRole, BotBrainLogic, BotSightHeroLogic))

struct DataBot {
    // The sensor, plan and item sight links are set once for the whole map, while brain logic and
    // hero sight vary by role through BotHeroConfig.
    AssetLink<QBotSensorData> BotSensorLink;
    AssetLink<QPlanConfig> PlanConfig;
    AssetLink<QBotSightItem> BotItemSight;
    std::vector<QBotRoleConfig> BotHeroConfig;
};
BOOST_DESCRIBE_STRUCT(DataBot, (), (BotSensorLink, PlanConfig, BotItemSight, BotHeroConfig))

class SpawnersData : public DataAsset {
public:
    std::vector<BasicEnvirSpecLink> enviromentConfigs;
    // Spawners are kept in a separate list for each kind, so a new kind needs its own list and an
    // entry in the description below.
    std::vector<Spawner> PlayerSpawners;
    std::vector<Spawner> EnviromentSpawners;
    std::vector<Spawner> HPSpawners;
    // Experience spawners are the only ones split by side, into a blue and a red list.
    std::vector<Spawner> EXPSpawnersBlue;
    std::vector<Spawner> EXPSpawnersRed;
    std::vector<Spawner> NormalStarSpawners;
    std::vector<Spawner> SuperStarSpawners;
    std::vector<Spawner> BaseZoneSpawners;
    std::vector<Spawner> BoxItemSpawners;
    Lockstep::DataBot DataBot;
    std::vector<Spawner> BigBoxSpawners;
};
BOOST_DESCRIBE_STRUCT(SpawnersData, (),
                      (enviromentConfigs, PlayerSpawners, EnviromentSpawners, HPSpawners, EXPSpawnersBlue,
                       EXPSpawnersRed, NormalStarSpawners, SuperStarSpawners, BaseZoneSpawners, BoxItemSpawners,
                       DataBot, BigBoxSpawners))

}  // namespace Lockstep
