#include <gtest/gtest.h>

// At the tests' light optimisation gcc reports a null dereference inside the standard library's inlined code
// here, on a path the test never takes.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wnull-dereference"
#endif

#include <string>
#include <vector>

#include "client/collection/cosmetics/avatar_tab_manager.h"
#include "client/ui_kit/widgets/tab_bars.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {
namespace {

// The cosmetics pickers' bar (a plain bar that opens on its third tab) over four tabs.
class TabBarTest : public ::testing::Test {
protected:
    TabBarTest() {
        Engine::Object& root =
            scene.Create("bar", nullptr, [&](Engine::Object& o) { bar = &o.Add<AvatarTabManager>(); });
        for (int i = 0; i < 4; ++i) {
            scene.Create("tab" + std::to_string(i), &root, [i](Engine::Object& o) {
                o.Add<Engine::UiGroup>();
                o.Add<BaseTabButton>().tabIndex = i;
            });
        }
        bar->OnTabChoiseEvent = [this](int i) { reported.push_back(i); };
        loop.RunFrame();
    }
    BaseTabButton& Tab(int i) { return *bar->allTabButton[static_cast<std::size_t>(i)]; }
    bool Clickable(int i) { return Tab(i).Owner().Require<Engine::UiGroup>().interactable; }

    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    BaseTabManager* bar = nullptr;
    std::vector<int> reported;
};

TEST_F(TabBarTest, TheDefaultTabIsSelectedSilentlyAndAClickReportsItsIndexOnce) {
    ASSERT_EQ(bar->allTabButton.size(), 4u);
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(Tab(2).IsTab());
    EXPECT_FALSE(Clickable(2)) << "the selected tab cannot be clicked again";
    Tab(1).OnClick();
    EXPECT_EQ(reported, (std::vector<int>{1}));
    EXPECT_TRUE(Clickable(2));
    EXPECT_FALSE(Clickable(1));
    EXPECT_EQ(bar->CurrentTab(), &Tab(1));
}

TEST_F(TabBarTest, AnIndexNoTabHasUnclicksEveryTabAndIsKept) {
    bar->SetSelected(9);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Tab(i).IsTab()) << i;
    EXPECT_EQ(bar->CurrentTabIndex(), 9);
    bar->SetDefault(9, false);
    EXPECT_TRUE(reported.empty()) << "the same index does nothing";
    bar->SetDefault(3, false);
    EXPECT_EQ(reported, (std::vector<int>{3}));
    bar->GetAllTab();
    EXPECT_EQ(Tab(3).tabIndex, 3);
}

// Hiding the bar hides its tabs with it and keeps the selection for when it shows again.
TEST_F(TabBarTest, AHiddenBarKeepsItsSelection) {
    Tab(1).OnClick();
    bar->SetAcitve(false);
    EXPECT_FALSE(bar->Owner().ActiveSelf());
    EXPECT_FALSE(Tab(1).Owner().ActiveInHierarchy());
    bar->SetAcitve(true);
    EXPECT_TRUE(bar->Owner().ActiveSelf());
    EXPECT_EQ(bar->CurrentTab(), &Tab(1));
    EXPECT_TRUE(Tab(1).IsTab());
    EXPECT_EQ(reported, (std::vector<int>{1}));
}

// A tab takes the button and background on its own object, so a tap on the button clicks the tab.
TEST_F(TabBarTest, ATabFindsItsOwnButtonAndShowsItsIconOnIt) {
    Engine::Object& tab = scene.Create("own", &bar->Owner(), [](Engine::Object& o) {
        o.Add<Engine::UiNode>().position = {30, 40};
        o.Add<Engine::UiGroup>();
        o.Add<Engine::UiImage>();
        o.Add<Engine::UiButton>();
        o.Add<MyTabButton>().tabIndex = 4;
    });
    MyTabButton& button = tab.Require<MyTabButton>();
    ASSERT_EQ(button.MyButton(), tab.Get<Engine::UiButton>());
    EXPECT_EQ(button.GetButton(), button.MyButton());
    EXPECT_EQ(button.imgBackground.Get(), tab.Get<Engine::UiImage>());
    button.onClickEvent = [this](BaseTabButton& clicked) { reported.push_back(clicked.tabIndex); };
    button.MyButton()->clicked.Emit();
    EXPECT_EQ(reported, (std::vector<int>{4}));
    EXPECT_TRUE(button.IsTab());
    EXPECT_EQ(button.GetPosition(), tab.Position());

    // A tab set up without a group of its own still cannot be pressed again while selected.
    Engine::Object& plain = scene.Create("plain", &bar->Owner(), [](Engine::Object& o) {
        o.Add<Engine::UiNode>();
        o.Add<Engine::UiButton>();
        o.Add<MyTabButton>().tabIndex = 5;
    });
    plain.Require<MyTabButton>().OnClick();
    ASSERT_NE(plain.Get<Engine::UiGroup>(), nullptr);
    EXPECT_FALSE(plain.Require<Engine::UiGroup>().interactable);
    plain.Require<MyTabButton>().UnClick();
    EXPECT_TRUE(plain.Require<Engine::UiGroup>().interactable);

    BaseTabButton& bare = Tab(0);
    EXPECT_EQ(bare.GetButton(), nullptr) << "a tab without a button has none";
    bare.SetIcon("ui/icons/none");
    EXPECT_EQ(bare.imgBackground.Get(), nullptr);
}

}  // namespace
}  // namespace Game
