#include "sim/core/modes/item_pool_bound.h"

#include <algorithm>

#include "platform/lockstep/assets/asset_database.h"
#include "platform/lockstep/math/fp_math.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/modes/king_mode_game_data.h"
#include "sim/core/modes/star_game_data.h"
#include "sim/core/modes/survival_game_data.h"

namespace Lockstep {
namespace {

// The phase timer and the round timer count the same ticks down from different starts, so the last round may
// fall in the tick the play ends: one round more than the whole intervals covers it.
int32_t Rounds(FP playingTime, FP interval) {
    if (interval <= FP::_0) return 0;
    return FPMath::FloorToInt(playingTime / interval) + 1;
}

int32_t MiddleStars(const BaseStarGameData& mode) {
    if (mode.StarSpawnAtTime.empty()) return 0;
    const int32_t rounds = Rounds(mode.PlayingTime, mode.TimeSpawMiddleItem);
    int32_t stars = 0;
    for (int32_t round = 1; round <= rounds; ++round) {
        const size_t at = std::min(static_cast<size_t>(round - 1), mode.StarSpawnAtTime.size() - 1);
        stars += std::clamp(mode.StarSpawnAtTime[at], 0, BaseStarGameData::maxMiddleItem);
    }
    return stars;
}

// A hero dies at most once per respawn delay; the delay is the mode's respawn time and one second more for
// every `TimeIncreaseTimeRespawn` played. A hero may fall again the tick it is back, so the delays alone count.
int32_t DeathsOfOneHero(const BaseStarGameData& mode) {
    const FP respawn = FPMath::Max(mode.TimeRespawn, FP::FromRaw(1));
    int32_t deaths = 0;
    for (FP played = FP::_0; played <= mode.PlayingTime; ++deaths) {
        FP delay = respawn;
        if (mode.TimeIncreaseTimeRespawn > FP::_0)
            delay += FP::FromInt(FPMath::FloorToInt(played / mode.TimeIncreaseTimeRespawn));
        played += delay;
    }
    return deaths;
}

int32_t MostDrops(const BoxItemData* box) {
    int32_t most = 0;
    if (box)
        for (const ItemsCountWillDrop& row : box->ItemsCountWillDrop) most = std::max(most, row.count);
    return most;
}

int32_t SoloSurvivalItems(const BasicSurvivalGameData& mode, const AssetDatabase& assets, const DynamicItemRoom& room) {
    constexpr int32_t kDropsOfADeath = 3;
    const int32_t bigBoxes = Rounds(mode.PlayingTime, mode.timeCountdownNextBigBox);
    return room.boxSpawners * MostDrops(mode.BoxItemsSpec.Instance(assets)) +
           bigBoxes * MostDrops(mode.BigBoxItemsSpec.Instance(assets)) + room.heroes * kDropsOfADeath;
}

}  // namespace

std::optional<int32_t> MostDynamicItems(const BaseGameData& mode, const AssetDatabase& assets,
                                        const DynamicItemRoom& room) {
    if (dynamic_cast<const KingModeGameData*>(&mode)) return MiddleStars(static_cast<const BaseStarGameData&>(mode));
    if (const auto* team = dynamic_cast<const TeamSuperStarGameData*>(&mode)) {
        constexpr int32_t kSuperStar = 1;
        return MiddleStars(*team) + room.heroes * (1 + DeathsOfOneHero(*team)) + kSuperStar;
    }
    if (const auto* star = dynamic_cast<const BaseStarGameData*>(&mode))
        return MiddleStars(*star) + room.heroes * DeathsOfOneHero(*star);
    if (const auto* solo = dynamic_cast<const SoloSuvrivalGameData*>(&mode))
        return SoloSurvivalItems(*solo, assets, room);
    return std::nullopt;
}

}  // namespace Lockstep
