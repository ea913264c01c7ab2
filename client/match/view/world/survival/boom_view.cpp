/*
 * Shows one simulated bomb by polling its state each update and turning changes into movement,
 * focus, health bar and effects. ActingWithEntity registers the view with the listener,
 * OnEntityUpdate reads a BoomViewState and passes it to Follow, and OnDisabled undoes the
 * registration. Follow only moves forward, from 0 to 2 to 4 or straight from 0 to 4, and what it
 * records at 4 decides which blast DoDestroy plays.
 */
#include "client/match/view/world/survival/boom_view.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "client/match/view/player_entity.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/tween/tweens.h"
#include "sim/core/frame/frame.h"

namespace Game {

// Gives nothing for a ref of another type or an entity the frame no longer holds, so callers
// simply skip that update. Without a controller the rest is still filled in and only
// targetPosition stays empty.
std::optional<BoomViewState> ReadBoomState(Lockstep::Frame& frame, Lockstep::EntityRef ref,
                                           const NewGameController* controller) {
    if (ref.Type() != Lockstep::EntityTypes::BoomEntity) return std::nullopt;
    const Lockstep::BoomEntity* bomb = frame.GetBoomEntity({ref._index, ref._version});
    if (!bomb) return std::nullopt;
    BoomViewState s;
    s.currentState = bomb->Fields.currentState;
    s.WasKilledByDamaged = bomb->Fields.WasKilledByDamaged;
    s.health = bomb->EntityHealthComponent;
    if (controller) {
        Lockstep::EntityRef target{};
        // The simulation's hero ref is rebuilt with its type so that it can serve as a key of the
        // view dictionary. The position is then the one on screen, which is where the hop should
        // land.
        target._index = bomb->Fields.targetHero._index;
        target._version = bomb->Fields.targetHero._version;
        target._type = Lockstep::EntityTypes::Hero;
        if (auto it = controller->characterViewDictionary.find(target);
            it != controller->characterViewDictionary.end() && it->second)
            s.targetPosition = it->second->Owner().Position();
    }
    return s;
}

Engine::Object* BoomSurvivalEntity::Body() const { return Owner().Find("Body"); }

void BoomSurvivalEntity::ActingWithEntity(EnvirEventListener& listener, Lockstep::Frame&) {
    BindTo(listener);
    // The view can be bound again for another bomb, so each field that Follow latches starts
    // afresh here; a leftover 4 would make it ignore the new bomb.
    currentState = 0;
    wasKilledByDamaged = false;
    canFocus = false;
    walkTriggers = waitToDestroyTriggers = 0;
    if (Engine::Object* body = Body()) initLocalTransform = body->LocalPosition();
    listener.BoomEntityRefDictionary[entityRef] = Engine::Ref<BoomSurvivalEntity>(*this);
    listener.NonPlayerFocusInMap.push_back(this);
    listener.EntitiesUpdateList.push_back(this);
}

glm::vec3 BoomSurvivalEntity::GetFocusPosition() const { return Owner().Position(); }

Engine::MeshRenderer* BoomSurvivalEntity::GetSpriteFocus() {
    Engine::Object* o = Owner().Find("Focus");
    return o ? o->Get<Engine::MeshRenderer>() : nullptr;
}

void BoomSurvivalEntity::OnEntityUpdate() {
    if (!listener_) return;
    Lockstep::Frame* frame = listener_->CurrentFrame();
    if (!frame) return;
    if (std::optional<BoomViewState> s = ReadBoomState(*frame, entityRef, listener_->controller)) Follow(*s);
}

void BoomSurvivalEntity::Follow(const BoomViewState& s) {
    using Lockstep::BoomState;
    // 4 is final: once the last moments are shown, later reads change nothing. A DELAY read is
    // skipped too, so it never takes a walking view back to idle.
    if (s.currentState == BoomState::DELAY || currentState == 4) return;
    if (s.currentState == BoomState::WAITING_TO_DESTROY) {
        DespawnHpGUI();
        canFocus = false;
        wasKilledByDamaged = s.WasKilledByDamaged;
        Engine::Object* body = Body();
        // A bomb broken by damage swells where it stands; only one going off by itself turns and
        // hops, and only when the target has a view.
        if (!wasKilledByDamaged && s.targetPosition && body) {
            glm::vec3 to = *s.targetPosition - body->Position();
            // The height is dropped so the body turns about the vertical axis without tilting.
            to.y = 0.0f;
            // Normalizing a zero vector would give NaN, so a bomb right on its target keeps the
            // rotation it has.
            if (to.x != 0.0f || to.z != 0.0f)
                body->SetRotation(glm::quatLookAt(-glm::normalize(to), glm::vec3(0.0f, 1.0f, 0.0f)));
            Engine::Jump(*body, *s.targetPosition, 1.0f, 1, 0.3);
        }
        ++waitToDestroyTriggers;
        // The fuse swells before the blast.
        if (body) Engine::PunchScale(*body, glm::vec3(0.25f), 0.5, 8, 0.5f);
        currentState = 4;
        // Nothing is left to follow, so polling stops here; OnDisabled removes the view again for
        // bombs that never got this far.
        if (listener_) EnvirEventListener::Remove<IEntityUpdate>(listener_->EntitiesUpdateList, this);
        return;
    }
    // Reached on every update while the bomb walks, so the bar, the focus and the trigger below
    // are set up once, on the first.
    if (currentState == 2) return;
    currentState = 2;
    if (Engine::Object* body = Body()) body->SetLocalPosition(initLocalTransform);
    SpawnGUi(s.health);
    canFocus = true;
    ++walkTriggers;
}

// Takes x and z from the body but keeps the height at YPos, so the bar does not bounce when the
// body hops.
glm::vec3 BoomSurvivalEntity::GetUIPosition() const {
    const Engine::Object* body = Body();
    const glm::vec3 at = body ? body->Position() : Owner().Position();
    return {at.x, YPos, at.z};
}

void BoomSurvivalEntity::OnTakeDamage(Lockstep::EntityRef dealer, float damage) {
    // The hit flashes the body.
    if (Engine::Object* body = Body())
        if (auto* r = body->Get<Engine::MeshRenderer>()) {
            r->values.flash = 1.0f;
            // Fades the flash from 1 back to 0 in 0.15 seconds. It starts before the bar and frame
            // checks, so a hit shows even when no bar is up.
            Engine::Value<float>(*this, 1.0f, 0.0f, 0.15, [r](const float& f) { r->values.flash = f; });
        }
    InteractiveHpGUI* bar = HpGUI();
    Lockstep::Frame* frame = listener_ ? listener_->CurrentFrame() : nullptr;
    if (!bar || !frame) return;
    // Only the health is needed here, so no controller is passed and the target lookup is skipped.
    const std::optional<BoomViewState> s = ReadBoomState(*frame, entityRef, nullptr);
    if (!s) return;
    // The number shown is rounded down: 12.7 damage reads as 12, while the health comes from the
    // simulation and is not worked out from it.
    bar->OnTakeDamage(s->health, static_cast<int>(std::floor(damage)), DealtByLocalHero(dealer));
    // Broken by the blow: the bar goes at once.
    if (s->health.CurrentHealth <= Lockstep::FP::_0) DespawnHpGUI();
}

// The choice rests on wasKilledByDamaged as Follow stored it, because the entity itself may no
// longer be readable by now.
void BoomSurvivalEntity::DoDestroy() {
    if (listener_) listener_->ActiveEffect(ExplosionEffect(), Owner().Position());
}

void BoomSurvivalEntity::OnDisabled() {
    if (!listener_) return;
    DespawnHpGUI();
    EnvirEventListener::Remove<INonPlayerFocus>(listener_->NonPlayerFocusInMap, this);
    EnvirEventListener::Remove<IEntityUpdate>(listener_->EntitiesUpdateList, this);
    // The entry is erased only if it is dead or points to this view; another view may already be
    // registered under the same ref, and it must stay.
    if (auto it = listener_->BoomEntityRefDictionary.find(entityRef);
        it != listener_->BoomEntityRefDictionary.end() && (!it->second || &*it->second == this))
        listener_->BoomEntityRefDictionary.erase(it);
    // Comes last because the steps above still need the listener and the entity ref.
    Release();
}

}  // namespace Game
