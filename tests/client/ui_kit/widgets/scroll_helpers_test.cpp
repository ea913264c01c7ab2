/*
 * Drives the scroll list helpers, the world rectangle checks and the notch panel on a laid-out
 * canvas with simulated frames and touches. VerticalRectr reports the section in view through
 * onChangeIndex, which the fixture collects in reported. Scrolling is not tracked while isMoveFree
 * is set: SetIndex sets it for the length of a glide, and a touch clears it. ScrollDown places the
 * list at once, while glides and component updates need Frame to let time pass.
 */
#include "client/ui_kit/widgets/scroll_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/ui/arrange/ui_mask.h"
#include "platform/engine/ui/scroll/ui_scroll_view.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace Game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A 400-unit view over three sections of 900 units each, stacked from the content's top.
class ScrollHelpersTest : public EngineTest::UiFixture {
protected:
    ScrollHelpersTest() {
        viewObject.Add<Engine::UiMask>();
        scroll.content = Engine::Ref<Engine::UiNode>(content);
        content.anchorMin = {0, 0};
        content.anchorMax = {1, 0};
        content.pivot = {0.5f, 0};
        content.size = {0, 2700};
        for (int i = 0; i < 3; ++i) {
            Engine::Object& section = scene.Create("section" + std::to_string(i), &content.Owner());
            Engine::UiNode& node = section.Add<Engine::UiNode>();
            node.anchorMin = {0, 0};
            node.anchorMax = {1, 0};
            node.pivot = {0.5f, 0};
            node.position = {0, 900.0f * static_cast<float>(i)};
            node.size = {0, 900};
            sections.rectransChild.emplace_back(&node);
        }
        sections.rectrRoot = Engine::Ref<Engine::UiNode>(content);
        sections.scrRect = Engine::Ref<Engine::UiScrollView>(scroll);
        sections.onChangeIndex = [this](int i) { reported.push_back(i); };
        canvas.Relayout();
        for (int i = 0; i < 12; ++i) Frame(kFrame);  // past the 0.15 s the thresholds wait for
    }
    // Puts the scroll view where (1 - normalised position) x the content's height is `down`.
    void ScrollDown(float down) { scroll.SetVerticalNormalizedPosition(1.0f - down / 2700.0f); }

    // References are initialised in the order declared: the view comes first because the next
    // three are built on it, and the constructor body runs after them all.
    Engine::Object& viewObject = Node(nullptr, {0.5f, 0.5f}, {600, 400}, {0, 0}, "view");
    Engine::UiScrollView& scroll = viewObject.Add<Engine::UiScrollView>();
    Engine::UiNode& content = scene.Create("content", &viewObject).Add<Engine::UiNode>();
    VerticalRectr& sections = viewObject.Add<VerticalRectr>();
    std::vector<int> reported;
};

TEST_F(ScrollHelpersTest, TheSectionInViewIsReportedOncePerBandAfterTheFirstTouch) {
    // The bands end every 800 units although the sections are 900 high, so 850 already counts as
    // section 1.
    ASSERT_EQ(sections.arrayChildSize, (std::vector<float>{800, 1600, 2400}));
    ScrollDown(850);
    EXPECT_TRUE(reported.empty()) << "untouched, the list tracks nothing";

    // A drag from the top hands tracking to the finger.
    ScrollDown(0);
    Press({960, 540});
    for (int i = 1; i <= 4; ++i) {
        MoveTo({960, 540 - 10.0f * i});
        Frame(kFrame);
    }
    Release({960, 500});
    // Ends any coasting after the release, so later positions come only from ScrollDown.
    scroll.StopMovement();
    EXPECT_FALSE(sections.isMoveFree);
    EXPECT_TRUE(reported.empty()) << "still in section 0";
    // No frame runs between these calls: the report comes with the change of position itself.
    ScrollDown(850);
    ScrollDown(1200);
    ScrollDown(1599);
    EXPECT_EQ(reported, std::vector<int>{1}) << "section 1 once, however far within its band";
    ScrollDown(1700);
    ScrollDown(100);
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 0}));
    ScrollDown(2600);
    EXPECT_EQ(sections.curreentIndex, 0) << "past the last threshold nothing changes";
}

TEST_F(ScrollHelpersTest, SetIndexGlidesToTheSectionForASecondThenTracks) {
    // Gives the section's top as a share of the content's height, counted from the top. The scroll
    // position counts from the bottom, hence the 1 - below: section 2 starts at 1800, so its
    // target is 0.3333.
    EXPECT_FLOAT_EQ(sections.GetNormalSize(0), 0.0f);
    EXPECT_FLOAT_EQ(sections.GetNormalSize(2), 1800.0f / 2700.0f);
    sections.SetIndex(2);
    const float target = 1.0f - 1800.0f / 2700.0f;
    float last = scroll.VerticalNormalizedPosition();
    // Thirty frames are half a second, the middle of the glide. Of the gap of 0.6667 between 1 and
    // the target, about 0.045 is then left.
    for (int i = 0; i < 30; ++i) {
        Frame(kFrame);
        const float now = scroll.VerticalNormalizedPosition();
        EXPECT_LE(now, last + 1e-6f) << "heads down, frame " << i;
        last = now;
    }
    EXPECT_TRUE(sections.isMoveFree) << "tracking waits for the glide";
    // A twelfth of the gap a step, the first at once: (11/12)^31 of it is left after half a second.
    EXPECT_NEAR(last - target, (1 - target) * std::pow(11.0f / 12.0f, 31.0f), 0.002f);
    // Brings the total to 70 frames, past the full second. Some sixty steps leave about 0.5% of
    // the gap, roughly 0.0036, so the next check needs its tolerance of 0.005.
    for (int i = 0; i < 40; ++i) Frame(kFrame);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), target, 0.005f);
    EXPECT_FALSE(sections.isMoveFree) << "the glide lasts a second";
    EXPECT_TRUE(reported.empty());
    ScrollDown(850);
    EXPECT_EQ(reported, std::vector<int>{1});

    // A finger put on the list, without a drag, stops a glide where it is and tracking resumes.
    sections.SetIndex(0);
    Frame(kFrame);
    EXPECT_TRUE(sections.isMoveFree);
    Press({960, 540});
    // Read before the next frame, so a glide still running would show as a difference.
    const float stopped = scroll.VerticalNormalizedPosition();
    Frame(kFrame);
    Release({960, 540});
    Frame(kFrame);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), stopped);
    EXPECT_FALSE(sections.isMoveFree);
    sections.ResetPosition();
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollHelpersTest, AHiddenListIsBackAtTheTopWhenShownAgain) {
    ResetScrollRect& reset = viewObject.Add<ResetScrollRect>();
    Frame(kFrame);
    EXPECT_EQ(reset.scrRect.Get(), &scroll) << "takes the scroll view of its object";
    ScrollDown(1000);
    reset.MoveOnBottom();
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.0f);
    viewObject.SetActive(false);
    // Checked while still hidden: the reset happens on hiding, not on showing.
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollHelpersTest, WorldRectanglesOverlapOnlyWhenTheyShareArea) {
    // The 1080-unit canvas is 10 world units high, its centre the origin.
    Engine::Object& a = Node(nullptr, {0.5f, 0.5f}, {216, 108}, {0, 0}, "a");
    // In canvas units a ends at x = 108, exactly where b begins. c begins at 107 and is shifted by
    // half a height, so it shares a strip of 1 × 54 with a.
    Engine::Object& b = Node(nullptr, {0.5f, 0.5f}, {216, 108}, {216, 0}, "b");
    Engine::Object& c = Node(nullptr, {0.5f, 0.5f}, {216, 108}, {215, 54}, "c");
    canvas.Relayout();
    // One unit is 10 / 1080 world units, so 216 × 108 becomes 2 × 1, and centring puts the minimum
    // corner at (-1, -0.5).
    const Engine::Rect world = Rectr_Custom::WorldRect(NodeOf(a));
    EXPECT_NEAR(world.x, -1.0f, 1e-4f);
    EXPECT_NEAR(world.y, -0.5f, 1e-4f);
    EXPECT_NEAR(world.width, 2.0f, 1e-4f);
    EXPECT_NEAR(world.height, 1.0f, 1e-4f);
    EXPECT_FALSE(Rectr_Custom::Overlaps(NodeOf(a), NodeOf(b))) << "sharing an edge is no overlap";
    EXPECT_TRUE(Rectr_Custom::Overlaps(NodeOf(a), NodeOf(c)));
    EXPECT_TRUE(Rectr_Custom::Overlaps(NodeOf(b), NodeOf(c)));

    CheckWorldCorner& check = a.Add<CheckWorldCorner>();
    check.a = Engine::Ref<Engine::UiNode>(NodeOf(a));
    check.b = Engine::Ref<Engine::UiNode>(NodeOf(c));
    Frame(kFrame);
    EXPECT_TRUE(check.isInside);
    EXPECT_TRUE(check.isOverlap);
    // At 300 its left edge is at 192, past a's 108. The relayout has to come before the frame in
    // which the check compares them.
    NodeOf(c).position = {300, 0};
    canvas.Relayout();
    Frame(kFrame);
    EXPECT_FALSE(check.isOverlap);

    Engine::Object& loose = scene.Create("loose");
    // A node under no canvas is refused with an exception rather than given an empty rectangle.
    EXPECT_THROW(Rectr_Custom::WorldRect(loose.Add<Engine::UiNode>()), std::logic_error);
}

TEST_F(ScrollHelpersTest, TheNotchPanelKeepsCloseTo16By9AndTheBarsFillTheRest) {
    struct Case {
        const char* screen;
        float aspect;
        glm::vec2 panelMin, panelMax, firstMin, firstMax;
    };
    // Both margins match a panel whose aspect lies three tenths of the way from the screen's to
    // 16:9. For 19.5:9 that is 2.1667 - 0.3 × 0.3889 = 2.05, and (1 - 2.05 / 2.1667) / 2 = 0.0269.
    // For 4:3 it is 1.4667, and (1 - 1.3333 / 1.4667) / 2 = 0.0455.
    const float wide = 0.02692f;  // 19.5:9, each side
    const float tall = 0.04545f;  // 4:3, top and bottom
    const Case cases[] = {
        {"16:9", 16.0f / 9.0f, {0, 0}, {1, 1}, {0, 0}, {0, 1}},
        {"19.5:9", 19.5f / 9.0f, {wide, 0}, {1 - wide, 1}, {0, 0}, {wide, 1}},
        {"4:3", 4.0f / 3.0f, {0, tall}, {1, 1 - tall}, {0, 1 - tall}, {1, 1}},
    };
    for (const Case& c : cases) {
        // Every case gets a new panel and bar, so no anchors carry over.
        ScaleCanvasNotch& notch = scene.Create("notch").Add<ScaleCanvasNotch>();
        notch.parentPanel = Engine::Ref<Engine::UiNode>(NodeOf(Node(nullptr, {0.5f, 0.5f}, {10, 10})));
        notch.overlayPanel_1 = Engine::Ref<Engine::UiNode>(NodeOf(Node(nullptr, {0.5f, 0.5f}, {10, 10})));
        notch.ScalePanel(notch.CalculateAr(c.aspect), c.aspect);
        const auto near = [&](glm::vec2 got, glm::vec2 want, const char* what) {
            EXPECT_NEAR(got.x, want.x, 1e-4f) << c.screen << " " << what;
            EXPECT_NEAR(got.y, want.y, 1e-4f) << c.screen << " " << what;
        };
        near(notch.parentPanel->anchorMin, c.panelMin, "panel from");
        near(notch.parentPanel->anchorMax, c.panelMax, "panel to");
        near(notch.overlayPanel_1->anchorMin, c.firstMin, "first bar from");
        near(notch.overlayPanel_1->anchorMax, c.firstMax, "first bar to");
    }
}

}  // namespace
}  // namespace Game
