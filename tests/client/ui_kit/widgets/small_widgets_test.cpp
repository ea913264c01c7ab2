/*
 * Drives the small widgets in a scene and frame loop on a virtual clock, so animations are checked
 * without waiting for real time. The fixture builds each widget on an object of its own and hands
 * over the shared services; a test then calls pointer handlers or emits a button's signal, steps
 * frames, and reads back nodes, texts and listener counts. The shared clock moves only in Frames,
 * so whatever is checked between two calls of it must have happened synchronously. Where a widget
 * needs to start first, a test runs one frame before it sends input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "client/audio/audio_manager.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/widgets/small_widgets.h"
#include "platform/engine/audio/mixer.h"
#include "platform/engine/audio/sound_data.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/render/animator.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/ui/effects/ui_model.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/client/common/placed_manager.h"
#include "tests/client/ui_kit/run_services.h"

namespace Game {
namespace {

// Members are destroyed in reverse order: the loop goes first, then the scene with its widgets,
// and only afterwards the clock, the mixer and the services that those widgets point to. Keep new
// members that widgets refer to above the scene.
class Widgets : public ::testing::Test {
protected:
    // Runs whole frames of 1/60 s and rounds up: 0.15 gives 9 frames, 0.27 gives 17. The 1e-9
    // margin absorbs the rounding error of the repeated addition, which could otherwise add an
    // extra frame.
    void Frames(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            clock.Advance(1.0 / 60);
            loop.RunFrame();
        }
    }
    // The services are set inside the creation callback, so they are in place by the time Create
    // returns. The requires check is resolved at compile time, which lets one helper serve types
    // with and without that field. The scene owns the object; the caller only gets a reference.
    template <class T>
    T& Make(const std::string& name, Engine::Object* parent = nullptr) {
        return scene
            .Create(name, parent,
                    [this](Engine::Object& o) {
                        o.Add<Engine::UiNode>();
                        T& made = o.Add<T>();
                        if constexpr (requires { made.services; })
                            made.services = &services.ui;
                        else
                            static_cast<void>(this);  // a type without services uses none of the fixture
                    })
            .template Require<T>();
    }
    // Both positions are the same point, so a single event never carries a drag distance. A moved
    // finger is expressed by giving the down and the up event different points.
    static Engine::UiPointerEvent At(glm::vec2 p, bool inside = true) {
        return {.position = p, .pressPosition = p, .inside = inside};
    }

    // What the widgets are handed, as the game hands them.
    GameTest::RunServices services{scene};
    // Before the scene, which an audio manager of a test may use to its end.
    Engine::Mixer mixer{{.loopback = true, .sampleRate = 48000, .voices = 4}};
    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
};

TEST_F(Widgets, ClickFeedbackSquashesOnlyAnInteractiveButton) {
    Engine::UiButton& button = Make<Engine::UiButton>("button");
    button.Owner().Add<EffectClickButton>().services = &services.ui;
    const Engine::UiNode& node = button.Owner().Require<Engine::UiNode>();
    Frames(1.0 / 60);
    button.OnPointerDown(At({0, 0}));
    // Nine frames are enough for the squash to finish, which is why the exact end value can be
    // compared.
    Frames(0.15);
    EXPECT_FLOAT_EQ(node.scale.x, 0.95f);
    button.OnPointerExit(At({0, 0}, false));
    Frames(0.15);
    EXPECT_FLOAT_EQ(node.scale.x, 1.0f) << "sliding off springs it back";
    button.OnPointerUp(At({0, 0}, false));

    Engine::UiButton& deaf = Make<Engine::UiButton>("deaf");
    deaf.Owner().Add<Engine::UiGroup>().interactable = false;
    deaf.Owner().Add<EffectClickButton>().services = &services.ui;
    Frames(1.0 / 60);
    deaf.OnPointerDown(At({0, 0}));
    Frames(0.15);
    EXPECT_FLOAT_EQ(deaf.Owner().Require<Engine::UiNode>().scale.x, 1.0f);
}

// Each case differs from the plain tap in one respect, so a sound in the wrong case points at the
// condition that was missed.
TEST_F(Widgets, ClickFeedbackSoundsOnlyForATapOnAnInteractiveButton) {
    AudioManager& audio = GameTest::PlaceManager<AudioManager>(scene, [&](AudioManager& placed) {
        placed.mixer = &mixer;
        placed.clips = [](const std::string& name) -> std::optional<Engine::SoundData> {
            if (name != "snd_gui_touch_normal") return std::nullopt;
            // 48000 mono samples at 48000 a second last one second, far longer than the single
            // frame between the release and the check, so the sound cannot have run out before it
            // is asked for.
            return Engine::SoundData{
                .sampleRate = 48000, .channels = 1, .samples = std::vector<std::int16_t>(48000, 900)};
        };
    });
    audio.SetGameInit(true);

    struct Case {
        const char* what;
        bool interactive, dragged, sounds;
    };
    for (const Case& c : {Case{"a tap", true, false, true}, Case{"a press given up to a drag", true, true, false},
                          Case{"a tap on a deaf button", false, false, false}}) {
        // The tap case leaves its one-second sound playing; without this stop the two silent cases
        // would pick it up and fail.
        audio.StopPlayingFX();
        Engine::UiButton& button = Make<Engine::UiButton>(c.what);
        if (!c.interactive) button.Owner().Add<Engine::UiGroup>().interactable = false;
        button.Owner().Add<EffectClickButton>().services = &services.ui;
        Frames(1.0 / 60);
        button.OnPointerDown(At({0, 0}));
        Frames(1.0 / 60);
        if (c.dragged) {
            // The release still follows the cancel, so the effect has to remember that this press
            // was given up and not judge by the release alone.
            button.OnPointerCancel(At({0, 0}));
            Frames(1.0 / 60);
        }
        button.OnPointerUp(At({0, 0}));
        Frames(1.0 / 60);
        EXPECT_EQ(audio.IsPlayingFX(), c.sounds) << c.what;
    }
}

TEST_F(Widgets, ANoDragButtonIgnoresAFingerThatMoved) {
    NoDragButton& button = Make<NoDragButton>("tap");
    int clicks = 0;
    button.OnClick.Connect(button, [&] { ++clicks; });
    button.OnPointerDown(At({10, 10}));
    // The finger moved 0.3 on each axis, about 0.42 in a straight line, so it is under half a unit
    // either way. This event's own pressPosition is also 10.3, so the distance can only come from
    // the point the button kept at the press.
    button.OnPointerUp(At({10.3f, 10.3f}));
    EXPECT_EQ(clicks, 1);
    button.OnPointerDown(At({10, 10}));
    button.OnPointerUp(At({10.6f, 10}));
    EXPECT_EQ(clicks, 1) << "more than half a unit is a drag";

    OnPointerDownCustoms& press = Make<OnPointerDownCustoms>("press");
    int heard = 0;
    press.AddListenter([&] { ++heard; });
    press.OnPointerDown(At({3, 4}));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(press.positionClick, glm::vec3(3, 4, 0));
    press.canPointer = false;
    press.OnPointerDown(At({3, 4}));
    // Switched on again so that the last press is silent because the listeners are gone, not
    // because the flag still blocks it.
    press.canPointer = true;
    press.RemoveAllListener();
    press.OnPointerDown(At({3, 4}));
    EXPECT_EQ(heard, 1);
}

TEST_F(Widgets, TheSortButtonShowsOnlyArrowsThatLeadSomewhere) {
    UISortButton& sort = Make<UISortButton>("sort");
    sort.arrayName = {"Trophies", "Level", "Rarity"};
    // The arrows and the text are wired before the first frame, since the arrows are expected to
    // be shown or hidden correctly right after it.
    sort.btnNext = Engine::Ref<Engine::UiButton>(&Make<Engine::UiButton>("next", &sort.Owner()));
    sort.btnPrev = Engine::Ref<Engine::UiButton>(&Make<Engine::UiButton>("prev", &sort.Owner()));
    sort.txtName = Engine::Ref<Engine::UiText>(&Make<Engine::UiText>("name", &sort.Owner()));
    Frames(1.0 / 60);
    std::vector<int> heard;
    sort.SetEventChange([&](int i) { heard.push_back(i); });
    EXPECT_EQ(heard, std::vector<int>{0}) << "at once";
    EXPECT_TRUE(sort.btnNext->Owner().ActiveSelf());
    EXPECT_FALSE(sort.btnPrev->Owner().ActiveSelf());

    // Two clicks with no frame between them take the index from 0 to 1 to 2. The second lands
    // before the first name change had any time to fade, and the text must still end on the last
    // name.
    sort.btnNext->clicked.Emit();
    sort.btnNext->clicked.Emit();
    EXPECT_EQ(sort.CurrentIndex(), 2);
    EXPECT_FALSE(sort.btnNext->Owner().ActiveSelf());
    EXPECT_TRUE(sort.btnPrev->Owner().ActiveSelf());
    Frames(0.3);
    EXPECT_EQ(sort.txtName->text, "Rarity");
    EXPECT_FLOAT_EQ(sort.txtName->colour.a, 1.0f) << "faded back in";
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 2}));
}

TEST_F(Widgets, SwitchesMarkersAndPopIns) {
    SliderCustom& slider = Make<SliderCustom>("switch");
    Engine::Object& on = scene.Create("on", &slider.Owner());
    Engine::Object& off = scene.Create("off", &slider.Owner());
    slider.onObj = Engine::Ref<Engine::Object>(&on);
    slider.offObj = Engine::Ref<Engine::Object>(&off);
    slider.SetStatus(true);
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_FALSE(off.ActiveSelf());
    slider.SetStatus(false);
    EXPECT_FALSE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf());

    EffectShowUp& pop = Make<EffectShowUp>("pop");
    // Starting inactive proves that the effect activates its object itself; the zero scale is then
    // read before any frame, so it must be set in the call.
    pop.Owner().SetActive(false);
    pop.RunShowUpEffect(0.1f);
    EXPECT_TRUE(pop.Owner().ActiveSelf());
    EXPECT_EQ(pop.Owner().Require<Engine::UiNode>().scale, glm::vec2(0.0f));
    // The 0.1 passed above is waited out first. The sum of 0.27 rounds up to 17 frames, which
    // lands in the overshoot; the 9 frames after it bring the scale to rest.
    Frames(0.1 + 0.15 + 0.02);
    EXPECT_GT(pop.Owner().Require<Engine::UiNode>().scale.x, 1.0f) << "past its size";
    Frames(0.15);
    EXPECT_FLOAT_EQ(pop.Owner().Require<Engine::UiNode>().scale.x, 1.0f);
}

// The marker pops in wherever it goes, from its own size, and a model's animator on it hears "appear".
TEST_F(Widgets, ASelectionMarkerMovesOntoTheSelectedAndAppearsThere) {
    const Engine::Skeleton skeleton{{"root"}, {-1}, {glm::mat4(1.0f)}, {Engine::JointPose{}}};
    const std::vector<Engine::AnimationClip> clips{{"idle", 1.0f, {}}, {"pop", 1.0f, {}}};
    Engine::AnimatorController controller;
    controller.parameters = {{"appear", Engine::ParameterKind::Trigger}};
    controller.states = {{"idle", "idle"}, {"pop", "pop"}};
    // Only the trigger leads from "idle" to "pop", so the animator's current state tells whether
    // the marker fired it.
    controller.transitions = {{"idle", "pop", {{"appear"}}}};
    Engine::Animator animator(skeleton, clips, controller);

    Engine::Object& holder = scene.Create("holder", nullptr, [&](Engine::Object& o) {
        o.Add<Engine::UiNode>();
        o.Add<Engine::UiModel>().animator = &animator;
    });
    // The holder already carries the model here, because the marker looks up its parents for an
    // animator while it is being created: animFx is read with no frame run.
    SelectedUI& marker = Make<SelectedUI>("marker", &holder);
    EXPECT_EQ(marker.animFx, &animator) << "the nearest animator up from it";
    Engine::UiNode& node = marker.Owner().Require<Engine::UiNode>();
    node.position = {40, 50};
    // Set after creation and different from 1, so the marker must take its own size when it is
    // selected, not when it is made.
    node.scale = glm::vec2(2.0f);
    Engine::Object& cell = scene.Create("cell", nullptr, [](Engine::Object& o) { o.Add<Engine::UiNode>(); });
    EXPECT_EQ(&marker.SetSelected(&cell), &marker);
    EXPECT_EQ(marker.Owner().Parent(), &cell);
    EXPECT_EQ(node.position, glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(node.scale.x, 2.0f * SelectedUI::kAppearFrom);
    // Selecting only sets the trigger; the transition is taken in the animator's next update, run
    // by hand here.
    animator.Update(0.01f);
    EXPECT_EQ(animator.CurrentState(), "pop");
    // The overshoot is over by the last frame, so the peak has to be gathered frame by frame.
    float largest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Frames(1.0 / 60);
        largest = std::max(largest, node.scale.x);
    }
    EXPECT_GT(largest, 2.0f) << "it pops past its size";
    EXPECT_FLOAT_EQ(node.scale.x, 2.0f);
    EXPECT_FALSE(marker.IsAppearing());

    // Moved on half way through a pop, it still settles at its own size.
    marker.SetSelected(nullptr);
    // After six frames the scale is still in between. If the next selection took that for the
    // marker's own size, the new pop would start and settle at the wrong scale.
    Frames(0.1);
    marker.SetSelected(&holder);
    EXPECT_FLOAT_EQ(node.scale.x, 2.0f * SelectedUI::kAppearFrom);
    Frames(0.4);
    EXPECT_FLOAT_EQ(node.scale.x, 2.0f);

    // Without parents there is no animator to find, and the pop must work with a null animFx.
    SelectedUI& bare = Make<SelectedUI>("bare");
    EXPECT_EQ(bare.animFx, nullptr);
    bare.SetSelected(&cell);
    Frames(0.4);
    EXPECT_FLOAT_EQ(bare.Owner().Require<Engine::UiNode>().scale.x, 1.0f);
}

TEST_F(Widgets, TheSpacingLineSetsTheLinesOfItsTextCloserOnceItStarts) {
    Engine::Object& label = scene.Create("label", nullptr, [](Engine::Object& o) {
        o.Add<Engine::UiNode>();
        o.Add<Engine::UiText>();
        o.Add<UISpacingLine>();
    });
    EXPECT_EQ(label.Require<Engine::UiText>().lineSpacingOffset, 0.0f) << "not before it starts";
    Frames(1.0 / 60);
    EXPECT_EQ(label.Require<Engine::UiText>().lineSpacingOffset, UISpacingLine::kLineSpacing);
    // Nothing is asserted: the frame only has to pass with no text on the object.
    Make<UISpacingLine>("no text");
    Frames(1.0 / 60);
}

TEST_F(Widgets, SpinnersTurnAboutTheirAxisAndWrapOnlyAbove360) {
    RotationObject& forward = Make<RotationObject>("forward");
    forward.speed = 100.0f;
    RotationObject& backward = Make<RotationObject>("backward");
    backward.speed = 100.0f;
    // The direction also decides where the turn is kept: the default is read from y below, -1 from
    // z.
    backward.Direct = -1;
    Frames(1.0 / 60);
    // 100 × 3.55 is 355 with nothing left over, so the frame before only started the spinner.
    // Another 0.1 s makes 365, which is above 360 and resets to 0 rather than to 5.
    forward.DoUpdate(3.55f);
    EXPECT_NEAR(forward.newRotation.y, 355.0f, 1e-3f);
    forward.DoUpdate(0.1f);
    EXPECT_EQ(forward.newRotation.y, 0.0f);
    backward.DoUpdate(0.5f);
    backward.DoUpdate(5.0f);
    EXPECT_NEAR(backward.newRotation.z, -550.0f, 1e-3f) << "below 0 it keeps falling";

    // In the menus the screen manager turns them, once a frame.
    UIScreenManager& screens = scene.Create("screens", nullptr, [](Engine::Object& o) { o.Add<UIScreenManager>(); })
                                   .Require<UIScreenManager>();
    RotationObject& driven = Make<RotationObject>("driven");
    driven.speed = 60.0f;
    Frames(1.0);
    // At speed 60 a frame adds 1 degree, so the tolerance allows for a lost starting frame, while
    // turning twice a frame would give about 120.
    EXPECT_NEAR(driven.newRotation.y, 60.0f, 1.5f) << "turned once a frame, not twice";

    // The manager turns a hundred at most; one more turns itself, once a frame all the same.
    for (std::size_t i = screens.RotateObjectCount(); i < UIScreenManager::kMaxRotateObjects; ++i)
        Make<RotationObject>("many" + std::to_string(i));
    // The loop counts up from the number already registered, so it makes just enough spinners to
    // fill the manager; by the end of this frame they have all registered.
    Frames(1.0 / 60);
    EXPECT_EQ(screens.RotateObjectCount(), UIScreenManager::kMaxRotateObjects);
    RotationObject& extra = Make<RotationObject>("extra");
    extra.speed = 60.0f;
    Frames(1.0);
    EXPECT_EQ(screens.RotateObjectCount(), UIScreenManager::kMaxRotateObjects);
    EXPECT_NEAR(extra.newRotation.y, 60.0f, 1.5f);
    screens.SetEnabled(false);
    EXPECT_EQ(screens.RotateObjectCount(), 0u) << "switched off, it drops them all";
}

TEST_F(Widgets, TheBackKeyReachesTheMenusListenerOnceWhetherOrNotAPanelTakesIt) {
    UIScreenManager& screens = GameTest::PlaceManager<UIScreenManager>(
        scene, [&](UIScreenManager& placed) { placed.services = &services.ui; });
    MenuInputKey& listener = GameTest::PlaceManager<MenuInputKey>(scene);
    int heard = 0;
    listener.onClickReturnEvent = [&] { ++heard; };
    // The return value says whether the press was taken, not whether it was heard: it is false
    // here, yet the listener is called one frame later.
    EXPECT_FALSE(screens.OnKeyDown("Escape")) << "with nothing open the press is not the menus' to take";
    EXPECT_EQ(heard, 0) << "the listener hears it in its next update";
    Frames(1.0 / 60);
    EXPECT_EQ(heard, 1);
    Frames(0.1);
    EXPECT_EQ(heard, 1) << "one press, one call";
    screens.OnKeyDown("A");
    Frames(0.1);
    EXPECT_EQ(heard, 1) << "other keys are not the back key";
}

}  // namespace
}  // namespace Game
