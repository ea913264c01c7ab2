// A platinum bot of the blue base at (-10, 0), 6 units out, facing a red
// enemy at (3, 0) on a map 8 units high on each side of the centre line,
// with a goal list that holds every goal a move may name.
#pragma once

#include "tests/sim/bots/actions/action_fixture.h"

namespace Lockstep::test {

struct MoveFixture : ActionFixture {
    Hero* mate = nullptr;
    MoveFixture() {
        AllGoals();
        Goal(QGoal::DO_REGION_GOAL, QWorldState::NONE, {});
        auto data = std::make_unique<QuietMode>();
        data->gameMode = InGameMode::TEAM_COLLECT_STAR;
        const QuietMode& mode = AddAsset(assets, std::move(data), "mode");
        Begin(BotLevel::PLATINUM);
        GameController& game = frame->Global().gameController;
        game._gameData = RefOf<BaseGameData>(&mode);
        game.baseBluePosition = {FP::FromInt(-10), FP::_0};
        game.baseRedPosition = {FP::FromInt(10), FP::_0};
        game.currentTimeSpawnMidleItem = FP::FromInt(30);
        frame->Global().botGlobalState.curMapHalfSize = {FP::FromInt(12), FP::FromInt(8)};
        setLogic->DefendsiveRadius = FP::FromInt(3);
        hero->Transform2D.Position = {FP::FromInt(-4), FP::_0};
        for (FPVector2& bush : brain->BotWorldState.nearBushes) bush = Constant::OutsideMapPosition;
        ClearNamed();
    }
    Hero& Mate(FPVector2 at) {
        mate = NotNull(frame->CreateHero());
        Ready(*mate, TeamId::BLUE);
        mate->Transform2D.Position = at;
        brain->BotSensor.listInfoAllies[1].player = RefCast<EntityRefHero>(mate->EntityRef());
        return *mate;
    }
    FPVector2 Target() const { return hero->NavMeshAgent.Target; }
    double DistanceTo(FPVector2 p) const { return FPVector2::Distance(Target(), p).AsDouble(); }
};

}  // namespace Lockstep::test
