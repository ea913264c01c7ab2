/*
 * Gives the mode rules null-tolerant lookups of mode data, items and brains, plus the angle and
 * template conversions used when something is placed.
 */
#include "sim/core/modes/mode_helpers.h"

#include <stdexcept>

#include "platform/lockstep/math/fp_math.h"

namespace Lockstep {

ModeServices& Svc(Frame& f) {
    ModeServices* services = f.Services();
    if (!services) throw std::logic_error("the match has no mode services");
    return *services;
}

const BaseGameData* CurrentMode(Frame& f) { return f.FindAsset(f.Global().gameController._gameData); }

FP AngleFromDir(FPVector2 direction) {
    // Rotation zero faces (0, 1), while Atan2 measures from (1, 0). For (0, 1) Atan2 gives a
    // quarter turn and the subtraction brings it back to 0.
    return FPMath::Atan2(direction.Y, direction.X) - FP::FromRaw(102943);  // minus a quarter turn
}

void SetPrefab(Frame& f, Prefab& prefab, std::string_view path) {
    const EntityPrefab* asset = f.Assets() ? f.Assets()->FindByPath<EntityPrefab>(path) : nullptr;
    prefab.Asset = RefOf(asset);
}

ItemInfo* ItemInfoOf(Entity& item) {
    // Every slot begins with its header, so the header's address is the slot's.
    switch (item._ref.Type()) {
        case EntityTypes::BaseItem:
            return &reinterpret_cast<BaseItem*>(&item)->ItemInfo;
        case EntityTypes::BaseItemDynamic:
            return &reinterpret_cast<BaseItemDynamic*>(&item)->ItemInfo;
        default:
            return nullptr;
    }
}

QHeroBrain* BrainOf(Frame& f, Hero& hero) {
    // The flag decides first, so a hero that is no bot gets null whatever its brain reference
    // holds.
    if (!hero.Fields.IsBot) return nullptr;
    return f.GetQHeroBrain(hero.Fields.BrainInControl);
}

}  // namespace Lockstep
