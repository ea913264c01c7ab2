#include "sim/match/match_assets.h"

#include <memory>
#include <string_view>

#include "sim/core/frame/assets/asset_json.h"
#include "sim/match/asset_classes.h"

namespace Lockstep {
namespace {

struct Registering {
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

}  // namespace

void RegisterMatchAssets(AssetRegistry& registry) {
    Registering list{registry};
    ListAssetClasses(list);
}

}  // namespace Lockstep
