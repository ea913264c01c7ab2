/*
 * Routes the match's destroy, revive and damage events to the views registered for their entities,
 * and tells distant views to give up what they hold. Subscribe ties the handlers to the
 * dispatcher, and a handler looks its entity up in one of the registries. Step, run from OnUpdate,
 * calls the update list every frame and the culling pass at intervals. The aim queries walk the
 * same EnvDictionary, so they meet only clones that hold a pooled object at that moment. Views and
 * listener point at each other, and BindTo, Release and Detach keep both ends in step.
 */
#include "client/match/view/world/envir_event_listener.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "client/match/view/world/env_object.h"
#include "client/match/view/world/survival/boom_view.h"
#include "client/match/view/world/survival/box_views.h"
#include "platform/base/log.h"
#include "platform/engine/time/time.h"
#include "sim/core/events/events.h"
#include "sim/core/frame/frame.h"

namespace Game {

// A reach of 12 gives 144, the same limit as the default constant.
float EnvirEventListener::SquareDistanceToCulled() const {
    if (!cullReach) return squareDistanceToCulled;
    const float reach = cullReach();
    return reach * reach;
}

// The distance is taken in all three axes, so the camera's height counts: at a limit of 144 an
// offset of (0, 10, 6) is near with 136, while (0, 10, 7) is not with 149.
bool EnvirEventListener::IsNear(glm::vec3 position) const {
    const glm::vec3 d = position - CameraPosition();
    return glm::dot(d, d) <= SquareDistanceToCulled();
}

float EnvirEventListener::FirstObstacle(glm::vec2 from, glm::vec2 direction, float length) const {
    const std::optional<Engine::RayHit> hit = FirstObstacleHit(from, direction, length);
    return hit ? hit->distance : length;
}

std::optional<Engine::RayHit> EnvirEventListener::FirstObstacleHit(glm::vec2 from, glm::vec2 direction,
                                                                   float length) const {
    std::optional<Engine::RayHit> nearest;
    // Shrinks with each hit: once a stone is met at 6 of a length of 10, later colliders are asked
    // only up to 6, so the last hit kept is the nearest.
    float reach = length;
    for (const auto& [ref, clone] : EnvDictionary) {
        const ViewCollider* collider = clone && clone->envObj ? clone->envObj->Collider() : nullptr;
        if (!collider || !collider->Owner().ActiveInHierarchy()) continue;
        if (auto hit = collider->RayEntry(from, direction, reach)) {
            reach = hit->distance;
            nearest = hit;
        }
    }
    return nearest;
}

// Const queries and handlers can report too, so the cast lets a const method append; this holds
// only while the listener itself is not a const object.
void EnvirEventListener::Log(const std::string& line) const {
    const_cast<EnvirEventListener*>(this)->loggedLines.push_back(line);
    Base::Log::Error("{}", line);
}

void EnvirEventListener::Subscribe(Lockstep::EventDispatcher& events) {
    // Subscribing again replaces the old handlers; otherwise one event would run them twice.
    subscriptions_.Clear();
    subscriptions_ += events.Subscribe<Lockstep::EventOnDestroyEvent>(
        [this](const Lockstep::EventOnDestroyEvent& e) { OnDestroyEnv(e.EnvRef); });
    subscriptions_ += events.Subscribe<Lockstep::EventOnReliveEvent>(
        [this](const Lockstep::EventOnReliveEvent& e) { OnReliveEnv(e.EnvRef); });
    subscriptions_ +=
        events.Subscribe<Lockstep::EventOnBoxItemTakeDamage>([this](const Lockstep::EventOnBoxItemTakeDamage& e) {
            // Box damage is rounded down to a whole number, 12.7 to 12, while bomb damage below
            // keeps its fraction.
            OnBoxItemTakeDamage(e.entityRef, e.entityDealDmg, std::floor(static_cast<float>(e.Damage.AsDouble())));
        });
    subscriptions_ +=
        events.Subscribe<Lockstep::EventOnBoomTakeDamage>([this](const Lockstep::EventOnBoomTakeDamage& e) {
            OnBoomTakeDamage(e.entityRef, e.entityDealDmg, static_cast<float>(e.Damage.AsDouble()));
        });
    subscriptions_ += events.Subscribe<Lockstep::EventOnDestroyBox>(
        [this](const Lockstep::EventOnDestroyBox& e) { OnDestroyBox(e.entityRef); });
}

// True means the event is dealt with, even when bushChanged is unset, so the callers stop before
// looking for a view. The simulation's Y becomes the world's z: (3, 5) is told as (3, 0, 5).
bool EnvirEventListener::TellBush(Lockstep::EntityRef envRef, bool gone) {
    Lockstep::Frame* frame = CurrentFrame();
    if (!frame) return false;
    const std::optional<EnvSetup> setup = ReadEnvSetup(*frame, envRef, map);
    if (!setup || setup->envirType != Lockstep::EnvirType::Bush || !setup->spawner) return false;
    if (bushChanged)
        bushChanged({static_cast<float>(setup->spawner->position.X.AsDouble()), 0.0f,
                     static_cast<float>(setup->spawner->position.Y.AsDouble())},
                    gone);
    return true;
}

void EnvirEventListener::OnDestroyEnv(Lockstep::EntityRef envRef) {
    if (TellBush(envRef, true)) return;
    auto it = EnvDictionary.find(envRef);
    if (it == EnvDictionary.end() || !it->second) {
        Log("OnDestroy cant found in dictionary");
        return;
    }
    it->second->OnDestroyEnv();
}

void EnvirEventListener::OnReliveEnv(Lockstep::EntityRef envRef) {
    if (TellBush(envRef, false)) return;
    if (auto it = EnvDictionary.find(envRef); it != EnvDictionary.end() && it->second) it->second->OnReliveEnv();
}

void EnvirEventListener::OnBoxItemTakeDamage(Lockstep::EntityRef box, Lockstep::EntityRef dealer, float damage) {
    if (auto it = BoxItemEntityRefDictionary.find(box); it != BoxItemEntityRefDictionary.end() && it->second)
        it->second->OnTakeDamage(dealer, damage);
}

void EnvirEventListener::OnBoomTakeDamage(Lockstep::EntityRef bomb, Lockstep::EntityRef dealer, float damage) {
    if (auto it = BoomEntityRefDictionary.find(bomb); it != BoomEntityRefDictionary.end() && it->second)
        it->second->OnTakeDamage(dealer, damage);
}

void EnvirEventListener::OnDestroyBox(Lockstep::EntityRef box) {
    if (auto it = BoxItemEntityRefDictionary.find(box); it != BoxItemEntityRefDictionary.end() && it->second)
        it->second->OnDestroyBox();
}

void EnvirEventListener::OnUpdate() { Step(static_cast<float>(GetTime().Delta())); }

// The timer starts at zero, so the first step already reaches the culling check. At 0.016 s a
// frame the next comes after 32 frames.
void EnvirEventListener::Step(float deltaTime) {
    time_ -= deltaTime;
    // Backwards, as an entry may leave the list while it runs.
    for (std::size_t i = EntitiesUpdateList.size(); i-- > 0;)
        if (i < EntitiesUpdateList.size() && EntitiesUpdateList[i]) EntitiesUpdateList[i]->OnEntityUpdate();
    if (time_ > 0.0f) return;
    // Reset before the frame check, so a match not yet started is looked at again after a full
    // interval, not every frame.
    time_ = TimeUpdate;
    Lockstep::Frame* frame = CurrentFrame();
    if (!frame || frame->Global().gameController.State < Lockstep::GameState::START) return;
    CullingPass();
}

void EnvirEventListener::CullingPass() {
    const glm::vec3 camera = CameraPosition();
    const float culledBeyond = SquareDistanceToCulled();
    // Walk a copy: an entry that culls may leave or join the list.
    const std::vector<IEntityCullUpdate*> entries = EnvirsCullList;
    for (IEntityCullUpdate* entry : entries) {
        // The copied pointer may be stale by now, so it is only compared with the live list until
        // it is found there.
        if (std::find(EnvirsCullList.begin(), EnvirsCullList.end(), entry) == EnvirsCullList.end()) continue;
        const glm::vec3 d = entry->GetPosition() - camera;
        const bool near = glm::dot(d, d) <= culledBeyond;
        // Only a change of state is passed on. This relies on OnUpdateCulled changing what
        // GetIsCulled returns; otherwise the call would repeat at every pass.
        if (near && entry->GetIsCulled())
            entry->OnUpdateCulled(false);
        else if (!near && !entry->GetIsCulled())
            entry->OnUpdateCulled(true);
    }
}

void WorldViewRoot::BindTo(EnvirEventListener& listener) {
    // Leaving the old listener first keeps its later Detach from clearing the link to the new one.
    if (listener_ && listener_ != &listener) listener_->Unbind(*this);
    listener_ = &listener;
    listener.Bind(*this);
}

void WorldViewRoot::Release() {
    if (listener_) listener_->Unbind(*this);
    listener_ = nullptr;
}

void EnvirEventListener::Bind(WorldViewRoot& view) {
    if (std::find(boundViews_.begin(), boundViews_.end(), &view) == boundViews_.end()) boundViews_.push_back(&view);
}

void EnvirEventListener::Detach() {
    // Forget only clears the view's pointer. Release here would erase from the list being walked.
    for (WorldViewRoot* view : boundViews_) view->Forget();
    boundViews_.clear();
    subscriptions_.Clear();
    pools = nullptr;
    items = nullptr;
}

// Links and subscriptions go first, then the registries; the raw-pointer lists own nothing, so
// clearing them deletes no view.
void EnvirEventListener::OnDestroyed() {
    Detach();
    EnvDictionary.clear();
    BoxItemEntityRefDictionary.clear();
    BoomEntityRefDictionary.clear();
    NonPlayerFocusInMap.clear();
    EnvirsCullList.clear();
    EntitiesUpdateList.clear();
}

}  // namespace Game
