// What several features' wiring hands them alike: the heroes a menu stands up, and the heroes' portraits and
// rarity frames.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "client/match/gameover/battle_end/go_item_player_result.h"

namespace Engine {
class Animator;
class Bundles;
class UiModel;
}  // namespace Engine

namespace Game {

class AssetBundleManager;
class GameDataConfig;

// A menu's heroes come from models of the whole run, kept with the feature that dresses them: the menu scene's own
// go with each scene load, while the home screen and the party's lobby stay.
std::function<std::unique_ptr<Engine::Animator>(Engine::UiModel&, int32_t, int32_t)> MenuHeroDresser(
    Engine::Bundles& bundles);

// A hero's portrait and rarity frame from the tables and the menu's models, as the menus and the lobby picture
// it; empty for a hero without configuration, and before the tables are read.
std::function<HeroIcon(int32_t)> HeroIcons(const std::optional<GameDataConfig>& tables,
                                           const AssetBundleManager& bundleManager);

}  // namespace Game
