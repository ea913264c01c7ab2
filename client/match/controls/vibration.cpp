/*
 * Queues shake and hero-death events, filters them against the local hero and plays the outcome as
 * a decaying sine. Event callbacks only append to the queue; an update subscribes if it still has
 * to, drains the queue, counts down a delayed default shake and then advances the running one. The
 * defaults matter to typed shakes as well, since their tilt and continuous flag are read for every
 * shake. One set of running fields serves all starts, so when several queued shakes pass the
 * filter in one update, the last one wins.
 */
#include "client/match/controls/vibration.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "client/match/flow/new_game_controller.h"
#include "client/match/view/player_entity.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/lockstep/runner/runner.h"
#include "sim/core/events/events.h"

namespace Game {
namespace {

// One full turn of the sine in radians; Step compares its phase with this to end a period.
constexpr float kFullPeriod = 2.0f * std::numbers::pi_v<float>;

// All three components enter the sum, so a height difference counts too. Callers compare with the
// squared range and need no root: an offset of (3, 0, 4) gives 25, which a range of 5 still
// admits.
float SquaredGroundDistance(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

void Vibration::Setup(const CameraShakeFile& table) {
    defaults_ = table;
    // Without this, a second Setup would keep types that the new table no longer lists.
    dictionShakeType.clear();
    for (const TypeShakeInfo& entry : table.shakeInfoLists)
        dictionShakeType[static_cast<uint8_t>(entry.shakeType)] = entry.shakeInfo;
    // The settings now live in the map, so the copied list is dropped.
    defaults_.shakeInfoLists.clear();
}

void Vibration::UsePreset(const Preset& preset) {
    const auto vector = [](glm::vec3 v) { return ShakeVector{v.x, v.y, v.z}; };
    defaults_.startingShakeDistance = vector(preset.startingShakeDistance);
    defaults_.startingRotationAmount = vector(preset.startingRotationAmount);
    defaults_.shakeSpeed = preset.shakeSpeed;
    defaults_.decreaseMultiplier = preset.decreaseMultiplier;
    defaults_.numberOfShakes = preset.numberOfShakes;
    defaults_.shakeContinuous = preset.shakeContinuous;
    // A zero delay only arms the shake; the next update starts it with the defaults just written.
    if (preset.vibrateOnAwake) DoShaking(0.0f);
}

void Vibration::Listen(NewGameController& controller) { controller_ = &controller; }

void Vibration::Subscribe() {
    Lockstep::Runner* runner = controller_ ? controller_->GetRunner() : nullptr;
    // Retried on every update until a runner exists, then a no-op, so the handlers are registered
    // once.
    if (events_ || !runner) return;
    // Events are noted as they are told and felt in this component's own step, from the views of that step.
    events_ = &runner->Events();
    subscriptions_ += events_->Subscribe<Lockstep::EventShakeCamera>([this](const Lockstep::EventShakeCamera& e) {
        ShakeFrom(static_cast<Lockstep::ShakeType>(e.shakeType), e.HeroRef);
    });
    subscriptions_ += events_->Subscribe<Lockstep::EventOnHeroDeath>([this](const Lockstep::EventOnHeroDeath& e) {
        // The place of death travels with the entry, so the shake does not depend on a view still
        // existing when the queue is drained.
        pending_.push_back({.hero = e.KillerRef,
                            .type = Lockstep::ShakeType::PLAYER_DEATH,
                            .death = true,
                            .at = {e.DiePos.X.AsFloat(), 0.0f, e.DiePos.Y.AsFloat()}});
    });
}

void Vibration::ShakeFrom(Lockstep::ShakeType type, Lockstep::EntityRef hero) {
    pending_.push_back({.hero = hero, .type = type});
}

void Vibration::FeelPending() {
    const PlayerEntity* local = controller_ ? controller_->localPlayer.Get() : nullptr;
    if (!local) {
        // With no local hero there is nothing to measure from. The entries are dropped, so they
        // cannot burst out later when one appears.
        pending_.clear();
        return;
    }
    const glm::vec3 me = local->Owner().Position();
    for (const Pending& p : pending_) {
        const bool mine = p.hero == local->entityRef;
        if (p.death) {
            DoShakeByPos(p.type, p.at, mine, me);
            continue;
        }
        const auto view = controller_->characterViewDictionary.find(p.hero);
        // A hero without a view has no known position, so its shake is skipped, even one the local
        // hero caused.
        if (view == controller_->characterViewDictionary.end() || !view->second) continue;
        DoShakeLockstep(p.type, view->second->Owner().Position(), mine, me);
    }
    pending_.clear();
}

std::optional<UShakeInfo> Vibration::GetShakeInfo(Lockstep::ShakeType type) const {
    const auto found = dictionShakeType.find(static_cast<uint8_t>(type));
    if (found == dictionShakeType.end()) return std::nullopt;
    return found->second;
}

void Vibration::DoShakeLockstep(Lockstep::ShakeType type, glm::vec3 source, bool sourceIsLocal, glm::vec3 local) {
    const std::optional<UShakeInfo> info = GetShakeInfo(type);
    if (!info) return;
    // An only-me setting skips the distance test here, whereas DoShakeByPos applies both tests to
    // it.
    if (info->isOnlyMe) {
        if (!sourceIsLocal) return;
    } else if (SquaredGroundDistance(local, source) > info->distanceToSee * info->distanceToSee) {
        return;
    }
    DoShaking(info->distanceShake, info->numberOfShakes, info->shakeSpeed, info->decreaseMultiplier);
}

void Vibration::DoShakeByPos(Lockstep::ShakeType type, glm::vec3 position, bool isMainPlayer, glm::vec3 local) {
    const std::optional<UShakeInfo> info = GetShakeInfo(type);
    if (!info || (info->isOnlyMe && !isMainPlayer)) return;
    if (SquaredGroundDistance(local, position) > info->distanceToSee * info->distanceToSee) return;
    DoShaking(info->distanceShake, info->numberOfShakes, info->shakeSpeed, info->decreaseMultiplier);
}

void Vibration::DoShaking(float delay) {
    StopShaking();
    // StopShaking has just set the delay to -1, so this has to follow it. Clamping keeps a
    // negative argument from reading as "none waits".
    delay_ = std::max(0.0f, delay);
}

void Vibration::DoShaking(float distance, int numberOfShakes, float speedShake, float decreaseMultiplier) {
    StopShaking();
    // The distance drives x and z only; the camera gets no vertical offset from a typed shake.
    Start({distance, 0.0f, distance}, speedShake, decreaseMultiplier, numberOfShakes);
}

void Vibration::Start(glm::vec3 amplitude, float speed, float decrease, int count) {
    amplitude_ = amplitude;
    rotationAmplitude_ = defaults_.startingRotationAmount.Vec();
    speed_ = speed;
    decrease_ = decrease;
    n_ = static_cast<float>(count);
    running_ = true;
    // Leaves the start time to the first Step, so the sine begins at phase zero however late that
    // step comes.
    started_ = false;
}

void Vibration::StopShaking() {
    running_ = false;
    delay_ = -1.0f;
    position_ = rotation_ = glm::vec3(0.0f);
}

void Vibration::OnUpdate() {
    Subscribe();
    FeelPending();
    if (delay_ >= 0.0f) {
        delay_ -= static_cast<float>(GetTime().Delta());
        // A delay of 0 passes the outer test and starts the shake in this same update.
        if (delay_ <= 0.0f) {
            delay_ = -1.0f;
            Start(defaults_.startingShakeDistance.Vec(), defaults_.shakeSpeed, defaults_.decreaseMultiplier,
                  defaults_.numberOfShakes);
        }
    }
    if (running_) Step(GetTime().GameTime());
}

void Vibration::Step(double now) {
    if (!started_) {
        started_ = true;
        t0_ = now;
    }
    // Tested before the offsets are computed, so the step after the last period puts both back to
    // zero. A continuous shake ignores the count but still decays.
    if (!(n_ > 0.0f || defaults_.shakeContinuous)) {
        running_ = false;
        position_ = rotation_ = glm::vec3(0.0f);
        return;
    }
    const float a = static_cast<float>(now - t0_) * speed_;
    position_ = std::sin(a) * amplitude_;
    rotation_ = std::sin(a) * rotationAmplitude_;
    // At speed 60 a period lasts about 0.105 s. With a factor of 0.5, an amplitude of 1 goes to
    // 0.5, then 0.25; this step's offsets still use the old amplitude.
    if (a > kFullPeriod) {
        t0_ = now;
        amplitude_ *= decrease_;
        rotationAmplitude_ *= decrease_;
        n_ -= 1.0f;
    }
}

// The match's events are no longer felt once the component goes.
void Vibration::OnDestroyed() {
    events_ = nullptr;
    // The handlers capture this component, so they must not outlive it.
    subscriptions_.Clear();
}

}  // namespace Game
