/*
 * Decodes a tiny glTF model from memory, as text and as a binary file, and checks the resulting
 * mesh and one rendered picture of it. Both forms come from the same JSON constant, so the text
 * version serves as the reference for the binary one. Malformed input must raise an error that
 * names the file.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/platform/device.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/model_loader.h"
#include "platform/engine/render/render_error.h"
#include "platform/engine/render/renderer.h"

namespace Engine {
namespace {

// One triangle facing +z (glTF's front), 2 units a side, lifted by its node to z = 3
// and painted red by its material.
constexpr const char* kTriangle = R"({
  "asset": {"version": "2.0"},
  "scene": 0,
  "scenes": [{"nodes": [0]}],
  "nodes": [{"mesh": 0, "translation": [0, 0, 3]}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
  "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}}],
  "buffers": [{"byteLength": 44,
    "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAAAAQAAAAAAAAAAAAAAAAAAAAEAAAAAAAAABAAIAAAA="}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [2, 2, 0]},
    {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]
})";

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(ModelLoader, ReadsTrianglesIntoOurWorldFacingTheCamera) {
    MeshData mesh = DecodeModel(Bytes(kTriangle), "triangle.gltf");
    ASSERT_EQ(mesh.vertices.size(), 3u);
    // The node moves the triangle to z 3, and the change to the engine's axes turns that into -3.
    EXPECT_EQ(mesh.vertices[1].position, glm::vec3(2, 0, -3));  // z mirrored, node transform applied
    EXPECT_EQ(mesh.vertices[0].colour, glm::u8vec4(255, 0, 0, 255));
    // The file has no normals, so the loader has to work them out from the triangle itself.
    EXPECT_EQ(mesh.vertices[0].normal, glm::vec3(0, 0, -1));  // made from the face, towards the camera

    // Drawn with back faces culled from a camera looking north, it shows.
    Device device({.width = 32, .height = 32, .headless = true});
    Renderer renderer;
    Mesh gpu(mesh);
    // With the rim off and the light direction equal to the face's normal, the material's red
    // arrives unchanged and can be compared exactly.
    Material plain{.rim = 0};
    // The target lies inside the triangle and falls on the middle of the picture, pixel (16, 16)
    // of 32 by 32. Mirroring z also reverses a triangle's winding, so a loader that ignored this
    // would have the face culled and the pixel black.
    Camera camera{.target = {0.6f, 0.6f, 0}, .pitchDegrees = 0, .viewHeight = 4};
    renderer.lightDirection = {0, 0, -1};
    renderer.BeginFrame(device.Size(), {0, 0, 0, 1});
    renderer.BeginWorld(camera);
    renderer.DrawMesh(gpu, glm::mat4(1.0f), plain);
    renderer.EndWorld();
    EXPECT_EQ(device.ReadBackBuffer().At(16, 16), glm::u8vec4(255, 0, 0, 255));
}

// The same triangle as a binary file: the JSON without the data URI, then the bytes.
std::vector<std::uint8_t> Glb() {
    std::string json = kTriangle;
    // The search text includes the line break and four spaces from the constant above. If that
    // layout changes, find fails and erase throws.
    std::size_t uri = json.find(",\n    \"uri\"");
    // Cuts from the comma up to the closing brace, leaving the buffer with its byteLength alone,
    // which in a binary file refers to the attached chunk. The spaces added next bring the JSON to
    // a multiple of 4 bytes, as the format requires, and must come before its size is written.
    json.erase(uri, json.find('}', uri) - uri);
    while (json.size() % 4) json += ' ';
    // The two buffer views use 36 + 6 = 42 bytes, and two more fill the block up to 44, a multiple
    // of 4.
    const std::uint8_t bin[44] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0,
                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0,    1, 0, 2, 0, 0, 0};
    std::vector<std::uint8_t> glb;
    // Writes the lowest byte first, as the format demands: 2 becomes 2, 0, 0, 0.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) glb.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    glb.insert(glb.end(), {'g', 'l', 'T', 'F'});
    put32(2);
    // The total covers the 12-byte file header and both chunks, each with 8 bytes for its length
    // and type.
    put32(static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + sizeof bin));
    put32(static_cast<std::uint32_t>(json.size()));
    glb.insert(glb.end(), {'J', 'S', 'O', 'N'});
    glb.insert(glb.end(), json.begin(), json.end());
    put32(sizeof bin);
    glb.insert(glb.end(), {'B', 'I', 'N', 0});
    glb.insert(glb.end(), std::begin(bin), std::end(bin));
    return glb;
}

TEST(ModelLoader, ReadsBinaryFilesAlike) {
    MeshData text = DecodeModel(Bytes(kTriangle), "triangle.gltf");
    MeshData binary = DecodeModel(Glb(), "triangle.glb");
    ASSERT_EQ(binary.vertices.size(), text.vertices.size());
    for (std::size_t i = 0; i < text.vertices.size(); ++i)
        EXPECT_EQ(binary.vertices[i].position, text.vertices[i].position);
    EXPECT_EQ(binary.indices, text.indices);
}

TEST(ModelLoader, BrokenFilesAreNamedErrors) {
    std::string noIndices = kTriangle;
    // The file has accessors 0 and 1, so index 7 points at nothing. Both strings are 12 characters
    // long.
    noIndices.replace(noIndices.find("\"indices\": 1"), 12, "\"indices\": 7");
    // Three depths of damage: text that is not JSON, valid JSON without any mesh, and a mesh with
    // a dangling reference.
    for (const std::string& text :
         {std::string("not json"), std::string(R"({"asset": {"version": "2.0"}})"), noIndices}) {
        try {
            DecodeModel(Bytes(text), "broken.gltf");
            ADD_FAILURE() << "accepted " << text.substr(0, 40);
        } catch (const RenderError& e) {
            EXPECT_NE(std::string(e.what()).find("broken.gltf"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(LoadModel("/no/such/model.glb"), RenderError);
}

}  // namespace
}  // namespace Engine
