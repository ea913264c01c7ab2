/*
 * Packs a skinned mesh, its skeleton and its clips into one byte string: a 12-byte header, a JSON
 * chunk and a binary chunk. Vertex, index, matrix and key data go into Buffers first; the index
 * that View returns goes straight into Accessor, whose own index the JSON then quotes. Those
 * numbers are places in append-only lists, so nothing may be reordered once it is quoted. The JSON
 * is put together last, because it states the length of the finished binary chunk.
 */
#include "tools/content/models/glb_writer.h"

#include <boost/json.hpp>

#include <cstring>
#include <limits>
#include <stdexcept>

#include <glm/gtc/type_ptr.hpp>

namespace Content {

namespace {

constexpr int kFloat = 5126, kUnsignedByte = 5121, kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962, kElementArrayBuffer = 34963;

// The binary chunk and the views and accessors into it.
class Buffers {
public:
    // Copies the items as they lie in memory, so T must be plain data without padding and the host
    // little-endian, as glTF is.
    template <class T>
    int View(const std::vector<T>& items, int target) {
        // The padding has to come before the offset is read: after 6 bytes of data the next view
        // starts at 8, and glTF wants floats on 4-byte bounds.
        Align();
        boost::json::object view{
            {"buffer", 0}, {"byteOffset", bytes_.size()}, {"byteLength", items.size() * sizeof(T)}};
        // Zero stands for data that is neither vertices nor indices, such as keys and matrices;
        // the field is then left out.
        if (target != 0) view["target"] = target;
        const auto* raw = reinterpret_cast<const char*>(items.data());
        bytes_.insert(bytes_.end(), raw, raw + items.size() * sizeof(T));
        views_.push_back(std::move(view));
        return static_cast<int>(views_.size()) - 1;
    }

    // No byteOffset is written, so an accessor starts where its view does. Pass min and max
    // together: max is dropped if min is empty.
    int Accessor(int view, int componentType, std::size_t count, const char* type, bool normalised = false,
                 boost::json::array min = {}, boost::json::array max = {}) {
        boost::json::object accessor{
            {"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}};
        if (normalised) accessor["normalized"] = true;
        if (!min.empty()) accessor["min"] = std::move(min), accessor["max"] = std::move(max);
        accessors_.push_back(std::move(accessor));
        return static_cast<int>(accessors_.size()) - 1;
    }

    // Pads the tail as well, so call it after the last View; a length read from it earlier would
    // be stale.
    const std::string& Bytes() {
        Align();
        return bytes_;
    }
    boost::json::array& Views() { return views_; }
    boost::json::array& Accessors() { return accessors_; }

private:
    void Align() {
        while (bytes_.size() % 4) bytes_.push_back('\0');
    }

    std::string bytes_;
    boost::json::array views_, accessors_;
};

// Low byte first, whatever the host: 20 becomes 14 00 00 00 in hex.
void Put32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string WriteSkinnedGlb(const Engine::MeshData& mesh, const Engine::Skeleton& skeleton,
                            const std::vector<Engine::AnimationClip>& clips, const std::string& name) {
    skeleton.Check();
    if (mesh.indices.empty()) throw std::invalid_argument("a model needs at least one triangle");
    Buffers buffers;

    std::vector<glm::vec3> positions, normals;
    std::vector<glm::u8vec4> colours, joints, weights;
    // lowest() is the most negative float; min() would be the smallest positive one and give a
    // wrong top for a mesh wholly below zero.
    glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Engine::Vertex& v : mesh.vertices) {
        positions.push_back(v.position);
        normals.push_back(v.normal);
        colours.push_back(v.colour);
        joints.push_back(v.joints);
        weights.push_back(v.weights);
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    const std::size_t count = mesh.vertices.size();
    // Braced lists are evaluated left to right, so positions get view and accessor 0 and weights
    // get 4; the indices then take 5 and the inverse binds 6. glTF demands min and max for
    // POSITION. Colours and weights are normalised, so that a byte of 255 reads as 1.0, while
    // joint bytes stay whole numbers because they index the skin's joint list.
    boost::json::object attributes{
        {"POSITION", buffers.Accessor(buffers.View(positions, kArrayBuffer), kFloat, count, "VEC3", false,
                                      {low.x, low.y, low.z}, {high.x, high.y, high.z})},
        {"NORMAL", buffers.Accessor(buffers.View(normals, kArrayBuffer), kFloat, count, "VEC3")},
        {"COLOR_0", buffers.Accessor(buffers.View(colours, kArrayBuffer), kUnsignedByte, count, "VEC4", true)},
        {"JOINTS_0", buffers.Accessor(buffers.View(joints, kArrayBuffer), kUnsignedByte, count, "VEC4")},
        {"WEIGHTS_0", buffers.Accessor(buffers.View(weights, kArrayBuffer), kUnsignedByte, count, "VEC4", true)},
    };
    // Our meshes are wound for the engine's left-handed world; in glTF's right-handed one the same faces
    // turn the other way round.
    std::vector<std::uint32_t> wound(mesh.indices);
    for (std::size_t t = 0; t + 2 < wound.size(); t += 3) std::swap(wound[t + 1], wound[t + 2]);
    const int indices =
        buffers.Accessor(buffers.View(wound, kElementArrayBuffer), kUnsignedInt, mesh.indices.size(), "SCALAR");

    // Node 0 holds the mesh; the joints follow as nodes 1.., the root joint a scene node of its own.
    boost::json::array nodes;
    nodes.push_back(boost::json::object{{"name", name}, {"mesh", 0}, {"skin", 0}});
    boost::json::array jointNodes;
    for (std::size_t j = 0; j < skeleton.Size(); ++j) {
        const Engine::JointPose& rest = skeleton.rest[j];
        // glTF wants a quaternion as x, y, z, w, though glm's constructor takes w first.
        boost::json::object node{{"name", skeleton.names[j]},
                                 {"translation", {rest.translation.x, rest.translation.y, rest.translation.z}},
                                 {"rotation", {rest.rotation.x, rest.rotation.y, rest.rotation.z, rest.rotation.w}},
                                 {"scale", {rest.scale.x, rest.scale.y, rest.scale.z}}};
        // The skeleton stores parents but glTF lists children, so the whole skeleton is searched
        // for joints that name j. An empty list is left out, as glTF forbids one.
        boost::json::array children;
        for (std::size_t c = 0; c < skeleton.Size(); ++c)
            if (skeleton.parents[c] == static_cast<int>(j)) children.push_back(c + 1);
        if (!children.empty()) node["children"] = std::move(children);
        nodes.push_back(std::move(node));
        // Kept in skeleton order, since a vertex's joint bytes and the inverse bind matrices both
        // count through this list.
        jointNodes.push_back(j + 1);
    }
    boost::json::array sceneNodes{0};
    for (std::size_t j = 0; j < skeleton.Size(); ++j)
        if (skeleton.parents[j] < 0) sceneNodes.push_back(j + 1);

    const int inverseBinds = buffers.Accessor(buffers.View(skeleton.inverseBind, 0), kFloat, skeleton.Size(), "MAT4");

    boost::json::array animations;
    for (const Engine::AnimationClip& clip : clips) {
        boost::json::array samplers, channels;
        for (const Engine::AnimationChannel& channel : clip.channels) {
            if (channel.times.empty() || channel.times.size() != channel.values.size())
                throw std::invalid_argument("clip '" + clip.name + "' has a channel whose keys and values differ");
            // Joint -1 would otherwise become node 0, the mesh's own node.
            if (channel.joint < 0 || channel.joint >= static_cast<int>(skeleton.Size()))
                throw std::invalid_argument("clip '" + clip.name + "' moves a joint the skeleton lacks");
            const bool rotation = channel.path == Engine::ChannelPath::Rotation;
            // Packed without gaps: two translation keys give 6 floats, read back as 2 VEC3.
            std::vector<float> values;
            for (const glm::vec4& v : channel.values) {
                values.insert(values.end(), {v.x, v.y, v.z});
                if (rotation) values.push_back(v.w);
            }
            // The first and last times serve as min and max, so the times must ascend.
            const int input = buffers.Accessor(buffers.View(channel.times, 0), kFloat, channel.times.size(), "SCALAR",
                                               false, {channel.times.front()}, {channel.times.back()});
            const int output =
                buffers.Accessor(buffers.View(values, 0), kFloat, channel.times.size(), rotation ? "VEC4" : "VEC3");
            samplers.push_back(
                {{"input", input}, {"output", output}, {"interpolation", channel.step ? "STEP" : "LINEAR"}});
            const char* path = rotation                                     ? "rotation"
                               : channel.path == Engine::ChannelPath::Scale ? "scale"
                                                                            : "translation";
            channels.push_back(
                {{"sampler", samplers.size() - 1}, {"target", {{"node", channel.joint + 1}, {"path", path}}}});
        }
        animations.push_back(
            {{"name", clip.name}, {"samplers", std::move(samplers)}, {"channels", std::move(channels)}});
    }

    const std::string& bin = buffers.Bytes();
    // Three opening braces make an array holding one object, two make an object. The skin's
    // skeleton is node 1, so joint 0 must be the root.
    boost::json::object document{
        {"asset", {{"version", "2.0"}, {"generator", "fracas-content"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", std::move(sceneNodes)}}}},
        {"nodes", std::move(nodes)},
        {"meshes", {{{"name", name}, {"primitives", {{{"attributes", std::move(attributes)}, {"indices", indices}}}}}}},
        {"skins", {{{"joints", std::move(jointNodes)}, {"inverseBindMatrices", inverseBinds}, {"skeleton", 1}}}},
        {"buffers", {{{"byteLength", bin.size()}}}},
        {"bufferViews", std::move(buffers.Views())},
        {"accessors", std::move(buffers.Accessors())},
    };
    if (!animations.empty()) document["animations"] = std::move(animations);

    // Spaces pad the JSON because a parser skips them; zero bytes would not be valid there.
    std::string json = boost::json::serialize(document);
    while (json.size() % 4) json.push_back(' ');
    std::string out = "glTF";
    Put32(out, 2);
    // 12 bytes for the header and 8 for each chunk's length and type: 1200 bytes of JSON and 4000
    // of binary give 5228.
    Put32(out, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
    Put32(out, static_cast<std::uint32_t>(json.size()));
    out += "JSON";
    out += json;
    Put32(out, static_cast<std::uint32_t>(bin.size()));
    // The length is given because the chunk's name ends in a zero byte, at which += would stop.
    out.append("BIN\0", 4);
    out += bin;
    return out;
}

}  // namespace Content
