// One group of asset classes registered; the build compiles this file once a group, naming it in
// FRACAS_ASSET_GROUP (see fracas_asset_group_sources in cmake/Modules.cmake).
#include "sim/match/asset_group_registration.h"

namespace Lockstep {

template void RegisterAssetClassGroup<AssetClassGroup::FRACAS_ASSET_GROUP>(AssetRegistry&);

}  // namespace Lockstep
