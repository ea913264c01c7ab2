/*
 * Drives toggles, sliders, text fields and a dropdown with simulated taps, drags and keys, then
 * checks the state they hold and the signals they raise. Where a test aims at a control's
 * rectangle, it first has the canvas laid out by Frame or Relayout, because the rectangle comes
 * from layout. Signals are counted or stored in order, so a repeated report fails a test just as a
 * missing one does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/ui/controls/ui_dropdown.h"
#include "platform/engine/ui/controls/ui_slider.h"
#include "platform/engine/ui/controls/ui_text_field.h"
#include "platform/engine/ui/controls/ui_toggle.h"
#include "platform/engine/ui/ui_button.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace Engine {
namespace {

class UiControlsTest : public EngineTest::UiFixture {};

TEST_F(UiControlsTest, ToggleGroupsKeepAtMostOneOn) {
    struct Case {
        bool allowSwitchOff;
        std::vector<int> taps;
        int on;  // the toggle left on, or -1
        int changes;
    };
    // Moving from one toggle to another counts twice, once for each. Taps 1, 2, 0 from an empty
    // group thus give 1 + 2 + 2 = 5; without allowSwitchOff the switch-on at the start adds one,
    // so a single tap on 2 gives 3.
    for (auto [allowSwitchOff, taps, on, changes] : {Case{false, {}, 0, 1},  // the first is switched on at the start
                                                     {false, {2}, 2, 3},     // on, then 2 on and 0 off
                                                     {false, {2, 2}, 2, 3},  // tapping the one that is on leaves it on
                                                     {true, {}, -1, 0},      // may start with none
                                                     {true, {1, 1}, -1, 2},  // and be emptied again
                                                     {true, {1, 2, 0}, 0, 5}}) {  // 1 on; 2 on, 1 off; 0 on, 2 off
        const std::string what = std::string(allowSwitchOff ? "switch-off " : "") + std::to_string(taps.size());
        Object& row = Node(nullptr, {0.5f, 0.5f}, {600, 120});
        UiToggleGroup& group = row.Add<UiToggleGroup>();
        group.allowSwitchOff = allowSwitchOff;
        std::vector<UiToggle*> toggles;
        int changed = 0;
        for (int i = 0; i < 3; ++i) {
            UiToggle& t = Node(&row, {0.25f * (i + 1), 0.5f}, {120, 120}).Add<UiToggle>();
            t.SetGroup(&group);
            t.valueChanged.Connect([&changed](bool) { ++changed; });
            toggles.push_back(&t);
        }
        // Lays out the row for RectOf and lets a group that must not be empty switch its first
        // toggle on. The listeners are already connected, so that change is counted.
        Frame();
        for (int t : taps) Tap(RectOf(toggles[std::size_t(t)]->Owner()).Centre());
        EXPECT_EQ(group.ActiveToggle(), on < 0 ? nullptr : toggles[std::size_t(on)]) << what;
        int onCount = 0;
        for (UiToggle* t : toggles) onCount += t->IsOn() ? 1 : 0;
        EXPECT_EQ(onCount, on < 0 ? 0 : 1) << what;
        EXPECT_EQ(changed, changes) << what;
        // The row goes before changed leaves its scope, as the handlers hold a reference to it. It
        // would also share its place on the canvas with the next case's row.
        scene.Destroy(row);
        Frame();
    }
}

TEST_F(UiControlsTest, TogglesSwapTheirGraphicsAndLeaveTheirGroup) {
    Object& row = Node(nullptr, {0.5f, 0.5f}, {600, 120});
    UiToggleGroup& group = row.Add<UiToggleGroup>();
    Object& tab = Node(&row, {0.25f, 0.5f}, {200, 120});
    UiToggle& first = tab.Add<UiToggle>();
    first.onGraphic = Ref<Object>(Node(&tab, {0.5f, 0.5f}, {200, 120}, {0, 0}, "lit"));
    first.offGraphic = Ref<Object>(Node(&tab, {0.5f, 0.5f}, {200, 120}, {0, 0}, "dim"));
    first.SetGroup(&group);
    UiToggle& second = Node(&row, {0.75f, 0.5f}, {200, 120}).Add<UiToggle>();
    second.SetGroup(&group);
    // No frame runs between SetOn and the checks: the graphics and the rest of the group have to
    // follow within the call.
    first.SetOn(true);
    EXPECT_TRUE(first.onGraphic->ActiveSelf());
    EXPECT_FALSE(first.offGraphic->ActiveSelf());
    second.SetOn(true);
    EXPECT_FALSE(first.IsOn());
    EXPECT_TRUE(first.offGraphic->ActiveSelf());
    // second is still on when it is hidden. Being out of the group, it is not switched off by
    // first, so both end up on and the group lists just one.
    second.Owner().SetActive(false);
    first.SetOn(true);
    EXPECT_TRUE(second.IsOn()) << "a hidden toggle is out of the group";
    EXPECT_EQ(group.Toggles().size(), 1u);
}

TEST_F(UiControlsTest, ACopiedTabBarIsAGroupOfItsOwn) {
    Object& bar = scene.CreateTemplate("tabs");
    bar.Add<UiNode>();
    UiToggleGroup& group = bar.Add<UiToggleGroup>();
    for (int i = 0; i < 2; ++i) {
        Object& tab = scene.Create("tab", &bar);
        tab.Add<UiNode>();
        // The reference points to the template's group. Instantiate has to turn it to the group
        // inside each copy; otherwise switching on a tab in the second copy would switch off the
        // one in the first.
        tab.Add<UiToggle>().group = Ref<UiToggleGroup>(group);
    }
    Object& first = scene.Instantiate(bar, &canvasObject);
    Object& second = scene.Instantiate(bar, &canvasObject);
    first.Child(0).Require<UiToggle>().SetOn(true);
    second.Child(1).Require<UiToggle>().SetOn(true);
    EXPECT_TRUE(first.Child(0).Require<UiToggle>().IsOn()) << "the other copy's tab is another group's";
    EXPECT_EQ(first.Require<UiToggleGroup>().Toggles().size(), 2u);
    EXPECT_EQ(second.Child(0).Require<UiToggle>().Group(), &second.Require<UiToggleGroup>());
}

TEST_F(UiControlsTest, SlidersClampAndSnap) {
    struct Case {
        float min, max;
        bool whole;
        float step, given, held;
    };
    // A step of 0 means no grid. With step 25, 60 is 2.4 steps and goes down to 50, while 63 is
    // 2.52 steps and goes up to 75; 89 would go to 100, so the maximum has to cap the snapped
    // value as well.
    for (auto [min, max, whole, step, given, held] : {Case{0, 1, false, 0, 0.37f, 0.37f},
                                                      {0, 1, false, 0, 1.5f, 1.0f},
                                                      {0, 10, true, 0, 3.6f, 4.0f},
                                                      {0, 10, true, 0, -2.0f, 0.0f},
                                                      {0, 100, false, 25, 60.0f, 50.0f},
                                                      {0, 100, false, 25, 63.0f, 75.0f},
                                                      {0, 90, false, 25, 89.0f, 90.0f},  // the top end is off the grid
                                                      {10, 0, true, 0, 4.4f, 4.0f}}) {   // a reversed range
        UiSlider slider;
        slider.minValue = min;
        slider.maxValue = max;
        slider.wholeNumbers = whole;
        slider.step = step;
        EXPECT_FLOAT_EQ(slider.Snapped(given), held) << min << ".." << max << " step " << step << " given " << given;
    }
}

TEST_F(UiControlsTest, SlidersFollowTheFingerAndReportOnlyChanges) {
    Object& o = Node(nullptr, {0.5f, 0.5f}, {1060, 60});
    UiSlider& slider = o.Add<UiSlider>();
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> reported;
    slider.valueChanged.Connect([&](float v) { reported.push_back(v); });
    canvas.Relayout();
    // The knob's middle runs from half a knob (30) in from each end: 1000 units for 0..10.
    const Rect r = RectOf(o);
    const float start = r.x + 30, y = r.Centre().y;
    Press({start + 420, y});  // 4.2
    EXPECT_FLOAT_EQ(slider.Value(), 4);
    // Along the run of 1000 units, 440 is 4.4 and rounds to the 4 already held, so nothing is
    // reported; 760 is 7.6 and gives 8; 2000 is held at 10. The release at the same place adds no
    // report.
    MoveTo({start + 440, y + 30});   // 4.4: still 4
    MoveTo({start + 760, y + 300});  // far off the slider, and past the drag threshold: it keeps the finger
    MoveTo({start + 2000, y});       // past the end
    Release({start + 2000, y});
    EXPECT_EQ(reported, (std::vector<float>{4, 8, 10}));
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1.0f);
    // NaN compares false with both limits, so plain range checks would let it through; SetValue
    // has to refuse it outright.
    EXPECT_THROW(slider.SetValue(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_FLOAT_EQ(slider.Value(), 10) << "a bad value changes nothing";
}

class UiTextFieldTest : public EngineTest::UiFixture {
protected:
    // field is built by its initializer before this body runs, so its signals can be connected
    // here. The keyboard hooks only log when text input is asked to start and stop.
    UiTextFieldTest() {
        canvas.keyboard.startTextInput = [this] { keyboard.push_back("start"); };
        canvas.keyboard.stopTextInput = [this] { keyboard.push_back("stop"); };
        field.valueChanged.Connect([this](const std::string& t) { changes.push_back(t); });
        field.submitted.Connect([this](const std::string& t) { submitted.push_back(t); });
        canvas.Relayout();
    }
    void TapField() { Tap(RectOf(field.Owner()).Centre()); }

    UiTextField& field = Node(nullptr, {0.5f, 0.5f}, {600, 96}).Add<UiTextField>();
    std::vector<std::string> keyboard, changes, submitted;
};

TEST_F(UiTextFieldTest, TypingEditsAtTheCaretAndReturnSubmits) {
    Type("lost");
    EXPECT_EQ(field.Text(), "") << "no focus, no typing";
    TapField();
    EXPECT_TRUE(field.Focused());
    EXPECT_EQ(keyboard, std::vector<std::string>{"start"});
    Type("Zoë");
    Type(" <b>");
    EXPECT_EQ(field.Text(), "Zoë <b>") << "as typed, markup and all";
    EXPECT_EQ(field.Caret(), 7u) << "code points, not bytes";
    // From 7, four steps left put the caret at 3, right after the ë. Backspace and "e" replace
    // that letter, Delete takes the space, "~" goes in at the front and the last Backspace takes
    // the closing bracket. These five edits and the two Type calls above make seven changes.
    for (int i = 0; i < 4; ++i) Key("Left");
    Key("Backspace");  // the ë
    Type("e");
    Key("Delete");  // the space
    Key("Home");
    Type("~");
    Key("End");
    Key("Backspace");
    EXPECT_EQ(field.Text(), "~Zoe<b");
    EXPECT_EQ(changes.size(), 7u) << "each change once; caret moves are no change";
    Key("Return");
    EXPECT_EQ(submitted, std::vector<std::string>{"~Zoe<b"});
    EXPECT_FALSE(field.Focused());
    EXPECT_EQ(keyboard, (std::vector<std::string>{"start", "stop"}));
}

TEST_F(UiTextFieldTest, LimitsFiltersAndTheClipboard) {
    struct Case {
        UiContentType type;
        int limit;
        std::string typed, kept;
    };
    // The limit counts characters, not bytes: 日本語です has five characters of three bytes each, and 3
    // keeps the first three. A limit of 0 means none. Line breaks and tabs are dropped, an Integer
    // keeps a minus only in front, and a Password still gives its real text through Text.
    for (auto [type, limit, typed, kept] : {Case{UiContentType::Standard, 5, "abcdefg", "abcde"},
                                            {UiContentType::Standard, 3, "日本語です", "日本語"},
                                            {UiContentType::Standard, 0, "two\nlines\tand", "twolinesand"},
                                            {UiContentType::Integer, 0, "-12a3-4", "-1234"},
                                            {UiContentType::Password, 0, "hunter2", "hunter2"}}) {
        field.contentType = type;
        field.characterLimit = limit;
        field.SetText("");
        field.Focus();
        Type(typed);
        EXPECT_EQ(field.Text(), kept) << typed;
    }
    field.contentType = UiContentType::Standard;
    field.characterLimit = 0;
    field.SetText("copy me");
    // The true marks a shortcut: A selects all, C copies, V pastes and X cuts. Copying keeps the
    // selection, so the typing after it replaces the whole text.
    Key("A", true);
    EXPECT_TRUE(field.AllSelected());
    Key("C", true);
    EXPECT_EQ(canvas.ReadClipboard(), "copy me");
    Type("new");
    EXPECT_EQ(field.Text(), "new") << "typing replaces what was selected";
    Key("V", true);
    EXPECT_EQ(field.Text(), "newcopy me");
    Key("A", true);
    Key("X", true);
    EXPECT_EQ(field.Text(), "");
    EXPECT_EQ(canvas.ReadClipboard(), "newcopy me");
}

TEST_F(UiTextFieldTest, APressElsewhereEndsTheTyping) {
    UiButton& other = Node(nullptr, {0.5f, 0.0f}, {300, 120}).Add<UiButton>();
    canvas.Relayout();
    TapField();
    Tap(RectOf(other.Owner()).Centre());
    EXPECT_FALSE(field.Focused());
    Type("x");
    EXPECT_EQ(field.Text(), "");
    EXPECT_EQ(keyboard, (std::vector<std::string>{"start", "stop"}));
    TapField();
    field.Owner().SetActive(false);
    // Asked with no frame in between: hiding has to clear the focus by itself, or keys would go to
    // a field that is not on screen.
    EXPECT_EQ(canvas.Focused(), nullptr) << "a hidden field lets go";
}

TEST_F(UiControlsTest, DropdownsOpenOverEverythingAndChooseOnATap) {
    UiDropdown& dropdown = Node(nullptr, {0.5f, 0.25f}, {480, 96}, {0, 0}, "region").Add<UiDropdown>();
    dropdown.options = {"Europe", "Asia", "Americas"};
    Node(nullptr, {0.5f, 0.5f}, {800, 200}).Add<UiButton>();  // a later sibling the list must cover
    std::vector<int> chosen;
    dropdown.valueChanged.Connect([&](int v) { chosen.push_back(v); });
    canvas.Relayout();
    Tap(RectOf(dropdown.Owner()).Centre());
    ASSERT_TRUE(dropdown.IsOpen());
    // The list hangs under the canvas, not under the dropdown. As the last sibling it is hit
    // before the button, which comes later than the dropdown and could otherwise take the taps.
    Object* const opened = dropdown.List();
    ASSERT_NE(opened, nullptr);
    Object& list = *opened;
    EXPECT_EQ(list.Parent(), &canvasObject);
    EXPECT_EQ(list.SiblingIndex(), canvasObject.ChildCount() - 1) << "drawn and hit last";
    Object* third = list.Find("panel/option 2");
    ASSERT_NE(third, nullptr);
    const Rect option = RectOf(*third);
    EXPECT_GT(option.y, RectOf(dropdown.Owner()).y) << "below the box";
    Tap(option.Centre());
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(dropdown.Caption(), "Americas");
    EXPECT_FALSE(dropdown.IsOpen());
    Frame();

    Tap(RectOf(dropdown.Owner()).Centre());
    ASSERT_TRUE(dropdown.IsOpen());
    Tap({10, 1070});  // beside the list
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_EQ(chosen, std::vector<int>{2});
    // One past the last index, 2. The index has to be checked before it is stored, so that the old
    // choice stays.
    EXPECT_THROW(dropdown.SetValue(3), std::out_of_range);
    EXPECT_EQ(dropdown.Value(), 2);
}

}  // namespace
}  // namespace Engine
