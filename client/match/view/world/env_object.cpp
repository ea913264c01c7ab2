/*
 * Shows the map's breakable objects with pooled EnvObjects, and plays their breaking, revival and
 * bullet hits. An EnvirCullableShadowClone stays bound to one simulated entity and borrows an
 * EnvObject only while it is not culled. On each spawn ReadEnvSetup gathers the entity's state and
 * map records, and InitWhenSpawnFromPool dresses the borrowed object from them. OnDestroyEnv and
 * OnReliveEnv then switch it between picture and rubble with tweens. The set-up's hasCollider_ and
 * hasSpecial_ tell those later steps which parts belong to the current use.
 */
#include "client/match/view/world/env_object.h"

#include <algorithm>
#include <random>

#include <glm/gtc/quaternion.hpp>

#include "client/match/view/world/pool_environment_manager.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/tween/tweens.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/map/editor/text_map.h"

namespace Game {
namespace {

// The raw value has 16 fractional bits: 65536 is 1.0 and 98304 is 1.5. The division is done in
// double and narrowed once at the end.
float ToFloat(Lockstep::FP v) { return static_cast<float>(static_cast<double>(v.RawValue) / 65536.0); }

// Height of box and polygon colliders; the capsule sets its own.
constexpr float kColliderHeight = 2.0f;

void Kill(std::vector<Engine::Tween>& tweens) {
    for (Engine::Tween& t : tweens) t.Kill();
    tweens.clear();
}

}  // namespace

// Gives nothing for a reference of another type or an entity the frame no longer has. A null map
// is allowed: the spawner and collider then stay unset, and the object is set up without an
// offset, variant or collider.
std::optional<EnvSetup> ReadEnvSetup(Lockstep::Frame& frame, Lockstep::EntityRef ref, const Lockstep::BakedMap* map) {
    if (ref.Type() != Lockstep::EntityTypes::EnvirObject) return std::nullopt;
    const Lockstep::EnvirObject* env = frame.GetEnvirObject({ref._index, ref._version});
    if (!env) return std::nullopt;
    EnvSetup s;
    s.isDestroy = env->Fields.isDestroy;
    s.sortingMember = env->Fields.ViewData;
    if (const Lockstep::BasicEnvirSpec* spec = frame.FindAsset(env->Fields._EnvirSpec)) s.envirType = spec->envirType;
    if (map) {
        const auto& spawners = map->spawners.EnviromentSpawners;
        if (env->Fields.SpawnerIndex >= 0 && static_cast<std::size_t>(env->Fields.SpawnerIndex) < spawners.size())
            s.spawner = spawners[static_cast<std::size_t>(env->Fields.SpawnerIndex)];
        // Collider ids count from one, unlike spawner indices: id 1 reads colliders[0], an id
        // equal to the list's size reads the last one, and 0 or less means no collider.
        const int id = env->Fields.colliderID;
        if (id >= 1 && static_cast<std::size_t>(id) <= map->colliders.size())
            s.collider = map->colliders[static_cast<std::size_t>(id - 1)];
    }
    if (const Lockstep::BaseGameData* mode = frame.FindAsset(frame.Global().gameController._gameData))
        s.soloSurvival = mode->gameMode == Lockstep::InGameMode::SOLO_SURVIVAL;
    return s;
}

// Only the x scale is read and later applied to all three axes, so the object is taken to be
// scaled evenly.
void EnvObject::OnCreated() {
    wasDestroyed_ = false;
    // The standing size is the object's own, taken once: a use that ended mid-spring must not shrink the next.
    initScale = Owner().LocalScale().x;
}

// The two lists are separate because breaking stops only the fade, while a new use or a revival
// stops both.
void EnvObject::StopTweens() {
    Kill(fadeTweens_);
    Kill(springTweens_);
}

// Falls back to the object itself when it has no child of this name, so callers have an object to
// work on either way.
Engine::Object& EnvObject::PictureObject() const {
    Engine::Object* picture = Owner().Find("Picture");
    return picture ? *picture : Owner();
}
Engine::MeshRenderer* EnvObject::Picture() const { return PictureObject().Get<Engine::MeshRenderer>(); }
Engine::MeshRenderer* EnvObject::Debris() const {
    Engine::Object* o = Owner().Find("Debris");
    return o ? o->Get<Engine::MeshRenderer>() : nullptr;
}
Engine::Object* EnvObject::Special() const { return Owner().Find("Special"); }
// Found by its component: its object is named after the shape it was last given.
ViewCollider* EnvObject::ColliderPart() const { return Owner().GetInChildren<ViewCollider>(/*includeInactive=*/true); }
// Null when the current set-up made no collider, even though the pooled part itself still exists;
// ColliderPart gives the part regardless.
ViewCollider* EnvObject::Collider() const { return hasCollider_ ? ColliderPart() : nullptr; }

void EnvObject::SetColliderEnabled(bool enabled) {
    // A set-up that made no collider leaves none active, whatever an earlier use of this object had.
    if (ViewCollider* collider = ColliderPart()) collider->Owner().SetActive(enabled && hasCollider_);
}

void EnvObject::SetPictureAlpha(float alpha) {
    if (Engine::MeshRenderer* picture = Picture()) {
        picture->values.tint.a = alpha;
        // At zero the renderer is switched off too, and the first alpha above zero switches it on
        // again.
        picture->visible = alpha > 0.0f;
    }
}

// Overwrites what an earlier use may have left behind: tweens, offset, scale, meshes, extra
// object, alpha and collider. The listener supplies the models and mapPoints the sprite, so both
// should be set before this call for the object to get its picture.
void EnvObject::InitWhenSpawnFromPool(const EnvSetup& setup) {
    // A pooled object may still be fading or springing from its last use.
    StopTweens();
    // Set early because the extra object, the picture's alpha, the rubble and the collider are all
    // decided from it below.
    wasDestroyed_ = setup.isDestroy;
    isScallingEnv = false;
    Engine::Object& picture = PictureObject();
    // Set up fully whether it stands or lies broken: a broken stone must show whole when it comes back.
    // Without a spawner record the picture sits at the model's own place, not where its last use had it.
    glm::vec3 offset(0.0f);
    if (setup.spawner) {
        const Lockstep::FPVector3& o = setup.spawner->offsetChild;
        offset = {ToFloat(o.X), ToFloat(o.Y), ToFloat(o.Z)};
    }
    picture.SetLocalPosition(offset);
    // Kept as the place the picture returns to after a bullet's punch.
    initPosition = picture.LocalPosition();
    Owner().SetLocalScale(glm::vec3(initScale));
    const int variant = setup.spawner ? setup.spawner->DifferType : 0;
    EnvSpriteMatch match = mapPoints ? mapPoints->GetEnvSpriteByType(setup.envirType, variant) : EnvSpriteMatch{};
    envSprite = match.sprite;
    const WorldModels* models = listener ? listener->models : nullptr;
    if (envSprite) {
        if (Engine::MeshRenderer* r = Picture(); r && models) {
            r->mesh = models->MeshOf(envSprite->envImage);
            r->material = models->MaterialOf(envSprite->envImage);
        }
        if (setup.envirType == Lockstep::EnvirType::Stone) sortingOrder = setup.sortingMember / 1000;
        if (Engine::MeshRenderer* d = Debris(); d && models) {
            d->mesh = models->MeshOf(envSprite->debrisImage);
            d->material = models->MaterialOf(envSprite->debrisImage);
        }
        if (Engine::MeshRenderer* r = Picture()) r->shadowRadius = envSprite->hasShadow ? 0.6f : 0.0f;
    } else {
        // No picture for this kind: nothing of the object's last use shows in its place.
        for (Engine::MeshRenderer* r : {Picture(), Debris()}) {
            if (!r) continue;
            r->mesh = nullptr;
            r->material = nullptr;
            r->shadowRadius = 0.0f;
        }
    }
    // A mirrored variant of a solid model is the same model turned half a circle: a negative scale would
    // turn it inside out.
    const bool inverted = setup.spawner && setup.spawner->isInverted != 0;
    isInvered = glm::vec3(1.0f);
    picture.SetLocalScale(glm::vec3(initScale) * isInvered);
    // Written for the upright case as well, so that a half turn from an earlier mirrored use is
    // undone.
    picture.SetLocalRotation(glm::angleAxis(glm::radians(inverted ? 180.0f : 0.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    // One extra object at most, reused; it shows only on a standing variant that has one.
    hasSpecial_ = match.special != nullptr;
    if (Engine::Object* special = Special()) {
        if (match.special) {
            special->SetLocalPosition(match.special->localPos);
            if (auto* r = special->Get<Engine::MeshRenderer>(); r && models) {
                r->mesh = models->MeshOf(match.special->ObjectSpecial);
                r->material = models->MaterialOf(match.special->ObjectSpecial);
            }
        }
        // A broken object keeps its extra one hidden, but hasSpecial_ is already set, so
        // OnReliveEnv can show it later.
        special->SetActive(match.special != nullptr && !wasDestroyed_);
    }
    SetPictureAlpha(wasDestroyed_ ? 0.0f : 1.0f);
    if (Engine::MeshRenderer* d = Debris()) d->visible = wasDestroyed_;

    // The order matters: the flag is cleared, MakeCollider sets it again only for a shape it
    // knows, and SetColliderEnabled reads it last. In solo survival no collider is made at all.
    hasCollider_ = false;
    if (!setup.soloSurvival && setup.collider) MakeCollider(*setup.collider);
    SetColliderEnabled(!wasDestroyed_);
}

// Reshapes the one collider part the object already has instead of adding another. The map is
// flat, so its Y becomes the world's z and the collider's height is 0.
void EnvObject::MakeCollider(const Lockstep::StaticColliderData& data) {
    ViewCollider* collider = ColliderPart();
    if (!collider) return;
    Engine::Object& o = collider->Owner();
    o.SetLayer(kObstaclesLayer);
    o.SetPosition({ToFloat(data.Position.X), 0.0f, ToFloat(data.Position.Y)});
    o.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Drops the prism of an earlier polygon, which a box or capsule would otherwise still carry.
    collider->mesh = {};
    switch (data.Shape.Type) {
        case Lockstep::ShapeType::Box:
            o.SetName("Box-collider");
            collider->shape = ViewCollider::Shape::Box;
            // The map stores half extents, so they are doubled: 0.5 by 1 becomes a box 1 wide and
            // 2 deep.
            collider->size = {2.0f * ToFloat(data.Shape.BoxExtents.X), kColliderHeight,
                              2.0f * ToFloat(data.Shape.BoxExtents.Y)};
            break;
        case Lockstep::ShapeType::Circle: {
            const float r = ToFloat(data.Shape.CircleRadius);
            o.SetName("Capsule-collider");
            collider->shape = ViewCollider::Shape::Capsule;
            // The radius goes in undoubled, unlike the box's full widths, so the two shapes read
            // size differently.
            collider->size = {r, 3.0f, r};
            break;
        }
        case Lockstep::ShapeType::Polygon: {
            std::vector<glm::vec2> points;
            for (std::size_t i = 0; i < data.Shape.VertexCount; ++i)
                points.push_back({ToFloat(data.Shape.Vertices[i].X), ToFloat(data.Shape.Vertices[i].Y)});
            o.SetName("Mesh-Collider");
            collider->shape = ViewCollider::Shape::Mesh;
            collider->mesh = PolygonPrism(points, kColliderHeight);
            break;
        }
        default:
            // An unknown shape leaves hasCollider_ false, so the part stays inactive although it
            // has already been moved.
            return;
    }
    hasCollider_ = true;
}

// The rubble shows and the collider goes at once, while the picture takes a tenth of a second to
// fade. Stopping the earlier fade also keeps a revival still under way from finishing, which would
// hide the rubble and enable the collider again.
void EnvObject::OnDestroyEnv() {
    wasDestroyed_ = true;
    InstantiateDestroyEffect();
    // Only the picture's fade stops: a revival's spring runs on, so the rubble lies at the stone's full size.
    Kill(fadeTweens_);
    if (Engine::MeshRenderer* picture = Picture()) {
        // Starts from the present alpha, so a stone broken while fading in at 0.4 goes down from
        // 0.4 without a jump to full.
        const float from = picture->values.tint.a;
        fadeTweens_.push_back(
            Engine::Value<float>(*this, from, 0.0f, 0.1, [this](const float& a) { SetPictureAlpha(a); }));
    }
    if (Engine::MeshRenderer* d = Debris()) d->visible = true;
    SetColliderEnabled(false);
    if (Engine::Object* special = Special()) special->SetActive(false);
}

void EnvObject::InstantiateDestroyEffect() {
    if (!listener) return;
    // An object without a sprite record of its own breaks with the stone's effect.
    listener->ActiveEffect(envSprite ? envSprite->effectExplosionType : NewEffectType::PAR_EFFECT_DESTROY_STONE,
                           Owner().Position());
}

void DecorateObj::InstantiateDestroyEffect() {
    if (!listener) return;
    // Drawing a number advances the generator, so the const of the listener has to be cast away.
    auto& random = const_cast<EnvirEventListener*>(listener)->random;
    // Both bounds are included, so randomAngle needs at least four entries.
    const float angle = randomAngle[std::uniform_int_distribution<int>(0, 3)(random)];
    if (!listener->ActiveEffect(NewEffectType::PAR_EFFECT_DESTROY_DECORATION, Owner().Position(), angle))
        listener->Log("PAR_EFFECT_DESTROY_DECORATION + DecorateObj is null");
}

// Brings a broken object back in two overlapping parts, a spring in scale and a fade of the
// picture. With a delay of 0.4 s the spring starts at 0.2, reaches 1.2 times the standing size at
// 0.4 and settles at 0.55; the fade runs from 0.4 to 0.7. Only when the fade ends does the object
// count as standing.
void EnvObject::OnReliveEnv() {
    Engine::Object& self = Owner();
    const float standScale = initScale;
    // Only the extra object of this use: one left from an earlier variant stays hidden.
    if (Engine::Object* special = Special(); special && hasSpecial_) special->SetActive(true);
    self.SetLocalScale(glm::vec3(0.0f));
    // Used as it is without a listener; otherwise a random delay keeps objects revived together
    // from rising in step.
    float delay = 0.5f;
    if (listener)
        delay = std::uniform_real_distribution<float>(0.0f, 0.5f)(const_cast<EnvirEventListener*>(listener)->random);
    StopTweens();
    springTweens_.push_back(
        Engine::Scale(self, glm::vec3(standScale * 1.2f), 0.2).SetDelay(delay * 0.5).OnComplete([this, standScale] {
            // The settling tween joins the same list, so StopTweens reaches it as well. The object
            // may have gone by the time the first one completes, hence the check.
            if (IsLive()) springTweens_.push_back(Engine::Scale(Owner(), glm::vec3(standScale), 0.15));
        }));
    // The picture was hidden while broken; it shows again as it fades in.
    SetPictureAlpha(0.0f);
    // Needed because SetPictureAlpha has just switched the renderer off at zero.
    if (Engine::MeshRenderer* picture = Picture()) picture->visible = true;
    fadeTweens_.push_back(Engine::Value<float>(*this, 0.0f, 1.0f, 0.3,
                                               [this](const float& a) {
                                                   // Writes the tint directly, since SetPictureAlpha
                                                   // would hide the picture again at the fade's first
                                                   // value of 0.
                                                   if (Engine::MeshRenderer* p = Picture()) {
                                                       p->values.tint.a = a;
                                                       p->visible = true;
                                                   }
                                               })
                              .SetDelay(delay)
                              .OnComplete([this] {
                                  // Until this point the rubble still lies there and nothing can
                                  // collide with the object.
                                  if (Engine::MeshRenderer* d = Debris()) d->visible = false;
                                  SetColliderEnabled(true);
                                  wasDestroyed_ = false;
                              }));
}

void EnvObject::ShowEffectCollideBullet() {
    // Hits that arrive during a running punch are ignored, so punches do not pile up on one
    // another.
    if (isScallingEnv) return;
    isScallingEnv = true;
    Engine::Object& picture = PictureObject();
    Engine::PunchScale(picture, {0.0f, 0.15f, 0.0f}, 0.2, 30).OnComplete([this] {
        Engine::Object& p = PictureObject();
        // Sets the exact resting scale and place, so repeated hits leave no drift.
        p.SetLocalScale(glm::vec3(initScale) * isInvered);
        p.SetLocalPosition(initPosition);
        isScallingEnv = false;
    });
}

// Registers the clone under its entity and in the cull list even when no object is spawned, so
// that later cull passes reach it; OnDisabled undoes both. entityRef is the dictionary's key and
// must be set by then.
void EnvirCullableShadowClone::ActingWithEntity(EnvirEventListener& listener, Lockstep::Frame& frame) {
    BindTo(listener);
    envObj = nullptr;
    // Taken once: objects spawned later stand here, even if the clone's own object has moved
    // since.
    myPosition = Owner().Position();
    listener.EnvDictionary[entityRef] = Engine::Ref<EnvirShadowClone>(*this);
    listener.EnvirsCullList.push_back(this);
    // Culled until it holds an object, whatever kept it from one, so that a later pass near it tries again.
    isCulled = true;
    if (listener.IsNear(myPosition)) SpawnObject(frame);
}

void EnvirCullableShadowClone::SpawnObject(Lockstep::Frame& frame) {
    if (!listener_ || !listener_->pools) return;
    std::optional<EnvSetup> setup = ReadEnvSetup(frame, entityRef, listener_->map);
    if (!setup) return;
    // Remembered because ReturnObject must give the object back to the pool it came from.
    envirType = setup->envirType;
    envObj = listener_->pools->SpawnEnviromentInPool(static_cast<int>(envirType));
    if (!envObj) return;
    // Placed before the set-up, because MakeCollider gives the child collider a world position,
    // which moving its parent afterwards would shift.
    envObj->Owner().SetPosition(myPosition);
    envObj->Owner().SetActive(true);
    envObj->InitWhenSpawnFromPool(*setup);
    // Reached only with an object in hand; each early return above leaves the clone marked as
    // culled.
    isCulled = false;
}

// Does nothing without an object, so culling followed by disabling returns it only once.
void EnvirCullableShadowClone::ReturnObject() {
    if (!envObj) return;
    envObj->OnDespawnFromPool();
    if (listener_ && listener_->pools) listener_->pools->DespawnEnvironmentInPool(static_cast<int>(envirType), *envObj);
    envObj = nullptr;
}

void EnvirCullableShadowClone::OnUpdateCulled(bool culled) {
    isCulled = culled;
    if (culled) {
        ReturnObject();
        return;
    }
    if (envObj || !listener_) return;
    if (Lockstep::Frame* frame = listener_->CurrentFrame()) SpawnObject(*frame);
    // Without a frame or a pooled object the clone goes back to culled, whatever the caller asked
    // for, so a later pass can try again.
    isCulled = envObj == nullptr;
}

void EnvirCullableShadowClone::OnDisabled() {
    if (!listener_) return;
    // The object goes back too: a pooled clone keeps nothing that the next stone would have to undo.
    ReturnObject();
    // Erases only its own entry or a dead one: another clone may have been registered under the
    // same reference since, and its entry must stay.
    if (auto it = listener_->EnvDictionary.find(entityRef);
        it != listener_->EnvDictionary.end() && (!it->second || &*it->second == this))
        listener_->EnvDictionary.erase(it);
    EnvirEventListener::Remove<IEntityCullUpdate>(listener_->EnvirsCullList, this);
    // The steps above need listener_, so the binding is let go last.
    Release();
}

}  // namespace Game
