/*
 * Runs the auto-target as a three-state machine, one step per UpdateGame call: searching takes a
 * focus, focusing keeps the aim point on it, and losing counts down until the focus is regained or
 * dropped. The two SetFocusTarget overloads and ResetSystemFind change the pointers, focus kind,
 * ring, sprite and state together, so target_ and nonPlayerTarget_ are never both set. The stick
 * comes in from the side through SetLockTarget, which swaps the focused hero by the same route.
 * Focus sprites run on their own timers, apart from the state, so one can still be fading after
 * its object has lost the focus.
 */
#include "client/match/controls/player_target_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "client/match/view/player_entity.h"
#include "client/match/view/world/envir_event_listener.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/object.h"

namespace Game {
namespace {
// Measured to either side of the aim line, so the whole cone spans 140 degrees.
constexpr float kLockConeDegrees = 70.0f;
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

// Height is ignored, and the result stays squared to spare a root, so callers compare it with
// range * range. An offset of 3 in x and 4 in z gives 25, which is just inside a range of 5.
float SquaredGround(glm::vec3 a, glm::vec3 b) {
    const glm::vec2 d{a.x - b.x, a.z - b.z};
    return glm::dot(d, d);
}
}  // namespace

// A view whose object is switched off counts as dead too, whatever its stats say.
bool PlayerTargetSystemManager::IsDead(const PlayerEntity& view) {
    return !view.Owner().ActiveInHierarchy() || view.heroViewStats.IsDie;
}
bool PlayerTargetSystemManager::CanFocus(const PlayerEntity& view) { return !IsDead(view) && view.CanFocus(); }
glm::vec3 PlayerTargetSystemManager::PositionOf(const PlayerEntity& view) { return view.Owner().Position(); }

// Takes a squared range; an enemy exactly on the edge still counts.
PlayerEntity* PlayerTargetSystemManager::NearestWithin(float sqrRange) const {
    if (!mainPlayer_) return nullptr;
    const glm::vec3 me = PositionOf(*mainPlayer_);
    PlayerEntity* best = nullptr;
    float bestDistance = sqrRange;
    for (PlayerEntity* enemy : AllEnemy) {
        if (!enemy || !CanFocus(*enemy)) continue;
        const float d = SquaredGround(PositionOf(*enemy), me);
        if (d > sqrRange) continue;
        // The `!best` test admits a first enemy standing exactly at the limit, where d equals the
        // starting bestDistance. The strict comparison lets the earlier entry win a tie.
        if (!best || d < bestDistance) {
            best = enemy;
            bestDistance = d;
        }
    }
    return best;
}

// Same search as NearestWithin, but it takes the plain range and squares it here. A null list
// means there is nothing to find.
INonPlayerFocus* PlayerTargetSystemManager::NearestNonPlayer(float range) const {
    if (!mainPlayer_ || !NonPlayers) return nullptr;
    const glm::vec3 me = PositionOf(*mainPlayer_);
    INonPlayerFocus* best = nullptr;
    float bestDistance = range * range;
    for (INonPlayerFocus* object : *NonPlayers) {
        if (!object || !object->CanFocus()) continue;
        const float d = SquaredGround(object->GetFocusPosition(), me);
        if (d > range * range) continue;
        if (!best || d < bestDistance) {
            best = object;
            bestDistance = d;
        }
    }
    return best;
}

// Returns the first crown holder in list order, not the nearest one.
PlayerEntity* PlayerTargetSystemManager::CrownHolderInRange(float range) const {
    if (!mainPlayer_) return nullptr;
    const glm::vec3 me = PositionOf(*mainPlayer_);
    for (PlayerEntity* enemy : AllEnemy)
        if (enemy && CanFocus(*enemy) && enemy->heroViewStats.HasSuperStar &&
            SquaredGround(PositionOf(*enemy), me) <= range * range)
            return enemy;
    return nullptr;
}

// Compares addresses without reading the object, so it can be asked about a pointer whose object
// may already have gone.
bool PlayerTargetSystemManager::StillOnMap(const INonPlayerFocus* object) const {
    // A box or bomb leaves the list when it breaks or its view goes back to the pool; only a listed one is
    // still the object that was focused.
    return object && NonPlayers && std::find(NonPlayers->begin(), NonPlayers->end(), object) != NonPlayers->end();
}

glm::vec3 PlayerTargetSystemManager::GetPositionTarget(float range) const {
    const PlayerEntity* found = Nearest(range);
    return found ? PositionOf(*found) : glm::vec3(0.0f);
}

float PlayerTargetSystemManager::Get_SQR_RangeFocusVirutal() const {
    // With no limit set, the largest float lets every finite distance pass the test in
    // NearestWithin. A range of 12 gives 144.
    return rangeFocusVirtual_ > 0.0f ? rangeFocusVirtual_ * rangeFocusVirtual_ : std::numeric_limits<float>::max();
}

glm::vec3 PlayerTargetSystemManager::GetTargetOutRange() const {
    const PlayerEntity* found = NearestWithin(Get_SQR_RangeFocusVirutal());
    return found ? PositionOf(*found) : glm::vec3(0.0f);
}

glm::vec3 PlayerTargetSystemManager::PredictedPosition(const PlayerEntity& target) const {
    // The body's velocity already carries the hero's speed: half a second of it is where the hero will be.
    const glm::vec3 velocity = velocityOf ? velocityOf(target) : glm::vec3(0.0f);
    // Height is left out of the movement. A hero running at 4 units a second along x is aimed at 2
    // units ahead; without velocityOf this is simply where the hero stands.
    return PositionOf(target) + TIME_TARGET_PREDICT * glm::vec3(velocity.x, 0.0f, velocity.z);
}

void PlayerTargetSystemManager::SetRing(PlayerEntity* hero, bool on) {
    // Callers pass target_ unchecked, and it is null while a box or bomb, or nothing, is in focus.
    if (hero) hero->myShadow.SetFocus(on);
}

// Also called for the hero already in focus, to regain it from the losing state: the ring is then
// not put out first, just lit again, and the timer is refilled.
void PlayerTargetSystemManager::SetFocusTarget(PlayerEntity& target) {
    // The old ring must go out before target_ is overwritten, as nothing else remembers which hero
    // had it.
    if (target_ && target_ != &target) SetRing(target_, false);
    HideSprite();
    nonPlayerTarget_ = nullptr;
    target_ = &target;
    hasTarget_ = true;
    focusType_ = ObjectFocusType::PLAYER;
    // The point comes with the focus, so that a tap in this very frame aims at the target.
    focus_ = PositionOf(target);
    // Refilled on taking the focus, so that a later losing state starts with the full second.
    timeToLoseTarget_ = TIME_REMAIN_TARGET;
    SetRing(target_, true);
    state_ = NewplayerAiState::FOCUSING;
}

void PlayerTargetSystemManager::SetFocusTarget(INonPlayerFocus& object) {
    SetRing(target_, false);
    target_ = nullptr;
    // HideSprite has to come first, since ShowSprite overwrites shown_ and the old sprite would
    // never fade. The same object focused again keeps its pop-in running.
    if (nonPlayerTarget_ != &object) {
        HideSprite();
        ShowSprite(object);
    }
    nonPlayerTarget_ = &object;
    hasTarget_ = true;
    focusType_ = ObjectFocusType::NON_PLAYER;
    focus_ = object.GetFocusPosition();
    timeToLoseTarget_ = TIME_REMAIN_TARGET;
    state_ = NewplayerAiState::FOCUSING;
}

// Returns to searching with no target and a zero point. The sprite is handed to the fading list
// rather than cut off.
void PlayerTargetSystemManager::ResetSystemFind() {
    if (!hasTarget_) return;
    HideSprite();
    nonPlayerTarget_ = nullptr;
    SetRing(target_, false);
    target_ = nullptr;
    hasTarget_ = false;
    focusType_ = ObjectFocusType::NONE;
    state_ = NewplayerAiState::FIND_TARGET;
    focus_ = glm::vec3(0.0f);
}

// Objects are looked at only when no enemy hero is in range.
void PlayerTargetSystemManager::UpdateFindTarget(float range) {
    if (PlayerEntity* found = Nearest(range)) {
        SetFocusTarget(*found);
        return;
    }
    if (INonPlayerFocus* object = NearestNonPlayer(range)) SetFocusTarget(*object);
}

void PlayerTargetSystemManager::UpdateFocusing(glm::vec3 me, float range) {
    if (focusType_ == ObjectFocusType::PLAYER) {
        if (!target_ || IsDead(*target_)) {
            ResetSystemFind();
            return;
        }
        // Asked only while the present target has no crown, so a focused crown holder is not
        // swapped for another.
        if (mode_ == Lockstep::InGameMode::KING && !target_->heroViewStats.HasSuperStar) {
            if (PlayerEntity* king = CrownHolderInRange(range)) {
                ResetSystemFind();
                SetFocusTarget(*king);
                return;
            }
        }
        const glm::vec3 at = PositionOf(*target_);
        if (SquaredGround(at, me) > range * range) {
            state_ = NewplayerAiState::LOSING_TARGET;
            SetRing(target_, false);
            // UpdateLosingTarget does not move the point, so the aim rests here, at the last
            // position seen on leaving the range.
            focus_ = at;
        } else if (!target_->CanFocus()) {
            // Out of sight: keep aiming where it is going, for a moment.
            state_ = NewplayerAiState::LOSING_TARGET;
            SetRing(target_, false);
            focus_ = PredictedPosition(*target_);
        } else {
            focus_ = at;
        }
        return;
    }
    // A box or bomb gives way to any enemy hero in range, and to a nearer object.
    if (Nearest(range) || !StillOnMap(nonPlayerTarget_) || NearestNonPlayer(range) != nonPlayerTarget_) {
        // The reset only goes back to searching; the better target is taken on the next update, so
        // one frame passes without a focus.
        ResetSystemFind();
        return;
    }
    // The pointer is read only after StillOnMap has found it in the list.
    const glm::vec3 at = nonPlayerTarget_->GetFocusPosition();
    if (SquaredGround(at, me) > range * range) {
        ResetSystemFind();
        return;
    }
    focus_ = at;
}

// Waits for the same hero to come back. With steps of 0.25 s the fourth one brings the timer to 0
// and drops the focus.
void PlayerTargetSystemManager::UpdateLosingTarget(float deltaTime, float range) {
    if (!target_ || IsDead(*target_)) {
        ResetSystemFind();
        return;
    }
    timeToLoseTarget_ -= deltaTime;
    // The hero must be the nearest focusable enemy again, not merely back in range. This is tested
    // before the timeout, so a return in the last frame still counts.
    if (Nearest(range) == target_) {
        SetFocusTarget(*target_);
    } else if (timeToLoseTarget_ <= 0.0f) {
        timeToLoseTarget_ = TIME_REMAIN_TARGET;
        ResetSystemFind();
    }
}

void PlayerTargetSystemManager::UpdateGame(float deltaTime, float range) {
    // Stepped before the early return, so that sprites finish their fades while the local hero is
    // dead.
    StepSprites(deltaTime);
    if (!mainPlayer_ || IsDead(*mainPlayer_)) return;
    const glm::vec3 me = PositionOf(*mainPlayer_);
    switch (state_) {
        case NewplayerAiState::FIND_TARGET:
            UpdateFindTarget(range);
            break;
        case NewplayerAiState::FOCUSING:
            UpdateFocusing(me, range);
            break;
        case NewplayerAiState::LOSING_TARGET:
            UpdateLosingTarget(deltaTime, range);
            break;
    }
}

void PlayerTargetSystemManager::SetLockTarget(glm::vec3 from, glm::vec2 direction, float virtualRange) {
    // A zero direction cannot be normalised and gives no line to measure from.
    if (!hasTarget_ || !target_ || glm::length(direction) == 0.0f) return;
    const glm::vec2 aim = glm::normalize(direction);
    PlayerEntity* best = nullptr;
    float bestOff = std::numeric_limits<float>::max();
    for (PlayerEntity* enemy : AllEnemy) {
        if (!enemy) continue;
        const glm::vec3 p = PositionOf(*enemy);
        if (SquaredGround(p, from) > virtualRange * virtualRange) continue;
        const glm::vec2 to{p.x - from.x, p.z - from.z};
        const float distance = glm::length(to);
        // An enemy on the very spot has no direction, and dividing by its distance would give no
        // number.
        if (distance == 0.0f) continue;
        const float cosine = glm::dot(to / distance, aim);
        // Rounding can push the cosine slightly past 1, where acos returns NaN.
        const float angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosine)));
        if (angle >= kLockConeDegrees * kRadiansPerDegree) continue;
        // The sideways distance from the aim line, not the angle, decides. An enemy 10 away and 30
        // degrees off scores 5, and one 4 away and 60 degrees off scores about 3.5 and wins.
        const float off = std::fabs(distance * std::sin(angle));
        if (off < bestOff) {
            bestOff = off;
            best = enemy;
        }
    }
    // The present target is left alone, so its state and timer are not restarted.
    if (best && best != target_) SetFocusTarget(*best);
}

void PlayerTargetSystemManager::ShowSprite(INonPlayerFocus& object) {
    Engine::MeshRenderer* sprite = object.GetSpriteFocus();
    if (!sprite) return;
    // A sprite still fading from an earlier focus comes back at once.
    for (auto it = hiding_.begin(); it != hiding_.end();) {
        if (it->renderer.Get() == sprite) {
            sprite->Owner().SetLocalScale(it->scale);
            // Left in the list, the old fade would go on lowering the alpha and finally hide the
            // sprite just shown.
            it = hiding_.erase(it);
        } else {
            ++it;
        }
    }
    // The resting scale is read before the sprite is enlarged below; read afterwards, it would
    // grow with every focus.
    shown_ = {Engine::Ref<Engine::MeshRenderer>(*sprite), sprite->Owner().LocalScale(), 0.0f};
    sprite->visible = true;
    sprite->values.tint.a = 0.0f;
    sprite->Owner().SetLocalScale(shown_.scale * kSpritePopScale);
}

// Restores the resting scale and moves the sprite to the fading list. A pop-in stopped at alpha
// 0.4 enters the 0.1 s fade at 0.06 s, so there is no jump in brightness.
void PlayerTargetSystemManager::HideSprite() {
    if (!shown_.renderer) {
        shown_ = {};
        return;
    }
    shown_.renderer->Owner().SetLocalScale(shown_.scale);
    // The fade starts from wherever the pop-in had got to.
    shown_.time = kSpriteHideSeconds * (1.0f - std::clamp(shown_.renderer->values.tint.a, 0.0f, 1.0f));
    hiding_.push_back(shown_);
    shown_ = {};
}

void PlayerTargetSystemManager::StepSprites(float deltaTime) {
    if (shown_.renderer) {
        shown_.time += deltaTime;
        const float k = std::min(1.0f, shown_.time / kSpriteShowSeconds);
        shown_.renderer->values.tint.a = k;
        shown_.renderer->Owner().SetLocalScale(shown_.scale * (kSpritePopScale + (1.0f - kSpritePopScale) * k));
    }
    for (auto it = hiding_.begin(); it != hiding_.end();) {
        // A renderer that has gone in the meantime just drops its entry.
        if (!it->renderer) {
            it = hiding_.erase(it);
            continue;
        }
        it->time += deltaTime;
        const float k = std::min(1.0f, it->time / kSpriteHideSeconds);
        it->renderer->values.tint.a = 1.0f - k;
        if (k >= 1.0f) {
            it->renderer->visible = false;
            it = hiding_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Game
