// Theme colours as the painter takes them.
#pragma once

#include <glm/vec4.hpp>

#include "platform/engine/ui/theme.h"

namespace Engine {

inline glm::vec4 ToColour(const ThemeColor& c) { return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f; }

// The same hue darker, for the lip under a button.
inline glm::vec4 Darker(glm::vec4 c, float factor = 0.7f) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

}  // namespace Engine
