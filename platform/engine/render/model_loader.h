// Static models from glTF 2.0 files (.gltf or .glb): every triangle of the default
// scene, moved by its node transforms and painted with its material's base colour,
// merged into one MeshData so that a model costs one draw call. glTF is right-handed
// with models facing +z; the result is in our left-handed world facing the camera (-z).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/render/mesh_data.h"
#include "platform/engine/render/skeleton.h"

namespace Engine {

MeshData LoadModel(const std::string& path);
// `name` only labels errors; a .glb is told apart by its magic bytes.
MeshData DecodeModel(const std::vector<std::uint8_t>& bytes, const std::string& name);

// The first skinned mesh of a file with its skeleton (joints reordered parents first)
// and every animation that moves its joints.
struct SkinnedModel {
    MeshData mesh;
    Skeleton skeleton;
    std::vector<AnimationClip> clips;
};

SkinnedModel LoadSkinnedModel(const std::string& path);
SkinnedModel DecodeSkinnedModel(const std::vector<std::uint8_t>& bytes, const std::string& name);

}  // namespace Engine
