// The base of every data asset (heroes, weapons, skills, modes, bots, maps) and
// the GUID link that names one. Assets are immutable during a match: rules take
// them as const and carry their behaviour in overridable operations. Frame
// records never point at an asset; they keep its 32-bit id (AssetRef).
#pragma once

#include <string>

#include "sim/core/frame/records/asset_ref.h"

namespace Lockstep {

class AssetDatabase;

class DataAsset {
public:
    virtual ~DataAsset() = default;

    AssetId Id() const { return id_; }
    const std::string& Guid() const { return guid_; }
    const std::string& Path() const { return path_; }

    // Called once the asset database holds every asset, so links can be checked.
    virtual void Loaded(const AssetDatabase&) {}
    virtual void Disposed() {}

private:
    friend class AssetDatabase;
    AssetId id_ = 0;
    std::string guid_;
    std::string path_;
};

// A link to an asset by GUID; resolving it asks the asset database.
template <typename T>
struct AssetLink {
    std::string Guid;

    bool IsNone() const { return Guid.empty(); }
    const T* Instance(const AssetDatabase& db) const;
    friend bool operator==(const AssetLink&, const AssetLink&) = default;
};

}  // namespace Lockstep
