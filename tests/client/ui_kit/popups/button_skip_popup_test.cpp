/*
 * Tests the popup that counts down over a guide object and then waits for a tap, or closes by
 * itself. The fixture wires a ButtonSkipPopUp by hand to a text and to the guide, and drives it on
 * a virtual clock, so no real time passes. Each test turns the popup on, plays frames until the
 * count ends, and judges the outcome by whether the guide is still active.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui_kit/popups/button_skip_popup.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"

namespace Game {
namespace {

class SkipTest : public ::testing::Test {
protected:
    SkipTest() {
        Engine::Object& root =
            scene.Create("skip", nullptr, [&](Engine::Object& o) { skip = &o.Add<ButtonSkipPopUp>(); });
        Engine::Object& label = scene.Create("time", &root, [](Engine::Object& o) { o.Add<Engine::UiText>(); });
        guide = &scene.Create("guide");
        guide->SetActive(false);
        skip->txtTexTime = Engine::Ref<Engine::UiText>(&label.Require<Engine::UiText>());
        skip->dialogTextHelper = Engine::Ref<Engine::Object>(guide);
        Frame();
    }
    void Frame() {
        clock.Advance(0.1);
        loop.RunFrame();
    }
    // The texts shown while it counts, each once.
    std::vector<std::string> CountDown() {
        std::vector<std::string> shown;
        // The cap of 40 frames is 4 s of virtual time and ends the loop should the count not stop.
        // IsCounting is asked again after the frame, so the text that replaces the count is left
        // out.
        for (int i = 0; i < 40 && skip->IsCounting(); ++i) {
            Frame();
            const std::string& text = skip->txtTexTime->text;
            if (skip->IsCounting() && (shown.empty() || shown.back() != text)) shown.push_back(text);
        }
        return shown;
    }

    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    ButtonSkipPopUp* skip = nullptr;
    Engine::Object* guide = nullptr;
};

TEST_F(SkipTest, CountsDownTheWholeSecondsThenAsksForATapThatDismissesOnce) {
    skip->DoClickContinue();
    skip->TurnOn(false);
    EXPECT_TRUE(guide->ActiveSelf());
    skip->DoClickContinue();
    EXPECT_TRUE(guide->ActiveSelf()) << "a tap before the prompt does nothing";
    EXPECT_EQ(CountDown(), (std::vector<std::string>{"2", "1", "0"}));
    EXPECT_TRUE(skip->IsCanClick());
    EXPECT_TRUE(guide->ActiveSelf());
    skip->DoClickContinue();
    EXPECT_FALSE(guide->ActiveSelf());
    EXPECT_FALSE(skip->IsCanClick());
}

TEST_F(SkipTest, AutoHideStaysOnOnceAskedForAndHidesTheText) {
    skip->TurnOn(true);
    // This call asks for no auto-hide, yet the request of the first one holds.
    skip->TurnOn(false);
    CountDown();
    EXPECT_FALSE(guide->ActiveSelf()) << "hidden without a tap";
    EXPECT_FALSE(skip->IsCanClick());
}

}  // namespace
}  // namespace Game
