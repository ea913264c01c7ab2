/*
 * Sets up a bot's sensor and then keeps it fresh. InitListInfo comes first: it readies the brain
 * state, picks the sight assets, and fills the ally and enemy records from the heroes in the
 * frame. SensorUpdate then counts a timer down by the frame's delta time and, when it runs out,
 * copies the fallen-star flag and hands over to the sensor data asset. The results go into the
 * QHeroBrain, and nothing is kept here between calls.
 */
#include "sim/bots/sensors/bot_sensor_ops.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/bots/brain/hero_brain.h"
#include "sim/bots/planner/goal_lists.h"
#include "sim/bots/sensors/sensor_assets.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {
namespace {

// A long-barrelled hero whose shots carry past its listed range.
constexpr FP kLongBarrelReach = FP::FromInt(6);
constexpr FP kSensorInterval = FP::_1;

// Null when the frame has no map; InitBotSightHero then leaves the item sight empty and falls back
// to the novice hero sight.
const SpawnersData* SpawnersOf(const Frame& frame) {
    const MapAsset* map = frame.Map();
    return map ? map->UserAsset.Instance(BotAssets(frame)) : nullptr;
}

}  // namespace

// Reads WPRange, so that must be set before. The far radius is at least 2 more than the close one:
// a WPRange of 9, with both minimums lower, gives 9 and 11.
void QBotSightHeroLogic::InitBotSight(Hero&, QHeroBrain& brain) const {
    QHeroBrainFields& fields = brain.Fields;
    fields.CloseSightRadius = FPMath::Max(Constant::MIN_CLOSE_SIGHT, fields.WPRange);
    fields.FarSightRadius = FPMath::Max(fields.CloseSightRadius + FP::_2, Constant::MIN_FAR_SIGHT);
}

// The whole record is reset first, so a slot taken over from another hero keeps none of its flags.
// Without a weapon or skill asset the weapon fields stay at their defaults.
void InitEnemyInfo(Frame& frame, const Hero& enemy, EnemyInformation& record) {
    record = EnemyInformation{};
    record.player = RefCast<EntityRefHero>(enemy.EntityRef());
    record.locationState = LocationState::NEAR_CENTER_TEAM_SIDE;
    record.CanHurt = true;
    const WeaponData* weapon = frame.FindAsset(enemy.Weapon._WeaponDataRef);
    const SkillData* skill = weapon ? weapon->skillWeapon.Instance(BotAssets(frame)) : nullptr;
    if (!skill) return;
    const BotSkillInfo& info = skill->BotSkillInfo;
    record.IsProjectileAttk = !info.isBlockByObstacle;
    record.IsMoveWeapon = info.isMoveSkill;
    // A weapon that moves its user reaches as far as the move plus 0.2, so a RangeMove of 4 gives
    // 4.2.
    record.WPRange = info.isMoveSkill ? info.RangeMove + FP::_0_20 : weapon->Range;
}

void InitBotSightHero(Frame& frame, Hero& hero, QHeroBrain& brain) {
    const AssetDatabase& db = BotAssets(frame);
    const SpawnersData* spawners = SpawnersOf(frame);
    brain.BotSensor._botSightItem =
        spawners ? RefOf<QBotSightItem>(spawners->DataBot.BotItemSight.Instance(db)) : AssetRefQBotSightItem{};
    const QBotSightHeroLogic* sight = nullptr;
    if (spawners && static_cast<int>(hero.Fields.botLevel) >= static_cast<int>(Constant::BOT_SELF_DECIDE_GOAL)) {
        for (const QBotRoleConfig& role : spawners->DataBot.BotHeroConfig) {
            // The first entry with the hero's role decides. If its asset is missing or of another
            // type, the cast gives null and the novice sight is used.
            if (static_cast<uint8_t>(role.heroRole) != hero.Fields.HeroRole) continue;
            sight = dynamic_cast<const QBotSightHeroLogic*>(role.BotSightHeroLogic.Instance(db));
            break;
        }
    }
    if (!sight) sight = db.FindByPath<QBotSightHeroLogic>(QBotSightHeroLogic::kNoviceAssetName);
    brain.BotSensor._botSightHero = RefOf<QBotSightHero>(sight);
    if (sight) sight->InitBotSight(hero, brain);
}

void InitListInfo(Frame& frame, Hero& agent, QHeroBrain& brain) {
    // The sights size themselves on the weapon's reach, which a match that
    // starts the sensor before the brain would not know yet.
    InitBotState(frame, agent, brain);
    InitBotSightHero(frame, agent, brain);
    for (FPVector2& bush : brain.BotWorldState.nearBushes) bush = Constant::OutsideMapPosition;
    int allies = 0;
    int enemies = 0;
    for (auto it = frame.GetAllHeroes(false); it.Next();) {
        const Hero& hero = *it.Current;
        if (hero.Fields.TeamId == agent.Fields.TeamId) {
            // Heroes beyond the array size get no record. The agent is not filtered out here;
            // CaculateAlliesPoint deals with a bot that meets itself.
            if (allies >= BotSensor::listInfoAlliesSize) continue;
            AllyInformation& record = brain.BotSensor.listInfoAllies[allies++];
            record = AllyInformation{};
            record.player = RefCast<EntityRefHero>(hero.EntityRef());
            record.lastHP = hero.EntityHealthComponent.CurrentHealth;
        } else if (enemies < BotSensor::listInfoEnemiesSize) {
            InitEnemyInfo(frame, hero, brain.BotSensor.listInfoEnemies[enemies++]);
        }
    }
    brain.BotWorldState.LastHP = agent.EntityHealthComponent.CurrentHealth;
    brain.BotWorldState.SkillUsing = -1;
    if (agent.Fields.HeroType == static_cast<uint8_t>(HeroType::RUSTBOLT_1c) &&
        static_cast<int>(agent.Fields.botLevel) >= static_cast<int>(BotLevel::BRONZE)) {
        // Set after InitBotSightHero, so the sight radii keep the reach they were computed from.
        brain.Fields.WPRange = kLongBarrelReach;
    }
}

void SensorUpdate(Frame& frame, Hero& agent, QHeroBrain& brain) {
    BotSensor& sensor = brain.BotSensor;
    sensor.TimeToUpdate -= frame.DeltaTime();
    if (sensor.TimeToUpdate > FP::_0) return;
    // The timer is set, not increased, so an overshoot is not carried into the next interval.
    sensor.TimeToUpdate = kSensorInterval;
    brain.BotWorldState.SuperstarHasFallen = frame.Global().gameController.isSuperStarDrop;
    if (const auto* data = BotAssets(frame).FindById<QBotSensorDataLogic>(sensor._botSensorData.Id)) {
        data->UpdateSensor(frame, agent, brain);
    }
}

void NotifyTakeBleedEffect(Frame& frame, const Hero& hero, bool isTaken) {
    if (!hero.Fields.IsBot) return;
    // ClamPosSkillRangeRadius reads this flag to let a bleeding bot ignore REAPER_SALIVA areas.
    if (QHeroBrain* brain = frame.GetQHeroBrain(hero.Fields.BrainInControl)) brain->BotWorldState.IsBleeding = isTaken;
}

}  // namespace Lockstep
