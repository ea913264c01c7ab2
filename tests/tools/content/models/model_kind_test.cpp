/*
 * Feeds small YAML tables and finished GLB bytes to the model kind in memory, then decodes the
 * results with the engine's own loader to check rig, clips, colours and winding. BuildModel and
 * BuildSkin turn text into a Source and hand back outputs and errors together; a skin also gets a
 * Folder that holds its hero's table. The tests index the outputs by position, the GLB first and
 * the portrait second. The last two tests call the portrait renderer and the shape builders
 * directly, without a table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/render/model_loader.h"
#include "tools/content/models/model_kind.h"
#include "tools/content/models/model_shapes.h"
#include "tools/content/models/portrait.h"

namespace {

using Content::ContentError;

struct Built {
    std::vector<Content::Output> outputs;
    std::vector<ContentError> errors;
};

// The Source only points at the parsed YAML, so the node has to stay alive until build returns.
// The path goes in twice: outputs are named after the bare one, while errors show the one with
// content/ in front.
Built BuildModel(const std::string& text, const std::string& path = "models/heroes/toy.yaml") {
    const YAML::Node yaml = YAML::Load(text);
    Content::Source source{path, "content/" + path, text, &yaml};
    Built built;
    built.outputs = Content::ModelKind().build(source, built.errors);
    return built;
}

// The signed volume seen from the triangles' winding; the engine's own sphere sets the sign all shapes
// must share, or they are drawn inside out.
float WoundVolume(const Engine::MeshData& mesh) {
    float volume = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                        c = mesh.vertices[mesh.indices[i + 2]].position;
        // Each term is six times the signed volume of the tetrahedron between the origin and one
        // triangle. Over a closed mesh the parts outside the body cancel, so the sum does not
        // depend on where the mesh stands; swapping two corners of a triangle flips its sign.
        volume += glm::dot(a, glm::cross(b, c));
    }
    return volume / 6.0f;
}

// A small hero: a body, a head with an eye, and a weapon.
const char* const kToy = R"(palette: {main: "#E8743B", skin: "#FFD2A8"}
parts:
  - {shape: box, at: [0, 0.8, 0], size: [1, 0.7, 0.6], round: 0.2, colour: main}
  - {shape: sphere, joint: head, at: [0, 1.5, 0], size: [0.9, 0.9, 0.9], colour: skin}
  - {shape: extrude, joint: head, at: [0.2, 1.5, 0.5], size: [0.1, 0.1, 0.05], colour: "#1B1F3B", mirror: true,
     profile: [[0, -1], [1, 0], [0, 1], [-1, 0]]}
  - {shape: cylinder, joint: weapon, at: [-0.6, 0.8, 0.5], turn: [90, 0, 0], size: [0.2, 1, 0.2], colour: main}
)";

TEST(ModelKind, WritesASkinnedModelTheEngineLoadsWithTheRigAndItsClips) {
    Built built = BuildModel(kToy);
    ASSERT_TRUE(built.errors.empty()) << built.errors.front().what();
    ASSERT_EQ(built.outputs.size(), 2u);
    EXPECT_EQ(built.outputs[0].path, "models/heroes/toy.glb");
    EXPECT_EQ(built.outputs[1].path, "ui/portraits/heroes/toy.png");

    const std::string& bytes = built.outputs[0].bytes;
    Engine::SkinnedModel model = Engine::DecodeSkinnedModel({bytes.begin(), bytes.end()}, "toy.glb");
    EXPECT_EQ(model.skeleton.names,
              (std::vector<std::string>{"root", "body", "leg_l", "leg_r", "head", "arm_l", "arm_r", "weapon"}));
    std::vector<std::string> clips;
    for (const auto& clip : model.clips) clips.push_back(clip.name);
    EXPECT_EQ(clips, (std::vector<std::string>{"idle", "run", "attack", "charge", "skill", "skill_blast", "skill_throw",
                                               "skill_guard", "skill_vanish", "skill_power", "skill_summon",
                                               "skill_beam", "skill_dash", "skill_slam", "skill_spin", "skill_swing",
                                               "death", "victory", "defeat"}));

    // Every vertex hangs whole from its part's joint; the head's are the skin colour, and the model faces
    // the camera (towards -z) once in our world.
    const auto head = static_cast<std::size_t>(
        std::find(model.skeleton.names.begin(), model.skeleton.names.end(), "head") - model.skeleton.names.begin());
    int headVertices = 0;
    float front = 0;
    for (const Engine::Vertex& v : model.mesh.vertices) {
        EXPECT_EQ(v.weights, glm::u8vec4(255, 0, 0, 0));
        // The eye hangs from the head joint too, but it is painted #1B1F3B, so joint and colour
        // together pick out the sphere's vertices.
        if (v.joints[0] == head && v.colour == glm::u8vec4(0xFF, 0xD2, 0xA8, 255)) ++headVertices;
        // The weapon is a cylinder 1 tall, centred at z 0.5 and turned 90 degrees about x, so in
        // the table it runs from z 0 to 1. The table's front is +z and the engine's is -z, so the
        // lowest z should come out near -1; head and eye stay short of 0.6.
        front = std::min(front, v.position.z);
    }
    EXPECT_GT(headVertices, 60);  // a whole sphere, not a stray part
    EXPECT_GT(WoundVolume(model.mesh) * WoundVolume(Engine::MeshData::Sphere(0.5f)), 0) << "drawn inside out";
    EXPECT_LT(front, -0.9f) << "the weapon reaches forward, towards the camera";

    // At rest the joint matrices leave the mesh where it was bound; running lifts the whole body.
    const Engine::Pose rest = model.skeleton.rest;
    // A joint matrix takes a vertex out of its bind pose and into the current one, so at rest it
    // should be the identity. An off-centre point with w = 1 shows a stray rotation, scale or
    // translation alike.
    for (const glm::mat4& m : model.skeleton.JointMatrices(rest))
        EXPECT_LT(glm::length(glm::vec3(m * glm::vec4(0.3f, 1.2f, -0.4f, 1.0f)) - glm::vec3(0.3f, 1.2f, -0.4f)), 1e-4f);
    const auto& run = *std::find_if(model.clips.begin(), model.clips.end(), [](auto& c) { return c.name == "run"; });
    EXPECT_GT(run.Sample(model.skeleton, 0.125f)[0].translation.y, 0.1f);
}

// The same toy table is built under two paths, so the path alone decides whether a portrait is
// made. A null portrait in a case means one output, the GLB.
TEST(ModelKind, GivesHeroesAndTheArenasMedalsAPortraitButNotTheOtherProps) {
    struct Case {
        const char* source;
        const char* portrait;
    };
    for (const auto& [source, portrait] : {Case{"models/props/medal_3.yaml", "ui/portraits/props/medal_3.png"},
                                           Case{"models/props/intro_ship.yaml", nullptr}}) {
        Built built = BuildModel(kToy, source);
        ASSERT_TRUE(built.errors.empty()) << built.errors.front().what();
        ASSERT_EQ(built.outputs.size(), portrait ? 2u : 1u) << source;
        if (portrait) {
            EXPECT_EQ(built.outputs[1].path, portrait);
        }
    }
}

TEST(ModelKind, NamesEachMistakeAtItsLineAndColumn) {
    struct Case {
        const char* yaml;
        int line, column;
        const char* says;
    };
    // Lines and columns count from 1. The value cone starts at column 13; a part without a colour
    // is marked at its opening brace, column 5; the budget, which the parts share, at the list
    // itself, column 3. The crossed profile (0,0), (1,1), (1,0), (0,1) is a bow tie whose halves
    // have opposite signs, so its area adds up to 0.
    const Case cases[] = {
        {"palette: {main: \"#FFFFFF\"}\nparts:\n  - {shape: cone, colour: main}\n", 3, 13, "unknown ModelShape 'cone'"},
        {"palette: {main: \"#FFFFFF\"}\nparts:\n  - {shape: box, colour: mian}\n", 3, 26, "unknown colour 'mian'"},
        {"parts:\n  - {shape: box}\n", 2, 5, "a part needs a colour"},
        {"parts:\n  - {shape: lathe, colour: \"#FFFFFF\"}\n", 2, 5, "needs a profile"},
        {"parts:\n  - {shape: box, colour: \"#FFFFFF\", profile: [[0, 1], [1, 1]]}\n", 2, 46, "only a lathe"},
        {"parts:\n  - {shape: box, colour: \"#FFFFFF\", size: [1, -1, 1]}\n", 2, 43, "positive"},
        {"parts:\n  - {shape: capsule, colour: \"#FFFFFF\", size: [1, 0.5, 1]}\n", 2, 47, "at least as tall"},
        {"parts:\n  - {shape: extrude, colour: \"#FFFFFF\",\n     profile: [[0, 0], [1, 1], [1, 0], [0, 1]]}\n", 3, 15,
         "encloses no area"},
        {"parts:\n  - {shape: box, joint: tail, colour: \"#FFFFFF\"}\n", 2, 25, "unknown RigJoint 'tail'"},
        {"parts: []\n", 1, 1, "at least one part"},
        {"rig: {hip: 0.5, neck: 0.4}\nparts:\n  - {shape: box, colour: \"#FFFFFF\"}\n", 1, 6, "0 < hip < neck"},
        {"parts:\n  - {shape: box, colour: \"#FFFFFF\", detail: -2}\n", 2, 45, "detail runs from 1 to 64"},
        {"parts:\n  - {shape: sphere, colour: \"#FFFFFF\", detail: 40}\n", 2, 3, "over the budget of 1500"},
    };
    for (const Case& c : cases) {
        Built built = BuildModel(c.yaml);
        // Exactly one error is asked for, so a mistake must not set off others further on.
        ASSERT_EQ(built.errors.size(), 1u) << c.yaml;
        const ContentError& e = built.errors[0];
        EXPECT_EQ(e.Place().file, "content/models/heroes/toy.yaml");
        EXPECT_EQ(e.Place().line, c.line) << c.yaml << e.what();
        EXPECT_EQ(e.Place().column, c.column) << c.yaml << e.what();
        EXPECT_NE(e.Message().find(c.says), std::string::npos) << e.Message();
        EXPECT_TRUE(built.outputs.empty());
    }
}

TEST(ModelKind, UsesAReadyMadeModelAsItIsAndRefusesABrokenOne) {
    const std::string glb = BuildModel(kToy).outputs.at(0).bytes;
    Content::Source ready{"models/heroes/made.glb", "content/models/heroes/made.glb", glb, nullptr};
    std::vector<ContentError> errors;
    auto outputs = Content::ModelKind().build(ready, errors);
    ASSERT_TRUE(errors.empty());
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[0].path, "models/heroes/made.glb");
    EXPECT_EQ(outputs[0].bytes, glb);
    EXPECT_EQ(outputs[1].path, "ui/portraits/heroes/made.png");

    // The first 100 bytes act as a file cut short. The errors vector is used again, which works
    // because it was just asserted empty: the one error counted below is this file's.
    Content::Source broken{"models/heroes/bad.glb", "content/models/heroes/bad.glb", glb.substr(0, 100), nullptr};
    outputs = Content::ModelKind().build(broken, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Place().file, "content/models/heroes/bad.glb");
    EXPECT_TRUE(outputs.empty());
}

// The other files of a content folder, for a skin that reads its hero's.
class Folder : public Content::ContentFolder {
public:
    explicit Folder(std::map<std::string, std::string> files) : files_(std::move(files)) {
        for (const auto& [path, text] : files_) paths_.push_back(path);
    }
    const std::vector<std::string>& Paths() const override { return paths_; }
    // Hands out a pointer into the map, good for as long as the Folder lives, since nothing
    // changes files_ after construction; null means no such file. The view is copied into a string
    // because the map's default comparison cannot look up a string_view.
    const std::string* Text(std::string_view path) const override {
        auto it = files_.find(std::string(path));
        return it == files_.end() ? nullptr : &it->second;
    }
    std::string Shown(std::string_view path) const override { return "content/" + std::string(path); }

private:
    std::map<std::string, std::string> files_;
    std::vector<std::string> paths_;
};

// Works like BuildModel but also passes the folder by address, so the folder must outlive the
// call. The path decides the role: toy_skin1.yaml is built as a skin of toy.yaml, while the hero's
// own path builds the hero.
Built BuildSkin(const std::string& text, const Folder& folder,
                const std::string& path = "models/heroes/toy_skin1.yaml") {
    const YAML::Node yaml = YAML::Load(text);
    Content::Source source{path, "content/" + path, text, &yaml, &folder};
    Built built;
    built.outputs = Content::ModelKind().build(source, built.errors);
    return built;
}

std::set<std::array<int, 3>> Colours(const Built& built) {
    const std::string& bytes = built.outputs.at(0).bytes;
    std::set<std::array<int, 3>> colours;
    // The loop binds to a member of the returned model, which keeps the whole temporary alive
    // until the loop ends.
    for (const Engine::Vertex& v : Engine::DecodeSkinnedModel({bytes.begin(), bytes.end()}, "m.glb").mesh.vertices)
        colours.insert({v.colour.r, v.colour.g, v.colour.b});
    return colours;
}

// A hero whose parts a skin can name.
const char* const kNamedToy = R"(palette: {main: "#E8743B", skin: "#FFD2A8"}
rig: {shoulder: 0.5}
parts:
  - {shape: box, at: [0, 0.8, 0], size: [1, 0.7, 0.6], round: 0.2, colour: main}
  - {shape: sphere, joint: head, at: [0, 1.5, 0], size: [0.9, 0.9, 0.9], colour: skin}
  - {name: hat, shape: cylinder, joint: head, at: [0, 2, 0], size: [0.8, 0.2, 0.8], colour: main}
)";

TEST(ModelKind, BuildsASkinAsItsHeroRepaintedWithPartsDroppedAndAdded) {
    const Folder folder(std::map<std::string, std::string>{{"models/heroes/toy.yaml", kNamedToy}});
    const Built hero = BuildSkin(kNamedToy, folder, "models/heroes/toy.yaml");
    ASSERT_TRUE(hero.errors.empty()) << hero.errors.front().what();
    // The skin's main replaces the hero's, but its palette has no entry called skin, so that
    // colour has to come from the hero. The hat can be dropped because the hero's table gives that
    // part a name.
    const Built skin = BuildSkin(R"(palette: {main: "#38B6FF", crest: "#FFC531"}
drop: [hat]
parts:
  - {shape: sphere, joint: head, at: [0, 2, 0], size: [0.3, 0.3, 0.3], colour: crest}
)",
                                 folder);
    ASSERT_TRUE(skin.errors.empty()) << skin.errors.front().what();
    ASSERT_EQ(skin.outputs.size(), 2u);
    EXPECT_EQ(skin.outputs[0].path, "models/heroes/toy_skin1.glb");
    EXPECT_EQ(skin.outputs[1].path, "ui/portraits/heroes/toy_skin1.png");
    // The hero's body takes the skin's colour, the face keeps the hero's, and the crest is the skin's own.
    EXPECT_EQ(Colours(skin),
              (std::set<std::array<int, 3>>{{0x38, 0xB6, 0xFF}, {0xFF, 0xD2, 0xA8}, {0xFF, 0xC5, 0x31}}));
    EXPECT_EQ(Colours(hero), (std::set<std::array<int, 3>>{{0xE8, 0x74, 0x3B}, {0xFF, 0xD2, 0xA8}}));
    const auto glb = [](const Built& b) {
        const std::string& bytes = b.outputs[0].bytes;
        return Engine::DecodeSkinnedModel({bytes.begin(), bytes.end()}, "m.glb");
    };
    // The hero sets shoulder to 0.5 and the skin's table has no rig, so equal inverse bind
    // matrices mean that the skin took over the hero's.
    EXPECT_EQ(glb(skin).skeleton.inverseBind, glb(hero).skeleton.inverseBind) << "the skin stands on the hero's rig";
}

TEST(ModelKind, RefusesASkinWithoutItsHeroOrNamingPartsItHasNot) {
    const Folder folder(std::map<std::string, std::string>{{"models/heroes/toy.yaml", kNamedToy}});
    struct Case {
        const char* path;
        const char* yaml;
        const char* says;
    };
    // Each case breaks one rule: the hero's table must be in the folder, a dropped name must exist
    // there, a skin brings no rig of its own, and drop is refused under a hero's path. In the
    // second, hat is a real part, so the single error is about cape.
    for (const Case& c : {
             Case{"models/heroes/nobody_skin1.yaml", "palette: {main: \"#38B6FF\"}\n",
                  "no content/models/heroes/nobody.yaml"},
             Case{"models/heroes/toy_skin1.yaml", "drop: [hat, cape]\n", "no part named 'cape'; its named parts: hat"},
             Case{"models/heroes/toy_skin1.yaml", "rig: {shoulder: 0.6}\n", "stands on its hero's rig"},
             Case{"models/heroes/toy.yaml", "drop: [hat]\nparts: [{shape: sphere, colour: \"#FFFFFF\"}]\n",
                  "only a skin"},
         }) {
        const Built built = BuildSkin(c.yaml, folder, c.path);
        ASSERT_EQ(built.errors.size(), 1u) << c.yaml;
        EXPECT_NE(built.errors[0].Message().find(c.says), std::string::npos) << built.errors[0].Message();
        EXPECT_TRUE(built.outputs.empty());
    }
    // The ending is cut only where digits follow _skin: van_guard_skin12 leads to van_guard, whose
    // own underscore stays, while van_guard_skinny is not taken for a skin.
    EXPECT_EQ(Content::SkinBasePath("models/heroes/van_guard_skin12.yaml"), "models/heroes/van_guard.yaml");
    EXPECT_EQ(Content::SkinBasePath("models/heroes/van_guard_skinny.yaml"), "");
    EXPECT_EQ(Content::SkinBasePath("models/heroes/van_guard.yaml"), "");
}

// A portrait is the figure, outlined in ink and lit in two bands, filling the square on a clear ground.
TEST(Portrait, DrawsTheOutlinedFigureFillingTheSquare) {
    Engine::MeshData mesh;
    mesh.Append(Engine::MeshData::RoundedBox({1, 2, 1}, 0.2f, 2), glm::mat4(1.0f), {232, 116, 59, 255});
    const Engine::Image image = Content::RenderPortrait(mesh, 64);
    ASSERT_EQ(image.width, 64);
    EXPECT_EQ(image.At(1, 1).a, 0) << "the corners stay clear";
    EXPECT_EQ(image.At(32, 32).a, 255);
    // topRow and bottomRow start at the wrong ends, 64 and 0, so an image without a solid pixel
    // fails both row checks.
    int ink = 0, lit = 0, shaded = 0, topRow = 64, bottomRow = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const glm::u8vec4 p = image.At(x, y);
            if (p.a < 250) continue;
            topRow = std::min(topRow, y);
            bottomRow = std::max(bottomRow, y);
            // Ink is matched exactly, lit is the paint's red and green unchanged, and shaded is a
            // darker red from 121 to 231. Ink's red is 27, so an outline pixel cannot be counted
            // as shade.
            if (p.r == 0x1B && p.g == 0x1F && p.b == 0x3B)
                ++ink;
            else if (p.r == 232 && p.g == 116)
                ++lit;
            else if (p.r < 232 && p.r > 120)
                ++shaded;
        }
    EXPECT_GT(ink, 40);
    EXPECT_GT(lit, 100);
    EXPECT_GT(shaded, 100) << "the side away from the light is in the shaded band";
    EXPECT_LT(topRow, 8);
    EXPECT_GT(bottomRow, 50);
    EXPECT_THROW(Content::RenderPortrait(Engine::MeshData{}, 64), std::invalid_argument);
    const std::string png = Content::RenderPortraitPng(mesh, 64);
    EXPECT_EQ(Engine::DecodeImage(png.data(), png.size(), "p.png").At(32, 32), image.At(32, 32));
}

TEST(ModelShapes, AreClosedWoundLikeTheEnginesShapesWithNormalsOutward) {
    const float sphere = WoundVolume(Engine::MeshData::Sphere(0.5f, 16));
    // The extrusion's outline here runs clockwise and the notched one below anticlockwise, so
    // Extrude has to reach the same winding from either order.
    const std::vector<std::pair<const char*, Engine::MeshData>> shapes = {
        {"lathe", Content::Lathe({{0, 0}, {0.5f, 0}, {0.5f, 1}, {0, 1}}, 16)},
        {"bevelled cylinder", Content::BevelledCylinder(0.5f, 1, 0.1f, 16)},
        {"clockwise extrusion", Content::Extrude({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 0.5f)},
    };
    for (const auto& [name, mesh] : shapes) {
        const float volume = WoundVolume(mesh);
        EXPECT_GT(volume * sphere, 0) << name << " is wound inside out";
        // The mean of the vertices lies inside each of these shapes, and as they are convex, an
        // outward normal cannot point back towards it. The small negative limit leaves room for
        // rounding.
        glm::vec3 centre(0);
        for (const auto& v : mesh.vertices) centre += v.position;
        centre /= static_cast<float>(mesh.vertices.size());
        for (const auto& v : mesh.vertices)
            EXPECT_GT(glm::dot(v.normal, v.position - centre), -1e-4f) << name << " has a normal pointing in";
    }
    // A notched outline is cut into ears around its reflex corner and keeps its area.
    const Engine::MeshData notched = Content::Extrude({{0, 0}, {1, 0}, {1, 1}, {0.5f, 0.3f}, {0, 1}}, 0.5f);
    EXPECT_GT(WoundVolume(notched) * sphere, 0);
    // The notch takes a triangle of base 1 and height 0.7 out of the unit square, 0.35, which
    // leaves 0.65; at a depth of 0.5 the volume is 0.325.
    EXPECT_NEAR(std::abs(WoundVolume(notched)), (1.0f - 0.35f) * 0.5f, 1e-4f);
    EXPECT_NEAR(std::abs(WoundVolume(Content::Extrude({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, 0.5f))), 1.0f, 1e-4f);
    // With 64 sides the base is 32 * sin(360 / 64 degrees), about 3.1365, which falls 0.005 short
    // of pi and inside the tolerance. With 16 sides it would be about 3.06 and fail.
    EXPECT_NEAR(std::abs(WoundVolume(Content::Lathe({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 64))), 3.1416f, 0.01f);
}

}  // namespace
