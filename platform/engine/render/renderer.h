// Draws the world through orthographic cameras: toon-lit meshes with ink outlines drawn
// in one screen-space edge pass (an outline costs no triangles), soft blob shadows and sorted sprites, batched so that
// copies of one mesh with one material cost one draw call. Needs a current GL context (see Device).
//
//   renderer.BeginFrame(device.Size(), background);
//   renderer.BeginWorld(camera);   // queue, then EndWorld draws; repeat per camera
//   renderer.DrawMesh(hero, transform, material);
//   renderer.EndWorld();
//   ...interface pass (UiPainter)...
//   FrameStats cost = renderer.Stats();
//
// A camera with a glow outline (glow_outline.h) also rings the meshes queued on the glow layer with its halo.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/render/camera.h"
#include "platform/engine/render/frame_stats.h"
#include "platform/engine/render/line.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/sprite.h"

namespace Engine {

class Mesh;
class Shader;
class Texture;

inline constexpr int kMaxJoints = 48;

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void BeginFrame(glm::ivec2 screen, glm::vec4 clearColour);
    void BeginWorld(const Camera& camera);
    // Drawing only inside `scissor` (pixels, from the bottom-left as GL counts) of the camera's viewport.
    void BeginWorld(const Camera& camera, glm::ivec4 scissor);
    // The renderer keeps pointers to the mesh and material until EndWorld. Whatever lies wholly off the
    // camera's picture is culled here (counted in Stats) and costs nothing more.
    void DrawMesh(const Mesh& mesh, const glm::mat4& transform, const Material& material,
                  const InstanceValues& values = {});
    // A mesh bent by its skeleton's pose: `joints` are the joint matrices (model space
    // times inverse bind), indexed by the vertices' joint numbers.
    void DrawSkinned(const Mesh& mesh, const glm::mat4& transform, const Material& material,
                     const std::vector<glm::mat4>& joints, const InstanceValues& values = {});
    void DrawShadow(glm::vec3 groundPoint, float radius, float strength = 0.3f);
    void DrawSprite(const Sprite& sprite);
    void DrawLine(const Line& line);
    // Flat-coloured see-through triangles of world points, three indices each, sorted with the sprites and
    // lines: a shape rebuilt every frame, such as an aim cone cut by walls. Bad indices throw RenderError.
    void DrawTriangles(const std::vector<glm::vec3>& points, const std::vector<std::uint32_t>& triangles,
                       glm::vec4 colour, float sortBias = 0.0f);
    void EndWorld();

    bool InWorld() const { return inWorld_; }
    const FrameStats& Stats() const { return stats_; }
    // Other passes report their draw calls here so the frame's cost is in one place.
    void CountDraw(int triangles);
    glm::ivec2 ScreenSize() const { return screen_; }
    const Texture& White() const { return *white_; }

    // Points towards the light: from the upper left of the picture.
    glm::vec3 lightDirection{-0.55f, 0.9f, 0.4f};

private:
    struct MeshDraw {
        const Mesh* mesh;
        const Material* material;
        glm::mat4 transform;
        InstanceValues values;
    };
    struct Instance {
        glm::mat4 transform;
        glm::vec4 tint;
        glm::vec4 params;
    };
    static Instance InstanceOf(const MeshDraw& draw);

    void DrawMeshes();
    void PrepareTargets();
    void ReleaseTargets();
    void DrawGlowOutline(const GlowOutline& glow);
    void PrepareGlowTargets();
    void ReleaseGlowTargets();
    // The queued meshes on the glow layer, or all the others, drawn with the shader in use.
    void DrawGlowLayer(const Shader& shader, bool glowLayer);
    void DrawInstances(const Mesh& mesh, const std::vector<Instance>& instances);
    void ComposeEdges(int radius);
    void MarkOutlineReach(int radius);
    void DrawBatch(const Mesh& mesh, const Material& material, const std::vector<Instance>& instances);
    void DrawShadows();
    void DrawSprites();
    void UploadInstances(const std::vector<Instance>& instances);

    std::unique_ptr<Shader> meshShader_;
    std::unique_ptr<Shader> shadowShader_;
    std::unique_ptr<Shader> spriteShader_;
    std::unique_ptr<Shader> edgeShader_;
    std::unique_ptr<Shader> reachShader_;
    std::unique_ptr<Shader> glowMaskShader_;
    std::unique_ptr<Shader> glowBlurShader_;
    std::unique_ptr<Shader> glowHaloShader_;
    // Lit colour, outline ink and depth of the meshes, before the edge pass puts them on screen.
    unsigned targets_ = 0;
    unsigned targetTextures_[3] = {0, 0, 0};
    glm::ivec2 targetSize_{0, 0};
    // Blocks of the screen with outline ink within reach, so the edge pass searches only near them.
    unsigned reachTarget_ = 0, reachTexture_ = 0, linearSampler_ = 0;
    glm::ivec2 reachSize_{0, 0};
    // The glow outline's silhouette mask with its depth, and the two buffers its blur passes between.
    unsigned glowTarget_ = 0, glowMask_ = 0, glowDepth_ = 0;
    unsigned blurTargets_[2] = {0, 0}, blurTextures_[2] = {0, 0};
    glm::ivec2 glowSize_{0, 0};
    float pixelsPerUnit_ = 1.0f;
    std::unique_ptr<Texture> white_;
    unsigned instanceBuffer_ = 0;
    unsigned quadVao_ = 0, quadBuffer_ = 0, shadowBuffer_ = 0;
    unsigned spriteVao_ = 0, spriteBuffer_ = 0, edgeVao_ = 0;

    glm::ivec2 screen_{1, 1};
    FrameStats stats_;
    Camera camera_;
    glm::ivec4 scissor_{0};
    bool inWorld_ = false;
    std::vector<MeshDraw> meshes_;
    struct SkinnedDraw {
        MeshDraw draw;
        std::vector<glm::mat4> joints;
    };
    std::vector<SkinnedDraw> skinned_;
    // Sprites and line pieces, blended back to front together.
    struct BlendedQuad {
        const Texture* texture;
        glm::vec3 corners[4];
        glm::vec2 uvs[4];
        glm::vec4 colour;
        float depth;
    };
    float Depth(glm::vec3 point) const;
    // Whether every corner of the box (in the space `transform` leads from) lies beyond one edge of the view.
    bool OffScreen(glm::vec3 min, glm::vec3 max, const glm::mat4& transform);
    bool OffScreen(const glm::vec3* corners, int count);
    glm::mat4 viewProjection_{1.0f};

    struct Shadow {
        glm::vec4 centreRadius;
        float strength;
    };
    std::vector<Shadow> shadows_;
    std::vector<BlendedQuad> quads_;
};

}  // namespace Engine
