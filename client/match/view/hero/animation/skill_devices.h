#pragma once
// The things a hero holds up while it plays some skills' animation: a shield, a ham to throw, a boxing glove,
// a guitar, a wrench, a ticking bomb. Each hero view carries one DeviceController, which keeps one of each
// device it has needed (made the first time, then only shown and hidden) on an anchor in the skin's right
// hand; the animation driver shows the skill's device while the skill plays and hides it at the end.

#include <array>
#include <map>
#include <memory>

#include "client/match/view/hero/hero_view_parts.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/mesh_data.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"
#include "sim/core/frame/enums/combat_enums.h"

namespace Engine {
class Object;
}

namespace Game {

// The skills that have a device, and the device's shape (empty for any other skill); public so tests can
// look at the shapes without a GL context.
bool SkillHasDeviceBySkillType(Lockstep::SkillType type);
Engine::MeshData BuildDeviceMesh(Lockstep::SkillType type);

// The device meshes of a match, built once; views only point at them. Needs a live GL context.
class DeviceModels {
public:
    DeviceModels();
    DeviceModels(const DeviceModels&) = delete;
    DeviceModels& operator=(const DeviceModels&) = delete;

    // Null for a skill without a device.
    const Engine::Mesh* MeshOf(Lockstep::SkillType type) const;
    const Engine::Material* Material() const { return &material_; }

private:
    std::map<Lockstep::SkillType, std::unique_ptr<Engine::Mesh>> meshes_;
    Engine::Material material_;
};

class DeviceController : public Engine::Component, public HeroDeviceController {
public:
    // Where a device sits on the skin: by the right hand, a little forward.
    static constexpr glm::vec3 kHandAt{0.42f, 0.95f, 0.38f};
    // Held things are oversized, as the heroes' weapons are, so that they read from the camera's height.
    static constexpr float kDeviceScale = 1.6f;

    DeviceController() = default;
    // A pooled copy makes its own devices.
    DeviceController(const DeviceController& other) : Engine::Component(other), models(other.models) {}

    const DeviceModels* models = nullptr;

    // The devices hang from an anchor under `skin`, made once.
    void Bind(Engine::Object& skin);
    // Makes the device of `type` ahead of its first use, hidden; a second preload makes it afresh.
    void PreLoadSpawnDevice(Lockstep::SkillType type);

    bool SkillHasDevice(Lockstep::SkillType type) const override { return SkillHasDeviceBySkillType(type); }
    // Shows the device of `type` (made now when it was not preloaded); null without a device or an anchor.
    Engine::Object* SpawnDevice(Lockstep::SkillType type) override;
    // Hides `device` when it is one of this hero's.
    void DeSpawnDevice(Engine::Object& device) override;

    Engine::Object* ParentRef() const { return parentRef_ ? &*parentRef_ : nullptr; }
    Engine::Object* DeviceOf(Lockstep::SkillType type) const;

private:
    Engine::Ref<Engine::Object> parentRef_;
    std::map<Lockstep::SkillType, Engine::Ref<Engine::Object>> spawnDeviceList;
};

}  // namespace Game
