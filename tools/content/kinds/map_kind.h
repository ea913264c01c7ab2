// Maps are text grids (content/maps/*.txt). The build bakes each one as the match will, so a map that
// the simulation would refuse fails the content check with its line, and ships the baked navigation mesh
// beside the grid the game reads its colliders and spawners from.
#pragma once

#include "tools/content/kinds/content_kind.h"

namespace Content {

ContentKind MapKind();

}  // namespace Content
