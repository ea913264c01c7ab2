// A small bot match for the brain's tests: a frame with the planner, the two
// agent states, a recording brain logic, scripted actions and one bot hero.
#pragma once

#include <string>
#include <vector>

#include "sim/bots/actions/goap_action_bases.h"
#include "sim/bots/brain/hero_brain.h"
#include "sim/bots/planner/goap_agent_ops.h"
#include "sim/core/frame/assets/skill_data.h"
#include "tests/sim/core/frame/frame_fixture.h"

namespace Lockstep::test {

// An action scripted by the test: what it needs and gives, what it costs,
// whether it agrees to run, and how many ticks it takes.
class ScriptedAction : public QGoapActionNovice {
public:
    ScriptedAction(QWorldState effect, QWorldState needs = QWorldState::NONE, FP actionCost = FP::_1) {
        AddEffect(effect, true);
        if (needs != QWorldState::NONE) AddPrecondition(needs, true);
        cost = actionCost;
    }
    bool accepts = true;
    int ticksToFinish = 1;
    mutable std::vector<std::string>* trace = nullptr;
    std::string name;

    bool PreCheckProceduralPrecondition(QWorldState) const override { return true; }
    bool CheckProceduralPrecondition(Frame&, Hero&, QGoapActionEntity&, QHeroBrain&) const override { return accepts; }
    bool Perform(Frame&, Hero&, QGoapActionEntity& action, QHeroBrain&) const override {
        if (trace) trace->push_back(name);
        QGoapActionData& data = action.QGoapActionData;
        data.currentSkillIndex = static_cast<int16_t>(data.currentSkillIndex + 1);
        if (data.currentSkillIndex >= ticksToFinish) data.wasDone = true;
        return true;
    }
};

class RecordingLogic : public QBotBrainLogic {
public:
    mutable int failedPlans = 0;
    mutable int finished = 0;
    mutable int heroUpdates = 0;
    void UpdateHeroLogic(Frame&, Hero&, QHeroBrain& brain) const override {
        ++heroUpdates;
        brain.Fields.currentTimeUpdateHero = TimeUpdateHero;
    }
    bool IsInDanger(Frame&, Hero&) const override { return false; }
    void onFinishedActions(Frame&, Hero&, QHeroBrain&) const override { ++finished; }
    void OnUpdateStateValue(Frame&, Hero&, QHeroBrain&) const override {}
    FPVector2 GetBackwardAttackPosition(Frame&, Hero&, Hero&, QHeroBrain&, FP, FP, FP) const override { return {}; }
    FPVector2 GetBackwardAttackPositionWhenWasBlock(Frame&, Hero&, Hero&, QHeroBrain&) const override { return {}; }
    void OnFailedFindPlan(Frame&, Hero&, QHeroBrain&) const override { ++failedPlans; }
    FP CalculatePoint(Frame&, QHeroBrain&, Hero&, Hero&) const override { return {}; }
};

struct BotFixture : FrameFixture {
    RecordingLogic* logic = nullptr;
    QAIHeroGoalLists* goals = nullptr;
    std::vector<const ScriptedAction*> actions;
    std::unique_ptr<Frame> frame;
    Hero* hero = nullptr;
    QHeroBrain* brain = nullptr;
    // The gun and its shot, once AddGun made them.
    WeaponData* gun = nullptr;
    InertSkill* shot = nullptr;

    BotFixture() {
        AddAsset(assets, std::make_unique<QGoapPlannerAStar>(), "planner", QGoapPlannerAStar::kAssetName);
        AddAsset(assets, std::make_unique<QFSMStateIdle>(), "idle", QFSMStateIdle::kAssetName);
        AddAsset(assets, std::make_unique<QFSMStatePerform>(), "perform", QFSMStatePerform::kAssetName);
        auto ownedLogic = std::make_unique<RecordingLogic>();
        logic = ownedLogic.get();
        AddAsset(assets, std::move(ownedLogic), "logic");
        auto ownedGoals = std::make_unique<QAIHeroGoalLists>();
        goals = ownedGoals.get();
        AddAsset(assets, std::move(ownedGoals), "goals");
    }

    // Adds "weapon-gun", a gun of reach 5 whose shot is "skill-shot", an inert skill.
    void AddGun() {
        auto ownedShot = std::make_unique<InertSkill>();
        shot = ownedShot.get();
        AddAsset(assets, std::move(ownedShot), "skill-shot");
        auto ownedGun = std::make_unique<WeaponData>();
        gun = ownedGun.get();
        gun->Range = FP::FromInt(5);
        gun->skillWeapon.Guid = "skill-shot";
        AddAsset(assets, std::move(ownedGun), "weapon-gun");
    }

    // An item the bot may take, lying at `at`.
    BaseItemDynamic& TakeableItem(FPVector2 at) {
        BaseItemDynamic* item = NotNull(frame->CreateBaseItemDynamic());
        item->Transform2D.Position = at;
        item->ItemInfo.canTakeItem = true;
        return *item;
    }

    // Adds an action to the database; the test then lists it in a goal.
    ScriptedAction& Action(const std::string& name, QWorldState effect, QWorldState needs = QWorldState::NONE,
                           FP cost = FP::_1) {
        auto owned = std::make_unique<ScriptedAction>(effect, needs, cost);
        owned->name = name;
        ScriptedAction& added = *owned;
        AddAsset(assets, std::move(owned), "action-" + name);
        actions.push_back(&added);
        return added;
    }

    QGOAPGOAL& Goal(QGoal goal, QWorldState key, const std::vector<std::string>& actionNames) {
        QGOAPGOAL entry;
        entry.goal = goal;
        entry.requireWorldState = key;
        for (const std::string& name : actionNames) entry.actionGoals.push_back({QGoapActionLink{"action-" + name}});
        goals->heroGoals.push_back(entry);
        return goals->heroGoals.back();
    }

    // A frame with one live bot of the level, its agent running and idle.
    void Start(BotLevel level = BotLevel::SILVER) {
        frame = Make();
        hero = NotNull(frame->CreateHero());
        brain = NotNull(frame->CreateQHeroBrain());
        hero->Fields.IsBot = true;
        hero->Fields.botLevel = level;
        brain->Fields.playerInControl = RefCast<EntityRefHero>(hero->EntityRef());
        brain->Fields.botBrainLogic = RefOf<QBotBrainLogic>(logic);
        brain->Fields.currentGoalList = RefOf<QAIHeroGoalLists>(goals);
        brain->Fields.currentGoalIndex = -1;
        brain->Fields.wasInit = true;
        AgentInit(*frame, brain->QGoapAgent);
        InitFSM(brain->QGoapAgent);
    }

    // The names of the plan's actions, first action first.
    std::vector<std::string> PlanNames() {
        std::vector<std::string> names;
        const QGoapAgent& agent = brain->QGoapAgent;
        for (int i = agent.currentActionIndex - 1; i >= 0; --i) {
            const QGoapActionEntity* entity = frame->GetQGoapActionEntity(agent.currentActions[i]);
            const auto* action =
                entity ? frame->Assets()->FindById<ScriptedAction>(entity->Fields.goapAction.Id) : nullptr;
            names.push_back(action ? action->name : "?");
        }
        return names;
    }

    void Tick() {
        frame->PreSimulatePrepare();
        BrainUpdate(*frame, *hero, *brain);
        frame->PostSimulateCleanup();
    }
};

}  // namespace Lockstep::test
