// A camera's glow outline: a soft halo of one colour around the meshes drawn on the glow layer, laid over the
// finished picture of the camera's world pass. Their flat silhouettes are drawn into a mask of their own, blurred,
// and the blur that spills past the silhouettes is the halo, so nothing inside a silhouette changes.
//
//   camera.glowOutline = GlowOutline{.colour = ally};
//   renderer.DrawSkinned(hero, place, material, joints, {.glowLayer = true});
#pragma once

#include <glm/vec4.hpp>

namespace Engine {

struct GlowOutline {
    static constexpr int kMaxIterations = 3;

    // Meshes off the glow layer hide the silhouettes they stand in front of; without, the halo shows through
    // walls and leaves.
    bool obstacle = false;
    // Blur passes, each a vertical one followed by a horizontal one, from 1 to kMaxIterations; any other count
    // runs none, and then no halo shows.
    int iterations = 3;
    float blurPixelOffset = 1.2f;  // pixels between the taps of a pass
    float intensity = 3.0f;        // how strongly the spilled blur shows
    glm::vec4 colour{1.0f};
};

}  // namespace Engine
