#include "sim/match/match_assets.h"

#include "sim/match/asset_class_groups.h"

namespace Lockstep {

// Instantiated one group a source file, in asset_groups/.
template <AssetClassGroup Group>
void RegisterAssetClassGroup(AssetRegistry& registry);

void RegisterMatchAssets(AssetRegistry& registry) {
    ForEachAssetClassGroup([&]<AssetClassGroup Group>() { RegisterAssetClassGroup<Group>(registry); });
}

}  // namespace Lockstep
