// The bots' match-wide record in the globals: the map's half size, its bushes
// and the heroes of human players.
#pragma once

#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct BotGlobalState {
    static constexpr int bushInMapsSize = 80;
    static constexpr int realPlayerInMapsSize = 12;

    uint8_t curStarsAvaiableInMaps{};
    FPVector2 curMapHalfSize{};
    FPVector2 bushInMaps[bushInMapsSize]{};
    uint8_t curBushInMapsLength{};
    EntityRefHero realPlayerInMaps[realPlayerInMapsSize]{};
    uint8_t realPlayerCount{};
    uint8_t BotIDToLog{};

    LOCKSTEP_VALUES_FIRST_RECORD(BotGlobalState, 397, curStarsAvaiableInMaps, curMapHalfSize, bushInMaps,
                                 curBushInMapsLength, realPlayerInMaps, realPlayerCount, BotIDToLog)
};

}  // namespace Lockstep
