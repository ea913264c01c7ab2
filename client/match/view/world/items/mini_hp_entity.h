#pragma once
// The health pick-up on its spot: a red-cross crate bobbing over a glowing pad. It shows while the simulation
// offers it (a drop waits for its respawn first), bursts and hides when a hero takes it, and shows again when
// the item comes back; its marker on the minimap shows with it (from the start of play) and keeps to the
// radar's rim while it is far. It only reads the item from the frame.

#include <glm/vec3.hpp>

#include "client/match/hud/map_canvas_controller.h"
#include "client/match/view/world/items/item_views.h"
#include "platform/engine/scene/ref.h"

namespace Engine {
class Object;
}

namespace Game {

class MiniHPEntity : public BaseItemEntity {
public:
    // The crate rises and sinks this far over its rest height, once every kBobSeconds, turning as it goes.
    static constexpr float kBobHeight = 0.12f;
    static constexpr float kBobSeconds = 1.6f;
    static constexpr float kTurnPerSecond = 0.9f;  // radians

    MiniHPEntity() = default;
    // A pooled copy finds its own parts at set-up.
    MiniHPEntity(const MiniHPEntity& other) : BaseItemEntity(other) {}

    // The view's first two children: the crate and the pad under it.
    Engine::Object* gameObj1 = nullptr;
    Engine::Object* gameObj2 = nullptr;
    glm::vec3 pos{0.0f};
    // Its marker on the minimap, while it has one.
    Engine::Ref<NewMapMarker> mapMarker;

    void OnInit(Lockstep::Frame& frame) override;
    void OnCollect(PlayerEntity* player) override;
    void Show() override;
    void Hide() override;
    // How high over its rest the crate floats now.
    float BobOffset() const;

protected:
    void OnUpdate() override;
    void OnGoingInactive() override;

private:
    void TakeParts();
    void TakeMarker();

    float restHeight_ = 0.0f;
    float bobTime_ = 0.0f;
};

}  // namespace Game
