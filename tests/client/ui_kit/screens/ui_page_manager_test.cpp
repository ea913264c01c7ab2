/*
 * Calls Initiate on a UIPageManager and clicks the buttons it makes, checking which are shown,
 * which can be clicked, and which page numbers reach the callback. Buttons become children of the
 * manager's object and stay there when a smaller count needs fewer, so the tests read them through
 * Shown, which skips the inactive ones. Pointers to them remain usable across calls for that
 * reason. Page numbers count from 0 in the callback and from 1 in the captions.
 */
#include "client/ui_kit/screens/ui_page_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/ui/effects/ui_grey.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {
namespace {

class PageSelectorTest : public ::testing::Test {
protected:
    PageSelectorTest() {
        Engine::Object& page = scene.CreateTemplate("page", [](Engine::Object& o) {
            o.Add<Engine::UiNode>();
            o.Add<Engine::UiButton>();
            Engine::UiText& caption = o.Add<Engine::UiText>();
            // The reference is set on the template, yet every copy has to write to its own
            // caption; the first test reads each button's text to prove it.
            o.Add<UIPageButton>().txtPage = Engine::Ref<Engine::UiText>(caption);
        });
        scene.Create("pages", nullptr, [&](Engine::Object& o) {
            o.Add<Engine::UiNode>();
            selector = &o.Add<UIPageManager>();
            selector->pageButton = Engine::Ref<Engine::Object>(page);
        });
    }

    std::vector<Engine::Object*> Shown() const {
        std::vector<Engine::Object*> shown;
        for (Engine::Object* child : selector->Owner().Children())
            if (child->ActiveSelf()) shown.push_back(child);
        return shown;
    }
    // Clickable in its own colours, or deaf and greyed.
    static bool Clickable(const Engine::Object& button) {
        // The template adds neither UiGroup nor UiGrey itself, so Require works only once the
        // buttons have been set up. The expectation ties the two states together: deaf means fully
        // grey, clickable means no grey.
        const bool deaf = !button.Require<Engine::UiGroup>().interactable;
        EXPECT_EQ(button.Require<Engine::UiGrey>().amount, deaf ? 1.0f : 0.0f) << button.Name();
        return !deaf;
    }
    // Emits the signal directly, with no pointer and no look at interactable.
    void Click(Engine::Object& button) { button.Require<Engine::UiButton>().clicked.Emit(); }

    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    UIPageManager* selector = nullptr;
    std::vector<int> reported;
};

TEST_F(PageSelectorTest, PageOneIsChosenAtOnceAndEveryClickMovesTheChoice) {
    selector->Initiate(3, [this](int page) { reported.push_back(page); });
    loop.RunFrame();
    std::vector<Engine::Object*> pages = Shown();
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i]->Require<Engine::UiText>().text, std::to_string(i + 1)) << "captions count from 1";
    EXPECT_EQ(reported, std::vector<int>{0}) << "page 0 is selected and reported";
    EXPECT_FALSE(Clickable(*pages[0]));
    EXPECT_TRUE(Clickable(*pages[2]));

    Click(*pages[2]);
    EXPECT_EQ(reported, (std::vector<int>{0, 2}));
    EXPECT_TRUE(Clickable(*pages[0])) << "the page left is free again";
    EXPECT_FALSE(Clickable(*pages[2]));
    EXPECT_EQ(selector->CurrentPage(), pages[2]->Get<UIPageButton>());
}

TEST_F(PageSelectorTest, ANewCountReusesTheButtonsAndStartsAgainFromPageOne) {
    selector->Initiate(3, [this](int page) { reported.push_back(page); });
    const std::vector<Engine::Object*> before = Shown();
    // Leaves page 1 chosen, so the next Initiate has a selection to undo.
    Click(*before[1]);

    std::vector<int> other;
    selector->Initiate(2, [&other](int page) { other.push_back(page); });
    std::vector<Engine::Object*> pages = Shown();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], before[0]) << "made once, reused";
    EXPECT_EQ(selector->Owner().ChildCount(), 3u) << "the third waits, switched off";
    EXPECT_EQ(other, std::vector<int>{0});
    EXPECT_TRUE(Clickable(*pages[1])) << "the page chosen before is no longer selected";
    Click(*pages[1]);
    EXPECT_EQ(other, (std::vector<int>{0, 1}));
    EXPECT_EQ(reported, (std::vector<int>{0, 1})) << "the old callback hears nothing more";

    // One more than the three buttons at hand, so a fourth has to be made; an empty callback is
    // accepted.
    selector->Initiate(4, {});
    EXPECT_EQ(Shown().size(), 4u);
    selector->Initiate(0, {});
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(selector->CurrentPage(), nullptr);
    EXPECT_THROW(selector->Initiate(-1, {}), std::invalid_argument);
}

}  // namespace
}  // namespace Game
