/*
 * Checks the toolkit from layout up to input: where nodes land for a given screen, which of them a
 * point hits, and what a handler hears while a pointer is down. The fixture puts a canvas on an
 * object and a router on the canvas; a test adds nodes, lays the canvas out for a screen size,
 * then feeds pointer events to the router. Layout comes before any press, since hits are tested
 * against the rects it sets. Results are read from lists of clicks and from the lines a recording
 * handler writes, so the order of events is checked as well as their number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/scene/object.h"
#include "platform/engine/ui/pointer_router.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_layout.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/platform/engine/engine_fixture.h"

namespace Engine {
namespace {

// Compares within 0.01 of a unit, as anchors and scaling leave small float errors. The text in
// what names the case, since one test may call this for many screens.
void ExpectRect(const Rect& r, Rect want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 0.01f) << what;
    EXPECT_NEAR(r.y, want.y, 0.01f) << what;
    EXPECT_NEAR(r.width, want.width, 0.01f) << what;
    EXPECT_NEAR(r.height, want.height, 0.01f) << what;
}

// A handler that writes down what it is told.
class Recorder : public UiPointerHandler {
public:
    // Points at a vector that belongs to the test. It must be set before the first event, because
    // each override writes through it.
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnPointerDown(const UiPointerEvent&) override { log->push_back(name + " down"); }
    void OnBeginDrag(const UiPointerEvent&) override { log->push_back(name + " drag"); }
    // The inside flag is what tells a release over the handler from one elsewhere, so both
    // outcomes can be read from the log.
    void OnPointerUp(const UiPointerEvent& e) override {
        log->push_back(name + (e.inside ? " up inside" : " up outside"));
    }
    void OnPointerCancel(const UiPointerEvent&) override { log->push_back(name + " cancel"); }
    void OnPointerExit(const UiPointerEvent&) override { log->push_back(name + " exit"); }
    void OnPointerEnter(const UiPointerEvent&) override { log->push_back(name + " enter"); }
};

class UiToolkitTest : public EngineTest::EngineFixture {
protected:
    UiToolkitTest() { canvasObject.Add<UiNode>(); }

    // A null parent means directly under the canvas. Pinning uses the anchor as the node's own
    // pivot too: {1, 0} with offset {-24, 24} puts the node's top right corner 24 units in from
    // the parent's top right corner.
    Object& Node(Object* parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0, 0},
                 const std::string& name = "node") {
        Object& o = scene.Create(name, parent ? parent : &canvasObject);
        o.Add<UiNode>().Pin(anchor, size, offset);
        return o;
    }
    // A 400-unit pad in the middle of a 1920 x 1080 canvas whose handler writes what it hears to `log`.
    Recorder& CentredPad(std::vector<std::string>& log, const std::string& name) {
        // Lays the canvas out itself, so a test can press at once. At this size one pixel is one
        // unit, and the pad covers x 760 to 1160 and y 340 to 740.
        Recorder& r = Node(nullptr, {0.5f, 0.5f}, {400, 400}).Add<Recorder>();
        r.log = &log;
        r.name = name;
        canvas.Layout({1920, 1080});
        return r;
    }
    UiButton& Button(Object* parent, glm::vec2 anchor, glm::vec2 size, std::vector<std::string>& clicks,
                     const std::string& name) {
        UiButton& b = Node(parent, anchor, size, {0, 0}, name).Add<UiButton>();
        // The vector is held by reference and must outlive the button; the name is copied, as the
        // argument may be a temporary.
        b.clicked.Connect([&clicks, name] { clicks.push_back(name); });
        return b;
    }
    // Pointer events in back-buffer pixels of the laid-out screen.
    void Press(int64_t pointer, glm::vec2 px) {
        // The pointer id is what ties a later move or release to this press, so the three helpers
        // must be given the same one.
        router.Handle({.kind = InputKind::PointerDown, .pointer = pointer, .position = px});
    }
    void Drag(int64_t pointer, glm::vec2 px) {
        router.Handle({.kind = InputKind::PointerMove, .pointer = pointer, .position = px});
    }
    void Release(int64_t pointer, glm::vec2 px) {
        router.Handle({.kind = InputKind::PointerUp, .pointer = pointer, .position = px});
    }

    // Declared in the order they depend on each other: the canvas is added to the object, and the
    // router is built on the canvas.
    Object& canvasObject = scene.Create("canvas");
    UiCanvas& canvas = canvasObject.Add<UiCanvas>();
    PointerRouter router{canvas};
};

TEST_F(UiToolkitTest, AnchorsHoldBetweenFourByThreeAndTwentyOneByNine) {
    Object& corner = Node(nullptr, {1, 0}, {240, 120}, {-24, 24});  // top right, inset by two grid units
    Object& middle = Node(nullptr, {0.5f, 0.5f}, {480, 240});
    Object& full = scene.Create("full", &canvasObject);
    full.Add<UiNode>().Stretch(12);
    struct Case {
        glm::ivec2 screen;
        Rect safe;  // canvas units
    };
    // One canvas goes through all the sizes, so nothing of an earlier layout may linger. At 3240 x
    // 1080 the area stops at 2520 units and leaves (3240 - 2520) / 2 = 360 at each side. A square
    // screen is 1920 x 1920 units, with (1920 - 1440) / 2 = 240 above and below.
    for (auto [screen, safe] : {Case{{1920, 1080}, {0, 0, 1920, 1080}},
                                {{1440, 1080}, {0, 0, 1920, 1440}},    // 4:3 keeps the width
                                {{2520, 1080}, {0, 0, 2520, 1080}},    // 21:9 grows the width
                                {{3240, 1080}, {360, 0, 2520, 1080}},  // wider: centred, no further
                                {{1080, 1080}, {0, 240, 1920, 1440}},  // square: 1920 wide, stops at 4:3
                                {{960, 540}, {0, 0, 1920, 1080}}}) {   // half the pixels, same canvas
        const std::string what = std::to_string(screen.x) + "x" + std::to_string(screen.y);
        canvas.Layout(screen);
        ExpectRect(canvas.Metrics().safeArea, safe, what);
        const Rect& c = corner.Require<UiNode>().CanvasRect();
        // The corner follows the safeArea, not the screen's edge: at 3240 wide its left side is
        // 360 + 2520 - 24 - 240 = 2616.
        ExpectRect(c, {safe.x + safe.width - 24 - 240, safe.y + 24, 240, 120}, what + " corner");
        ExpectRect(middle.Require<UiNode>().CanvasRect(),
                   {safe.x + safe.width / 2 - 240, safe.y + safe.height / 2 - 120, 480, 240}, what + " middle");
        ExpectRect(full.Require<UiNode>().CanvasRect(), safe.Inset(12), what + " stretched");
    }
}

TEST_F(UiToolkitTest, StretchedAnchorsPivotAndOffsetCombine) {
    // Placing is plain arithmetic on a node and a parent rect, so no scene or canvas is needed.
    // Across, the left edge is 50 + 10 = 60 and the width 100 + 40 = 140. Down, the pivot is the
    // bottom edge at 400 - 20 = 380 and the height 400 - 100 = 300, so the top comes to 80.
    UiNode node;
    node.anchorMin = {0.25f, 0.0f};
    node.anchorMax = {0.75f, 1.0f};
    node.pivot = {0.0f, 1.0f};
    node.position = {10, -20};
    node.size = {40, -100};
    // Span 100 x 400 at (50, 0) in a 200 x 400 parent at (0, 0), grown by the size, bottom-left pivot moved.
    ExpectRect(node.Place({0, 0, 200, 400}), {60, 80, 140, 300}, "stretched");
}

TEST_F(UiToolkitTest, RowsAndColumnsPlaceChildrenInSiblingOrder) {
    Object& row = Node(nullptr, {0, 0}, {600, 200});
    UiLayout& layout = row.Add<UiLayout>();
    layout.spacing = 12;
    layout.padding = {24, 12, 24, 12};
    layout.along = UiAlign::Centre;
    layout.across = UiAlign::End;
    // The layout overrules the children's centre anchors; their sizes are what it uses.
    Object& a = Node(&row, {0.5f, 0.5f}, {100, 50});
    Object& hidden = Node(&row, {0.5f, 0.5f}, {300, 50});
    Object& b = Node(&row, {0.5f, 0.5f}, {200, 80});
    // An inactive child takes up neither its 300 units nor a gap.
    hidden.SetActive(false);
    canvas.Layout({1920, 1080});
    // 100 + 12 + 200 = 312 of 552 room: centred from 24 + 120; bottoms on the padding's edge.
    ExpectRect(a.Require<UiNode>().CanvasRect(), {144, 138, 100, 50}, "first");
    // Across, 144 + 100 + 12 = 256. Down, the padding's edge is at 200 - 12 = 188, and 188 - 80 =
    // 108.
    ExpectRect(b.Require<UiNode>().CanvasRect(), {256, 108, 200, 80}, "second, after the inactive one");

    layout.direction = UiDirection::Column;
    layout.along = UiAlign::Start;
    layout.across = UiAlign::Start;
    layout.stretchAcross = true;
    // Fitting writes the result into the row's own node: its height becomes 166 while its width
    // stays 600, which gives the stretched children 600 - 24 - 24 = 552.
    layout.fitContent = true;
    canvas.Layout({1920, 1080});
    EXPECT_EQ(row.Require<UiNode>().size, glm::vec2(600, 12 + 50 + 12 + 80 + 12)) << "fitted to its children";
    ExpectRect(a.Require<UiNode>().CanvasRect(), {24, 12, 552, 50}, "stretched across");
    ExpectRect(b.Require<UiNode>().CanvasRect(), {24, 74, 552, 80}, "below the first");
}

TEST_F(UiToolkitTest, HitsTheLastSiblingFirstAndGroupsDecideWhatTakesTouches) {
    std::vector<std::string> clicks;
    UiButton& back = Button(nullptr, {0.5f, 0.5f}, {400, 200}, clicks, "back");
    UiButton& front = Button(nullptr, {0.5f, 0.5f}, {200, 100}, clicks, "front");
    canvas.Layout({1920, 1080});
    // The edge point is 150 units left of the centre: within the back button's half width of 200,
    // outside the front one's 100.
    const glm::vec2 centre{960, 540}, edge{960 - 150, 540};
    EXPECT_EQ(canvas.HitTest(centre).handler, &front);
    EXPECT_EQ(canvas.HitTest(edge).handler, &back);
    EXPECT_EQ(canvas.HitTest({10, 10}).node, nullptr);

    front.Owner().SetSiblingIndex(0);
    EXPECT_EQ(canvas.HitTest(centre).handler, &back) << "sibling order is hit order";
    // Put back in front, as the checks that follow expect it there.
    front.Owner().SetSiblingIndex(1);

    // A label inside a button is not touchable; a touchable picture inside it passes the press up.
    Object& label = Node(&front.Owner(), {0.5f, 0.5f}, {100, 40});
    label.Add<UiText>().text = "Go";
    EXPECT_EQ(canvas.HitTest(centre).node, &front.Owner().Require<UiNode>());
    // The picture is the node that is hit, but it handles nothing itself, so the handler is found
    // further up, on the button. That is why node and handler belong to different objects below.
    Node(&front.Owner(), {0.5f, 0.5f}, {60, 60}).Add<UiImage>();
    canvas.Layout({1920, 1080});
    EXPECT_EQ(canvas.HitTest(centre).handler, &front);
    EXPECT_NE(canvas.HitTest(centre).node, &front.Owner().Require<UiNode>());

    UiGroup& group = front.Owner().Add<UiGroup>();
    // The two flags differ: without blocksTouches the button drops out of the hit test, while
    // without interactable it is still hit but marked as deaf. The half alpha does not keep it
    // from being hit.
    group.blocksTouches = false;
    EXPECT_EQ(canvas.HitTest(centre).handler, &back) << "touches fall through";
    group.blocksTouches = true;
    group.interactable = false;
    group.alpha = 0.5f;
    EXPECT_EQ(canvas.HitTest(centre).handler, &front);
    EXPECT_FALSE(canvas.HitTest(centre).interactable) << "deaf, but still in the way";
    Press(0, centre);
    Release(0, centre);
    EXPECT_TRUE(clicks.empty()) << "neither the deaf button nor the one behind it clicks";
}

TEST_F(UiToolkitTest, SmallButtonsTakeTouchesOverTheMinimumTarget) {
    std::vector<std::string> clicks;
    // Drawn 48 units wide but touchable over 96, which is 48 to each side of the centre: 47 hits
    // and 49 misses.
    UiButton& small = Button(nullptr, {0.5f, 0.5f}, {48, 48}, clicks, "small");
    canvas.Layout({1920, 1080});
    EXPECT_EQ(canvas.HitTest({960 + 47, 540}).handler, &small) << "within 96 units";
    EXPECT_EQ(canvas.HitTest({960 + 49, 540}).handler, nullptr);
}

TEST_F(UiToolkitTest, ButtonClicksWhenReleasedOverItAtAnyScreenSize) {
    std::vector<std::string> clicks;
    UiButton& button = Button(nullptr, {1, 1}, {240, 120}, clicks, "play");
    canvas.Layout({960, 540});  // half the reference: one unit is half a pixel
    // The 240 x 120 units are 120 x 60 pixels here, so the button's centre lies 60 and 30 pixels
    // in from the bottom right corner.
    const glm::vec2 px{960 - 60, 540 - 30};
    Press(0, px);
    EXPECT_TRUE(button.Pressed());
    Release(0, px);
    EXPECT_EQ(clicks, std::vector<std::string>{"play"});

    Press(0, px);
    // The pointer stays with the button while it is away, so coming back presses it again without
    // a new touch. Only the place of the release decides about the click.
    Drag(0, {100, 100});
    EXPECT_FALSE(button.Pressed()) << "released from the squash while the thumb is away";
    Drag(0, px);
    EXPECT_TRUE(button.Pressed());
    Drag(0, {100, 100});
    Release(0, {100, 100});
    EXPECT_EQ(clicks.size(), 1u) << "released elsewhere: no click";
}

TEST_F(UiToolkitTest, EachPointerStaysWithTheWidgetItPressed) {
    std::vector<std::string> log;
    auto recorder = [&](glm::vec2 anchor, const std::string& name) -> Recorder& {
        Recorder& r = Node(nullptr, anchor, {200, 200}).Add<Recorder>();
        r.log = &log;
        r.name = name;
        return r;
    };
    Recorder& left = recorder({0.25f, 0.5f}, "left");
    Recorder& right = recorder({0.75f, 0.5f}, "right");
    canvas.Layout({1920, 1080});
    const glm::vec2 l{480, 540}, r{1440, 540};

    Press(1, l);
    Press(2, r);
    Drag(1, r);  // the first finger slides over the other widget
    EXPECT_EQ(router.Captured(1), &left);
    // Capture and position are kept apart: pointer 1 is over the right widget while its events
    // still go to the left one, so the right one hears no enter.
    EXPECT_EQ(router.ObjectUnder(1), &right.Owner().Require<UiNode>());
    Release(1, r);
    Release(2, r);
    // The single long move crosses the widget's edge and the drag threshold together, and the exit
    // is reported before the drag. A move that passes the threshold inside the widget gives the
    // drag first, as in the next test.
    EXPECT_EQ(log, (std::vector<std::string>{"left down", "right down", "left exit", "left drag", "left up outside",
                                             "right up inside"}));
    EXPECT_EQ(router.HeldPointers(), 0u);
}

// The handler a pointer holds hears it leave and come back, once each time, however many moves it takes.
TEST_F(UiToolkitTest, AHeldPointerThatLeavesAndComesBackExitsAndEnters) {
    std::vector<std::string> log;
    CentredPad(log, "pad");
    Press(0, {960, 540});
    // The pad reaches 200 units to each side. 100 stays inside and only starts the drag, 300
    // leaves, 400 is still outside and adds no line, 50 comes back, and 300 leaves again.
    Drag(0, {960 + 100, 540});
    Drag(0, {960 + 300, 540});
    Drag(0, {960 + 400, 540});
    Drag(0, {960 + 50, 540});
    Drag(0, {960 + 300, 540});
    Release(0, {960 + 300, 540});
    EXPECT_EQ(
        log, (std::vector<std::string>{"pad down", "pad drag", "pad exit", "pad enter", "pad exit", "pad up outside"}));
    Drag(0, {960, 540});
    EXPECT_EQ(log.size(), 6u) << "a pointer that holds nothing enters nothing";
}

TEST_F(UiToolkitTest, DragStartsOncePastTheThreshold) {
    std::vector<std::string> log;
    CentredPad(log, "pad");
    Press(0, {960, 540});
    // 11 units from the press are too few and 12 are enough, so the threshold itself counts. The
    // move on to 40 adds no second drag line.
    Drag(0, {960 + 11, 540});
    EXPECT_EQ(log.size(), 1u) << "a shaky press is no drag";
    Drag(0, {960, 540 + 12});
    Drag(0, {960, 540 + 40});
    Release(0, {960, 540 + 40});
    EXPECT_EQ(log, (std::vector<std::string>{"pad down", "pad drag", "pad up inside"}));
}

TEST_F(UiToolkitTest, AHandlerThatGoesMidPressHearsNothingMore) {
    std::vector<std::string> log;
    Recorder& r = CentredPad(log, "gone");
    Press(0, {960, 540});
    // From here r refers to a destroyed object, so the test reads only the log, which belongs to
    // the test body and outlives the handler. The pointer is still held while the frame runs.
    scene.Destroy(r.Owner());
    Frame();
    Drag(0, {960, 600});
    Release(0, {960, 600});
    EXPECT_EQ(log, std::vector<std::string>{"gone down"});
    EXPECT_TRUE(caught.empty());
}

TEST_F(UiToolkitTest, APressWithoutAReleaseIsCancelledByTheNextPress) {
    std::vector<std::string> log;
    CentredPad(log, "pad");
    Press(0, {960, 540});
    // The same pointer id goes down twice with no release between. The first press is closed with
    // a cancel before the second begins, so every down the handler hears has its own ending.
    Press(0, {960, 540});
    Release(0, {960, 540});
    EXPECT_EQ(log, (std::vector<std::string>{"pad down", "pad cancel", "pad down", "pad up inside"}));
}

TEST(UiText, MarkupBreaksLinesUnlessLiteral) {
    UiText text;
    text.text = "Round<br>two";
    EXPECT_EQ(text.Shown(), "Round\ntwo");
    text.literal = true;
    EXPECT_EQ(text.Shown(), "Round<br>two") << "a player's name is shown as written";
    // No icon, no extra lines and no control characters from a player; other letters stay.
    text.text = "Ann\u0080a\nthe\tgreat\x07\u009f <color=#FF0000>\u00e9\U0001F600";
    // U+0080, \x07 and U+009F drop out without a trace, the newline and the tab each become a
    // space, and the colour tag stays as plain characters.
    EXPECT_EQ(text.Shown(), "Anna the great <color=#FF0000>\u00e9\U0001F600");
}

}  // namespace
}  // namespace Engine
