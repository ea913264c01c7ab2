/*
 * Runs a bot's brain through the match: it checks the bot data, sets the brain up, ticks it, swaps
 * its goal list and stops it at game over. BrainInit picks the logic asset by game mode and level,
 * fills the weapon facts and sets wasInit, without which BrainUpdate does nothing. Each tick then
 * counts the timers down, refreshes the sights that are due, and runs the logic, the agent and the
 * sensor in that order. ValidateBotData throws on gaps in the data that the lookups here would
 * otherwise answer with null.
 */
#include "sim/bots/brain/hero_brain.h"

#include <stdexcept>
#include <string>

#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/planner/goal_lists.h"
#include "sim/bots/planner/goap_agent_ops.h"
#include "sim/bots/sensors/bot_sensor_ops.h"
#include "sim/bots/sensors/sensor_assets.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {
namespace {

// A weapon that moves its hero reaches a little farther, and a shot that
// passes obstacles farther still.
constexpr FP kRangeMargin = FP::_0_20;
// Comes to 0.3 in all, summed from fixed-point constants.
constexpr FP kMoveWeaponBonus = FP::_0_10 + FP::_0_10 + FP::_0_10;
constexpr FP kProjectileBonus = FP::_0_50;

// The first entry with the hero's role wins. Null means no map, no spawner data or no such role,
// and the brain is then left without a logic from here.
const QBotBrainLogic* RoleLogic(const Frame& frame, const Hero& hero) {
    const MapAsset* map = frame.Map();
    const SpawnersData* spawners = map ? map->UserAsset.Instance(BotAssets(frame)) : nullptr;
    if (!spawners) return nullptr;
    for (const QBotRoleConfig& role : spawners->DataBot.BotHeroConfig) {
        if (static_cast<uint8_t>(role.heroRole) == hero.Fields.HeroRole) {
            return role.BotBrainLogic.Instance(BotAssets(frame));
        }
    }
    return nullptr;
}

const QBotBrainLogic* ChooseLogic(const Frame& frame, const Hero& hero) {
    const AssetRefBaseGameData modeRef = frame.Global().gameController._gameData;
    const BaseGameData* mode = modeRef.IsNone() ? nullptr : frame.FindAsset(modeRef);
    // Outside TEAM_COLLECT_STAR the role alone decides and the bot level is ignored. When no mode
    // data is found, the level table below is used.
    if (mode && mode->gameMode != InGameMode::TEAM_COLLECT_STAR) return RoleLogic(frame, hero);
    const AssetDatabase& db = BotAssets(frame);
    switch (hero.Fields.botLevel) {
        case BotLevel::TUTORIAL:
            return db.FindByPath<QBotBrainLogic>(DataAssetConstant::BotLogicTutorial);
        case BotLevel::AFK:
        case BotLevel::RECRUIT:
            return db.FindByPath<QBotBrainLogic>(DataAssetConstant::BotLogicBasic);
        case BotLevel::PRIVATE:
        case BotLevel::BRONZE:
            return db.FindByPath<QBotBrainLogic>(DataAssetConstant::BotLogicPrivate);
        case BotLevel::SILVER:
        case BotLevel::GOLD:
            return db.FindByPath<QBotBrainLogic>(DataAssetConstant::BotLogicGold);
        case BotLevel::PLATINUM:
        case BotLevel::DIAMOND:
        case BotLevel::MASTER:
        case BotLevel::CHALLENGER:
            return RoleLogic(frame, hero);
    }
    // Reached only by a level value that no case names.
    return db.FindByPath<QBotBrainLogic>(DataAssetConstant::BotLogicBasic);
}

bool HasGoalList(const QPlanConfig& config, BotLevel levelClass, QPlanType plan, HeroRole role) {
    for (const QBotLevelPlan& level : config.AllPlansInGame) {
        // A mismatch skips the entry rather than ending the search, so a level's plans may be
        // spread over several entries.
        if (level.Level != levelClass) continue;
        for (const QPlanLists& lists : level.PlanLists) {
            if (lists.plan != plan) continue;
            for (const QGoalPlan& goalPlan : lists.goal) {
                if (goalPlan.role == role) return true;
            }
        }
    }
    return false;
}

// Tells whether the timer has passed below zero but never restarts it; that is left to whoever
// does the work. A timer of two ticks reads one, zero, then minus one, so it comes due on the
// third call, and a timer of zero on the first.
bool CountDown(FP& timer, FP delta) {
    timer -= delta;
    return timer < FP::_0;
}

}  // namespace

// Stops at the first gap with std::invalid_argument, naming the role, level, plan or asset
// concerned. The order matters: the plan configuration must be found before its lists are walked.
void ValidateBotData(const DataBot& data, const AssetDatabase& db, InGameMode mode) {
    for (const QBotRoleConfig& role : data.BotHeroConfig) {
        if (!role.BotBrainLogic.Instance(db)) {
            throw std::invalid_argument("bot data: role " + std::to_string(static_cast<int>(role.heroRole)) +
                                        " has no brain logic \"" + role.BotBrainLogic.Guid + "\"");
        }
    }
    const QPlanConfig* config = data.PlanConfig.Instance(db);
    if (!config) throw std::invalid_argument("bot data: no plan configuration \"" + data.PlanConfig.Guid + "\"");
    // Every listed goal plan must lead to a list with goals in it, including those for levels and
    // roles this mode doesn't use.
    for (const QBotLevelPlan& level : config->AllPlansInGame) {
        for (const QPlanLists& lists : level.PlanLists) {
            for (const QGoalPlan& plan : lists.goal) {
                const QAIHeroGoalLists* goals = plan.goals.Instance(db);
                if (!goals || goals->heroGoals.empty()) {
                    throw std::invalid_argument("bot data: level " + std::to_string(static_cast<int>(level.Level)) +
                                                " plan " + std::to_string(static_cast<int>(lists.plan)) +
                                                " has no goal list \"" + plan.goals.Guid + "\"");
                }
            }
        }
    }
    const bool teamStar = mode == InGameMode::TEAM_COLLECT_STAR;
    // Only this mode looks logics up by name, so the other modes may go without these four assets.
    if (teamStar) {
        for (const char* name : {DataAssetConstant::BotLogicTutorial, DataAssetConstant::BotLogicBasic,
                                 DataAssetConstant::BotLogicPrivate, DataAssetConstant::BotLogicGold}) {
            if (!db.FindByPath<QBotBrainLogic>(name)) {
                throw std::invalid_argument(std::string("bot data: no brain logic named \"") + name + "\"");
            }
        }
    }
    // The classes GetGoalByPlan folds the bot levels into.
    const std::initializer_list<BotLevel> teamStarClasses = {BotLevel::TUTORIAL, BotLevel::AFK, BotLevel::RECRUIT,
                                                             BotLevel::SILVER, BotLevel::PLATINUM};
    const std::initializer_list<BotLevel> otherClasses = {BotLevel::GOLD};
    // The opposite check to the one above: not whether what is listed is sound, but whether each
    // needed class, plan and configured role is listed at all.
    for (BotLevel levelClass : teamStar ? teamStarClasses : otherClasses) {
        for (QPlanType plan : {QPlanType::MIDDLE_GAME, QPlanType::SUPER_STAR}) {
            for (const QBotRoleConfig& role : data.BotHeroConfig) {
                if (!HasGoalList(*config, levelClass, plan, role.heroRole)) {
                    throw std::invalid_argument("bot data: level " + std::to_string(static_cast<int>(levelClass)) +
                                                " plan " + std::to_string(static_cast<int>(plan)) +
                                                " has no goals for role " +
                                                std::to_string(static_cast<int>(role.heroRole)));
                }
            }
        }
    }
}

void InitBotState(Frame& frame, Hero& hero, QHeroBrain& brain) {
    QHeroBrainFields& fields = brain.Fields;
    const WeaponData* weapon = frame.FindAsset(hero.Weapon._WeaponDataRef);
    const SkillData* skill = weapon ? weapon->skillWeapon.Instance(BotAssets(frame)) : nullptr;
    // Without the weapon or its skill, the range and both flags keep the values they had.
    if (weapon && skill) {
        // The flag means that obstacles don't block the shot, which is also what earns the extra
        // reach below.
        fields.IsProjectileAttack = !skill->BotSkillInfo.isBlockByObstacle;
        fields.IsMoveWeapon = skill->BotSkillInfo.isMoveSkill;
        // The bonuses add up: a weapon range of 5 becomes 5.2, then 5.5 if it moves the hero, and
        // 6.0 if its shot passes obstacles as well.
        fields.WPRange = weapon->Range + kRangeMargin;
        if (fields.IsMoveWeapon) fields.WPRange += kMoveWeaponBonus;
        if (fields.IsProjectileAttack) fields.WPRange += kProjectileBonus;
    }
    for (int i = 0; i < 3; ++i) {
        const SkillData* button = frame.FindAsset(hero.SkillButtonController.Skills(i)._SkillDataRef);
        if (!button) continue;
        // These flags are only ever switched on here, so one suitable button among the three is
        // enough.
        if (button->BotSkillInfo.IsBreakObtacleSkill) fields.HasSkillBreakObstacles = true;
        if (button->BotSkillInfo.IsCanCancleEnemySkill) fields.HasSkillCancleOtherCastingSkills = true;
    }
}

void BrainInit(Frame& frame, Hero& hero, QHeroBrain& brain) {
    QHeroBrainFields& fields = brain.Fields;
    fields.enemyFocus = EntityRefHero::None;
    fields.teamFocus = EntityRefHero::None;
    fields.tempFocusEnemy = EntityRefHero::None;
    fields.nextSkillIndex = -1;
    InitBotState(frame, hero, brain);
    brain.TeamBotCommuncation.actionType = TeamActionType::NONE;
    const MapAsset* map = frame.Map();
    if (const SpawnersData* spawners = map ? map->UserAsset.Instance(BotAssets(frame)) : nullptr) {
        brain.BotSensor._botSensorData =
            RefOf<QBotSensorData>(spawners->DataBot.BotSensorLink.Instance(BotAssets(frame)));
    }
    // If no logic is found the reference is left as it was; BrainUpdate returns early as long as
    // it leads to no logic.
    if (const QBotBrainLogic* logic = ChooseLogic(frame, hero)) fields.botBrainLogic = RefOf(logic);
    AgentInit(frame, brain.QGoapAgent);
    // Each index starts one tick after the one before, which spreads the costly sight updates and
    // plan searches of the bots over several ticks.
    const FP stagger = frame.DeltaTime() * FP::FromInt(hero.Fields.index);
    fields.currentTimeUpdateHero = stagger;
    fields.currentTimeUpdateItem = stagger;
    fields.currentTimeToFindPlan = stagger;
    // A bot set up after the super star has spawned starts directly on that plan.
    ChangeCurrentPlan(frame, hero, brain,
                      frame.Global().gameController.wasSpawnedSuper ? QPlanType::SUPER_STAR : QPlanType::MIDDLE_GAME);
    fields.wasInit = true;
    // Its own position as destination gives the bot nowhere to walk until a goal sets a new one.
    SetDestination(frame, hero, hero.Transform2D.Position);
}

void BrainUpdate(Frame& frame, Hero& hero, QHeroBrain& brain) {
    QHeroBrainFields& fields = brain.Fields;
    if (!fields.wasInit) return;
    const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
    if (!logic || !GoalListOf(frame, brain)) return;
    const FP delta = frame.DeltaTime();

    if (CountDown(fields.currentTimeUpdateItem, delta)) {
        // The item timer is restarted here, whereas the hero timer is restarted inside
        // UpdateHeroLogic by way of UpdateHeroPoint, so a logic that overrides it must still reach
        // the base version.
        fields.currentTimeUpdateItem = logic->TimeUpdateItem;
        const AssetRefQBotSightItem sightRef = brain.BotSensor._botSightItem;
        if (const auto* sight = BotAssets(frame).FindById<QBotSightItemLogic>(sightRef.Id)) {
            sight->OnUpdateSight(frame, hero, brain);
        }
    }
    const bool heroLogicDue = CountDown(fields.currentTimeUpdateHero, delta);
    // The result is ignored: the logic's callbacks compare this timer with zero themselves and
    // restart it when they choose a goal.
    CountDown(fields.currentTimeToFindPlan, delta);
    CountDown(fields.currentTimeUseRaycast, delta);
    // Comes before the agent, so that goals and actions are chosen from the refreshed sight and
    // attack flag.
    if (heroLogicDue) logic->UpdateHeroLogic(frame, hero, brain);
    logic->UpdateLogic(frame, brain);
    AgentUpdate(frame, hero, brain);

    // Runs last, so whatever the sensor writes is first seen by the logic and the agent on the
    // next tick.
    SensorUpdate(frame, hero, brain);
}

bool ChangeCurrentPlan(Frame& frame, Hero& hero, QHeroBrain& brain, QPlanType plan) {
    const QPlanConfig* config = frame.FindAsset(frame.Global().gameController._planner);
    if (!config) {
        frame.LogError("Is null planner");
        return false;
    }
    const QAIHeroGoalLists* list =
        GetGoalByPlan(frame, *config, plan, static_cast<HeroRole>(hero.Fields.HeroRole), hero.Fields.botLevel);
    brain.Fields.currentGoalList = RefOf(list);
    // On failure the goal index and the agent's flags stay untouched; only the list reference has
    // been written.
    if (!list) return false;
    // The old index and plan belong to the previous list, so both are dropped and the agent has to
    // start anew from the new one.
    brain.Fields.currentGoalIndex = -1;
    brain.QGoapAgent.isHasPlan = false;
    brain.QGoapAgent.isRunning = true;
    return true;
}

void OnGameOver(Frame& frame, Hero& hero, QHeroBrain& brain) {
    ResetFSM(brain.QGoapAgent);
    // Nothing steers the hero once the brain has stopped, so leftover velocity would keep it
    // sliding.
    hero.DynamicBody.Velocity = FPVector2{};
    // Ends ticking until BrainInit runs again; OnPlayerSpawn alone doesn't restart the brain.
    brain.Fields.wasInit = false;
    SetDestination(frame, hero, hero.Transform2D.Position);
}

void OnPlayerSpawn(Frame& frame, Hero& hero, QHeroBrain& brain) {
    InitFSM(brain.QGoapAgent);
    // Replaces the destination from before the respawn, which the hero would otherwise head for.
    SetDestination(frame, hero, hero.Transform2D.Position);
    // Judged before the respawn; the next UpdateHeroLogic sets it again from the hero's present
    // health.
    brain.Fields.IsAttackInRangeOnly = false;
    brain.BotWorldState.highestTeamToGetSuperStar = EntityRefHero::None;
}

}  // namespace Lockstep
