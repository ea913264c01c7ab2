// Writes a skinned mesh, its skeleton and clips as one binary glTF 2.0 file (.glb): positions, normals,
// vertex colours and one joint per vertex, the joints as a node tree under the mesh's node, each clip one
// animation with linear keys. Positions are taken as glTF's (right-handed, facing +z) and written as they
// are; triangles are wound as the engine's shapes are, and turned round for glTF on the way out.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/render/mesh_data.h"
#include "platform/engine/render/skeleton.h"

namespace Content {

std::string WriteSkinnedGlb(const Engine::MeshData& mesh, const Engine::Skeleton& skeleton,
                            const std::vector<Engine::AnimationClip>& clips, const std::string& name);

}  // namespace Content
