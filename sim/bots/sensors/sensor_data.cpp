/*
 * Refreshes the records a bot's brain keeps of its team-mates, its enemies and itself from the
 * current frame, and writes the results into the brain's BotSensor, BotWorldState and Fields.
 * UpdateSensor runs the team-mates first; the bot's own update is triggered from inside that pass,
 * when the list reaches the bot itself, and the enemies follow. Derived sensors change the result
 * by overriding the hooks for an enemy's location and for the bot's own update. The sensors hold
 * no state, so anything compared between two runs, such as the last health, lives in the brain.
 */
#include "sim/bots/sensors/sensor_data.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/planner/goal_lists.h"
#include "sim/bots/sensors/safe_zone.h"
#include "sim/combat/skills/skill_button_rules.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {
namespace {

// A human closer than this may be watching the bot.
constexpr FP kSeenByHumanSqr = FP::FromInt(64);
// A skill this close to ready already counts toward the reach.
constexpr FP kSoonReady = FP::_2;
// Measured along X alone, as are the base zones below, so a hero's height on the map never changes
// its zone.
constexpr FP kNearCentre = FP::FromInt(4);
// Serves both the enemy's location state and the bot's own IsInAllyBasezone.
constexpr FP kBaseZone = FP::FromInt(3);
constexpr FP kCastingShown = FP::_0_50;
constexpr FP kChargeReachMargin = FP::_0_20;

// A cooling button passes with TimeCurrent at 2 or less: 1.5 counts, 2.5 does not.
bool ReadyOrSoon(const Frame& frame, const SkillButton& button) {
    return CanUseSkill(frame, button) ||
           (button.SkillState == SkillState::COOL_DOWN && button.TimeCurrent <= kSoonReady);
}

// Dashes and crowd control threaten beyond the weapon's range; other skills leave the reach as it
// is.
bool ReachSkill(const SkillData& data) {
    return data.BotSkillInfo.isMoveSkill || data.BotSkillInfo.IsCrowdControlSkill != BotCrowdControlType::NONE;
}

// The result points into the brain's own list, so writes through it change the stored record. Null
// means the hero has no record.
AllyInformation* FindAllyRecord(QHeroBrain& brain, EntityRefHero ally) {
    for (AllyInformation& record : brain.BotSensor.listInfoAllies) {
        if (record.player == ally) return &record;
    }
    return nullptr;
}

EntityRefHero RefOfHero(const Hero& hero) { return RefCast<EntityRefHero>(hero.EntityRef()); }

}  // namespace

// An override of UpdateAgentInformation still runs through here, because the team-mate pass calls
// it virtually.
void QBotSensorDataBase::UpdateSensor(Frame& frame, Hero& agent, QHeroBrain& brain) const {
    CheckAlliesInformation(frame, agent, brain);
    CheckEnemiesInformation(frame, agent, brain);
}

void QBotSensorDataBase::CheckAlliesInformation(Frame& frame, Hero& agent, QHeroBrain& brain) const {
    for (int i = 0; i < BotSensor::listInfoAlliesSize; ++i) {
        // A dead team-mate is still followed.
        Hero* ally = frame.GetHero(brain.BotSensor.listInfoAllies[i].player);
        // A reference that yields no hero, such as an unused slot, is skipped and its record stays
        // as it was.
        if (!ally) continue;
        UpdateAllyInfomation(frame, agent, brain, *ally);
        // The bot's own update depends on the bot being listed among its allies; without that
        // entry its world state would not be refreshed.
        if (ally == &agent) UpdateAgentInformation(frame, agent, brain);
    }
}

void QBotSensorDataBase::UpdateAllyInfomation(Frame& frame, Hero&, QHeroBrain& brain, const Hero& teamAlly) const {
    AllyInformation* record = FindAllyRecord(brain, RefOfHero(teamAlly));
    if (!record) return;
    const FP health = teamAlly.EntityHealthComponent.CurrentHealth;
    // Must be read before lastHP is overwritten. Health falling from 3000 to 2800 between two runs
    // reads as under attack; a loss healed back in the meantime does not.
    record->IsUnderAttk = health < record->lastHP;
    record->lastHP = health;
    record->TotalDamageCanDeal = GetTotalDamageCanDeal(frame, teamAlly);
}

void QBotSensorDataBase::CheckEnemiesInformation(Frame& frame, Hero& agent, QHeroBrain& brain) const {
    bool seen = false;
    for (EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        const Hero* enemy = frame.GetHero(record.player);
        // A dead enemy's record keeps its last values, including the position in lastPosMemory,
        // until the enemy lives again.
        if (!enemy || enemy->HeroStats.IsDie) continue;
        UpdateEnemyInfomation(frame, agent, brain, *enemy, record);
        const FP d = FPVector2::DistanceSquared(agent.Transform2D.Position, enemy->Transform2D.Position);
        // Compares squares, so 64 means 8 units; a human at exactly 8 does not count. One near
        // human is enough, and the flag is rebuilt from false at each run.
        seen = seen || (d < kSeenByHumanSqr && !enemy->Fields.IsBot);
    }
    brain.BotWorldState.HasSeenByRealPlayer = seen;
}

void QBotSensorDataBase::UpdateEnemyInfomation(Frame& frame, Hero& agent, QHeroBrain&, const Hero& curEnemy,
                                               EnemyInformation& enemyInfo) const {
    const FP w = enemyInfo.WPRange;
    enemyInfo.TotalDamageCanDeal = GetTotalDamageCanDeal(frame, curEnemy);
    // One unit of slack on the enemy's reach: with a WPRange of 5 the bot counts as in range up to
    // 6 units away, border included.
    const FP reachSqr = (w + FP::_1) * (w + FP::_1);
    enemyInfo.AgentInRangeAttk =
        FPVector2::DistanceSquared(agent.Transform2D.Position, curEnemy.Transform2D.Position) <= reachSqr;
    enemyInfo.HasStayAwaySkill = false;

    FP reach = w;
    int16_t moves = 0;
    bool crowdControl = false;
    for (int i = 0; i < SkillButtonController::SkillsSize; ++i) {
        const SkillButton& button = curEnemy.SkillButtonController.Skills(i);
        const SkillData* data = frame.FindAsset(button._SkillDataRef);
        if (!data) continue;
        const BotSkillInfo& info = data->BotSkillInfo;
        // These findings need a skill usable right now, while the reach below also accepts one
        // that is nearly ready.
        if (CanUseSkill(frame, button)) {
            if (info.isMoveSkill) ++moves;
            // Bot enemies never set this flag; it is raised for human players alone.
            if (!curEnemy.Fields.IsBot && info.IsNeedStayFarAwayWhenSkillAvaiable) enemyInfo.HasStayAwaySkill = true;
            // Relies on AgentInRangeAttk having been set above, so that assignment must stay ahead
            // of the loop.
            if (enemyInfo.AgentInRangeAttk && info.IsCrowdControlSkill != BotCrowdControlType::NONE) {
                crowdControl = true;
            }
        }
        // Starting from the weapon's range, the reach can only grow: with 5 from the weapon, a
        // ready hook of 8 gives 8 and a dash of 4 changes nothing.
        if (ReadyOrSoon(frame, button) && ReachSkill(*data) && data->Range > reach) reach = data->Range;
    }
    enemyInfo.numberSkillMove = moves;
    enemyInfo.HasSkillCrowdControl = crowdControl;
    enemyInfo.RangeCanAttk = reach;
    UpdateStateEnemyLocation(frame, agent, curEnemy, enemyInfo);

    const HeroAttr& attr = curEnemy.HeroAttr;
    enemyInfo.IsCastingSkill = attr.CastingEffect.IsActive && attr.CastingEffect.ExpireTime >= kCastingShown;
    // A hero that cannot move because of its own special move is not held; a negative
    // PercentSpeed, a slow, counts as control by itself.
    enemyInfo.IsUnderCrowndControl = (!attr.IsCanMove && !attr.IsEfSpecialMove) || attr.PercentSpeed < FP::_0;
    enemyInfo.IsCanUseSkill = attr.IsCanUseSkill;
    enemyInfo.lastPosMemory = curEnemy.Transform2D.Position;
}

// Distances run from the base of the bot's opponents. With a half size of 20 and the centre at 0,
// an enemy 5 from that base is NEAR_BASE_ZONE, one 2 away stays IN_BASE_ZONE, and one 30 away,
// across the middle, is NEAR_ENEMY_SIDE.
void QBotSensorWithRecoveryBase::UpdateStateEnemyLocation(Frame& frame, const Hero& agent, const Hero& curEnemy,
                                                          EnemyInformation& enemyInfo) const {
    const FP half = frame.Global().botGlobalState.curMapHalfSize.X;
    const FP x = curEnemy.Transform2D.Position.X;
    const FP fromBase = FPMath::Abs(GetEnemyBasePosition(frame, agent).X - x);
    const FP fromCentre = FPMath::Abs(Constant::CENTER_POSITION.X - x);
    LocationState state = LocationState::IN_BASE_ZONE;
    // Tested first, so the band of 4 units either side of the centre wins over the half-map tests.
    if (fromCentre <= kNearCentre) {
        state = fromBase <= half ? LocationState::NEAR_CENTER_ENEMY_SIDE : LocationState::NEAR_CENTER_TEAM_SIDE;
    } else if (fromBase > half) {
        state = LocationState::NEAR_ENEMY_SIDE;
    } else if (fromBase > kBaseZone) {
        state = LocationState::NEAR_BASE_ZONE;
    }
    enemyInfo.locationState = state;
}

void QBotSensorDataBase::UpdateAgentInformation(Frame& frame, Hero& agent, QHeroBrain& brain) const {
    BotWorldState& world = brain.BotWorldState;
    world.TotalDamageCanDeal = GetTotalDamageCanDeal(frame, agent);

    const WeaponData* weapon = WeaponDataOf(frame, agent.Weapon);
    // Slots hold button indexes and start at -1, which means no usable skill of that kind.
    int16_t nextMove = -1, protect = -1, hook = -1, heal = -1, invisible = -1, closer = -1, moves = 0;
    int32_t using_ = static_cast<int32_t>(SkillType::NONE);
    bool silent = false;
    FP reach = weapon ? weapon->Range : FP::_0;
    for (int16_t i = 0; i < SkillButtonController::SkillsSize; ++i) {
        const SkillButton& button = agent.SkillButtonController.Skills(i);
        const SkillData* data = frame.FindAsset(button._SkillDataRef);
        // Reads the live skill rather than the button's own data, and stands before the null check
        // so that a button without an asset can still report what it is casting.
        if (button.SkillState == SkillState::USING_SKILL) {
            const Skill* live = frame.GetSkill(button.SkillUsing);
            const SkillData* liveData = live ? frame.FindAsset(live->Fields._SkillDataRef) : nullptr;
            if (liveData) using_ = static_cast<int32_t>(liveData->skillType);
        }
        if (!data) continue;
        const BotSkillInfo& info = data->BotSkillInfo;
        if (CanUseSkill(frame, button)) {
            const SkillType type = data->skillType;
            if (info.isMoveSkill) {
                // The first usable move skill is kept, whereas the other slots keep the last
                // match: dashes on buttons 1 and 3 give nextSkillMove 1 and a count of 2.
                if (nextMove < 0) nextMove = i;
                ++moves;
            }
            if (type == SkillType::SHIELD) protect = i;
            if (type == SkillType::ROCKET_HOOK || type == SkillType::HAM_THROW || type == SkillType::CLOSE_UP) hook = i;
            if (type == SkillType::HEALING_TURRET || type == SkillType::SYMPHONY_OF_ROCK) heal = i;
            if (type == SkillType::INVISIBLE) invisible = i;
            if (info.Bot_IsHigherDamageWhenCloser) closer = i;
            if (info.IsCanCancleEnemySkill) silent = true;
        }
        if (ReadyOrSoon(frame, button) && ReachSkill(*data) && data->Range > reach) {
            reach = info.isMoveSkill ? info.RangeMove : data->Range;
        }
    }
    world.nextSkillMove = nextMove;
    world.numberSkillMove = moves;
    world.HasSkillProtect = protect;
    world.HasSkillHook = hook;
    world.HasSkillHeal = heal;
    world.HasSkillInvisible = invisible;
    world.HasSkillHigherDamageWhenInCC = closer;
    world.SkillUsing = using_;
    brain.Fields.rangeCanAttk = reach;

    // Without a focus the damage at distance keeps its previous value.
    if (const Hero* focus = frame.GetHero(GetEnemyFocus(agent, brain))) {
        const FP distance = FPVector2::Distance(agent.Transform2D.Position, focus->Transform2D.Position);
        world.TotalDamageCanDealInDistance = GetTotalDamageCanDealInDistance(frame, agent, distance);
    }
    world.HasSilentSkill = silent;
    world.IsInAllyBasezone =
        FPMath::Abs(GetMyTeamBasePosition(frame, agent).X - agent.Transform2D.Position.X) <= kBaseZone;
    const FP health = agent.EntityHealthComponent.CurrentHealth;
    // Same comparison as for team-mates: LastHP must still hold the previous run's health here.
    world.IsInAttack = health < world.LastHP;
    world.LastHP = health;

    if (agent.Fields.HeroType == static_cast<uint8_t>(HeroType::DON_TORO_4b) && weapon) {
        const SkillData* shot = weapon->skillWeapon.Instance(BotAssets(frame));
        if (shot && shot->BotSkillInfo.MiniumChargeTime > FP::_0) {
            // Takes the shorter of the hero's and the weapon's range, then adds the margin: 6 and
            // 7 give 6.2. Without a minimum charge time WPRange is left alone.
            brain.Fields.WPRange = FPMath::Min(agent.Weapon.WPRange, weapon->Range) + kChargeReachMargin;
        }
    }
    findNearestBush(frame, brain, agent);
}

void QBotSensorDataBase::findNearestBush(Frame& frame, QHeroBrain& brain, const Hero& agent) {
    constexpr int n = BotWorldState::nearBushesSize;
    FPVector2 candidates[n];
    // OutsideMapPosition marks an empty slot, so slots left unfilled cannot be mistaken for a
    // bush.
    for (FPVector2& c : candidates) c = Constant::OutsideMapPosition;
    bool found = false;
    FP best{};
    const BotGlobalState& global = frame.Global().botGlobalState;
    for (int i = 0; i < global.curBushInMapsLength && i < BotGlobalState::bushInMapsSize; ++i) {
        const FPVector2 bush = global.bushInMaps[i];
        if (bush == Constant::OutsideMapPosition) continue;
        const FP d = FPVector2::DistanceSquared(agent.Transform2D.Position, bush);
        // A bush enters only when nearer than those before it; at equal distance the earlier one
        // stays.
        if (found && d >= best) continue;
        // Shifts from the back so no entry is overwritten before it is copied. Squared distances
        // met as 9, 4, 1 end up as 1, 4, 9, as far as the slots go.
        for (int k = n - 1; k > 0; --k) candidates[k] = candidates[k - 1];
        candidates[0] = bush;
        best = d;
        found = true;
    }
    // On a map without bushes the brain's earlier list is left untouched.
    if (!found) return;
    for (int k = 0; k < n; ++k) brain.BotWorldState.nearBushes[k] = candidates[k];
}

// Adds the safe zone flag to the plain sensor's work; the base call must stay, since it fills the
// rest of the bot's world state.
void QBotInRangeSensor::UpdateAgentInformation(Frame& frame, Hero& agent, QHeroBrain& brain) const {
    QBotSensorDataBase::UpdateAgentInformation(frame, agent, brain);
    // Only a solo bot keeps this flag; in duo and squad it keeps its value.
    if (IsSoloSurvival(frame)) brain.BotWorldState.IsOutSideSafezone = IsOutSideSafezone(frame, agent);
}

}  // namespace Lockstep
