/*
 * Moves points along straight runs, hops and ballistic arcs. A caller runs a setup method first,
 * then calls the update once a frame; the update advances the path's own distance, height or
 * clock, writes the position and reports the end. The arcs evaluate a closed formula of time, so
 * their shape does not depend on the frame rate. The bouncing path differs: its time comes from
 * simulated snapshots, not from a dt.
 */
#include "client/match/view/view_motion_path.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace Game {

// `acceleration` stays as the caller left it. At 0 the run keeps a third of `speed`: 9 units at
// speed 6 take 4.5 seconds, not 1.5.
void MovePath::Setup(glm::vec3 start, glm::vec3 end, float speed) {
    startPos_ = start;
    endPos_ = end;
    maxSpeed_ = speed;
    distanceMove_ = 0.0f;
    speed_ = speed / 3.0f;
    distance_ = glm::length(end - start);
}

void MovePath::SetupByTime(glm::vec3 start, glm::vec3 end, float timeMove, float a) {
    startPos_ = start;
    endPos_ = end;
    distanceMove_ = 0.0f;
    distance_ = glm::length(end - start);
    // Solves s = v·t + a·t²/2 for the starting speed: 10 units in 2 s at a = 2 give (10 − 4) / 2 =
    // 3, and a top speed of 7.
    speed_ = timeMove > 0.0f ? (distance_ - a * timeMove * timeMove / 2.0f) / timeMove : 0.0f;
    acceleration = a;
    maxSpeed_ = a * timeMove + speed_;
}

bool MovePath::UpdateMove(float dt, glm::vec3& position) {
    speed_ = std::min(maxSpeed_, speed_ + acceleration * dt);
    distanceMove_ += speed_ * dt;
    position = Move();
    // Compares the unclamped distance, so a path of length zero is done on its first update.
    return distance_ <= distanceMove_;
}

glm::vec3 LinearPath::Move() const {
    // The last step may carry distanceMove_ past the length; the clamp pins the point to the end.
    float t = distance_ > 0.0f ? std::clamp(distanceMove_ / distance_, 0.0f, 1.0f) : 1.0f;
    return startPos_ + (endPos_ - startPos_) * t;
}

// `speed` is the upward launch speed and the end point is ignored. At −20, a launch at 10 comes
// back down after 2 · 10 / 20 = 1 second.
void SkewerPath::Setup(glm::vec3 start, glm::vec3, float speed) {
    startPos_ = start;
    height_ = 0.0f;
    acceleration = -20.0f;
    speedY_ = speed;
}

void SkewerPath::Setup(glm::vec3 start, glm::vec3 end, float speed, float timeFly) {
    Setup(start, end, speed);
    // Must follow the other Setup, which resets the acceleration to −20. A launch at 6 that lasts
    // 0.5 s needs −2 · 6 / 0.5 = −24.
    if (timeFly > 0.0f) acceleration = -2.0f * speed / timeFly;
}

bool SkewerPath::UpdateMove(float dt, glm::vec3& position) {
    speedY_ += acceleration * dt;
    height_ += speedY_ * dt;
    position = Move();
    // The speed test keeps a first update with dt 0, still at height 0, from counting as a
    // landing.
    return height_ <= 0.0f && speedY_ < 0.0f;
}

// Call before SetupWithForward, which builds the rise and the gravity from these values.
void MeteorSlamMovePath::SetupInfo(float rise, float riseWhileHanging, float fallSeconds, float riseSeconds,
                                   float hangSeconds) {
    h = rise;
    hInStage2 = riseWhileHanging;
    timeDown = fallSeconds;
    timeUp = riseSeconds;
    timeToWait = hangSeconds;
}

void MeteorSlamMovePath::SetupWithForward(glm::vec3 start, glm::vec3 end, float speed, glm::vec3 up) {
    MovePath::Setup(start, end, speed);
    flyToSkyPath_.SetupByTime(start, start + glm::vec3(0.0f, h, 0.0f), timeUp, acceleration);
    // Gravity that drops `h` from rest in timeDown: 2 units in 0.5 s need 2 · 2 / 0.25 = 16.
    gravity_ = timeDown > 0.0f ? 2.0f * h / (timeDown * timeDown) : 0.0f;
    distance_ = glm::length(start - end);
    up_ = up;
    currentTime_ = 0.0f;
    isDoneStageOne_ = isWaitForNextStage_ = false;
}

// Three stages run in turn: the rise with both flags clear, the hang with isWaitForNextStage_, the
// fall with isDoneStageOne_. The later stages are tested first, and a stage change takes effect on
// the next call.
bool MeteorSlamMovePath::UpdateMove(float dt, glm::vec3& position) {
    if (isDoneStageOne_) {
        currentTime_ += dt;
        position = PositionAtTime(currentTime_);
        if (currentTime_ < timeDown) return false;
        isDoneStageOne_ = false;
        currentTime_ = 0.0f;
        return true;
    }
    if (isWaitForNextStage_) {
        if (flyToSkyPath_.UpdateMove(dt, position)) {
            isDoneStageOne_ = true;
            isWaitForNextStage_ = false;
            currentTime_ = 0.0f;
        }
        return false;
    }
    if (flyToSkyPath_.UpdateMove(dt, position)) {
        // The fall starts from the top of the rise: the hang's extra height is not carried into it.
        startPos_ = position;
        isWaitForNextStage_ = true;
        flyToSkyPath_.SetupByTime(position, position + glm::vec3(0.0f, hInStage2, 0.0f), timeToWait, 0.0f);
    }
    return false;
}

void ProjectilePath::SetupWithForward(glm::vec3 start, glm::vec3 end, glm::vec3 forward, glm::vec3 up) {
    MovePath::Setup(start, end, maxSpeed_);
    // Replaces the 3D length that Setup stored, since vx_ covers ground distance only. The arc
    // comes down over `end` only if `forward` is a unit ground vector towards it.
    distance_ = glm::length(glm::vec2(end.x - start.x, end.z - start.z));
    currentTime_ = 0.0f;
    forward_ = forward;
    up_ = up;
    // Half the flight is spent climbing, so the launch speed is g·T/2: with g = 9.8 and T = 1 it
    // is 4.9, and the height is back to 0 at t = 1.
    vy_ = timeToTarget * gravity / 2.0f;
    vx_ = timeToTarget > 0.0f ? distance_ / timeToTarget : 0.0f;
    initialVelocity_ = up_ * vy_ + forward_ * vx_;
}

glm::vec3 ProjectilePath::PositionAtTime(float t) const {
    return startPos_ + initialVelocity_ * t - up_ * (gravity * t * t / 2.0f);
}

bool ProjectilePath::UpdateMove(float dt, glm::vec3& position) {
    currentTime_ += dt;
    position = PositionAtTime(currentTime_);
    return currentTime_ >= timeToTarget;
}

void NewProjectilePath::SetUpProjectile(glm::vec3 start, glm::vec3 end, glm::vec3 forward, glm::vec3 up) {
    MovePath::Setup(start, end, maxSpeed_);
    float d = glm::length(glm::vec2(end.x - start.x, end.z - start.z));
    float h = projectileData.h;
    if (projectileData.isLerpH) {
        // With minH 0.1, h 5 and maxRange 4, a target 1 unit away gives k = 0.25 and an apex of
        // 0.1 + 4.9 · 0.25 = 1.325; targets beyond maxRange keep the full h.
        float k = projectileData.maxRange > 0.0f ? std::clamp(d / projectileData.maxRange, 0.0f, 1.0f) : 1.0f;
        h = projectileData.minH + (projectileData.h - projectileData.minH) * k;
    }
    // An end above the apex would have no way down: the drop is measured either way.
    float drop = std::fabs(h - (end.y - start.y));
    float time = projectileData.timeToTarget;
    // Climb and fall take √(2h/g) + √(2·drop/g) seconds; setting that sum to `time` and solving
    // for g gives root² / time². With h = 2, a level end and time 1, root is 2 + 2 = 4, gravity 16
    // and vy_ √64 = 8.
    float root = std::sqrt(2.0f * std::max(h, 0.0f)) + std::sqrt(2.0f * drop);
    gravity_ = time > 0.0f ? root * root / (time * time) : 0.0f;
    currentTimeMove_ = 0.0f;
    vx_ = time > 0.0f ? d / time : 0.0f;
    vy_ = std::sqrt(2.0f * gravity_ * std::max(h, 0.0f));
    apex_ = h;
    forward_ = forward;
    up_ = up;
    initialVelocity_ = up_ * vy_ + forward_ * vx_;
}

glm::vec3 NewProjectilePath::PositionAtTime(float t) const {
    return startPos_ + initialVelocity_ * t - up_ * (gravity_ * t * t / 2.0f);
}

bool NewProjectilePath::UpdateMove(float dt, glm::vec3& position) {
    currentTimeMove_ += dt;
    position = PositionAtTime(currentTimeMove_);
    return currentTimeMove_ >= projectileData.timeToTarget;
}

}  // namespace Game

namespace Game {

void BouncingMovePath::SetupBounce(glm::vec3 start, glm::vec3 end) {
    const glm::vec3 ground{end.x, 0.0f, end.z};
    startPos_ = start;
    endPos_ = ground;
    distance_ = glm::length(start - ground);
    // A start on the ground point itself has no direction; the fixed one avoids a division by
    // zero.
    forward_ = distance_ > 1e-4f ? (ground - start) / distance_ : glm::vec3(0.0f, 0.0f, 1.0f);
    up_ = {0.0f, 1.0f, 0.0f};
    // The moment at which an arc from the ground passes the start height.
    const float a = timeToTarget * gravity;
    const float d = a * a - 8.0f * gravity * start.y;
    currentTime_ = gravity > 0.0f && d >= 0.0f ? (a - std::sqrt(d)) / (2.0f * gravity) : 0.0f;
    currentV0_ =
        up_ * (timeToTarget * gravity / 2.0f) + forward_ * (timeToTarget > 0.0f ? distance_ / timeToTarget : 0.0f);
    currentBounce_ = 0;
    curPosx_ = start;
    hasCurPos_ = false;
}

glm::vec3 BouncingMovePath::PositionAtTime(float t, const SimulatedBounce& bullet) const {
    if (bullet.curBounce != 0) {
        const glm::vec3 f{bullet.arcForward.x, forward_.y, bullet.arcForward.z};
        const glm::vec3 v = up_ * bullet.arcLift + f * bullet.arcSpeed;
        return bullet.arcStart + v * t - up_ * (gravity * t * t / 2.0f);
    }
    // The view has already counted a bounce that the simulation has not, so it holds the last
    // point of the first arc until the simulation catches up.
    if (currentBounce_ != 0) return curPosx_;
    return startPos_ + currentV0_ * t - up_ * (gravity * t * t / 2.0f);
}

bool BouncingMovePath::FollowMove(const SimulatedBounce* bullet, const SimulatedBounce* before, float interpolation,
                                  glm::vec3& position, bool& bounced) {
    bounced = false;
    if (!bullet) {
        // Until a bullet has been seen once, the launch point stands in.
        position = hasCurPos_ ? curPos_ : startPos_;
        return false;
    }
    const auto onGround = [this](const SimulatedBounce& state) {
        glm::vec3 at = PositionAtTime(state.time, state);
        at.y = std::max(0.0f, at.y);
        return at;
    };
    currentTime_ = bullet->time;
    position = onGround(*bullet);
    // Each state is evaluated with its own time and bounce count, so a blend across a bounce runs
    // between points of two different arcs.
    if (before) position = glm::mix(onGround(*before), position, std::clamp(interpolation, 0.0f, 1.0f));
    // Stops being updated once either count leaves 0, which freezes the point that PositionAtTime
    // holds.
    if (bullet->curBounce == 0 && currentBounce_ == 0) curPosx_ = position;
    // A time-out counts once for the arc it ends; after it the count is ahead of the simulation's.
    if (currentBounce_ < bullet->curBounce ||
        (currentBounce_ == bullet->curBounce && currentTime_ > bullet->timeToDestroy)) {
        // One call counts at most one bounce: if the simulation is two ahead, two successive
        // frames each report one.
        bounced = true;
        startPos_ = {bullet->position.x, 0.0f, bullet->position.z};
        currentTime_ = 0.0f;
        ++currentBounce_;
    }
    if (!hasCurPos_) {
        curPos_ = position;
        hasCurPos_ = true;
    }
    // The end follows the simulation's count, not the view's, which a time-out can push ahead.
    return bullet->curBounce >= BounceTimes;
}

}  // namespace Game
