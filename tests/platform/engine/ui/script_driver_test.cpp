/*
 * Runs small text scripts against a menu built in memory and checks the input events, clicks and
 * error messages that come of them. Play hands each script to a new ScriptDriver, whose callbacks
 * move the virtual clock, log what is sent and pass it to a real PointerRouter, so a tap reaches
 * the button only through hit testing. The scene, clock, router and logs belong to the fixture and
 * carry over from one Play to the next within a test.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/scene/object.h"
#include "platform/engine/tween/tweens.h"
#include "platform/engine/ui/pointer_router.h"
#include "platform/engine/ui/script_driver.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/platform/engine/engine_fixture.h"

namespace Engine {
namespace {

// A menu with a play button that, once tapped, shows a lobby panel half a second later.
class ScriptDriverTest : public EngineTest::EngineFixture {
protected:
    // Runs after the member initializers, so canvasObject, canvas and router exist by now. The
    // closing Layout has to come before any script, as taps aim at laid-out rectangles.
    ScriptDriverTest() {
        canvasObject.Add<UiNode>();
        Object& play = Box("play", {480, 192});
        UiButton& button = play.Add<UiButton>();
        Object& label = scene.Create("label", &play);
        label.Add<UiNode>().Stretch();
        label.Add<UiText>().text = "PLAY";
        // Has to be created after play: later siblings are drawn on top, and
        // ACoveredButtonCannotBeTapped counts on this panel lying over the button.
        lobby = &Box("lobby", {960, 600});
        lobby->Add<UiImage>();
        lobby->SetActive(false);
        button.clicked.Connect([this] {
            ++clicks;
            lobbyDue = clock.Seconds() + 0.5;
        });
        canvas.Layout({1920, 1080});
    }
    Object& Box(const std::string& name, glm::vec2 size) {
        Object& o = scene.Create(name, &canvasObject);
        o.Add<UiNode>().Pin({0.5f, 0.5f}, size);
        return o;
    }
    // Frames run on the test's virtual clock; the lobby opens when its time comes.
    void Advance(double seconds) {
        // The small margin absorbs rounding: half a second is thirty frames, and if thirty
        // additions of 1/60 fell just short of 0.5, a plain comparison would run one more.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60.0) {
            Frame(1.0 / 60.0);
            // The start value -1 means no click yet. lobbyDue is not cleared afterwards, so once
            // it is reached each later frame shows the lobby again, even if a test has hidden it.
            if (lobbyDue > 0 && clock.Seconds() >= lobbyDue) lobby->SetActive(true);
        }
        canvas.Layout({1920, 1080});
    }
    // Gives true when the script ran to its end and false when quit stopped it; a failing line
    // leaves as a ScriptError. Which keys are held is forgotten with the driver, while a press
    // left unreleased stays with the router.
    bool Play(const std::string& text) {
        std::istringstream in(text);
        ScriptDriver driver({.canvas = canvas,
                             .router = router,
                             .advance = [this](double s) { Advance(s); },
                             .screenshot = [this](const std::string& path) { shots.push_back(path); },
                             .send =
                                 [this](const InputEvent& e) {
                                     sent.push_back(e);
                                     // Text events carry what was typed in key, so this log mixes
                                     // key names and typed text in the order sent; key releases
                                     // stay out.
                                     if (e.kind == InputKind::KeyDown || e.kind == InputKind::Text)
                                         typed.push_back(e.key);
                                     router.Handle(e);
                                 },
                             .out = &printed,
                             .open =
                                 [this](const std::string& name) {
                                     // The driver puts the file, line and command in front of this
                                     // message, as the "open shop" case below shows.
                                     if (name != "lobby") throw ScriptError("no popup named " + name);
                                     lobby->SetActive(true);
                                 }});
        return driver.Run(in, "menu.script");
    }
    // The text for a script that succeeds matches no expected message, so a missing failure shows
    // up as a plain mismatch. Exceptions of other types pass through and fail the test.
    std::string Failure(const std::string& text) {
        try {
            Play(text);
        } catch (const ScriptError& e) {
            return e.what();
        }
        return "no failure";
    }

    // Order of declaration counts: canvas is added to canvasObject and router is built on canvas,
    // and C++ initializes members in this order.
    Object& canvasObject = scene.Create("canvas");
    UiCanvas& canvas = canvasObject.Add<UiCanvas>();
    PointerRouter router{canvas};
    // Every event the scripts sent, in order.
    std::vector<InputEvent> sent;
    Object* lobby = nullptr;
    int clicks = 0;
    double lobbyDue = -1;
    std::vector<std::string> shots;
    std::vector<std::string> typed;
    std::ostringstream printed;
};

TEST_F(ScriptDriverTest, TapsThroughRealHitTestingAndWaitsForWhatFollows) {
    // False means quit ended the run; the tap after it would throw if it were still read. The
    // lobby comes up half a second after the first tap, within the one second that wait-for
    // allows.
    EXPECT_FALSE(
        Play("# the main path\n"
             "expect-text play PLAY\n"
             "expect play/label\n"
             "tap play\n"
             "\n"
             "wait-for lobby 1\n"
             "screenshot lobby.png\n"
             "quit\n"
             "tap nothing-after-quit\n"));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(lobby->ActiveSelf());
    EXPECT_EQ(shots, std::vector<std::string>{"lobby.png"});
    EXPECT_TRUE(Play("wait 0.5\nexpect lobby\n")) << "runs to its end without quit";
}

TEST_F(ScriptDriverTest, AWaitCanTapWhatComesUpMeanwhile) {
    EXPECT_TRUE(Play("wait-for lobby 1 tapping play\n"));
    // A second tap reaching the button within the half second would count here, and would also put
    // the lobby off, since each click sets lobbyDue anew.
    EXPECT_EQ(clicks, 1) << "tapped until the lobby showed, then no more";
    EXPECT_TRUE(lobby->ActiveSelf());
    EXPECT_TRUE(Play("wait-for lobby tapping ghost\n")) << "nothing to tap once the lobby is up";
}

TEST_F(ScriptDriverTest, OpenShowsWhatTheGameOpensByName) {
    EXPECT_TRUE(Play("open lobby\nexpect lobby\n"));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScriptDriverTest, AFailingLineNamesItselfAndStopsTheScript) {
    struct Case {
        std::string script, failure;
    };
    // The cases share one fixture and its clock, so their order counts. The first taps play, which
    // makes the lobby due half a second later; the two cases that expect it hidden must run before
    // that, and "press play" needs the button still uncovered. Held keys do not carry over:
    // "let-go A" fails although the case before left A held.
    for (const auto& [script, failure] : std::vector<Case>{
             {"tap play\ntap ghost\n", "menu.script:2: tap ghost: no object named 'ghost' on the screen"},
             {"expect lobby\n", "menu.script:1: expect lobby: 'lobby' is not shown"},
             {"tap lobby/label\n", "menu.script:1: tap lobby/label: no object named 'lobby/label' on the screen"},
             {"wait-for lobby 0.2\n", "menu.script:1: wait-for lobby 0.2: 'lobby' was not shown in time"},
             {"expect-text play START\n", "menu.script:1: expect-text play START: 'play' reads 'PLAY'"},
             {"wait soon\n", "menu.script:1: wait soon: wait wants seconds, got 'soon'"},
             {"jump play\n", "menu.script:1: jump play: unknown command 'jump'"},
             {"screenshot\n", "menu.script:1: screenshot: screenshot wants a file name"},
             {"release\n", "menu.script:1: release: nothing is held"},
             {"drag 10 0\n", "menu.script:1: drag 10 0: nothing is held; press something first"},
             {"press play\ndrag far 0\n",
              "menu.script:2: drag far 0: drag wants a distance DX DY in canvas units, got 'far'"},
             {"wait-for-text LOBBY\n", "menu.script:1: wait-for-text LOBBY: the text 'LOBBY' was not shown in time"},
             {"wait-for-text-within 0.2 LOBBY\n",
              "menu.script:1: wait-for-text-within 0.2 LOBBY: the text 'LOBBY' was not shown in time"},
             {"wait-for-text-within soon PLAY\n",
              "menu.script:1: wait-for-text-within soon PLAY: wait-for-text-within wants seconds, got 'soon'"},
             {"wait-for lobby 1 tapping\n",
              "menu.script:1: wait-for lobby 1 tapping: wait-for NAME [SECONDS] [tapping OTHER]"},
             {"finger ten\n", "menu.script:1: finger ten: finger wants a number from 0 to 9, got 'ten'"},
             {"hold A\nhold A\n", "menu.script:2: hold A: A is held already"},
             {"let-go A\n", "menu.script:1: let-go A: 'A' is not held; hold it first"},
             {"mouse 10 up\n", "menu.script:1: mouse 10 up: mouse wants a canvas point X Y, got 'up'"},
             {"mouse-down middle\n", "menu.script:1: mouse-down middle: mouse-down takes left or right, got 'middle'"},
             {"open\n", "menu.script:1: open: open wants the name of what to open"},
             {"open shop\n", "menu.script:1: open shop: no popup named shop"},
         }) {
        EXPECT_EQ(Failure(script), failure);
    }
}

TEST_F(ScriptDriverTest, PressDragAndReleaseActAsAFingerWould) {
    // The button is 480 units wide, so a move of 600 leaves it wherever the press landed.
    Play("press play\ndrag 600 0\nrelease\n");
    EXPECT_EQ(clicks, 0) << "let go away from the button";
    Play("press play\ndrag 6 -6 0.2\nrelease\nwait-for lobby\n");
    EXPECT_EQ(clicks, 1) << "a small slip still clicks";
    EXPECT_EQ(router.HeldPointers(), 0u);
}

// A tap while a finger holds something is a touch of its own: the finger's press goes on.
TEST_F(ScriptDriverTest, ATapLeavesAHeldPressAlone) {
    ASSERT_TRUE(Play("press play\ntap play\n"));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_NE(sent[1].pointer, sent[0].pointer) << "the tap has a pointer of its own";
    EXPECT_EQ(sent[2].pointer, sent[1].pointer);
    EXPECT_EQ(router.HeldPointers(), 1u) << "the finger still holds the button";
    EXPECT_EQ(clicks, 1) << "the tap clicks";
}

// Two fingers hold two things at once; each lets go of its own. Held keys and the mouse's buttons go out as
// the window would send them, the right button marked as such.
TEST_F(ScriptDriverTest, FingersHeldKeysAndTheMouse) {
    ASSERT_TRUE(
        Play("finger 1\npress play\nfinger 2\npress play\ndrag 0 6\nrelease\nfinger 1\nrelease\n"
             "hold W\nlet-go W\nmouse 100 200\nmouse-down\nmouse-up\nmouse-down right\nmouse-up right\n"));
    // In order: two presses at 0 and 1, moves at 2 to 7, releases at 8 and 9, the key at 10 and
    // 11, the mouse move at 12, its left button at 13 and 14, its right at 15 and 16. Choosing a
    // finger sends nothing.
    ASSERT_EQ(sent.size(), 17u);  // the drag moves in six steps
    EXPECT_NE(sent[0].pointer, sent[1].pointer) << "two fingers, two pointers";
    EXPECT_EQ(sent[2].pointer, sent[1].pointer) << "the drag moves finger 2";
    EXPECT_EQ(sent[8].kind, InputKind::PointerUp);
    EXPECT_EQ(sent[8].pointer, sent[1].pointer);
    EXPECT_EQ(sent[9].pointer, sent[0].pointer);
    EXPECT_EQ(clicks, 1) << "the button clicks once: the first release ends its press";
    EXPECT_EQ(sent[10].kind, InputKind::KeyDown);
    EXPECT_EQ(sent[11].kind, InputKind::KeyUp);
    EXPECT_EQ(sent[11].key, "W");
    EXPECT_EQ(sent[12].kind, InputKind::PointerMove);
    EXPECT_EQ(sent[12].pointer, 0) << "the mouse";
    EXPECT_EQ(sent[13].position, sent[12].position);
    EXPECT_FALSE(sent[13].secondary);
    EXPECT_TRUE(sent[16].secondary);
    EXPECT_EQ(router.HeldPointers(), 0u);
    EXPECT_EQ(Failure("finger 4\npress play\npress play\n"),
              "menu.script:3: press play: finger 4 holds something already; release it first");
}

TEST_F(ScriptDriverTest, KeysTextAndTheTreeOfWhatIsShown) {
    Play(
        "key Escape\nhold Left Shift \nkey Q\nlet-go Left Shift\ntype hello there\nwait-for-text PLAY\n"
        "wait-for-text-within 1 PLAY\ntree\n");
    // A key's name is the rest of its line, trailing blanks aside: "Left Shift" is one key, held until it is
    // let go.
    EXPECT_EQ(typed, (std::vector<std::string>{"Escape", "Left Shift", "Q", "hello there"}));
    // The 480 by 192 button is centred on 1920 by 1080: (1920 - 480) / 2 = 720 and (1080 - 192) /
    // 2 = 444. The label stretches over its parent, hence the same four numbers one level deeper.
    const std::string tree = printed.str();
    // The play button sits in the middle of the reference screen, its label on it; the lobby is hidden.
    EXPECT_NE(tree.find("  play [720 444 480 192]\n    label [720 444 480 192] \"PLAY\"\n"), std::string::npos) << tree;
    EXPECT_EQ(tree.find("lobby"), std::string::npos) << tree;
}

// A chord goes down in its order and comes up the other way round; a key called "+" is still one key.
TEST_F(ScriptDriverTest, AChordPressesItsKeysTogether) {
    Play("key Left Shift+Q\nkey +\n");
    std::vector<std::pair<InputKind, std::string>> keys;
    for (const InputEvent& e : sent)
        if (e.kind == InputKind::KeyDown || e.kind == InputKind::KeyUp) keys.emplace_back(e.kind, e.key);
    EXPECT_EQ(keys, (std::vector<std::pair<InputKind, std::string>>{{InputKind::KeyDown, "Left Shift"},
                                                                    {InputKind::KeyDown, "Q"},
                                                                    {InputKind::KeyUp, "Q"},
                                                                    {InputKind::KeyUp, "Left Shift"},
                                                                    {InputKind::KeyDown, "+"},
                                                                    {InputKind::KeyUp, "+"}}));
}

TEST_F(ScriptDriverTest, ACoveredButtonCannotBeTapped) {
    lobby->SetActive(true);  // drawn after the button, so over it
    // Both boxes share the canvas centre and the lobby is larger both ways, 960 by 600 against 480
    // by 192, so no part of the button stays free.
    EXPECT_EQ(Failure("tap play\n"), "menu.script:1: tap play: 'play' is covered by 'lobby'");
    EXPECT_EQ(clicks, 0);
}

// A hidden box loaded before the menu holds a button of the same name: the script taps the one on screen.
TEST_F(ScriptDriverTest, OfTwoAlikeNamedObjectsTheShownOneIsTapped) {
    Object& box = Box("box", {200, 100});
    // Put first among the siblings so that a search in tree order meets the hidden button before
    // the menu's; taking the first match would pick the wrong one.
    box.SetSiblingIndex(0);
    Object& hidden = scene.Create("play", &box);
    hidden.Add<UiNode>().Stretch();
    int hiddenClicks = 0;
    hidden.Add<UiButton>().clicked.Connect([&] { ++hiddenClicks; });
    box.SetActive(false);
    canvas.Layout({1920, 1080});
    EXPECT_TRUE(Play("expect play/label\ntap play\n"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hiddenClicks, 0);
    box.SetActive(true);
    Object& menuPlay = *canvasObject.Find("play");
    menuPlay.SetActive(false);
    canvas.Layout({1920, 1080});
    // Has to come before the half second from the first tap is over: the lobby, larger and later
    // among the siblings, would then cover the box.
    EXPECT_TRUE(Play("tap play\n"));
    EXPECT_EQ(hiddenClicks, 1) << "the only one shown now";
}

}  // namespace
}  // namespace Engine
