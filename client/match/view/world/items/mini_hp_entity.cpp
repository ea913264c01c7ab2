#include "client/match/view/world/items/mini_hp_entity.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "client/match/view/world/map_markers.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"

namespace Game {
namespace {
constexpr float kTwoPi = 6.2831853f;
}  // namespace

void MiniHPEntity::TakeParts() {
    const std::vector<Engine::Object*>& children = Owner().Children();
    gameObj1 = !children.empty() ? children[0] : nullptr;
    gameObj2 = children.size() > 1 ? children[1] : nullptr;
}

void MiniHPEntity::OnInit(Lockstep::Frame& frame) {
    TakeParts();
    pos = Owner().Position();
    if (gameObj1) restHeight_ = gameObj1->LocalPosition().y;
    bobTime_ = 0.0f;
    if (listener_->items) listener_->items->RegisterEntity(entityRef, *this);
    TakeMarker();
    // A pick-up dropped by a fallen hero lies unseen until the simulation brings it in.
    const std::optional<ItemState> info = ReadItemState(frame, entityRef);
    if (info && info->isDestroy) {
        Hide();
    } else {
        Show();
    }
}

void MiniHPEntity::TakeMarker() {
    if (mapMarker || !listener_ || !listener_->mapMarkers) return;
    if (NewMapMarker* marker = listener_->mapMarkers->SpawnMarker(NewMapMarkerType::HP, pos))
        mapMarker = Engine::Ref<NewMapMarker>(*marker);
}

void MiniHPEntity::Show() {
    CanGetItem = true;
    if (gameObj1) gameObj1->SetActive(true);
    if (gameObj2) gameObj2->SetActive(true);
    TakeMarker();
    if (!mapMarker) return;
    // Before play the minimap is not up: the marker waits, flagged, and shows with it.
    if (listener_ && listener_->mapMarkers && listener_->mapMarkers->Playing()) {
        mapMarker->Active();
    } else {
        mapMarker->FlagActive();
    }
}

void MiniHPEntity::Hide() {
    if (gameObj1) gameObj1->SetActive(false);
    if (gameObj2) gameObj2->SetActive(false);
    CanGetItem = false;
    if (mapMarker) mapMarker->DeActive();
}

void MiniHPEntity::OnCollect(PlayerEntity*) {
    // The burst of healing goes up where the pick-up lay; the collector's own glow is its status effect.
    if (listener_) listener_->ActiveEffect(NewEffectType::PAR_EFFECT_TAKE_HP, pos);
    Hide();
}

float MiniHPEntity::BobOffset() const { return kBobHeight * 0.5f * (1.0f - std::cos(kTwoPi * bobTime_ / kBobSeconds)); }

void MiniHPEntity::OnUpdate() {
    if (CanGetItem && mapMarker && listener_ && listener_->mapMarkers) listener_->mapMarkers->ClampInRadar(*mapMarker);
    if (!CanGetItem || !gameObj1) return;
    const float dt = static_cast<float>(GetTime().Delta());
    bobTime_ = std::fmod(bobTime_ + dt, kBobSeconds);
    gameObj1->SetLocalPosition({0.0f, restHeight_ + BobOffset(), 0.0f});
    gameObj1->SetLocalRotation(gameObj1->LocalRotation() *
                               glm::angleAxis(dt * kTurnPerSecond, glm::vec3(0.0f, 1.0f, 0.0f)));
}

void MiniHPEntity::OnGoingInactive() {
    // Back to the pool standing at rest, whole, for its next spot.
    if (gameObj1) gameObj1->SetLocalPosition({0.0f, restHeight_, 0.0f});
    bobTime_ = 0.0f;
    // The marker goes back with the view; the next spot takes one of its own.
    if (mapMarker && listener_ && listener_->mapMarkers) listener_->mapMarkers->DeSpawn(*mapMarker);
    mapMarker = {};
    if (gameObj1) gameObj1->SetActive(true);
    if (gameObj2) gameObj2->SetActive(true);
    CanGetItem = false;
}

}  // namespace Game
