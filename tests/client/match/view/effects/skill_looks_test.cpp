// Every skill's look drawn alone on an empty screen, on both sides, booting and active: each must put
// something bright on screen (an invisible enemy's veil aside), and the booting area must show before the
// skill acts. With FRACAS_SCREENSHOT_DIR set the pictures stay there to be looked at.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <glm/trigonometric.hpp>

#include "client/match/view/effects/effect_painter.h"
#include "client/match/view/effects/skills/skill_entity.h"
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
#include "sim/combat/hero/math_utility.h"

namespace Game {
namespace {

using Lockstep::SkillType;
using Lockstep::StepSkill;

// Renders one skill view at a time into a small headless display and reads the picture back. A
// test sets view to the entity it wants drawn; while that is null the frame stays background only.
class SkillLooksTest : public ::testing::Test {
protected:
    SkillLooksTest() {
        display.background = {0.0f, 0.0f, 0.0f, 1.0f};
        camera.target = {1.0f, 0.0f, 1.0f};
        camera.viewHeight = 10.0f;
        // Runs inside loop.RunFrame, so whatever a test sets on the view or the camera beforehand
        // is what the next picture shows.
        display.drawWorld.Connect([this](Engine::Renderer& r) {
            // Made on the first drawn frame and then kept for all later ones of the test.
            if (!shots) shots = std::make_unique<ShotEffects>();
            r.BeginWorld(camera);
            if (view) view->Draw(EffectPainter(*shots, r));
            r.EndWorld();
        });
    }
    // Takes one picture of the current state. The request has to come before the frame that
    // fulfils it, and the file can be removed only after it has been loaded.
    Engine::Image Shoot(const std::string& name) {
        const char* dir = std::getenv("FRACAS_SCREENSHOT_DIR");
        const std::filesystem::path path =
            std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) / (name + ".png");
        display.RequestScreenshot(path.string());
        clock.Advance(1.0 / 60.0);
        loop.RunFrame();
        Engine::Image shot = Engine::LoadImage(path.string());
        if (!dir) std::filesystem::remove(path);
        return shot;
    }
    // The share of sampled pixels that are not the black background.
    float Lit(const std::string& name) {
        const Engine::Image shot = Shoot(name);
        int lit = 0, all = 0;
        // Every fourth pixel in both directions is enough: a 320 by 180 picture gives 80 x 45 =
        // 3600 samples. The counter all grows in the inner loop's step, so dark samples count too.
        for (int y = 0; y < shot.height; y += 4)
            for (int x = 0; x < shot.width; x += 4, ++all) {
                const glm::u8vec4 c = shot.At(x, y);
                // The byte channels are widened to int before they are added, so the sum runs to
                // 765 without wrapping. A sample counts as lit above 60, which lets very faint
                // traces pass as dark.
                if (c.r + c.g + c.b > 60) ++lit;
            }
        return static_cast<float>(lit) / static_cast<float>(all);
    }

    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    Engine::Display display{loop, {.width = 320, .height = 180, .headless = true}};
    Engine::Camera camera;
    // Declared after the display and therefore destroyed before it, so the effects never outlive
    // the display they were drawn with.
    std::unique_ptr<ShotEffects> shots;
    SkillEntity* view = nullptr;
};

TEST_F(SkillLooksTest, EverySkillShowsItsAreaFirstAndThenItsEffectOnBothSides) {
    SkillEntity& skill = scene.Create("Skill").Add<SkillEntity>();
    view = &skill;
    int looks = 0;
    for (int t = 1; t < 40; ++t) {
        const auto type = static_cast<SkillType>(t);
        // The loop walks plain numbers, so those that name no skill are dropped first, and only
        // then is the look asked for. Skills without a look have nothing to draw.
        if (!Base::EnumName(type) || SkillLookOf(type).look == SkillLook::None) continue;
        ++looks;
        for (BellongTo side : {BellongTo::PLAYER, BellongTo::ENEMY}) {
            for (StepSkill step : {StepSkill::BOOT_TIME, StepSkill::ACTIVE_SKILL}) {
                // All the inputs are written again for each picture, so nothing set for one skill,
                // side or step carries over to the next.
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
    // Guards against a loop that skips everything: without it the test would pass even if no type
    // had a name or a look.
    EXPECT_GE(looks, 30);
    skill.bound = false;
    EXPECT_EQ(Lit("unbound"), 0.0f) << "an unbound view shows nothing";
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

// A fury dressed for a skin burns with a middle of its template's colour, distinct from skin to skin; a skill
// without a colour of its own keeps the side's white-hot middle, and every middle stays brighter than the side's
// glow around it.
TEST(SkillSkins, ATemplatesColourGivesTheMiddleWhileTheSideKeepsItsGlow) {
    for (ShotSide side : {ShotSide::Ally, ShotSide::Enemy}) {
        // No template and a template left at its defaults have to give the same result, the side's
        // own middle, at the opacity passed in.
        EXPECT_EQ(SkinCore(side, nullptr, 0.7f), EffectPainter::Core(side, 0.7f));
        const SkillEffectTemplate plain;
        EXPECT_EQ(SkinCore(side, &plain, 0.7f), EffectPainter::Core(side, 0.7f));
        std::vector<glm::vec4> cores;
        for (const char* colour : {"#DDF6FF", "#D4FFF0", "#FFDCDC", "#FFF2BF"}) {
            const SkillEffectTemplate look{colour, 1.0f};
            const glm::vec4 core = SkinCore(side, &look, 0.7f);
            EXPECT_FLOAT_EQ(core.a, 0.7f);
            const glm::vec4 glow = EffectPainter::Tone(side);
            EXPECT_GT(core.r + core.g + core.b, glow.r + glow.g + glow.b) << colour;
            // Each middle is compared with all the earlier ones of its side, so the four colours
            // are checked in all six pairs.
            for (const glm::vec4& other : cores) EXPECT_NE(core, other) << colour;
            cores.push_back(core);
        }
    }
}

// Brightness of the picture in blocks of 4 x 4 pixels: what a glance at the screen takes in.
std::vector<float> Blocks(const Engine::Image& shot) {
    // Goes row by row, so equal indices mean the same place in two pictures of equal size. Pixels
    // left over at the right and bottom edges are dropped; 320 by 180 divides evenly into 3600
    // blocks.
    std::vector<float> blocks;
    for (int by = 0; by + 4 <= shot.height; by += 4)
        for (int bx = 0; bx + 4 <= shot.width; bx += 4) {
            float sum = 0;
            for (int y = by; y < by + 4; ++y)
                for (int x = bx; x < bx + 4; ++x) {
                    const glm::u8vec4 c = shot.At(x, y);
                    sum += static_cast<float>(c.r + c.g + c.b) / 3.0f;
                }
            // The mean over the block's 16 pixels, each already the mean of its three channels, so
            // the value lies between 0 and 255.
            blocks.push_back(sum / 16.0f);
        }
    return blocks;
}

// Of the blocks either picture lights, the share whose brightness differs clearly between the two.
float Apart(const std::vector<float>& a, const std::vector<float>& b) {
    constexpr float kClear = 24.0f;
    int differ = 0, lit = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        // Blocks dark in both pictures are left out, or the large empty background would make any
        // two skills seem alike. For pairs 100/0, 30/10 and 20/0 the last is skipped, the first
        // differs, the second is lit but only 20 apart, and the result is 1/2.
        if (a[i] < kClear && b[i] < kClear) continue;
        ++lit;
        if (std::abs(a[i] - b[i]) > kClear) ++differ;
    }
    // Two blank pictures answer 0, which means fully alike, rather than dividing by zero.
    return lit == 0 ? 0.0f : static_cast<float>(differ) / static_cast<float>(lit);
}

TEST(SkillRows, EverySkillHasOneRowAndNoTwoShareLookGlyphAndMotion) {
    std::set<SkillType> types;
    std::set<std::tuple<SkillLook, SkillGlyph, SkillMotion>> signatures;
    for (const SkillFxRow& row : SkillFxRows()) {
        const std::string name = Base::EnumToString(row.type);
        // The insert reports false when the value is already in the set, which is how a repeated
        // type or signature shows up.
        EXPECT_TRUE(types.insert(row.type).second) << name << " has two rows";
        EXPECT_TRUE(signatures.insert({row.base.look, row.glyph, row.motion}).second)
            << name << " reads like another skill";
        EXPECT_NE(row.base.look, SkillLook::None) << name;
        EXPECT_GT(row.rate, 0.0f) << name;
        EXPECT_GE(row.count, 1) << name;
        if (row.glyph != SkillGlyph::None) {
            EXPECT_FALSE(GlyphStrokes(row.glyph).empty()) << name;
        }
    }
    // Has to be changed together with the table when a skill gains or loses its row.
    EXPECT_EQ(types.size(), 34u);
    EXPECT_EQ(SkillLookOf(SkillType::WEAPON_SKILL).look, SkillLook::None);
    for (int g = 1; g < static_cast<int>(SkillGlyph::Count); ++g)
        for (const auto& stroke : GlyphStrokes(static_cast<SkillGlyph>(g))) {
            // A stroke needs two points to make a line, and its points stay within a square
            // reaching 1 from the centre, with 0.05 to spare.
            EXPECT_GE(stroke.size(), 2u) << "glyph " << g;
            for (glm::vec2 p : stroke) EXPECT_LE(std::max(std::abs(p.x), std::abs(p.y)), 1.05f) << "glyph " << g;
        }
}

// Drawn alone at the same moment of their lives, aimed the same way, every two skills put clearly different
// pictures on the screen, on both sides.
TEST_F(SkillLooksTest, EveryTwoSkillsLookApartAtTheSameMoment) {
    SkillEntity& skill = scene.Create("Skill").Add<SkillEntity>();
    view = &skill;
    camera.target = {1.5f, 0.0f, 1.5f};
    camera.viewHeight = 8.0f;
    for (BellongTo side : {BellongTo::PLAYER, BellongTo::ENEMY}) {
        std::vector<std::pair<SkillType, std::vector<float>>> pictures;
        for (const SkillFxRow& row : SkillFxRows()) {
            // This one draws nothing by design, so there is no picture to compare.
            if (row.type == SkillType::INVISIBLE && side == BellongTo::ENEMY) continue;
            // Every skill gets the same ages and the same default aim, so a difference between
            // pictures can come only from the looks.
            skill.ShowStill({.type = row.type, .side = side, .stepAge = 0.4f, .age = 0.7f});
            pictures.emplace_back(row.type, Blocks(Shoot(std::string(Base::EnumToString(row.type)) + "_still")));
        }
        // Starts at the largest share Apart can answer, so any pair below it takes its place. The
        // closest pair is recorded and printed even when the test passes, which shows how much
        // room is left above 0.12.
        float closest = 1.0f;
        std::string closestPair;
        for (std::size_t a = 0; a < pictures.size(); ++a)
            for (std::size_t b = a + 1; b < pictures.size(); ++b) {
                const float apart = Apart(pictures[a].second, pictures[b].second);
                if (apart < closest) {
                    closest = apart;
                    closestPair =
                        Base::EnumToString(pictures[a].first) + " and " + Base::EnumToString(pictures[b].first);
                }
                EXPECT_GT(apart, 0.12f) << apart << ": " << Base::EnumToString(pictures[a].first) << " and "
                                        << Base::EnumToString(pictures[b].first) << " look alike";
            }
        RecordProperty(side == BellongTo::ENEMY ? "closest_enemy" : "closest_ours", std::to_string(closest));
        std::printf("closest pair: %s, %.3f of what either lights apart\n", closestPair.c_str(), closest);
    }
}

TEST(SkillMarkers, AnArenaShowsOneMarkerAtATimeThroughItsAnglesInTurn) {
    Engine::Scene scene;
    SkillEntity& skill = scene.Create("AngryShot").Add<SkillEntity>();
    skill.SetMarkers({-25.0f, 0.0f, 25.0f}, 0.5f);
    std::vector<int> shown;
    for (int frame = 0; frame < 40; ++frame) {  // two seconds at 20 frames a second
        skill.StepMarkers(0.05f);
        // Notes the index only when it changes, which turns 40 frames into the order of the
        // markers. Two seconds hold four turns of half a second: 0, 1, 2 and the first again.
        if (shown.empty() || shown.back() != skill.markerIndex) shown.push_back(skill.markerIndex);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0})) << "the first shows at once, each for half a second";
}

TEST(SkillMarkers, AMarkerStandsWhereTheSimulationsBlastOfItsAngleLands) {
    Engine::Scene scene;
    SkillEntity& skill = scene.Create("AngryShot").Add<SkillEntity>();
    const float facing = 0.7f;  // the caster's simulated turn, radians
    skill.caster = {1.0f, 0.0f, -2.0f};
    skill.casterYawDegrees = -glm::degrees(facing);  // as the views read a simulated turn
    skill.SetMarkers({40.0f, -40.0f}, 0.5f, 2.0f);
    for (float angle : {40.0f, -40.0f}) {
        // The first step shows the first angle and the next one, half a second later, the second.
        // The loop therefore has to name the angles in the order given to SetMarkers.
        skill.StepMarkers(0.5f);
        // The simulation counts in fixed point with 65536 as one: 0.7 plus 40 degrees is about
        // 1.398 radians, or 91628 raw.
        const Lockstep::FPVector2 blast = Lockstep::MyMathUtility::DirFromAngle_V2(
            Lockstep::FP::FromRaw(static_cast<int64_t>(std::lround((facing + glm::radians(angle)) * 65536.0f))));
        // The simulation's plane maps its Y to the world's z, and 2.0 is the distance passed to
        // SetMarkers.
        const glm::vec3 expected = skill.caster + glm::vec3(blast.X.AsFloat(), 0.0f, blast.Y.AsFloat()) * 2.0f;
        EXPECT_NEAR(skill.MarkerPoint().x, expected.x, 1e-3f) << angle;
        EXPECT_NEAR(skill.MarkerPoint().z, expected.z, 1e-3f) << angle;
    }
}

}  // namespace
}  // namespace Game
