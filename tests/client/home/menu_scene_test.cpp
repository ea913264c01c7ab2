/*
 * Loads a scene holding a MenuScene over a player with one hero, swaps in an empty scene, and
 * counts how often the hero's update signal reaches a subscriber before and after the swap.
 */
#include "client/home/menu_scene.h"

#include <gtest/gtest.h>

#include "client/data/player/account/application_user.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/scene/scene_load.h"

namespace Game {
namespace {

TEST(MenuScene, LeavingTheMenuSceneDropsTheListenersOfThePlayersModels) {
    ApplicationUser user([] { return 0.0; }, Rules::ProfileLevels{});
    auto hero = user.AddNewHeroCard(1, {});
    Engine::Scene scene;
    Engine::SceneDefinition menu;
    menu.build = [&](Engine::Scene& s) {
        s.Create(MenuScene::kObjectName, nullptr,
                 [&](Engine::Object& o) { o.Add<MenuScene>().applicationUser = &user; });
    };
    scene.Define("menu", std::move(menu));
    Engine::SceneDefinition game;
    game.build = [](Engine::Scene&) {};
    scene.Define("game", std::move(game));
    scene.Load("menu");

    int32_t updates = 0;
    // This handle is still in scope at the second Emit, yet the count must stay 1: leaving has to
    // empty the signal itself, not only remove the menu's own subscriptions.
    auto listener = hero->OnUpdateUI.Connect([&] { ++updates; });
    hero->OnUpdateUI.Emit();
    EXPECT_EQ(updates, 1) << "the menu scene is up: its screens listen";

    scene.Load("game");
    scene.FlushDestroyed();
    hero->OnUpdateUI.Emit();
    EXPECT_EQ(updates, 1);
}

}  // namespace
}  // namespace Game
