// The survival modes' state in the globals: box timers, the safe zone's phase,
// the team registry and the free spawn points.
#pragma once

#include <stdexcept>

#include "sim/core/frame/enums/match_enums.h"
#include "sim/core/frame/records/bit_set.h"
#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

// The hash and the wire form both come from the field list at the end, so a field left out of that
// list would be neither hashed nor serialised.
struct SurvivalGameController {
    static constexpr int playerInTeamSize = 12;

    FP curTimeUpdateBoxItemSystem{};
    FP currentTimeBigBoxCountDown{};
    // The set holds bits 0 to 127, and Set, Clear and IsSet check no range, so the caller must
    // keep the index inside.
    BitSet128 BigBoxAvaiable{};
    uint8_t currentBigBoxInMap{};
    FP curTimeUpdateShrink{};
    SurvivalUpdateSafezoneType UpdateSafezoneType{};
    EntityRef playerInTeam_[playerInTeamSize]{};
    uint8_t TeamLeftInMaps{};
    uint8_t shrunkTimes{};
    FPVector2 nextRandomPoint{};
    FP nextRadius{};
    BitSet128 PlayerSpawned{};
    int16_t curDynamicItemsInMap{};
    bool HasBigBoxInMap{};
    bool IsLateGame{};

    // Valid indices are 0 to 11; -1 or 12 throws. The result is a mutable reference, so assigning
    // through it changes the hashed state directly.
    EntityRef& playerInTeam(int i) {
        if (i < 0 || i >= playerInTeamSize) throw std::out_of_range("playerInTeam index");
        return playerInTeam_[i];
    }

    // The hash takes the fields in this order, but the wire sends plain values first, so
    // BigBoxAvaiable, playerInTeam_ and PlayerSpawned travel after IsLateGame.
    LOCKSTEP_VALUES_FIRST_RECORD(SurvivalGameController, 229, curTimeUpdateBoxItemSystem, currentTimeBigBoxCountDown,
                                 BigBoxAvaiable, currentBigBoxInMap, curTimeUpdateShrink, UpdateSafezoneType,
                                 playerInTeam_, TeamLeftInMaps, shrunkTimes, nextRandomPoint, nextRadius, PlayerSpawned,
                                 curDynamicItemsInMap, HasBigBoxInMap, IsLateGame)
};

}  // namespace Lockstep
