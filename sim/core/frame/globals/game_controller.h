// The match-wide record of the globals: the state machine and its phase timer,
// team scores, the interval timers of the periodic systems, layer masks, the
// mode data and plan configuration, and the super star's state. The operations
// belong to the match rules; this is the record they work on.
#pragma once

#include "sim/core/frame/enums/match_enums.h"
#include "sim/core/frame/records/asset_refs.h"
#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct GameScore {
    TeamId teamHasSuperStar{};
    FP teamBlueScore{};
    FP teamRedScore{};

    LOCKSTEP_VALUES_FIRST_RECORD(GameScore, 113, teamHasSuperStar, teamBlueScore, teamRedScore)
};

struct GameController {
    GameState State{};
    GameScore gameScore{};
    uint8_t ActivePlayer{};
    uint8_t middleItemSpawned{};
    uint8_t middleItemSpawnTimes{};
    FP currentTimeSpawnMidleItem{};
    FP currentTimeSpawnSuperStar{};
    bool isStart{};
    bool wasSpawnedSuper{};
    bool isSuperStarDrop{};
    FP currentTimeStartGame{};
    int32_t layerObstacle{};
    int32_t layerHero{};
    int32_t layerBotRegion{};
    int32_t layerBaseItem{};
    FP timeToUpdateInvisible{};
    FP timeToUpdateBaseZone{};
    FP timeToUpdateItem{};
    FP timeToUpdateEnv{};
    FP timeToUpdateNavMesh{};
    AssetRefBaseGameData _gameData{};
    AssetRefQPlanConfig _planner{};
    EntityRefBaseItemDynamic SuperStar{};
    EntityRefHero HeroHolding{};
    FPVector2 defaultSpawnSuper{};
    FPVector2 baseBluePosition{};
    FPVector2 baseRedPosition{};
    bool IsHasBotLevelInter{};
    bool IsPlayWithFullBot{};
    uint8_t MaxHeroLevelInMap{};
    bool IsGotKing{};
    FP KingHoldTime{};

    LOCKSTEP_VALUES_FIRST_RECORD(GameController, 127, State, gameScore, ActivePlayer, middleItemSpawned,
                                 middleItemSpawnTimes, currentTimeSpawnMidleItem, currentTimeSpawnSuperStar, isStart,
                                 wasSpawnedSuper, isSuperStarDrop, currentTimeStartGame, layerObstacle, layerHero,
                                 layerBotRegion, layerBaseItem, timeToUpdateInvisible, timeToUpdateBaseZone,
                                 timeToUpdateItem, timeToUpdateEnv, timeToUpdateNavMesh, _gameData, _planner, SuperStar,
                                 HeroHolding, defaultSpawnSuper, baseBluePosition, baseRedPosition, IsHasBotLevelInter,
                                 IsPlayWithFullBot, MaxHeroLevelInMap, IsGotKing, KingHoldTime)
};

}  // namespace Lockstep
