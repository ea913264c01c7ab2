// The registry of layout names calls each feature's registration in the order the build lists the features. Each
// registers only its own names, on the toolkit's alone, so that order changes nothing of the registry.
#include <gtest/gtest.h>

#include "client/app/screen_types.h"
#include "platform/engine/ui/layout/layout_types.h"

namespace {

TEST(ScreenTypes, EachFeatureRegistersOnTheToolkitAlone) {
    const auto features = Game::FeatureScreenTypesInOrder();
    ASSERT_FALSE(features.empty()) << "the build lists the features' registrations";
    for (const Game::FeatureScreenTypes& feature : features) {
        SCOPED_TRACE(feature.feature);
        Engine::LayoutTypes types;
        Game::AddUiKitTypes(types, nullptr);
        EXPECT_NO_THROW(feature.add(types, {}));
    }
}

}  // namespace
