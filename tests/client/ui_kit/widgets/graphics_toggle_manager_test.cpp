/*
 * Checks that GraphicsToggleManager, given three exclusive toggles, shows the starting level
 * silently and reports a later choice once through its callback.
 */
#include "client/ui_kit/widgets/graphics_toggle_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/controls/ui_toggle.h"

namespace Game {
namespace {

// The settings screen's tabs: the current level's starts on without counting as a choice; a tab switched on
// hands its level over.
TEST(GraphicsToggleManager, StartsOnTheCurrentLevelAndHandsOverTheChosenOne) {
    Engine::Scene scene;
    Engine::Object& tabs = scene.Create("tabs");
    std::vector<Engine::UiToggle*> toggles;
    for (const char* name : {"low", "medium", "high"})
        toggles.push_back(&scene.Create(name, &tabs).Add<Engine::UiToggle>());
    Engine::UiToggleGroup& group = tabs.Add<Engine::UiToggleGroup>();
    // The group makes the toggles exclusive, so switching low on below also switches high off.
    for (Engine::UiToggle* toggle : toggles) toggle->SetGroup(&group);
    GraphicsToggleManager& manager = tabs.Add<GraphicsToggleManager>();
    // The position in this list is the level handed over: low is 0, high is 2. It has to be filled
    // before Initiate, which switches on the toggle of the level it is given.
    for (Engine::UiToggle* toggle : toggles) manager.toggleGraphics.emplace_back(toggle);

    std::vector<int> chosen;
    manager.Initiate([&](int level) { chosen.push_back(level); }, 2);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_TRUE(chosen.empty()) << "opening the screen chooses nothing";
    toggles[0]->SetOn(true);
    EXPECT_EQ(chosen, std::vector<int>{0}) << "the tab switched off hands nothing over";
    EXPECT_FALSE(toggles[2]->IsOn());
}

}  // namespace
}  // namespace Game
