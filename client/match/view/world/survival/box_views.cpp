/*
 * Shows the breakable boxes with two layers: BoxCullableEntity stands for the simulated box for as
 * long as it is bound, and a BoxModelIngame is the crate it borrows from the pools while it is
 * near. The entity reads a BoxState from the current frame and passes it to the model, which sets
 * its crate, rubble, focus and shadow from it. Culling gives the model back and a later approach
 * takes one again, so a model must be fully reset by InitWhenSpawnFromPool and may keep nothing
 * from its last box.
 */
#include "client/match/view/world/survival/box_views.h"

#include <algorithm>

#include "client/match/view/world/pool_environment_manager.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/tween/tweens.h"
#include "sim/core/frame/frame.h"

namespace Game {

// Empty for a ref of another type or a box the frame no longer holds. The delay is turned from
// fixed point into a float for display use only; nothing goes back to the simulation.
std::optional<BoxState> ReadBoxState(Lockstep::Frame& frame, Lockstep::EntityRef ref) {
    if (ref.Type() != Lockstep::EntityTypes::BoxItem) return std::nullopt;
    const Lockstep::BoxItem* box = frame.GetBoxItem({ref._index, ref._version});
    if (!box) return std::nullopt;
    BoxState s;
    s.currentTimeDelay = static_cast<float>(box->Fields.currentTimeDelay.AsDouble());
    s.health = box->EntityHealthComponent;
    return s;
}

glm::vec3 BoxModelIngame::GetFocusPosition() const { return Owner().Position(); }

Engine::MeshRenderer* BoxModelIngame::GetSpriteFocus() {
    Engine::Object* o = Owner().Find("Focus");
    return o ? o->Get<Engine::MeshRenderer>() : nullptr;
}
Engine::MeshRenderer* BoxModelIngame::Picture() const {
    Engine::Object* o = Owner().Find("Picture");
    return o ? o->Get<Engine::MeshRenderer>() : nullptr;
}
Engine::MeshRenderer* BoxModelIngame::Debris() const {
    Engine::Object* o = Owner().Find("Debris");
    return o ? o->Get<Engine::MeshRenderer>() : nullptr;
}

void BoxModelIngame::SetActiveParts(bool on) {
    // The crate itself is what can be hit; it shows only while the box can take damage.
    if (Engine::MeshRenderer* p = Picture()) p->visible = on;
}

void BoxModelIngame::LeaveFocus() {
    if (listener) EnvirEventListener::Remove<INonPlayerFocus>(listener->NonPlayerFocusInMap, this);
}

void BoxModelIngame::InitWhenSpawnFromPool(const BoxState& box) {
    // The old shake is killed before the picture is put back, or it could go on moving the crate
    // away from initPosition.
    shake_.Kill();
    isScallingEffect = false;
    if (Engine::Object* picture = Owner().Find("Picture")) {
        picture->SetLocalPosition(initPosition);
    }
    // A pooled crate may come back from a break: the rubble of its last use goes.
    if (Engine::MeshRenderer* d = Debris()) d->visible = false;
    if (Engine::MeshRenderer* f = GetSpriteFocus()) f->visible = false;
    // The list is searched first because the model may be set up while it is still listed, and a
    // second entry would offer the same box twice as a focus.
    if (listener && std::find(listener->NonPlayerFocusInMap.begin(), listener->NonPlayerFocusInMap.end(),
                              static_cast<INonPlayerFocus*>(this)) == listener->NonPlayerFocusInMap.end())
        listener->NonPlayerFocusInMap.push_back(this);
    // A box still counting down can be neither focused nor seen as a crate: a delay of 3 gives
    // false and hides the picture, 0 gives true and shows it.
    canFocus = box.currentTimeDelay <= 0.0f;
    SetActiveParts(canFocus);
}

void BigBoxModelIngame::InitWhenSpawnFromPool(const BoxState& box) {
    isCountdown = box.currentTimeDelay > 0.0f;
    if (Engine::Object* warning = Warning()) warning->SetActive(isCountdown);
    if (Engine::MeshRenderer* p = Picture()) p->shadowRadius = isCountdown ? 0.0f : 0.9f;
    // The base has to run before the block below: it hides the picture during a countdown, and the
    // big box then shows it again in its dim tint. With a delay of 3 the picture ends visible and
    // tinted, with 0 visible and white.
    BoxModelIngame::InitWhenSpawnFromPool(box);
    // Counting down, the big box stands as a dim shape behind its warning ring.
    if (Engine::MeshRenderer* p = Picture()) {
        p->visible = true;
        p->values.tint = isCountdown ? glm::vec4(0.55f, 0.55f, 0.65f, 1.0f) : glm::vec4(1.0f);
    }
}

Engine::Object* BigBoxModelIngame::Warning() const { return Owner().Find("Warning"); }

// Brings a model set up during the countdown to the look it would have had with no delay left,
// then adds the pop. The warning, shadow and tint set here must stay in step with
// InitWhenSpawnFromPool.
void BigBoxModelIngame::ActiveWhenDoneDelay() {
    isCountdown = false;
    if (Engine::Object* warning = Warning()) warning->SetActive(false);
    if (Engine::MeshRenderer* p = Picture()) {
        p->shadowRadius = 0.9f;
        p->visible = true;
        p->values.tint = glm::vec4(1.0f);
    }
    canFocus = true;
    // The lid pops as it opens.
    if (Engine::Object* picture = Owner().Find("Picture"))
        Engine::PunchScale(*picture, {0.15f, 0.3f, 0.15f}, 0.4, 6, 0.6f);
}

// Swaps the crate for its rubble and leaves the object itself active, so the rubble stays on the
// ground until the entity gives the model back.
void BoxModelIngame::OnDestroyEnv() {
    if (listener) listener->ActiveEffect(effectExplosion, Owner().Position());
    if (Engine::MeshRenderer* d = Debris()) d->visible = true;
    SetActiveParts(false);
    if (Engine::MeshRenderer* f = GetSpriteFocus()) f->visible = false;
    canFocus = false;
    LeaveFocus();
}

// Runs just before the model goes to its pool. It leaves the focus list, so nobody can aim at a
// parked crate, and clears the shake flag by hand because the killed shake may never reach its own
// reset.
void BoxModelIngame::OnCulling() {
    LeaveFocus();
    shake_.Kill();
    isScallingEffect = false;
    if (Engine::Object* picture = Owner().Find("Picture")) picture->SetLocalPosition(initPosition);
}

void BoxModelIngame::OnTakeDamage() {
    // One shake at a time: hits that land within its 0.25 seconds do not restart it, so quick fire
    // cannot pile up offsets.
    if (isScallingEffect) return;
    Engine::Object* picture = Owner().Find("Picture");
    if (!picture) return;
    // Set only after the picture is found; without one no shake would run to clear the flag, and
    // later hits would be ignored.
    isScallingEffect = true;
    shake_ = Engine::Shake(*picture, 0.25, {0.1f, 0.0f, 0.1f}, 30).OnComplete([this] {
        if (Engine::Object* p = Owner().Find("Picture")) p->SetLocalPosition(initPosition);
        isScallingEffect = false;
    });
}

// Registers the box before reading it, so culling updates and damage can find it whether it is
// near or far. Only a near box borrows a model at once; a far one starts as culled and waits for
// OnUpdateCulled.
void BoxCullableEntity::ActingWithEntity(EnvirEventListener& listener, Lockstep::Frame& frame) {
    BindTo(listener);
    myPosition = Owner().Position();
    wasDestroy = wasInited = isCulled = false;
    curBoxItemEntity = nullptr;
    listener.EnvirsCullList.push_back(this);
    listener.BoxItemEntityRefDictionary[entityRef] = Engine::Ref<BoxCullableEntity>(*this);
    std::optional<BoxState> box = ReadBoxState(frame, entityRef);
    if (!box) return;
    if (listener.IsNear(myPosition)) {
        TakeModel(*box);
    } else {
        isCulled = true;
    }
}

void BoxCullableEntity::TakeModel(const BoxState& box) {
    if (!listener_ || !listener_->pools) return;
    curBoxItemEntity = listener_->pools->SpawnBoxItemInPool(PoolType());
    // The pool can come up empty when the box size has no template; the entity then runs without a
    // model, which is why the other methods test for one.
    if (!curBoxItemEntity) return;
    // A small box can be hit from the start; a big one once its countdown is over.
    if (!IsBig() || box.currentTimeDelay <= 0.0f) SpawnGUi(box.health);
    curBoxItemEntity->Owner().SetPosition(myPosition);
    curBoxItemEntity->Owner().SetActive(true);
    // Set up last, once the crate is placed and active, so the model starts from the state just
    // read and not from its previous use.
    curBoxItemEntity->InitWhenSpawnFromPool(box);
}

void BoxCullableEntity::GiveModelBack() {
    if (!curBoxItemEntity) return;
    // The model cleans itself up while it still belongs to this box; once pooled, it may be lent
    // to another.
    curBoxItemEntity->OnCulling();
    if (listener_ && listener_->pools) listener_->pools->DeSpawnSmallBoxItemInPool(PoolType(), *curBoxItemEntity);
    curBoxItemEntity = nullptr;
}

void BoxCullableEntity::OnUpdate() {
    if (!IsBig() || wasInited || !listener_) return;
    Lockstep::Frame* frame = listener_->CurrentFrame();
    if (!frame) return;
    std::optional<BoxState> box = ReadBoxState(*frame, entityRef);
    // Within a tenth of a second of opening counts as open.
    if (!box || box->currentTimeDelay > 0.1f) return;
    // Latched even when the box is culled and nothing can be shown, so the opening is played at
    // most once per binding.
    wasInited = true;
    if (!isCulled && curBoxItemEntity) {
        SpawnGUi(box->health);
        curBoxItemEntity->ActiveWhenDoneDelay();
    }
}

void BoxCullableEntity::OnUpdateCulled(bool culled) {
    // A broken box ignores culling, so its rubble keeps the model until OnDisabled and no fresh
    // crate is taken for it.
    if (wasDestroy) return;
    isCulled = culled;
    if (culled) {
        DespawnHpGUI();
        GiveModelBack();
        return;
    }
    Lockstep::Frame* frame = listener_ ? listener_->CurrentFrame() : nullptr;
    if (!frame) return;
    std::optional<BoxState> box = ReadBoxState(*frame, entityRef);
    if (!box) {
        listener_->Log("IS NULL");
        return;
    }
    // The test keeps a repeated call for a near box from borrowing a second model and losing track
    // of the first.
    if (!curBoxItemEntity) TakeModel(*box);
}

void BoxCullableEntity::OnDestroyBox() {
    // Set even when the box is out of view, so that coming near later does not bring back an
    // unbroken crate. The effect and rubble need a model, so a culled box breaks unseen.
    wasDestroy = true;
    if (!isCulled && curBoxItemEntity) {
        DespawnHpGUI();
        curBoxItemEntity->OnDestroyEnv();
    }
}

void BoxCullableEntity::OnTakeDamage(Lockstep::EntityRef dealer, float damage) {
    if (!curBoxItemEntity || !listener_) return;
    Lockstep::Frame* frame = listener_->CurrentFrame();
    if (!frame) return;
    std::optional<BoxState> box = ReadBoxState(*frame, entityRef);
    if (!box) return;
    // The health read here already includes the blow, so zero or less means this hit broke the box
    // and the shake and damage number are skipped.
    if (box->health.CurrentHealth <= Lockstep::FP::_0) {
        // The blow that breaks it takes the bar; the break itself shows with the box's destruction.
        DespawnHpGUI();
        return;
    }
    curBoxItemEntity->OnTakeDamage();
    if (InteractiveHpGUI* bar = HpGUI())
        bar->OnTakeDamage(box->health, static_cast<int>(damage), DealtByLocalHero(dealer));
}

void BoxCullableEntity::OnDisabled() {
    if (!listener_) return;
    EnvirEventListener::Remove<IEntityCullUpdate>(listener_->EnvirsCullList, this);
    // Another view may have been registered under this ref in the meantime; only a dead entry or
    // this view's own is removed.
    if (auto it = listener_->BoxItemEntityRefDictionary.find(entityRef);
        it != listener_->BoxItemEntityRefDictionary.end() && (!it->second || &*it->second == this))
        listener_->BoxItemEntityRefDictionary.erase(it);
    // Back to its pool: the bar and the crate go back to theirs.
    DespawnHpGUI();
    // Marks the box as finished before its model goes, so a culling update that still arrives
    // takes no new one. ActingWithEntity clears the mark for the next box.
    if (curBoxItemEntity) wasDestroy = true;
    GiveModelBack();
    Release();
}

}  // namespace Game
