/*
 * Checks that a group of toggles keeps one selected, moves its marker and calls its handlers in a
 * fixed order, then covers delayed calls, toggles that swap pictures and the countdown text. A
 * press travels from the toggle through its selection event to the group's OnSelectedHandle, which
 * selects the toggle and raises the group's own event before control returns to the toggle. That
 * route exists only once GetItem has collected the toggles and each one's event has been connected
 * to the group. Order is checked through one shared log that both toggles and group write to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/ui_kit/widgets/toggles.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/ui/controls/ui_toggle.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "tests/client/match/interface_world.h"

namespace Game {
namespace {

// Writes to the log after the base class has done its part. The pointer is used unchecked, so it
// must be set before the first selection.
class Noting : public ToggleBaseSelected {
public:
    std::vector<std::string>* log = nullptr;
    void OnSelected() override {
        ToggleBaseSelected::OnSelected();
        log->push_back("selected " + std::to_string(index));
    }
};

class TogglesTest : public ::testing::Test {
protected:
    TogglesTest() {
        Engine::Object& root = scene.Create("tabs", nullptr, [&](Engine::Object& o) { group = &o.Add<ToggleSwap>(); });
        for (int i = 0; i < 3; ++i) {
            Engine::Object& tab = scene.Create("tab" + std::to_string(i), &root, [&](Engine::Object& o) {
                Noting& t = o.Add<Noting>();
                t.log = &log;
            });
            // The tabs stand at x = 0, 100 and 200, so the marker's x tells which toggle it is on.
            tab.SetLocalPosition({100.0f * static_cast<float>(i), 0.0f, 0.0f});
            // The mark is the tab's first child; the tests reach it through Children().front(), so
            // nothing may be created under a tab before it.
            Engine::Object& mark = scene.Create("mark" + std::to_string(i), &tab);
            tab.Require<Noting>().objSelected = Engine::Ref<Engine::Object>(&mark);
        }
        marker = &scene.Create("marker");
        group->transDirect = Engine::Ref<Engine::Object>(marker);
        // The tabs were added after the group, so this call has to come before the loop below: it
        // fills arrayToggleItem, and an empty list would leave the toggles unconnected.
        group->GetItem();
        for (auto& toggle : group->arrayToggleItem)
            toggle->OnSelectedEvent = [this](int i) { group->OnSelectedHandle(i); };
        group->SetEventSelected([this](int i) { log.push_back("event " + std::to_string(i)); });
        Frame();
    }
    void Frame(double seconds = 1.0 / 60) {
        clock.Advance(seconds);
        loop.RunFrame();
    }

    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    // Both point to things the scene owns.
    ToggleSwap* group = nullptr;
    Engine::Object* marker = nullptr;
    std::vector<std::string> log;
};

TEST_F(TogglesTest, OneToggleIsSelectedAndASecondPressOnlyRunsItsHandler) {
    group->SetDefault(0, false);
    EXPECT_TRUE(log.empty()) << "a default without callback raises nothing";
    EXPECT_EQ(group->CurrentToggleSelected(), &group->GetToggle(0));
    EXPECT_EQ(marker->Position().x, 0.0f);

    // One press runs OnSelected twice: once when the group selects the toggle, and again when
    // control returns to the toggle after the event. An override must therefore bear being
    // repeated.
    group->GetToggle(2).SelectedToggle();
    EXPECT_EQ(log, (std::vector<std::string>{"selected 2", "event 2", "selected 2"}))
        << "the group selects it, then the toggle shows itself";
    EXPECT_FALSE(group->GetToggle(0).Owner().Children().front()->ActiveSelf()) << "the first lost its mark";

    log.clear();
    int second = 0;
    // Toggle 2 is already selected, so this press runs the second-click handler and the toggle's
    // own OnSelected, but the group's event stays silent.
    group->GetToggle(2).SetSecondClickEvent([&] { ++second; });
    group->GetToggle(2).SelectedToggle();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"selected 2"}));

    // 600 frames are ten seconds, ample for the glide; the tolerance allows for a marker that
    // comes close without landing exactly.
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_NEAR(marker->Position().x, 200.0f, 0.5f) << "the marker glides to the selected toggle";

    log.clear();
    group->SetIndex(3, true);
    EXPECT_TRUE(log.empty()) << "an index past the toggles does nothing";
    // Toggle 1 gets the same counter, so a default wrongly handled as a second press would raise
    // it to 2.
    group->GetToggle(1).SetSecondClickEvent([&] { ++second; });
    group->SetDefault(1, true);
    EXPECT_EQ(log, (std::vector<std::string>{"selected 1", "event 1", "event 1"}))
        << "handled as a selection, then the event once more";
    EXPECT_EQ(second, 1) << "a default is no second press";
    // No frame has run since SetDefault, so the exact 100 can only come from placing the marker
    // directly.
    EXPECT_EQ(marker->Position().x, 100.0f) << "the marker is put on it at once";
    // Asking for a toggle that does not exist throws, while SetIndex with an index past the end is
    // silently ignored.
    EXPECT_THROW(group->GetToggle(7), std::out_of_range);
}

TEST_F(TogglesTest, AGapInTheNumberingFailsAndKeepsTheSelection) {
    group->SetIndex(1, false);
    // The numbers are now 0, 1 and 5. Index 2 is still below the count of three, so it is not
    // ignored as past the end, yet no toggle carries it and the lookup throws. That has to happen
    // before toggle 1 is deselected, or the group would be left with nothing marked.
    group->GetToggle(2).index = 5;
    EXPECT_THROW(group->SetIndex(2, true), std::out_of_range);
    EXPECT_THROW(group->OnSelectedHandle(2), std::out_of_range);
    EXPECT_EQ(group->CurrentToggleSelected(), &group->GetToggle(1));
    EXPECT_TRUE(group->GetToggle(1).Owner().Children().front()->ActiveSelf()) << "still marked as selected";
}

TEST_F(TogglesTest, ACopiedGroupSelectsAmongItsOwnToggles) {
    group->SetDefault(0, false);
    // The fixture's handlers lead to the original group. If the copied toggles kept them as they
    // are, a press on a copy would select in the original, so the copy's toggles must report to
    // their own group.
    Engine::Object& copy = scene.Instantiate(group->Owner());
    ToggleSwap& other = copy.Require<ToggleSwap>();
    ASSERT_EQ(other.arrayToggleItem.size(), 3u);
    ToggleBase& copiedTab = *other.arrayToggleItem[2];
    EXPECT_EQ(&copiedTab.Owner().Parent()->Require<ToggleSwap>(), &other);
    // The selection is carried over, but it refers to the copy's first tab instead of the
    // original's.
    EXPECT_EQ(other.CurrentToggleSelected(), copy.Child(0).Get<ToggleBase>());

    log.clear();
    copiedTab.SelectedToggle();
    EXPECT_EQ(other.CurrentToggleSelected(), &copiedTab);
    EXPECT_EQ(group->CurrentToggleSelected(), &group->GetToggle(0)) << "the original keeps its own";
    EXPECT_FALSE(copy.Child(0).Children().front()->ActiveSelf()) << "the copy's own first toggle lost its mark";
    EXPECT_TRUE(group->GetToggle(0).Owner().Children().front()->ActiveSelf()) << "the original's kept it";
    // Pressed after the copy was used, to show that connecting the copy did not take the
    // original's toggles away.
    group->GetToggle(1).SelectedToggle();
    EXPECT_EQ(group->CurrentToggleSelected(), &group->GetToggle(1)) << "and its toggles still tell the original";
}

TEST(ToggleSwapStatic, TheMarkerSitsOnWhicheverToggleIsSelected) {
    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    ToggleSwapStatic* group = nullptr;
    Engine::Object& root =
        scene.Create("tabs", nullptr, [&](Engine::Object& o) { group = &o.Add<ToggleSwapStatic>(); });
    for (int i = 0; i < 3; ++i) {
        Engine::Object& tab =
            scene.Create("tab" + std::to_string(i), &root, [](Engine::Object& o) { o.Add<ToggleBase>(); });
        // Gives every tab a child beforehand, so the marker becomes the first child only if it is
        // put in front and not appended.
        scene.Create("label", &tab);
    }
    // Created after the tabs, so root.Child(0) to root.Child(2) remain the tabs even when the
    // marker moves away.
    Engine::Object& marker = scene.Create("marker", &root);
    // An offset other than zero shows that the selection clears the local position.
    marker.SetLocalPosition({5.0f, 5.0f, 0.0f});
    group->transDirect = Engine::Ref<Engine::Object>(&marker);
    group->GetItem();
    for (auto& toggle : group->arrayToggleItem) toggle->SetEvent([group](int i) { group->OnSelectedHandle(i); });

    struct Step {
        const char* how;
        int index;
    };
    // The order 1, 2, 0 makes every step move the marker to another tab, so no step can pass on
    // the result of the one before. No frame runs in between: each move must be immediate.
    for (const Step& step : {Step{"default", 1}, Step{"press", 2}, Step{"set", 0}}) {
        const std::string how = step.how;
        if (how == "default") group->SetDefault(step.index, false);
        if (how == "press") group->GetToggle(step.index).SelectedToggle();
        if (how == "set") group->SetIndex(step.index, false);
        const Engine::Object& tab = root.Child(static_cast<std::size_t>(step.index));
        EXPECT_EQ(marker.Parent(), &tab) << how;
        EXPECT_EQ(&tab.Child(0), &marker) << how << ": its first child";
        EXPECT_EQ(marker.LocalPosition(), glm::vec3(0.0f)) << how;
    }
    clock.Advance(1.0 / 60);
    loop.RunFrame();
    EXPECT_EQ(marker.LocalPosition(), glm::vec3(0.0f)) << "it does not glide";
}

TEST_F(TogglesTest, ADelayedCallWaitsOnItsHostAndNeverRunsOnAnInactiveOne) {
    int ran = 0;
    TimerExtensions::AtEndOfFrame([&] { ++ran; }, *group);
    EXPECT_EQ(ran, 0);
    Frame();
    EXPECT_EQ(ran, 1);
    TimerExtensions::DelayedCall(
        0.5f, [&] { ++ran; }, *group);
    // 20 frames are 0.33 s, short of the 0.5 s delay; the next 20 bring it to 0.67 s, past it.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(ran, 1);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(ran, 2);
    group->Owner().SetActive(false);
    // Even a zero delay must not run the call while its host is inactive.
    TimerExtensions::DelayedCall(
        0.0f, [&] { ++ran; }, *group);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(ran, 2);
}

// The toggles of a choice like the graphics quality, on the game's canvas with its sprites.
class ToggleItems : public ::testing::Test, protected GameTest::InterfaceWorld {
protected:
    void Frame() { Play(1.0 / 60.0); }
    // No UiGroup is added here although the tests require one, so the item has to supply it.
    ToggleItemBase& Make(int i) {
        Engine::Object& o = scene.Create("quality" + std::to_string(i), &interfaceRoot, [](Engine::Object& obj) {
            obj.Add<Engine::UiNode>();
            obj.Add<Engine::UiImage>();
            obj.Add<Engine::UiToggle>();
            obj.Add<ToggleItemBase>();
        });
        ToggleItemBase& item = o.Require<ToggleItemBase>();
        // Comes after the image and the toggle were added, as the tests use imgToggle and toggle
        // without wiring them.
        item.GetComponent();
        item.index = i;
        item.sprActive = "ui/icons/cosmetics/in_use";
        item.sprDeactive = "ui/icons/cosmetics/lock";
        return item;
    }
};

TEST_F(ToggleItems, AnItemSwitchedOnShowsItsActivePictureAndTakesNoMoreTaps) {
    ToggleItemBase& item = Make(2);
    std::vector<int> heard;
    item.onToggleChange = [&](int i) { heard.push_back(i); };
    const Engine::Texture* active = sprites.Find(item.sprActive);
    const Engine::Texture* inactive = sprites.Find(item.sprDeactive);
    // Without both textures the picture checks would compare against null and could pass with no
    // picture set.
    ASSERT_TRUE(active && inactive);

    // Setting the state it already has still refreshes the picture and the group, but raises no
    // change.
    item.SetToggle(false);
    EXPECT_EQ(item.imgToggle->texture, inactive);
    EXPECT_TRUE(item.Owner().Require<Engine::UiGroup>().interactable);
    EXPECT_TRUE(heard.empty()) << "it was off already: no change to tell";

    item.toggle->SetOn(true);
    EXPECT_EQ(heard, (std::vector<int>{2})) << "the player's switch tells its index";
    EXPECT_EQ(item.imgToggle->texture, active);
    EXPECT_FALSE(item.Owner().Require<Engine::UiGroup>().interactable) << "on, it cannot be switched off by a tap";

    // The group only keeps taps out; code can still switch the item off. The handler gets the same
    // index 2 for on and off, so it cannot tell the direction from its argument.
    item.SetToggle(false);
    EXPECT_EQ(heard, (std::vector<int>{2, 2})) << "switched off from the code, the change is told too";
    EXPECT_FALSE(item.toggle->IsOn());
    EXPECT_EQ(item.imgToggle->texture, inactive);
    EXPECT_TRUE(item.Owner().Require<Engine::UiGroup>().interactable);
}

TEST_F(ToggleItems, AHomeTabShowsItsNameAndPopsItsIconWhileSelected) {
    Engine::Object& tab = scene.Create("home", &interfaceRoot, [](Engine::Object& o) { o.Add<ToggleInHome>(); });
    Engine::Object& icon = scene.Create("icon", &tab, [](Engine::Object& o) {
        o.Add<Engine::UiNode>();
        o.Add<Engine::UiImage>();
    });
    Engine::Object& name = scene.Create("name", &tab);
    name.SetActive(false);
    ToggleInHome& toggle = tab.Require<ToggleInHome>();
    Engine::UiNode& node = icon.Require<Engine::UiNode>();
    Engine::UiImage& image = icon.Require<Engine::UiImage>();
    const Engine::Texture* resting = sprites.Find("ui/icons/cosmetics/lock");
    image.texture = resting;
    toggle.imgIcon = Engine::Ref<Engine::UiImage>(&image);
    // Nothing has been remembered yet at this point, so deselecting must not replace the icon with
    // an empty one.
    toggle.OnDeselected();
    EXPECT_EQ(image.texture, resting) << "never selected, it keeps the icon it was given";

    toggle.OnSelected();
    EXPECT_TRUE(name.ActiveSelf());
    float peak = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Frame();
        peak = std::max(peak, node.scale.x);
    }
    // The scale is sampled once a frame and may miss the very top of the curve, hence the
    // tolerance.
    EXPECT_NEAR(peak, 1.2f, 0.03f) << "it pops up to the effect scale";
    EXPECT_FLOAT_EQ(node.scale.x, 1.0f) << "and settles at the highlight scale";

    // A different picture before the second selection shows that the resting icon is remembered at
    // the first one and not overwritten later.
    image.texture = sprites.Find("ui/icons/cosmetics/in_use");
    toggle.OnSelected();
    Frame();
    // One frame into the pop, deselecting must bring the scale back to 1 at once, without waiting
    // for another frame.
    toggle.OnDeselected();
    EXPECT_FALSE(name.ActiveSelf());
    EXPECT_EQ(image.texture, resting) << "the icon it had before it was first selected";
    EXPECT_FLOAT_EQ(node.scale.x, 1.0f);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(node.scale.x, 1.0f) << "no pop goes on after it lost the selection";
}

TEST(TimeCountDown, ShowsTheTwoLargestUnitsAndHoldsLongerForLongTimes) {
    const TimeCountDown::Units units{"d", "h", "m", "s"};
    struct Case {
        int64_t seconds;
        bool isNeedLongDelay;
        const char* text;
        float delay;
    };
    // Units change late: exactly 25 hours still reads "25h 0m" and one second more reads "1d 1h";
    // 65 minutes stay "65m 0s" while 66 become "1h 6m". With the long delay asked for, the wait
    // follows the smaller unit shown: 3600 for hours, 60 for minutes, 1 for seconds. Without it,
    // even "1d 1h" waits 1.
    for (const Case& c : {Case{26 * 3600 + 60, true, "1d 2h", 3600.0f}, Case{25 * 3600, true, "25h 0m", 60.0f},
                          Case{25 * 3600 + 1, false, "1d 1h", 1.0f}, Case{66 * 60, true, "1h 6m", 60.0f},
                          Case{65 * 60, true, "65m 0s", 1.0f}, Case{59, true, "0m 59s", 1.0f}}) {
        // No case expects -1, so a delay that was never written is noticed.
        float delay = -1.0f;
        EXPECT_EQ(TimeCountDown::GetTimeShow(c.seconds, delay, units, c.isNeedLongDelay), c.text) << c.seconds;
        EXPECT_EQ(delay, c.delay) << c.seconds;
    }
}

}  // namespace
}  // namespace Game
