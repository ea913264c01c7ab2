#include <gtest/gtest.h>

#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/platform/device.h"
#include "platform/engine/render/glow_outline.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/particles.h"
#include "platform/engine/render/render_error.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/texture.h"

namespace Engine {
namespace {

constexpr glm::vec4 kBlack{0, 0, 0, 1};

// Looks straight down at the origin, 10 units across a square buffer, with the light
// overhead so that flat tops are drawn in their plain colour.
class RenderTest : public ::testing::Test {
protected:
    RenderTest() : device({.width = 64, .height = 64, .headless = true}) {
        camera.pitchDegrees = 90;
        camera.viewHeight = 10;
        camera.distance = 20;
        renderer.lightDirection = {0, 1, 0};
        red.colour = {1, 0, 0, 1};
        red.rim = 0;
    }

    Image Draw(const std::function<void()>& queue) {
        renderer.BeginFrame(device.Size(), kBlack);
        renderer.BeginWorld(camera);
        queue();
        renderer.EndWorld();
        return device.ReadBackBuffer();
    }

    Device device;
    Renderer renderer;
    Camera camera;
    Material red;
    Mesh box{MeshData::RoundedBox({2, 2, 2}, 0.3f)};
};

glm::mat4 At(float x, float z) { return glm::translate(glm::mat4(1.0f), {x, 0, z}); }

TEST_F(RenderTest, RedBoxShowsRedAtItsScreenPosition) {
    Image picture = Draw([&] { renderer.DrawMesh(box, At(0, 0), red); });
    EXPECT_EQ(picture.At(32, 32), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(picture.At(2, 2), glm::u8vec4(0, 0, 0, 255));
    glm::vec2 centre = camera.WorldToScreen({0, 1, 0}, device.Size());
    EXPECT_NEAR(centre.x, 32, 0.5);
    EXPECT_NEAR(centre.y, 32, 0.5);
}

TEST_F(RenderTest, MirroredProjectionFlipsLeftAndRightAndKeepsFacesVisible) {
    // East of the centre; north is up on the screen.
    for (bool mirrored : {false, true}) {
        camera.mirrored = mirrored;
        Image picture = Draw([&] { renderer.DrawMesh(box, At(3, 2), red); });
        glm::vec2 where = camera.WorldToScreen({3, 1, 2}, device.Size());
        EXPECT_NEAR(where.x, mirrored ? 32 - 3 * 6.4 : 32 + 3 * 6.4, 0.5) << "mirrored " << mirrored;
        EXPECT_NEAR(where.y, 32 - 2 * 6.4, 0.5);
        // Back faces are culled, so a winding that failed to follow the mirror would leave only the floor side.
        EXPECT_EQ(picture.At(static_cast<int>(where.x), static_cast<int>(where.y)), glm::u8vec4(255, 0, 0, 255))
            << "mirrored " << mirrored;
        int other = static_cast<int>(64 - where.x);
        EXPECT_EQ(picture.At(other, static_cast<int>(where.y)), glm::u8vec4(0, 0, 0, 255)) << "mirrored " << mirrored;
    }
}

TEST_F(RenderTest, CamerasDrawIntoTheirOwnViewports) {
    // Split screen: the left camera mirrored, the right one not, each with the box east of centre.
    Camera left = camera, right = camera;
    left.viewport = {0, 0, 0.5f, 1};
    left.mirrored = true;
    right.viewport = {0.5f, 0, 0.5f, 1};
    renderer.BeginFrame(device.Size(), kBlack);
    for (const Camera& c : {left, right}) {
        renderer.BeginWorld(c);
        renderer.DrawMesh(box, At(2, 0), red);
        renderer.EndWorld();
    }
    Image picture = device.ReadBackBuffer();
    glm::vec2 inLeft = left.WorldToScreen({2, 1, 0}, device.Size());
    glm::vec2 inRight = right.WorldToScreen({2, 1, 0}, device.Size());
    EXPECT_LT(inLeft.x, 16);  // west of the left half's centre, since it is mirrored
    EXPECT_GT(inRight.x, 48);
    EXPECT_EQ(picture.At(static_cast<int>(inLeft.x), 32), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(picture.At(static_cast<int>(inRight.x), 32), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(picture.At(24, 32), glm::u8vec4(0, 0, 0, 255));
}

TEST_F(RenderTest, CopiesOfOneMeshAndMaterialShareOneDrawCall) {
    Material blue = red;
    blue.colour = {0, 0, 1, 1};
    Draw([&] {
        for (int i = 0; i < 5; ++i) renderer.DrawMesh(box, At(-4.0f + 2 * i, 0), i % 2 ? blue : red);
    });
    // Two batches and the one edge pass (two triangles) that puts the meshes on screen.
    EXPECT_EQ(renderer.Stats().drawCalls, 3);
    EXPECT_EQ(renderer.Stats().triangles, 5 * static_cast<int>(box.TriangleCount()) + 2);

    // An outline costs one small draw of its own, the mask of where its ink can reach, whatever the copies.
    red.outlineWidth = 0.1f;
    Draw([&] {
        for (int i = 0; i < 3; ++i) renderer.DrawMesh(box, At(-3.0f + 3 * i, 0), red);
    });
    EXPECT_EQ(renderer.Stats().drawCalls, 3);
    EXPECT_EQ(renderer.Stats().triangles, 3 * static_cast<int>(box.TriangleCount()) + 4);
}

TEST_F(RenderTest, WhatLiesOffScreenIsCulledAndCostsNothing) {
    // The picture is 10 units across: x and z from -5 to 5. A box of 2 reaches a unit past its centre.
    Image picture = Draw([&] {
        renderer.DrawMesh(box, At(0, 0), red);
        renderer.DrawMesh(box, At(5.5f, 0), red);  // half on screen: drawn
        renderer.DrawMesh(box, At(6.5f, 0), red);  // just off the east edge
        renderer.DrawMesh(box, At(0, -20), red);   // far to the south
        renderer.DrawShadow({30, 0, 0}, 1.0f);     // off screen
        renderer.DrawSprite({.position = {0, 0, 9}, .size = {1, 1}});
    });
    EXPECT_EQ(renderer.Stats().culled, 4);
    EXPECT_EQ(renderer.Stats().triangles, 2 * static_cast<int>(box.TriangleCount()) + 2);
    EXPECT_EQ(picture.At(63, 32), glm::u8vec4(255, 0, 0, 255)) << "the half-shown box still shows";

    // Under a mirrored camera the same boxes are culled.
    camera.mirrored = true;
    Draw([&] {
        renderer.DrawMesh(box, At(-6.5f, 0), red);
        renderer.DrawMesh(box, At(-5.5f, 0), red);
    });
    EXPECT_EQ(renderer.Stats().culled, 1);
}

TEST_F(RenderTest, AMeshChangedAfterItIsMadeDrawsItsNewShape) {
    Mesh shape(MeshData::RoundedBox({2, 2, 2}, 0.3f));
    Draw([&] { renderer.DrawMesh(shape, At(0, 0), red); });
    const int small = renderer.Stats().triangles;
    EXPECT_FLOAT_EQ(shape.BoundsMax().x, 1.0f);

    shape.Update(MeshData::RoundedBox({8, 2, 2}, 0.3f, 4));
    EXPECT_FLOAT_EQ(shape.BoundsMax().x, 4.0f);
    Image picture = Draw([&] { renderer.DrawMesh(shape, At(0, 0), red); });
    EXPECT_GT(renderer.Stats().triangles, small);
    EXPECT_EQ(picture.At(32 + 19, 32), glm::u8vec4(255, 0, 0, 255)) << "3.5 units east is inside the new box";

    // Broken data is refused and the mesh keeps its shape.
    MeshData broken = MeshData::Plane({1, 1});
    broken.indices.push_back(0);
    EXPECT_THROW(shape.Update(broken), RenderError);
    EXPECT_FLOAT_EQ(shape.BoundsMax().x, 4.0f);
    picture = Draw([&] { renderer.DrawMesh(shape, At(0, 0), red); });
    EXPECT_EQ(picture.At(32 + 19, 32), glm::u8vec4(255, 0, 0, 255));
}

TEST_F(RenderTest, InstanceTintAndFlashChangeOneCopyOnly) {
    Image picture = Draw([&] {
        renderer.DrawMesh(box, At(-2.5f, 0), red, {.tint = {0, 1, 1, 1}});
        renderer.DrawMesh(box, At(2.5f, 0), red, {.flash = 1.0f});
    });
    EXPECT_EQ(picture.At(16, 32), glm::u8vec4(0, 0, 0, 255));  // red times cyan
    EXPECT_EQ(picture.At(48, 32), glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(renderer.Stats().drawCalls, 2);  // one batch and the edge pass
}

// An opening thins a surface to a lattice that shows what lies under it, only within its radius and only
// on the material that holds it.
TEST_F(RenderTest, AnOpeningLetsTheGroundShowThroughItsMaterialOnly) {
    Material floor = red;
    floor.colour = {0, 0, 1, 1};
    Mesh ground(MeshData::Plane({10, 10}));
    Material leaves = red;
    leaves.openings[0] = {-2.5f, 0.0f, 0.0f, 1.5f};
    leaves.openingCount = 1;
    Image picture = Draw([&] {
        renderer.DrawMesh(ground, glm::translate(glm::mat4(1.0f), {0, -1.5f, 0}), floor);
        renderer.DrawMesh(box, At(-2.5f, 0), leaves);
        renderer.DrawMesh(box, At(2.5f, 0), red);
    });
    auto blueShare = [&](int cx, int cy) {
        int blue = 0;
        for (int y = cy - 2; y < cy + 2; ++y)
            for (int x = cx - 2; x < cx + 2; ++x) blue += picture.At(x, y).b > 128;
        return blue;
    };
    EXPECT_GE(blueShare(16, 32), 8) << "most of the opened box's middle shows the ground";
    EXPECT_LT(blueShare(16, 32), 16) << "a lattice of the leaves stays";
    EXPECT_EQ(blueShare(48, 32), 0) << "a material without openings is whole";
}

TEST_F(RenderTest, OutlineDarkensTheSilhouetteEdgeInInk) {
    red.outlineWidth = 0.5f;
    Image picture = Draw([&] { renderer.DrawMesh(box, At(0, 0), red); });
    // The box spans 1 unit either side (6.4 px); the outline reaches 0.5 further.
    glm::u8vec4 rim = picture.At(32 + 8, 32);
    EXPECT_EQ(rim, glm::u8vec4(0x1B, 0x1F, 0x3B, 255));
    EXPECT_EQ(picture.At(32, 32), glm::u8vec4(255, 0, 0, 255));
}

// The box spans 25.6 to 38.4 px; the glow rings it in green on the black ground.
TEST_F(RenderTest, GlowOutlineRingsTheGlowLayerAloneAndLeavesItsSilhouetteAsItWas) {
    camera.glowOutline = GlowOutline{.colour = {0, 1, 0, 1}};
    Image glowing = Draw([&] { renderer.DrawMesh(box, At(0, 0), red, {.glowLayer = true}); });
    EXPECT_EQ(glowing.At(32, 32), glm::u8vec4(255, 0, 0, 255));
    const glm::u8vec4 ring = glowing.At(40, 32);
    EXPECT_GT(ring.g, 60) << "just past the edge";
    EXPECT_EQ(ring.r, 0);
    EXPECT_EQ(glowing.At(2, 2), glm::u8vec4(0, 0, 0, 255)) << "far from the box";

    Image plain = Draw([&] { renderer.DrawMesh(box, At(0, 0), red); });
    EXPECT_EQ(plain.At(40, 32), glm::u8vec4(0, 0, 0, 255)) << "a mesh off the glow layer has no halo";
}

TEST_F(RenderTest, GlowOutlineBlursOneToThreeTimesAndShowsNothingOtherwise) {
    Draw([&] { renderer.DrawMesh(box, At(0, 0), red, {.glowLayer = true}); });
    const int withoutGlow = renderer.Stats().drawCalls;
    struct Case {
        int iterations;
        int extraDraws;  // the mask, a vertical and a horizontal pass each time, the halo
    };
    int reachOfOne = 0;
    for (auto [iterations, extraDraws] : {Case{0, 0}, {1, 4}, {3, 8}, {4, 0}}) {
        camera.glowOutline = GlowOutline{.iterations = iterations, .colour = {0, 1, 0, 1}};
        Image picture = Draw([&] { renderer.DrawMesh(box, At(0, 0), red, {.glowLayer = true}); });
        EXPECT_EQ(renderer.Stats().drawCalls, withoutGlow + extraDraws) << "iterations " << iterations;
        const int farther = picture.At(42, 32).g;
        if (extraDraws == 0) {
            EXPECT_EQ(farther, 0) << "iterations " << iterations;
        }
        if (iterations == 1) reachOfOne = farther;
        if (iterations == 3) {
            EXPECT_GT(farther, reachOfOne) << "more passes spread the glow farther";
        }
    }
}

TEST_F(RenderTest, GlowOutlineObstaclesHideWhatStandsInFrontOfTheGlowLayer) {
    Material blue = red;
    blue.colour = {0, 0, 1, 1};
    Mesh cover{MeshData::RoundedBox({5, 2, 5}, 0.3f)};
    const glm::mat4 above = glm::translate(glm::mat4(1.0f), {0, 3, 0});
    for (bool obstacle : {false, true}) {
        camera.glowOutline = GlowOutline{.obstacle = obstacle, .colour = {0, 1, 0, 1}};
        Image picture = Draw([&] {
            renderer.DrawMesh(box, At(0, 0), red, {.glowLayer = true});
            renderer.DrawMesh(cover, above, blue);
        });
        // The cover hides the box; without obstacles its halo still shows over the cover.
        EXPECT_EQ(picture.At(32, 32).r, 0) << "obstacle " << obstacle;
        if (obstacle) {
            EXPECT_EQ(picture.At(40, 32), glm::u8vec4(0, 0, 255, 255));
        } else {
            EXPECT_GT(picture.At(40, 32).g, 60);
        }
    }
}

TEST_F(RenderTest, ShadowIsDarkestAtItsCentreAndFadesOut) {
    Material floor = red;
    floor.colour = {1, 1, 1, 1};
    Mesh ground(MeshData::Plane({10, 10}));
    Image picture = Draw([&] {
        renderer.DrawMesh(ground, At(0, 0), floor);
        renderer.DrawShadow({0, 0, 0}, 3.0f, 0.5f);
    });
    int centre = picture.At(32, 32).r, half = picture.At(32 + 13, 32).r, outside = picture.At(32 + 25, 32).r;
    EXPECT_LT(centre, half);
    EXPECT_LT(half, outside);
    EXPECT_EQ(outside, 255);
    EXPECT_NEAR(centre, 255 - 0.5 * (255 - 0x1B), 3);
}

TEST_F(RenderTest, SpritesBlendBackToFrontWhateverTheQueueOrder) {
    camera.pitchDegrees = 0.0f;  // looking north, so z is depth
    camera.target = {0, 0, 0};
    Sprite nearSprite{.position = {0, -1, -2}, .size = {4, 2}, .colour = {0, 1, 0, 1}};
    Sprite farSprite{.position = {0, -1, 2}, .size = {4, 2}, .colour = {1, 0, 0, 1}};
    Image picture = Draw([&] {
        renderer.DrawSprite(nearSprite);
        renderer.DrawSprite(farSprite);
    });
    EXPECT_EQ(picture.At(32, 32), glm::u8vec4(0, 255, 0, 255));
}

TEST_F(RenderTest, SpritesOfManyPicturesInterleavedInDepthShareDrawsAndKeepTheirOwnPicture) {
    // Ten one-colour pictures in a row across the screen, each sprite nearer than the last, so that depth order
    // alternates them: eight pictures go to a draw, the ninth starts the next.
    constexpr int kPictures = 10;
    std::vector<std::unique_ptr<Texture>> pictures;
    std::vector<glm::u8vec4> colours;
    for (int i = 0; i < kPictures; ++i) {
        colours.emplace_back(static_cast<uint8_t>(20 + 23 * i), static_cast<uint8_t>(240 - 21 * i),
                             static_cast<uint8_t>(i % 2 ? 200 : 40), 255);
        pictures.push_back(std::make_unique<Texture>(Image(1, 1, {colours[i].r, colours[i].g, colours[i].b, 255}),
                                                     TextureOptions{.smooth = false}));
    }
    camera.pitchDegrees = 0.0f;
    camera.target = {0, 0, 0};
    Image picture = Draw([&] {
        for (int i = 0; i < kPictures; ++i)
            renderer.DrawSprite({.texture = pictures[i].get(),
                                 .position = {-4.5f + static_cast<float>(i), -1, 4.0f - 0.5f * static_cast<float>(i)},
                                 .size = {0.9f, 2}});
    });
    EXPECT_EQ(renderer.Stats().drawCalls, 2);  // the frame's only drawing
    for (int i = 0; i < kPictures; ++i) {
        const glm::vec2 at = camera.WorldToScreen({-4.5f + static_cast<float>(i), 0, 4.0f - 0.5f * i}, device.Size());
        EXPECT_EQ(picture.At(static_cast<int>(at.x), static_cast<int>(at.y)), colours[i]) << "picture " << i;
    }
}

TEST_F(RenderTest, LineTextureRepeatsAlongItsLengthAndScrolls) {
    Image strip(2, 1);
    strip.Set(0, 0, {255, 0, 0, 255});
    strip.Set(1, 0, {0, 0, 255, 255});
    Texture texture(strip, {.smooth = false, .repeat = true});
    Line line{.points = {{-3, 0, 0}, {0, 0, 0}, {3, 0, 0}}, .width = 1, .texture = &texture, .uvPerUnit = 0.5f};
    for (float scroll : {0.0f, 0.5f}) {
        line.uvScroll = scroll;
        Image picture = Draw([&] { renderer.DrawLine(line); });
        // 6.4 pixels to the unit; the first texture length covers x = -3 .. -1.
        glm::u8vec4 red(255, 0, 0, 255), blue(0, 0, 255, 255);
        EXPECT_EQ(picture.At(16, 32), scroll == 0 ? red : blue) << "scroll " << scroll;
        EXPECT_EQ(picture.At(23, 32), scroll == 0 ? blue : red) << "scroll " << scroll;
        EXPECT_EQ(picture.At(32, 38), glm::u8vec4(0, 0, 0, 255));  // beyond its width
    }
    EXPECT_EQ(renderer.Stats().drawCalls, 1);
}

TEST_F(RenderTest, TrianglesFillWhateverTheirWindingAndRefuseBadIndices) {
    const std::vector<glm::vec3> points = {{-3, 0, -0.5f}, {3, 0, -0.5f}, {0, 0, 2.5f}};
    const glm::u8vec4 green(0, 255, 0, 255);
    for (const std::vector<std::uint32_t>& order : {std::vector<std::uint32_t>{0, 1, 2}, {2, 1, 0}}) {
        Image picture = Draw([&] { renderer.DrawTriangles(points, order, {0, 1, 0, 1}); });
        EXPECT_EQ(picture.At(32, 32), green);                     // the origin lies inside
        EXPECT_EQ(picture.At(4, 32), glm::u8vec4(0, 0, 0, 255));  // well beyond its left corner
    }
    Image picture = Draw([&] {
        EXPECT_THROW(renderer.DrawTriangles(points, {0, 1, 3}, {0, 1, 0, 1}), RenderError);
        EXPECT_THROW(renderer.DrawTriangles(points, {0, 1}, {0, 1, 0, 1}), RenderError);
    });
    EXPECT_EQ(picture.At(32, 32), glm::u8vec4(0, 0, 0, 255));  // nothing of them was drawn
}

TEST_F(RenderTest, ParticlesLiveTheirLifetimeAndDrawInOneCall) {
    ParticleEmitter sparks({.rate = 10, .lifetime = 0.5f, .maxParticles = 40});
    for (int i = 0; i < 10; ++i) sparks.Update(0.1f);
    EXPECT_NEAR(sparks.Alive(), 5, 1);  // only the last half second's are still alive
    sparks.Burst(100);
    EXPECT_EQ(sparks.Alive(), 40);
    Draw([&] { sparks.Draw(renderer); });
    EXPECT_EQ(renderer.Stats().drawCalls, 1);
    EXPECT_EQ(renderer.Stats().triangles, 80);
    sparks.emitting = false;
    sparks.Update(0.6f);
    EXPECT_EQ(sparks.Alive(), 0);
}

// A view reads a particle, moves it and writes it back; the velocity over lifetime moves every particle on
// top of its own velocity only while it is switched on.
TEST(Particles, AViewMovesOneAndSwitchesTheVelocityOverLifetime) {
    ParticleEmitter glow({.rate = 0, .lifetime = 5, .velocity = {0, 0, 0}, .jitter = {0, 0, 0}, .gravity = {0, 0, 0}});
    glow.emitting = false;
    glow.Burst(1);
    ASSERT_EQ(glow.Alive(), 1);
    Particle first = glow.Particles().front();
    first.position = {3, 0, 1};
    first.velocity = {1, 0, 0};
    glow.SetParticle(0, first);
    glow.Update(1.0f);
    EXPECT_EQ(glow.Particles().front().position, glm::vec3(4, 0, 1));
    EXPECT_FLOAT_EQ(glow.Particles().front().age, 1.0f);

    glow.settings.velocityOverLifetime = {0, 0, 2};
    glow.settings.velocityOverLifetimeOn = true;
    glow.Update(1.0f);
    EXPECT_EQ(glow.Particles().front().position, glm::vec3(5, 0, 3));
    glow.settings.velocityOverLifetimeOn = false;
    glow.Update(1.0f);
    EXPECT_EQ(glow.Particles().front().position, glm::vec3(6, 0, 3)) << "off, only its own velocity moves it";
    EXPECT_EQ(glow.Particles().front().velocity, glm::vec3(1, 0, 0));
    EXPECT_THROW(glow.SetParticle(1, first), std::out_of_range);
}

TEST_F(RenderTest, QueueingOutsideTheWorldPassIsAnError) {
    renderer.BeginFrame(device.Size(), kBlack);
    EXPECT_THROW(renderer.DrawMesh(box, At(0, 0), red), RenderError);
    EXPECT_THROW(renderer.EndWorld(), RenderError);
    EXPECT_THROW(Mesh(MeshData{.vertices = {{}, {}}, .indices = {0, 1, 2}}), RenderError);
    camera.viewHeight = 0;
    EXPECT_THROW(renderer.BeginWorld(camera), RenderError);
    Image broken(4, 4);
    broken.pixels.resize(10);
    EXPECT_THROW(Texture{broken}, RenderError);
}

TEST_F(RenderTest, ScreenToGroundInvertsWorldToScreen) {
    camera.pitchDegrees = 55;
    camera.target = {4, 0, -3};
    for (bool mirrored : {false, true}) {
        camera.mirrored = mirrored;
        glm::vec3 point{6, 0, -1};
        glm::vec3 back = camera.ScreenToGround(camera.WorldToScreen(point, {64, 64}), {64, 64});
        EXPECT_NEAR(back.x, point.x, 1e-3);
        EXPECT_NEAR(back.z, point.z, 1e-3);
    }
}

}  // namespace
}  // namespace Engine
