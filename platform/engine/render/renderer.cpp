/*
 * Queues what a world pass is asked to draw and turns it into OpenGL calls when the pass ends.
 * BeginFrame fixes the screen size, BeginWorld stores the camera and empties the queues, the Draw
 * methods cull against that camera and append, and EndWorld draws. Meshes go first into off-screen
 * colour, outline and depth buffers, which ComposeEdges brings to the screen; shadows, blended
 * quads and the optional glow follow. The queues hold pointers to meshes, materials and textures,
 * so those must outlive EndWorld. Off-screen buffers are built on first use and again when the
 * screen size changes.
 */
#include "platform/engine/render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/render/gl.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/render_error.h"
#include "platform/engine/render/renderer_shaders.h"
#include "platform/engine/render/shader.h"
#include "platform/engine/render/texture.h"

namespace Engine {
namespace {

using namespace RendererShaders;

constexpr int kMaxOutlinePixels = 8;
// In world units. ComposeEdges divides it by the camera's depth range, as orthographic depth is
// linear: with planes 100 units apart the shader gets 0.003.
constexpr float kEdgeDepthStep = 0.3f;

// Sprites are drawn back to front, and effects of different pictures interleave in depth: a draw binds this
// many textures at once, so that it breaks only when a ninth picture comes in.
constexpr int kSpriteTextureSlots = 8;

// One corner of a blended quad as it lies in spriteBuffer_. The constructor's sprite attributes 0
// to 3 read these fields by offset and size, so the two must change together. `slot` is the index
// of the quad's picture within its run.
struct SpriteVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 colour;
    float slot;
};

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

Renderer::Renderer() {
    std::string vertex = kMeshVertex;
    // The define goes in after the first line because GLSL wants a #version directive ahead of
    // everything else. It gives the shaders the same joint limit that DrawSkinned checks.
    vertex.insert(vertex.find('\n') + 1, "#define MAX_JOINTS " + std::to_string(kMaxJoints) + "\n");
    meshShader_ = std::make_unique<Shader>("toon mesh", vertex, kMeshFragment);
    shadowShader_ = std::make_unique<Shader>("blob shadow", kShadowVertex, kShadowFragment);
    spriteShader_ = std::make_unique<Shader>("sprite", kSpriteVertex, kSpriteFragment);
    edgeShader_ = std::make_unique<Shader>("outline edges", kEdgeVertex, kEdgeFragment);
    reachShader_ = std::make_unique<Shader>("outline reach", kEdgeVertex, kReachFragment);
    glowMaskShader_ = std::make_unique<Shader>("glow mask", vertex, kGlowMaskFragment);
    glowBlurShader_ = std::make_unique<Shader>("glow blur", kEdgeVertex, kGlowBlurFragment);
    glowHaloShader_ = std::make_unique<Shader>("glow halo", kEdgeVertex, kGlowHaloFragment);
    // A sampler object overrides the filter of whatever texture is on its unit: MarkOutlineReach
    // uses this one to read the outline buffer, made with GL_NEAREST, with linear filtering.
    glGenSamplers(1, &linearSampler_);
    glSamplerParameteri(linearSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(linearSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(linearSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(linearSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Bound wherever a material or quad has no texture, so the shaders need no untextured case.
    white_ = std::make_unique<Texture>(Image(1, 1, {255, 255, 255, 255}));
    glGenBuffers(1, &instanceBuffer_);

    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadBuffer_);
    glGenBuffers(1, &shadowBuffer_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Shadow), Offset(offsetof(Shadow, centreRadius)));
    // A divisor of 1 moves on once per shadow, not once per corner, so all six corners share one
    // centre and radius.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(Shadow), Offset(offsetof(Shadow, strength)));
    glVertexAttribDivisor(2, 1);

    glGenVertexArrays(1, &edgeVao_);
    glBindVertexArray(edgeVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteBuffer_);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), Offset(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), Offset(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), Offset(offsetof(SpriteVertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), Offset(offsetof(SpriteVertex, slot)));
    glBindVertexArray(0);
}

Renderer::~Renderer() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &quadBuffer_);
    glDeleteBuffers(1, &shadowBuffer_);
    glDeleteBuffers(1, &spriteBuffer_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteVertexArrays(1, &spriteVao_);
    glDeleteVertexArrays(1, &edgeVao_);
    glDeleteSamplers(1, &linearSampler_);
    ReleaseTargets();
    ReleaseGlowTargets();
}

// targets_ doubles as the sign that the whole set exists. Clearing it makes a second release do
// nothing and the next PrepareTargets build anew.
void Renderer::ReleaseTargets() {
    if (!targets_) return;
    glDeleteFramebuffers(1, &targets_);
    glDeleteTextures(3, targetTextures_);
    glDeleteFramebuffers(1, &reachTarget_);
    glDeleteTextures(1, &reachTexture_);
    targets_ = 0;
    reachTarget_ = 0;
    reachTexture_ = 0;
    targetSize_ = {0, 0};
}

// Keeps the mesh pass's buffers at the size of the screen. Texture 0 takes colour, 1 the outline
// data and 2 the depth; depth is a texture and not a renderbuffer because ComposeEdges samples it.
// On failure the half-built set is released before the throw, so a later call starts again.
void Renderer::PrepareTargets() {
    if (targets_ && targetSize_ == screen_) return;
    ReleaseTargets();
    glGenFramebuffers(1, &targets_);
    glGenTextures(3, targetTextures_);
    auto make = [&](unsigned texture, GLint inner, GLenum format, GLenum type, glm::ivec2 size) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, inner, size.x, size.y, 0, format, type, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    };
    make(targetTextures_[0], GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, screen_);
    make(targetTextures_[1], GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, screen_);
    make(targetTextures_[2], GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, screen_);
    glBindFramebuffer(GL_FRAMEBUFFER, targets_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetTextures_[0], 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, targetTextures_[1], 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, targetTextures_[2], 0);
    const GLenum buffers[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, buffers);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Rounds up so that a partly filled block at the right or top edge still gets a pixel: with
    // blocks of 8, a width of 1921 gives 241, not 240.
    reachSize_ = (screen_ + (kReachBlock - 1)) / kReachBlock;
    glGenFramebuffers(1, &reachTarget_);
    glGenTextures(1, &reachTexture_);
    make(reachTexture_, GL_R8, GL_RED, GL_UNSIGNED_BYTE, reachSize_);
    glBindFramebuffer(GL_FRAMEBUFFER, reachTarget_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, reachTexture_, 0);
    if (status == GL_FRAMEBUFFER_COMPLETE) status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        ReleaseTargets();
        throw RenderError("the device cannot draw into the outline buffers (status " + std::to_string(status) + ")");
    }
    targetSize_ = screen_;
}

void Renderer::BeginFrame(glm::ivec2 screen, glm::vec4 clearColour) {
    if (screen.x <= 0 || screen.y <= 0) throw RenderError("cannot draw a frame of no size");
    screen_ = screen;
    stats_ = {};
    inWorld_ = false;  // a pass that failed half-way last frame is dropped
    glViewport(0, 0, screen.x, screen.y);
    // glClear obeys the scissor box and the depth mask, so either one left over from an earlier
    // pass would keep part of the last picture or its depth in place.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::BeginWorld(const Camera& camera) { BeginWorld(camera, camera.PixelViewport(screen_)); }

// Opens a pass. BeginFrame must come first, since the projection is made from screen_. Emptying
// the queues here also discards whatever an abandoned pass left in them.
void Renderer::BeginWorld(const Camera& camera, glm::ivec4 scissor) {
    if (inWorld_) throw RenderError("BeginWorld called twice without EndWorld");
    // Written as !(a > b) so that a NaN fails too, as such a comparison with NaN is false.
    // Throwing before inWorld_ is set leaves the pass closed.
    if (!(camera.viewHeight > 0) || !(camera.farPlane > camera.nearPlane) || !(camera.viewport.width > 0) ||
        !(camera.viewport.height > 0))
        throw RenderError("a camera needs a view height, a far plane beyond its near one and a viewport");
    inWorld_ = true;
    camera_ = camera;
    scissor_ = scissor;
    viewProjection_ = camera.ViewProjection(screen_);
    meshes_.clear();
    shadows_.clear();
    quads_.clear();
    skinned_.clear();
}

// Only the addresses of the mesh and the material are kept, so both must stay alive and in place
// until EndWorld, and a material changed in between is drawn as changed.
void Renderer::DrawMesh(const Mesh& mesh, const glm::mat4& transform, const Material& material,
                        const InstanceValues& values) {
    if (!inWorld_) throw RenderError("DrawMesh outside BeginWorld and EndWorld");
    if (OffScreen(mesh.BoundsMin(), mesh.BoundsMax(), transform)) return;
    meshes_.push_back({&mesh, &material, transform, values});
}

// Rejects the points only when all of them lie beyond the same face of that cube. With w = 1,
// corners at x = 1.2 and 1.5 are culled, while corners at -1.5 and 1.5 span the picture and stay.
// A shape near a corner of the cube may be kept though nothing of it shows, but one that shows is
// not dropped.
bool Renderer::OffScreen(const glm::vec3* corners, int count) {
    // The projection is orthographic: clip space is the picture's cube, from -1 to 1 on each axis.
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            bool allBeyond = true;
            for (int i = 0; i < count && allBeyond; ++i) {
                const glm::vec4 clip = viewProjection_ * glm::vec4(corners[i], 1.0f);
                allBeyond = clip[axis] * side > clip.w;
            }
            if (allBeyond) {
                ++stats_.culled;
                return true;
            }
        }
    return false;
}

// The three low bits of i pick min or max on x, y and z: i = 5 gives max.x, min.y, max.z. The
// corners are moved to world space first because the other overload applies only the view
// projection.
bool Renderer::OffScreen(glm::vec3 min, glm::vec3 max, const glm::mat4& transform) {
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 local(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
        corners[i] = glm::vec3(transform * glm::vec4(local, 1.0f));
    }
    return OffScreen(corners, 8);
}

// The joint count is checked here because DrawMeshes and DrawGlowLayer later upload the whole
// array and take the address of its first element, which an empty one does not have.
void Renderer::DrawSkinned(const Mesh& mesh, const glm::mat4& transform, const Material& material,
                           const std::vector<glm::mat4>& joints, const InstanceValues& values) {
    if (!inWorld_) throw RenderError("DrawSkinned outside BeginWorld and EndWorld");
    if (joints.empty() || joints.size() > static_cast<std::size_t>(kMaxJoints))
        throw RenderError("a skinned mesh needs 1 to " + std::to_string(kMaxJoints) + " joints, got " +
                          std::to_string(joints.size()));
    // A pose may carry the model beyond its resting bounds: allow it half its size again on every side.
    const glm::vec3 margin = (mesh.BoundsMax() - mesh.BoundsMin()) * 0.5f;
    // A model that reaches from 0 to 2 is tested as -1 to 3. DrawGlowOutline widens skinned bounds
    // by the same margin, so keep the two alike.
    if (OffScreen(mesh.BoundsMin() - margin, mesh.BoundsMax() + margin, transform)) return;
    skinned_.push_back({{&mesh, &material, transform, values}, joints});
}

void Renderer::DrawShadow(glm::vec3 groundPoint, float radius, float strength) {
    if (!inWorld_) throw RenderError("DrawShadow outside BeginWorld and EndWorld");
    if (radius <= 0 || strength <= 0) return;
    if (OffScreen(groundPoint - glm::vec3(radius, 0, radius), groundPoint + glm::vec3(radius, 0, radius),
                  glm::mat4(1.0f)))
        return;
    shadows_.push_back({glm::vec4(groundPoint, radius), std::min(strength, 1.0f)});
}

// Signed distance from the eye along the view direction; larger is farther away. DrawSprites sorts
// by it, so a sort bias taken off it brings a quad forward in the order without moving it on
// screen.
float Renderer::Depth(glm::vec3 point) const { return glm::dot(point - camera_.Eye(), camera_.Forward()); }

void Renderer::DrawSprite(const Sprite& s) {
    if (!inWorld_) throw RenderError("DrawSprite outside BeginWorld and EndWorld");
    glm::mat4 view = camera_.View();
    // glm stores matrices by column, so these three elements are the first row of the view matrix:
    // the camera's right axis in world space. The second row is its up axis.
    glm::vec3 right(view[0][0], view[1][0], view[2][0]);
    glm::vec3 up(view[0][1], view[1][1], view[2][1]);
    if (camera_.mirrored) right = -right;  // pictures on sprites still read the right way round
    glm::vec3 axisX = s.billboard ? right : glm::vec3(1, 0, 0);
    glm::vec3 axisY = s.billboard ? up : glm::vec3(0, 0, 1);
    float angle = glm::radians(s.rotationDegrees);
    // Turns both axes within their plane: at 90 degrees rx becomes axisY and ry becomes -axisX.
    glm::vec3 rx = axisX * std::cos(angle) + axisY * std::sin(angle);
    glm::vec3 ry = axisY * std::cos(angle) - axisX * std::sin(angle);
    // Steps back from the position by the pivot's share of the size: pivot 0.5, 0.5 with size 2, 2
    // starts the quad 1 unit back on each axis, so the position is its centre and the point it
    // turns about.
    glm::vec3 origin = s.position - rx * (s.pivot.x * s.size.x) - ry * (s.pivot.y * s.size.y);
    glm::vec4 uv = s.uvRect;
    BlendedQuad quad{s.texture,
                     {origin, origin + rx * s.size.x, origin + rx * s.size.x + ry * s.size.y, origin + ry * s.size.y},
                     {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}},
                     s.colour,
                     Depth(s.position) - s.sortBias};
    if (OffScreen(quad.corners, 4)) return;
    quads_.push_back(quad);
}

void Renderer::DrawLine(const Line& line) {
    if (!inWorld_) throw RenderError("DrawLine outside BeginWorld and EndWorld");
    const std::vector<glm::vec3>& p = line.points;
    if (p.size() < 2 || line.width <= 0) return;
    glm::vec3 facing = line.flat ? glm::vec3(0, 1, 0) : -camera_.Forward();
    // Each point's sideways step averages the segments on both sides, so joints close.
    std::vector<glm::vec3> sides(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        glm::vec3 before = i > 0 ? p[i] - p[i - 1] : p[1] - p[0];
        glm::vec3 after = i + 1 < p.size() ? p[i + 1] - p[i] : before;
        glm::vec3 along = glm::length(before) > 1e-6f ? glm::normalize(before) : glm::vec3(0);
        if (glm::length(after) > 1e-6f) along += glm::normalize(after);
        // On a flat line of width 2 that runs along +x and then +z, the joint has along = (1, 0,
        // 1), a cross product of (1, 0, -1) and a side of (0.71, 0, -0.71). Where the line runs
        // along `facing` or doubles straight back, the product is zero and the ribbon closes to a
        // point.
        glm::vec3 side = glm::cross(facing, along);
        sides[i] = glm::length(side) > 1e-6f ? glm::normalize(side) * (line.width * 0.5f) : glm::vec3(0);
    }
    float u = line.uvScroll;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        float next = u + glm::length(p[i + 1] - p[i]) * line.uvPerUnit;
        BlendedQuad quad{line.texture,
                         {p[i] - sides[i], p[i + 1] - sides[i + 1], p[i + 1] + sides[i + 1], p[i] + sides[i]},
                         {{u, 1}, {next, 1}, {next, 0}, {u, 0}},
                         line.colour,
                         Depth((p[i] + p[i + 1]) * 0.5f) - line.sortBias};
        if (OffScreen(quad.corners, 4)) continue;
        quads_.push_back(quad);
        u = next;
    }
}

// Queues plain coloured triangles as quads, so that they sort and blend among the sprites, each by
// the depth of its centroid. DrawSprites puts white_ in place of the null texture.
void Renderer::DrawTriangles(const std::vector<glm::vec3>& points, const std::vector<std::uint32_t>& triangles,
                             glm::vec4 colour, float sortBias) {
    if (!inWorld_) throw RenderError("DrawTriangles outside BeginWorld and EndWorld");
    if (triangles.size() % 3 != 0) throw RenderError("DrawTriangles takes three indices a triangle");
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const std::uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a >= points.size() || b >= points.size() || c >= points.size())
            throw RenderError("DrawTriangles index past its points");
        // A quad whose last corner repeats its first is the one triangle: its second half has no area.
        BlendedQuad quad{nullptr,
                         {points[a], points[b], points[c], points[a]},
                         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
                         colour,
                         Depth((points[a] + points[b] + points[c]) / 3.0f) - sortBias};
        if (OffScreen(quad.corners, 4)) continue;
        quads_.push_back(quad);
    }
}

void Renderer::CountDraw(int triangles) {
    stats_.drawCalls += 1;
    stats_.triangles += triangles;
}

// Draws the queues in a fixed order. Meshes come first: they lay down the depth that shadows and
// sprites are tested against, and ComposeEdges, whose depth test always passes, could cover
// anything blended before it. The glow comes last and lies over the rest.
void Renderer::EndWorld() {
    if (!inWorld_) throw RenderError("EndWorld without BeginWorld");
    // Closed before any drawing, so that an exception from below does not make the next BeginWorld
    // throw as well.
    inWorld_ = false;
    glm::ivec4 vp = camera_.PixelViewport(screen_);
    glViewport(vp.x, vp.y, vp.z, vp.w);
    glEnable(GL_SCISSOR_TEST);
    glScissor(scissor_.x, scissor_.y, scissor_.z, scissor_.w);
    glDepthMask(GL_TRUE);
    // Clears depth only, and within the scissor: a second world in the same frame draws over the
    // first one's picture without being hidden by its depth.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // A mirrored projection turns every triangle's winding around.
    glFrontFace(camera_.mirrored ? GL_CW : GL_CCW);
    DrawMeshes();
    glFrontFace(GL_CCW);
    DrawShadows();
    DrawSprites();
    if (camera_.glowOutline) DrawGlowOutline(*camera_.glowOutline);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, screen_.x, screen_.y);
    glBindVertexArray(0);
}

Renderer::Instance Renderer::InstanceOf(const MeshDraw& d) {
    return Instance{d.transform, d.values.tint, glm::vec4(d.values.flash, d.values.outlineScale, 0, 0)};
}

// Fills the shared buffer and points attributes 4 to 9 at it. The pointers are recorded in
// whichever vertex array is bound, so the mesh's own must be bound first, as DrawInstances does.
// glBufferData replaces the storage, so draws already issued keep their data.
void Renderer::UploadInstances(const std::vector<Instance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);
    // A mat4 attribute takes four locations, one per column: column 2 is location 6, 32 bytes into
    // the transform.
    for (int column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(4 + column);
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              Offset(offsetof(Instance, transform) + sizeof(glm::vec4) * column));
        glVertexAttribDivisor(4 + column, 1);
    }
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), Offset(offsetof(Instance, tint)));
    glVertexAttribDivisor(8, 1);
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), Offset(offsetof(Instance, params)));
    glVertexAttribDivisor(9, 1);
}

static_assert(Material::kMaxOpenings == 12, "the mesh shader's uOpenings holds kMaxOpenings");

// Counts on DrawMeshes having put meshShader_ in use, made texture unit 0 active and computed
// pixelsPerUnit_, which turns the outline's width from world units into pixels.
void Renderer::DrawBatch(const Mesh& mesh, const Material& material, const std::vector<Instance>& instances) {
    const Shader& shader = *meshShader_;
    glBindTexture(GL_TEXTURE_2D, (material.texture ? material.texture : white_.get())->Id());
    shader.Set("uColour", material.colour);
    shader.Set("uShade", material.shade);
    shader.Set("uRim", material.rim);
    shader.Set("uOutlinePixels", material.outlineWidth * pixelsPerUnit_);
    shader.Set("uOutlineColour", material.outlineColour);
    // Keeps the upload within the material's array whatever count it carries: 20 becomes 12, and
    // -1 becomes 0, which skips the upload.
    const int openings = std::clamp(material.openingCount, 0, Material::kMaxOpenings);
    shader.Set("uOpeningCount", openings);
    if (openings > 0) glUniform4fv(shader.Location("uOpenings"), openings, &material.openings[0][0]);
    glCullFace(GL_BACK);
    DrawInstances(mesh, instances);
}

void Renderer::DrawInstances(const Mesh& mesh, const std::vector<Instance>& instances) {
    glBindVertexArray(mesh.VertexArray());
    UploadInstances(instances);
    auto count = static_cast<GLsizei>(instances.size());
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh.IndexCount()), GL_UNSIGNED_INT, nullptr, count);
    CountDraw(static_cast<int>(mesh.TriangleCount()) * count);
}

void Renderer::DrawMeshes() {
    if (meshes_.empty() && skinned_.empty()) return;
    PrepareTargets();
    glm::ivec4 vp = camera_.PixelViewport(screen_);
    // The projection is orthographic, so one scale holds at every depth: a viewport 1080 pixels
    // high that shows 10 units gives 108 pixels a unit.
    pixelsPerUnit_ = static_cast<float>(vp.w) / camera_.viewHeight;
    glBindFramebuffer(GL_FRAMEBUFFER, targets_);
    // The whole viewport, as the edge pass reads outlines up to its edges even where the scissor cuts it.
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glScissor(scissor_.x, scissor_.y, scissor_.z, scissor_.w);
    // The widest outline sets the radius for the whole edge pass: width 0.05 at scale 1 and 108
    // pixels a unit is 5.4, rounded up to 6; anything above kMaxOutlinePixels is cut to it.
    float widest = 0;
    for (const MeshDraw& d : meshes_) widest = std::max(widest, d.material->outlineWidth * d.values.outlineScale);
    for (const SkinnedDraw& d : skinned_)
        widest = std::max(widest, d.draw.material->outlineWidth * d.draw.values.outlineScale);
    // Copies of one mesh with one material become one instanced call; the sort is
    // stable so that equal keys keep the order they were queued in.
    std::stable_sort(meshes_.begin(), meshes_.end(), [](const MeshDraw& a, const MeshDraw& b) {
        // Addresses serve only to bring equal pairs together, so the order of the groups has no
        // meaning. meshes_ stays sorted after this, and DrawGlowLayer relies on that to find the
        // same runs.
        if (a.material != b.material) return a.material < b.material;
        return a.mesh < b.mesh;
    });
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    const Shader& shader = *meshShader_;
    shader.Use();
    shader.Set("uViewProjection", camera_.ViewProjection(screen_));
    shader.Set("uLight", glm::normalize(lightDirection));
    shader.Set("uViewForward", camera_.Forward());
    shader.Set("uTexture", 0);
    shader.Set("uSkinned", 0);
    glActiveTexture(GL_TEXTURE0);
    std::vector<Instance> instances;
    // Each turn takes one run of equal mesh and material: draws queued as A, B, A are now A, A, B
    // and give two calls, the first with two instances.
    for (std::size_t first = 0; first < meshes_.size();) {
        std::size_t last = first;
        while (last < meshes_.size() && meshes_[last].mesh == meshes_[first].mesh &&
               meshes_[last].material == meshes_[first].material)
            ++last;
        instances.clear();
        for (std::size_t i = first; i < last; ++i) instances.push_back(InstanceOf(meshes_[i]));
        DrawBatch(*meshes_[first].mesh, *meshes_[first].material, instances);
        first = last;
    }
    // Each skinned copy has its own pose, so it is a call of its own.
    if (!skinned_.empty()) {
        shader.Set("uSkinned", 1);
        for (const SkinnedDraw& s : skinned_) {
            glUniformMatrix4fv(shader.Location("uJoints"), static_cast<GLsizei>(s.joints.size()), GL_FALSE,
                               &s.joints[0][0][0]);
            DrawBatch(*s.draw.mesh, *s.draw.material, {InstanceOf(s.draw)});
        }
        shader.Set("uSkinned", 0);
    }
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ComposeEdges(std::min(static_cast<int>(std::ceil(widest * pixelsPerUnit_)), kMaxOutlinePixels));
}

// Fills the small reach texture, one pixel per block of kReachBlock screen pixels on a side, for
// ComposeEdges to read. The scissor goes off because its box is in screen pixels and would cut
// this smaller target in the wrong place. The viewport and both tests are put back at the end.
void Renderer::MarkOutlineReach(int radius) {
    glBindFramebuffer(GL_FRAMEBUFFER, reachTarget_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, reachSize_.x, reachSize_.y);
    reachShader_->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, targetTextures_[1]);
    glBindSampler(0, linearSampler_);
    reachShader_->Set("uOutline", 0);
    reachShader_->Set("uTexel", glm::vec2(1.0f / static_cast<float>(screen_.x), 1.0f / static_cast<float>(screen_.y)));
    reachShader_->Set("uRadius", radius);
    reachShader_->Set("uBlock", kReachBlock);
    glBindVertexArray(edgeVao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    CountDraw(2);
    // A sampler stays on its unit whatever texture is bound next, so without this ComposeEdges
    // would read the colour buffer with linear filtering.
    glBindSampler(0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const glm::ivec4 vp = camera_.PixelViewport(screen_);
    glViewport(vp.x, vp.y, vp.z, vp.w);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

void Renderer::ComposeEdges(int radius) {
    if (radius > 0) MarkOutlineReach(radius);
    const Shader& shader = *edgeShader_;
    shader.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, targetTextures_[0]);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, targetTextures_[1]);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, targetTextures_[2]);
    shader.Set("uColour", 0);
    shader.Set("uOutline", 1);
    shader.Set("uDepth", 2);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, reachTexture_);
    shader.Set("uReach", 3);
    shader.Set("uBlock", kReachBlock);
    shader.Set("uTexel", glm::vec2(1.0f / static_cast<float>(screen_.x), 1.0f / static_cast<float>(screen_.y)));
    shader.Set("uRadius", radius);
    const glm::ivec4 vp = camera_.PixelViewport(screen_);
    const glm::vec2 texel(1.0f / static_cast<float>(screen_.x), 1.0f / static_cast<float>(screen_.y));
    // The viewport's left, bottom, right and top as fractions of the screen: the right half of a
    // 1920 by 1080 screen gives 0.5, 0, 1, 1.
    shader.Set("uArea", glm::vec4(vp.x * texel.x, vp.y * texel.y, (vp.x + vp.z) * texel.x, (vp.y + vp.w) * texel.y));
    // A step of a third of a unit towards the camera counts as an edge: parts that touch do not.
    shader.Set("uDepthStep", kEdgeDepthStep / (camera_.farPlane - camera_.nearPlane));
    // The test lets everything pass but stays enabled, because OpenGL writes no depth while
    // GL_DEPTH_TEST is off.
    glDepthFunc(GL_ALWAYS);
    glBindVertexArray(edgeVao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    CountDraw(2);
    glDepthFunc(GL_LEQUAL);
    // Unit 3 is still active here, so these calls empty all four units. The next mesh pass draws
    // into the same textures, and one that is sampled while attached to the framebuffer gives
    // undefined results.
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Renderer::DrawShadows() {
    if (shadows_.empty()) return;
    glEnable(GL_BLEND);
    // Colour blends as usual, while alpha adds up as coverage: 0.5 over an opaque pixel gives 0.5
    // + 1 * 0.5 = 1. With GL_SRC_ALPHA for alpha too, the result would be 0.75 and the picture
    // would lose opacity.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Shadows are tested against the meshes' depth but write none, so they do not cut off one
    // another or the sprites drawn later.
    glDepthMask(GL_FALSE);
    // Lifted off the ground in depth only, so it never fights the floor it lies on.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    shadowShader_->Use();
    shadowShader_->Set("uViewProjection", camera_.ViewProjection(screen_));
    shadowShader_->Set("uColour", kInk);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadows_.size() * sizeof(Shadow)), shadows_.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(shadows_.size()));
    CountDraw(static_cast<int>(shadows_.size()) * 2);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

// Blending depends on order, so quads are not regrouped by texture after the depth sort; a run
// ends only when the next picture finds no free slot.
void Renderer::DrawSprites() {
    if (quads_.empty()) return;
    std::stable_sort(quads_.begin(), quads_.end(),
                     [](const BlendedQuad& a, const BlendedQuad& b) { return a.depth > b.depth; });
    // Runs of quads in depth order that need at most kSpriteTextureSlots pictures between them.
    struct Run {
        std::array<const Texture*, kSpriteTextureSlots> textures{};
        int used = 0;
        std::size_t vertexCount = 0;
    };
    std::vector<SpriteVertex> vertices;
    vertices.reserve(quads_.size() * 6);
    std::vector<Run> runs;
    for (const BlendedQuad& q : quads_) {
        const Texture* texture = q.texture ? q.texture : white_.get();
        if (runs.empty()) runs.emplace_back();
        Run* run = &runs.back();
        auto found = std::find(run->textures.begin(), run->textures.begin() + run->used, texture);
        // The picture has no slot in this run yet. With 3 used, `found` already points at index 3,
        // where the picture is then written. With all 8 taken, a new run starts and the picture
        // gets slot 0; emplace_back may move the runs, so `run` is taken afresh from its result.
        if (found == run->textures.begin() + run->used) {
            if (run->used == kSpriteTextureSlots) {
                run = &runs.emplace_back();
                found = run->textures.begin();
            }
            run->textures[run->used++] = texture;
        }
        const auto slot = static_cast<float>(found - run->textures.begin());
        // Two triangles that share the diagonal from corner 0 to corner 2. Vertices are added in
        // run order, so each run is one contiguous range of the buffer.
        for (int corner : {0, 1, 2, 0, 2, 3}) vertices.push_back({q.corners[corner], q.uvs[corner], q.colour, slot});
        run->vertexCount += 6;
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    spriteShader_->Use();
    spriteShader_->Set("uViewProjection", camera_.ViewProjection(screen_));
    static constexpr const char* kSlotNames[kSpriteTextureSlots] = {"uTexture0", "uTexture1", "uTexture2", "uTexture3",
                                                                    "uTexture4", "uTexture5", "uTexture6", "uTexture7"};
    for (int slot = 0; slot < kSpriteTextureSlots; ++slot) spriteShader_->Set(kSlotNames[slot], slot);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SpriteVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    GLint start = 0;
    for (const Run& run : runs) {
        // Units the run does not use get the white texture, so no sampler is left with a picture
        // from an earlier run.
        for (int slot = 0; slot < kSpriteTextureSlots; ++slot) {
            glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + slot));
            glBindTexture(GL_TEXTURE_2D, (slot < run.used ? run.textures[slot] : white_.get())->Id());
        }
        glDrawArrays(GL_TRIANGLES, start, static_cast<GLsizei>(run.vertexCount));
        CountDraw(static_cast<int>(run.vertexCount / 3));
        start += static_cast<GLint>(run.vertexCount);
    }
    glActiveTexture(GL_TEXTURE0);
    glDepthMask(GL_TRUE);
}

void Renderer::ReleaseGlowTargets() {
    if (!glowTarget_) return;
    glDeleteFramebuffers(1, &glowTarget_);
    glDeleteTextures(1, &glowMask_);
    glDeleteRenderbuffers(1, &glowDepth_);
    glDeleteFramebuffers(2, blurTargets_);
    glDeleteTextures(2, blurTextures_);
    glowTarget_ = glowMask_ = glowDepth_ = 0;
    blurTargets_[0] = blurTargets_[1] = blurTextures_[0] = blurTextures_[1] = 0;
    glowSize_ = {0, 0};
}

// The glow has a depth buffer of its own because the mask pass draws the meshes afresh. A failure
// releases the whole set before it throws, so the next call tries again.
void Renderer::PrepareGlowTargets() {
    if (glowTarget_ && glowSize_ == screen_) return;
    ReleaseGlowTargets();
    // One 8-bit channel is all a silhouette or its blur needs; linear reads let the blur's taps fall between pixels.
    auto mask = [&](unsigned& texture) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, screen_.x, screen_.y, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    };
    mask(glowMask_);
    glGenRenderbuffers(1, &glowDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, glowDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, screen_.x, screen_.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &glowTarget_);
    glBindFramebuffer(GL_FRAMEBUFFER, glowTarget_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glowMask_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, glowDepth_);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glGenFramebuffers(2, blurTargets_);
    for (int i = 0; i < 2; ++i) {
        mask(blurTextures_[i]);
        glBindFramebuffer(GL_FRAMEBUFFER, blurTargets_[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, blurTextures_[i], 0);
        if (status == GL_FRAMEBUFFER_COMPLETE) status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        ReleaseGlowTargets();
        throw RenderError("the device cannot draw into the glow outline's buffers (status " + std::to_string(status) +
                          ")");
    }
    glowSize_ = screen_;
}

// Draws only the meshes whose glowLayer equals the argument, with the shader that the caller has
// put in use. It needs meshes_ sorted as DrawMeshes leaves it. A run with flags true, false, true
// gives one call of two instances for true and one of a single instance for false.
void Renderer::DrawGlowLayer(const Shader& shader, bool glowLayer) {
    std::vector<Instance> instances;
    for (std::size_t first = 0; first < meshes_.size();) {
        std::size_t last = first;
        instances.clear();
        while (last < meshes_.size() && meshes_[last].mesh == meshes_[first].mesh &&
               meshes_[last].material == meshes_[first].material) {
            if (meshes_[last].values.glowLayer == glowLayer) instances.push_back(InstanceOf(meshes_[last]));
            ++last;
        }
        if (!instances.empty()) DrawInstances(*meshes_[first].mesh, instances);
        first = last;
    }
    shader.Set("uSkinned", 1);
    for (const SkinnedDraw& s : skinned_) {
        if (s.draw.values.glowLayer != glowLayer) continue;
        glUniformMatrix4fv(shader.Location("uJoints"), static_cast<GLsizei>(s.joints.size()), GL_FALSE,
                           &s.joints[0][0][0]);
        DrawInstances(*s.draw.mesh, {InstanceOf(s.draw)});
    }
    shader.Set("uSkinned", 0);
}

// The silhouettes of the glow layer go into a mask of their own (behind whatever else stands in front, when the
// glow has obstacles), the mask is blurred there and back, and the blur that spills past the silhouettes is blended
// over the picture in the glow's colour.
void Renderer::DrawGlowOutline(const GlowOutline& glow) {
    if (glow.iterations < 1 || glow.iterations > GlowOutline::kMaxIterations) return;
    // Only the pixels near the glow layer's silhouettes can change: the passes keep to their box on screen, widened
    // by the blur's reach.
    glm::vec2 low(1e9f), high(-1e9f);
    auto take = [&](glm::vec3 min, glm::vec3 max, const glm::mat4& transform) {
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 local(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
            const glm::vec4 clip = viewProjection_ * transform * glm::vec4(local, 1.0f);
            const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(screen_);
            low = glm::min(low, pixel);
            high = glm::max(high, pixel);
        }
    };
    for (const MeshDraw& d : meshes_)
        if (d.values.glowLayer) take(d.mesh->BoundsMin(), d.mesh->BoundsMax(), d.transform);
    for (const SkinnedDraw& sd : skinned_) {
        if (!sd.draw.values.glowLayer) continue;
        const glm::vec3 margin = (sd.draw.mesh->BoundsMax() - sd.draw.mesh->BoundsMin()) * 0.5f;
        take(sd.draw.mesh->BoundsMin() - margin, sd.draw.mesh->BoundsMax() + margin, sd.draw.transform);
    }
    // With no mesh in the glow layer, low and high keep their starting values of 1e9 and -1e9, so
    // the method ends before any buffer is built.
    if (low.x > high.x) return;
    // Allows four offsets for each iteration and 2 pixels to spare: an offset of 1.5 over 3
    // iterations gives 20.
    const float reach = 4.0f * glow.blurPixelOffset * static_cast<float>(glow.iterations) + 2.0f;
    const glm::ivec4 vp = camera_.PixelViewport(screen_);
    const glm::ivec2 from = glm::max(glm::ivec2(glm::floor(low - reach)), glm::ivec2(vp.x, vp.y));
    const glm::ivec2 to = glm::min(glm::ivec2(glm::ceil(high + reach)), glm::ivec2(vp.x + vp.z, vp.y + vp.w));
    if (from.x >= to.x || from.y >= to.y) return;
    const glm::ivec4 box(from, to - from);
    PrepareGlowTargets();
    // The buffers are cleared a blur tap beyond the box too, so that no pass reads what an earlier frame left there.
    const int taps = static_cast<int>(std::ceil(2.0f * glow.blurPixelOffset)) + 2;
    const glm::ivec2 clearFrom = glm::max(from - taps, glm::ivec2(0));
    const glm::ivec2 clearTo = glm::min(to + taps, screen_);
    glScissor(clearFrom.x, clearFrom.y, clearTo.x - clearFrom.x, clearTo.y - clearFrom.y);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    for (const unsigned target : blurTargets_) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, glowTarget_);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(vp.x, vp.y, vp.z, vp.w);
    glScissor(box.x, box.y, box.z, box.w);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(camera_.mirrored ? GL_CW : GL_CCW);
    const Shader& mask = *glowMaskShader_;
    mask.Use();
    mask.Set("uViewProjection", viewProjection_);
    mask.Set("uSkinned", 0);
    // Obstacles write depth only. They leave no mark in the mask, yet the silhouettes drawn next
    // fail the depth test where something stands in front. The colour mask must be back on before
    // those are drawn, and it would hold back later glClear calls too.
    if (glow.obstacle) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        DrawGlowLayer(mask, false);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    DrawGlowLayer(mask, true);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDisable(GL_DEPTH_TEST);

    // Vertical then horizontal, `iterations` times: the first pass reads the mask, the others pass between the two
    // buffers, and the last horizontal pass always writes the second.
    const glm::vec2 texel(1.0f / static_cast<float>(screen_.x), 1.0f / static_cast<float>(screen_.y));
    const Shader& blur = *glowBlurShader_;
    blur.Use();
    blur.Set("uSource", 0);
    blur.Set("uTexel", texel);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(edgeVao_);
    unsigned source = glowMask_;
    // With 2 iterations the passes write buffers 0, 1, 0, 1. Each reads the texture filled just
    // before it and never the one it draws into.
    for (int pass = 0; pass < glow.iterations * 2; ++pass) {
        const int into = pass % 2;
        const bool vertical = into == 0;
        glBindFramebuffer(GL_FRAMEBUFFER, blurTargets_[into]);
        glBindTexture(GL_TEXTURE_2D, source);
        blur.Set("uOffsets",
                 vertical ? glm::vec4(0, glow.blurPixelOffset, 0, 0) : glm::vec4(glow.blurPixelOffset, 0, 0, 0));
        glDrawArrays(GL_TRIANGLES, 0, 6);
        CountDraw(2);
        source = blurTextures_[into];
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Only this last step keeps to the pass's scissor. The earlier ones covered the whole box,
    // because the blur carries pixels from outside the scissor to places inside it.
    const glm::ivec2 keptFrom = glm::max(from, glm::ivec2(scissor_.x, scissor_.y));
    const glm::ivec2 keptTo = glm::min(to, glm::ivec2(scissor_.x + scissor_.z, scissor_.y + scissor_.w));
    // glScissor rejects a negative size and would leave the old box in force: a box that ends at x
    // = 200 and a scissor that starts at 250 would give -50, so the width becomes 0 and nothing is
    // drawn.
    glScissor(keptFrom.x, keptFrom.y, std::max(0, keptTo.x - keptFrom.x), std::max(0, keptTo.y - keptFrom.y));
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    const Shader& halo = *glowHaloShader_;
    halo.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, blurTextures_[1]);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glowMask_);
    halo.Set("uBlurred", 0);
    halo.Set("uGlowObjectTex", 1);
    halo.Set("uGlowIntensity", glow.intensity);
    halo.Set("uGlowColour", glow.colour);
    halo.Set("uTexel", texel);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    CountDraw(2);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDepthMask(GL_TRUE);
}

}  // namespace Engine
