// The asset registry of a match: every class of the class list, each read
// from its JSON data through its field list. A field the data leaves out keeps
// the class's default; a value of the wrong shape refuses the asset, naming
// the field.
#pragma once

#include "platform/lockstep/assets/asset_registry.h"

namespace Lockstep {

void RegisterMatchAssets(AssetRegistry& registry);

}  // namespace Lockstep
