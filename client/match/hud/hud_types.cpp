/*
 * Ties each HUD component class to the string by which a layout names it, so that loading a layout
 * can make the component from that string.
 */
#include "client/match/hud/hud_types.h"

#include "client/match/flow/lockstep_network_stats.h"
#include "client/match/gameover/effect_end_game_controller.h"
#include "client/match/hud/battle_help.h"
#include "client/match/hud/game_play_gui.h"
#include "client/match/hud/map_canvas_controller.h"
#include "client/match/hud/my_player_gui.h"
#include "client/match/hud/notices/noti_item.h"
#include "client/match/hud/notices/notify_manager.h"
#include "client/match/hud/scores/game_score_board.h"
#include "client/match/hud/scores/survival_gui.h"
#include "client/match/hud/spawn_gui.h"
#include "client/match/view/hero/text_fly_effect.h"

namespace Game {

// MatchHud::Load() runs this once, after AddStandardWidgets(), on a static registry that it then
// reuses for every layout. A component that a HUD layout names needs its entry here before that
// first load.
void AddHudTypes(Engine::LayoutTypes& types) {
    types.Component<BattleHelp>("BattleHelp");
    types.Component<GamePlayGUI>("GamePlayGUI");
    types.Component<MyPlayerGUI>("MyPlayerGUI");
    types.Component<TextEffectTakeDamage>("TextEffectTakeDamage");
    types.Component<TextEffectCollectBoost>("TextEffectCollectBoost");
    types.Component<GameScoreBoard>("GameScoreBoard");
    // The string is the key the layouts go by and is separate from the class name: changing it
    // means changing the layouts too.
    types.Component<NotifyManafer>("NotifyManafer");
    types.Component<NotiItem>("NotiItem");
    types.Component<MapCanvasController>("MapCanvasController");
    types.Component<PlayerMapMarker>("PlayerMapMarker");
    types.Component<NewMapMarker>("NewMapMarker");
    types.Component<SurvivalGUI>("SurvivalGUI");
    types.Component<InteractiveHpGUI>("InteractiveHpGUI");
    types.Component<SpawnGUI>("SpawnGUI");
    types.Component<LockstepNetworkStats>("LockstepNetworkStats");
    types.Component<EffectEndGameController>("EffectEndGameController");
}

}  // namespace Game
