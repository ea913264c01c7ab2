// A mesh drawn where its object stands: the scene's one way of putting models into the world. The mesh and
// material belong to whoever loaded them (a cache that outlives every view using them); the component only
// points at them, so pooled copies share one mesh. A skinned mesh carries its current joint matrices, which
// its owner (an animated view) writes each frame.
//
//   renderer.BeginWorld(camera);
//   Engine::DrawScene(scene, renderer);   // every live MeshRenderer, with its blob shadow
//   renderer.EndWorld();
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/engine/render/material.h"
#include "platform/engine/scene/component.h"

namespace Engine {

class Mesh;
class Renderer;

class MeshRenderer : public Component {
public:
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    InstanceValues values;
    std::vector<glm::mat4> joints;  // empty: a rigid mesh
    float shadowRadius = 0.0f;      // 0: no shadow
    float shadowStrength = 0.35f;
    bool visible = true;
};

// Queues every live, visible MeshRenderer of the scene; needs an open world pass.
void DrawScene(const Scene& scene, Renderer& renderer);

}  // namespace Engine
