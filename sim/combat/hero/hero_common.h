// Small lookups the hero rules share: the match's mode data and the hero a
// typed or generic reference names.
#pragma once

#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

inline const BaseGameData* GameModeData(Frame& f) { return f.FindAsset(f.Global().gameController._gameData); }

inline InGameMode CurrentGameMode(Frame& f) {
    const BaseGameData* data = GameModeData(f);
    return data ? data->gameMode : InGameMode::TEAM_COLLECT_STAR;
}

// The live hero an untyped reference names, or null (also for other types).
inline Hero* HeroOf(Frame& f, EntityRef ref) {
    if (ref._type != EntityTypes::Hero) return nullptr;
    return f.GetHero(EntityRefHero{ref._index, ref._version});
}

inline EntityRefHero HeroRefOf(const Hero& hero) {
    return EntityRefHero{hero._entity._ref._index, hero._entity._ref._version};
}

}  // namespace Lockstep
