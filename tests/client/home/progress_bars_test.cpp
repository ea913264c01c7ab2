/*
 * Runs ProcessManager, ProcessView, ProcessEffect and ParticleInGame on a virtual clock and reads
 * back their values, texts, scales and active flags. The Bars fixture builds one ProcessManager
 * with its texts, images and state objects wired by hand; tests of the other three types create
 * their own object in the same scene. Time moves only through Frames, so whatever a call starts
 * stands still until the test plays it on. The animated tests start an addition or effect, run to
 * a chosen moment, check it, then run past the end and check the state at rest.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/home/progress_bars.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/tween/tweens.h"
#include "platform/engine/ui/effects/ui_particles.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/client/ui_kit/english_texts.h"
#include "tests/client/ui_kit/run_services.h"

namespace Game {
namespace {

// Holds the scene, the clock and one bar for each test. The bar's references are filled in by the
// constructor, except those that a single test needs, such as the hint text and the scale target,
// which that test adds itself. `bar` is a plain pointer to a component that belongs to an object
// of `scene`.
class Bars : public ::testing::Test {
protected:
    Bars() {
        Engine::Object& root = scene.Create("bar", nullptr, [](Engine::Object& o) {
            o.Add<Engine::UiNode>();
            o.Add<Engine::UiGroup>();
            o.Add<ProcessManager>();
        });
        bar = &root.Require<ProcessManager>();
        bar->txtProcess = Engine::Ref<Engine::UiText>(&Child(root, "text").Add<Engine::UiText>());
        bar->imgFillProcess = Engine::Ref<Engine::UiImage>(&Child(root, "fill").Add<Engine::UiImage>());
        bar->FxUpgradable = Engine::Ref<Engine::UiParticles>(&Child(root, "fx").Add<Engine::UiParticles>());
        bar->objEffectUpgrade = Engine::Ref<Engine::Object>(&Child(root, "upgrade"));
        bar->objProgress = Engine::Ref<Engine::Object>(&Child(root, "normal"));
        bar->objProgressFull = Engine::Ref<Engine::Object>(&Child(root, "full"));
        bar->objProgressMax = Engine::Ref<Engine::Object>(&Child(root, "max"));
        Frames(kFrame);
    }
    Engine::Object& Child(Engine::Object& parent, const std::string& name) {
        return scene.Create(name, &parent, [](Engine::Object& o) { o.Add<Engine::UiNode>(); });
    }
    // Frames of 4 ms, so that the bars' waits of 20 ms end on time.
    static constexpr double kFrame = 1.0 / 250;
    void Frames(double seconds) {
        // The 1e-9 absorbs rounding in the summed t, which could otherwise add a frame:
        // Frames(0.3) is meant to run 75 frames. A span that is no multiple of 4 ms is rounded up,
        // so 0.07 s runs 18 frames, or 0.072 s.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            clock.Advance(kFrame);
            loop.RunFrame();
        }
    }
    // Both halves count: an effect that is emitting on a hidden object, or shown without emitting,
    // is not playing.
    bool FxPlaying() const { return bar->FxUpgradable->Owner().ActiveSelf() && bar->FxUpgradable->emitting; }
    glm::vec2 Scale() const { return bar->Owner().Require<Engine::UiNode>().scale; }

    Engine::VirtualClock clock;
    Engine::Scene scene;
    // Takes references to the scene and the clock, so it must stay declared after both of them.
    Engine::FrameLoop loop{scene, clock};
    ProcessManager* bar = nullptr;
};

TEST_F(Bars, AFullBarPlaysItsEffectOnceUnlessItWasPastTheMaximum) {
    // Exactly at the maximum the bar is full but not yet `isMax`; that flag needs a value above
    // the maximum, as 11/10 below.
    bar->SetValue(10, 10);
    EXPECT_TRUE(bar->IsFull());
    EXPECT_FALSE(bar->isMax);
    EXPECT_TRUE(bar->objEffectUpgrade->ActiveSelf());
    EXPECT_TRUE(bar->objProgressFull->ActiveSelf());
    EXPECT_EQ(bar->txtProcess->text, "10/10");
    // This addition starts from 10/10 with `isMax` still false, so the effect plays. The one
    // further down starts from 11/10, where `isMax` is already set, and stays without it.
    bar->AddMoreData(1, 0, 0);
    Frames(0.32);
    EXPECT_TRUE(FxPlaying()) << "the first step of the addition plays it";
    EXPECT_TRUE(bar->isMax);
    Frames(1.0);
    EXPECT_FALSE(FxPlaying()) << "hidden when the addition ends";

    bar->SetValue(11, 10);
    EXPECT_TRUE(bar->isMax);
    bar->AddMoreData(1, 0, 0);
    Frames(0.32);
    EXPECT_FALSE(FxPlaying());
}

TEST_F(Bars, SmallGainsCountByTenthsAndLargeOnesByUnits) {
    bar->SetValue(0, 100);
    // A gain of 5 is still counted in tenths: 50 steps of 20 ms take one second, after a lead-in
    // of about 0.3 s. Half a second into the count the value is therefore near 2.5.
    bar->AddMoreData(5, 0, 0);
    EXPECT_TRUE(bar->isCorountineRunning);
    Frames(0.3 + 0.5);
    EXPECT_GT(bar->value, 2.0f);
    EXPECT_LT(bar->value, 3.0f);
    EXPECT_NE(bar->value, static_cast<float>(static_cast<int>(bar->value))) << "tenths on the way";
    EXPECT_NE(Scale(), glm::vec2(1.0f)) << "pulsing";
    Frames(0.6);
    EXPECT_FLOAT_EQ(bar->value, 5.0f);
    EXPECT_FALSE(bar->isCorountineRunning);
    EXPECT_NEAR(bar->imgFillProcess->fill, 0.05f, 1e-6f);
    EXPECT_EQ(bar->txtProcess->text, "5/100");

    bar->SetValue(0, 100);
    // A gain of 6 is already counted in whole units, spread over about a second after a shorter
    // lead-in of 0.1 s. Halfway through, the bar should show 3 or 4.
    bar->AddMoreData(6, 0, 0);
    Frames(0.1 + 0.5);
    EXPECT_EQ(bar->value, static_cast<float>(static_cast<int>(bar->value))) << "whole units";
    EXPECT_GE(bar->value, 3.0f);
    EXPECT_LE(bar->value, 4.0f);
    Frames(0.6);
    EXPECT_EQ(bar->value, 6.0f);
    // The scale is checked only after this extra time, since the value can reach its end before
    // the last pulse has settled.
    Frames(0.2);
    EXPECT_EQ(Scale(), glm::vec2(1.0f));
}

TEST_F(Bars, AHugeGainCountsAFrameAStepAndJumpsAfterTheTotalTime) {
    bar->SetValue(0, 5000);
    // Spreading 1000 units over a second would need a step each millisecond, but a frame lasts 4
    // ms. At one unit a frame, half a second gives about 125, and what is left when the second is
    // over is added in one go.
    bar->AddMoreData(1000, 0, 0);
    Frames(0.1 + 0.5);
    EXPECT_GT(bar->value, 100.0f);
    EXPECT_LT(bar->value, 150.0f) << "one a frame";
    Frames(0.6);
    EXPECT_EQ(bar->value, 1000.0f) << "the rest at once after a second";
}

TEST_F(Bars, ASkipLandsOnTheSumAndTheMaximumWrapsOnce) {
    bar->SetValue(2, 100);
    bar->AddMoreData(20, 0, 0);
    Frames(0.4);
    // Set in the middle of the count, so the bar has to jump from a partial value to 2 + 20 = 22
    // and also drop its pulse.
    bar->isSkipped = true;
    Frames(0.3);
    EXPECT_EQ(bar->value, 22.0f);
    EXPECT_FALSE(bar->isCorountineRunning);
    EXPECT_EQ(Scale(), glm::vec2(1.0f));
    // The flag is cleared by hand so that the additions below are counted and not skipped.
    bar->isSkipped = false;

    bar->SetValue(8, 10);
    bar->AddMoreData(4, 0, 0);
    Frames(1.5);
    EXPECT_TRUE(bar->IsFull());
    EXPECT_EQ(bar->txtProcess->text, "12/10") << "no handler: the bar stays full past its maximum";

    int full = 0;
    bar->SetValue(8, 10);
    // The sum, 38, passes the maximum of 10 several times over, yet the handler must run a single
    // time.
    bar->AddMoreData(30, 0, 0, [&] { ++full; });
    Frames(1.5);
    EXPECT_EQ(full, 1);
}

// A bar reused halfway through an addition (a list cell given a new card) is plain at once: at rest, not counting.
TEST_F(Bars, ANewValueCutsAnAdditionShortAtRest) {
    // One gain for each way of counting: 3 goes by tenths and 12 by units. At 0.45 s both are past
    // their lead-in and still far from done, so SetValue interrupts a running count and a running
    // pulse.
    for (float gain : {3.0f, 12.0f}) {
        bar->SetValue(0, 100);
        bar->AddMoreData(gain, 0, 0);
        Frames(0.45);
        ASSERT_NE(Scale(), glm::vec2(1.0f)) << gain << ": mid-pulse";
        bar->SetValue(40, 100);
        EXPECT_EQ(Scale(), glm::vec2(1.0f)) << gain;
        EXPECT_FALSE(bar->isCorountineRunning) << gain;
        // Longer than either addition would have lasted, so a count or pulse that survived
        // SetValue would show up in the checks after it.
        Frames(1.5);
        EXPECT_EQ(Scale(), glm::vec2(1.0f)) << gain;
        EXPECT_EQ(bar->value, 40.0f) << gain;
        EXPECT_EQ(bar->txtProcess->text, "40/100") << gain;
    }
}

TEST_F(Bars, LevelBarsShowDoneAndCountAcrossALevel) {
    Engine::Object& root = scene.Create("level", nullptr, [](Engine::Object& o) {
        o.Add<Engine::UiNode>();
        o.Add<ProcessView>();
    });
    ProcessView& view = root.Require<ProcessView>();
    view.SetProcessValues(3, 10);
    EXPECT_EQ(view.currentValue, 0) << "nothing without its bar image";
    view.imgProcess = Engine::Ref<Engine::UiImage>(&Child(root, "bar").Add<Engine::UiImage>());
    view.txtProcess = Engine::Ref<Engine::UiText>(&Child(root, "text").Add<Engine::UiText>());
    view.objIconUpgrade = Engine::Ref<Engine::Object>(&Child(root, "icon"));
    // A full bar changes its image to Sliced and shows the upgrade icon; 8/10 below goes back to
    // Bar mode, where the fill is the plain ratio 0.8.
    view.SetProcessValues(10, 10);
    EXPECT_EQ(view.imgProcess->mode, Engine::UiImageMode::Sliced);
    EXPECT_EQ(view.imgProcess->fill, 1.0f);
    EXPECT_TRUE(view.objIconUpgrade->ActiveSelf());
    EXPECT_EQ(view.txtProcess->text, "10/10");

    view.SetProcessValues(8, 10);
    EXPECT_EQ(view.imgProcess->mode, Engine::UiImageMode::Bar);
    EXPECT_FLOAT_EQ(view.imgProcess->fill, 0.8f);
    EXPECT_FALSE(view.objIconUpgrade->ActiveSelf());
    int crossed = 0;
    // The new value, 3, is below the 8 on show, which is taken as crossing a level: the bar runs
    // from 8 to 10, calls the handler, then runs from 0 to 3. At 0.07 s it stands at the top with
    // the handler not yet called.
    view.SetProcessValueEffect(3, 10, [&] { ++crossed; });
    Frames(0.07);
    EXPECT_EQ(view.currentValue, 10) << "up to the top first";
    EXPECT_EQ(crossed, 0);
    Frames(0.3);
    EXPECT_EQ(crossed, 1);
    EXPECT_EQ(view.currentValue, 3) << "then from 0 to the new value";
    EXPECT_EQ(view.txtProcess->text, "3/10");

    // A level crossed to exactly nothing: to the top, then the empty bar, and it rests there.
    view.SetProcessValueEffect(0, 10, [&] { ++crossed; });
    Frames(0.5);
    EXPECT_EQ(crossed, 2);
    EXPECT_EQ(view.currentValue, 0);
    Frames(1.0);
    EXPECT_EQ(view.currentValue, 0) << "no second lap";
    EXPECT_EQ(view.txtProcess->text, "0/10");

    // At the last level the bar says so, greyed.
    view.SetMax();
    EXPECT_EQ(view.txtProcess->text, "max level");
    EXPECT_EQ(view.imgProcess->Color(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
}

// The card bar's hint, in the player's language: the upgrade for an owned card, else a new skill or a new hero.
TEST_F(Bars, TheHintSaysUpgradeForAnOwnedCardAndUnlockedForANewOne) {
    GameTest::EnglishTexts english;
    GameTest::RunServices services(scene);
    services.texts = english.Get();
    bar->services = &services.ui;
    bar->txtUpgradeAvaiable = Engine::Ref<Engine::UiText>(&Child(bar->Owner(), "hint").Add<Engine::UiText>());
    const struct {
        bool owned, skill;
        const char* hint;
    } cases[] = {{true, false, "Upgrade available!"},
                 {true, true, "Upgrade available!"},
                 {false, true, "New skill unlocked!"},
                 {false, false, "New hero unlocked!"}};
    for (const auto& c : cases) {
        bar->SetTextUpgradeAvaialbe(c.owned, c.skill);
        EXPECT_EQ(bar->txtUpgradeAvaiable->text, c.hint) << c.owned << c.skill;
    }
    // `services` is local to this test while the bar lives as long as the fixture, so the pointer
    // is taken away before it would dangle.
    bar->services = nullptr;
}

TEST_F(Bars, TheScalePopGrowsItsTargetAndBringsItBack) {
    Engine::UiNode& target = Child(bar->Owner(), "badge").Require<Engine::UiNode>();
    bar->transScaleEffecf = Engine::Ref<Engine::UiNode>(&target);
    // The bar runs the coroutine, but the node being scaled is the separate badge. Twelve frames
    // bring the badge to exactly 1.15 and two more put it back to 1.
    bar->Start(bar->ScaleEffect());
    Frames(0.048);
    EXPECT_EQ(target.scale, glm::vec2(1.15f));
    Frames(0.008);
    EXPECT_EQ(target.scale, glm::vec2(1.0f));
    EXPECT_EQ(Scale(), glm::vec2(1.0f)) << "the bar itself does not move";
}

TEST_F(Bars, APulseStretchesAndComesBack) {
    Engine::Object& root = scene.Create("pulse", nullptr, [](Engine::Object& o) {
        o.Add<Engine::UiNode>();
        o.Add<ProcessEffect>();
    });
    ProcessEffect& effect = root.Require<ProcessEffect>();
    Frames(kFrame);
    effect.PlayEffect();
    Frames(0.3);
    const glm::vec2 mid = root.Require<Engine::UiNode>().scale;
    // Y is near its peak of 1.2 at 0.3 s while X, which starts later, is still on its way. Both
    // are back at 1 by 0.8 s.
    EXPECT_NEAR(mid.y, 1.2f, 0.02f);
    EXPECT_LT(mid.x, 1.2f) << "X starts later";
    Frames(0.5);
    EXPECT_NEAR(root.Require<Engine::UiNode>().scale.x, 1.0f, 1e-4f);
    EXPECT_NEAR(root.Require<Engine::UiNode>().scale.y, 1.0f, 1e-4f);

    // Whatever else was growing the target stops: the pulse starts from rest and ends there.
    Engine::UiNode& node = root.Require<Engine::UiNode>();
    // Lasts ten seconds, so it is still growing the node when PlayEffect is called. Left running,
    // it would keep writing its own scale towards 3 and the pulse could not end at 1.
    Engine::Value<glm::vec2>(node, glm::vec2(1.0f), glm::vec2(3.0f), 10.0,
                             [&node](const glm::vec2& s) { node.scale = s; });
    Frames(0.5);
    ASSERT_GT(node.scale.x, 1.05f);
    effect.PlayEffect();
    EXPECT_EQ(node.scale, glm::vec2(1.0f));
    Frames(0.1);
    effect.PlayEffect();  // played again halfway: from rest once more
    EXPECT_EQ(node.scale, glm::vec2(1.0f));
    Frames(0.8);
    EXPECT_NEAR(node.scale.x, 1.0f, 1e-4f);
    EXPECT_NEAR(node.scale.y, 1.0f, 1e-4f);
    EXPECT_FALSE(effect.sequence.IsActive());
}

TEST_F(Bars, AParticleShowsOnLoopOrForItsDuration) {
    Engine::Object& root = scene.Create("sparkle", nullptr, [](Engine::Object& o) { o.Add<ParticleInGame>(); });
    ParticleInGame& holder = root.Require<ParticleInGame>();
    Engine::Object& particle = Child(root, "particle");
    holder.particle = Engine::Ref<Engine::Object>(&particle);
    holder.PlayEffectWithLoop();
    EXPECT_TRUE(particle.ActiveSelf());
    holder.StopAndClear();
    EXPECT_FALSE(particle.ActiveSelf());
    // Unlike the looped effect, which is shown until StopAndClear, this coroutine hides the
    // particle by itself. The checks at 0.18 s and 0.22 s close in on its 0.2 s from both sides.
    holder.Start(holder.DoPlay());
    EXPECT_TRUE(particle.ActiveSelf());
    Frames(0.18);
    EXPECT_TRUE(particle.ActiveSelf());
    Frames(0.04);
    EXPECT_FALSE(particle.ActiveSelf()) << "hidden after its 0.2 s";
}

}  // namespace
}  // namespace Game
