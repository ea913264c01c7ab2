/*
 * Checks joint hierarchies, animation clips and glTF skins, first as plain matrix arithmetic and
 * then on a rendered picture. A clip is sampled into a pose, the skeleton turns the pose into one
 * matrix per joint, and a vertex goes through the matrix of the joint it is bound to. The loader
 * test runs that whole path on an embedded model and then hands the same matrices to the renderer,
 * so that the arithmetic and the drawing must agree.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/platform/device.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/model_loader.h"
#include "platform/engine/render/render_error.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/skeleton.h"

namespace Engine {
namespace {

// An arm: a root at the origin and a tip one unit up, bound where it stands.
Skeleton Arm() {
    Skeleton arm;
    arm.parents = {-1, 0};
    arm.rest = {JointPose{}, JointPose{.translation = {0, 1, 0}}};
    // Each inverse bind matrix undoes its joint's rest placement in model space. The tip stands at
    // y = 1, so its matrix shifts by -1; the rest pose then cancels out and leaves vertices where
    // they were modelled.
    arm.inverseBind = {glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), {0, -1, 0})};
    return arm;
}

// The 1 in w makes the matrix's translation count; with 0 only its rotation and scale would.
glm::vec3 Apply(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

TEST(Skeleton, ChildJointsFollowTheirParents) {
    Skeleton arm = Arm();
    EXPECT_NO_THROW(arm.Check());
    glm::vec3 hand{0, 2, 0};                                       // bound to the tip
    EXPECT_EQ(Apply(arm.JointMatrices(arm.rest)[1], hand), hand);  // the rest pose moves nothing
    Pose bent = arm.rest;
    // The inverse bind takes the hand from (0, 2, 0) to (0, 1, 0), the tip's own translation lifts
    // it back to (0, 2, 0), and the root's quarter turn about z carries it to (-2, 0, 0).
    bent[0].rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));  // the root turns, the tip goes along
    glm::vec3 moved = Apply(arm.JointMatrices(bent)[1], hand);
    EXPECT_NEAR(moved.x, -2, 1e-5);
    EXPECT_NEAR(moved.y, 0, 1e-5);
    // A pose must have an entry for each joint; one entry for two joints is refused.
    EXPECT_THROW(arm.JointMatrices({JointPose{}}), RenderError);
    // Here joint 0 names joint 1 as its parent. Parents have to come before their children, so
    // Check refuses this order.
    arm.parents = {1, -1};
    EXPECT_THROW(arm.Check(), RenderError);
}

TEST(Skeleton, ClipsBlendBetweenKeysAndWrap) {
    Skeleton arm = Arm();
    // Joint 1 slides from x = 0 to x = 4 over the two seconds. Joint 0's scale is a step channel,
    // which jumps from 1 to 3 at its second key instead of blending.
    AnimationClip wave{.duration = 2,
                       .channels = {{.joint = 1, .times = {0, 2}, .values = {{0, 1, 0, 0}, {4, 1, 0, 0}}},
                                    {.joint = 0,
                                     .path = ChannelPath::Scale,
                                     .times = {0, 1},
                                     .values = {{1, 1, 1, 0}, {3, 3, 3, 0}},
                                     .step = true}}};
    Pose half = wave.Sample(arm, 1.0f);
    EXPECT_NEAR(half[1].translation.x, 2, 1e-5);
    EXPECT_EQ(half[0].scale, glm::vec3(3));                                // a step channel holds its key
    // 2.5 s wraps to 0.5 s, a quarter of the way between the keys: 0.25 * 4 = 1. The false on the
    // next line turns wrapping off, which leaves the last key's 4.
    EXPECT_NEAR(wave.Sample(arm, 2.5f)[1].translation.x, 1, 1e-5);         // wrapped
    EXPECT_NEAR(wave.Sample(arm, 2.5f, false)[1].translation.x, 4, 1e-5);  // held at the end
}

// A one-triangle model with its buffer embedded, so the test needs no other file. The skin lists
// its joints as [1, 0], child before parent, to force the loader to reorder them.
constexpr const char* kSkinned =
    R"json({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0, 2]}], "nodes": [{"name": "root", "children": [1]}, {"name": "tip", "translation": [0, 1, 0]}, {"mesh": 0, "skin": 0}], "skins": [{"joints": [1, 0], "inverseBindMatrices": 3}], "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "JOINTS_0": 1, "WEIGHTS_0": 2}}]}], "animations": [{"name": "slide", "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}}], "samplers": [{"input": 4, "output": 5}]}], "buffers": [{"byteLength": 256, "uri": "data:application/octet-stream;base64,AAAAAAAAgD8AAAAAAACAPwAAgD8AAAAAAAAAAAAAAEAAAAAAAAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAAAAAAIA/AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAAAAAAIA/AAAAAAAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAgL8AAAAAAACAPwAAgD8AAAAAAAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAAAAAAIA/AAAAAAAAAAAAAAAAAAAAAAAAgD8AAAAAAACAPwAAAAAAAIA/AAAAAAAAAEAAAIA/AAAAAA=="}], "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 12}, {"buffer": 0, "byteOffset": 48, "byteLength": 48}, {"buffer": 0, "byteOffset": 96, "byteLength": 128}, {"buffer": 0, "byteOffset": 224, "byteLength": 8}, {"buffer": 0, "byteOffset": 232, "byteLength": 24}], "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 1, 0], "max": [1, 2, 0]}, {"bufferView": 1, "componentType": 5121, "count": 3, "type": "VEC4"}, {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC4"}, {"bufferView": 3, "componentType": 5126, "count": 2, "type": "MAT4"}, {"bufferView": 4, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [1]}, {"bufferView": 5, "componentType": 5126, "count": 2, "type": "VEC3"}]})json";

TEST(Skeleton, LoadsASkinAndItsAnimationFromGltf) {
    std::string text = kSkinned;
    SkinnedModel model = DecodeSkinnedModel({text.begin(), text.end()}, "arm.gltf");
    // The file lists the tip first; the skeleton puts the root first and renumbers the vertices.
    ASSERT_EQ(model.skeleton.Size(), 2u);
    EXPECT_EQ(model.skeleton.names[0], "root");
    EXPECT_EQ(model.skeleton.parents[1], 0);
    // The vertex must follow the tip to its new index 1. Its weight is stored in the file as a
    // float and arrives as a byte, where 255 is full weight.
    EXPECT_EQ(model.mesh.vertices[0].joints.x, 1);
    EXPECT_EQ(model.mesh.vertices[0].weights.x, 255);
    ASSERT_EQ(model.clips.size(), 1u);
    EXPECT_EQ(model.clips[0].name, "slide");
    EXPECT_FLOAT_EQ(model.clips[0].duration, 1.0f);

    // Halfway through the slide the tip has moved one unit east, and the triangle with it.
    std::vector<glm::mat4> joints = model.skeleton.JointMatrices(model.clips[0].Sample(model.skeleton, 0.5f));
    glm::vec3 corner = Apply(joints[1], model.mesh.vertices[0].position);
    EXPECT_NEAR(corner.x, 1, 1e-5);
    EXPECT_NEAR(corner.y, 1, 1e-5);

    // The renderer bends it the same way.
    Device device({.width = 32, .height = 32, .headless = true});
    Renderer renderer;
    Mesh gpu(model.mesh);
    Material plain{.rim = 0};
    Camera camera{.target = {0, 1.5f, 0}, .pitchDegrees = 0, .viewHeight = 8};
    // The light direction points towards the light. At pitch 0 the camera looks along +z, so -z
    // lights the side of the triangle that it sees.
    renderer.lightDirection = {0, 0, -1};
    // Draws one whole frame in the given pose and tells whether the pixel under the world point is
    // lit. The point is projected through the same camera, so the checks can be written in world
    // units.
    auto redAt = [&](const std::vector<glm::mat4>& pose, glm::vec3 point) {
        renderer.BeginFrame(device.Size(), {0, 0, 0, 1});
        renderer.BeginWorld(camera);
        renderer.DrawSkinned(gpu, glm::mat4(1.0f), plain, pose);
        renderer.EndWorld();
        glm::vec2 pixel = camera.WorldToScreen(point, device.Size());
        return device.ReadBackBuffer().At(static_cast<int>(pixel.x), static_cast<int>(pixel.y)).r > 200;
    };
    std::vector<glm::mat4> rest = model.skeleton.JointMatrices(model.skeleton.rest);
    // The same spot of the triangle is tried before and after the slide: x = 0.25 at rest becomes
    // 1.25 once the tip has moved a unit east.
    EXPECT_TRUE(redAt(rest, {0.25f, 1.25f, 0}));
    EXPECT_FALSE(redAt(joints, {0.25f, 1.25f, 0}));  // slid away
    EXPECT_TRUE(redAt(joints, {1.25f, 1.25f, 0}));
    // The counters cover the latest frame only, not the sum of the three frames drawn above.
    EXPECT_EQ(renderer.Stats().drawCalls, 2);  // the skinned copy and the edge pass
    // The first 60 characters break off in the middle of the JSON, which must end in an error and
    // not in a partial model.
    EXPECT_THROW(DecodeSkinnedModel({text.begin(), text.begin() + 60}, "cut.gltf"), RenderError);
}

}  // namespace
}  // namespace Engine
