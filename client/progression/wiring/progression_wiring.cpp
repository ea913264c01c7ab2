// What the app hands the progression feature: the run's player and the season's tiers.
#include "client/progression/wiring/progression_wiring.h"

#include "client/progression/progression.h"
#include "platform/engine/device/bundle_json.h"

namespace Game {

template <>
ProgressionNeeds GameApp::NeedsOf<ProgressionNeeds>() {
    return ProgressionNeeds{
        .user = *user_, .seasonTiers = Engine::ReadBundleRecord<SeasonTierFile>(bundles_, "tables/season_tiers.json")};
}

}  // namespace Game
