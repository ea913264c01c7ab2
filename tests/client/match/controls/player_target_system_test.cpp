#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "client/match/controls/player_target_system.h"
#include "client/match/view/player_entity.h"
#include "client/match/view/world/envir_event_listener.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A box or bomb as the aim sees it: a place, whether it may be hit, and its focus sprite.
struct FakeObject : INonPlayerFocus {
    glm::vec3 at{0.0f};
    bool can = true;
    Engine::MeshRenderer* sprite = nullptr;
    glm::vec3 GetFocusPosition() const override { return at; }
    bool CanFocus() const override { return can; }
    Engine::MeshRenderer* GetSpriteFocus() override { return sprite; }
};

// The local hero at the origin with range 5, and enemies placed around it, each with its focus ring.
class TargetSystemTest : public ::testing::Test {
protected:
    TargetSystemTest() { Initiate(Lockstep::InGameMode::TEAM_COLLECT_STAR); }
    void Initiate(Lockstep::InGameMode mode) {
        target.Initiate(&hero, mode);
        target.NonPlayers = &objects;
    }
    PlayerEntity& Enemy(glm::vec3 at) {
        Engine::Object& o = scene.Create("enemy");
        PlayerEntity& view = o.Add<PlayerEntity>();
        Engine::MeshRenderer& ring = scene.Create("ring", &o).Add<Engine::MeshRenderer>();
        Engine::MeshRenderer& focus = scene.Create("focus", &o).Add<Engine::MeshRenderer>();
        view.myShadow.Bind(&ring, &focus);
        view.myShadow.SetFocus(false);
        o.SetPosition(at);
        target.AllEnemy.push_back(&view);
        return view;
    }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) target.UpdateGame(kFrame, range);
    }

    Engine::Scene scene;
    PlayerEntity& hero = scene.Create("hero").Add<PlayerEntity>();
    std::vector<INonPlayerFocus*> objects;
    PlayerTargetSystemManager target;
    float range = 5.0f;
};

TEST_F(TargetSystemTest, TheNearestEnemyInRangeIsFocusedWithItsPointAndRingAndATieGoesToTheEarlier) {
    Enemy({6.0f, 0.0f, 0.0f});  // out of range
    PlayerEntity& first = Enemy({0.0f, 0.0f, 3.0f});
    PlayerEntity& second = Enemy({3.0f, 0.0f, 0.0f});
    target.UpdateGame(kFrame, range);
    ASSERT_TRUE(target.HasTarget());
    EXPECT_EQ(target.Target(), &first);
    EXPECT_EQ(target.FocusType(), ObjectFocusType::PLAYER);
    // A tap in the very frame of the focus aims at the target, not at the world's origin.
    EXPECT_EQ(target.GetTargetPosition(), glm::vec3(0.0f, 0.0f, 3.0f));
    EXPECT_TRUE(first.myShadow.IsFocused());
    EXPECT_FALSE(second.myShadow.IsFocused());

    first.Owner().SetPosition({0.0f, 0.0f, 2.0f});
    target.UpdateGame(kFrame, range);
    EXPECT_EQ(target.GetTargetPosition(), glm::vec3(0.0f, 0.0f, 2.0f)) << "the point follows the target";
    first.heroViewStats.IsDie = true;
    target.UpdateGame(kFrame, range);
    EXPECT_FALSE(target.HasTarget());
    EXPECT_FALSE(first.myShadow.IsFocused()) << "the ring goes with the focus";
    EXPECT_EQ(target.GetTargetPosition(), glm::vec3(0.0f));
    target.UpdateGame(kFrame, range);
    EXPECT_EQ(target.Target(), &second);
}

TEST_F(TargetSystemTest, AnUnseenTargetIsAimedAheadAlongItsMovementForASecondAndAReturnWithinItKeepsTheFocus) {
    PlayerEntity& enemy = Enemy({3.0f, 0.0f, 0.0f});
    target.velocityOf = [](const PlayerEntity&) { return glm::vec3(0.0f, 0.0f, 4.0f); };
    target.UpdateGame(kFrame, range);
    ASSERT_EQ(target.Target(), &enemy);

    enemy.heroViewStats.IsInvisible = true;
    target.UpdateGame(kFrame, range);
    EXPECT_EQ(target.State(), NewplayerAiState::LOSING_TARGET);
    EXPECT_FALSE(enemy.myShadow.IsFocused());
    // Half a second of a body moving 4 units a second north.
    EXPECT_EQ(target.GetTargetPosition(), glm::vec3(3.0f, 0.0f, 2.0f));
    Run(0.9f);
    EXPECT_TRUE(target.HasTarget()) << "still within the second of grace";
    Run(0.2f);
    EXPECT_FALSE(target.HasTarget());
    EXPECT_EQ(target.State(), NewplayerAiState::FIND_TARGET);

    // Out of range and back within the second: the same target, its ring lit again.
    enemy.heroViewStats.IsInvisible = false;
    target.UpdateGame(kFrame, range);
    ASSERT_EQ(target.Target(), &enemy);
    enemy.Owner().SetPosition({7.0f, 0.0f, 0.0f});
    target.UpdateGame(kFrame, range);
    EXPECT_EQ(target.State(), NewplayerAiState::LOSING_TARGET);
    EXPECT_EQ(target.GetTargetPosition(), glm::vec3(7.0f, 0.0f, 0.0f));
    Run(0.5f);
    enemy.Owner().SetPosition({4.0f, 0.0f, 0.0f});
    target.UpdateGame(kFrame, range);
    EXPECT_EQ(target.State(), NewplayerAiState::FOCUSING);
    EXPECT_TRUE(enemy.myShadow.IsFocused());
}

TEST_F(TargetSystemTest, ABoxIsFocusedOnlyWithNoEnemyInRangeAndItsSpritePopsInAndFadesOut) {
    Engine::MeshRenderer& sprite = scene.Create("sprite").Add<Engine::MeshRenderer>();
    sprite.visible = false;
    FakeObject box, bomb;
    box.at = {0.0f, 0.0f, 4.0f};
    box.sprite = &sprite;
    bomb.at = {0.0f, 0.0f, 2.0f};
    bomb.can = false;  // a waiting bomb cannot be hit
    objects = {&bomb, &box};

    target.UpdateGame(kFrame, range);
    ASSERT_EQ(target.FocusType(), ObjectFocusType::NON_PLAYER);
    EXPECT_EQ(target.NonPlayerTarget(), &box);
    EXPECT_EQ(target.GetTargetPosition(), box.at) << "the point comes with the focus";
    EXPECT_TRUE(sprite.visible);
    EXPECT_NEAR(sprite.Owner().LocalScale().x, PlayerTargetSystemManager::kSpritePopScale, 1e-4f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(sprite.values.tint.a, 1.0f);
    EXPECT_FLOAT_EQ(sprite.Owner().LocalScale().x, 1.0f);

    // An enemy hero in range takes over in the next frame; the sprite fades away.
    PlayerEntity& enemy = Enemy({0.0f, 0.0f, 4.5f});
    target.UpdateGame(kFrame, range);
    EXPECT_FALSE(target.HasTarget());
    target.UpdateGame(kFrame, range);
    EXPECT_EQ(target.Target(), &enemy);
    Run(0.1f);
    EXPECT_FALSE(sprite.visible);

    // Without the hero the box is focused again; once it leaves the map (broken, its view pooled) it is dropped.
    enemy.heroViewStats.IsDie = true;
    Run(2 * kFrame);
    ASSERT_EQ(target.NonPlayerTarget(), &box);
    objects = {&bomb};
    target.UpdateGame(kFrame, range);
    EXPECT_FALSE(target.HasTarget());
    // A nearer object that can be hit replaces the focused one.
    objects = {&bomb, &box};
    target.UpdateGame(kFrame, range);
    bomb.can = true;
    target.UpdateGame(kFrame, range);
    target.UpdateGame(kFrame, range);
    EXPECT_EQ(target.NonPlayerTarget(), &bomb);
}

TEST_F(TargetSystemTest, InTheKingModeTheCrownHolderInRangeTakesTheFocusFromANearerEnemy) {
    for (const auto mode : {Lockstep::InGameMode::KING, Lockstep::InGameMode::TEAM_COLLECT_STAR}) {
        SCOPED_TRACE(static_cast<int>(mode));
        target = {};
        target.AllEnemy.clear();
        Initiate(mode);
        PlayerEntity& near = Enemy({1.0f, 0.0f, 0.0f});
        PlayerEntity& king = Enemy({4.0f, 0.0f, 0.0f});
        target.UpdateGame(kFrame, range);
        ASSERT_EQ(target.Target(), &near);
        king.heroViewStats.HasSuperStar = true;
        target.UpdateGame(kFrame, range);
        const bool kingMode = mode == Lockstep::InGameMode::KING;
        EXPECT_EQ(target.Target(), kingMode ? &king : &near);
        EXPECT_EQ(near.myShadow.IsFocused(), !kingMode);
        EXPECT_EQ(king.myShadow.IsFocused(), kingMode);
        scene.Destroy(near.Owner());
        scene.Destroy(king.Owner());
    }
}

TEST_F(TargetSystemTest, ADragMovesTheFocusToTheEnemyNearestTheAimLineWithinSeventyDegrees) {
    PlayerEntity& focused = Enemy({0.0f, 0.0f, 2.0f});
    const float cos75 = std::cos(75.0f * 3.14159265f / 180.0f), sin75 = std::sin(75.0f * 3.14159265f / 180.0f);
    const float cos60 = 0.5f, sin60 = std::sqrt(3.0f) / 2.0f;
    PlayerEntity& wide = Enemy({6.0f * cos75, 0.0f, 6.0f * sin75});  // 75 degrees off an eastward drag
    PlayerEntity& far = Enemy({20.0f, 0.0f, 0.0f});                  // beyond the virtual range
    // Without a focus a drag changes nothing.
    target.SetLockTarget(glm::vec3(0.0f), {1.0f, 0.0f}, 10.0f);
    EXPECT_FALSE(target.HasTarget());

    target.UpdateGame(kFrame, range);
    ASSERT_EQ(target.Target(), &focused);
    target.SetLockTarget(glm::vec3(0.0f), {1.0f, 0.0f}, 10.0f);
    EXPECT_EQ(target.Target(), &focused) << "75 degrees off is never chosen, nor one out of reach";
    PlayerEntity& closer = Enemy({3.0f * cos60, 0.0f, 3.0f * sin60});  // 60 degrees off, 2.6 from the line
    PlayerEntity& best = Enemy({6.0f, 0.0f, 1.0f});                    // about 9.5 degrees off, 1 from it
    target.SetLockTarget(glm::vec3(0.0f), {1.0f, 0.0f}, 10.0f);
    EXPECT_EQ(target.Target(), &best);
    EXPECT_TRUE(best.myShadow.IsFocused());
    EXPECT_FALSE(focused.myShadow.IsFocused());
    EXPECT_FALSE(wide.myShadow.IsFocused());
    EXPECT_FALSE(far.myShadow.IsFocused());
    EXPECT_FALSE(closer.myShadow.IsFocused());
}

// A tap with nothing in focus looks as far as the weapon's focus range, past the attack range, for the
// nearest enemy that can be aimed at; with no focus range set it looks across the whole map.
TEST_F(TargetSystemTest, WithNoFocusATapFindsTheNearestSeenEnemyWithinTheFocusRange) {
    PlayerEntity& hidden = Enemy({0.0f, 0.0f, 6.5f});
    hidden.heroViewStats.IsDie = true;
    Enemy({0.0f, 0.0f, 9.0f});
    target.SetRangeFocusVirtual(7.0f);
    EXPECT_EQ(target.GetTargetOutRange(), glm::vec3(0.0f)) << "a dead enemy is no aim; the next is past 7";
    target.SetRangeFocusVirtual(0.0f);
    EXPECT_EQ(target.GetTargetOutRange(), glm::vec3(0.0f, 0.0f, 9.0f)) << "no focus range: no limit";
    hidden.heroViewStats.IsDie = false;
    target.SetRangeFocusVirtual(7.0f);
    EXPECT_EQ(target.GetTargetOutRange(), glm::vec3(0.0f, 0.0f, 6.5f));
    EXPECT_FALSE(target.HasTarget()) << "the look-up focuses nothing";
}

}  // namespace
}  // namespace Game
