// The HUD widget tests' world: one HUD layout of the built content, loaded on its own, with no match.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/data/config/avatar_configs.h"
#include "client/data/config/tables/table_files.h"
#include "client/match/controls/rank_skill_tank.h"
#include "client/match/hud/game_play_gui.h"
#include "client/match/hud/game_play_setting.h"
#include "client/match/hud/hud_types.h"
#include "client/match/hud/map_canvas_controller.h"
#include "client/match/hud/my_player_gui.h"
#include "client/match/hud/notices/noti_item.h"
#include "client/match/hud/notices/notify_manager.h"
#include "client/match/hud/scores/game_score_board.h"
#include "client/match/hud/scores/survival_gui.h"
#include "client/match/hud/spawn_gui.h"
#include "client/match/view/player_entity.h"
#include "client/match/view/world/survival/boom_view.h"
#include "client/ui_kit/sprite_configs.h"
#include "platform/base/json_mapping.h"
#include "platform/base/json_value.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/ui/layout/layout.h"
#include "platform/engine/ui/ui_canvas.h"

namespace Game {

// The whole of a 1920 x 1080 canvas as the safe area.
inline constexpr Engine::Rect kScreen{0.0f, 0.0f, 1920.0f, 1080.0f};

// One HUD layout of the built content, loaded on its own.
class HudLayoutTest : public ::testing::Test {
protected:
    HudLayoutTest() {
        bundles.MountFolder(FRACAS_CONTENT_BUNDLES);
        sprites = SpriteConfigInGames::FromFile(
            Base::ReadJson<SpriteConfigInGamesFile>(bundles.Read("ui/match_sprites.json")));
        env.theme = Base::ReadJson<Engine::Theme>(bundles.Read("ui/theme.json"));
        auto texts = std::make_shared<const TextFile>(Base::ReadJson<TextFile>(bundles.Read("texts/en.json")));
        env.text = [texts](std::string_view key) { return FindText(*texts, key); };
        // The layouts name icons of the bundles; without a display none is uploaded.
        env.sprite = [this](std::string_view name, const Engine::Texture*& texture) {
            texture = nullptr;
            return bundles.Has(std::string(name) + ".png");
        };
        Engine::AddStandardWidgets(types);
        AddHudTypes(types);
    }
    static Lockstep::Hero HeroWithHealth(int health) {
        Lockstep::Hero hero{};
        hero.EntityHealthComponent.MaxHealth = hero.EntityHealthComponent.CurrentHealth = Lockstep::FP::FromInt(health);
        return hero;
    }
    // The overhead GUI of one's own hero and of an enemy, both over the same hero's view.
    std::pair<MyPlayerGUI&, MyPlayerGUI&> MineAndEnemy(const Lockstep::Hero& hero) {
        PlayerEntity& view = scene.Create("hero").Add<PlayerEntity>();
        MyPlayerGUI& mine = Load<MyPlayerGUI>("my_player_gui");
        MyPlayerGUI& enemy = Load<MyPlayerGUI>("my_player_gui");
        mine.Initiate(view, hero, OverheadSide::Mine, "Me", false, nullptr, sprites);
        enemy.Initiate(view, hero, OverheadSide::Enemy, "Them", false, nullptr, sprites);
        return {mine, enemy};
    }
    // The damage number's layout, switched off as the match keeps it for copies.
    Engine::Object& FlyingTextTemplate() {
        const std::string path = "ui/layouts/text_fly_damage.json";
        Engine::Object& text =
            Engine::LoadLayout(scene, nullptr, Base::ParseJson(bundles.Read(path)), types, env, path);
        text.SetActive(false);
        return text;
    }
    template <class T>
    T& Load(const std::string& name) {
        const std::string path = "ui/layouts/" + name + ".json";
        return Engine::LoadLayout(scene, nullptr, Base::ParseJson(bundles.Read(path)), types, env, path).Require<T>();
    }
    Engine::Scene scene;
    Engine::Bundles bundles;
    Engine::LayoutEnv env;
    Engine::LayoutTypes types;
    SpriteConfigInGames sprites;
};

}  // namespace Game
