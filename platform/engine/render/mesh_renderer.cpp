/*
 * Walks the scene's MeshRenderers and queues each one that is live, visible and has both mesh and
 * material, as rigid or skinned depending on whether it carries joints.
 */
#include "platform/engine/render/mesh_renderer.h"

#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Engine {

void DrawScene(const Scene& scene, Renderer& renderer) {
    for (const MeshRenderer* view : scene.FindAll<MeshRenderer>()) {
        if (!view->IsLive() || !view->visible || !view->mesh || !view->material) continue;
        const glm::mat4 place = view->Owner().LocalToWorld();
        if (view->joints.empty()) {
            renderer.DrawMesh(*view->mesh, place, *view->material, view->values);
        } else {
            renderer.DrawSkinned(*view->mesh, place, *view->material, view->joints, view->values);
        }
        if (view->shadowRadius > 0) {
            const glm::vec3 at = view->Owner().Position();
            // Laid at height 0 whatever the object's own height, so a raised object still has its
            // shadow on the ground.
            renderer.DrawShadow({at.x, 0.0f, at.z}, view->shadowRadius, view->shadowStrength);
        }
    }
}

}  // namespace Engine
