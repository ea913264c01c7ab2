/*
 * Builds the survival HUD from the real layout, theme and English texts, then feeds a safe zone
 * view hand-made states and reads back the title and countdown. For each reading the state is
 * changed first, Step passes it to the zone with the elapsed time, and ShowOnHud writes the result
 * to the GUI.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/data/config/tables/table_files.h"
#include "client/match/hud/hud_types.h"
#include "client/match/hud/scores/survival_gui.h"
#include "client/match/view/world/survival/safezone_view.h"
#include "platform/base/json_mapping.h"
#include "platform/base/json_value.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/layout/layout.h"
#include "tests/client/match/view/world/zone_fixture.h"

namespace Game {
namespace {

// The zone view drives the survival HUD's title and countdown: the built layout and texts.
TEST(SafezoneHudTest, TheTitleTurnsToTheRedWarningForTheLastFiveSecondsAndTheCountdownShowsAtOnceAndTicksEachSecond) {
    using Phase = Lockstep::SurvivalUpdateSafezoneType;
    Engine::Scene scene;
    Engine::Bundles bundles;
    bundles.MountFolder(FRACAS_CONTENT_BUNDLES);
    Engine::LayoutEnv env;
    env.theme = Base::ReadJson<Engine::Theme>(bundles.Read("ui/theme.json"));
    // Shared with the lookup below, which captures the pointer by value, so the texts live as long
    // as any copy of that callback.
    auto texts = std::make_shared<const TextFile>(Base::ReadJson<TextFile>(bundles.Read("texts/en.json")));
    env.text = [texts](std::string_view key) { return FindText(*texts, key); };
    // The layout names icons of the bundles; without a display none is uploaded.
    env.sprite = [&bundles](std::string_view name, const Engine::Texture*& texture) {
        texture = nullptr;
        return bundles.Has(std::string(name) + ".png");
    };
    Engine::LayoutTypes types;
    Engine::AddStandardWidgets(types);
    AddHudTypes(types);
    const std::string path = "ui/layouts/survival_gui.json";
    SurvivalGUI& gui = Engine::LoadLayout(scene, nullptr, Base::ParseJson(bundles.Read(path)), types, env, path)
                           .Require<SurvivalGUI>();
    gui.SetTexts([&](std::string_view key) { return env.text(key).value_or(std::string(key)); });
    // value() throws if a key is missing, so the test can't go on to compare titles against a
    // missing text.
    const std::string goTo = env.text("SURVIVAL_GOTO").value(), warning = env.text("SURVIVAL_SKI").value();

    SafezoneEntity& zone = scene.Create("Zone").Add<SafezoneEntity>();
    SafezoneState s = WaitingZone(2);
    s.curTimeUpdateShrink = 9.5f;
    zone.InitSafezone(s);
    zone.ShowOnHud(gui);
    EXPECT_EQ(gui.SafezoneTitle(), goTo);
    // The elapsed times add up across rows: 0.9 + 0.05 is still under a second, and 0.1 more makes
    // 1.05 and refreshes. Another 0.5 is too little, so the text stays 7 with 6.5 s left, and 0.6
    // on top of that refreshes again.
    const struct {
        float left, dt;
        const std::string& title;
        std::string countdown;
    } steps[] = {
        {8.6f, 0.9f, goTo, "8"},     // the first reading at once, rounded down
        {7.2f, 0.05f, goTo, "8"},    // under a second in: no refresh yet
        {7.0f, 0.1f, goTo, "7"},     // the first refresh
        {6.5f, 0.5f, goTo, "7"},     // refreshed once a second only
        {5.0f, 0.6f, warning, "5"},  // the last five seconds: the warning
        {0.2f, 1.0f, warning, "0"},
    };
    for (const auto& step : steps) {
        s.curTimeUpdateShrink = step.left;
        zone.Step(s, step.dt);
        zone.ShowOnHud(gui);
        EXPECT_EQ(gui.SafezoneTitle(), step.title) << step.left << " s left";
        EXPECT_EQ(gui.SafezoneCountdown(), step.countdown) << step.left << " s left";
    }
    s.phase = Phase::SHRINKING;
    // Well above the last five seconds, so the red title here can come only from the phase.
    s.curTimeUpdateShrink = 10.0f;
    zone.Step(s, 0.1f);
    zone.ShowOnHud(gui);
    EXPECT_EQ(gui.SafezoneTitle(), warning) << "shrinking keeps the red title";
    s.phase = Phase::FINISH_SHRINKING;
    zone.Step(s, 0.1f);
    zone.ShowOnHud(gui);
    // Puts the waiting title back by hand; if the finished zone still wrote to the HUD, the next
    // ShowOnHud would replace it.
    gui.EnableTimerShrinking(Phase::WAIT_TO_SHRINK, true);
    zone.ShowOnHud(gui);
    EXPECT_EQ(gui.SafezoneTitle(), goTo) << "a finished zone writes nothing more";
}

}  // namespace
}  // namespace Game
