// A bot hero of the blue team facing one red enemy, with a gun of reach 5,
// three skill buttons to arm and a brain logic whose answers the test sets.
// Actions are run directly on an action entity, tick by tick.
#pragma once

#include <gtest/gtest.h>

#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/systems/match_systems.h"
#include "tests/sim/bots/bot_fixture.h"

namespace Lockstep::test {

class SetLogic : public RecordingLogic {
public:
    bool danger = false;
    bool attack = true;
    FPVector2 backward{FP::FromInt(-7), FP::_0};
    bool IsInDanger(Frame&, Hero&) const override { return danger; }
    bool ShouldAttack(QHeroBrain&, int32_t) const override { return attack; }
    FPVector2 GetBackwardAttackPosition(Frame&, Hero&, Hero&, QHeroBrain&, FP, FP, FP) const override {
        return backward;
    }
};

struct ActionFixture : BotFixture {
    SetLogic* setLogic = nullptr;
    Hero* enemy = nullptr;
    // Casts and shots raise the match's signals and events, so the frame
    // belongs to a match that runs no systems.
    std::unique_ptr<MatchSystems> match;
    // The map's colliders, for a test that sets them before Begin.
    MatchGeometry geometry;

    ActionFixture() {
        auto ownedLogic = std::make_unique<SetLogic>();
        setLogic = ownedLogic.get();
        setLogic->timeToRecheck = FP::_0_20;
        AddAsset(assets, std::move(ownedLogic), "set-logic");
        AddGun();
    }

    // A skill asset the test shapes before Start.
    InertSkill& NewSkill(const std::string& name) {
        auto owned = std::make_unique<InertSkill>();
        InertSkill& added = *owned;
        AddAsset(assets, std::move(owned), "skill-" + name);
        return added;
    }

    void Begin(BotLevel level = BotLevel::SILVER) {
        MatchSetup setup;
        setup.Config = &config;
        setup.Log = &log;
        setup.Geometry = geometry;
        match = std::make_unique<MatchSystems>(setup, std::vector<std::unique_ptr<SystemBase>>{});
        frame = match->CreateFrame(context);
        hero = NotNull(frame->CreateHero());
        brain = NotNull(frame->CreateQHeroBrain());
        hero->Fields.IsBot = true;
        hero->Fields.botLevel = level;
        brain->Fields.playerInControl = RefCast<EntityRefHero>(hero->EntityRef());
        brain->Fields.currentGoalList = RefOf<QAIHeroGoalLists>(goals);
        brain->Fields.currentGoalIndex = -1;
        brain->Fields.wasInit = true;
        AgentInit(*frame, brain->QGoapAgent);
        InitFSM(brain->QGoapAgent);
        brain->Fields.botBrainLogic = RefOf<QBotBrainLogic>(setLogic);
        brain->Fields.WPRange = FP::FromInt(5);
        brain->Fields.nextSkillIndex = -1;
        brain->BotWorldState.nextSkillMove = -1;
        brain->BotWorldState.HasSkillHeal = -1;
        brain->BotWorldState.HasSkillHigherDamageWhenInCC = -1;
        brain->BotWorldState.NextSkillIndexToUse = -1;
        Ready(*hero, TeamId::BLUE);
        hero->Fields.posSpawm = {FP::FromInt(-10), FP::_0};
        enemy = NotNull(frame->CreateHero());
        Ready(*enemy, TeamId::RED);
        enemy->Transform2D.Position = {FP::FromInt(3), FP::_0};
        brain->Fields.enemyFocus = EnemyRef();
        EnemyInformation& record = brain->BotSensor.listInfoEnemies[0];
        record.player = EnemyRef();
        record.CanHurt = true;
        record.locationState = LocationState::NEAR_CENTER_TEAM_SIDE;
        record.WPRange = FP::FromInt(5);
        brain->BotSensor.listInfoAllies[0].player = RefCast<EntityRefHero>(hero->EntityRef());
    }

    void Ready(Hero& h, TeamId team) {
        h.Fields.TeamId = team;
        h.HeroStats.IsCanFire = true;
        h.HeroStats.IsCanUseSkill = true;
        h.HeroStats.IsCanMove = true;
        h.HeroAttr.IsCanMove = true;
        h.HeroStats.MoveSpeed = FP::FromInt(4);
        h.EntityHealthComponent = {FP::FromInt(1000), FP::FromInt(1000), true};
        h.Weapon._WeaponDataRef = RefOf<WeaponData>(gun);
    }

    EntityRefHero EnemyRef() const { return RefCast<EntityRefHero>(enemy->EntityRef()); }

    void Arm(int button, const InertSkill& skill, SkillState state = SkillState::READY) {
        SkillButton& b = hero->SkillButtonController.Skills(button);
        b._SkillDataRef = RefOf<SkillData>(&skill);
        b.SkillState = state;
    }

    QGoapActionEntity& Entity() { return *NotNull(frame->CreateQGoapActionEntity()); }

    // Runs the action as the agent does: set-up once, then a Perform per tick,
    // until it ends. Returns false when it failed; ticks counts the ticks.
    bool Run(const QGoapAction& action, QGoapActionEntity& entity, int maxTicks = 600, int* ticks = nullptr) {
        int n = 0;
        for (; n < maxTicks; ++n) {
            QGoapActionData& data = entity.QGoapActionData;
            if (data.wasDone) break;
            frame->PreSimulatePrepare();
            bool ok = data.wasInit || action.InitPerform(*frame, *hero, entity, *brain);
            ok = ok && action.Perform(*frame, *hero, entity, *brain);
            frame->PostSimulateCleanup();
            if (!ok) {
                if (ticks) *ticks = n + 1;
                return false;
            }
        }
        if (ticks) *ticks = n;
        return entity.QGoapActionData.wasDone;
    }

    // The goal named last through SetNextGoal, or ROAMING for none.
    QGoal NamedGoal() const {
        const int index = brain->Fields.currentGoalIndex + 1;
        if (index < 0 || index >= static_cast<int>(goals->heroGoals.size())) return QGoal::ROAMING;
        return goals->heroGoals[index].goal;
    }

    // A goal list holding every goal an action may name.
    void AllGoals() {
        for (QGoal goal : {QGoal::THINKING, QGoal::ATTACK_ENEMY, QGoal::TAKE_ITEM, QGoal::TAKE_SUPERSTAR_GOAL,
                           QGoal::RECOVERY, QGoal::COMMUNICATE_TEAM, QGoal::MOVE_FALL_BACK, QGoal::MOVE_ATTACK,
                           QGoal::SKILLMOVE_APPROACH, QGoal::USING_SKILL_GOAL, QGoal::DODGE, QGoal::TAKE_EXP,
                           QGoal::MOVE_FLANKER_FIND_TARGET, QGoal::MOVE_IN_SAFE_ZONE}) {
            Goal(goal, QWorldState::NONE, {});
        }
    }
    void ClearNamed() { brain->Fields.currentGoalIndex = 100; }
};

}  // namespace Lockstep::test
