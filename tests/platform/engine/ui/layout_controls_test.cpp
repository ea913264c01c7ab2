/*
 * Loads one control at a time from a piece of JSON, works it with taps, drags and keys, and reads
 * both its state and what its handlers heard. Load wraps the piece in a layout whose component is
 * SettingsScreen, so the handler names in the JSON are bound to that screen's methods, and these
 * append a line to `heard`. Problems puts the same wrapper through the checker instead and returns
 * the complaints as text. Each test uses both, first a layout that works and then mistakes in the
 * same kind of control.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/json_value.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/ui/arrange/ui_mask.h"
#include "platform/engine/ui/controls/ui_dropdown.h"
#include "platform/engine/ui/controls/ui_slider.h"
#include "platform/engine/ui/controls/ui_text_field.h"
#include "platform/engine/ui/controls/ui_toggle.h"
#include "platform/engine/ui/layout/layout.h"
#include "platform/engine/ui/scroll/ui_scroll_view.h"
#include "platform/engine/ui/ui_node.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace Engine {
namespace {

// The loader makes the screen from its type name, so the test cannot hand it a vector; the
// handlers reach the test's own through this pointer. It is set only while a LayoutControlsTest
// exists, and a handler must not run outside that time.
std::vector<std::string>* gHeard = nullptr;

// A settings screen that hears every control a layout may bind.
class SettingsScreen : public Component {
public:
    void OnMusic(bool on) { gHeard->push_back(std::string("music ") + (on ? "on" : "off")); }
    void OnSound(bool on) { gHeard->push_back(std::string("sound ") + (on ? "on" : "off")); }
    // The cast drops the fraction, so 7.9 would be heard as "volume 7". The slider test compares
    // with the same cast.
    void OnVolume(float volume) { gHeard->push_back("volume " + std::to_string(static_cast<int>(volume))); }
    void OnQuality(int index) { gHeard->push_back("quality " + std::to_string(index)); }
    void OnName(const std::string& name) { gHeard->push_back("name " + name); }
    void OnNameDone(const std::string& name) { gHeard->push_back("done " + name); }
    void OnScroll(glm::vec2) { gHeard->push_back("scrolled"); }
    // A layout finds a handler by the name listed here, so a new method has to be added to the
    // list before JSON can use it.
    ENGINE_HANDLERS(SettingsScreen, OnMusic, OnSound, OnVolume, OnQuality, OnName, OnNameDone, OnScroll)
};

class LayoutControlsTest : public EngineTest::UiFixture {
protected:
    LayoutControlsTest() {
        gHeard = &heard;
        AddStandardWidgets(types);
        types.Component<SettingsScreen>("SettingsScreen");
        // An empty result means that the key is unknown, which the checker reports as a problem.
        // NAME_HINT is the single key these layouts can use.
        env.text = [](std::string_view key) -> std::optional<std::string> {
            if (key == "NAME_HINT") return "Your name";
            return std::nullopt;
        };
    }
    // `heard` is destroyed before the base fixture, so the pointer is cleared here and does not
    // outlive the vector.
    ~LayoutControlsTest() override { gHeard = nullptr; }

    // `root` is pasted in as JSON text and must be one complete object. The canvas is laid out
    // before returning because the taps below take their positions from the rectangles of the
    // nodes.
    Object& Load(const std::string& root) {
        Object& o = LoadLayout(scene, &canvasObject,
                               Base::ParseJson(R"({"component": "SettingsScreen", "root": )" + root + "}"), types, env,
                               "settings");
        canvas.Layout({1920, 1080});
        return o;
    }
    // Nothing is built in the scene here. Each problem takes one line that starts with its place
    // in the layout, and a layout without problems gives an empty string.
    std::string Problems(const std::string& root) {
        std::string all;
        for (const LayoutProblem& p :
             CheckLayout(Base::ParseJson(R"({"component": "SettingsScreen", "root": )" + root + "}"), types, env))
            all += p.Describe() + "\n";
        return all;
    }
    // The path starts below `root` and must lead to an object, since the result of Find is
    // dereferenced unchecked.
    glm::vec2 Centre(Object& root, const std::string& path) { return RectOf(*root.Find(path)).Centre(); }

    LayoutTypes types;
    LayoutEnv env;
    std::vector<std::string> heard;
};

// Toggles in a group name it by path; the one the layout turns on starts on, and a tap on the other moves the
// choice to it, each change heard by its own handler.
TEST_F(LayoutControlsTest, TogglesJoinTheirGroupByPathAndReportChanges) {
    Object& root = Load(R"({"toggleGroup": "tabs", "stretch": true, "children": [
        {"toggle": "music", "joins": "..", "on": true, "anchor": "top-left", "size": [240, 96], "changed": "OnMusic"},
        {"toggle": "sound", "joins": "..", "anchor": "top-right", "size": [240, 96], "changed": "OnSound"}]})");
    Frame();
    UiToggle& music = root.Find("music")->Require<UiToggle>();
    UiToggle& sound = root.Find("sound")->Require<UiToggle>();
    ASSERT_EQ(music.Group(), root.Get<UiToggleGroup>());
    EXPECT_TRUE(music.IsOn());
    EXPECT_TRUE(heard.empty()) << "the layout's own setting is no change";
    // The group turns the old choice off before the new one reports, so one tap gives two messages
    // in this order.
    Tap(Centre(root, "sound"));
    EXPECT_TRUE(sound.IsOn());
    EXPECT_FALSE(music.IsOn());
    EXPECT_EQ(heard, (std::vector<std::string>{"music off", "sound on"}));
    // Paths start at the toggle itself: `..` is its parent, and `../nowhere` would be a sibling of
    // the toggle.
    EXPECT_NE(Problems(R"({"node": "n", "children": [{"toggle": "t", "joins": "../nowhere"}]})")
                  .find("root.children[0].joins: no object at '../nowhere'"),
              std::string::npos);
    EXPECT_NE(Problems(R"({"node": "n", "children": [{"toggle": "t", "joins": ".."}]})").find("wants a"),
              std::string::npos)
        << "a group path must lead to a toggle group";
}

// A slider's value is set after its range whatever the order written, snapped as the slider snaps; a press
// along the groove changes it and the handler hears the new value.
TEST_F(LayoutControlsTest, SliderTakesItsRangeBeforeItsValueAndReportsPresses) {
    Object& root = Load(R"({"slider": "volume", "value": 7, "anchor": "centre", "size": [1008, 96],
        "minValue": 0, "maxValue": 10, "wholeNumbers": true, "changed": "OnVolume"})");
    UiSlider& slider = root.Require<UiSlider>();
    EXPECT_FLOAT_EQ(slider.Value(), 7.0f);
    EXPECT_FLOAT_EQ(slider.maxValue, 10.0f);
    const Rect r = RectOf(root);
    // A fifth of the way along is roughly 2 on a range of 0 to 10. The test asks only for less
    // than 7 and for a message that agrees with the value the slider settled on.
    Tap({r.x + r.width * 0.2f, r.y + r.height / 2});
    EXPECT_LT(slider.Value(), 7.0f);
    // Press and release together make one change, and the value set by the layout was not
    // reported.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], "volume " + std::to_string(static_cast<int>(slider.Value())));
    EXPECT_NE(Problems(R"({"slider": "s", "value": "loud"})").find("root.value"), std::string::npos);
}

// A dropdown's options are words of the layout and its value an index into them; one past them is refused.
TEST_F(LayoutControlsTest, DropdownShowsTheChosenOptionAndRefusesOneItHasNot) {
    Object& root = Load(R"({"dropdown": "quality", "value": 2, "options": ["Low", "Medium", "High"],
        "anchor": "top", "size": [480, 96], "changed": "OnQuality"})");
    UiDropdown& dropdown = root.Require<UiDropdown>();
    EXPECT_EQ(dropdown.Caption(), "High");
    // Setting the value from code is heard by the handler, while the value given in the layout was
    // not: "quality 0" is the only message.
    dropdown.SetValue(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"quality 0"}));
    // Indices count from zero, so two options allow 0 and 1, and 2 is the first one refused.
    EXPECT_NE(Problems(R"({"dropdown": "d", "options": ["A", "B"], "value": 2})")
                  .find("root.value: option 2 is not one of the 2 options"),
              std::string::npos);
    EXPECT_NE(Problems(R"({"dropdown": "d", "options": ["A", 3]})").find("root.options"), std::string::npos);
}

// A text field's starting text goes through its limit and content type; typing is heard as it changes and
// Return submits it.
TEST_F(LayoutControlsTest, TextFieldFiltersItsTextAndReportsTypingAndSubmit) {
    Object& root = Load(R"({"textField": "age", "text": "12a345", "contentType": "integer", "characterLimit": 4,
        "placeholderKey": "NAME_HINT", "anchor": "centre", "size": [600, 96], "changed": "OnName",
        "submit": "OnNameDone"})");
    UiTextField& field = root.Require<UiTextField>();
    // The content type removes the "a" before the limit counts: 12a345 becomes 12345 and then
    // 1234. Cutting to four first would leave 12a3 and so 123.
    EXPECT_EQ(field.Text(), "1234");
    EXPECT_EQ(field.placeholder, "Your name");
    // The tap gives the field the focus, which the keys below need to reach it.
    Tap(RectOf(root).Centre());
    ASSERT_TRUE(field.Focused());
    Key("Backspace");
    Type("9");
    Key("Return");
    // Backspace takes 1234 to 123 and the 9 makes it 1239. Return submits the text without
    // reporting another change.
    EXPECT_EQ(heard, (std::vector<std::string>{"name 123", "name 1239", "done 1239"}));
    EXPECT_NE(Problems(R"({"textField": "t", "placeholderKey": "NOPE"})").find("unknown text key 'NOPE'"),
              std::string::npos);
}

// A scroll view finds its content by path, masks it, and a drag moves it and is heard.
TEST_F(LayoutControlsTest, ScrollViewMovesItsContentByPathAndMasksIt) {
    Object& root = Load(R"({"scrollView": "list", "content": "content", "movement": "clamped", "anchor": "centre",
        "size": [600, 480], "changed": "OnScroll", "children": [
        {"node": "content", "anchor": "top", "pivot": [0.5, 0], "size": [600, 1440]}]})");
    UiScrollView& view = root.Require<UiScrollView>();
    ASSERT_TRUE(view.content);
    // `content` refers to a component and Find returns an object, so the two are compared through
    // the owner.
    EXPECT_EQ(&view.content->Owner(), root.Find("content"));
    EXPECT_EQ(view.movement, UiScrollMovement::Clamped);
    EXPECT_NE(root.Get<UiMask>(), nullptr);
    // 1 is the top of the content. With 1440 units in a view of 480, 960 are hidden below.
    EXPECT_FLOAT_EQ(view.VerticalNormalizedPosition(), 1.0f);
    const glm::vec2 at = RectOf(root).Centre();
    Press(at);
    // y grows downwards, so this drag goes up, pulls the lower part of the content into view and
    // takes the position below 1.
    MoveTo(at - glm::vec2(0, 60));
    MoveTo(at - glm::vec2(0, 240));
    Release(at - glm::vec2(0, 240));
    EXPECT_LT(view.VerticalNormalizedPosition(), 1.0f);
    EXPECT_FALSE(heard.empty());
    // Only the first message is checked, because the number of reports depends on how many moves
    // the drag is made of.
    EXPECT_EQ(heard.front(), "scrolled");
    EXPECT_NE(Problems(R"({"scrollView": "s", "content": "missing"})").find("root.content: no object at 'missing'"),
              std::string::npos);
}

}  // namespace
}  // namespace Engine
