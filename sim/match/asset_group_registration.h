// Registers the classes of one group of the class list with a match's asset registry, each read from its JSON
// data through its field list. Each group is instantiated in a source file of its own (asset_groups/), which
// keeps every compile of the readers small; RegisterMatchAssets calls them all.
#pragma once

#include <memory>
#include <string_view>

#include "platform/lockstep/assets/asset_registry.h"
#include "sim/core/frame/assets/asset_json.h"
#include "sim/match/asset_classes.h"

namespace Lockstep {

struct AssetClassRegistering {
    AssetRegistry& registry;

    template <class T>
    void Add(const char* name) {
        registry.Register(name, [](std::string_view data) -> std::unique_ptr<Asset> {
            auto asset = std::make_unique<T>();
            Base::ReadJson(data, *asset);
            return asset;
        });
    }
};

template <AssetClassGroup Group>
void RegisterAssetClassGroup(AssetRegistry& registry) {
    AssetClassRegistering list{registry};
    ListAssetClassGroup<Group>(list);
}

}  // namespace Lockstep
