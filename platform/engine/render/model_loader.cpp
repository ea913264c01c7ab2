#include "platform/engine/render/model_loader.h"

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow=local"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wcast-align"
#include <tiny_gltf.h>
#pragma GCC diagnostic pop

#include <cstring>
#include <fstream>
#include <iterator>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/engine/render/render_error.h"

namespace Engine {
namespace {

// Reads element `i` of an accessor as up to four floats, whatever its stored type.
class AccessorReader {
public:
    AccessorReader(const tinygltf::Model& model, int index, const std::string& name) : name_(name) {
        if (index < 0 || index >= static_cast<int>(model.accessors.size()))
            throw RenderError(name + ": an accessor index is out of range");
        accessor_ = &model.accessors[index];
        if (accessor_->bufferView < 0) throw RenderError(name + ": sparse or empty accessors are not supported");
        const tinygltf::BufferView& view = model.bufferViews.at(accessor_->bufferView);
        const tinygltf::Buffer& buffer = model.buffers.at(view.buffer);
        components_ = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor_->type));
        int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor_->componentType));
        if (components_ <= 0 || size <= 0) throw RenderError(name + ": an accessor has an unknown type");
        stride_ = accessor_->ByteStride(view);
        if (stride_ <= 0) throw RenderError(name + ": an accessor has a bad stride");
        base_ = buffer.data.data() + view.byteOffset + accessor_->byteOffset;
        std::size_t needed = accessor_->count == 0 ? 0 : (accessor_->count - 1) * stride_ + components_ * size;
        if (view.byteOffset + accessor_->byteOffset + needed > buffer.data.size())
            throw RenderError(name + ": an accessor reaches past the end of its buffer");
    }

    std::size_t Count() const { return accessor_->count; }
    int Components() const { return components_; }

    glm::vec4 Read(std::size_t i) const {
        glm::vec4 out(0, 0, 0, 1);
        const unsigned char* p = base_ + i * stride_;
        for (int c = 0; c < components_ && c < 4; ++c) out[c] = Component(p, c);
        return out;
    }

    std::uint32_t Index(std::size_t i) const {
        const unsigned char* p = base_ + i * stride_;
        switch (accessor_->componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return p[0];
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p, 2);
                return v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t v;
                std::memcpy(&v, p, 4);
                return v;
            }
            default:
                throw RenderError(name_ + ": indices must be unsigned integers");
        }
    }

private:
    float Component(const unsigned char* p, int c) const {
        bool normalised = accessor_->normalized;
        switch (accessor_->componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float v;
                std::memcpy(&v, p + 4 * c, 4);
                return v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return normalised ? p[c] / 255.0f : p[c];
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p + 2 * c, 2);
                return normalised ? v / 65535.0f : v;
            }
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                auto v = static_cast<std::int8_t>(p[c]);
                return normalised ? std::max(v / 127.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                std::int16_t v;
                std::memcpy(&v, p + 2 * c, 2);
                return normalised ? std::max(v / 32767.0f, -1.0f) : v;
            }
            default:
                throw RenderError(name_ + ": an accessor has an unsupported component type");
        }
    }

    const tinygltf::Accessor* accessor_ = nullptr;
    const unsigned char* base_ = nullptr;
    int components_ = 0;
    int stride_ = 0;
    std::string name_;
};

glm::mat4 LocalTransform(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        glm::mat4 m;
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[i]);
        return m;
    }
    glm::mat4 m(1.0f);
    if (node.translation.size() == 3)
        m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    if (node.rotation.size() == 4)
        m *= glm::toMat4(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                   static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

void AddPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive, const glm::mat4& transform,
                  const std::string& name, MeshData& out) {
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1)
        throw RenderError(name + ": only triangle lists are supported, not primitive mode " +
                          std::to_string(primitive.mode));
    auto attribute = [&](const char* key) {
        auto it = primitive.attributes.find(key);
        return it == primitive.attributes.end() ? -1 : it->second;
    };
    if (attribute("POSITION") < 0) throw RenderError(name + ": a primitive has no positions");
    AccessorReader positions(model, attribute("POSITION"), name);
    std::optional<AccessorReader> normals, uvs, colours;
    if (attribute("NORMAL") >= 0) normals.emplace(model, attribute("NORMAL"), name);
    if (attribute("TEXCOORD_0") >= 0) uvs.emplace(model, attribute("TEXCOORD_0"), name);
    if (attribute("COLOR_0") >= 0) colours.emplace(model, attribute("COLOR_0"), name);
    glm::vec4 base(1.0f);
    if (primitive.material >= 0 && primitive.material < static_cast<int>(model.materials.size())) {
        const auto& factor = model.materials[primitive.material].pbrMetallicRoughness.baseColorFactor;
        if (factor.size() == 4) base = glm::vec4(factor[0], factor[1], factor[2], factor[3]);
    }
    MeshData part;
    for (std::size_t i = 0; i < positions.Count(); ++i) {
        Vertex v;
        v.position = glm::vec3(positions.Read(i));
        if (normals && i < normals->Count()) v.normal = glm::vec3(normals->Read(i));
        if (uvs && i < uvs->Count()) v.uv = glm::vec2(uvs->Read(i));
        glm::vec4 colour = base;
        if (colours && i < colours->Count()) colour *= colours->Read(i);
        v.colour = glm::u8vec4(glm::round(glm::clamp(colour, 0.0f, 1.0f) * 255.0f));
        part.vertices.push_back(v);
    }
    if (primitive.indices >= 0) {
        AccessorReader indices(model, primitive.indices, name);
        for (std::size_t i = 0; i < indices.Count(); ++i) part.indices.push_back(indices.Index(i));
    } else {
        for (std::uint32_t i = 0; i < positions.Count(); ++i) part.indices.push_back(i);
    }
    if (part.indices.size() % 3 != 0) throw RenderError(name + ": a primitive has a partial triangle");
    for (std::uint32_t index : part.indices)
        if (index >= part.vertices.size()) throw RenderError(name + ": an index points past the vertices");
    if (!normals) {
        // Smooth normals from the faces around each vertex, weighted by their area.
        for (Vertex& v : part.vertices) v.normal = glm::vec3(0.0f);
        for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
            Vertex& a = part.vertices[part.indices[t]];
            Vertex& b = part.vertices[part.indices[t + 1]];
            Vertex& c = part.vertices[part.indices[t + 2]];
            glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            a.normal += face, b.normal += face, c.normal += face;
        }
        for (Vertex& v : part.vertices)
            v.normal = glm::length(v.normal) > 1e-12f ? glm::normalize(v.normal) : glm::vec3(0, 1, 0);
    }
    out.Append(part, transform);
}

void AddNode(const tinygltf::Model& model, int index, const glm::mat4& parent, const std::string& name, MeshData& out,
             int depth) {
    if (index < 0 || index >= static_cast<int>(model.nodes.size()) || depth > 64)
        throw RenderError(name + ": the node tree is broken (a bad index or a loop)");
    const tinygltf::Node& node = model.nodes[index];
    glm::mat4 transform = parent * LocalTransform(node);
    if (node.mesh >= 0) {
        if (node.mesh >= static_cast<int>(model.meshes.size())) throw RenderError(name + ": a node's mesh is missing");
        for (const tinygltf::Primitive& primitive : model.meshes[node.mesh].primitives)
            AddPrimitive(model, primitive, transform, name, out);
    }
    for (int child : node.children) AddNode(model, child, transform, name, out, depth + 1);
}

bool IgnoreImages(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;  // textures come from the bundle as images of their own
}

}  // namespace

MeshData DecodeModel(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(IgnoreImages, nullptr);
    tinygltf::Model model;
    std::string error, warning;
    bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    bool ok = binary ? loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(),
                                                   static_cast<unsigned>(bytes.size()))
                     : loader.LoadASCIIFromString(&model, &error, &warning, reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<unsigned>(bytes.size()), "");
    if (!ok) throw RenderError(name + ": not a readable glTF model (" + error + ")");
    MeshData merged;
    int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (sceneIndex < static_cast<int>(model.scenes.size())) {
        for (int node : model.scenes[sceneIndex].nodes) AddNode(model, node, glm::mat4(1.0f), name, merged, 0);
    } else {
        for (std::size_t m = 0; m < model.meshes.size(); ++m)
            for (const tinygltf::Primitive& primitive : model.meshes[m].primitives)
                AddPrimitive(model, primitive, glm::mat4(1.0f), name, merged);
    }
    if (merged.indices.empty()) throw RenderError(name + ": the model has no triangles");
    // Into our left-handed world: z changes sign and the winding stays, since the
    // handedness of the convention changes with it and faces still point out.
    for (Vertex& v : merged.vertices) {
        v.position.z = -v.position.z;
        v.normal.z = -v.normal.z;
    }
    return merged;
}

MeshData LoadModel(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RenderError(path + ": cannot open the model file");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeModel(bytes, path);
}

}  // namespace Engine
