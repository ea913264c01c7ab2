// The overlay of a blinded local hero: a dark field with a clear circle that closes in over the hero when
// the screen shows and opens out again, then clears, when it hides. While shown, and once told the hero and
// the camera, it sits halfway between them.
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/tween/tween.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"

namespace Engine {
class Object;
}

namespace Game {

class BlindPanel : public Engine::Component {
public:
    void OnInit(Engine::Object& mainPlayer, Engine::Object& camera);
    void OnShow();
    void OnHide();
    bool IsActive() const { return isActive; }
    // The panel's scale: 1 closed in over the hero, the remembered (authored) scale open.
    float Scale() const { return scale_; }

    Engine::Ref<Engine::UiNode> rect;
    Engine::Ref<Engine::UiImage> cricle;
    Engine::Ref<Engine::UiImage> bg;
    float timeShow = 0.2f;
    // How much larger than at 1 the panel is authored, open.
    float oginalScale = 3.0f;
    ENGINE_FIELDS(BlindPanel, rect, cricle, bg, timeShow, oginalScale)

private:
    void OnStart() override;
    void OnUpdate() override;
    void ScaleTo(float to, double seconds, bool clearAfter);
    void SetScale(float value);

    Engine::Ref<Engine::Object> main_Camera, main_Player;
    bool isActive = false;
    float scale_ = 1.0f;
    glm::vec2 sizeAtOne_{0.0f};
    bool measured_ = false;
    Engine::Tween tweenScale;
};

}  // namespace Game
