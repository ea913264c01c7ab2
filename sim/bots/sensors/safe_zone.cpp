/*
 * Tells whether a hero is too near the edge of the solo survival zone and pulls positions back
 * inside it. Both public calls test the current zone first, then the next one if a shrink is
 * close. In other modes, or without a zone, a hero counts as inside and a position comes back
 * unchanged.
 */
#include "sim/bots/sensors/safe_zone.h"

#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {
namespace {

// The zone is about to close in when it waits to shrink with this little left.
constexpr FP kShrinkSoon = FP::FromInt(5);
// Each clamp margin is larger than its test margin, so a pulled position does not test as outside
// the same circle. With radius 10 a hero is outside beyond 8, but is pulled to 7.
constexpr FP kOutsideMargin = FP::_2;
constexpr FP kClampMargin = FP::FromInt(3);
constexpr FP kNextOutsideMargin = FP::_0_50;
constexpr FP kNextClampMargin = FP::_1;

const BaseZone* SafeZone(Frame& frame) {
    auto it = frame.GetAllBaseZones(false);
    return it.Next() ? it.Current : nullptr;
}

bool ShrinksSoon(const Frame& frame) {
    const SurvivalGameController& survival = frame.Global().SurvivalGameController;
    return survival.UpdateSafezoneType == SurvivalUpdateSafezoneType::WAIT_TO_SHRINK &&
           survival.curTimeUpdateShrink <= kShrinkSoon;
}

// Puts pos on the circle along its own direction: centre (0,0), radius 7 and pos (0,20) give
// (0,7). pos must differ from centre to have a direction.
FPVector2 Pull(FPVector2 centre, FP radius, FPVector2 pos) { return centre + radius * (pos - centre).Normalized(); }

}  // namespace

bool IsSoloSurvival(const Frame& frame) {
    // The reference is tested before the lookup, so a game without mode data counts as not solo
    // survival.
    const AssetRefBaseGameData ref = frame.Global().gameController._gameData;
    const BaseGameData* data = ref.IsNone() ? nullptr : frame.FindAsset(ref);
    return data && data->gameMode == InGameMode::SOLO_SURVIVAL;
}

bool IsOutSideSafezone(Frame& frame, const Hero& agent) {
    if (!IsSoloSurvival(frame)) return false;
    const BaseZone* zone = SafeZone(frame);
    if (!zone) return false;
    const FP inner = zone->Fields.radius - kOutsideMargin;
    // Squaring would hide a negative radius: a zone of radius 1 gives -1, whose square is 1.
    if (inner <= FP::_0) return false;
    const FPVector2 pos = agent.Transform2D.Position;
    if (FPVector2::DistanceSquared(pos, zone->Transform2D.Position) > inner * inner) return true;
    if (!ShrinksSoon(frame)) return false;
    const SurvivalGameController& survival = frame.Global().SurvivalGameController;
    const FP next = survival.nextRadius - kNextOutsideMargin;
    return FPVector2::DistanceSquared(pos, survival.nextRandomPoint) > next * next;
}

FPVector2 ClampPosOutsideSafezone(Frame& frame, FPVector2 posToClamp) {
    if (!IsSoloSurvival(frame)) return posToClamp;
    const BaseZone* zone = SafeZone(frame);
    if (!zone) return posToClamp;
    const FP inner = zone->Fields.radius - kClampMargin;
    if (inner <= FP::_0) return posToClamp;
    const FPVector2 centre = zone->Transform2D.Position;
    // Returns at once, so the next zone is not considered for a position outside the current one.
    if (FPVector2::DistanceSquared(posToClamp, centre) > inner * inner) return Pull(centre, inner, posToClamp);
    if (!ShrinksSoon(frame)) return posToClamp;
    const SurvivalGameController& survival = frame.Global().SurvivalGameController;
    const FP next = survival.nextRadius - kNextClampMargin;
    if (FPVector2::DistanceSquared(posToClamp, survival.nextRandomPoint) > next * next) {
        return Pull(survival.nextRandomPoint, next, posToClamp);
    }
    return posToClamp;
}

}  // namespace Lockstep
