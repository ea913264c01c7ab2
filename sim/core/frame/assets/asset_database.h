// The data assets of a match, found by id (from frame records), by GUID (from
// links) or by path. An asset's id is derived from its GUID, so every peer
// gives the same asset the same id whatever order the content loads in.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sim/core/frame/assets/data_asset.h"

namespace Lockstep {

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AssetDatabase {
public:
    // The id an asset of this GUID gets: never 0.
    static AssetId IdForGuid(std::string_view guid);

    // Takes the asset; refuses an empty or repeated GUID, a repeated path, or
    // (in the unlikely case) a GUID whose id another asset already holds.
    template <typename T>
    const T& Add(std::unique_ptr<T> asset, std::string guid, std::string path = {}) {
        T& ref = *asset;
        Insert(std::move(asset), std::move(guid), std::move(path));
        return ref;
    }

    // Calls Loaded on every asset, in id order.
    void FinishLoading();

    const DataAsset* Find(AssetId id) const;
    const DataAsset* FindByGuid(std::string_view guid) const;
    const DataAsset* FindByPath(std::string_view path) const;

    template <typename T>
    const T* Find(AssetRef<T> ref) const {
        return dynamic_cast<const T*>(Find(ref.Id));
    }
    template <typename T>
    const T* FindByGuidAs(std::string_view guid) const {
        return dynamic_cast<const T*>(FindByGuid(guid));
    }
    template <typename T>
    const T* FindByPathAs(std::string_view path) const {
        return dynamic_cast<const T*>(FindByPath(path));
    }

    // The reference an asset is stored under in a record (0 for none).
    template <typename T>
    static AssetRef<T> RefOf(const T* asset) {
        return AssetRef<T>{asset ? asset->Id() : 0};
    }

    size_t Count() const { return byId_.size(); }

private:
    void Insert(std::unique_ptr<DataAsset> asset, std::string guid, std::string path);

    std::vector<std::unique_ptr<DataAsset>> assets_;
    std::map<AssetId, DataAsset*> byId_;
    std::map<std::string, const DataAsset*, std::less<>> byGuid_;
    std::map<std::string, const DataAsset*, std::less<>> byPath_;
};

template <typename T>
const T* AssetLink<T>::Instance(const AssetDatabase& db) const {
    return Guid.empty() ? nullptr : db.FindByGuidAs<T>(Guid);
}

}  // namespace Lockstep
