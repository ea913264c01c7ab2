/*
 * Runs a group of three toggles with a sliding marker, the delayed calls tied to a host object,
 * and the countdown's text. Toggles and group write to one shared log, so the tests can check the
 * order of calls as well as their number. Time moves only through the virtual clock, one sixtieth
 * of a second a frame unless told otherwise, which makes the delays exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/framework/toggles.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"

namespace Game {
namespace {

// Calls the base first, so the toggle still behaves as usual, then writes its index. The log must
// be set before the toggle is selected, because it is used without a check.
class Noting : public ToggleBaseSelected {
public:
    std::vector<std::string>* log = nullptr;
    void OnSelected() override {
        ToggleBaseSelected::OnSelected();
        log->push_back("selected " + std::to_string(index));
    }
};

class TogglesTest : public ::testing::Test {
protected:
    TogglesTest() {
        Engine::Object& root = scene.Create("tabs", nullptr, [&](Engine::Object& o) { group = &o.Add<ToggleSwap>(); });
        for (int i = 0; i < 3; ++i) {
            Engine::Object& tab = scene.Create("tab" + std::to_string(i), &root, [&](Engine::Object& o) {
                Noting& t = o.Add<Noting>();
                t.log = &log;
            });
            // The tabs stand at x = 0, 100 and 200, so the marker's x tells which one it has
            // reached.
            tab.SetLocalPosition({100.0f * static_cast<float>(i), 0.0f, 0.0f});
            Engine::Object& mark = scene.Create("mark" + std::to_string(i), &tab);
            tab.Require<Noting>().objSelected = Engine::Ref<Engine::Object>(&mark);
        }
        marker = &scene.Create("marker");
        group->transDirect = Engine::Ref<Engine::Object>(marker);
        // Has to come before the loop below, which connects the toggles in the array this call
        // gathers.
        group->GetItem();
        for (auto& toggle : group->arrayToggleItem)
            toggle->OnSelectedEvent = [this](int i) { group->OnSelectedHandle(i); };
        group->SetEventSelected([this](int i) { log.push_back("event " + std::to_string(i)); });
        Frame();
    }
    // The clock moves first, so the frame that follows already sees the new time.
    void Frame(double seconds = 1.0 / 60) {
        clock.Advance(seconds);
        loop.RunFrame();
    }

    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    ToggleSwap* group = nullptr;
    Engine::Object* marker = nullptr;
    std::vector<std::string> log;
};

TEST_F(TogglesTest, OneToggleIsSelectedAndASecondPressOnlyRunsItsHandler) {
    group->SetDefault(0, false);
    EXPECT_TRUE(log.empty()) << "a default without callback raises nothing";
    EXPECT_EQ(group->CurrentToggleSelected(), &group->GetToggle(0));
    EXPECT_EQ(marker->Position().x, 0.0f);

    // The press first calls the group, which selects toggle 2 and raises its own event; then the
    // toggle runs its own OnSelected. That is why "selected 2" stands on both sides of "event 2".
    group->GetToggle(2).SelectedToggle();
    EXPECT_EQ(log, (std::vector<std::string>{"selected 2", "event 2", "selected 2"}))
        << "the group selects it, then the toggle shows itself";
    // The mark is the tab's only child, so the front child is the one to look at.
    EXPECT_FALSE(group->GetToggle(0).Owner().Children().front()->ActiveSelf()) << "the first lost its mark";

    log.clear();
    int second = 0;
    // On a toggle that is already selected this handler runs in place of the group's event, so the
    // log gains a single line.
    group->GetToggle(2).SetSecondClickEvent([&] { ++second; });
    group->GetToggle(2).SelectedToggle();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"selected 2"}));

    // Ten seconds of frames let the glide settle to within half a unit of 200.
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_NEAR(marker->Position().x, 200.0f, 0.5f) << "the marker glides to the selected toggle";

    log.clear();
    // Three is the first index past toggles 0 to 2.
    group->SetIndex(3, true);
    EXPECT_TRUE(log.empty()) << "an index past the toggles does nothing";
    group->SetDefault(1, true);
    EXPECT_EQ(log, (std::vector<std::string>{"event 1"}))
        << "the current one is not selected again, the event comes once more";
    EXPECT_THROW(group->GetToggle(7), std::out_of_range);
}

TEST_F(TogglesTest, ADelayedCallWaitsOnItsHostAndNeverRunsOnAnInactiveOne) {
    int ran = 0;
    // The call is put off even when no time has to pass: it runs in the next frame and not on the
    // spot.
    TimerExtensions::AtEndOfFrame([&] { ++ran; }, *group);
    EXPECT_EQ(ran, 0);
    Frame();
    EXPECT_EQ(ran, 1);
    TimerExtensions::DelayedCall(
        0.5f, [&] { ++ran; }, *group);
    // Twenty frames are a third of a second, short of the 0.5 asked for; the next twenty bring it
    // to two thirds, and the call has run once.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(ran, 1);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(ran, 2);
    // With the host inactive, even a call without delay does not run in the five frames that
    // follow.
    group->Owner().SetActive(false);
    TimerExtensions::DelayedCall(
        0.0f, [&] { ++ran; }, *group);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(ran, 2);
}

// The larger unit takes over late: exactly 25 hours still show as hours and one second more shows
// days, and 65 minutes stay minutes while 66 become an hour. The delay fits the smaller unit
// shown, 3600 for hours and 60 for minutes, but is 1 whenever long delays are not wanted.
TEST(TimeCountDown, ShowsTheTwoLargestUnitsAndHoldsLongerForLongTimes) {
    const TimeCountDown::Units units{"d", "h", "m", "s"};
    struct Case {
        int64_t seconds;
        bool isNeedLongDelay;
        const char* text;
        float delay;
    };
    // The first case is 93660 seconds: one day of 86400 leaves 7260, which is two hours, and the
    // last minute is not shown.
    for (const Case& c : {Case{26 * 3600 + 60, true, "1d 2h", 3600.0f}, Case{25 * 3600, true, "25h 0m", 60.0f},
                          Case{25 * 3600 + 1, false, "1d 1h", 1.0f}, Case{66 * 60, true, "1h 6m", 60.0f},
                          Case{65 * 60, true, "65m 0s", 1.0f}, Case{59, true, "0m 59s", 1.0f}}) {
        // No case expects -1, so a delay that was never written fails the check.
        float delay = -1.0f;
        EXPECT_EQ(TimeCountDown::GetTimeShow(c.seconds, delay, units, c.isNeedLongDelay), c.text) << c.seconds;
        EXPECT_EQ(delay, c.delay) << c.seconds;
    }
}

}  // namespace
}  // namespace Game
