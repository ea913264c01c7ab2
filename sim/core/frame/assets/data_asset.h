// The base of every data asset of the game (heroes, weapons, skills, modes,
// bots, maps) and the GUID link that names one. Assets are immutable during a
// match: rules take them as const and carry their behaviour in overridable
// operations. Frame records never point at an asset; they keep its 32-bit id
// (AssetRef), which the asset database derives from the GUID.
#pragma once

#include <string>

#include "platform/lockstep/assets/asset.h"
#include "platform/lockstep/assets/asset_database.h"
#include "sim/core/frame/records/asset_ref.h"

namespace Lockstep {

class DataAsset : public Asset {
public:
    // Called when the asset leaves the database.
    virtual void Disposed() {}
};

// A link to an asset by GUID; resolving it asks the asset database.
template <typename T>
struct AssetLink {
    std::string Guid;

    bool IsNone() const { return Guid.empty(); }
    const T* Instance(const AssetDatabase& db) const { return Guid.empty() ? nullptr : db.FindByGuid<T>(Guid); }
    friend bool operator==(const AssetLink&, const AssetLink&) = default;
};

// The reference a record stores for an asset (0 for none).
template <typename T>
AssetRef<T> RefOf(const T* asset) {
    return AssetRef<T>{asset ? asset->Id() : 0};
}

}  // namespace Lockstep
