/*
 * Keeps a map from hero reference to view beside a key list, because the map sorts by its own
 * order and would lose the order of registration. Register and Unregister change both together,
 * and lookups pass through one liveness check.
 */
#include "client/match/view/hero/character_view.h"

#include <algorithm>

#include "client/match/flow/new_game_controller.h"
#include "client/match/view/player_entity.h"
#include "platform/engine/scene/object.h"

namespace Game::CharacterView {

void Register(Dictionary& dictionary, std::vector<Lockstep::EntityRef>& keys, Lockstep::EntityRef ref,
              PlayerEntity& view) {
    if (std::find(keys.begin(), keys.end(), ref) == keys.end()) keys.push_back(ref);
    dictionary[ref] = Engine::Ref<PlayerEntity>(view);
}

void Unregister(Dictionary& dictionary, std::vector<Lockstep::EntityRef>& keys, Lockstep::EntityRef ref) {
    dictionary.erase(ref);
    std::erase(keys, ref);
}

// An entry stays until Unregister, even if its view has gone or been reused, so each lookup checks
// that the view exists, still carries this reference and is active.
PlayerEntity* GetCharacterView(const Dictionary& dictionary, Lockstep::EntityRef ref) {
    auto it = dictionary.find(ref);
    if (it == dictionary.end() || !it->second) return nullptr;
    PlayerEntity& view = *it->second;
    // A pooled view waiting for its next hero belongs to nobody.
    return view.entityRef == ref && view.Owner().ActiveInHierarchy() ? &view : nullptr;
}

std::vector<PlayerEntity*> GetListPlayerEntity(const Dictionary& dictionary,
                                               const std::vector<Lockstep::EntityRef>& keys) {
    std::vector<PlayerEntity*> list;
    for (Lockstep::EntityRef key : keys)
        if (PlayerEntity* view = GetCharacterView(dictionary, key)) list.push_back(view);
    return list;
}

bool IsLocalPlayer(const Lockstep::Hero& hero, int32_t localPlayerIndex, bool tutorial) {
    if (tutorial) return hero.Fields.index == 0;
    // A hero without a player is ruled out before its slot is read.
    return !hero.Fields.Player.IsNone() && hero.Fields.Player.Slot() == localPlayerIndex;
}

}  // namespace Game::CharacterView
