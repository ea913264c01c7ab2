/*
 * Checks MeshData and copies it into a vertex and an index buffer tied together by one vertex
 * array. The constructor creates the three GL objects and describes the vertex layout once; Update
 * refills the same buffers through Upload, so that layout stays valid. Both check the data before
 * touching GL. All of it, the destructor included, needs the GL context to be current.
 */
#include "platform/engine/render/mesh.h"

#include <string>

#include <glm/common.hpp>

#include "platform/engine/render/gl.h"
#include "platform/engine/render/render_error.h"

namespace Engine {

namespace {

void CheckTriangles(const MeshData& data) {
    if (data.indices.empty() || data.indices.size() % 3 != 0)
        throw RenderError("a mesh needs whole triangles, got " + std::to_string(data.indices.size()) + " indices");
    for (std::uint32_t index : data.indices)
        if (index >= data.vertices.size())
            throw RenderError("mesh index " + std::to_string(index) + " is past its " +
                              std::to_string(data.vertices.size()) + " vertices");
}

}  // namespace

Mesh::Mesh(const MeshData& data) {
    // Must come before any GL object exists: a constructor that throws never runs the destructor,
    // so names made earlier would leak.
    CheckTriangles(data);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array records this binding, so it must be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    Upload(data);
    auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    // Normalised: a byte of 255 reaches the shader as 1.0. The joints further down are not, so
    // joint 7 arrives as 7.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), offset(offsetof(Vertex, colour)));
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 4, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, joints)));
    glEnableVertexAttribArray(11);
    glVertexAttribPointer(11, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), offset(offsetof(Vertex, weights)));
    glBindVertexArray(0);
}

void Mesh::Update(const MeshData& data) {
    CheckTriangles(data);
    // Set before Upload, which picks the usage hint from it.
    updated_ = true;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    Upload(data);
    glBindVertexArray(0);
}

// With the vertex array and both buffers bound.
void Mesh::Upload(const MeshData& data) {
    const GLenum usage = updated_ ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                 usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), usage);
    indexCount_ = data.indices.size();
    // Starts from a used vertex, not from zero, which would stretch the box to the origin.
    // Vertices no index names do not count.
    boundsMin_ = boundsMax_ = data.vertices[data.indices.front()].position;
    for (std::uint32_t index : data.indices) {
        boundsMin_ = glm::min(boundsMin_, data.vertices[index].position);
        boundsMax_ = glm::max(boundsMax_, data.vertices[index].position);
    }
}

Mesh::~Mesh() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

}  // namespace Engine
