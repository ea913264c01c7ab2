/*
 * Keeps the state of the two star spots and paints it: the middle's cooldown ring, and the super
 * star's glow, landing burst and lock base marker. Simulation times and events only change fields,
 * and the const Draw methods paint from them. The super star's spawner also turns the middle ring
 * off when its own star is near and on again when it spawns. Step has to run with the frame time
 * for the landing burst to grow and end.
 */
#include "client/match/view/world/items/star_spawners.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "client/match/view/effects/effect_painter.h"
#include "client/match/view/player_entity.h"
#include "client/match/view/world/map_point_manager.h"

namespace Game {
namespace {

// The star's own warm gold, nobody's side.
glm::vec4 Gold(float alpha) { return {1.0f, 0.82f, 0.28f, alpha}; }

constexpr float kRingRadius = 1.5f;
constexpr int kRingPoints = 48;
// The ring's last seconds pulse, so the next star is felt coming.
constexpr float kRingPulseSeconds = 3.0f;
constexpr int kReadySparks = 7;
constexpr float kLockBaseRadius = 1.7f;

// Swings between 0 and 1, `perSecond` times a second. At 2 a second it is 0.5 at time 0 and peaks
// at 0.125 seconds.
float Pulse(float timeSeconds, float perSecond) { return 0.5f + 0.5f * std::sin(timeSeconds * perSecond * 6.2831853f); }

}  // namespace

// The full length is stored before the time is set, because the fill is worked out from it. A time
// of zero or less keeps the previous length.
void SpawnStarMid::DoStartRunTimeSpawn(float timeCoolDown) {
    isRuningTime = true;
    if (timeCoolDown > 0.0f) TIME_COOLDOWN = timeCoolDown;
    SetTimeCooldown(timeCoolDown);
}

// Times are ignored until a countdown has been started. Reaching zero stops it, and a negative
// time is stored as 0.
void SpawnStarMid::UpdateTime(float currentTime) {
    if (!isRuningTime) return;
    if (currentTime <= 0.0f) {
        isRuningTime = false;
        currentTime = 0.0f;
    }
    SetTimeCooldown(currentTime);
}

// With 5 of 20 seconds left the fill is 0.25. While the ring is hidden only the time is stored and
// the fill stays as it was.
void SpawnStarMid::SetTimeCooldown(float seconds) {
    timeCooldown_ = seconds;
    if (ringShown_ && TIME_COOLDOWN > 0.0f) fill_ = std::clamp(seconds / TIME_COOLDOWN, 0.0f, 1.0f);
}

void SpawnStarMid::OnGameOver() {
    isRuningTime = false;
    ringShown_ = false;
}

void SpawnStarMid::Draw(const EffectPainter& painter, glm::vec3 centre, float timeSeconds) const {
    // Nothing is coming while the countdown stands still (a crown on the map, a match that has not begun).
    if (!ringShown_ || !isRuningTime) return;
    // A faint track under the time left, which empties clockwise from the top of the screen.
    painter.Disc(centre, kRingRadius, Gold(0.1f));
    painter.Ring(centre, kRingRadius, {1.0f, 1.0f, 1.0f, 0.5f});
    if (fill_ <= 0.0f) return;
    // The point count follows the arc's length, so segments stay about 7.5 degrees long: a quarter
    // left gives 12 + 1 = 13 points. There must be at least two, as count - 1 is a divisor below.
    const int count = std::max(2, static_cast<int>(std::ceil(kRingPoints * fill_)) + 1);
    std::vector<glm::vec3> arc;
    arc.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The first point is at 180 degrees and the last at 180 plus the share left, so a quarter
        // runs from 180 to 270.
        const float yaw = 180.0f + 360.0f * fill_ * static_cast<float>(i) / static_cast<float>(count - 1);
        arc.push_back(centre + GroundDirection(yaw) * kRingRadius);
    }
    painter.Path(arc, 0.3f, Gold(1.0f));
    if (timeCooldown_ > 0.0f && timeCooldown_ <= kRingPulseSeconds)
        painter.Disc(centre, kRingRadius * 0.9f, Gold(0.12f + 0.2f * Pulse(timeSeconds, 2.0f)));
}

void SpawnSuperStar::StartRuntime(float timeDelay) {
    isAvailable = true;
    timeCount = timeDelay;
}

// Nothing happens until StartRuntime arms it. The ready glow is switched on once, guarded by
// isShowReady, and that update returns early, so the end of the countdown is handled by a later
// one.
void SpawnSuperStar::LockstepUpdate(float currentTime) {
    if (!isAvailable) return;
    timeCount = currentTime;
    if (!isShowReady && currentTime <= TIME_DELAY_READY) {
        // The ring makes way for the glow where the super star will fall.
        isShowReady = true;
        readyOn_ = true;
        if (middle_) middle_->SetActiveCooldown(false);
        return;
    }
    if (timeCount <= 0.0f) {
        isAvailable = false;
        timeCount = 0.0f;
    }
}

void SpawnSuperStar::DoSpawnSuperStar(glm::vec3 position, float /*delayStarTime*/) {
    if (middle_) middle_->SetActiveCooldown(true);
    CanGetSuperStar = true;
    readyOn_ = false;
    if (shakeCamera) shakeCamera(timeDelayShake);
    if (activeSuperStarIcon) activeSuperStarIcon();
    // While landed_ is set, a further spawn still brings back the ring, shakes the camera and
    // raises the icon, but does not replay the burst.
    if (landed_) return;
    landed_ = true;
    landingAt_ = position;
    landingAge_ = 0.0f;
}

// The holder is recorded whoever it is. The lock base marker shows for the local player's own
// catch and hides for an opponent's.
void SpawnSuperStar::DoTakeSuperStar(PlayerEntity& player, const PlayerEntity* local) {
    CanGetSuperStar = false;
    playerHolding = player;
    player.TakeSuperStar(true);
    // With no lock base on the map, or no local player to compare with, the marker is left alone.
    if (!mapPoints_.lockBase || !local) return;
    // A teammate's catch leaves the lock base as it was.
    if (&player == local)
        mapPoints_.lockBaseShown = true;
    else if (player.teamID != local->teamID)
        mapPoints_.lockBaseShown = false;
}

// Only the local player's own drop hides the marker; anyone else's leaves it as it is.
void SpawnSuperStar::DoDropSuperStar(PlayerEntity& player, const PlayerEntity* local) {
    if (&player == local) mapPoints_.lockBaseShown = false;
    CanGetSuperStar = true;
    playerHolding = nullptr;
    player.DropSuperStar();
}

void SpawnSuperStar::SyscnSuperStar(bool isTake, PlayerEntity& player, const PlayerEntity* local) {
    if (isTake)
        DoTakeSuperStar(player, local);
    else
        DoDropSuperStar(player, local);
}

void SpawnSuperStar::OnGameOver() {
    readyOn_ = false;
    // A negative age means no burst is running, for both Step and Draw.
    landingAge_ = -1.0f;
    mapPoints_.lockBaseShown = false;
}

// DoSpawnSuperStar starts the age at 0. Once past kLandingSeconds it returns to -1, which ends the
// drawing.
void SpawnSuperStar::Step(float deltaTime) {
    if (landingAge_ < 0.0f) return;
    landingAge_ += deltaTime;
    if (landingAge_ > kLandingSeconds) landingAge_ = -1.0f;
}

void SpawnSuperStar::Draw(const EffectPainter& painter, float timeSeconds) const {
    if (readyOn_) {
        // Brighter and busier as the fall comes near: a shrinking ring, a warm pool and sparks rising.
        const float near = 1.0f - std::clamp(timeCount / TIME_DELAY_READY, 0.0f, 1.0f);
        // The cycle climbs from 0 to 1 and starts over, while the ring shrinks from 2.2 to 0.6 and
        // brightens; halfway its radius is 1.4.
        const float cycle = std::fmod(timeSeconds * (0.8f + near), 1.0f);
        painter.Disc(spawnPoint_, 1.1f, Gold(0.18f + 0.22f * near));
        painter.Ring(spawnPoint_, 2.2f - 1.6f * cycle, Gold(0.35f + 0.5f * cycle));
        for (int i = 0; i < kReadySparks; ++i) {
            // The share spaces the sparks evenly round the circle and also staggers their heights.
            // Each fades out as it rises, so its jump back to the ground is not seen.
            const float share = static_cast<float>(i) / kReadySparks;
            const float rise = std::fmod(timeSeconds * 0.7f + share, 1.0f);
            const glm::vec3 at = spawnPoint_ + GroundDirection(360.0f * share + timeSeconds * 40.0f) * 0.7f +
                                 glm::vec3(0.0f, 0.2f + rise * 1.5f, 0.0f);
            painter.Star(at, 0.22f + 0.12f * near, Gold((1.0f - rise) * (0.6f + 0.4f * near)), timeSeconds * 90.0f);
        }
        painter.Glow(spawnPoint_ + glm::vec3(0.0f, 0.5f, 0.0f), 1.2f + 0.8f * near, Gold(0.25f + 0.35f * near));
    }
    if (landingAge_ >= 0.0f && landingAt_) {
        const float age = landingAge_ / kLandingSeconds;
        const float fade = 1.0f - age;
        // The square root makes the gold ring burst out fast and then slow down. A quarter of the
        // way through it is at 2.3, half its growth, while the white ring has only reached 0.9.
        painter.Ring(*landingAt_, 0.6f + 3.4f * std::sqrt(age), Gold(fade));
        painter.Ring(*landingAt_, 0.4f + 2.0f * age, {1.0f, 1.0f, 1.0f, 0.7f * fade});
        painter.Disc(*landingAt_, 1.6f * fade + 0.2f, Gold(0.35f * fade));
        painter.Glow(*landingAt_ + glm::vec3(0.0f, 0.8f, 0.0f), 3.2f * fade, Gold(0.8f * fade));
    }
    if (mapPoints_.lockBaseShown && mapPoints_.lockBase) {
        const glm::vec3 base = *mapPoints_.lockBase;
        const float beat = Pulse(timeSeconds, 1.2f);
        painter.Disc(base, kLockBaseRadius, Gold(0.14f + 0.1f * beat));
        painter.Ring(base, kLockBaseRadius + 0.15f * beat, Gold(0.9f));
        painter.Star(base + glm::vec3(0.0f, 0.9f + 0.15f * beat, 0.0f), 0.9f, Gold(0.85f), timeSeconds * 60.0f);
    }
}

}  // namespace Game
