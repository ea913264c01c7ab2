// Small shared pieces of the mode rules: the frame's services and mode data,
// typed references to entities, facing and angle conversion, view templates.
#pragma once

#include <string_view>

#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/modes/mode_services.h"

namespace Lockstep {

// The match's services; a frame set up without them throws std::logic_error,
// which the system list logs for the system that asked.
ModeServices& Svc(Frame& f);
// The mode data of the match, or null.
const BaseGameData* CurrentMode(Frame& f);

template <typename T>
typename T::Ref RefTo(const T& e) {
    typename T::Ref ref;
    ref._index = e._entity._ref._index;
    ref._version = e._entity._ref._version;
    return ref;
}

// Whole degrees to radians as the simulation counts them (1143 raw a degree).
constexpr FP DegToRad(int32_t degrees) { return FP::FromRaw(int64_t{1143} * degrees); }
// The rotation that faces a direction: rotation r faces (sin(-r), cos(-r)).
FP AngleFromDir(FPVector2 direction);
// Sets a view template by its asset path; an unknown path leaves none.
void SetPrefab(Frame& f, Prefab& prefab, std::string_view path);
// The item part of a base or dynamic item, or null for any other entity.
ItemInfo* ItemInfoOf(Entity& item);
// The brain driving a bot hero, or null.
QHeroBrain* BrainOf(Frame& f, Hero& hero);

}  // namespace Lockstep
