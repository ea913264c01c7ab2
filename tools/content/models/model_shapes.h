// The shapes a model is made of beyond the engine's rounded box, sphere and capsule: solids turned from a
// profile (a lathe) and flat outlines given depth (an extrusion), with a bevelled cylinder as a lathe.
// Corners sharper than about 40 degrees keep hard edges; gentler ones are smoothed. Bad input throws
// std::invalid_argument saying what is wrong.
#pragma once

#include <array>
#include <vector>

#include "platform/engine/render/mesh_data.h"

namespace Content {

// `profile` is (distance from the y axis, height) from bottom to top; it is turned once around y in `sides`
// steps. A point at distance 0 closes the solid there.
Engine::MeshData Lathe(const std::vector<std::array<float, 2>>& profile, int sides);

// Upright, centred on the origin, with its rims rounded by `bevel`.
Engine::MeshData BevelledCylinder(float radius, float height, float bevel, int sides);

// A simple polygon in the xy plane (either winding) made `depth` thick along z, centred on z = 0.
Engine::MeshData Extrude(const std::vector<std::array<float, 2>>& outline, float depth);

}  // namespace Content
