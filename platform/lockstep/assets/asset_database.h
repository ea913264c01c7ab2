// The assets of a match, by GUID, path and id. Loading is all or nothing: a
// bundle or asset that is truncated, malformed, of an unknown class, or whose
// GUID, path or id clashes with another is refused with an AssetError and the
// database keeps what it had. Until it is frozen (when a match starts) an asset
// may still be changed, as a template is retimed for one match; once frozen,
// nothing more may be added or changed, so assets stay const for the whole match.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lockstep/assets/asset.h"
#include "platform/lockstep/assets/asset_registry.h"

namespace Lockstep {

struct AssetSource {
    std::string ClassName;
    std::string Guid;
    std::string Path;  // may be empty
    std::string Data;  // what the class's factory reads
};

class AssetDatabase {
public:
    // The id of a GUID: a stable hash, never 0 (0 means "no asset").
    static uint32_t IdOf(std::string_view guid);

    // Adds assets that were already made. All or nothing.
    void Add(std::vector<std::pair<AssetSource, std::unique_ptr<Asset>>> assets);
    // Makes the assets through the registry and adds them. All or nothing.
    void Load(const AssetRegistry& registry, const std::vector<AssetSource>& sources);
    // A bundle: a JSON list of {"class", "guid", "path", "data"} objects, where
    // "data" is any JSON value handed to the factory as text. All or nothing.
    void LoadBundle(const AssetRegistry& registry, std::string_view json);

    void Freeze();
    bool Frozen() const { return frozen_; }

    const Asset* FindByGuid(std::string_view guid) const;
    const Asset* FindByPath(std::string_view path) const;
    // Null for 0 and for ids of no asset.
    const Asset* FindById(uint32_t id) const;

    template <typename T>
    const T* FindByGuid(std::string_view guid) const {
        return dynamic_cast<const T*>(FindByGuid(guid));
    }
    template <typename T>
    const T* FindByPath(std::string_view path) const {
        return dynamic_cast<const T*>(FindByPath(path));
    }
    // Once frozen, a look-up by class costs no dynamic_cast: each class's casts of every asset are made on
    // its first look-up and kept for the match.
    template <typename T>
    const T* FindById(uint32_t id) const {
        if (!frozen_) return dynamic_cast<const T*>(FindById(id));
        const int32_t at = FrozenIndex(id);
        if (at < 0) return nullptr;
        const void* const* casts = CastsTo(ClassSlot<T>(), &CastAll<T>);
        if (!casts) return dynamic_cast<const T*>(frozenAssets_[static_cast<size_t>(at)]);
        return static_cast<const T*>(casts[at]);
    }

    // The asset to change before the match starts; null once frozen, and for a
    // GUID of no asset of that class.
    template <typename T>
    T* EditByGuid(std::string_view guid) {
        auto it = byGuid_.find(guid);
        if (frozen_ || it == byGuid_.end()) return nullptr;
        return dynamic_cast<T*>(byId_.at(it->second).get());
    }

    size_t Count() const { return byId_.size(); }

    // Every asset of that class or derived from it, in GUID order.
    template <typename T>
    std::vector<const T*> AllOf() const {
        std::vector<const T*> found;
        for (const auto& [guid, id] : byGuid_) {
            if (const T* asset = dynamic_cast<const T*>(byId_.at(id).get())) found.push_back(asset);
        }
        return found;
    }

private:
    using CastFill = void (*)(const Asset* const* assets, size_t count, const void** out);
    template <typename T>
    static void CastAll(const Asset* const* assets, size_t count, const void** out) {
        for (size_t i = 0; i < count; ++i) out[i] = dynamic_cast<const T*>(assets[i]);
    }
    // One number per class that is looked up by id, the same in every database.
    static size_t NextClassSlot();
    template <typename T>
    static size_t ClassSlot() {
        static const size_t slot = NextClassSlot();
        return slot;
    }
    // The position of `id` among the frozen assets, or -1.
    int32_t FrozenIndex(uint32_t id) const;
    // The class's casts of the frozen assets, made on first use; null past the slots kept.
    const void* const* CastsTo(size_t slot, CastFill fill) const;

    std::map<uint32_t, std::unique_ptr<Asset>> byId_;
    std::map<std::string, uint32_t, std::less<>> byGuid_;
    std::map<std::string, uint32_t, std::less<>> byPath_;
    // Once frozen, the ids in order beside their assets: a match looks assets up by id every tick.
    std::vector<uint32_t> frozenIds_;
    std::vector<const Asset*> frozenAssets_;
    // Frozen positions by id, open addressing on the id's low bits (ids are hashes already); -1 is empty.
    std::vector<int32_t> frozenSlots_;
    struct CastTables {
        static constexpr size_t kSlots = 256;
        std::atomic<const void* const*> tables[kSlots] = {};
        std::mutex making;
        std::vector<std::unique_ptr<const void*[]>> owned;
    };
    // Looked up from any thread that plays a match on this database: made under a lock, read without.
    std::unique_ptr<CastTables> casts_;
    bool frozen_ = false;
};

}  // namespace Lockstep
