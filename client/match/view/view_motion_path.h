#pragma once
// Paths that views follow on their own between simulation frames: straight runs, a vertical hop, and
// the arcs of lobbed shots. Plain float maths in world units and seconds, y up; nothing here reads the
// simulation, so a path can be set up again for every use.

#include <glm/vec3.hpp>

namespace Game {

class MovePath {
public:
    virtual ~MovePath() = default;

    // Starts at a third of `speed` and speeds up by `acceleration` to `speed`.
    virtual void Setup(glm::vec3 start, glm::vec3 end, float speed);
    // Covers the path in exactly `timeMove` seconds under constant acceleration `a`.
    void SetupByTime(glm::vec3 start, glm::vec3 end, float timeMove, float a);
    // Advances by dt; answers true once the whole length is travelled.
    virtual bool UpdateMove(float dt, glm::vec3& position);
    virtual glm::vec3 Move() const = 0;

    float Speed() const { return speed_; }
    float MaxSpeed() const { return maxSpeed_; }
    float acceleration = 0.0f;

protected:
    glm::vec3 startPos_{0.0f}, endPos_{0.0f};
    float distance_ = 0.0f;
    float distanceMove_ = 0.0f;
    float speed_ = 0.0f;
    float maxSpeed_ = 0.0f;
};

class LinearPath : public MovePath {
public:
    glm::vec3 Move() const override;  // a path of length zero is at its end
};

// A hop straight up and back down from where it started.
class SkewerPath : public MovePath {
public:
    void Setup(glm::vec3 start, glm::vec3 end, float speed) override;
    // The same hop lasting `timeFly` seconds.
    void Setup(glm::vec3 start, glm::vec3 end, float speed, float timeFly);
    bool UpdateMove(float dt, glm::vec3& position) override;
    glm::vec3 Move() const override { return startPos_ + glm::vec3(0.0f, height_, 0.0f); }
    float Height() const { return height_; }

private:
    float speedY_ = 0.0f;
    float height_ = 0.0f;
};

// The leap of a slam: up `h` over `timeUp`, on up `hInStage2` while hanging for `timeToWait`, then down
// under gravity to the start height in `timeDown`. Only the height of the position it gives is meant.
class MeteorSlamMovePath : public MovePath {
public:
    float h = 0.0f, hInStage2 = 0.0f, timeDown = 0.1f, timeUp = 0.0f, timeToWait = 0.0f;

    void SetupInfo(float rise, float riseWhileHanging, float fallSeconds, float riseSeconds, float hangSeconds);
    // The rise takes this path's `acceleration`, which the caller sets first.
    void SetupWithForward(glm::vec3 start, glm::vec3 end, float speed, glm::vec3 up);
    // Answers true once per leap, when the fall has lasted `timeDown`.
    bool UpdateMove(float dt, glm::vec3& position) override;
    glm::vec3 Move() const override { return glm::vec3(0.0f); }
    glm::vec3 PositionAtTime(float t) const { return up_ * (startPos_.y - gravity_ * t * t / 2.0f); }
    bool Rising() const { return !isDoneStageOne_ && !isWaitForNextStage_; }
    bool Hovering() const { return isWaitForNextStage_; }
    bool Falling() const { return isDoneStageOne_; }

private:
    LinearPath flyToSkyPath_;
    glm::vec3 up_{0.0f, 1.0f, 0.0f};
    float gravity_ = 0.0f, currentTime_ = 0.0f;
    bool isDoneStageOne_ = false, isWaitForNextStage_ = false;
};

// A lob that covers its horizontal distance in `timeToTarget` and comes back to its start height.
class ProjectilePath : public MovePath {
public:
    float timeToTarget = 1.0f;
    float gravity = 9.8f;

    void SetupWithForward(glm::vec3 start, glm::vec3 end, glm::vec3 forward, glm::vec3 up);
    glm::vec3 PositionAtTime(float t) const;
    bool UpdateMove(float dt, glm::vec3& position) override;
    glm::vec3 Move() const override { return glm::vec3(0.0f); }
    float Vx() const { return vx_; }
    float Vy() const { return vy_; }
    float CurrentTime() const { return currentTime_; }

private:
    glm::vec3 forward_{0.0f, 0.0f, 1.0f}, up_{0.0f, 1.0f, 0.0f}, initialVelocity_{0.0f};
    float vx_ = 0.0f, vy_ = 0.0f, currentTime_ = 0.0f;
};

struct NewProjectilData {
    float timeToTarget = 0.7f;
    float maxRange = 4.0f;
    float h = 5.0f;  // apex above the start
    bool isLerpH = false;
    float minH = 0.1f;
};

// An arc through a given apex height that lands on the end point's height in `timeToTarget`.
class NewProjectilePath : public MovePath {
public:
    NewProjectilData projectileData;

    void SetUpProjectile(glm::vec3 start, glm::vec3 end, glm::vec3 forward, glm::vec3 up);
    glm::vec3 PositionAtTime(float t) const;
    bool UpdateMove(float dt, glm::vec3& position) override;
    glm::vec3 Move() const override { return glm::vec3(0.0f); }
    float Gravity() const { return gravity_; }
    float Vy() const { return vy_; }
    float ApexHeight() const { return apex_; }
    // Seconds flown so far.
    float CurrentTimeMove() const { return currentTimeMove_; }

private:
    glm::vec3 forward_{0.0f, 0.0f, 1.0f}, up_{0.0f, 1.0f, 0.0f}, initialVelocity_{0.0f};
    float gravity_ = 0.0f, vx_ = 0.0f, vy_ = 0.0f, apex_ = 0.0f, currentTimeMove_ = 0.0f;
};

// Where a bouncing bullet is in the simulation: its bounce count, the time on its arc and when that arc ends,
// its position, and the arc it flies after a bounce (start on the ground, ground direction, and the speeds
// along it and up).
struct SimulatedBounce {
    int curBounce = 0;
    float time = 0.0f;
    float timeToDestroy = 0.0f;
    glm::vec3 position{0.0f};
    glm::vec3 arcStart{0.0f};
    glm::vec3 arcForward{0.0f, 0.0f, 1.0f};
    float arcSpeed = 0.0f, arcLift = 0.0f;
};

// A bullet that bounces: its first arc comes from its own launch, aimed at the ground point it flies to; after
// a bounce it follows the arc the simulation gave it, on the simulation's own clock. A bounce is told once for
// every simulated bounce, and once more when an arc's time runs out without one.
class BouncingMovePath : public MovePath {
public:
    int BounceTimes = 3;
    float timeToTarget = 1.0f;
    float gravity = 9.8f;
    // Carried from the bullet data; the simulated arcs after a bounce already apply them.
    float velocityXLoss = 0.8f, bonousVelocityYFirstTime = 0.8f, velocityYLoss = 0.2f;

    // From `start` (in the air) towards the ground point under `end`; the bounce count starts at 0.
    void SetupBounce(glm::vec3 start, glm::vec3 end);
    glm::vec3 PositionAtTime(float t, const SimulatedBounce& bullet) const;
    // One frame: `bullet` is null while the predicted frame lacks the bullet (the path then holds its first
    // point). With `before`, the bullet in the previous predicted frame, the point lies between the two at
    // `interpolation`. Sets `bounced` when a bounce is to be shown, before it is counted. Answers true once
    // the simulation has bounced BounceTimes.
    bool FollowMove(const SimulatedBounce* bullet, const SimulatedBounce* before, float interpolation,
                    glm::vec3& position, bool& bounced);
    glm::vec3 Move() const override { return glm::vec3(0.0f); }

private:
    glm::vec3 forward_{0.0f, 0.0f, 1.0f}, up_{0.0f, 1.0f, 0.0f}, currentV0_{0.0f}, curPosx_{0.0f}, curPos_{0.0f};
    float currentTime_ = 0.0f;
    int currentBounce_ = 0;
    bool hasCurPos_ = false;
};

}  // namespace Game
