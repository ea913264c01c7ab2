/*
 * Checks where nodes end up once grids, rows, size fitters, masks and scales have had their say,
 * and whether touches agree with that. A test builds nodes under the canvas, calls Relayout to
 * place them, then reads the rectangles or asks HitTest. CanvasRect is a node's place as laid out,
 * while ShownRect takes in the scaling of the node and its parents. Sizes and scales changed after
 * a layout need another one before the rectangles are read.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/text/typesetter.h"
#include "platform/engine/ui/arrange/ui_grid.h"
#include "platform/engine/ui/arrange/ui_mask.h"
#include "platform/engine/ui/arrange/ui_size_fitter.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_layout.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace Engine {
namespace {

using EngineTest::ExpectRect;

constexpr const char* kBlackFont = "/usr/share/fonts/opentype/mplus/Mplus1-Black.otf";

class UiLayoutExtrasTest : public EngineTest::UiFixture {};

TEST_F(UiLayoutExtrasTest, GridsFillRowsFromTheTopLeft) {
    struct Case {
        int columns;
        float width;
        UiAlign align;
        int count;
        Rect fifth;    // the fifth child's cell, from the grid's corner
        float height;  // fitted
    };
    // Cells 100 x 80, spacing 10 x 20, padding 5 all round.
    for (auto [columns, width, align, count, fifth, height] :
         {Case{2, 400, UiAlign::Start, 5, {5, 205, 100, 80}, 5 + 3 * 80 + 2 * 20 + 5},
          {0, 340, UiAlign::Start, 5, {115, 105, 100, 80}, 5 + 2 * 80 + 20 + 5},   // three fit: 3*100 + 2*10 <= 330
          {0, 340, UiAlign::Centre, 6, {120, 105, 100, 80}, 5 + 2 * 80 + 20 + 5},  // 320 of 330: 5 to spare each side
          {0, 50, UiAlign::Start, 5, {5, 405, 100, 80}, 5 + 5 * 80 + 4 * 20 + 5}}) {  // too narrow: one column
        const std::string what = std::to_string(columns) + " columns in " + std::to_string(width);
        Object& gridObject = Node(nullptr, {0, 0}, {width, 10});
        UiGrid& grid = gridObject.Add<UiGrid>();
        grid.cellSize = {100, 80};
        grid.spacing = {10, 20};
        grid.padding = glm::vec4(5);
        grid.columns = columns;
        grid.align = align;
        grid.fitContent = true;
        std::vector<Object*> cells;
        cells.reserve(static_cast<std::size_t>(count) + 1);
        // One child more than the count makes up for the one switched off below. Their own size of
        // 1 x 1 must give way to the cell size.
        for (int i = 0; i < count + 1; ++i) cells.push_back(&Node(&gridObject, {0.5f, 0.5f}, {1, 1}));
        cells[1]->SetActive(false);  // takes no cell: the fifth active child is cells[5]
        canvas.Relayout();
        ExpectRect(RectOf(*cells[5]), fifth, what);
        EXPECT_FLOAT_EQ(NodeOf(gridObject).size.y, height) << what;
        scene.Destroy(gridObject);
        Frame();
    }
}

// A scaled node grows about its pivot with its children, after the row has placed it: its neighbours stay
// where they were, its children (their insets too) scale with it, and a touch lands on it as it is drawn.
TEST_F(UiLayoutExtrasTest, AScaledNodeGrowsAboutItsPivotAndItsRowStaysPut) {
    Object& rowObject = Node(nullptr, {0, 0}, {400, 100});
    UiLayout& row = rowObject.Add<UiLayout>();
    row.spacing = 10;
    Object& first = Node(&rowObject, {0.5f, 0.5f}, {100, 100});
    Object& second = Node(&rowObject, {0.5f, 0.5f}, {100, 100});
    Object& inner = scene.Create("inner", &first);
    inner.Add<UiNode>().Stretch(10);
    canvas.Relayout();
    const Rect before = RectOf(second);
    NodeOf(first).scale = {1.2f, 0.5f};
    canvas.Relayout();
    ExpectRect(RectOf(second), before, "the neighbour stays");
    ExpectRect(RectOf(first), {0, 0, 100, 100}, "laid out at its own size, in its frame");
    // Scaled about the centre at 50: 100 * 1.2 = 120 wide from -10, and 100 * 0.5 = 50 high from
    // 25. The inner node, laid out at 10 to 90, starts at 50 - 40 * 1.2 = 2 across and 50 - 40 *
    // 0.5 = 30 down.
    ExpectRect(NodeOf(first).ShownRect(), {-10, 25, 120, 50}, "shown about the centre");
    ExpectRect(NodeOf(inner).ShownRect(), {2, 30, 96, 40}, "the children scaled within it");
    // The first point is outside the laid-out square but inside the shown one; the second is the
    // other way round.
    EXPECT_TRUE(NodeOf(first).Contains({-5, 40}));
    EXPECT_FALSE(NodeOf(first).Contains({5, 10}));
}

// A panel popping in at half its size shows a pinned child at half its size too, about the panel's pivot, and
// a touch finds the child where it is drawn. Scaled to nothing, the panel is neither drawn nor touched.
TEST_F(UiLayoutExtrasTest, APoppingPanelScalesItsChildrenAndTheirTouches) {
    Object& panel = Node(nullptr, {0.5f, 0.5f}, {400, 200}, {0, 0}, "panel");
    panel.Add<UiImage>();
    Object& exit = Node(&panel, {0, 0}, {100, 50}, {20, 20}, "exit");
    exit.Add<UiImage>();
    NodeOf(panel).scale = glm::vec2(0.5f);
    canvas.Relayout();
    ExpectRect(NodeOf(panel).ShownRect(), {860, 490, 200, 100}, "the panel");
    // Laid out at (780, 460), 180 left of and 80 above the panel's centre at (960, 540). Half of
    // that puts it at (870, 500).
    ExpectRect(NodeOf(exit).ShownRect(), {870, 500, 50, 25}, "its corner button at half size, half as far in");
    EXPECT_EQ(canvas.HitTest({875, 505}).node, &NodeOf(exit)) << "on the button as drawn";
    // A button that moved in with the panel but kept its full 100 x 50 would cover this point.
    EXPECT_EQ(canvas.HitTest({950, 530}).node, &NodeOf(panel)) << "where the full-size button would be";

    // A zero on one axis is enough to collapse the panel, and the child counts as collapsed with
    // it although its own scale is untouched.
    NodeOf(panel).scale = glm::vec2(0.0f, 1.0f);
    canvas.Relayout();
    EXPECT_TRUE(NodeOf(exit).Collapsed());
    EXPECT_EQ(canvas.HitTest({960, 540}).node, nullptr);
}

TEST_F(UiLayoutExtrasTest, SizeFittersFollowRowsGridsAndText) {
    Typesetter text;
    canvas.textStyle.font = &text.LoadFont(kBlackFont);
    // Relayout takes no typesetter, so the canvas must hold one for the fitters to measure the
    // label.
    canvas.SetTypesetter(&text);

    Object& column = Node(nullptr, {0.5f, 0.5f}, {0, 0});
    UiLayout& layout = column.Add<UiLayout>();
    layout.direction = UiDirection::Column;
    layout.spacing = 12;
    layout.padding = {24, 12, 24, 12};
    UiSizeFitter& fitter = column.Add<UiSizeFitter>();
    fitter.horizontal = UiFit::Preferred;
    Node(&column, {0.5f, 0.5f}, {300, 96});
    Object& label = Node(&column, {0.5f, 0.5f}, {0, 0});
    UiText& words = label.Add<UiText>();
    words.text = "Daily quests";
    words.size = 48;
    // Just the horizontal fit is set, yet the heights below follow the content too: a fitter fits
    // the height unless told otherwise.
    label.Add<UiSizeFitter>().horizontal = UiFit::Preferred;
    canvas.Relayout();

    const glm::vec2 measured = text.Measure("Daily quests", {.font = canvas.textStyle.font, .size = 48});
    EXPECT_NEAR(NodeOf(label).size.x, measured.x, 0.5f);
    EXPECT_NEAR(NodeOf(label).size.y, measured.y, 0.5f);
    // The padding of 24 on the left and right adds 48. Down the column come the top padding, the
    // 96 high box, the spacing, the label and the bottom padding.
    EXPECT_NEAR(NodeOf(column).size.x, std::max(300.0f, measured.x) + 48, 0.5f) << "the widest child and padding";
    EXPECT_NEAR(NodeOf(column).size.y, 12 + 96 + 12 + measured.y + 12, 0.5f);

    // Fitting only the height wraps the text at the node's own width.
    UiSizeFitter& labelFit = label.Require<UiSizeFitter>();
    // Released before the width is set; a fitter still on Preferred would put the text's full
    // width back at the next layout. At 0.6 of that width the two words no longer share a line.
    labelFit.horizontal = UiFit::Unconstrained;
    NodeOf(label).size.x = measured.x * 0.6f;
    canvas.Relayout();
    EXPECT_NEAR(NodeOf(label).size.y, 2 * measured.y, 0.5f) << "two lines";
}

TEST_F(UiLayoutExtrasTest, MasksHideAndShieldWhatLiesOutside) {
    Object& window = Node(nullptr, {0.5f, 0.5f}, {400, 200});
    window.Add<UiMask>();
    window.Add<UiImage>();
    // A button hanging out of the window's bottom edge.
    Object& below = Node(&window, {0.5f, 1.0f}, {200, 200}, {0, 100});
    UiButton& button = below.Add<UiButton>();
    canvas.Relayout();
    const Rect w = RectOf(window);
    EXPECT_EQ(canvas.HitTest({960, w.y + w.height - 10}).handler, &button) << "inside the mask";
    const UiHit outside = canvas.HitTest({960, w.y + w.height + 10});
    EXPECT_EQ(outside.handler, nullptr) << "the part cut off takes no touches";
    EXPECT_EQ(outside.node, nullptr);
    window.Require<UiMask>().SetEnabled(false);
    EXPECT_EQ(canvas.HitTest({960, w.y + w.height + 10}).handler, &button);
}

TEST_F(UiLayoutExtrasTest, WorldPositionsAreTenUnitsHighFromTheScreensCentre) {
    Object& marker = Node(nullptr, {0, 0}, {10, 10});
    struct Case {
        glm::ivec2 screen;
        glm::vec2 canvasPoint, world;
    };
    // A canvas 1080 high has 108 units to one world unit, with y turned to point up: x = 0 lies
    // 960 units left of the centre, and 960 / 108 = 1920 / 216. At 4:3 the canvas is 1440 high, so
    // 720 units below its centre is still -5.
    for (auto [screen, point, world] : {Case{{1920, 1080}, {960, 540}, {0, 0}},
                                        {{1920, 1080}, {960, 0}, {0, 5}},
                                        {{1920, 1080}, {0, 1080}, {-1920.0f / 216, -5}},
                                        {{2520, 1080}, {2520, 540}, {2520.0f / 216, 0}},  // 21:9: wider, same height
                                        {{1440, 1080}, {960, 1440}, {0, -5}}}) {  // 4:3: the canvas is 1440 high
        const std::string what = std::to_string(screen.x) + "x" + std::to_string(screen.y);
        canvas.Layout(screen);
        EXPECT_NEAR(canvas.CanvasToWorld(point).x, world.x, 1e-3f) << what;
        EXPECT_NEAR(canvas.CanvasToWorld(point).y, world.y, 1e-3f) << what;
        // The position must read back before any layout has run, and the layout that follows must
        // keep it.
        NodeOf(marker).SetWorldPosition(world);
        const glm::vec2 back = NodeOf(marker).WorldPosition();
        EXPECT_NEAR(back.x, world.x, 1e-3f) << what << " at once";
        EXPECT_NEAR(back.y, world.y, 1e-3f) << what << " at once";
        canvas.Relayout();
        // The pivot is the top-left corner.
        EXPECT_NEAR(NodeOf(marker).CanvasRect().x, point.x, 1e-2f) << what << " after layout";
        EXPECT_NEAR(NodeOf(marker).CanvasRect().y, point.y, 1e-2f) << what << " after layout";
    }
    // This node has no canvas above it, so there is no screen to measure a world position from.
    Object& loose = scene.Create("loose");
    EXPECT_THROW(loose.Add<UiNode>().WorldPosition(), std::logic_error);
}

TEST_F(UiLayoutExtrasTest, RelayoutNowPlacesChangesAtOnce) {
    Object& box = Node(nullptr, {0, 0}, {100, 100});
    NodeOf(box).size = {240, 120};
    NodeOf(box).RelayoutNow();
    ExpectRect(RectOf(box), {0, 0, 240, 120}, "without waiting for the frame");
}

}  // namespace
}  // namespace Engine
