/*
 * Drives a bar of tab buttons through taps and direct calls, and checks which tab is selected and
 * which indexes the listener is told. A tap goes from the button's signal through the manager,
 * which moves the selection and then raises its event. No frame is run, so all of this has to
 * happen within the calls themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "client/ui/cosmetics/avatar_tab_manager.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {
namespace {

// The cosmetics pickers' bar of four tabs, 0 to 3, each a button.
class TabBarTest : public ::testing::Test {
protected:
    // The tabs are made before the manager is added, since the bar must already have a tab
    // selected when a test begins.
    TabBarTest() {
        for (int i = 0; i < 4; ++i) {
            Engine::Object& tab = scene.Create("tab", &bar, [i](Engine::Object& o) {
                o.Add<Engine::UiNode>();
                o.Add<Engine::UiButton>();
                o.Add<BaseTabButton>().tabIndex = i;
            });
            tabs.push_back(&tab.Require<BaseTabButton>());
        }
        manager = &bar.Add<AvatarTabManager>();
        manager->OnTabChoiseEvent = [this](int index) { told.push_back(index); };
    }
    void Tap(int i) { tabs[static_cast<size_t>(i)]->GetButton()->clicked.Emit(); }
    std::vector<bool> Selected() const {
        std::vector<bool> on;
        for (const BaseTabButton* tab : tabs) on.push_back(tab->IsTab());
        return on;
    }

    Engine::Scene scene;
    // Made by the scene, so it must stay declared after it: members are initialised in the order
    // of declaration.
    Engine::Object& bar = scene.Create("bar");
    std::vector<BaseTabButton*> tabs;
    AvatarTabManager* manager = nullptr;
    std::vector<int> told;
};

// Tab 2 is selected at the start, so tapping it tells nothing, while tapping 1 frees it again.
// SetTabClicked(3) takes the same way as a tap and is told like one.
TEST_F(TabBarTest, TheBarOpensSilentlyOnItsThirdTabAndATapMovesTheSelection) {
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(told.empty()) << "the default tab is chosen without a word";
    Tap(2);
    EXPECT_TRUE(told.empty()) << "the selected tab cannot be tapped again";
    Tap(1);
    EXPECT_EQ(told, (std::vector<int>{1}));
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false, false}));
    EXPECT_TRUE(tabs[2]->Interactable()) << "the old tab can be tapped again";
    manager->SetTabClicked(3);
    EXPECT_EQ(told, (std::vector<int>{1, 3})) << "the program's own tap is told too";
    EXPECT_EQ(manager->CurrentTab(), tabs[3]);
}

// Index 7 belongs to no tab, so all four go off, yet 7 is kept. SetDefault(7) then finds its index
// already current and stops, while SetDefault(0) differs from it and selects the first tab.
TEST_F(TabBarTest, SelectingATabNoneHasUnclicksAllAndKeepsTheIndexSoTheSameDefaultDoesNothing) {
    EXPECT_EQ(manager->CurrentTabIndex(), -10) << "selecting a known tab leaves the start value";
    manager->SetSelected(7);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(manager->CurrentTabIndex(), 7);
    manager->SetDefault(7, false);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false, false}));
    manager->SetDefault(0, false);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(told, (std::vector<int>{0}));
    // Numbering by place: the tabs keep their own indexes until asked.
    tabs[0]->SetTabIndex(9);
    // Asking for the list renumbers the tabs by place, so the first goes from 9 back to 0.
    EXPECT_EQ(manager->GetAllTab().front()->TabIndex(), 0);
}

}  // namespace
}  // namespace Game
