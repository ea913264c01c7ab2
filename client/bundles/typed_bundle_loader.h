// The common shape of the loaders whose objects come in many bundles, one or two per hero or skill, of which a
// match needs a few. A loader is configured with one path record per entry; its header routines ask for the
// bundles of every record once, through the load rule, and keep them by hero or skill; the match's preparation
// then loads the named objects of a key from the kept bundles, each name once, and the loader files them by key
// for the views to take. Between matches the objects are forgotten and the bundles stay, so the next match opens
// nothing.
//
// A bundle here is a folder of the mounted content: a record's objects are files below it, an object's file
// being its name with the loader's extension. The folder lies in the content bundle named by its first part
// ("models" for "models/heroes/"), which the header opens when it is not held yet.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/json_mapping.h"
#include "platform/base/log.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/routine/routine.h"

namespace Game {

class AssetBundleManager;

// One bundle a header obtained: the folder its objects lie in.
struct KeptBundle {
    std::string folder;
};

// Who opens a header's content bundle. The game goes through the bundle manager's load rule; a program that
// mounted its content whole (the gallery, a contact sheet) only finds out whether the bundle is mounted.
class BundleSource {
public:
    explicit BundleSource(AssetBundleManager& manager);
    explicit BundleSource(const Engine::Bundles& mounted);

    const Engine::Bundles& Files() const { return *files_; }
    // True when the content bundle `name` is open, opening it first when the load rule allows.
    bool Hold(const std::string& name) const;

private:
    AssetBundleManager* manager_ = nullptr;
    const Engine::Bundles* files_;
};

template <typename PATH, typename KEY, typename TYPE, typename OBJECT>
class AssetBunldeLoader {
public:
    // Makes an object from the bytes of its file; `file` names it in errors.
    using Maker = std::function<std::unique_ptr<OBJECT>(const std::string& bytes, const std::string& file)>;

    AssetBunldeLoader(BundleSource source, Maker make, std::string extension)
        : source_(source), make_(std::move(make)), extension_(std::move(extension)) {}
    virtual ~AssetBunldeLoader() = default;
    AssetBunldeLoader(const AssetBunldeLoader&) = delete;
    AssetBunldeLoader& operator=(const AssetBunldeLoader&) = delete;

    // Configured: the folder put in front of every bundle path, and one record per entry.
    std::string Path = "ingame/skin/";
    std::vector<PATH> listPathType;

    // The full set of bundles, once a run before the first match; the tutorial's few before the tutorial.
    virtual Engine::Routine LoadAllAssetBundleHeader() = 0;
    virtual Engine::Routine LoadTutorialAssetBundleHeader() = 0;

    // Forgets the loaded objects and names; the bundles stay.
    virtual void UnloadAllAssetBundle() {
        listAssetGameObjectLoaded.clear();
        listGameObjectNameLoaded.clear();
        owned_.clear();
    }

    bool IsNameLoaded(const std::string& name) const { return listGameObjectNameLoaded.count(name) > 0; }
    std::size_t LoadedNames() const { return listGameObjectNameLoaded.size(); }
    bool HasSharedBundle(const TYPE& type) const { return listShareBundleLoaded.count(type) > 0; }

    // The object a preparation filed under `key`; null, logged, when the bundle lacked it. Asking for a key
    // that was never prepared is the caller's mistake: std::out_of_range.
    const OBJECT* GetGameObjectLoaded(const KEY& key) const {
        auto found = listAssetGameObjectLoaded.find(key);
        if (found == listAssetGameObjectLoaded.end())
            throw std::out_of_range("no object was prepared under this key since the last unload");
        if (!found->second) Base::Log::Debug("null");
        return found->second;
    }

protected:
    // The bundle at `relative` below Path, when its content bundle can be held.
    std::optional<KeptBundle> RequestBundle(const std::string& relative) const {
        const std::string folder = Path + relative;
        const std::string content = folder.substr(0, folder.find('/'));
        if (!source_.Hold(content)) return std::nullopt;
        return KeptBundle{folder};
    }

    // The configured record whose `field` holds `value`; null when none does.
    template <class FIELD>
    const PATH* RecordWith(FIELD PATH::*field, const FIELD& value) const {
        for (const PATH& record : listPathType)
            if (record.*field == value) return &record;
        return nullptr;
    }
    // The shared rule of every typed load: a name already loaded is not loaded again (null, and the caller
    // files nothing); otherwise the name is noted and its object made from the bundle, null when the bundle
    // lacks it. Throws Engine::BundleError when the file is there but cannot be read.
    const OBJECT* LoadNamed(const KeptBundle& bundle, const std::string& name) {
        if (IsNameLoaded(name)) return nullptr;
        const OBJECT*& loaded = listGameObjectNameLoaded[name];
        const std::string file = bundle.folder + name + extension_;
        if (!source_.Files().Has(file)) return nullptr;
        owned_.push_back(make_(source_.Files().Read(file), file));
        loaded = owned_.back().get();
        return loaded;
    }
    // The record of a kept bundle's index file, `file` below the mounted content; nothing when it is missing.
    template <class RECORD>
    std::optional<RECORD> ReadIndex(const std::string& file) const {
        if (!source_.Files().Has(file)) return std::nullopt;
        return Base::ReadJson<RECORD>(source_.Files().Read(file));
    }
    // The object a name loaded, null when its bundle lacked it or it was not loaded.
    const OBJECT* ObjectNamed(const std::string& name) const {
        auto found = listGameObjectNameLoaded.find(name);
        return found == listGameObjectNameLoaded.end() ? nullptr : found->second;
    }

    // What preparations filed by key since the last unload (a loader that files by hero and skin keeps its
    // own maps); an object the bundle lacked is filed as null.
    std::map<KEY, const OBJECT*> listAssetGameObjectLoaded;
    // The names loaded since the last unload, with the object each gave.
    std::map<std::string, const OBJECT*> listGameObjectNameLoaded;
    std::map<TYPE, KeptBundle> listShareBundleLoaded;
    std::map<KEY, KeptBundle> listMainBundleLoaded;

private:
    BundleSource source_;
    Maker make_;
    std::string extension_;
    std::vector<std::unique_ptr<OBJECT>> owned_;
};

}  // namespace Game
