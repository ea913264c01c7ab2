/*
 * Keeps one pooled scene object for each entity that needs a view, in step with the simulation's
 * frames. Templates are registered first, each with a pool of its own. Each update then marks the
 * entities it meets in the verified and current frames, creating missing views on the way, returns
 * unmarked views to their pools and moves the rest. Active views point at their template's entry,
 * so that entry must stay in place while they are out.
 */
#include "client/match/view/entity_view_updater.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/pool/pools.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Game {

namespace {
// Numbers start at 1 and are atomic, so updaters made on different threads still get different
// pool names.
uint32_t NextSerial() {
    static std::atomic<uint32_t> next{0};
    return ++next;
}
glm::quat YawRotation(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }
}  // namespace

EntityPrefabViewUpdater::EntityPrefabViewUpdater(Engine::Scene& scene, Engine::Object* parent)
    : scene_(scene), parent_(parent), serial_(NextSerial()) {
    active_.reserve(256);
    activeEntities_.reserve(256);
}

// The match's pools end with it: their idle views are destroyed, and views still out go when they come back.
EntityPrefabViewUpdater::~EntityPrefabViewUpdater() {
    for (const auto& [id, t] : templates_) scene_.GetPools().Remove(t.poolName);
}

void EntityPrefabViewUpdater::RegisterTemplate(uint32_t templateId, const Engine::Object& source,
                                               ViewTemplate settings) {
    // An entity with template id 0 has no view, so the id cannot name a template.
    if (templateId == 0) throw std::invalid_argument("a view template needs a template id other than 0");
    if (templates_.contains(templateId))
        throw std::invalid_argument(fmt::format("view template {} is registered twice", templateId));
    // The scene's pools outlive a match: each updater names its own and ends them when it goes.
    std::string poolName = fmt::format("entity-view-{}-{}", serial_, templateId);
    // Define needs the name before the next line moves it into the template.
    scene_.GetPools().Define(poolName, source);
    templates_.emplace(templateId, Template{std::move(settings), std::move(poolName)});
}

void EntityPrefabViewUpdater::Preload(uint32_t templateId, std::size_t total) {
    auto it = templates_.find(templateId);
    if (it == templates_.end()) return;
    // Take them all first so that each take makes a new copy, then park them.
    std::vector<Engine::Object*> made;
    // `total` is added to what is already idle: with 3 idle and a total of 5, eight are taken and
    // parked, five of them new.
    const std::size_t count = total + IdleCount(templateId);
    for (std::size_t i = 0; i < count; ++i) made.push_back(&scene_.GetPools().Take(it->second.poolName, nullptr));
    for (Engine::Object* o : made) scene_.GetPools().Return(*o);
}

std::size_t EntityPrefabViewUpdater::MadeOnDemand(uint32_t templateId) const {
    auto it = templates_.find(templateId);
    return it == templates_.end() ? 0 : it->second.madeOnDemand;
}

std::size_t EntityPrefabViewUpdater::MadeOnDemand() const {
    std::size_t made = 0;
    for (const auto& [id, t] : templates_) made += t.madeOnDemand;
    return made;
}

std::size_t EntityPrefabViewUpdater::IdleCount(uint32_t templateId) const {
    auto it = templates_.find(templateId);
    return it == templates_.end() ? 0 : scene_.GetPools().IdleCount(it->second.poolName);
}

Engine::Object* EntityPrefabViewUpdater::GetPrefab(Lockstep::EntityRef ref) const {
    auto it = active_.find(ref);
    if (it == active_.end() || !it->second.object) return nullptr;
    return &*it->second.object;
}

void EntityPrefabViewUpdater::SetTeleportOnce() {
    // Only the interpolating mode is switched, so a call cannot override any other mode.
    // OnUpdateView switches back after one update.
    if (interpolation == InterpolationBehaviour::Interpolate) interpolation = InterpolationBehaviour::TeleportOnce;
}

void EntityPrefabViewUpdater::OnUpdateView(const ViewFrames& frames) {
    if (frames.current) {
        activeEntities_.clear();
        // Each template is served by just one of these passes, chosen by its create behaviour.
        // Marks from both add up, so they are cleared before the first and read after the second.
        if (frames.verified) Pass(*frames.verified, EntityPrefabCreateBehaviour::Verified);
        Pass(*frames.current, EntityPrefabCreateBehaviour::NonVerified);

        removeEntities_.clear();
        // Collected first because DestroyPrefab erases from active_, which would break this loop's
        // iterator.
        for (const auto& [ref, view] : active_)
            if (!activeEntities_.contains(ref)) removeEntities_.push_back(ref);
        for (Lockstep::EntityRef ref : removeEntities_) DestroyPrefab(ref);

        for (auto& [ref, view] : active_)
            if (view.object && view.tmpl->settings.isNeedUpdateTranform) Place(ref, view, frames);
    }
    if (interpolation == InterpolationBehaviour::TeleportOnce) interpolation = InterpolationBehaviour::Interpolate;
}

void EntityPrefabViewUpdater::OnGameDestroyed() {
    removeEntities_.clear();
    for (const auto& [ref, view] : active_) removeEntities_.push_back(ref);
    for (Lockstep::EntityRef ref : removeEntities_) DestroyPrefab(ref);
    active_.clear();
}

void EntityPrefabViewUpdater::Pass(const ViewFrame& frame, EntityPrefabCreateBehaviour behaviour) {
    for (const ViewEntity& e : frame.entities) CreateEntityIfNeeded(e, behaviour);
}

void EntityPrefabViewUpdater::CreateEntityIfNeeded(const ViewEntity& entity, EntityPrefabCreateBehaviour behaviour) {
    if (auto it = active_.find(entity.ref); it != active_.end()) {
        if (it->second.tmpl->settings.createBehaviour != behaviour) return;  // the other pass owns it
        // An id that drops to 0 destroys the view at once. A change from 5 to 6 only skips the
        // mark: OnUpdateView removes the old view after both passes, and the next update creates
        // the new one.
        if (entity.templateId != 0) {
            // A changed template leaves the old view unmarked: it goes now and the new one comes next update.
            if (it->second.templateId == entity.templateId) activeEntities_.insert(entity.ref);
            return;
        }
        DestroyPrefab(entity.ref);
    }
    if (entity.templateId == 0) return;
    auto t = templates_.find(entity.templateId);
    if (t == templates_.end() || t->second.settings.createBehaviour != behaviour) return;

    // An empty pool makes a new copy now: a hitch in the middle of play that preloading should have spared.
    if (scene_.GetPools().IdleCount(t->second.poolName) == 0) ++t->second.madeOnDemand;
    Engine::Object& view = scene_.GetPools().Take(t->second.poolName, parent_ ? &*parent_ : nullptr);
    // A pooled view still stands where it was last used. Posing it now makes smoothing start at
    // the entity and not there.
    if (entity.pose) {
        view.SetPosition(entity.pose->position);
        view.SetRotation(YawRotation(entity.pose->yawDegrees));
    }
    active_[entity.ref] = ActiveView{Engine::Ref<Engine::Object>(view), entity.templateId, &t->second};
    // Without this mark the same update would remove the view again.
    activeEntities_.insert(entity.ref);
    // Called last, when the view is posed and GetPrefab can already find it.
    if (actingWithEntity) actingWithEntity(view, entity.ref);
}

void EntityPrefabViewUpdater::DestroyPrefab(Lockstep::EntityRef ref) {
    auto it = active_.find(ref);
    if (it == active_.end()) return;
    if (it->second.object) {
        Engine::Object& view = *it->second.object;
        // The callback runs while the view is still out of its pool. It must leave this entry in
        // active_, since the iterator is used again below.
        if (doDestroy) doDestroy(view, ref);
        scene_.GetPools().Return(view);
    }
    active_.erase(it);
}

void EntityPrefabViewUpdater::Place(Lockstep::EntityRef ref, ActiveView& view, const ViewFrames& frames) const {
    // The pose comes from the current frame even for views created from the verified one. An
    // entity missing there, or without a pose, leaves its view where it stands.
    const ViewEntity* now = frames.current->Find(ref);
    if (!now || !now->pose) return;
    glm::vec3 target = now->pose->position;
    if (frames.previous) {
        const ViewEntity* before = frames.previous->Find(ref);
        // Blends between the last two frames: from x 0 to 4 with a factor of 0.25 gives 1. Without
        // an earlier pose the current one is used as it is. Yaw is not blended here.
        if (before && before->pose)
            target = glm::mix(before->pose->position, target, std::clamp(frames.interpolationFactor, 0.0f, 1.0f));
    }
    glm::quat rotation = YawRotation(now->pose->yawDegrees);
    Engine::Object& object = *view.object;
    const ViewTemplate& settings = view.tmpl->settings;
    // Smoothing follows the simulation from where the view stands, so a rollback that moves the target
    // eases the view over instead of snapping it.
    if (interpolation == InterpolationBehaviour::Interpolate) {
        // The setting acts as a time, so larger is slower: a delta of 0.02 against 0.1 covers a
        // fifth of the remaining distance, and a delta of 0.1 or more arrives at once. Zero or
        // less turns smoothing off.
        if (settings.interpolatePositionSpeed > 0.0f)
            target = glm::mix(object.Position(), target,
                              std::clamp(frames.deltaTime / settings.interpolatePositionSpeed, 0.0f, 1.0f));
        if (settings.interpolateRotationSpeed > 0.0f) {
            glm::quat from = object.Rotation();
            // A quaternion and its negative are the same rotation; flipping the sign makes the
            // blend take the shorter way round.
            if (glm::dot(from, rotation) < 0.0f) rotation = -rotation;
            float t = std::clamp(frames.deltaTime / settings.interpolateRotationSpeed, 0.0f, 1.0f);
            // A linear blend shortens the quaternion, so it is brought back to unit length.
            rotation = glm::normalize(glm::lerp(from, rotation, t));
        }
    }
    object.SetPosition(target);
    object.SetRotation(rotation);
}

}  // namespace Game
