/*
 * Drives a scroll view through drags, flings, taps and the wheel, and checks where its content
 * ends up. Every test starts from the same fixture: a masked view, a tall content node inside it,
 * and a counter that goes up with each report from the view. Positions are read as the gap between
 * the content's top edge and the view's, so a positive ViewTop() - Top() is the distance scrolled
 * down the list. Where motion carries on after the release, the tests run frames and watch that
 * gap change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/ui/arrange/ui_mask.h"
#include "platform/engine/ui/scroll/ui_scroll_view.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace Engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A 600 x 400 view in the middle of the screen over a 2000-unit column of content.
class UiScrollTest : public EngineTest::UiFixture {
protected:
    // The members below are built before this body runs, so the view and its content already exist
    // here. The layout comes last, once anchors and sizes are set, so a test can read the rects
    // straight away.
    UiScrollTest() {
        scroll.content = Ref<UiNode>(content);
        viewObject.Add<UiMask>();
        // Hung from the view's top edge and as wide as the view: the anchors span its full width,
        // so a size.x of 0 adds nothing to it.
        content.anchorMin = {0, 0};
        content.anchorMax = {1, 0};
        content.pivot = {0.5f, 0};
        content.size = {0, 2000};
        scroll.valueChanged.Connect([this](glm::vec2) { ++moves; });
        canvas.Relayout();
    }

    float Top() const { return scroll.ContentRect().y; }  // the content's top edge, canvas units
    float ViewTop() const { return scroll.ViewRect().y; }

    // Declaration order matters: scroll and content are both made from viewObject, which has to be
    // there first.
    Object& viewObject = Node(nullptr, {0.5f, 0.5f}, {600, 400}, {0, 0}, "view");
    UiScrollView& scroll = viewObject.Add<UiScrollView>();
    UiNode& content = scene.Create("content", &viewObject).Add<UiNode>();
    int moves = 0;
};

TEST_F(UiScrollTest, NormalisedPositionRunsFromTheTopAtOneToTheBottomAtZero) {
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f) << "starts at the top";
    // The content overflows the view by 2000 - 400 = 1600 units, and the position is the share of
    // that still below the window: 0.25 leaves 400 below and 1200 scrolled past the top.
    scroll.SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(scroll.ContentRect().y + 2000, ViewTop() + 400, 0.01f) << "bottoms meet";
    scroll.SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(ViewTop() - Top(), 0.75f * 1600, 0.01f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.25f, 1e-5f);
    // Only the two sets count as moves; the first layout and the reads of the position report
    // nothing.
    EXPECT_EQ(moves, 2);

    // Sideways, 0 is the left end; content narrower than the view stays at its start.
    content.size.x = 900;  // 1500 wide in the 600-wide view, growing from its left edge
    content.pivot.x = 0;
    scroll.horizontal = true;
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().x, 0.0f);
    scroll.SetNormalizedPosition({1.0f, 0.25f});
    EXPECT_NEAR(scroll.ContentRect().x + 1500, scroll.ViewRect().x + 600, 0.01f) << "right ends meet";
    content.size.y = -100;  // now shorter than the view
    // With nothing to scroll, a request for the bottom has no effect and the position reads as the
    // top.
    scroll.SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
}

TEST_F(UiScrollTest, AReleasedFlingGlidesSlowerAndSlowerAndReportsEveryMove) {
    DragBy({0, -300}, 5);
    const float released = Top();
    EXPECT_NEAR(released, ViewTop() - 300, 0.01f) << "follows the finger";
    // At 60 frames a second, 300 units in 5 frames average 3600 units a second, well clear of the
    // bound. Upward is negative.
    ASSERT_LT(scroll.Velocity().y, -1000.0f) << "300 units in 5 frames";
    std::vector<float> steps;
    // 600 frames are ten seconds, a cap that makes a glide that never settles fail below instead
    // of looping for ever. The first frame without movement leaves the loop before the report is
    // checked, so a still frame needs no report.
    for (float last = Top(); steps.size() < 600; last = Top()) {
        const int before = moves;
        Frame(kFrame);
        if (Top() == last) break;
        EXPECT_EQ(moves, before + 1) << "every move of the glide is reported";
        steps.push_back(last - Top());
    }
    ASSERT_GT(steps.size(), 10u);
    EXPECT_LT(steps.size(), 600u) << "comes to rest";
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-3f) << "never speeds up";
    // The drag leaves 1600 - 300 = 1300 units to glide through. No overshoot at the end means the
    // content rests between its two ends.
    EXPECT_GT(released - Top(), 100.0f) << "glides on well past the release";
    EXPECT_EQ(scroll.Overshoot(), glm::vec2(0.0f));
}

TEST_F(UiScrollTest, PulledPastAnEndItResistsAndSpringsBack) {
    struct Case {
        UiScrollMovement movement;
        bool follows;      // the content moves at all past the end
        bool springsBack;  // once released
    };
    scroll.inertia = false;  // only the spring moves the content once it is let go
    for (auto [movement, follows, springsBack] : {Case{UiScrollMovement::Elastic, true, true},
                                                  {UiScrollMovement::Clamped, false, false},
                                                  {UiScrollMovement::Unrestricted, true, false}}) {
        const std::string what = "movement " + std::to_string(static_cast<int>(movement));
        scroll.movement = movement;
        // One view serves all three cases, so each begins by putting the content back at the top.
        scroll.SetVerticalNormalizedPosition(1.0f);
        // The last argument keeps the finger down, so the pull is measured before the release at y
        // 540 + 200 = 740.
        DragBy({0, 200}, 4, false);
        const float pulled = Top() - ViewTop();
        if (!follows) {
            EXPECT_NEAR(pulled, 0.0f, 0.01f) << what;
        } else if (movement == UiScrollMovement::Elastic) {
            EXPECT_GT(pulled, 20.0f) << what;
            EXPECT_LT(pulled, 150.0f) << what << ": less than the finger's 200";
        } else {
            EXPECT_NEAR(pulled, 200.0f, 0.01f) << what;
        }
        Release({960, 740});
        const int before = moves;
        for (int i = 0; i < 60; ++i) Frame(kFrame);
        if (springsBack) {
            EXPECT_NEAR(Top(), ViewTop(), 0.5f) << what << ": back at the top within a second";
            EXPECT_GT(moves, before + 5) << what << ": the spring is reported as it moves";
        } else {
            EXPECT_NEAR(Top() - ViewTop(), pulled, 0.5f) << what;
        }
    }
}

TEST_F(UiScrollTest, ADragThatStartsOnAButtonScrollsInsteadOfClicking) {
    Object& row = scene.Create("row", &content.Owner());
    // The row spans 140 to 260 units below the content's top, so its centre, at 200, is also the
    // middle of the 400-unit view.
    row.Add<UiNode>().Pin({0.5f, 0}, {400, 120}, {0, 140});
    UiButton& button = row.Add<UiButton>();
    int clicks = 0;
    button.clicked.Connect([&] { ++clicks; });
    canvas.Relayout();
    const glm::vec2 onButton = RectOf(row).Centre();
    Tap(onButton);
    EXPECT_EQ(clicks, 1) << "a tap still clicks";

    Press(onButton);
    // 8 units stay under the drag threshold and 60 pass it. The pointer then goes over from the
    // button to the view, which is why the release brings no second click.
    MoveTo(onButton + glm::vec2(0, -8));
    EXPECT_TRUE(button.Pressed()) << "under the drag threshold the button keeps the finger";
    MoveTo(onButton + glm::vec2(0, -60));
    EXPECT_FALSE(button.Pressed()) << "let go once the drag starts";
    EXPECT_EQ(router.Captured(0), &scroll);
    MoveTo(onButton + glm::vec2(0, -100));
    Release(onButton + glm::vec2(0, -100));
    EXPECT_EQ(clicks, 1);
    // The first units, spent under the threshold, are not lost: 100 from the press gives 100 of
    // scroll.
    EXPECT_NEAR(ViewTop() - Top(), 100.0f, 0.01f) << "the list moved with the whole drag";
}

TEST_F(UiScrollTest, TwoFingersKeepTheirOwnWidgets) {
    // In the bottom left corner, clear of the view, so the two pointers land on different widgets.
    Object& outside = Node(nullptr, {0, 1}, {240, 120}, {0, 0}, "outside");
    UiButton& button = outside.Add<UiButton>();
    int clicks = 0;
    button.clicked.Connect([&] { ++clicks; });
    canvas.Relayout();
    const glm::vec2 onButton = RectOf(outside).Centre();
    Press({960, 540}, 1);
    Press(onButton, 2);
    // Both moves belong to pointer 1 and add up to 540 - 400 = 140 units; pointer 2 stays still on
    // the button.
    MoveTo({960, 440}, 1);
    MoveTo({960, 400}, 1);
    EXPECT_EQ(router.Captured(1), &scroll);
    EXPECT_EQ(router.Captured(2), &button);
    EXPECT_TRUE(button.Pressed()) << "the other finger's drag does not disturb it";
    Release(onButton, 2);
    Release({960, 400}, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(ViewTop() - Top(), 140.0f, 0.01f);
}

TEST_F(UiScrollTest, TheWheelScrollsWhatIsUnderTheMouse) {
    scroll.wheelStep = 100;
    MoveTo({960, 540});
    Wheel(-2);
    EXPECT_NEAR(ViewTop() - Top(), 200.0f, 0.01f) << "turned toward the player: further down the list";
    // Five steps of 100 would go 500 back up where only 200 are left, so the end of the list has
    // to stop them.
    Wheel(5);
    EXPECT_NEAR(Top(), ViewTop(), 0.01f) << "stops at the top";
    // The view covers x 660 to 1260, so this point is outside it, and the same turn that moved the
    // list 200 units before now moves nothing.
    MoveTo({100, 100});
    Wheel(-2);
    EXPECT_NEAR(Top(), ViewTop(), 0.01f) << "not over the view";
}

}  // namespace
}  // namespace Engine
