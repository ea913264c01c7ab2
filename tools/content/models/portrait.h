// A hero's portrait for the menus, drawn from its model as the match draws it: two bands of light from the
// upper left over the vertex colours, an ink outline around the figure and along its inner edges, and a soft
// shadow at its feet, on a clear background. The figure stands turned a little towards the light and fills
// the square whatever its size, so portraits of a tank and an assassin sit alike on a card.
#pragma once

#include <string>

#include "platform/engine/render/image.h"
#include "platform/engine/render/mesh_data.h"

namespace Content {

inline constexpr int kPortraitPixels = 256;

// Throws std::invalid_argument for a mesh with no triangles.
Engine::Image RenderPortrait(const Engine::MeshData& mesh, int pixels = kPortraitPixels);
std::string RenderPortraitPng(const Engine::MeshData& mesh, int pixels = kPortraitPixels);

}  // namespace Content
