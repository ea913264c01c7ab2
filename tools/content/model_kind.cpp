/*
 * Turns a YAML list of parts into one skinned mesh and writes it as a .glb, or passes on a
 * ready-made .glb once the loader accepts it. A part starts as a shape near the origin, and a
 * matrix then scales, turns and moves it, so Shape and ShapeScale must agree on which proportions
 * the vertices already have. Mistakes gather in the caller's list with the YAML node at fault, and
 * a model with mistakes gives no output. The rig is checked before the parts, but becomes a
 * skeleton only once the mesh has passed.
 */
#include "tools/content/model_kind.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/render/model_loader.h"
#include "tools/content/glb_writer.h"
#include "tools/content/model_shapes.h"

namespace Content {

namespace {

glm::vec3 Vec(const std::array<float, 3>& a) { return {a[0], a[1], a[2]}; }

// The node of a part's field for a message, or the part itself when the field is left out.
YAML::Node FieldNode(const YAML::Node& yaml, std::size_t part, const char* field) {
    // The node is const, so looking up a missing key gives an undefined node and adds nothing to
    // the document.
    const YAML::Node parts = yaml["parts"];
    if (!parts || !parts.IsSequence() || part >= parts.size()) return yaml;
    const YAML::Node node = parts[part];
    if (node.IsMap() && node[field]) return node[field];
    return node;
}

// The part's own shape, before it is placed: centred on the origin.
Engine::MeshData Shape(const ModelPart& part) {
    // This test has to come first, because the capsule and the cylinder divide by size.x.
    const glm::vec3 size = Vec(part.size);
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) throw std::invalid_argument("a size must be positive");
    auto detail = [&](int fallback) { return part.detail > 0 ? part.detail : fallback; };
    switch (part.shape) {
        case ModelShape::box:
            return Engine::MeshData::RoundedBox(size, part.round, detail(1));
        case ModelShape::sphere:
            return Engine::MeshData::Sphere(0.5f, detail(8));
        case ModelShape::capsule:
            if (size.y < size.x)
                throw std::invalid_argument("a capsule is at least as tall as it is wide (use a sphere)");
            // Width is scaled in later, so the height goes in as a ratio: a size of 2 by 6 gives
            // radius 0.5 and height 3, and scaling by 2 makes that radius 1 and height 6 with the
            // caps still round.
            return Engine::MeshData::Capsule(0.5f, size.y / size.x, detail(6));
        case ModelShape::cylinder:
            // The bevel is divided by the width for the same reason: 0.1 on a width of 2 goes in
            // as 0.05 and is scaled back to 0.1.
            return BevelledCylinder(0.5f, size.y / size.x, part.round / size.x, detail(8));
        case ModelShape::lathe:
            return Lathe(part.profile, detail(8));
        case ModelShape::extrude:
            return Extrude(part.profile, 1.0f);
    }
    throw std::invalid_argument("unknown shape");
}

// What scales the unit shape to the part's size; a box and an extrusion's outline already have theirs.
glm::vec3 ShapeScale(const ModelPart& part) {
    const glm::vec3 size = Vec(part.size);
    switch (part.shape) {
        case ModelShape::box:
            return glm::vec3(1.0f);
        case ModelShape::sphere:
            return size;
        case ModelShape::capsule:
        case ModelShape::cylinder:
            // The y scale is the width, not size.y, because the unit shape's height is already
            // size.y / size.x; size.y here would count the height twice.
            return {size.x, size.x, size.z};
        case ModelShape::lathe:
        case ModelShape::extrude:
            return size;
    }
    return glm::vec3(1.0f);
}

}  // namespace

// Mistakes are added to the list and the work goes on, so one run can report the rig and several
// parts. A faulty part is left out at its first mistake, which makes the returned mesh incomplete;
// the caller must look at the errors before using it.
Engine::MeshData BuildModelMesh(const ModelFile& model, const YAML::Node& yaml, const YamlReader& reader,
                                std::vector<ContentError>& errors) {
    Engine::MeshData mesh;
    const RigMeasures& rig = model.rig;
    if (rig.hip <= 0 || rig.neck <= rig.hip || rig.shoulder <= 0 || rig.hipWidth < 0 || std::abs(rig.lean) > 45) {
        errors.push_back(reader.Error(yaml["rig"] ? yaml["rig"] : yaml,
                                      "the rig needs 0 < hip < neck, a positive shoulder, hipWidth of 0 or more and a "
                                      "lean within 45 degrees"));
    }
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        const ModelPart& part = model.parts[i];
        glm::u8vec4 colour{255, 255, 255, 255};
        if (part.colour.empty()) {
            errors.push_back(reader.Error(FieldNode(yaml, i, "colour"), "a part needs a colour"));
            continue;
        }
        // Palette names are tried before hex text, so a palette entry wins if both would match.
        // Alpha is 255 either way.
        if (auto named = model.palette.find(part.colour); named != model.palette.end()) {
            colour = {named->second.r, named->second.g, named->second.b, 255};
        } else if (auto hex = Engine::ThemeColor::FromText(part.colour)) {
            colour = {hex->r, hex->g, hex->b, 255};
        } else {
            std::string names;
            for (const auto& [name, value] : model.palette) names += (names.empty() ? "" : ", ") + name;
            errors.push_back(
                reader.Error(FieldNode(yaml, i, "colour"),
                             fmt::format("unknown colour '{}'; expected a palette name ({}) or \"#RRGGBB\"",
                                         part.colour, names.empty() ? "the palette is empty" : names)));
            continue;
        }
        if (part.detail < 0 || part.detail > 64) {
            errors.push_back(
                reader.Error(FieldNode(yaml, i, "detail"), "detail runs from 1 to 64 (0 or none for the shape's own)"));
            continue;
        }
        const bool profiled = part.shape == ModelShape::lathe || part.shape == ModelShape::extrude;
        // Both sides must agree: a lathe without a profile fails (true against false), and so does
        // a box with one (false against true).
        if (profiled != !part.profile.empty()) {
            errors.push_back(
                reader.Error(FieldNode(yaml, i, "profile"), profiled ? "a lathe or an extrusion needs a profile"
                                                                     : "only a lathe or an extrusion takes a profile"));
            continue;
        }
        Engine::MeshData shape;
        try {
            shape = Shape(part);
        } catch (const std::exception& e) {
            const char* field = profiled ? "profile" : "size";
            errors.push_back(reader.Error(FieldNode(yaml, i, field), e.what()));
            continue;
        }
        // The matrices apply from right to left: scale, turn, move. For a sphere of size 2 at (0,
        // 1, 0), turned 90 degrees about z, the point (0.5, 0, 0) goes to (1, 0, 0), then (0, 1,
        // 0), then (0, 2, 0). In another order the offset itself would be turned or scaled.
        const glm::vec3 turn = glm::radians(Vec(part.turn));
        const glm::mat4 place = glm::translate(glm::mat4(1.0f), Vec(part.at)) * glm::mat4_cast(glm::quat(turn)) *
                                glm::scale(glm::mat4(1.0f), ShapeScale(part));
        // Gives the whole shape to one joint at full weight, so the part moves rigidly with it.
        // The joints are written into the shared shape, so each call must set them again before it
        // appends.
        auto add = [&](RigJoint joint, const glm::mat4& transform) {
            for (Engine::Vertex& v : shape.vertices) {
                v.joints = {static_cast<std::uint8_t>(joint), 0, 0, 0};
                v.weights = {255, 0, 0, 0};
            }
            mesh.Append(shape, transform, colour);
        };
        add(part.joint, place);
        // The flip stands leftmost and so acts after placing: it reflects across the plane x = 0,
        // and a part at x = 0.4 gets its twin at -0.4 on the mirrored joint.
        if (part.mirror) add(Mirror(part.joint), glm::scale(glm::mat4(1.0f), {-1, 1, 1}) * place);
    }
    // The poles of spheres and capsules close with triangles of no area; they cost a draw but show nothing.
    std::vector<std::uint32_t> kept;
    // The cross product's length is twice the triangle's area. Only indices are dropped; the
    // vertices stay where they are, so the indices that are kept remain valid.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[t]].position, b = mesh.vertices[mesh.indices[t + 1]].position,
                        c = mesh.vertices[mesh.indices[t + 2]].position;
        if (glm::length(glm::cross(b - a, c - a)) > 1e-9f)
            kept.insert(kept.end(), {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]});
    }
    mesh.indices = std::move(kept);
    // Asked only when there are no other errors, since a skipped part can also leave the mesh
    // empty.
    if (errors.empty() && mesh.indices.empty()) errors.push_back(reader.Error(yaml, "a model needs at least one part"));
    return mesh;
}

ContentKind ModelKind() {
    ContentKind kind;
    kind.name = "model";
    kind.match = "models/";
    kind.what = "model from parts on the hero rig, or a ready-made .glb";
    kind.build = [](const Source& source, std::vector<ContentError>& errors) -> std::vector<Output> {
        if (source.path.ends_with(".glb")) {
            // Used as it is, once the game's own loader has read it.
            try {
                // The decoded model is thrown away; only whether decoding throws matters. The file
                // then ships byte for byte, without passing the triangle budget below.
                const std::vector<std::uint8_t> bytes(source.text.begin(), source.text.end());
                Engine::DecodeSkinnedModel(bytes, source.shown);
            } catch (const std::exception& e) {
                errors.emplace_back(SourcePlace{source.shown}, e.what());
                return {};
            }
            return {Output{source.path, source.text}};
        }
        if (!source.yaml) {
            errors.emplace_back(SourcePlace{source.shown}, "expected a model as YAML (.yaml) or a ready-made .glb");
            return {};
        }
        YamlReader reader(source.shown);
        ModelFile model;
        reader.ReadRecord(*source.yaml, model, kKindKey);
        errors.insert(errors.end(), reader.Errors().begin(), reader.Errors().end());
        if (reader.Failed()) return {};
        // The list belongs to the caller and may already hold entries, so its growth tells whether
        // the mesh failed.
        const std::size_t before = errors.size();
        Engine::MeshData mesh = BuildModelMesh(model, *source.yaml, reader, errors);
        if (errors.size() != before) return {};
        // Counted after mirroring and after the empty triangles are gone, so a mirrored part costs
        // its triangles twice.
        if (mesh.TriangleCount() > kHeroTriangleBudget) {
            errors.push_back(reader.Error((*source.yaml)["parts"],
                                          fmt::format("the model has {} triangles, over the budget of {} for a hero; "
                                                      "lower some parts' detail or merge parts",
                                                      mesh.TriangleCount(), kHeroTriangleBudget)));
            return {};
        }
        std::string name = ReplaceExtension(source.path, "");
        // "models/a/knight" becomes "knight". Without a slash, rfind gives npos, adding 1 wraps to
        // 0, and the whole name stays.
        name = name.substr(name.rfind('/') + 1);
        try {
            // The clips are made from the same skeleton that is written, so both follow this
            // model's rig measures.
            const Engine::Skeleton skeleton = HeroSkeleton(model.rig);
            return {Output{ReplaceExtension(source.path, ".glb"),
                           WriteSkinnedGlb(mesh, skeleton, HeroClips(skeleton), name)}};
        } catch (const std::exception& e) {
            errors.push_back(reader.Error((*source.yaml)["rig"] ? (*source.yaml)["rig"] : *source.yaml, e.what()));
            return {};
        }
    };
    return kind;
}

}  // namespace Content
