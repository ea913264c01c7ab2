/*
 * Rebuilds the match's colliders in the view's physics and turns what a bullet picture touches
 * into a call on that bullet. The constructor adds the map once and sets which layers may meet;
 * after that, Step does the work of every frame. It reads stones and shields from the frame, moves
 * the hero capsules and bullet triggers to their views, and runs the physics last, so touches are
 * judged against the positions just written. Each map pairs a simulation or view identity with a
 * physics id, and an entry leaves the map together with its collider or trigger.
 */
#include "client/match/view/bullets/bullet_contacts.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include <glm/gtc/constants.hpp>

#include "client/match/view/bullets/bullet_views.h"
#include "client/match/view/player_entity.h"
#include "client/match/view/world/env_object.h"
#include "client/match/view/world/envir_event_listener.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Game {
namespace {

constexpr float kColliderHeight = 2.0f;  // walls and stones stand this high; shots fly well inside it
constexpr float kHeroHeight = 2.0f;

float ToFloat(Lockstep::FP v) { return v.AsFloat(); }

// A simulated shape where the simulation places it: rotation r turns the shape's own y axis onto
// (sin -r, cos -r), which is a turn of -r about the vertical axis.
std::optional<Engine::ColliderShape> ShapeOf(const Lockstep::Shape2D& shape, Lockstep::FPVector2 position,
                                             Lockstep::FP rotation) {
    // The simulation is flat: its X and Y become the view's x and z, and the centre is raised to
    // half the height so that the shape stands on the ground.
    const glm::vec3 at(ToFloat(position.X), kColliderHeight * 0.5f, ToFloat(position.Y));
    const float yaw = -ToFloat(rotation);
    switch (shape.Type) {
        case Lockstep::ShapeType::Box:
            // BoxExtents are half sizes, hence the doubling: extents of 0.5 by 2 give a box 1
            // wide, 2 high and 4 deep.
            return Engine::BoxShape{
                .centre = at,
                .size = {2.0f * ToFloat(shape.BoxExtents.X), kColliderHeight, 2.0f * ToFloat(shape.BoxExtents.Y)},
                .yawDegrees = yaw * 180.0f / glm::pi<float>()};
        case Lockstep::ShapeType::Circle: {
            const float r = ToFloat(shape.CircleRadius);
            // A capsule cannot be lower than its own diameter, so a wide circle grows taller:
            // radius 1.5 gives height 3, while radius 0.4 keeps 2.
            return Engine::CapsuleShape{.centre = at, .radius = r, .height = std::max(kColliderHeight, 2.0f * r)};
        }
        case Lockstep::ShapeType::Polygon: {
            Engine::PrismShape prism{.outline = {}, .bottom = 0.0f, .top = kColliderHeight};
            const float c = std::cos(yaw), s = std::sin(yaw);
            for (std::size_t i = 0; i < shape.VertexCount; ++i) {
                const float x = ToFloat(shape.Vertices[i].X), y = ToFloat(shape.Vertices[i].Y);
                // Turns the corner by yaw, then moves it to the shape's place. With a rotation of
                // a quarter turn, yaw is -90 degrees, c is 0 and s is -1, so corner (1, 0) lands
                // at (0, 1) from the centre.
                prism.outline.push_back({at.x + x * c + y * s, at.z - x * s + y * c});
            }
            // Fewer than three corners enclose no area, so there is nothing to collide with.
            if (prism.outline.size() < 3) return std::nullopt;
            return prism;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

BulletContacts::BulletContacts(const std::vector<Lockstep::StaticColliderData>& colliders) {
    const int wall = Lockstep::TagManager::Layer(Lockstep::TagManager::WALL);
    const int stone = Lockstep::TagManager::Layer(Lockstep::TagManager::OBTACLES);
    const int grass = Lockstep::TagManager::Layer(Lockstep::TagManager::GRASS);
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        const Lockstep::StaticColliderData& data = colliders[i];
        const std::optional<Engine::ColliderShape> shape = ShapeOf(data.Shape, data.Position, data.Rotation);
        // A collider without a usable shape is skipped, but it still uses up its index, so the ids
        // of the stones after it do not shift.
        if (!shape) continue;
        if (data.Layer == wall) {
            physics_.Add({.shape = *shape, .layer = kWallLayer, .tag = "Wall"});
        } else if (data.Layer == stone) {
            // The id must equal the colliderID that the frame's environment objects carry: the
            // place in the full list, walls and grass included, counted from 1. A stone at index 4
            // has id 5.
            const auto id = static_cast<int32_t>(i + 1);
            stones_[id] = physics_.Add({.shape = *shape, .layer = kStoneLayer, .tag = "ObjStone"});
            // The way back from collider to id, which the trigger callback needs because a touch
            // reports only the physics collider.
            stoneIds_[stones_[id]] = id;
        } else if (data.Layer == grass) {
            physics_.Add({.shape = *shape, .layer = kGrassLayer, .tag = "Grass"});
        }
    }
    // Shots touch the map and the other sides' heroes; never their own side's, nor one another.
    for (int a = 0; a <= Lockstep::kTeamIdMax; ++a) {
        const auto side = static_cast<Lockstep::TeamId>(a);
        for (int b = 0; b <= Lockstep::kTeamIdMax; ++b) {
            // Hero layers run up from 3 and bullet layers from 16, so side 2 has layers 5 and 18.
            // The two ranges stay apart only while the highest team id is at most 12.
            physics_.SetLayersCollide(BulletLayer(side), kFirstBulletLayer + b, false);
            physics_.SetLayersCollide(kFirstHeroLayer + a, kFirstHeroLayer + b, false);
        }
        physics_.SetLayersCollide(BulletLayer(side), HeroLayer(side), false);
    }
}

void BulletContacts::ReadStones(const EnvirEventListener* listener, Lockstep::Frame* frame) {
    // Stones stand or lie as the frame has them; their views are found by collider id for the flash.
    stoneViews_.clear();
    // The views are already cleared here, so without a frame a touched stone is still reported by
    // its tag but has no view to flash.
    if (!frame) return;
    for (auto it = frame->GetAllEnvirObjects(false); it.Next();) {
        const Lockstep::EnvirObject& env = *it.Current;
        auto stone = stones_.find(env.Fields.colliderID);
        if (stone == stones_.end()) continue;
        // Set on every pass in both directions, so a stone that stands again in the frame can be
        // touched again. This needs no listener; only the view lookup below does.
        physics_.SetEnabled(stone->second, !env.Fields.isDestroy);
        if (!listener) continue;
        auto view = listener->EnvDictionary.find(env.EntityRef());
        if (view != listener->EnvDictionary.end() && view->second && view->second->envObj)
            stoneViews_[env.Fields.colliderID] = Engine::Ref<Engine::Object>(&view->second->envObj->Owner());
    }
}

void BulletContacts::ReadShields(Lockstep::Frame& frame) {
    // A shield stands on its caster's side's hero layer, so only the other sides' shots meet it.
    EntitySet seen;
    const int shieldLayer = Lockstep::TagManager::Layer(Lockstep::TagManager::SKILL_NEUTRON);
    for (auto it = frame.GetAllSkills(false); it.Next();) {
        const Lockstep::Skill& skill = *it.Current;
        const Lockstep::DynamicBody& body = skill.DynamicBody;
        // Other skills have bodies too, so the layer picks out the shields. One whose body is
        // switched off is not marked as seen, and its collider goes at the end of this pass.
        if (body.Layer != shieldLayer || !(body.Flags & Lockstep::DynamicBody::Enabled)) continue;
        const Lockstep::Hero* caster = frame.GetHero(skill.Fields.HeroRef);
        const std::optional<Engine::ColliderShape> shape =
            ShapeOf(body.Shape, skill.Transform2D.Position, skill.Transform2D.Rotation);
        // The caster's team decides the collider's layer, so a shield whose caster is not in the
        // frame cannot be placed and is dropped like one that ended.
        if (!caster || !shape) continue;
        const Lockstep::EntityRef ref = skill.EntityRef();
        seen.insert(ref);
        if (auto found = shields_.find(ref); found != shields_.end())
            physics_.SetShape(found->second, *shape);
        else
            shields_.emplace(
                ref,
                physics_.Add({.shape = *shape, .layer = HeroLayer(caster->Fields.TeamId), .tag = "NeutronShield"}));
    }
    DropUnseen(shields_, seen);
}

// Shared by heroes and shields: what the frame's walk did not put in `seen` is gone. The collider
// is removed before its entry, since the entry holds the only copy of its id, and erase hands back
// the next valid iterator.
void BulletContacts::DropUnseen(CollidersByEntity& colliders, const EntitySet& seen) {
    for (auto it = colliders.begin(); it != colliders.end();) {
        if (seen.contains(it->first)) {
            ++it;
            continue;
        }
        physics_.Remove(it->second);
        it = colliders.erase(it);
    }
}

void BulletContacts::Step(Engine::Scene& scene, const NewGameController& controller, const EnvirEventListener* listener,
                          Lockstep::Frame* frame) {
    ReadStones(listener, frame);
    // Without a frame the shields stand as they were.
    if (frame) ReadShields(*frame);

    // Heroes: a capsule on its side's layer at its view, touched only while the hero lives.
    EntitySet seen;
    for (const auto& [ref, hero] : controller.characterViewDictionary) {
        if (!hero) continue;
        seen.insert(ref);
        // The view's position is at the hero's feet, so the centre goes up by half the height and
        // the capsule spans 0 to 2 above it.
        const glm::vec3 at = hero->Owner().Position() + glm::vec3(0.0f, kHeroHeight * 0.5f, 0.0f);
        const Engine::ColliderShape shape =
            Engine::CapsuleShape{.centre = at, .radius = kHeroRadius, .height = kHeroHeight};
        // The layer is set only when the capsule is first added; later frames change just its
        // shape and whether it can be touched.
        auto found = heroes_.find(ref);
        if (found == heroes_.end())
            found = heroes_
                        .emplace(ref, physics_.Add({.shape = shape,
                                                    .layer = HeroLayer(hero->teamID),
                                                    .tag = "Player",
                                                    .object = Engine::Ref<Engine::Object>(&hero->Owner())}))
                        .first;
        else
            physics_.SetShape(found->second, shape);
        // Without a frame nobody is known to be down.
        const Lockstep::Hero* simHero = frame ? frame->GetHero({ref._index, ref._version}) : nullptr;
        // With a frame, a hero that the frame does not hold counts as down, just like one marked
        // dead: the capsule is kept but cannot be touched.
        physics_.SetEnabled(found->second, !frame || (simHero && !simHero->HeroStats.IsDie));
    }
    DropUnseen(heroes_, seen);

    // Bullet views in flight carry a trigger; one that ended or went back to its pool lets go of it.
    std::set<const BulletWP*> flying;
    for (BulletWP* view : scene.FindAll<BulletWP>()) {
        // Skipping a view here leaves it out of `flying`, which is what takes its trigger away
        // below.
        if (!view->isActive || view->isDestroy) continue;
        flying.insert(view);
        const glm::vec3 at = view->Owner().Position();
        auto found = triggers_.find(view);
        if (found == triggers_.end()) {
            Engine::Ref<Engine::Object> owner(&view->Owner());
            // The callback keeps `this` to reach the stone maps, so this object must stay at its
            // address while triggers exist. It holds the view by Ref rather than by raw pointer,
            // as the view may be gone when a touch comes.
            const Engine::TriggerId id = physics_.AddTrigger(
                at, kTriggerRadius, BulletLayer(view->shooterTeam), [this, owner](const Engine::RayHit& touched) {
                    // The state is checked again at the moment of the touch, because an earlier
                    // touch in the same physics step may already have ended this bullet.
                    BulletWP* bullet = owner ? owner->Get<BulletWP>() : nullptr;
                    if (!bullet || !bullet->isActive || bullet->isDestroy || !touched.tag) return;
                    PlayerEntity* hero = touched.object ? touched.object->Get<PlayerEntity>() : nullptr;
                    EnvObject* stone = nullptr;
                    // Goes from collider to stone id to this frame's view. For a wall, grass, a
                    // hero or a stone without a view, `stone` stays null and the tag alone tells
                    // what was hit.
                    if (auto which = stoneIds_.find(touched.collider); which != stoneIds_.end())
                        if (auto shown = stoneViews_.find(which->second); shown != stoneViews_.end() && shown->second)
                            stone = shown->second->Get<EnvObject>();
                    bullet->OnTouch(*touched.tag, stone, hero);
                });
            triggers_.emplace(view, Trigger{id, std::move(owner)});
        } else {
            physics_.MoveTrigger(found->second.id, at);
        }
    }
    for (auto it = triggers_.begin(); it != triggers_.end();) {
        // The key is only compared, never followed, since its view may be destroyed. The Ref
        // catches a new view made at a dead one's address: the old trigger goes now and the new
        // view gets its own on the next Step.
        if (flying.contains(it->first) && it->second.view) {
            ++it;
            continue;
        }
        physics_.RemoveTrigger(it->second.id);
        it = triggers_.erase(it);
    }
    physics_.Step();
}

}  // namespace Game
