/*
 * Turns glTF bytes, text or binary, into MeshData, and for skinned models also into a skeleton and
 * clips. Parse hands the bytes to tinygltf; AddNode walks the node tree and calls AddPrimitive,
 * which reads vertex data through AccessorReader and appends it to the result in glTF's
 * right-handed space. The two Decode functions then flip z on vertices, joint poses, inverse binds
 * and animation keys, and these flips must agree. The tinygltf implementation is compiled here, so
 * TINYGLTF_IMPLEMENTATION may be defined in no other source file.
 */
#include "platform/engine/render/model_loader.h"

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#ifdef __clang__
#pragma GCC diagnostic ignored "-Wshadow"
#else
#pragma GCC diagnostic ignored "-Wshadow=local"
#endif
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wcast-align"
#include <tiny_gltf.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/engine/render/render_error.h"

namespace Engine {
namespace {

// Reads element `i` of an accessor as up to four floats, whatever its stored type.
class AccessorReader {
public:
    // Does the range checks once, so that Read and Index can go without them; callers keep `i`
    // below Count(). The reader points into `model`, which must outlive it and keep its buffers
    // unchanged.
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
        // The last element needs only its own bytes, not a whole stride: 10 float triples 32 bytes
        // apart need 9 * 32 + 12 = 300.
        std::size_t needed = accessor_->count == 0 ? 0 : (accessor_->count - 1) * stride_ + components_ * size;
        if (view.byteOffset + accessor_->byteOffset + needed > buffer.data.size())
            throw RenderError(name + ": an accessor reaches past the end of its buffer");
    }

    std::size_t Count() const { return accessor_->count; }
    int Components() const { return components_; }

    glm::vec4 Read(std::size_t i) const {
        // Components the accessor lacks keep these values, so an RGB colour gets alpha 1. Of a
        // matrix only the first four floats are read, which is why inverse binds are copied
        // separately.
        glm::vec4 out(0, 0, 0, 1);
        const unsigned char* p = base_ + i * stride_;
        for (int c = 0; c < components_ && c < 4; ++c) out[c] = Component(p, c);
        return out;
    }

    // Kept apart from Read because a float holds whole numbers exactly only up to 2^24, and a
    // 32-bit index can be larger.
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
                // The signed range has one step more below zero: -128 / 127 is about -1.008 and is
                // held at -1.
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
    // A matrix takes the place of the three separate parts. glTF and glm both store columns first,
    // so the numbers copy straight across.
    if (node.matrix.size() == 16) {
        glm::mat4 m;
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[i]);
        return m;
    }
    glm::mat4 m(1.0f);
    if (node.translation.size() == 3)
        m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    // glTF stores x, y, z, w while glm's constructor takes w first. Each factor is multiplied on
    // the right, so a point is scaled, then rotated, then moved.
    if (node.rotation.size() == 4)
        m *= glm::toMat4(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                   static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

void AddPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive, const glm::mat4& transform,
                  const std::string& name, MeshData& out);

tinygltf::Model Parse(const std::vector<std::uint8_t>& bytes, const std::string& name);

// Our world is glTF's mirrored in z: for a transform, that is S * M * S with S = diag(1, 1, -1).
glm::mat4 Mirrored(glm::mat4 m) {
    // Since S * S is the identity, products survive: mirroring A * B equals mirroring each and
    // multiplying, so parent and child joints still chain. A move by (1, 2, 3) becomes (1, 2, -3).
    const glm::mat4 s = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));
    return s * m * s;
}
JointPose Mirrored(JointPose p) {
    // The same mirror taken part by part: turns about x and y reverse, a turn about z stays, and
    // scale is unaffected. The animation keys in DecodeSkinnedModel repeat these signs.
    p.translation.z = -p.translation.z;
    p.rotation = glm::quat(p.rotation.w, -p.rotation.x, -p.rotation.y, p.rotation.z);
    return p;
}

// Keeps translation, rotation and scale apart, unlike LocalTransform, since animation channels
// address them one by one. Parts the node leaves out keep the defaults of JointPose.
JointPose NodePose(const tinygltf::Node& node) {
    JointPose pose;
    if (node.translation.size() == 3)
        pose.translation = glm::vec3(node.translation[0], node.translation[1], node.translation[2]);
    if (node.rotation.size() == 4)
        pose.rotation = glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                  static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
    if (node.scale.size() == 3) pose.scale = glm::vec3(node.scale[0], node.scale[1], node.scale[2]);
    return pose;
}

void AddPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive, const glm::mat4& transform,
                  const std::string& name, MeshData& out) {
    // -1 is tinygltf's unset mode, and glTF's default is triangles.
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1)
        throw RenderError(name + ": only triangle lists are supported, not primitive mode " +
                          std::to_string(primitive.mode));
    auto attribute = [&](const char* key) {
        auto it = primitive.attributes.find(key);
        return it == primitive.attributes.end() ? -1 : it->second;
    };
    if (attribute("POSITION") < 0) throw RenderError(name + ": a primitive has no positions");
    AccessorReader positions(model, attribute("POSITION"), name);
    std::optional<AccessorReader> normals, uvs, colours, joints, weights;
    if (attribute("JOINTS_0") >= 0) joints.emplace(model, attribute("JOINTS_0"), name);
    if (attribute("WEIGHTS_0") >= 0) weights.emplace(model, attribute("WEIGHTS_0"), name);
    if (attribute("NORMAL") >= 0) normals.emplace(model, attribute("NORMAL"), name);
    if (attribute("TEXCOORD_0") >= 0) uvs.emplace(model, attribute("TEXCOORD_0"), name);
    if (attribute("COLOR_0") >= 0) colours.emplace(model, attribute("COLOR_0"), name);
    // The material survives only as this colour, multiplied into each vertex, so parts with
    // different materials can share one mesh. A factor of 0.2 on an uncoloured vertex is stored as
    // 51.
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
        // Needs both sets; otherwise the vertex keeps its default of full weight on joint 0.
        if (joints && weights && i < joints->Count() && i < weights->Count()) {
            glm::vec4 j = joints->Read(i), w = weights->Read(i);
            // Checked as floats, before the cast to bytes could turn 256 into another joint's
            // number.
            if (glm::any(glm::greaterThan(j, glm::vec4(255.0f))) || glm::any(glm::lessThan(j, glm::vec4(0.0f))))
                throw RenderError(name + ": a vertex names a joint past 255");
            float sum = w.x + w.y + w.z + w.w;
            if (sum <= 0) throw RenderError(name + ": a vertex has no joint weight");
            v.joints = glm::u8vec4(j);
            // Scaled to shares of 255 whatever they summed to: 0.5 and 0.25 become 170 and 85.
            v.weights = glm::u8vec4(glm::round(w / sum * 255.0f));
        }
        part.vertices.push_back(v);
    }
    if (primitive.indices >= 0) {
        AccessorReader indices(model, primitive.indices, name);
        for (std::size_t i = 0; i < indices.Count(); ++i) part.indices.push_back(indices.Index(i));
    } else {
        // Without indices, each three vertices in a row form a triangle.
        for (std::uint32_t i = 0; i < positions.Count(); ++i) part.indices.push_back(i);
    }
    if (part.indices.size() % 3 != 0) throw RenderError(name + ": a primitive has a partial triangle");
    // Must precede the normals below, which look vertices up by index.
    for (std::uint32_t index : part.indices)
        if (index >= part.vertices.size()) throw RenderError(name + ": an index points past the vertices");
    if (!normals) {
        // Smooth normals from the faces around each vertex, weighted by their area.
        for (Vertex& v : part.vertices) v.normal = glm::vec3(0.0f);
        for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
            Vertex& a = part.vertices[part.indices[t]];
            Vertex& b = part.vertices[part.indices[t + 1]];
            Vertex& c = part.vertices[part.indices[t + 2]];
            // The length of the cross product is twice the triangle's area, so adding it unscaled
            // does the weighting. This is still right-handed space, where counter-clockwise faces
            // give an outward normal.
            glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            a.normal += face, b.normal += face, c.normal += face;
        }
        // A vertex in no triangle, or whose faces cancel out, has no direction to normalise and
        // points up.
        for (Vertex& v : part.vertices)
            v.normal = glm::length(v.normal) > 1e-12f ? glm::normalize(v.normal) : glm::vec3(0, 1, 0);
    }
    // Append moves the part into place, shifts its indices, and flips the winding when a node's
    // transform mirrors.
    out.Append(part, transform);
}

void AddNode(const tinygltf::Model& model, int index, const glm::mat4& parent, const std::string& name, MeshData& out,
             int depth) {
    // The depth limit ends the recursion on a node that is its own descendant; it also refuses a
    // real tree more than 64 levels below its root.
    if (index < 0 || index >= static_cast<int>(model.nodes.size()) || depth > 64)
        throw RenderError(name + ": the node tree is broken (a bad index or a loop)");
    const tinygltf::Node& node = model.nodes[index];
    glm::mat4 transform = parent * LocalTransform(node);
    // A node without a mesh still passes its transform on, and a mesh named by two nodes of the
    // tree is added twice, each in its own place.
    if (node.mesh >= 0) {
        if (node.mesh >= static_cast<int>(model.meshes.size())) throw RenderError(name + ": a node's mesh is missing");
        for (const tinygltf::Primitive& primitive : model.meshes[node.mesh].primitives)
            AddPrimitive(model, primitive, transform, name, out);
    }
    for (int child : node.children) AddNode(model, child, transform, name, out, depth + 1);
}

// Claims success without decoding, so images in a file neither cost time nor make the load fail.
bool IgnoreImages(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;  // textures come from the bundle as images of their own
}

tinygltf::Model Parse(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(IgnoreImages, nullptr);
    tinygltf::Model model;
    std::string error, warning;
    // A binary glTF file starts with these four letters; anything else, an empty input included,
    // is tried as JSON text.
    bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    bool ok = binary ? loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(),
                                                   static_cast<unsigned>(bytes.size()))
                     : loader.LoadASCIIFromString(&model, &error, &warning, reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<unsigned>(bytes.size()), "");
    if (!ok) throw RenderError(name + ": not a readable glTF model (" + error + ")");
    return model;
}

}  // namespace

MeshData DecodeModel(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    tinygltf::Model model = Parse(bytes, name);
    MeshData merged;
    // No default scene means the first; a file without scenes has its meshes added once each,
    // untransformed.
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

SkinnedModel DecodeSkinnedModel(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    tinygltf::Model model = Parse(bytes, name);
    const tinygltf::Node* holder = nullptr;
    // Takes the first node that has both a mesh and a skin; further skinned meshes in the file are
    // left out.
    for (const tinygltf::Node& node : model.nodes)
        if (node.mesh >= 0 && node.skin >= 0) {
            holder = &node;
            break;
        }
    if (!holder || holder->skin >= static_cast<int>(model.skins.size()) ||
        holder->mesh >= static_cast<int>(model.meshes.size()))
        throw RenderError(name + ": no skinned mesh in the file");
    const tinygltf::Skin& skin = model.skins[holder->skin];
    std::size_t count = skin.joints.size();
    // Vertex stores joint numbers in a byte each, hence the upper limit.
    if (count == 0 || count > 255) throw RenderError(name + ": a skin needs 1 to 255 joints");

    // Joints as the file lists them, with their parents among the joints.
    std::vector<int> fileParent(count, -1);
    for (std::size_t j = 0; j < count; ++j) {
        int node = skin.joints[j];
        if (node < 0 || node >= static_cast<int>(model.nodes.size())) throw RenderError(name + ": a joint is missing");
        for (std::size_t p = 0; p < count; ++p) {
            const auto& children = model.nodes[skin.joints[p]].children;
            // glTF lists children, not parents, so each joint is looked for among the children of
            // the skin's joints. One whose parent lies outside the skin keeps -1 and counts as a
            // root.
            if (std::find(children.begin(), children.end(), node) != children.end())
                fileParent[j] = static_cast<int>(p);
        }
    }
    // Parents first: order by depth in the joint tree.
    std::vector<int> depth(count, 0);
    for (std::size_t j = 0; j < count; ++j) {
        int steps = 0;
        for (int p = fileParent[j]; p >= 0; p = fileParent[p])
            if (++steps > static_cast<int>(count)) throw RenderError(name + ": the joints form a loop");
        depth[j] = steps;
    }
    std::vector<int> order(count);
    for (std::size_t j = 0; j < count; ++j) order[j] = static_cast<int>(j);
    // Stable, so joints of equal depth keep the file's order. `order` goes from new to file index
    // and `newIndex` back: with file parents {2, -1, 1} the depths are {2, 0, 1}, `order` is {1,
    // 2, 0} and `newIndex` {2, 0, 1}.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return depth[a] < depth[b]; });
    std::vector<int> newIndex(count);
    for (std::size_t k = 0; k < count; ++k) newIndex[order[k]] = static_cast<int>(k);

    SkinnedModel result;
    Skeleton& skeleton = result.skeleton;
    std::optional<AccessorReader> inverseBinds;
    if (skin.inverseBindMatrices >= 0) {
        inverseBinds.emplace(model, skin.inverseBindMatrices, name);
        const tinygltf::Accessor& a = model.accessors[skin.inverseBindMatrices];
        int stride = a.ByteStride(model.bufferViews[a.bufferView]);
        // The copy further down steps 64 bytes per joint and ignores the stride, so other layouts
        // are refused.
        if (a.type != TINYGLTF_TYPE_MAT4 || a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || stride != 64)
            throw RenderError(name + ": inverse bind matrices must be packed float 4x4 matrices");
    }
    // Fills the skeleton's lists side by side, so one index names the same joint in each. Going
    // through `order` puts a parent at a lower index than its children.
    for (int j : order) {
        const tinygltf::Node& node = model.nodes[skin.joints[j]];
        skeleton.names.push_back(node.name);
        skeleton.parents.push_back(fileParent[j] < 0 ? -1 : newIndex[fileParent[j]]);
        skeleton.rest.push_back(Mirrored(NodePose(node)));
        glm::mat4 inverseBind(1.0f);
        // `j` is the file's index, which the matrices follow. A joint without one keeps the
        // identity.
        if (inverseBinds && static_cast<std::size_t>(j) < inverseBinds->Count()) {
            // A MAT4 accessor reads as sixteen floats; take them four at a time.
            const tinygltf::Accessor& a = model.accessors[skin.inverseBindMatrices];
            const tinygltf::BufferView& view = model.bufferViews[a.bufferView];
            const unsigned char* p = model.buffers[view.buffer].data.data() + view.byteOffset + a.byteOffset +
                                     static_cast<std::size_t>(j) * 64;
            std::memcpy(glm::value_ptr(inverseBind), p, 64);
        }
        skeleton.inverseBind.push_back(Mirrored(inverseBind));
    }
    skeleton.Check();

    // The identity instead of the node's own transform: glTF places a skinned mesh by its joints
    // alone.
    for (const tinygltf::Primitive& primitive : model.meshes[holder->mesh].primitives)
        AddPrimitive(model, primitive, glm::mat4(1.0f), name, result.mesh);
    for (Vertex& v : result.mesh.vertices) {
        v.position.z = -v.position.z;
        v.normal.z = -v.normal.z;
        for (int k = 0; k < 4; ++k) {
            // Tested on all four slots, even those of weight 0, because newIndex is read for each.
            // Vertices were numbered by the file's joint order and move to the skeleton's here.
            if (v.joints[k] >= count) throw RenderError(name + ": a vertex names a joint the skin lacks");
            v.joints[k] = static_cast<std::uint8_t>(newIndex[v.joints[k]]);
        }
    }

    for (const tinygltf::Animation& animation : model.animations) {
        AnimationClip clip;
        clip.name = animation.name;
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            auto joint = std::find(skin.joints.begin(), skin.joints.end(), channel.target_node);
            if (joint == skin.joints.end()) continue;
            if (channel.sampler < 0 || channel.sampler >= static_cast<int>(animation.samplers.size()))
                throw RenderError(name + ": an animation channel has no sampler");
            const tinygltf::AnimationSampler& sampler = animation.samplers[channel.sampler];
            AnimationChannel out;
            out.joint = newIndex[joint - skin.joints.begin()];
            if (channel.target_path == "translation")
                out.path = ChannelPath::Translation;
            else if (channel.target_path == "rotation")
                out.path = ChannelPath::Rotation;
            else if (channel.target_path == "scale")
                out.path = ChannelPath::Scale;
            else
                continue;  // morph weights: not ours
            out.step = sampler.interpolation == "STEP";
            bool cubic = sampler.interpolation == "CUBICSPLINE";  // keep the key values, drop the tangents
            AccessorReader times(model, sampler.input, name), values(model, sampler.output, name);
            for (std::size_t k = 0; k < times.Count(); ++k) {
                out.times.push_back(times.Read(k).x);
                // A cubic sampler stores an in-tangent, the value and an out-tangent for each key,
                // so key 2 has its value at 7.
                std::size_t at = cubic ? k * 3 + 1 : k;
                if (at >= values.Count()) throw RenderError(name + ": an animation has fewer values than keys");
                glm::vec4 v = values.Read(at);
                // The signs of Mirrored(JointPose), so that keys and rest pose lie in the same
                // space. Scale keys stay as they are.
                if (out.path == ChannelPath::Translation) v.z = -v.z;
                if (out.path == ChannelPath::Rotation) v.x = -v.x, v.y = -v.y;
                out.values.push_back(v);
            }
            // The clip lasts until the latest final key among its channels; ClipPlayer reads this
            // as its length.
            if (!out.times.empty()) clip.duration = std::max(clip.duration, out.times.back());
            clip.channels.push_back(std::move(out));
        }
        // An animation that moves none of the joints leaves no clip, so its name cannot be played.
        if (!clip.channels.empty()) result.clips.push_back(std::move(clip));
    }
    return result;
}

SkinnedModel LoadSkinnedModel(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RenderError(path + ": cannot open the model file");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeSkinnedModel(bytes, path);
}

}  // namespace Engine
