// The view template of an entity: an asset reference the match view instantiates.
#pragma once

#include "sim/core/frame/records/asset_ref.h"
#include "sim/core/frame/records/record_hash.h"

namespace Lockstep {

class EntityPrefab;

struct Prefab {
    AssetRef<EntityPrefab> Asset{};

    constexpr int32_t GetHashCode() const { return Asset.GetHashCode(); }

    template <typename S>
    void Serialize(S& s) {
        s.Serialize(Asset);
    }
};

}  // namespace Lockstep
