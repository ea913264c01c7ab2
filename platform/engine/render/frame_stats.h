// What a frame cost the GPU, counted at every draw call. A busy match frame must
// stay within the budget below on the phones we aim for.
#pragma once

namespace Engine {

inline constexpr int kDrawCallBudget = 120;
inline constexpr int kTriangleBudget = 40000;

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int culled = 0;  // meshes, sprites and shadows not drawn because they lay off screen

    bool WithinBudget() const { return drawCalls <= kDrawCallBudget && triangles <= kTriangleBudget; }
};

}  // namespace Engine
