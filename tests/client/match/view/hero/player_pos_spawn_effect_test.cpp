#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "client/match/view/hero/animation/player_pos_spawn_effect.h"
#include "platform/engine/render/model_loader.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Game {
namespace {

using Lockstep::SkillType;

Engine::Vertex At(glm::vec3 position, std::uint8_t joint, std::uint8_t weight = 255) {
    Engine::Vertex v;
    v.position = position;
    v.joints = {joint, 0, 0, 0};
    v.weights = {weight, 0, 0, 0};
    return v;
}

// A body, and a gun on the joint "weapon" whose barrel ends in a square face at z 1.5, 1.0 high; the hand
// reaches farther forward than the barrel but is not the weapon's.
Engine::SkinnedModel Gunner() {
    Engine::SkinnedModel model;
    model.skeleton.names = {"body", "arm_r", "weapon"};
    model.mesh.vertices = {At({0, 1.2f, 0.3f}, 0),       At({-0.3f, 0.9f, 2.0f}, 1),    At({-0.2f, 1.0f, 0.4f}, 2),
                           At({-0.25f, 0.95f, 1.5f}, 2), At({-0.15f, 0.95f, 1.5f}, 2),  At({-0.25f, 1.05f, 1.5f}, 2),
                           At({-0.15f, 1.05f, 1.5f}, 2), At({-0.2f, 3.0f, 9.0f}, 2, 60)};
    return model;
}

TEST(PlayerPosSpawnEffect, TheMuzzleIsTheMiddleOfTheWeaponsFrontFace) {
    const std::optional<glm::vec3> muzzle = PlayerPosSpawnEffect::MuzzleOf(Gunner());
    ASSERT_TRUE(muzzle);
    EXPECT_NEAR(muzzle->x, -0.2f, 1e-5f);
    EXPECT_NEAR(muzzle->y, 1.0f, 1e-5f);
    EXPECT_NEAR(muzzle->z, 1.5f, 1e-5f) << "a vertex only lightly on the weapon joint is not the weapon";

    Engine::SkinnedModel unarmed = Gunner();
    unarmed.skeleton.names = {"body", "arm_r", "arm_l"};
    EXPECT_FALSE(PlayerPosSpawnEffect::MuzzleOf(unarmed));
}

TEST(PlayerPosSpawnEffect, SkillsLeaveFromTheirEntryOrTheDefaultHeight) {
    Engine::Scene scene;
    Engine::Object& hero = scene.Create("Hero");
    auto& spawn = hero.Add<PlayerPosSpawnEffect>();
    spawn.SetUp(Gunner());
    spawn.AddShot(SkillType::GRAPE_SHOT);
    spawn.AddShot(SkillType::GRAPE_SHOT);
    spawn.listSkilPos.push_back({SkillType::SHIELD, 0.9f, std::nullopt});
    ASSERT_EQ(spawn.listSkilPos.size(), 3u) << "a shot is entered once";

    struct Case {
        SkillType type;
        bool usingPoints;
        float height;
    };
    for (auto [type, usingPoints, height] :
         {Case{SkillType::WEAPON_SKILL, true, 1.0f},
          {SkillType::GRAPE_SHOT, true, 1.0f},
          {SkillType::SHIELD, true, 0.9f},
          {SkillType::METEOR_SLAM, true, PlayerPosSpawnEffect::PLAYER_POSITION_Y_DEFAULT},
          {SkillType::WEAPON_SKILL, false, 1.0f}}) {
        spawn.usingTranFormPos = usingPoints;
        EXPECT_NEAR(spawn.GetSpawmSkillTrans(type), height, 1e-5f) << static_cast<int>(type);
    }
    // Without points in use, an entry's own height counts, however its point may lie.
    spawn.listSkilPos[0].spawmTransY = 0.6f;
    spawn.usingTranFormPos = false;
    EXPECT_NEAR(spawn.GetSpawmSkillTrans(SkillType::WEAPON_SKILL), 0.6f, 1e-5f);
    spawn.usingTranFormPos = true;

    // The point follows the hero: turned a quarter to the right, the muzzle ahead of it lies to the east.
    hero.SetPosition({10.0f, 0.0f, -4.0f});
    hero.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    const glm::vec3 at = spawn.GetSkillPos(SkillType::GRAPE_SHOT);
    EXPECT_NEAR(at.x, 11.5f, 1e-4f);
    EXPECT_NEAR(at.y, 1.0f, 1e-4f);
    EXPECT_NEAR(at.z, -3.8f, 1e-4f);
    EXPECT_EQ(spawn.GetSkillPos(SkillType::SHIELD), glm::vec3(0.0f)) << "an entry without a point";
    EXPECT_EQ(spawn.GetSkillPos(SkillType::METEOR_SLAM), glm::vec3(0.0f)) << "no entry";

    // A model without a weapon has no entries, so every skill leaves from the default height.
    Engine::SkinnedModel unarmed = Gunner();
    unarmed.skeleton.names = {"body"};
    spawn.SetUp(unarmed);
    spawn.AddShot(SkillType::GRAPE_SHOT);
    EXPECT_TRUE(spawn.listSkilPos.empty());
    EXPECT_EQ(spawn.GetSpawmSkillTrans(SkillType::GRAPE_SHOT), PlayerPosSpawnEffect::PLAYER_POSITION_Y_DEFAULT);
}

}  // namespace
}  // namespace Game
