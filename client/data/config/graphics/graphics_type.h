// The graphics levels the game is drawn at; the graphics settings choose one, and a match's loading and views
// draw what that level allows.
#pragma once

#include <cstdint>

namespace Game {

enum class GraphicsType : int32_t { LOW = 0, MEDIUM = 1, HIGH = 2 };

}  // namespace Game
