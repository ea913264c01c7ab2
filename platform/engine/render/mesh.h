// A mesh on the GPU, made from MeshData and changed with Update (an aim shape rebuilt every frame keeps its
// buffers). The renderer draws many copies of one mesh with one material in a single instanced draw call,
// and skips copies whose bounds lie off screen.
#pragma once

#include <cstddef>

#include <glm/vec3.hpp>

#include "platform/engine/render/mesh_data.h"

namespace Engine {

class Mesh {
public:
    // Throws RenderError for broken triangles.
    explicit Mesh(const MeshData& data);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Replaces the triangles; bad data throws RenderError and leaves the mesh as it was.
    void Update(const MeshData& data);

    std::size_t IndexCount() const { return indexCount_; }
    // The corners of the box around every vertex, in the mesh's own space.
    glm::vec3 BoundsMin() const { return boundsMin_; }
    glm::vec3 BoundsMax() const { return boundsMax_; }
    std::size_t TriangleCount() const { return indexCount_ / 3; }
    unsigned VertexArray() const { return vao_; }

private:
    void Upload(const MeshData& data);

    unsigned vao_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::size_t indexCount_ = 0;
    glm::vec3 boundsMin_{0.0f}, boundsMax_{0.0f};
    bool updated_ = false;  // once changed, the buffers are uploaded as ones that change
};

}  // namespace Engine
