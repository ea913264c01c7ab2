// The hero-view registry: every hero view is kept under its hero's entity reference, with the references
// in first-registration order, so that a handler of a simulation event finds the view of the hero the event
// names. A view made again for the same hero replaces its entry without adding the reference twice; a view
// that has gone back to its pool is never answered.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/scene/ref.h"
#include "sim/core/frame/records/entity_ref.h"

namespace Lockstep {
struct Hero;
}

namespace Game {

class PlayerEntity;
struct EntityRefOrder;

namespace CharacterView {

using Dictionary = std::map<Lockstep::EntityRef, Engine::Ref<PlayerEntity>, EntityRefOrder>;

void Register(Dictionary& dictionary, std::vector<Lockstep::EntityRef>& keys, Lockstep::EntityRef ref,
              PlayerEntity& view);
void Unregister(Dictionary& dictionary, std::vector<Lockstep::EntityRef>& keys, Lockstep::EntityRef ref);
PlayerEntity* GetCharacterView(const Dictionary& dictionary, Lockstep::EntityRef ref);
// The live views in registration order.
std::vector<PlayerEntity*> GetListPlayerEntity(const Dictionary& dictionary,
                                               const std::vector<Lockstep::EntityRef>& keys);
// In the tutorial the hero of index 0 is the player's whatever the players; otherwise the hero whose
// player is the local slot.
bool IsLocalPlayer(const Lockstep::Hero& hero, int32_t localPlayerIndex, bool tutorial);

}  // namespace CharacterView
}  // namespace Game
