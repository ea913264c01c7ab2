/*
 * Stores the assets of a match and indexes each by id, GUID and optional path. Insert makes all
 * its checks before it changes anything, so a refused asset leaves the database as it was.
 * FinishLoading belongs after the last insertion, when assets can look each other up.
 */
#include "sim/core/frame/assets/asset_database.h"

#include <fmt/format.h>

#include <cstdint>
#include <span>

#include "platform/lockstep/serial/crc64.h"

namespace Lockstep {

AssetId AssetDatabase::IdForGuid(std::string_view guid) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(guid.data());
    const uint64_t crc = Crc64(std::span<const uint8_t>(bytes, guid.size()));
    // Folds the high half into the low half, so both count even if the cast keeps only the low
    // bits.
    const auto id = static_cast<AssetId>(crc ^ (crc >> 32));
    // 0 means no asset in records, so a hash of 0 becomes 1.
    return id == 0 ? 1 : id;
}

void AssetDatabase::Insert(std::unique_ptr<DataAsset> asset, std::string guid, std::string path) {
    if (!asset) throw AssetError("asset database: null asset");
    if (guid.empty()) throw AssetError("asset database: an asset needs a GUID");
    if (byGuid_.contains(guid)) throw AssetError(fmt::format("asset database: GUID '{}' added twice", guid));
    if (!path.empty() && byPath_.contains(path)) {
        throw AssetError(fmt::format("asset database: path '{}' added twice", path));
    }
    const AssetId id = IdForGuid(guid);
    if (byId_.contains(id)) {
        throw AssetError(
            fmt::format("asset database: GUID '{}' collides with '{}' (id {})", guid, byId_.at(id)->Guid(), id));
    }
    asset->id_ = id;
    asset->guid_ = std::move(guid);
    asset->path_ = std::move(path);
    DataAsset* stored = asset.get();
    assets_.push_back(std::move(asset));
    byId_.emplace(id, stored);
    // The key is read from the asset because guid was moved from above.
    byGuid_.emplace(stored->Guid(), stored);
    if (!stored->Path().empty()) byPath_.emplace(stored->Path(), stored);
}

void AssetDatabase::FinishLoading() {
    // The map is sorted by id, so the order is the same on every peer.
    for (auto& [id, asset] : byId_) asset->Loaded(*this);
}

const DataAsset* AssetDatabase::Find(AssetId id) const {
    if (id == 0) return nullptr;
    const auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

const DataAsset* AssetDatabase::FindByGuid(std::string_view guid) const {
    const auto it = byGuid_.find(guid);
    return it == byGuid_.end() ? nullptr : it->second;
}

const DataAsset* AssetDatabase::FindByPath(std::string_view path) const {
    const auto it = byPath_.find(path);
    return it == byPath_.end() ? nullptr : it->second;
}

}  // namespace Lockstep
