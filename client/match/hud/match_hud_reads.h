// What the HUD reads off the frame, in its own units: a fixed-point number as a float, a ground point as the
// radar's plane, an entity's reference as a hero's. For the HUD's own sources.
#pragma once

#include <glm/vec2.hpp>

#include "platform/lockstep/math/fixed_point.h"
#include "platform/lockstep/math/fp_vector.h"
#include "sim/core/frame/records/entity_ref.h"

namespace Game::HudReads {

inline float Value(Lockstep::FP v) { return static_cast<float>(v.AsDouble()); }
inline glm::vec2 Ground(const Lockstep::FPVector2& p) { return {Value(p.X), Value(p.Y)}; }
inline Lockstep::EntityRefHero HeroRef(Lockstep::EntityRef ref) { return {ref._index, ref._version}; }

}  // namespace Game::HudReads
