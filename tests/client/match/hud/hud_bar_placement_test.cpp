#include "tests/client/match/hud/hud_layout_world.h"

#include <gtest/gtest.h>

// Where the overhead bars stand: held clear of the panels and buttons, inside the safe area, and clear of each
// other when heroes crowd together.
namespace Game {
namespace {

// A hero high on the screen would have its GUI pass under the radar or the board; it is held just below the
// panel instead. A hero low on the screen behind a button near its side, deep or just under its edge, has its
// GUI step out beside its head rather than climb over the buttons; a hero clear of the panels keeps its GUI
// over its head.
TEST_F(HudLayoutTest, AnOverheadGuiIsHeldBelowAPanelAtTheTopAndBesideAButtonAtTheBottom) {
    GamePlayGUI& gui = Load<GamePlayGUI>("game_play_gui");
    Engine::Camera camera;
    const glm::ivec2 screen{1920, 1080};
    const Engine::CanvasMetrics metrics;
    Lockstep::Hero hero = HeroWithHealth(100);
    auto overhead = [&](glm::vec2 pixel) -> MyPlayerGUI& {
        PlayerEntity& view = scene.Create("hero").Add<PlayerEntity>();
        view.Owner().SetPosition(camera.ScreenToGround(pixel, screen));
        MyPlayerGUI& bar = Load<MyPlayerGUI>("my_player_gui");
        bar.Owner().SetParent(&gui.PlayerGuiContainObject());
        bar.Initiate(view, hero, OverheadSide::Enemy, "Them", false, nullptr, sprites);
        gui.AddPlayerUI(bar);
        return bar;
    };
    auto head = [&](const MyPlayerGUI& bar) {
        return gui.ContainPoint(camera, screen, metrics, bar.HeroPosition() + glm::vec3(0, 2.4f, 0));
    };
    MyPlayerGUI& high = overhead({960.0f, 260.0f});
    MyPlayerGUI& low = overhead({400.0f, 700.0f});
    MyPlayerGUI& behindFire = overhead({1620.0f, 1040.0f});
    const Engine::Rect board{760.0f, 0.0f, 400.0f, 132.0f};
    // The fire button with the fury button over it, as the controls stand at the bottom right.
    const Engine::Rect fire{1572.0f, 756.0f, 264.0f, 264.0f};
    const Engine::Rect fury{1626.0f, 498.0f, 180.0f, 180.0f};
    gui.SetKeepOut({board, fire, fury});
    gui.DoUpdate(camera, screen, metrics);
    ASSERT_GT(head(behindFire).y - fire.y, 120.0f) << "its head deep under the fire button";
    EXPECT_EQ(behindFire.Owner().Require<Engine::UiNode>().position,
              glm::vec2(fire.x - 4.0f - 156.0f, head(behindFire).y))
        << "beside the button at its head, not held up over both buttons";
    // Just under the button's top edge it steps out too: a shorter way than up over the button.
    MyPlayerGUI& edge = overhead({1440.0f, 1040.0f - (head(behindFire).y - fire.y) + 40.0f});
    gui.DoUpdate(camera, screen, metrics);
    ASSERT_GT(head(edge).y, fire.y) << "over its head the GUI would be under the fire button";
    EXPECT_EQ(edge.Owner().Require<Engine::UiNode>().position, glm::vec2(fire.x - 4.0f - 156.0f, head(edge).y));
    const auto& node = high.Owner().Require<Engine::UiNode>();
    ASSERT_LT(head(high).y - node.size.y, board.y + board.height) << "over its head the GUI would be under the board";
    EXPECT_GE(node.position.y - node.size.y, board.y + board.height) << "held below the board";
    EXPECT_EQ(low.Owner().Require<Engine::UiNode>().position, head(low)) << "one clear of the panels stays put";
}

// A GUI squeezed between a panel above and a button below, with no room for it in between, goes over the panel,
// under the button or beside it, whichever is nearest: held off one, it must not be left under the other.
TEST_F(HudLayoutTest, AnOverheadGuiWithNoRoomBetweenAPanelAndAButtonCoversNeither) {
    GamePlayGUI& gui = Load<GamePlayGUI>("game_play_gui");
    const Engine::Rect feedLine{1500.0f, 300.0f, 400.0f, 150.0f};
    const Engine::Rect fury{1608.0f, 480.0f, 216.0f, 216.0f};
    gui.SetKeepOut({feedLine, fury});
    const glm::vec2 size{240.0f, 90.0f};
    auto covers = [&](glm::vec2 at, const Engine::Rect& r) {
        return at.x + size.x / 2 > r.x && at.x - size.x / 2 < r.x + r.width && at.y > r.y &&
               at.y - size.y < r.y + r.height;
    };
    // From the middle of the gap it steps out beside the fury button, nearer than over the line.
    const struct {
        float y;
        glm::vec2 want;
    } cases[] = {{440.0f, {1700.0f, 296.0f}},
                 {520.0f, {1608.0f - 4.0f - 120.0f, 544.0f}},
                 {600.0f, {1700.0f, 790.0f}},
                 {700.0f, {1700.0f, 790.0f}}};
    for (const auto& c : cases) {
        const glm::vec2 at = gui.KeptClear({1700.0f, c.y}, size, kScreen);
        EXPECT_FALSE(covers(at, feedLine)) << "from " << c.y;
        EXPECT_FALSE(covers(at, fury)) << "from " << c.y;
        EXPECT_EQ(at, c.want) << "from " << c.y;
    }
}

// A hero at an edge of the screen has its GUI pulled wholly inside the safe area, and then kept clear of the
// panels there as anywhere; a hero whose head is off the screen keeps its GUI off it, never held up in the
// fight for a hero nobody sees.
TEST_F(HudLayoutTest, AnOverheadGuiAtTheScreensEdgeIsPulledWhollyInsideTheSafeArea) {
    GamePlayGUI& gui = Load<GamePlayGUI>("game_play_gui");
    const glm::vec2 size{240.0f, 90.0f};
    const Engine::Rect narrow{200.0f, 0.0f, 1440.0f, 1080.0f};  // a 4:3 safe area on a wider canvas
    const Engine::Rect radar{0.0f, 0.0f, 300.0f, 300.0f};
    const struct {
        glm::vec2 at;
        Engine::Rect safe;
        bool radarShown;
        glm::vec2 want;
    } cases[] = {
        {{20.0f, 500.0f}, kScreen, false, {120.0f, 500.0f}},     // left edge
        {{1900.0f, 500.0f}, kScreen, false, {1800.0f, 500.0f}},  // right edge
        {{960.0f, 40.0f}, kScreen, false, {960.0f, 90.0f}},      // over the top
        {{960.0f, 1075.0f}, kScreen, false, {960.0f, 1075.0f}},  // just over the bottom: inside already
        {{1880.0f, 20.0f}, kScreen, false, {1800.0f, 90.0f}},    // a corner
        {{250.0f, 500.0f}, narrow, false, {320.0f, 500.0f}},     // inside the canvas, outside the safe area
        {{20.0f, 40.0f}, kScreen, true, {120.0f, 394.0f}},       // pulled in, then held under the radar
        {{960.0f, -100.0f}, kScreen, false, {960.0f, -100.0f}},  // its whole GUI's height over the top
        {{2100.0f, 500.0f}, kScreen, false, {2100.0f, 500.0f}},  // wholly beyond the side
    };
    for (const auto& c : cases) {
        gui.SetKeepOut(c.radarShown ? std::vector{radar} : std::vector<Engine::Rect>{});
        EXPECT_EQ(gui.KeptClear(c.at, size, c.safe), c.want) << "from " << c.at.x << ", " << c.at.y;
    }
}

// Heroes, and the bars of boxes, crowded on the middle of the screen: one's own bar stays over one's hero, the
// others climb clear of it and of each other, and a box's bar yields to all of them. Two heroes side by side
// keep the order of their bars while they shuffle about the same height, and swap it once one is clearly in
// front.
class CrowdedBarsTest : public HudLayoutTest {
protected:
    CrowdedBarsTest() : gui(Load<GamePlayGUI>("game_play_gui")) {}
    MyPlayerGUI& Hero(glm::vec2 pixel, OverheadSide side) {
        PlayerEntity& view = scene.Create("hero").Add<PlayerEntity>();
        MyPlayerGUI& bar = Load<MyPlayerGUI>("my_player_gui");
        bar.Owner().SetParent(&gui.PlayerGuiContainObject());
        bar.Initiate(view, hero, side, "Someone", false, nullptr, sprites);
        gui.AddPlayerUI(bar);
        views_.emplace_back(&bar, &view);
        MoveTo(bar, pixel);
        return bar;
    }
    void MoveTo(const MyPlayerGUI& bar, glm::vec2 pixel) {
        for (const auto& [overhead, view] : views_)
            if (overhead == &bar) view->Owner().SetPosition(camera.ScreenToGround(pixel, screen));
    }
    glm::vec2 Head(const MyPlayerGUI& bar) const {
        return gui.ContainPoint(camera, screen, metrics, bar.HeroPosition() + glm::vec3(0, 2.4f, 0));
    }
    static Engine::Rect RectOf(glm::vec2 at, glm::vec2 size) {
        return {at.x - size.x / 2, at.y - size.y, size.x, size.y};
    }
    static Engine::Rect RectOf(const MyPlayerGUI& bar) {
        const auto& node = bar.Owner().Require<Engine::UiNode>();
        return RectOf(node.position, node.size);
    }
    static bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    Lockstep::Hero hero = HeroWithHealth(100);
    GamePlayGUI& gui;
    Engine::Camera camera;
    const glm::ivec2 screen{1920, 1080};
    const Engine::CanvasMetrics metrics;
    std::vector<std::pair<const MyPlayerGUI*, PlayerEntity*>> views_;
};

// A bar whose hero or box has its head just off the screen, where the bar would still reach into it, goes off
// whole rather than show a strip cut by the edge.
TEST_F(CrowdedBarsTest, ABarOfSomethingJustOffTheScreenIsNeverCutByTheEdge) {
    const glm::vec2 size{240.0f, 90.0f};
    for (const glm::vec2 at : {glm::vec2{-30.0f, 500.0f}, {1950.0f, 500.0f}, {960.0f, 1100.0f}, {130.0f, 1120.0f}}) {
        EXPECT_FALSE(Overlap(RectOf(gui.KeptClear(at, size, kScreen), size), kScreen)) << at.x << ", " << at.y;
        EXPECT_FALSE(Overlap(RectOf(gui.PlaceBar(at, size, kScreen), size), kScreen)) << at.x << ", " << at.y;
    }
}

TEST_F(CrowdedBarsTest, OnesOwnBarStaysAndTheOthersAndABoxsClimbClearOfItAndOfEachOther) {
    MyPlayerGUI& front = Hero({1000.0f, 640.0f}, OverheadSide::Enemy);
    MyPlayerGUI& mine = Hero({960.0f, 600.0f}, OverheadSide::Mine);
    MyPlayerGUI& ally = Hero({930.0f, 590.0f}, OverheadSide::Ally);
    gui.DoUpdate(camera, screen, metrics);
    const glm::vec2 boxSize{180.0f, 48.0f};
    const glm::vec2 box = gui.PlaceBar(Head(mine) + glm::vec2{20.0f, 10.0f}, boxSize, metrics.safeArea);

    EXPECT_EQ(mine.Owner().Require<Engine::UiNode>().position, Head(mine)) << "one's own bar wins";
    const std::vector<Engine::Rect> rects{RectOf(front), RectOf(mine), RectOf(ally), RectOf(box, boxSize)};
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(Overlap(rects[i], rects[j])) << i << " and " << j;
    for (const MyPlayerGUI* other : {&front, &ally}) {
        const glm::vec2 at = other->Owner().Require<Engine::UiNode>().position;
        EXPECT_EQ(at.x, Head(*other).x) << "straight up its column";
        EXPECT_LE(at.y, Head(*other).y) << "over its hero, never under";
        EXPECT_GE(at.y, Head(*other).y - 3 * 112.0f) << "a bar or two up, not far off";
    }
}

// A crowd just under the board has no room over one's own bar: the others' bars and a box's go under it,
// clear of each other, rather than cover it.
TEST_F(CrowdedBarsTest, UnderTheBoardTheOthersAndABoxsBarsGoUnderOnesOwnRatherThanOverIt) {
    const Engine::Rect board{760.0f, 0.0f, 400.0f, 132.0f};
    gui.SetKeepOut({board});
    MyPlayerGUI& mine = Hero({960.0f, 600.0f}, OverheadSide::Mine);
    const float lift = 600.0f - Head(mine).y;  // from a hero's feet to over its head, on the screen
    MoveTo(mine, {960.0f, 260.0f + lift});
    MyPlayerGUI& ally = Hero({930.0f, 250.0f + lift}, OverheadSide::Ally);
    MyPlayerGUI& enemy = Hero({1000.0f, 280.0f + lift}, OverheadSide::Enemy);
    gui.DoUpdate(camera, screen, metrics);
    const glm::vec2 boxSize{144.0f, 36.0f};
    const glm::vec2 box = gui.PlaceBar(Head(mine) + glm::vec2{20.0f, 10.0f}, boxSize, metrics.safeArea);

    EXPECT_EQ(mine.Owner().Require<Engine::UiNode>().position, Head(mine)) << "one's own bar stays";
    ASSERT_LT(RectOf(mine).y - board.height, RectOf(mine).height) << "no room over it";
    const std::vector<Engine::Rect> rects{RectOf(mine), RectOf(ally), RectOf(enemy), RectOf(box, boxSize)};
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_FALSE(Overlap(rects[i], board)) << i;
        for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(Overlap(rects[i], rects[j])) << i << " and " << j;
    }
    for (const MyPlayerGUI* other : {&ally, &enemy})
        EXPECT_LE(std::abs(other->Owner().Require<Engine::UiNode>().position.y - Head(*other).y), 3 * 112.0f)
            << "a bar or two off its hero, not far";
}

// With the only room between the panels taken by a hero's bar (panels over, under and beside it), a box's bar
// there covers part of another hero's rather than leave the screen or pass under a panel, but never one's own: it
// keeps off the screen instead.
TEST_F(CrowdedBarsTest, WithNoRoomLeftOnTheScreenABarCoversAnotherButNeverOnesOwn) {
    for (const OverheadSide side : {OverheadSide::Enemy, OverheadSide::Mine}) {
        MyPlayerGUI& hero = Hero({960.0f, 600.0f}, side);
        gui.SetKeepOut({});
        gui.DoUpdate(camera, screen, metrics);
        const Engine::Rect own = RectOf(hero);
        gui.SetKeepOut({{0.0f, 0.0f, 1920.0f, own.y - 2.0f},
                        {0.0f, own.y + own.height + 2.0f, 1920.0f, 1080.0f},
                        {0.0f, own.y, own.x - 2.0f, own.height},
                        {own.x + own.width + 2.0f, own.y, 1920.0f, own.height}});
        gui.DoUpdate(camera, screen, metrics);
        ASSERT_EQ(RectOf(hero).y, own.y) << "the hero's bar fills the gap";
        const glm::vec2 size{own.width, own.height};
        const glm::vec2 box = gui.PlaceBar(Head(hero), size, metrics.safeArea);
        if (side == OverheadSide::Mine)
            EXPECT_FALSE(Overlap(RectOf(box, size), Engine::Rect{0.0f, 0.0f, 1920.0f, 1080.0f})) << "off the screen";
        else
            EXPECT_TRUE(Overlap(RectOf(box, size), own)) << "over another's";
        for (const Engine::Rect& panel : gui.KeepOut()) EXPECT_FALSE(Overlap(RectOf(box, size), panel));
        hero.OnPlayerDie();  // out of the next round's way
    }
}

// Heroes well over the top of the screen, one above the other: the place off the screen of the one behind is
// taken by the GUI of the one in front, and still neither is pulled down into the fight (under the kill feed,
// or cut by the side of the screen) for a hero nobody sees.
TEST_F(CrowdedBarsTest, GuisOfHeroesFarOffTheScreenStayOffItThoughOthersAreThere) {
    const Engine::Rect feed{1356.0f, 156.0f, 540.0f, 72.0f};
    gui.SetKeepOut({feed});
    MyPlayerGUI& probe = Hero({960.0f, 600.0f}, OverheadSide::Enemy);
    const float lift = 600.0f - Head(probe).y;
    MoveTo(probe, {960.0f, 600.0f});
    const float above = -400.0f + lift;  // their heads 400 units over the top
    MyPlayerGUI& front = Hero({1700.0f, above + 50.0f}, OverheadSide::Enemy);
    MyPlayerGUI& behind = Hero({1830.0f, above}, OverheadSide::Enemy);
    MyPlayerGUI& side = Hero({1760.0f, above + 20.0f}, OverheadSide::Enemy);
    gui.DoUpdate(camera, screen, metrics);
    for (const MyPlayerGUI* off : {&front, &behind, &side})
        EXPECT_FALSE(Overlap(RectOf(*off), kScreen)) << "at " << RectOf(*off).x << ", " << RectOf(*off).y;
}

// Heroes at the top edge of the screen with the kill feed and the buttons under them: no room up or down their
// column but over each other's GUI, so they stand side by side along the edge instead, every name readable.
TEST_F(CrowdedBarsTest, AtTheTopEdgeGuisWithNoRoomInTheirColumnStandSideBySide) {
    const Engine::Rect below{0.0f, 140.0f, 1920.0f, 940.0f};
    gui.SetKeepOut({below});
    MyPlayerGUI& probe = Hero({960.0f, 600.0f}, OverheadSide::Enemy);
    const float lift = 600.0f - Head(probe).y;
    probe.OnPlayerDie();  // out of the way
    std::vector<const MyPlayerGUI*> crowd;
    for (const float x : {900.0f, 960.0f, 1010.0f}) crowd.push_back(&Hero({x, 40.0f + lift}, OverheadSide::Enemy));
    gui.DoUpdate(camera, screen, metrics);
    for (size_t i = 0; i < crowd.size(); ++i) {
        const Engine::Rect r = RectOf(*crowd[i]);
        EXPECT_GE(r.y, 0.0f) << i << " inside the screen";
        EXPECT_FALSE(Overlap(r, below)) << i;
        for (size_t j = i + 1; j < crowd.size(); ++j) EXPECT_FALSE(Overlap(r, RectOf(*crowd[j]))) << i << " and " << j;
    }
}

// A frame of a king fight at the top left, as the HUD laid it out: the radar, the newcomer's help and the move
// stick hold the left of the screen, and a crowd stands beside them. The last GUI, pushed off the radar into
// the crowd with no clear room near, steps aside at its own height and covers at most a corner of another,
// near its hero: every name stays readable, where before it lay right over another GUI.
TEST_F(CrowdedBarsTest, AGuiPushedOffTheRadarIntoACrowdLeavesEveryNameReadable) {
    gui.SetKeepOut({{852, 24, 216, 108},
                    {828, 24, 264, 168},
                    {24, 336, 384, 288},
                    {24, 48, 264, 264},
                    {108, 708, 288, 288},
                    {1572, 756, 264, 264},
                    {1326, 858, 180, 180},
                    {1374, 594, 180, 180},
                    {1626, 498, 180, 180},
                    {864, 960, 312, 96},
                    {1212, 960, 96, 96},
                    {1356, 156, 540, 72},
                    {36, 390, 576, 252}});
    gui.DoUpdate(camera, screen, metrics);
    const glm::vec2 size{312.0f, 108.0f};
    const glm::vec2 heads[] = {{969, 472}, {434, 886}, {344, 819}, {266, 756}, {444, 177}, {384, 170}};
    std::vector<Engine::Rect> placed;
    for (const glm::vec2 head : heads) placed.push_back(RectOf(gui.PlaceBar(head, size, metrics.safeArea), size));
    // A GUI's name is the line at its top, 240 units wide in its middle; a third of it hidden still reads.
    auto hiddenOfName = [](const Engine::Rect& over, const Engine::Rect& other) {
        const Engine::Rect name{other.x + 36.0f, other.y, 240.0f, 36.0f};
        if (!Overlap(over, name)) return 0.0f;
        return std::min(over.x + over.width, name.x + name.width) - std::max(over.x, name.x);
    };
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_TRUE(Overlap(placed[i], kScreen)) << i << " on the screen";
        for (const Engine::Rect& panel : gui.KeepOut()) EXPECT_FALSE(Overlap(placed[i], panel)) << i;
        for (size_t j = 0; j < placed.size(); ++j) {
            if (j == i) continue;
            EXPECT_LE(hiddenOfName(placed[i], placed[j]), 80.0f) << i << " over the name of " << j;
        }
    }
    EXPECT_LE(std::abs(placed.back().x + size.x / 2 - heads[5].x), 1.5f * size.x) << "still by its hero";
    EXPECT_LE(std::abs(placed.back().y + size.y - heads[5].y), size.y) << "at its height";
}

TEST_F(CrowdedBarsTest, BarsSideBySideKeepTheirOrderUntilOneHeroIsClearlyInFront) {
    MyPlayerGUI& left = Hero({940.0f, 600.0f}, OverheadSide::Enemy);
    MyPlayerGUI& right = Hero({1040.0f, 600.0f}, OverheadSide::Enemy);
    auto climbed = [&](const MyPlayerGUI& bar) {
        return bar.Owner().Require<Engine::UiNode>().position.y < Head(bar).y - 1.0f;
    };
    const struct {
        float rightY;
        bool rightClimbs;
    } steps[] = {{600.0f, true},  {608.0f, true},  {596.0f, true},  {612.0f, true},
                 {660.0f, false}, {648.0f, false}, {656.0f, false}, {560.0f, true}};
    for (const auto& step : steps) {
        MoveTo(right, {1040.0f, step.rightY});
        gui.DoUpdate(camera, screen, metrics);
        EXPECT_EQ(climbed(right), step.rightClimbs) << "at " << step.rightY;
        EXPECT_EQ(climbed(left), !step.rightClimbs) << "at " << step.rightY;
        EXPECT_FALSE(Overlap(RectOf(left), RectOf(right))) << "at " << step.rightY;
    }
}

}  // namespace
}  // namespace Game
