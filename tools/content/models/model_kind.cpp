/*
 * Turns one source under models/ into a skinned .glb and, for some paths, a portrait PNG. The
 * build function set up by ModelKind passes a ready .glb through, while YAML is read into a
 * ModelFile and goes to BuildSkin or BuildModelMesh depending on its file name. BuildSkin runs
 * BuildModelMesh twice, for the hero's parts and for the skin's, and joins the meshes. Mistakes
 * gather in the caller's errors list, whose length before and after a step tells whether the step
 * failed, so one run can report several. The skeleton, clips and portrait are made only after
 * those checks pass.
 */
#include "tools/content/models/model_kind.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/render/model_loader.h"
#include "tools/content/models/glb_writer.h"
#include "tools/content/models/model_shapes.h"
#include "tools/content/models/portrait.h"

namespace Content {

namespace {

glm::vec3 Vec(const std::array<float, 3>& a) { return {a[0], a[1], a[2]}; }

// The node of a part's field for a message, or the part itself when the field is left out.
YAML::Node FieldNode(const YAML::Node& yaml, std::size_t part, const char* field) {
    // The part number counts into the YAML's own list, so it must be the index in ModelFile::parts
    // and not a count of the parts built so far. Without a usable list the whole document stands
    // in as the place.
    const YAML::Node parts = yaml["parts"];
    if (!parts || !parts.IsSequence() || part >= parts.size()) return yaml;
    const YAML::Node node = parts[part];
    // IsMap comes first because yaml-cpp throws when a scalar node is asked for a key.
    if (node.IsMap() && node[field]) return node[field];
    return node;
}

// The part's own shape, before it is placed: centred on the origin.
Engine::MeshData Shape(const ModelPart& part) {
    const glm::vec3 size = Vec(part.size);
    // Checked before the switch because the capsule and cylinder divide by size.x.
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) throw std::invalid_argument("a size must be positive");
    // Zero means the shape's own count. BuildModelMesh has already turned away values outside 0 to
    // 64, but a lathe or cylinder still throws below three sides.
    auto detail = [&](int fallback) { return part.detail > 0 ? part.detail : fallback; };
    switch (part.shape) {
        case ModelShape::box:
            return Engine::MeshData::RoundedBox(size, part.round, detail(1));
        case ModelShape::sphere:
            return Engine::MeshData::Sphere(0.5f, detail(8));
        case ModelShape::capsule:
            if (size.y < size.x)
                throw std::invalid_argument("a capsule is at least as tall as it is wide (use a sphere)");
            return Engine::MeshData::Capsule(0.5f, size.y / size.x, detail(6));
        case ModelShape::cylinder:
            // Built at diameter 1 with height and bevel divided by size.x, because ShapeScale
            // multiplies them back. A size of 0.4, 0.8, 0.4 with round 0.1 gives height 2 and
            // bevel 0.25 here, and 0.8 and 0.1 once scaled by 0.4.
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
            // The height is scaled by x, not y: Shape already put the y to x ratio into the mesh.
            // Using size.y here would count the height twice, and would stretch the round ends and
            // bevels.
            return {size.x, size.x, size.z};
        case ModelShape::lathe:
        case ModelShape::extrude:
            return size;
    }
    return glm::vec3(1.0f);
}

// "ui/portraits/heroes/van_guard.png" for "models/heroes/van_guard.yaml".
// Heroes have portraits, and so do the arenas' medals, which the player details show small; the other props
// of models/props/ (the intro's ship) are only seen in the world.
bool HasPortrait(std::string_view source) {
    // The test is on the path alone, so a skin beside its hero gets a portrait of its own.
    return source.starts_with("models/heroes/") || source.starts_with("models/props/medal_");
}

// Drops the leading "models/" (7 characters) and keeps the folders below it, so
// models/props/medal_a.yaml gives ui/portraits/props/medal_a.png.
std::string PortraitPath(std::string_view source) {
    std::string path = ReplaceExtension(source, ".png");
    if (path.starts_with("models/")) path.erase(0, 7);
    return std::string(kPortraitFolder) + path;
}

}  // namespace

std::string SkinBasePath(std::string_view path) {
    const auto dot = path.rfind('.');
    const auto cut = path.rfind("_skin");
    if (cut == std::string_view::npos || dot == std::string_view::npos || dot <= cut + 5) return {};
    // The cast matters because isdigit is undefined for negative char values, which bytes outside
    // ASCII can be.
    for (std::size_t i = cut + 5; i < dot; ++i)
        if (!std::isdigit(static_cast<unsigned char>(path[i]))) return {};
    return std::string(path.substr(0, cut)) + std::string(path.substr(dot));
}

// A faulty part is reported and skipped while the others go on, so the mesh may be incomplete.
// Callers must compare the length of errors before and after the call, and not use the mesh if it
// grew.
Engine::MeshData BuildModelMesh(const ModelFile& model, const YAML::Node& yaml, const YamlReader& reader,
                                std::vector<ContentError>& errors, const std::vector<std::string>& leaveOut) {
    Engine::MeshData mesh;
    const RigMeasures& rig = model.rig;
    // A bad rig does not stop the build, since the parts' vertices do not depend on it and their
    // mistakes can be reported in the same run.
    if (rig.hip <= 0 || rig.neck <= rig.hip || rig.shoulder <= 0 || rig.hipWidth < 0 || std::abs(rig.lean) > 45) {
        errors.push_back(reader.Error(yaml["rig"] ? yaml["rig"] : yaml,
                                      "the rig needs 0 < hip < neck, a positive shoulder, hipWidth of 0 or more and a "
                                      "lean within 45 degrees"));
    }
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        const ModelPart& part = model.parts[i];
        // Left-out parts are skipped before any check, so their mistakes go unreported. Every part
        // sharing a dropped name goes, and a part without a name cannot be dropped.
        if (!part.name.empty() && std::find(leaveOut.begin(), leaveOut.end(), part.name) != leaveOut.end()) continue;
        glm::u8vec4 colour{255, 255, 255, 255};
        if (part.colour.empty()) {
            errors.push_back(reader.Error(FieldNode(yaml, i, "colour"), "a part needs a colour"));
            continue;
        }
        // The palette is asked first, so a palette entry wins even if its name reads as a hex
        // colour. Alpha is 255 either way.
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
        // True in both wrong cases: a profiled shape with no profile, and any other shape that was
        // given one.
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
            // What Shape throws carries no place in the file, so the field is chosen by the kind
            // of shape.
            const char* field = profiled ? "profile" : "size";
            errors.push_back(reader.Error(FieldNode(yaml, i, field), e.what()));
            continue;
        }
        // glm builds the quaternion from these angles as a turn about x first, then y, then z.
        const glm::vec3 turn = glm::radians(Vec(part.turn));
        // Read from the right: scale, turn, move. Scaling first keeps the size along the part's
        // own axes; after the turn it would skew a tilted part.
        const glm::mat4 place = glm::translate(glm::mat4(1.0f), Vec(part.at)) * glm::mat4_cast(glm::quat(turn)) *
                                glm::scale(glm::mat4(1.0f), ShapeScale(part));
        // Writes the joint into the one shared shape and then appends it, so each call must set
        // the joint before its own Append. A weight of 255 in the first slot and 0 in the rest
        // gives that joint the full hold.
        auto add = [&](RigJoint joint, const glm::mat4& transform) {
            for (Engine::Vertex& v : shape.vertices) {
                v.joints = {static_cast<std::uint8_t>(joint), 0, 0, 0};
                v.weights = {255, 0, 0, 0};
            }
            mesh.Append(shape, transform, colour);
        };
        add(part.joint, place);
        // The flip stands left of place, so it mirrors the part after it has been placed: one at x
        // 0.6 lands at -0.6, with its turn mirrored too. A part on a middle joint is copied as
        // well, staying on the same joint.
        if (part.mirror) add(Mirror(part.joint), glm::scale(glm::mat4(1.0f), {-1, 1, 1}) * place);
    }
    // The poles of spheres and capsules close with triangles of no area; they cost a draw but show nothing.
    std::vector<std::uint32_t> kept;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[t]].position, b = mesh.vertices[mesh.indices[t + 1]].position,
                        c = mesh.vertices[mesh.indices[t + 2]].position;
        // The cross product's length is twice the triangle's area, measured after placing, in
        // model units. Only indices are dropped; the vertices stay, so the remaining indices need
        // no renumbering.
        if (glm::length(glm::cross(b - a, c - a)) > 1e-9f)
            kept.insert(kept.end(), {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]});
    }
    mesh.indices = std::move(kept);
    return mesh;
}

namespace {

// What a model file comes to: its own parts, or, for a skin, the hero's under the skin's palette and changes.
struct ModelMesh {
    Engine::MeshData mesh;
    // For a skin this is the hero's rig, as the skin may not give one.
    RigMeasures rig;
};

bool BuildSkin(const Source& source, const ModelFile& skin, const YamlReader& reader, const std::string& basePath,
               ModelMesh& out, std::vector<ContentError>& errors) {
    const YAML::Node& yaml = *source.yaml;
    // A source without a folder ends in the same message as a hero file that is not there.
    const std::string* baseText = source.folder ? source.folder->Text(basePath) : nullptr;
    if (!baseText) {
        errors.push_back(reader.Error(yaml, fmt::format("a skin is its hero's model in other clothes, and there is no "
                                                        "content/{} for it to start from",
                                                        basePath)));
        return false;
    }
    // Looked up in the YAML because the ModelFile holds default measures whether or not the file
    // had a rig.
    if (yaml["rig"]) {
        errors.push_back(reader.Error(yaml["rig"], "a skin stands on its hero's rig; move the rig to the hero's file"));
        return false;
    }
    const std::string baseShown = source.folder->Shown(basePath);
    YAML::Node baseYaml;
    try {
        baseYaml = YAML::Load(*baseText);
    } catch (const YAML::Exception&) {
        errors.push_back(reader.Error(yaml, "the hero's model " + baseShown + " does not read; mend it first"));
        return false;
    }
    // A reader of its own, so that mistakes found while building the hero's parts point into the
    // hero's file, not the skin's.
    YamlReader baseReader(baseShown);
    ModelFile base;
    baseReader.ReadRecord(baseYaml, base, kKindKey);
    if (baseReader.Failed()) {
        errors.push_back(reader.Error(yaml, "the hero's model " + baseShown + " has mistakes; mend it first"));
        return false;
    }
    for (std::size_t i = 0; i < skin.drop.size(); ++i) {
        const std::string& name = skin.drop[i];
        // An unknown name is reported without stopping, so that all wrong names show at once.
        if (std::none_of(base.parts.begin(), base.parts.end(), [&](const ModelPart& p) { return p.name == name; })) {
            std::string names;
            for (const ModelPart& p : base.parts)
                if (!p.name.empty()) names += (names.empty() ? "" : ", ") + p.name;
            errors.push_back(
                reader.Error(yaml["drop"][i], fmt::format("the hero has no part named '{}'; its named parts: {}", name,
                                                          names.empty() ? "none" : names)));
        }
    }
    // The skin's colours go over the hero's, so that the hero's parts and the skin's share one palette.
    for (const auto& [name, colour] : skin.palette) base.palette[name] = colour;
    ModelFile own = skin;
    // Lets the skin's own parts use the hero's colour names. It has to follow the merge above, or
    // they would miss the skin's colours.
    own.palette = base.palette;
    // Counts only what the two builds add. A wrong drop name is already in the list by now and
    // does not make this function return false; the caller's earlier count stops the build for it.
    const std::size_t before = errors.size();
    out.mesh = BuildModelMesh(base, baseYaml, baseReader, errors, skin.drop);
    // The rig check passes here because own.rig still holds the defaults. The drop list was for
    // the hero's parts, so none is given.
    out.mesh.Append(BuildModelMesh(own, yaml, reader, errors));
    out.rig = base.rig;
    return errors.size() == before;
}

}  // namespace

ContentKind ModelKind() {
    ContentKind kind;
    kind.name = "model";
    kind.match = "models/";
    kind.what = "model from parts on the hero rig, or a ready-made .glb";
    // A skin starts from its hero's file, so a change to a hero builds its skins again.
    kind.dependsOn = {"models/"};
    kind.build = [](const Source& source, std::vector<ContentError>& errors) -> std::vector<Output> {
        if (source.path.ends_with(".glb")) {
            // Used as it is, once the game's own loader has read it.
            try {
                const std::vector<std::uint8_t> bytes(source.text.begin(), source.text.end());
                const Engine::SkinnedModel model = Engine::DecodeSkinnedModel(bytes, source.shown);
                // The file's text goes out unchanged; the decoded model serves as the check and as
                // the portrait's mesh. If either step throws, neither file comes out.
                std::vector<Output> outputs = {Output{source.path, source.text}};
                if (HasPortrait(source.path))
                    outputs.push_back(Output{PortraitPath(source.path), RenderPortraitPng(model.mesh)});
                return outputs;
            } catch (const std::exception& e) {
                errors.emplace_back(SourcePlace{source.shown}, e.what());
                return {};
            }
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
        // Taken after the reader's errors are copied in, so that only mistakes made while building
        // count below.
        const std::size_t before = errors.size();
        ModelMesh built;
        // The file name alone decides whether this is a skin.
        if (const std::string basePath = SkinBasePath(source.path); !basePath.empty()) {
            if (!BuildSkin(source, model, reader, basePath, built, errors)) return {};
        } else {
            if (!model.drop.empty()) {
                errors.push_back(reader.Error((*source.yaml)["drop"],
                                              "only a skin (HERO_skinN.yaml) drops parts, and only its hero's"));
                return {};
            }
            built.mesh = BuildModelMesh(model, *source.yaml, reader, errors);
            built.rig = model.rig;
        }
        // Must come before HeroSkeleton, which would otherwise be handed measures that failed the
        // rig check.
        if (errors.size() != before) return {};
        Engine::MeshData& mesh = built.mesh;
        // Also reached when a skin drops all the hero's parts and adds none.
        if (mesh.indices.empty()) {
            errors.push_back(reader.Error(*source.yaml, "a model needs at least one part"));
            return {};
        }
        // Counts what is left after the empty triangles are gone, mirrored copies included, and
        // for a skin the hero's kept parts and its own together. Exactly 1500 passes.
        if (mesh.TriangleCount() > kHeroTriangleBudget) {
            errors.push_back(reader.Error((*source.yaml)["parts"],
                                          fmt::format("the model has {} triangles, over the budget of {} for a hero; "
                                                      "lower some parts' detail or merge parts",
                                                      mesh.TriangleCount(), kHeroTriangleBudget)));
            return {};
        }
        std::string name = ReplaceExtension(source.path, "");
        // With no slash, rfind gives npos and adding 1 wraps to 0, which keeps the whole name.
        name = name.substr(name.rfind('/') + 1);
        try {
            const Engine::Skeleton skeleton = HeroSkeleton(built.rig);
            std::vector<Output> outputs = {Output{ReplaceExtension(source.path, ".glb"),
                                                  WriteSkinnedGlb(mesh, skeleton, HeroClips(skeleton), name)}};
            if (HasPortrait(source.path)) outputs.push_back(Output{PortraitPath(source.path), RenderPortraitPng(mesh)});
            return outputs;
        } catch (const std::exception& e) {
            // The parts are already known to be good here, so a failure is placed at the rig if
            // the file has one.
            errors.push_back(reader.Error((*source.yaml)["rig"] ? (*source.yaml)["rig"] : *source.yaml, e.what()));
            return {};
        }
    };
    return kind;
}

}  // namespace Content
