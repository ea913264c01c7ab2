// Physics of what is shown, in floats and apart from the match's own: colliders (boxes, upright capsules,
// prisms) on 32 layers, ray casts against a layer mask, and spherical trigger volumes that report each
// collider they newly touch when the layer matrix lets their two layers meet. It draws nothing, so the
// player's input (the wall probe, the aim) asks it the same with or without a screen.
//
// Callers may rely on: a ray that starts inside a collider does not see that collider; a ray that meets an
// axis-aligned face reports the face's own coordinate exactly; hits come nearest first, ties in the order
// the colliders were added; a disabled collider is seen by nothing and touched by no trigger.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/scene/object.h"
#include "platform/engine/scene/ref.h"

namespace Engine {

// A box of `size` centred on `centre`, turned `yawDegrees` about the vertical axis.
struct BoxShape {
    glm::vec3 centre{0.0f};
    glm::vec3 size{1.0f};
    float yawDegrees = 0.0f;
};

// An upright capsule: `height` from the bottom of its lower cap to the top of its upper one (never less
// than twice the radius).
struct CapsuleShape {
    glm::vec3 centre{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
};

// A simple polygon on the ground (x, z), in either winding, standing from `bottom` to `top`.
struct PrismShape {
    std::vector<glm::vec2> outline;
    float bottom = 0.0f;
    float top = 1.0f;
};

using ColliderShape = std::variant<BoxShape, CapsuleShape, PrismShape>;

// How far a ray from `origin` along `direction` goes before it enters `shape`, within `length`; none when it
// misses or starts inside.
std::optional<float> RayDistance(const ColliderShape& shape, glm::vec3 origin, glm::vec3 direction, float length);

struct RayHit;
// The same ray's entry into `shape` with its point and outward normal (no collider, layer or object).
std::optional<RayHit> RayEntry(const ColliderShape& shape, glm::vec3 origin, glm::vec3 direction, float length);

using ColliderId = std::uint32_t;
using TriggerId = std::uint32_t;
constexpr int kPhysicsLayers = 32;
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

struct ColliderDesc {
    ColliderShape shape;
    int layer = 0;  // 0 to 31
    std::string tag{};
    Ref<Object> object{};  // what it stands for, when anything
};

struct RayHit {
    ColliderId collider = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // outward, of the face the ray met
    float distance = 0.0f;
    int layer = 0;
    const std::string* tag = nullptr;  // valid until the collider is removed
    Object* object = nullptr;          // nullptr when it stands for nothing or that is gone
};

class ViewPhysics {
public:
    ViewPhysics() { matrix_.fill(kAllLayers); }

    // Throws std::invalid_argument for a layer outside 0..31, a capsule shorter than its two caps, a box
    // with a negative size or a prism of fewer than three corners or with its top below its bottom.
    ColliderId Add(ColliderDesc desc);
    // Removing an unknown or removed collider does nothing.
    void Remove(ColliderId id);
    // Throw std::out_of_range for an unknown collider.
    void SetEnabled(ColliderId id, bool enabled);
    bool Enabled(ColliderId id) const;
    void SetShape(ColliderId id, ColliderShape shape);
    std::size_t ColliderCount() const { return colliders_.size(); }

    // The nearest collider on one of `mask`'s layers along the unit `direction` within `length`.
    std::optional<RayHit> Raycast(glm::vec3 origin, glm::vec3 direction, float length,
                                  std::uint32_t mask = kAllLayers) const;
    // Every one, nearest first.
    std::vector<RayHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float length,
                                   std::uint32_t mask = kAllLayers) const;

    // Whether a trigger on layer `a` touches colliders on layer `b` (and the other way round); all pairs do
    // until told otherwise.
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // A sphere that reports the colliders it comes to touch. The handler hears each collider once per
    // contact: again only after they have been apart at a step in between.
    using TriggerHandler = std::function<void(const RayHit& touched)>;
    TriggerId AddTrigger(glm::vec3 centre, float radius, int layer, TriggerHandler onEnter);
    void RemoveTrigger(TriggerId id);
    void MoveTrigger(TriggerId id, glm::vec3 centre);
    // Checks every trigger against the colliders and calls the handlers of new contacts, in trigger order
    // and then collider order. A handler may add, move or remove triggers and colliders; what it removes
    // is not reported afterwards.
    void Step();

private:
    struct Collider {
        ColliderDesc desc;
        bool enabled = true;
    };
    struct Trigger {
        glm::vec3 centre;
        float radius;
        int layer;
        TriggerHandler onEnter;
        std::vector<ColliderId> touching;  // sorted
    };

    static void Check(const ColliderDesc& desc);
    Collider& At(ColliderId id);
    const Collider& At(ColliderId id) const;
    RayHit Describe(ColliderId id, const Collider& collider) const;

    std::map<ColliderId, Collider> colliders_;
    std::map<TriggerId, Trigger> triggers_;
    ColliderId nextCollider_ = 1;
    TriggerId nextTrigger_ = 1;
    std::array<std::uint32_t, kPhysicsLayers> matrix_;
};

}  // namespace Engine
