// The HUD tests' world: a whole offline match with its HUD over the interface canvas, on the built content.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include <fmt/format.h>

#include "client/data/config/avatar_configs.h"
#include "client/data/config/constant.h"
#include "client/data/config/tables/table_files.h"
#include "client/match/controls/camera/world_camera.h"
#include "client/match/controls/controls_types.h"
#include "client/match/controls/joysticks/button_info.h"
#include "client/match/controls/my_player_control.h"
#include "client/match/flow/game_mode_logic.h"
#include "client/match/flow/lockstep_game_manager.h"
#include "client/match/flow/lockstep_network_stats.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/gameover/game_over_manager.h"
#include "client/match/hud/battle_help.h"
#include "client/match/hud/game_play_gui.h"
#include "client/match/hud/map_canvas_controller.h"
#include "client/match/hud/match_hud.h"
#include "client/match/hud/my_player_gui.h"
#include "client/match/hud/notices/noti_item.h"
#include "client/match/hud/notices/notify_manager.h"
#include "client/match/hud/scores/game_score_board.h"
#include "client/match/hud/scores/game_start_effect.h"
#include "client/match/hud/scores/survival_gui.h"
#include "client/match/hud/spawn_gui.h"
#include "client/match/match_scene.h"
#include "client/match/view/world/items/mini_hp_entity.h"
#include "client/match/view/world/survival/boom_view.h"
#include "client/match/view/world/survival/box_views.h"
#include "client/match/view/world/world_views.h"
#include "platform/base/json_mapping.h"
#include "platform/base/json_value.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/platform/display.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/ui/layout/layout_types.h"
#include "platform/engine/ui/layout/layout_values.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_node.h"
#include "sim/combat/hero/hero_health.h"
#include "sim/core/events/events.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/item_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/map/box_item_data.h"
#include "tests/client/match/controls/match_controls.h"
#include "tests/client/match/hud_world.h"
#include "tests/client/match/match_world.h"

namespace Game {

// Stages a whole offline match with its HUD for a test, and gives the test ways to reach into the
// simulation behind it. Start builds the match on the fixture's scene and display and hangs the
// HUD under the interface object; the test then steps both with the inherited Play, which lays the
// canvas out ahead of each frame. The static helpers work on a started match: AnEnemyOf picks a
// ref from the controller's views, and HeroOf and KnockOut look such a ref up in the current
// frame. CountOnRadar walks a frame by itself, giving a number to hold against the map's markers.
class MatchHudTest : public ::testing::Test, protected GameTest::HudWorld {
protected:
    // TEST_F constructs its fixture without arguments, so both sizes need defaults; a derived
    // fixture can pass its own window.
    explicit MatchHudTest(int width = 640, int height = 360) : HudWorld(width, height) {}
    std::unique_ptr<MatchScene> Start(Lockstep::InGameMode mode, Lockstep::TeamId side = Lockstep::TeamId::BLUE,
                                      int32_t battlesPlayed = 0) {
        MatchChoice choice;
        choice.mode = mode;
        choice.side = side;
        choice.player.battle = battlesPlayed;
        choice.hero = Lockstep::HeroType::VIPER_0b;
        auto match = std::make_unique<MatchScene>(scene, display, bundles, choice, log);
        // The HUD gets the address of a fixture member, so the match has to go before the fixture
        // does, as a local of the test body will. The help is handed over whatever battlesPlayed
        // is.
        match->AttachHud(interfaceRoot, env, bundles, nullptr, nullptr, &battleHelp);
        return match;
    }
    static Lockstep::Hero* HeroOf(MatchScene& match, Lockstep::EntityRef ref) {
        // Looked up in the frame that is current at the call, so ask again after Play instead of
        // keeping the pointer.
        return match.Controller().CurrentFrame()->GetHero({ref._index, ref._version});
    }
    // A hero of the other side than the local player's.
    static Lockstep::EntityRef AnEnemyOf(const NewGameController& controller) {
        Lockstep::EntityRef enemy{};
        // There is no break, so the last match wins: with keys of an ally, an enemy and another
        // enemy, the third is returned. With no enemy in view the ref stays default, which a test
        // should rule out before passing it on.
        for (Lockstep::EntityRef ref : controller.characterViewKeys)
            if (controller.characterViewDictionary.at(ref)->teamID != controller.localTeam) enemy = ref;
        return enemy;
    }
    // Knocks the hero out between ticks and tells the fall as the tick would tell it.
    static void KnockOut(MatchScene& match, Lockstep::EntityRef ref) {
        Lockstep::Frame& frame = *match.Controller().CurrentFrame();
        // The amount is a share of maximum health, so 2 asks for twice the full bar and even an
        // unhurt hero falls. The entity is dereferenced unchecked: the ref must name one that
        // exists in this frame.
        Lockstep::HealthRules::DealDamageByMaxHealthPercent(frame, Lockstep::FP::FromInt(2), *frame.GetEntity(ref));
        Lockstep::EventOnHeroDeath death;
        // The victim stands as its own killer, so the event credits no other hero.
        death.HeroRef = death.KillerRef = {ref._index, ref._version};
        // Raised after the damage, so a listener that reads the frame finds the health already
        // taken.
        death.Raise(match.Manager().GetRunner()->Events());
    }

    // The help with the controls as the bundle manager takes it for a newcomer's match.
    const Base::JsonValue battleHelp = Base::ParseJson(bundles.Read("tutoriabattlehelp/TutorialHelper.json"));
};

// The health pick-ups on the map and the big boxes, counted from the frame as the HUD should see them.
inline size_t CountOnRadar(Lockstep::Frame& frame, NewMapMarkerType type) {
    size_t count = 0;
    if (type == NewMapMarkerType::BIG_BOX) {
        // Big boxes are told from other boxes by their asset's class; a null asset fails the cast
        // and is not counted. Three big boxes with one destroyed give 2.
        for (auto it = frame.GetAllBoxItems(false); it.Next();)
            if (dynamic_cast<const Lockstep::BigBoxItemData*>(frame.FindAsset(it.Current->Fields._BoxItemData)) &&
                !it.Current->Fields.isDestroy)
                ++count;
        return count;
    }
    // Generic because the two item walks below may return different iterator types; both add to
    // the same count, so two plain pick-ups and one dynamic give 3. Every marker type but BIG_BOX
    // ends up here.
    auto health = [&](auto it) {
        while (it.Next()) {
            const Lockstep::ItemSpec* spec = frame.FindAsset(it.Current->ItemInfo._itemSpec);
            if (spec && spec->ItemType == Lockstep::ItemType::NORMAL_HP && !it.Current->ItemInfo.isDestroy &&
                !it.Current->ItemInfo.isTaken)
                ++count;
        }
    };
    health(frame.GetAllBaseItems(false));
    health(frame.GetAllBaseItemDynamics(false));
    return count;
}

}  // namespace Game
