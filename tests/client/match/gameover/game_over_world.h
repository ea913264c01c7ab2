#pragma once
// A real offline match's end, set up as the game sets it up: an offline player saved in a folder of its own,
// the local battle end that books the match for it, and the match's game-over manager prepared with a result
// screen that is only an empty object.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "client/data/player/account/application_user.h"
#include "client/data/save/offline_player.h"
#include "client/match/gameover/battle_end.h"
#include "client/match/gameover/game_over_manager.h"
#include "client/match/gameover/world_game_over.h"
#include "client/match/match_scene.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/ref.h"
#include "tests/client/common/placed_manager.h"
#include "tests/client/match/match_world.h"

namespace GameTest {

class GameOverWorld : public ::testing::Test, protected MatchWorld {
protected:
    // `name` tells this test's save folder from another's.
    explicit GameOverWorld(const std::string& name)
        : folder(std::filesystem::temp_directory_path() / ("fracas-" + name + "-" + std::to_string(::getpid()))) {}

    void SetUp() override {
        std::filesystem::remove_all(folder);
        offline.emplace(folder, Game::OfflineStart{"device", "Player", {}});
        offline->Start();
        user.ParseDataApplication(*offline);
        battleEnd.emplace(user, *offline, nullptr);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The match's game-over manager, prepared with `setup` and the match's own parts; screens are empty objects
    // unless `setup` loads its own.
    Game::GameOverManager& PrepareOver(Game::MatchScene& match, Game::GameOverManager::Setup setup = {}) {
        Game::GameOverManager& over = match.Root().Add<Game::GameOverManager>();
        setup.controller = &match.Controller();
        setup.manager = &match.Manager();
        setup.battleEnd = &*battleEnd;
        if (!setup.screens.world)
            setup.screens.world = [this]() -> Game::WorldGameOver& {
                if (!world) world = &PlaceManager<Game::WorldGameOver>(scene);
                return *world;
            };
        if (!setup.screens.loadScreen)
            setup.screens.loadScreen = [this](const std::string&) -> Engine::Object& { return scene.Create("screen"); };
        over.Prepare(std::move(setup));
        return over;
    }

    std::filesystem::path folder;
    // The run's model world, placed at the first game-over screen that asks for it.
    Engine::Ref<Game::WorldGameOver> world;
    std::optional<Game::UserDataFakeManager> offline;
    Game::ApplicationUser user{[] { return 0.0; }, Rules::ProfileLevels::FromRows({{1, 100}, {2, 150}})};
    std::optional<Game::LocalBattleEnd> battleEnd;
};

}  // namespace GameTest
