/*
 * Draws one mesh into a widget's rectangle through a camera set up anew on each draw. OnUpdate
 * advances the animator, and Draw only reads its current pose, so drawing twice does not speed it
 * up.
 */
#include "platform/engine/ui/effects/ui_model.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/render/animator.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/skeleton.h"
#include "platform/engine/time/time.h"

namespace Engine {

void UiModel::OnUpdate() {
    if (animator) animator->Update(static_cast<float>(GetTime().UnscaledDelta()));
}

void UiModel::Draw(const Rect& rect, UiDrawContext& context) {
    if (!mesh || !material || context.alpha <= 0.0f) return;
    const Rect shown = context.Shown(rect);
    if (shown.width <= 0 || shown.height <= 0) return;
    // The camera looks at the middle of the picture, whose bottom lies `footing` of it below the feet.
    const float height = viewHeight;
    Camera camera;
    camera.pitchDegrees = pitchDegrees;
    camera.viewHeight = height;
    camera.distance = 20.0f;
    camera.nearPlane = 1.0f;
    camera.farPlane = 40.0f;
    // Seen from a pitched camera, heights shrink by the cosine of the pitch, so the lift is
    // divided by it. With the defaults, 0.42 * 3 / cos(12) puts the target about 1.29 units above
    // the feet.
    const float lift = (0.5f - footing) * height / std::cos(glm::radians(pitchDegrees));
    camera.target = {0.0f, lift, 0.0f};
    const glm::mat4 place = glm::rotate(glm::mat4(1.0f), glm::radians(turnDegrees), {0.0f, 1.0f, 0.0f});
    context.painter.World(shown, camera, [&](Renderer& renderer) {
        // Without both a skeleton and an animator the mesh is drawn unskinned.
        if (skeleton && animator)
            renderer.DrawSkinned(*mesh, place, *material, skeleton->JointMatrices(animator->CurrentPose()), values);
        else
            renderer.DrawMesh(*mesh, place, *material, values);
        if (shadowRadius > 0) renderer.DrawShadow(glm::vec3(0.0f), shadowRadius, 0.35f);
    });
}

}  // namespace Engine
