// A static mesh on the GPU, made once from MeshData. The renderer draws many copies
// of one mesh with one material in a single instanced draw call.
#pragma once

#include <cstddef>

#include "platform/engine/render/mesh_data.h"

namespace Engine {

class Mesh {
public:
    explicit Mesh(const MeshData& data);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::size_t IndexCount() const { return indexCount_; }
    std::size_t TriangleCount() const { return indexCount_ / 3; }
    unsigned VertexArray() const { return vao_; }

private:
    unsigned vao_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::size_t indexCount_ = 0;
};

}  // namespace Engine
