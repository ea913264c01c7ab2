// The bots' data assets: planner actions, the agent's states and planner, goal
// lists and plan configuration, bonus action lists, brain logic, sights and
// sensor data. Bases only, with their overridable operations; the bot rules
// give them their behaviour.
#pragma once

#include <vector>

#include "platform/base/fields.h"
#include "platform/lockstep/math/fp_vector.h"
#include "sim/core/frame/assets/data_asset.h"
#include "sim/core/frame/enums/bot_enums.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Lockstep {

class Frame;
struct Hero;
struct QHeroBrain;
struct QGoapActionEntity;
struct BaseItemDynamic;
class QAIHeroGoalLists;
class QBonousActionLists;

// One precondition or effect entry of an action.
struct WorldStateDict {
    QWorldState worldState = QWorldState::NONE;
    bool Value = false;
    friend constexpr bool operator==(const WorldStateDict&, const WorldStateDict&) = default;
};
BOOST_DESCRIBE_STRUCT(WorldStateDict, (), (worldState, Value))

class QGoapAction : public DataAsset {
public:
    std::vector<WorldStateDict> preconditions;
    std::vector<WorldStateDict> effects;
    bool inRange = false;
    FP cost = FP::_1;
    GoapActionType ActionType = GoapActionType::NONE;

    virtual bool PreCheckProceduralPrecondition(QWorldState goalKey) const = 0;
    virtual bool CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                             QHeroBrain& brain) const = 0;
    virtual bool Perform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const = 0;
    virtual bool InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const = 0;
    // When isDone: marks the entity's wasDone and answers true; otherwise false.
    virtual bool FinishAction(QHeroBrain& brain, QGoapActionEntity& action, bool isDone) const;

protected:
    // Each call replaces the whole list, so an action ends with the last one set.
    void AddEffect(QWorldState key, bool value) { effects = {WorldStateDict{key, value}}; }
    void AddPrecondition(QWorldState key, bool value) { preconditions = {WorldStateDict{key, value}}; }
};
BOOST_DESCRIBE_STRUCT(QGoapAction, (), (preconditions, effects, inRange, cost, ActionType))

using QGoapActionLink = AssetLink<QGoapAction>;

struct QActionData {
    QGoapActionLink action;
};
BOOST_DESCRIBE_STRUCT(QActionData, (), (action))

// One goal of a goal list.
struct QGOAPGOAL {
    QGoal goal = QGoal::ATTACK_ENEMY;
    QWorldState requireWorldState = QWorldState::NONE;
    bool refreshAfterDoneGoal = false;
    int32_t priority = 0;
    std::vector<QActionData> actionGoals;
};
BOOST_DESCRIBE_STRUCT(QGOAPGOAL, (), (goal, requireWorldState, refreshAfterDoneGoal, priority, actionGoals))

class QAIHeroGoalLists : public DataAsset {
public:
    std::vector<QGOAPGOAL> heroGoals;
};
BOOST_DESCRIBE_STRUCT(QAIHeroGoalLists, (), (heroGoals))
using QAIHeroGoalListsLink = AssetLink<QAIHeroGoalLists>;

struct QGoalPlan {
    QAIHeroGoalListsLink goals;
    HeroRole role = HeroRole::TANKER;
};
BOOST_DESCRIBE_STRUCT(QGoalPlan, (), (goals, role))

struct QPlanLists {
    QPlanType plan = QPlanType::BEFORE_LV2;
    std::vector<QGoalPlan> goal;
};
BOOST_DESCRIBE_STRUCT(QPlanLists, (), (plan, goal))

struct QBotLevelPlan {
    BotLevel Level = BotLevel::TUTORIAL;
    std::vector<QPlanLists> PlanLists;
    std::vector<AssetLink<QBonousActionLists>> BonousActionsList;
};
BOOST_DESCRIBE_STRUCT(QBotLevelPlan, (), (Level, PlanLists, BonousActionsList))

class QPlanConfig : public DataAsset {
public:
    std::vector<QBotLevelPlan> AllPlansInGame;
};
BOOST_DESCRIBE_STRUCT(QPlanConfig, (), (AllPlansInGame))
using QPlanConfigLink = AssetLink<QPlanConfig>;

class QBonousActionLists : public DataAsset {
public:
    std::vector<QActionData> actionBounous;
    virtual bool CheckCanGetBonous(const Hero& hero) const = 0;
};
BOOST_DESCRIBE_STRUCT(QBonousActionLists, (), (actionBounous))

// The agent's idle and perform states.
class QFSMState : public DataAsset {
public:
    virtual void Update(Frame& frame, Hero& hero, QHeroBrain& brain) const = 0;
};
BOOST_DESCRIBE_STRUCT(QFSMState, (), ())

// Carries the planning operations; it has no fields.
class QGoapPlanner : public DataAsset {};
BOOST_DESCRIBE_STRUCT(QGoapPlanner, (), ())

class QBotBrainLogic : public DataAsset {
public:
    FP percentLowHealth;
    FP percentLowHealthMultStar;
    FP percentLowHealthWhenHoldingSuper = FP::_0_33;
    FP TimeUpdateItem = FP::_1;
    FP TimeUpdateHero = FP::_1;
    FP timeToRecheck;
    FP DefendsiveRadius;
    FP TimeToNextAttack;
    FP minTimeUpdateNextPlan = FP::_0_10;
    int32_t POINT_SKILL_MOVE_INRANGE = 30;
    FP POINT_DISTANCE = FP::_1;
    int32_t POINT_HP = 10;
    int32_t POINT_WEAPON_MOVE = 60;

    // Overridable operations in slot order; the pure ones carry base behaviour
    // that the bot rules supply.
    virtual void UpdateHeroLogic(Frame& frame, Hero& hero, QHeroBrain& brain) const = 0;
    virtual void UpdateLogic(Frame&, QHeroBrain&) const {}
    virtual bool IsInDanger(Frame& frame, Hero& hero) const = 0;
    virtual void onFinishedActions(Frame&, Hero&, QHeroBrain&) const {}
    virtual void OnUpdateStateValue(Frame& frame, Hero& hero, QHeroBrain& brain) const = 0;
    virtual FPVector2 GetBackwardAttackPosition(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain,
                                                FP rangeToMove, FP threshHold, FP bonousRangeToMove) const = 0;
    virtual FPVector2 GetBackwardAttackPositionWhenWasBlock(Frame& frame, Hero& hero, Hero& enemy,
                                                            QHeroBrain& brain) const = 0;
    virtual bool ShouldAttack(QHeroBrain&, int32_t /*bonousTeamPoint*/) const { return true; }
    virtual void OnFailedFindPlan(Frame& frame, Hero& hero, QHeroBrain& brain) const = 0;
    virtual FP CalculatePoint(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy) const = 0;
};
BOOST_DESCRIBE_STRUCT(QBotBrainLogic, (),
                      (percentLowHealth, percentLowHealthMultStar, percentLowHealthWhenHoldingSuper, TimeUpdateItem,
                       TimeUpdateHero, timeToRecheck, DefendsiveRadius, TimeToNextAttack, minTimeUpdateNextPlan,
                       POINT_SKILL_MOVE_INRANGE, POINT_DISTANCE, POINT_HP, POINT_WEAPON_MOVE))
using QBotBrainLogicLink = AssetLink<QBotBrainLogic>;

// The bots' hero sight, item sight and sensor settings; their fields and
// operations come with the sensor rules.
class QBotSightHero : public DataAsset {};
BOOST_DESCRIBE_STRUCT(QBotSightHero, (), ())
class QBotSightItem : public DataAsset {};
BOOST_DESCRIBE_STRUCT(QBotSightItem, (), ())
class QBotSensorData : public DataAsset {};
BOOST_DESCRIBE_STRUCT(QBotSensorData, (), ())

}  // namespace Lockstep
