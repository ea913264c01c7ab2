// Every skill's look drawn alone on an empty screen, on both sides, booting and active: each must put
// something bright on screen (an invisible enemy's veil aside), and the booting area must show before the
// skill acts. With FRACAS_SCREENSHOT_DIR set the pictures stay there to be looked at.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "client/match/view/effects/effect_painter.h"
#include "client/match/view/effects/skill_entity.h"
#include "client/match/view/shot_effect.h"
#include "platform/base/enum_names.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/platform/display.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/image.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"

namespace Game {
namespace {

using Lockstep::SkillType;
using Lockstep::StepSkill;

class SkillLooksTest : public ::testing::Test {
protected:
    SkillLooksTest() {
        display.background = {0.0f, 0.0f, 0.0f, 1.0f};
        camera.target = {1.0f, 0.0f, 1.0f};
        camera.viewHeight = 10.0f;
        display.drawWorld.Connect([this](Engine::Renderer& r) {
            if (!shots) shots = std::make_unique<ShotEffects>();
            r.BeginWorld(camera);
            if (view) view->Draw(EffectPainter(*shots, r));
            r.EndWorld();
        });
    }
    // The share of sampled pixels that are not the black background.
    float Lit(const std::string& name) {
        const char* dir = std::getenv("FRACAS_SCREENSHOT_DIR");
        const std::filesystem::path path =
            std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) / (name + ".png");
        display.RequestScreenshot(path.string());
        clock.Advance(1.0 / 60.0);
        loop.RunFrame();
        const Engine::Image shot = Engine::LoadImage(path.string());
        if (!dir) std::filesystem::remove(path);
        int lit = 0, all = 0;
        for (int y = 0; y < shot.height; y += 4)
            for (int x = 0; x < shot.width; x += 4, ++all) {
                const glm::u8vec4 c = shot.At(x, y);
                if (c.r + c.g + c.b > 60) ++lit;
            }
        return static_cast<float>(lit) / static_cast<float>(all);
    }

    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    Engine::Display display{loop, {.width = 320, .height = 180, .headless = true}};
    Engine::Camera camera;
    std::unique_ptr<ShotEffects> shots;
    SkillEntity* view = nullptr;
};

TEST_F(SkillLooksTest, EverySkillShowsItsAreaFirstAndThenItsEffectOnBothSides) {
    SkillEntity& skill = scene.Create("Skill").Add<SkillEntity>();
    view = &skill;
    int looks = 0;
    for (int t = 1; t < 40; ++t) {
        const auto type = static_cast<SkillType>(t);
        if (!Base::EnumName(type) || SkillLookOf(type).look == SkillLook::None) continue;
        ++looks;
        for (BellongTo side : {BellongTo::PLAYER, BellongTo::ENEMY}) {
            for (StepSkill step : {StepSkill::BOOT_TIME, StepSkill::ACTIVE_SKILL}) {
                skill.bound = true;
                skill.skillType = type;
                skill.bellong = side;
                skill.caster = {0, 0, 0};
                skill.pos = {0, 0, 0};
                skill.here = {1.5f, 0, 1.5f};  // a thrown skill on its way
                skill.target = {2, 0, 2};
                skill.yawDegrees = 45.0f;
                skill.radius = 1.5f;
                skill.range = 3.0f;
                skill.angleDegrees = 40.0f;
                skill.stepSkill = step;
                skill.stepAge = 0.3f;
                skill.age = 0.5f;
                const std::string name = std::string(Base::EnumToString(type)) +
                                         (side == BellongTo::ENEMY ? "_enemy_" : "_ours_") +
                                         (step == StepSkill::BOOT_TIME ? "boot" : "active");
                const float lit = Lit(name);
                if (type == SkillType::INVISIBLE && side == BellongTo::ENEMY)
                    EXPECT_EQ(lit, 0.0f) << name << ": an enemy going invisible shows nothing";
                else
                    EXPECT_GT(lit, 0.005f) << name << " draws nothing";
            }
        }
    }
    EXPECT_GE(looks, 30);
    skill.bound = false;
    EXPECT_EQ(Lit("unbound"), 0.0f) << "an unbound view shows nothing";
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

// A skin's skills burn with a middle of its own colour, distinct from skin to skin; the first skin keeps the
// side's white-hot middle, and every middle stays brighter than the side's glow around it.
TEST(SkillSkins, EachSkinGivesItsSkillsAMiddleOfItsOwnWhileTheSideKeepsItsGlow) {
    for (ShotSide side : {ShotSide::Ally, ShotSide::Enemy}) {
        EXPECT_EQ(SkinCore(side, 0, 0.7f), EffectPainter::Core(side, 0.7f));
        std::vector<glm::vec4> cores;
        for (int skin = 0; skin < 4; ++skin) {
            const glm::vec4 core = SkinCore(side, skin, 0.7f);
            EXPECT_FLOAT_EQ(core.a, 0.7f);
            const glm::vec4 glow = EffectPainter::Tone(side);
            EXPECT_GT(core.r + core.g + core.b, glow.r + glow.g + glow.b) << "skin " << skin;
            for (const glm::vec4& other : cores) EXPECT_NE(core, other) << "skin " << skin;
            cores.push_back(core);
        }
    }
}

TEST(SkillMarkers, AnArenaShowsOneMarkerAtATimeThroughItsAnglesInTurn) {
    Engine::Scene scene;
    SkillEntity& skill = scene.Create("AngryShot").Add<SkillEntity>();
    skill.SetMarkers({-25.0f, 0.0f, 25.0f}, 0.5f);
    std::vector<int> shown;
    for (int frame = 0; frame < 40; ++frame) {  // two seconds at 20 frames a second
        skill.StepMarkers(0.05f);
        if (shown.empty() || shown.back() != skill.markerIndex) shown.push_back(skill.markerIndex);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0})) << "the first shows at once, each for half a second";
}

}  // namespace
}  // namespace Game
