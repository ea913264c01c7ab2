// The camera drag of a replay being watched: while a finger is down the follow camera stops following its hero
// and the picture slides after the finger, its centre kept within the boundaries; let go, and the camera follows
// its hero again. The offset is measured from where the finger went down, so a longer drag slides further.
#pragma once

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/scene/component.h"

namespace Game {

class WorldCamera;

class DragCamera_ReplayScene : public Engine::Component {
public:
    // The follow camera it moves and the size of the picture in pixels; both outlive the component.
    void Prepare(WorldCamera& camera, std::function<glm::ivec2()> screenSize);

    void OnPointerDown(glm::vec2 pixel);
    void OnPointerMove(glm::vec2 pixel) { pointer_ = pixel; }
    void OnPointerUp();
    // Starts the offset again from the finger's ground point.
    void reset();

    glm::vec2 lastPos{0.0f};
    bool drag = false;
    // How far the picture's centre may go from the map's centre: half width (x) and half height (z).
    glm::vec2 boundaries{0.0f};
    WorldCamera* followCamera = nullptr;
    // Frames the slide takes to close most of its gap.
    float smoothTime = 10.0f;
    glm::vec3 velocity{0.0f};

protected:
    void OnUpdate() override;

private:
    glm::vec2 PointerOnGround() const;

    std::function<glm::ivec2()> screenSize_;
    glm::vec2 pointer_{0.0f};
};

}  // namespace Game
