/*
 * Shapes the held devices out of simple meshes and manages the scene objects that show them.
 * DeviceModels builds one mesh per listed skill up front and hands out raw pointers, so it must
 * outlive the renderers that use them. A DeviceController has to be bound to a skin before it can
 * make a device; each device is then created hidden under the anchor, remembered by skill, and
 * switched on and off. The skill list and the shape switch must agree, since a listed skill
 * without a case would get an empty mesh.
 */
#include "client/match/view/hero/animation/skill_devices.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/base/log.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Game {
namespace {

using Engine::MeshData;
using Lockstep::SkillType;
using Colour = glm::u8vec4;

// A vertex is scaled about the piece's own centre first and moved afterwards, so the scale never
// shifts `p`: with x scale 0.3 and x offset 0.04, a vertex at x = 1 lands at 0.34.
glm::mat4 At(glm::vec3 p, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), p), scale);
}
// Scales, then rotates, then moves, so the piece turns about its own centre and stays at `p`.
glm::mat4 Turned(glm::vec3 p, float degrees, glm::vec3 axis, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), p), glm::radians(degrees), axis), scale);
}

constexpr Colour kSteel{176, 184, 204, 255}, kSteelDark{104, 110, 138, 255}, kGold{255, 197, 49, 255};
constexpr Colour kRed{255, 77, 94, 255}, kMeat{226, 112, 96, 255}, kBone{246, 238, 222, 255};
constexpr Colour kWood{196, 120, 64, 255}, kInk{27, 31, 59, 255}, kWhite{255, 255, 255, 255};
constexpr Colour kBomb{58, 60, 82, 255}, kFuse{255, 170, 60, 255};

// Both the device test and the mesh building read this list; a new entry also needs its case in
// BuildDeviceMesh.
const SkillType kDevices[] = {SkillType::SHIELD,           SkillType::HAM_THROW,      SkillType::UPPER_CUT,
                              SkillType::SYMPHONY_OF_ROCK, SkillType::HEALING_TURRET, SkillType::TIMER_BOMB};

}  // namespace

bool SkillHasDeviceBySkillType(SkillType type) {
    for (SkillType device : kDevices)
        if (device == type) return true;
    return false;
}

Engine::MeshData BuildDeviceMesh(SkillType type) {
    MeshData m;
    switch (type) {
        case SkillType::SHIELD:
            // A round buckler on the outside of the arm, its face turned out to the hero's right: a flattened
            // disc with a rim and a boss.
            m.Append(MeshData::Sphere(0.42f, 12), At({0.04f, 0, 0}, {0.3f, 1.0f, 1.0f}), kSteel);
            m.Append(MeshData::Sphere(0.36f, 12), At({0.09f, 0, 0}, {0.26f, 1.0f, 1.0f}), kSteelDark);
            m.Append(MeshData::Sphere(0.11f, 8), At({0.16f, 0, 0}), kGold);
            break;
        case SkillType::HAM_THROW:
            // The grip is on the bone: the meat sits above the anchor, the shaft is centred below
            // it and the knob closes the lower end.
            m.Append(MeshData::Sphere(0.26f, 10), At({0, 0.12f, 0.05f}, {1.0f, 1.25f, 1.0f}), kMeat);
            m.Append(MeshData::Capsule(0.06f, 0.42f, 6), At({0, -0.22f, 0.05f}), kBone);
            m.Append(MeshData::Sphere(0.08f, 6), At({0, -0.44f, 0.05f}), kBone);
            break;
        case SkillType::UPPER_CUT:
            // An oversized boxing glove with its cuff.
            m.Append(MeshData::Sphere(0.3f, 10), At({0, 0.05f, 0.12f}, {1.0f, 0.95f, 1.1f}), kRed);
            // The thumb; with +x on the hero's right, it points to the left.
            m.Append(MeshData::Sphere(0.12f, 8), At({-0.24f, 0.08f, 0.12f}), kRed);
            m.Append(MeshData::RoundedBox({0.36f, 0.2f, 0.3f}, 0.06f, 1), At({0, -0.26f, 0.05f}), kWhite);
            break;
        case SkillType::SYMPHONY_OF_ROCK:
            // A guitar slung across: body, neck and head.
            m.Append(MeshData::Sphere(0.26f, 10), At({0, -0.1f, 0.12f}, {0.45f, 1.15f, 1.0f}), kRed);
            m.Append(MeshData::Sphere(0.08f, 6), At({0.1f, -0.08f, 0.12f}, {0.4f, 1.0f, 1.0f}), kInk);
            m.Append(MeshData::RoundedBox({0.09f, 0.6f, 0.06f}, 0.02f, 1),
                     Turned({0.12f, 0.36f, 0.12f}, -20, {0, 0, 1}), kWood);
            // The head shares the neck's tilt of -20 degrees about z, which leans the top towards
            // +x; its centre is moved the same way, from (0.12, 0.36) to (0.24, 0.66), to stay on
            // the neck's end.
            m.Append(MeshData::RoundedBox({0.14f, 0.16f, 0.07f}, 0.03f, 1),
                     Turned({0.24f, 0.66f, 0.12f}, -20, {0, 0, 1}), kInk);
            break;
        case SkillType::HEALING_TURRET:
            // A big wrench: a handle and an open jaw.
            m.Append(MeshData::RoundedBox({0.1f, 0.6f, 0.08f}, 0.03f, 1), At({0, 0, 0.05f}), kSteelDark);
            m.Append(MeshData::RoundedBox({0.3f, 0.12f, 0.1f}, 0.04f, 1), At({0, 0.34f, 0.05f}), kSteel);
            m.Append(MeshData::RoundedBox({0.08f, 0.16f, 0.1f}, 0.03f, 1), At({-0.11f, 0.44f, 0.05f}), kSteel);
            m.Append(MeshData::RoundedBox({0.08f, 0.16f, 0.1f}, 0.03f, 1), At({0.11f, 0.44f, 0.05f}), kSteel);
            break;
        case SkillType::TIMER_BOMB:
            m.Append(MeshData::Sphere(0.24f, 10), At({0, 0, 0.1f}), kBomb);
            m.Append(MeshData::RoundedBox({0.12f, 0.1f, 0.12f}, 0.03f, 1), At({0, 0.26f, 0.1f}), kSteelDark);
            m.Append(MeshData::Sphere(0.06f, 5), At({0.03f, 0.35f, 0.1f}), kFuse);
            break;
        default:
            break;
    }
    return m;
}

DeviceModels::DeviceModels() {
    for (SkillType type : kDevices) meshes_[type] = std::make_unique<Engine::Mesh>(BuildDeviceMesh(type));
    // Held things carry the heroes' own ink outline, so they read as part of the hero.
    material_.outlineWidth = 0.04f;
    material_.rim = 0.3f;
}

// The mesh stays owned by the map; the pointer holds as long as this object lives.
const Engine::Mesh* DeviceModels::MeshOf(SkillType type) const {
    auto it = meshes_.find(type);
    return it == meshes_.end() ? nullptr : it->second.get();
}

// Cheap to repeat for the same skin. An anchor already found on the skin is taken as it stands,
// without resetting its position or scale.
void DeviceController::Bind(Engine::Object& skin) {
    if (parentRef_ && parentRef_->Parent() == &skin) return;
    Engine::Object* anchor = skin.Find("DeviceAnchor");
    if (!anchor) {
        anchor = &Owner().GetScene().Create("DeviceAnchor", &skin);
        anchor->SetLocalPosition(kHandAt);
        anchor->SetLocalScale(glm::vec3(kDeviceScale));
    }
    parentRef_ = Engine::Ref<Engine::Object>(*anchor);
}

void DeviceController::PreLoadSpawnDevice(SkillType type) {
    if (!parentRef_) {
        Base::Log::Warn("Device parent is Null");
        return;
    }
    if (!SkillHasDeviceBySkillType(type)) return;
    // The old object goes before its entry is overwritten; otherwise it would stay under the
    // anchor with no reference left to hide it by.
    if (auto it = spawnDeviceList.find(type); it != spawnDeviceList.end() && it->second)
        Owner().GetScene().Destroy(*it->second);
    Engine::Object& device = Owner().GetScene().Create("Device", &*parentRef_);
    Engine::MeshRenderer& renderer = device.Add<Engine::MeshRenderer>();
    // Without models the device object is still made and tracked, only with no mesh or material
    // assigned.
    if (models) {
        renderer.mesh = models->MeshOf(type);
        renderer.material = models->Material();
    }
    device.SetActive(false);
    spawnDeviceList[type] = Engine::Ref<Engine::Object>(device);
}

Engine::Object* DeviceController::DeviceOf(SkillType type) const {
    auto it = spawnDeviceList.find(type);
    return it == spawnDeviceList.end() || !it->second ? nullptr : &*it->second;
}

Engine::Object* DeviceController::SpawnDevice(SkillType type) {
    if (!DeviceOf(type)) PreLoadSpawnDevice(type);
    // Looked up again because the preload may have made nothing, for a skill without a device or a
    // missing anchor.
    Engine::Object* device = DeviceOf(type);
    if (device) device->SetActive(true);
    return device;
}

// Matches by object, not by skill, so another hero's device is left alone. The entry stays, and
// the next SpawnDevice shows the same object again.
void DeviceController::DeSpawnDevice(Engine::Object& device) {
    for (const auto& [type, held] : spawnDeviceList)
        if (held && &*held == &device) device.SetActive(false);
}

}  // namespace Game
