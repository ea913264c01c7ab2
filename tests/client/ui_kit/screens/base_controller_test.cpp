#include "client/ui_kit/screens/base_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/ui_kit/widgets/korvane_scroll_rect.h"
#include "platform/engine/ui/arrange/ui_mask.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace Game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Entry {
    int number = 0;
};

class NumberCell : public BaseCell<Entry> {
protected:
    void UpdateContent(const Entry& item) override {
        Owner().Require<Engine::UiText>().text = std::to_string(item.number);
    }
};

// Cells of three lengths, so that a cell rebound to another item changes its size.
class NumberList : public BaseController<Entry> {
public:
    float GetCellSize(int index) const override { return 80.0f + 40.0f * static_cast<float>(index % 3); }
};

// Item i carries the number 7i, so that a cell showing the wrong item's data shows.
std::vector<Entry> Entries(int count) {
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) entries.push_back({7 * i});
    return entries;
}

struct Mode {
    Direction direction;
    bool reverse;
    glm::vec2 towardsEnd;  // a drag that shows later items
    std::string name;
};
const Mode kModes[] = {{Direction::Vertical, false, {0, -1}, "down"},
                       {Direction::Vertical, true, {0, 1}, "up from the bottom"},
                       {Direction::Horizontal, false, {-1, 0}, "left to right"},
                       {Direction::Horizontal, true, {1, 0}, "right to left"}};

// A 600 x 400 view in the middle of the screen with a list of numbers on it.
class BaseControllerTest : public EngineTest::UiFixture {
protected:
    BaseControllerTest() {
        Engine::Object& cell = scene.CreateTemplate("cell");
        cell.Add<Engine::UiNode>();
        cell.Add<Engine::UiText>();
        cell.Add<NumberCell>();
        cellTemplate = &cell;
    }

    NumberList& MakeList(const Mode& wanted) {
        mode = wanted;
        Engine::Object& view = scene.Create("list", &canvasObject, [&](Engine::Object& o) {
            o.Add<Engine::UiNode>().Pin({0.5f, 0.5f}, {600, 400});
            o.Add<Engine::UiMask>();
            scrollRect = &o.Add<KorvaneScrollRect>();
            scrollRect->content = Engine::Ref<Engine::UiNode>(scene.Create("content", &o).Add<Engine::UiNode>());
            NumberList& made = o.Add<NumberList>();
            made.scrollDirection = mode.direction;
            made.scrollReverse = mode.reverse;
            made.cellObject = Engine::Ref<Engine::Object>(*cellTemplate);
            made.spacing = 10;
            made.contentPadding = {12, 20, 12, 20};
        });
        list = &view.Require<NumberList>();
        canvas.Relayout();
        return *list;
    }

    bool Horizontal() const { return mode.direction == Direction::Horizontal; }
    // The object of the cell that shows item `index`, which the caller has seen is in sight.
    Engine::Object& CellObject(int index) const {
        const BaseCell<Entry>* cell = list->CellFor(index);
        if (!cell) throw std::logic_error("no cell shows item " + std::to_string(index));
        return cell->Owner();
    }
    // The distance of a rectangle's leading edge from the view's, along the list: positive into the list.
    float FromLeading(const Engine::Rect& r) const {
        const Engine::Rect v = scrollRect->ViewRect();
        if (Horizontal()) return mode.reverse ? v.x + v.width - r.x - r.width : r.x - v.x;
        return mode.reverse ? v.y + v.height - r.y - r.height : r.y - v.y;
    }
    float ViewLength() const { return Horizontal() ? 600.0f : 400.0f; }
    // Where item `index` starts, from the content's leading edge.
    float StartOf(int index) const {
        float start = 20;  // the leading padding: top or bottom, or left or right, all 20 or 12
        if (Horizontal()) start = 12;
        for (int i = 0; i < index; ++i) start += list->GetCellSize(i) + 10;
        return start;
    }

    // Every cell alive shows its own item's data where the item belongs, and the view is covered.
    void ExpectCellsInPlace(const std::string& what) {
        canvas.Relayout();
        const float scrolled = -FromLeading(scrollRect->ContentRect());
        int alive = 0;
        float first = ViewLength(), last = 0;
        for (Engine::Object* child : scrollRect->content->Owner().Children()) {
            if (!child->ActiveSelf()) continue;
            ++alive;
            const NumberCell& cell = child->Require<NumberCell>();
            const int index = cell.DataIndex();
            ASSERT_GE(index, 0) << what;
            EXPECT_EQ(list->CellFor(index), &cell) << what;
            EXPECT_EQ(child->Require<Engine::UiText>().text, std::to_string(7 * index)) << what << " item " << index;
            const Engine::Rect r = RectOf(*child);
            EXPECT_NEAR(FromLeading(r), StartOf(index) - scrolled, 0.05f) << what << " item " << index;
            EXPECT_NEAR(Horizontal() ? r.width : r.height, list->GetCellSize(index), 0.01f) << what;
            EXPECT_NEAR(Horizontal() ? r.height : r.width, Horizontal() ? 400 - 40 : 600 - 24, 0.01f)
                << what << ": inset by the side paddings";
            first = std::min(first, FromLeading(r));
            last = std::max(last, FromLeading(r) + list->GetCellSize(index));
        }
        // Covered from edge to edge, but for a gap between two cells or the padding.
        EXPECT_LE(first, 20) << what << ": the view is covered from its leading edge";
        EXPECT_GE(last + 10, ViewLength()) << what << ": to its far edge";
        // The shortest cells are 80 + 10: 400 units show five of them and a sixth part-way, 600 seven and more.
        EXPECT_LE(alive, Horizontal() ? 8 : 6) << what;
    }

    Engine::Object* cellTemplate = nullptr;
    KorvaneScrollRect* scrollRect = nullptr;
    NumberList* list = nullptr;
    Mode mode;
};

TEST_F(BaseControllerTest, AThousandItemsScrollAndGlideOnAHandfulOfCells) {
    for (const Mode& m : kModes) {
        MakeList(m).SetCellData(Entries(1000));
        Frame(kFrame);
        canvas.Relayout();
        ASSERT_NE(list->CellFor(0), nullptr) << m.name;
        EXPECT_NEAR(FromLeading(RectOf(CellObject(0))), StartOf(0), 0.05f) << m.name << ": starts at item 0";
        ExpectCellsInPlace(m.name + ", at the start");

        // A slow drag, then a fling: the cells keep up frame by frame, and the glide carries on past the release.
        DragBy(m.towardsEnd * 300.0f, 30);
        ExpectCellsInPlace(m.name + ", dragged");
        const float dragged = -FromLeading(scrollRect->ContentRect());
        EXPECT_NEAR(dragged, 300, 1) << m.name;
        DragBy(m.towardsEnd * 400.0f, 4);
        const float released = -FromLeading(scrollRect->ContentRect());
        for (int i = 0; i < 40; ++i) {
            Frame(kFrame);
            ExpectCellsInPlace(m.name + ", gliding, frame " + std::to_string(i));
        }
        EXPECT_GT(-FromLeading(scrollRect->ContentRect()) - released, 200) << m.name << ": glides on";
        EXPECT_LE(list->CellsMade(), Horizontal() ? 10 : 8) << m.name << ": the cells in sight and two more at most";

        scene.Destroy(list->Owner());
        Frame(kFrame);
    }
    EXPECT_TRUE(caught.empty());
}

// A glide steps a default cell and a gap an item (200 and 10 here, whatever the cells' own lengths); a list that
// runs down or up also counts its two end paddings (20 and 20) and, once InitMove has measured it, half its
// view's height (200).
TEST_F(BaseControllerTest, MoveToPointGlidesByDefaultStepsWithinItsRangeAndADragStopsIt) {
    for (const Mode& m : kModes) {
        MakeList(m).SetCellData(Entries(1000));
        Frame(kFrame);
        list->MoveToPoint(40);
        Frames(60, kFrame);
        canvas.Relayout();
        const float pads = Horizontal() ? 0.0f : 40.0f;
        EXPECT_NEAR(-FromLeading(scrollRect->ContentRect()), 210 + pads, 0.05f)
            << m.name << ": before InitMove the range is 0 to 1";

        list->InitMove(0, 500);
        EXPECT_FLOAT_EQ(list->ViewPortSizeAdd(), 200) << m.name;
        const float half = Horizontal() ? 0.0f : 200.0f;
        list->MoveToPoint(900);
        Frames(30, kFrame);  // half a second of the 0.833 s glide
        EXPECT_TRUE(list->IsLerping()) << m.name;
        const float halfway = -FromLeading(scrollRect->ContentRect());
        EXPECT_GT(halfway, 0.4f * 500 * 210) << m.name;
        EXPECT_LT(halfway, 0.8f * 500 * 210) << m.name;
        ExpectCellsInPlace("halfway through the glide");
        Frames(25, kFrame);
        EXPECT_FALSE(list->IsLerping()) << m.name;
        canvas.Relayout();
        EXPECT_NEAR(-FromLeading(scrollRect->ContentRect()), 500 * 210 + pads + half, 0.05f)
            << m.name << ": held to 500";
        ExpectCellsInPlace("after the glide");
        scene.Destroy(list->Owner());
        Frame(kFrame);
    }

    // A glide past the end of a short list springs back to the end once it is over.
    MakeList(kModes[0]).SetCellData(Entries(10));
    Frame(kFrame);
    list->InitMove(0, 9);
    list->MoveToPoint(9);
    Frames(120, kFrame);
    canvas.Relayout();
    const float contentLength = StartOf(10) - 10 + 20;
    EXPECT_NEAR(-FromLeading(scrollRect->ContentRect()), contentLength - ViewLength(), 0.5f);

    list->MoveToPoint(0);
    Frames(20, kFrame);
    DragBy({0, 40}, 2, false);  // a finger down and a drag begun
    const float stopped = -FromLeading(scrollRect->ContentRect());
    EXPECT_FALSE(list->IsLerping());
    Frames(10, kFrame);
    EXPECT_NEAR(-FromLeading(scrollRect->ContentRect()), stopped, 2) << "the glide stays stopped under the finger";
    EXPECT_TRUE(caught.empty());
}

TEST_F(BaseControllerTest, ReloadsRefreshInPlaceOrGoBackToTheStart) {
    MakeList(kModes[0]).SetCellData(Entries(1000));
    Frame(kFrame);
    DragBy({0, -2000}, 20);
    Frames(120, kFrame);
    const float scrolled = -FromLeading(scrollRect->ContentRect());
    ASSERT_GT(scrolled, 2000);

    // Items changed in place: the view stays, the cells show the new data.
    std::vector<Entry> doubled = Entries(1000);
    for (Entry& e : doubled) e.number *= 2;
    list->SetCellData(doubled);
    canvas.Relayout();
    EXPECT_NEAR(-FromLeading(scrollRect->ContentRect()), 0, 0.05f) << "new data starts from item 0";
    ASSERT_NE(list->CellFor(0), nullptr);
    EXPECT_EQ(CellObject(0).Require<Engine::UiText>().text, "0");
    EXPECT_EQ(CellObject(1).Require<Engine::UiText>().text, "14");

    list->SetCellData(Entries(1000));
    DragBy({0, -2000}, 20);
    Frames(120, kFrame);
    const float before = -FromLeading(scrollRect->ContentRect());
    NumberCell* shown = nullptr;
    for (int i = 0; i < 1000 && !shown; ++i) shown = static_cast<NumberCell*>(list->CellFor(i));
    ASSERT_NE(shown, nullptr);
    shown->UpdateUI();  // a cell's item changed: the list shows its items again where they are
    canvas.Relayout();
    EXPECT_NEAR(-FromLeading(scrollRect->ContentRect()), before, 0.05f);
    ExpectCellsInPlace("after a refresh in place");
    EXPECT_TRUE(caught.empty());
}

// A copy of a live list is a new list over the copy's own content: the copied cells, which nothing would rebind,
// go, and the copy shows its own items; the original keeps its cells.
TEST_F(BaseControllerTest, ACopiedListBuildsItsOwnCells) {
    MakeList(kModes[0]).SetCellData(Entries(50));
    Frame(kFrame);
    const int made = list->CellsMade();
    ASSERT_GT(made, 0);
    Engine::Object& copy = scene.Instantiate(list->Owner(), &canvasObject);
    auto& copied = copy.Require<NumberList>();
    EXPECT_EQ(copied.CellsMade(), 0);
    EXPECT_EQ(copy.Require<KorvaneScrollRect>().content->Owner().Parent(), &copy) << "the copy has its own content";
    Frame(kFrame);
    copied.SetCellData(Entries(3));
    Frame(kFrame);
    int shown = 0;
    for (Engine::Object* child : copy.Find("content")->Children()) {
        if (!child->ActiveSelf()) continue;
        const auto& cell = child->Require<NumberCell>();
        EXPECT_EQ(cell.Controller(), &copied);
        EXPECT_EQ(child->Require<Engine::UiText>().text, std::to_string(7 * cell.DataIndex()));
        ++shown;
    }
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(list->CellsMade(), made);
    EXPECT_NE(list->CellFor(0), nullptr);
    EXPECT_TRUE(caught.empty());
}

// Past either end of the data the window is still covered, by hidden cells that wait for items.
TEST_F(BaseControllerTest, PastTheDataTheWindowIsCoveredWithHiddenPlaceholders) {
    auto placeholders = [&] {
        int hidden = 0;
        for (Engine::Object* child : scrollRect->content->Owner().Children())
            if (!child->ActiveSelf()) {
                const int index = child->Require<NumberCell>().DataIndex();
                EXPECT_TRUE(index < 0 || index >= static_cast<int>(list->CellData().size())) << index;
                ++hidden;
            }
        return hidden;
    };
    for (const Mode& m : kModes) {
        MakeList(m).SetCellData(Entries(2));
        Frame(kFrame);
        canvas.Relayout();
        const Engine::Rect content = scrollRect->ContentRect(), view = scrollRect->ViewRect();
        EXPECT_NEAR(Horizontal() ? content.width : content.height, ViewLength(), 0.01f)
            << m.name << ": the view's size";
        EngineTest::ExpectRect(content, view, m.name);
        ASSERT_NE(list->CellFor(1), nullptr) << m.name;
        EXPECT_NEAR(FromLeading(RectOf(CellObject(0))), StartOf(0), 0.05f)
            << m.name << ": item 0 at the leading side, the bottom when reversed";
        EXPECT_GT(placeholders(), 0) << m.name;
        EXPECT_GE(list->CellsTailEdge() + list->spacing, list->ActiveTailEdge()) << m.name << ": the window is covered";
        EXPECT_EQ(list->CellsMade() - placeholders(), 2) << m.name;

        list->SetCellData({});
        Frame(kFrame);
        EXPECT_EQ(list->CellFor(0), nullptr) << m.name << ": nothing shows";
        EXPECT_EQ(placeholders(), list->CellsMade()) << m.name;
        EXPECT_GT(list->CellsMade(), 0) << m.name;
        scene.Destroy(list->Owner());
        Frame(kFrame);
    }

    // Pulled past its first item, the list moves its tail cell before the head, as item -1, hidden.
    MakeList(kModes[0]).SetCellData(Entries(1000));
    scrollRect->movement = Engine::UiScrollMovement::Unrestricted;
    Frame(kFrame);
    DragBy({0, 300}, 10, false);
    canvas.Relayout();
    int lowest = 0;
    for (Engine::Object* child : scrollRect->content->Owner().Children())
        lowest = std::min(lowest, child->Require<NumberCell>().DataIndex());
    EXPECT_LT(lowest, 0);
    EXPECT_EQ(list->CellFor(-1), nullptr);
    ASSERT_NE(list->CellFor(0), nullptr);
    EXPECT_NEAR(FromLeading(RectOf(CellObject(0))), StartOf(0) + 300, 0.05f) << "item 0 follows the finger";
    EXPECT_GT(placeholders(), 0);
    EXPECT_TRUE(caught.empty());
}

// A cell's edges are measured in its anchors' frame, y down: setting one edge moves the cell along its axis
// and zeroes the other axis; the side insets keep the other axis's.
TEST_F(BaseControllerTest, ACellsEdgesAndInsetsPlaceItInItsAnchorsFrame) {
    Engine::Object& made = scene.Instantiate(*cellTemplate, &canvasObject);
    NumberCell& cell = made.Require<NumberCell>();
    made.Require<Engine::UiNode>().pivot = {0, 0};  // as the list's cells
    cell.SetAnchors({0, 0}, {1, 0});
    cell.SetHeight(50);
    cell.SetWidth(-24);
    cell.SetTop(30);
    EXPECT_FLOAT_EQ(cell.Bottom(), 80);
    cell.SetBottom(-10);
    EXPECT_FLOAT_EQ(cell.Top(), -60);
    cell.SetOffsetHorizontal(12, 8);
    EXPECT_FLOAT_EQ(cell.Left(), 12);
    EXPECT_FLOAT_EQ(cell.Width(), -20) << "the anchors' span less both insets";
    EXPECT_FLOAT_EQ(cell.Top(), -60) << "kept";
    cell.SetRight(100);
    EXPECT_FLOAT_EQ(cell.Left(), 120);
    EXPECT_FLOAT_EQ(cell.Top(), 0) << "a horizontal edge zeroes the vertical position";
    cell.SetOffsetVertical(5, 7);
    EXPECT_FLOAT_EQ(cell.Top(), 5);
    EXPECT_FLOAT_EQ(cell.Height(), -12);
    EXPECT_FLOAT_EQ(cell.Left(), 120) << "kept";
}

TEST_F(BaseControllerTest, TheElasticReturnCanStopShortOfTheEnd) {
    for (bool clamp : {false, true}) {
        MakeList(kModes[0]);
        scrollRect->needElasticReturn = clamp;
        scrollRect->clampedPosition = {0, 150};
        list->SetCellData(Entries(20));
        Frame(kFrame);
        DragBy({0, -8000}, 20);
        if (clamp) {
            EXPECT_GT(scrollRect->ElasticOffset().y, 0) << "let go past the shortened end";
        }
        Frames(180, kFrame);
        canvas.Relayout();
        const Engine::Rect content = scrollRect->ContentRect(), view = scrollRect->ViewRect();
        EXPECT_NEAR(content.y + content.height, view.y + view.height + (clamp ? 150 : 0), 0.5f)
            << (clamp ? "rests 150 short of the end" : "rests at the end");
        EXPECT_LT(std::abs(scrollRect->ElasticOffset().y), 0.01f) << "at rest";
        scene.Destroy(list->Owner());
        Frame(kFrame);
    }
}

// Every drag begins with OnBeginHandle, and the glide after it is slowed by sudVelocity each frame.
TEST_F(BaseControllerTest, ADragRaisesOnBeginHandleAndSudVelocityDampsTheGlide) {
    float glides[2] = {};
    for (int run = 0; run < 2; ++run) {
        MakeList(kModes[0]).SetCellData(Entries(1000));
        scrollRect->sudVelocity = run == 0 ? 1.0f : 2.0f;
        int begun = 0;
        Engine::Connection counted = scrollRect->OnBeginHandle.Connect(*list, [&] { ++begun; });
        Frame(kFrame);
        DragBy({0, -400}, 4, false);
        EXPECT_TRUE(scrollRect->IsDragging());
        EXPECT_EQ(begun, 1);
        EXPECT_NEAR(scrollRect->PointerStartLocalCursor().x, 300, 1) << "from the view's corner";
        Release({960, 140});
        EXPECT_FALSE(scrollRect->IsDragging());
        const float released = -FromLeading(scrollRect->ContentRect());
        Frames(120, kFrame);
        glides[run] = -FromLeading(scrollRect->ContentRect()) - released;
        ExpectCellsInPlace("after the glide");
        scene.Destroy(list->Owner());
        Frame(kFrame);
    }
    EXPECT_GT(glides[0], 200);
    EXPECT_LT(glides[1], glides[0] * 0.6f) << "halving the speed every frame cuts the glide short";
    EXPECT_TRUE(caught.empty());
}

TEST_F(BaseControllerTest, ATemplateWithoutACellOfTheItemsIsRefused) {
    Engine::Object& bare = scene.CreateTemplate("bare");
    bare.Add<Engine::UiNode>();
    cellTemplate = &bare;
    MakeList(kModes[0]);
    Frame(kFrame);
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_NE(caught[0].find("has no cell of its items"), std::string::npos) << caught[0];
}

}  // namespace
}  // namespace Game
