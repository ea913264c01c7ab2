#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "client/match/view/map/map_view.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/platform/display.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/frame_stats.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/model_loader.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "tests/sim/core/map/map_text.h"

namespace Game {
namespace {

namespace fs = std::filesystem;

struct BuiltHero {
    Engine::SkinnedModel model;
    std::unique_ptr<Engine::Mesh> mesh;
};

// The heaviest frame a match shows: all twelve heroes outlined on screen at once, over the whole map with its
// shadows, measured by the renderer's own counters as the frame is drawn.
TEST(MatchFrameBudget, TwelveHeroesOnEveryMapStayWithinTheFrameBudget) {
    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    Engine::Display display{loop, {.width = 1280, .height = 720, .headless = true}};
    std::vector<BuiltHero> built;
    for (const auto& entry : fs::directory_iterator(FRACAS_BUILT_MODELS "/heroes"))
        if (entry.path().extension() == ".glb") {
            BuiltHero hero{Engine::LoadSkinnedModel(entry.path().string()), nullptr};
            hero.mesh = std::make_unique<Engine::Mesh>(hero.model.mesh);
            built.push_back(std::move(hero));
        }
    ASSERT_FALSE(built.empty()) << "no built heroes in " FRACAS_BUILT_MODELS "/heroes";
    // The heaviest heroes first, so twelve copies of the built ones weigh at least as much as any roster.
    std::sort(built.begin(), built.end(),
              [](const BuiltHero& a, const BuiltHero& b) { return a.mesh->TriangleCount() > b.mesh->TriangleCount(); });

    Engine::Material heroMaterial;
    heroMaterial.outlineWidth = 0.05f;
    for (const char* file : {"team_star.txt", "king.txt", "survival.txt"}) {
        SCOPED_TRACE(file);
        const Lockstep::TextMap map = Lockstep::ParseTextMap(Lockstep::test::ReadMapText(file), file);
        MapView view(map, MapThemeOf(file));
        Engine::Camera camera;
        camera.viewHeight = static_cast<float>(map.Height()) + 4.0f;  // the whole map in sight at once
        auto drawing = display.drawWorld.Connect([&](Engine::Renderer& r) {
            r.BeginWorld(camera);
            view.Draw(r, 0.4f);
            for (int i = 0; i < 12; ++i) {
                // Each hero its own pose, as in play: none can share a draw call with another.
                const BuiltHero& hero = built[static_cast<std::size_t>(i) % built.size()];
                const glm::vec3 at(static_cast<float>(i % 6) * 2.0f - 5.0f, 0.0f, i < 6 ? 1.5f : -1.5f);
                const float seconds = 0.05f * static_cast<float>(i);
                const Engine::Pose pose = hero.model.clips.empty()
                                              ? hero.model.skeleton.rest
                                              : hero.model.clips.front().Sample(hero.model.skeleton, seconds);
                r.DrawSkinned(*hero.mesh, glm::translate(glm::mat4(1.0f), at), heroMaterial,
                              hero.model.skeleton.JointMatrices(pose));
                r.DrawShadow(at, 0.9f, 0.35f);
            }
            r.EndWorld();
        });
        display.RequestScreenshot((fs::temp_directory_path() / "fracas_budget_frame.png").string());
        clock.Advance(0.016);
        loop.RunFrame();
        drawing.Disconnect();
        const Engine::FrameStats cost = display.LastFrame();
        std::printf("%s: %d triangles, %d draw calls (map %zu triangles)\n", file, cost.triangles, cost.drawCalls,
                    view.TriangleCount());
        EXPECT_GT(cost.triangles, static_cast<int>(view.TriangleCount())) << "the heroes were not counted";
        EXPECT_TRUE(cost.WithinBudget()) << cost.triangles << " triangles, " << cost.drawCalls << " draw calls";
    }
}

}  // namespace
}  // namespace Game
