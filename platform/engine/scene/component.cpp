/*
 * Passes a component's switches and routines on to its object and scene, so apart from SetEnabled
 * and CanHostRoutines each call here needs the owner to be set.
 */
#include "platform/engine/scene/component.h"

#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Engine {

Scene& Component::GetScene() const { return owner_->GetScene(); }

const Time& Component::GetTime() const { return owner_->GetScene().GetTime(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // A component not yet added to an object only keeps the flag; Object::AddComponent reconciles
    // it later.
    if (owner_) owner_->GetScene().Reconcile(*this);
}

void Component::SetActive(bool active) { owner_->SetActive(active); }

bool Component::CanHostRoutines() const {
    return owner_ && enabled_ && created_ && !destroying_ && !owner_->IsDestroying() && owner_->ActiveInHierarchy() &&
           owner_->Settled();
}

RoutineHandle Component::Start(Routine routine) { return GetScene().Routines().Start(*this, std::move(routine)); }

void Component::StopAllRoutines() { GetScene().Routines().StopOwnedBy(*this); }

}  // namespace Engine
