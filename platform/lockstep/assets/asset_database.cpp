/*
 * Files assets under GUID, path and id, then freezes them into flat arrays for lookup by id.
 * LoadBundle turns JSON into sources, Load creates the objects and Add files them, checking the
 * whole batch before it changes anything. After Freeze, Add refuses and FindById goes through a
 * hash table, while lookups by GUID and path stay on the maps. CastsTo and FrozenIndex rely on
 * what Freeze builds, so it must run first.
 */
#include "platform/lockstep/assets/asset_database.h"

#include <boost/json.hpp>

#include <algorithm>
#include <exception>
#include <set>

#include "platform/lockstep/serial/crc64.h"

namespace Lockstep {
namespace {

std::span<const uint8_t> Bytes(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

std::string Name(const AssetSource& s) { return "asset \"" + s.Guid + "\" (" + s.ClassName + ")"; }

}  // namespace

uint32_t AssetDatabase::IdOf(std::string_view guid) {
    const uint64_t h = Crc64(Bytes(guid));
    // Folds the checksum by xoring its halves: 0x0000000100000002 gives 3. A result of 0 becomes
    // 1, so no filed asset has the id 0 that a new Asset starts with. Changing this changes the
    // ids that frames store.
    const auto id = static_cast<uint32_t>(h ^ (h >> 32));
    return id == 0 ? 1 : id;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the database takes the assets over.
void AssetDatabase::Add(std::vector<std::pair<AssetSource, std::unique_ptr<Asset>>> assets) {
    // The frozen arrays are built once, so FindById would not find an asset added after them.
    if (frozen_) throw AssetError("asset database: no assets may be added during a match");
    // Check everything before changing anything.
    std::map<uint32_t, std::string> ids;
    // The maps know only earlier loads; these sets and `ids` catch clashes within the batch
    // itself.
    std::set<std::string, std::less<>> guids, paths;
    for (const auto& [source, asset] : assets) {
        if (!asset) throw AssetError(Name(source) + ": no asset");
        if (source.Guid.empty()) throw AssetError("asset of class " + source.ClassName + " without a GUID");
        if (byGuid_.contains(source.Guid) || !guids.insert(source.Guid).second) {
            throw AssetError(Name(source) + ": GUID loaded twice");
        }
        // An empty path means the asset has none, so any number of assets may leave it out.
        if (!source.Path.empty() && (byPath_.contains(source.Path) || !paths.insert(source.Path).second)) {
            throw AssetError(Name(source) + ": path \"" + source.Path + "\" is taken");
        }
        const uint32_t id = IdOf(source.Guid);
        // Two different GUIDs can fold to one id. Frames hold only the id and could not tell the
        // two apart, so the load is refused.
        auto clash = byId_.find(id);
        if (clash != byId_.end()) {
            throw AssetError(Name(source) + ": its id collides with asset \"" + clash->second->Guid() + "\"");
        }
        if (auto [it, fresh] = ids.emplace(id, source.Guid); !fresh) {
            throw AssetError(Name(source) + ": its id collides with asset \"" + it->second + "\"");
        }
    }
    std::vector<uint32_t> added;
    for (auto& [source, asset] : assets) {
        const uint32_t id = IdOf(source.Guid);
        asset->guid_ = source.Guid;
        asset->path_ = source.Path;
        asset->id_ = id;
        byGuid_.emplace(source.Guid, id);
        if (!source.Path.empty()) byPath_.emplace(source.Path, id);
        // Moves the asset into the map, so its fields have to be set before this line.
        byId_.emplace(id, std::move(asset));
        added.push_back(id);
    }
    try {
        for (uint32_t id : added) byId_.at(id)->OnLoaded(*this);
    } catch (const std::exception& e) {
        // Takes out the whole batch, including assets whose OnLoaded succeeded. The id entry goes
        // last because it owns `a`, whose GUID and path the other two erasures need. An empty path
        // was never filed, so erasing it does nothing.
        for (uint32_t id : added) {
            const Asset& a = *byId_.at(id);
            byGuid_.erase(a.Guid());
            byPath_.erase(a.Path());
            byId_.erase(id);
        }
        throw AssetError(std::string("asset load refused: ") + e.what());
    }
}

void AssetDatabase::Load(const AssetRegistry& registry, const std::vector<AssetSource>& sources) {
    std::vector<std::pair<AssetSource, std::unique_ptr<Asset>>> made;
    made.reserve(sources.size());
    for (const auto& s : sources) {
        try {
            made.emplace_back(s, registry.Create(s.ClassName, s.Data));
        } catch (const AssetError& e) {
            // Adds the GUID, which Create is not given.
            throw AssetError("asset \"" + s.Guid + "\": " + e.what());
        }
    }
    Add(std::move(made));
}

void AssetDatabase::LoadBundle(const AssetRegistry& registry, std::string_view json) {
    namespace js = boost::json;
    js::value root;
    try {
        root = js::parse(json);
    } catch (const std::exception& e) {
        throw AssetError(std::string("asset bundle: not valid JSON (") + e.what() + ")");
    }
    if (!root.is_array()) throw AssetError("asset bundle: not a list of assets");
    std::vector<AssetSource> sources;
    size_t index = 0;
    for (const auto& entry : root.as_array()) {
        const std::string where = "asset bundle: entry " + std::to_string(index++);
        if (!entry.is_object()) throw AssetError(where + " is not an object");
        const auto& o = entry.as_object();
        auto text = [&](std::string_view key, bool required) -> std::string {
            const auto* v = o.if_contains(key);
            if (!v) {
                if (required) throw AssetError(where + " has no \"" + std::string(key) + "\"");
                return {};
            }
            // An optional key may be absent, but if present it must be text: a JSON null is
            // refused too.
            if (!v->is_string()) throw AssetError(where + ": \"" + std::string(key) + "\" is not text");
            return std::string(v->as_string());
        };
        AssetSource s;
        s.ClassName = text("class", true);
        s.Guid = text("guid", true);
        s.Path = text("path", false);
        const auto* data = o.if_contains("data");
        if (!data) throw AssetError(where + " has no \"data\"");
        // Any JSON value will do, even null; it is turned back into text for the registry.
        s.Data = js::serialize(*data);
        sources.push_back(std::move(s));
    }
    Load(registry, sources);
}

const Asset* AssetDatabase::FindByGuid(std::string_view guid) const {
    auto it = byGuid_.find(guid);
    return it == byGuid_.end() ? nullptr : byId_.at(it->second).get();
}

const Asset* AssetDatabase::FindByPath(std::string_view path) const {
    auto it = byPath_.find(path);
    return it == byPath_.end() ? nullptr : byId_.at(it->second).get();
}

void AssetDatabase::Freeze() {
    if (frozen_) return;
    frozenIds_.clear();
    frozenAssets_.clear();
    frozenIds_.reserve(byId_.size());
    frozenAssets_.reserve(byId_.size());
    for (const auto& [id, asset] : byId_) {
        frozenIds_.push_back(id);
        frozenAssets_.push_back(asset.get());
    }
    // A power of two, at least twice the number of assets: 9 assets need 18, so 32 slots. That
    // lets `& (slots - 1)` stand in for a remainder and leaves empty slots to end a failed search.
    size_t slots = 16;
    while (slots < frozenIds_.size() * 2) slots *= 2;
    frozenSlots_.assign(slots, -1);
    for (size_t i = 0; i < frozenIds_.size(); ++i) {
        // On a clash the next free slot is taken, wrapping at the end. With 16 slots, ids 5 and 21
        // both start at 5, so the second lands in 6.
        size_t at = frozenIds_[i] & (slots - 1);
        while (frozenSlots_[at] >= 0) at = (at + 1) & (slots - 1);
        frozenSlots_[at] = static_cast<int32_t>(i);
    }
    casts_ = std::make_unique<CastTables>();
    frozen_ = true;
}

int32_t AssetDatabase::FrozenIndex(uint32_t id) const {
    const size_t mask = frozenSlots_.size() - 1;
    // Follows the same path as the filling loop in Freeze. It has no bound of its own: at least
    // half the slots hold -1, so an unknown id reaches one and -1 is returned.
    for (size_t at = id & mask;; at = (at + 1) & mask) {
        const int32_t index = frozenSlots_[at];
        if (index < 0 || frozenIds_[static_cast<size_t>(index)] == id) return index;
    }
}

size_t AssetDatabase::NextClassSlot() {
    static std::atomic<size_t> next{0};
    // One counter serves all databases. Relaxed order is enough, as only the uniqueness of the
    // number matters.
    return next.fetch_add(1, std::memory_order_relaxed);
}

const void* const* AssetDatabase::CastsTo(size_t slot, CastFill fill) const {
    // Null here means that the class has no table, not that no asset matches.
    if (slot >= CastTables::kSlots) return nullptr;
    std::atomic<const void* const*>& entry = casts_->tables[slot];
    // Pairs with the release store below, so a thread that sees the pointer also sees the filled
    // table.
    if (const void* const* made = entry.load(std::memory_order_acquire)) return made;
    const std::lock_guard lock(casts_->making);
    // Another thread may have built the table while this one waited; the mutex already gives the
    // ordering, so relaxed is enough.
    if (const void* const* made = entry.load(std::memory_order_relaxed)) return made;
    auto table = std::make_unique<const void*[]>(std::max<size_t>(frozenAssets_.size(), 1));
    fill(frozenAssets_.data(), frozenAssets_.size(), table.get());
    const void* const* made = table.get();
    // Moving the owner leaves the array where it is, so `made` stays valid. The table is filled
    // and owned before the store publishes it.
    casts_->owned.push_back(std::move(table));
    entry.store(made, std::memory_order_release);
    return made;
}

const Asset* AssetDatabase::FindById(uint32_t id) const {
    if (frozen_) {
        // A negative index is an empty slot, meaning that no asset has this id.
        const int32_t at = FrozenIndex(id);
        return at < 0 ? nullptr : frozenAssets_[static_cast<size_t>(at)];
    }
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second.get();
}

}  // namespace Lockstep
