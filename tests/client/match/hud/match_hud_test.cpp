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
#include "client/data/config/table_files.h"
#include "client/loading/scene_names.h"
#include "client/match/controls/button_info.h"
#include "client/match/controls/controls_types.h"
#include "client/match/controls/my_player_control.h"
#include "client/match/controls/world_camera.h"
#include "client/match/flow/game_mode_logic.h"
#include "client/match/flow/lockstep_game_manager.h"
#include "client/match/flow/lockstep_network_stats.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/gameover/game_over_manager.h"
#include "client/match/hud/battle_help.h"
#include "client/match/hud/game_play_gui.h"
#include "client/match/hud/game_score_board.h"
#include "client/match/hud/game_start_effect.h"
#include "client/match/hud/map_canvas_controller.h"
#include "client/match/hud/match_hud.h"
#include "client/match/hud/my_player_gui.h"
#include "client/match/hud/noti_item.h"
#include "client/match/hud/notify_manafer.h"
#include "client/match/hud/spawn_gui.h"
#include "client/match/hud/survival_gui.h"
#include "client/match/match_scene.h"
#include "client/match/view/world/boom_view.h"
#include "client/match/view/world/box_views.h"
#include "client/match/view/world/mini_hp_entity.h"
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
#include "tests/client/match/match_world.h"

namespace Game {
namespace {

// A whole offline match with its HUD over the interface canvas, on the built content.
class MatchHudTest : public ::testing::Test, protected GameTest::MatchWorld {
protected:
    explicit MatchHudTest(int width = 640, int height = 360) : MatchWorld(width, height) {
        auto texts = std::make_shared<const TextFile>(Base::ReadJson<TextFile>(bundles.Read("texts/en.json")));
        env.theme = Base::ReadJson<Engine::Theme>(bundles.Read("ui/theme.json"));
        env.text = [texts](std::string_view key) { return FindText(*texts, key); };
        env.sprite = sprites.LayoutLookup();
        interfaceRoot.Add<Engine::UiNode>();
        canvas = &interfaceRoot.Add<Engine::UiCanvas>();
        canvas->theme = env.theme;
        canvas->sprites = &sprites;
        canvas->Layout(display.GetDevice().Size());
    }
    std::unique_ptr<MatchScene> Start(Lockstep::InGameMode mode, Lockstep::TeamId side = Lockstep::TeamId::BLUE,
                                      int32_t battlesPlayed = 0) {
        MatchChoice choice;
        choice.mode = mode;
        choice.side = side;
        choice.player.battle = battlesPlayed;
        choice.hero = Lockstep::HeroType::VIPER_0b;
        auto match = std::make_unique<MatchScene>(scene, display, bundles, choice, log);
        match->AttachHud(interfaceRoot, env, bundles, nullptr, nullptr, &battleHelp);
        return match;
    }
    void BeforeFrame() override { canvas->Layout(display.GetDevice().Size()); }
    static Lockstep::Hero* HeroOf(MatchScene& match, Lockstep::EntityRef ref) {
        return match.Controller().CurrentFrame()->GetHero({ref._index, ref._version});
    }
    // Knocks the hero out between ticks and tells the fall as the tick would tell it.
    static void KnockOut(MatchScene& match, Lockstep::EntityRef ref) {
        Lockstep::Frame& frame = *match.Controller().CurrentFrame();
        Lockstep::HealthRules::DealDamageByMaxHealthPercent(frame, Lockstep::FP::FromInt(2), *frame.GetEntity(ref));
        Lockstep::EventOnHeroDeath death;
        death.HeroRef = death.KillerRef = {ref._index, ref._version};
        death.Raise(match.Manager().GetRunner()->Events());
    }

    Engine::LayoutEnv env;
    Engine::Object& interfaceRoot = scene.Create("interface");
    // The help with the controls as the bundle manager takes it for a newcomer's match.
    const Base::JsonValue battleHelp = Base::ParseJson(bundles.Read("tutoriabattlehelp/TutorialHelper.json"));
    Engine::UiCanvas* canvas = nullptr;
};

TEST_F(MatchHudTest, TheStarBoardCountsTheStartAndThenTheMatchDownAndShowsTheFramesScore) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    Play(10.5);
    GameScoreBoard* board = match->Hud()->ScoreBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->Initiated());
    EXPECT_EQ(match->Controller().MatchState(), Lockstep::GameState::WAIT_TO_PLAYING);
    EXPECT_TRUE(board->HighLightShown()) << "the last seconds before play are the big number";
    Play(3.0);
    ASSERT_EQ(match->Controller().MatchState(), Lockstep::GameState::PLAYING);
    EXPECT_FALSE(board->HighLightShown());
    EXPECT_TRUE(board->TimerPanelShown());
    const Lockstep::GameController& gc = match->Controller().CurrentFrame()->Global().gameController;
    const int left = static_cast<int>(std::floor(gc.currentTimeStartGame.AsDouble()));
    EXPECT_EQ(board->TimerText(), fmt::format("{}:{:02}", left / 60, left % 60));
    const std::string before = board->TimerText();
    Play(2.0);
    EXPECT_NE(board->TimerText(), before) << "the timer counts down";
    EXPECT_EQ(log.errors, 0);
}

TEST_F(MatchHudTest, PlayStartsTheMiddleRingAndTheSuperStarCountdownShowsOnlyItsLastSeconds) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    Play(14.0);
    ASSERT_EQ(match->Controller().MatchState(), Lockstep::GameState::PLAYING);
    ASSERT_NE(match->World().StarMid(), nullptr) << "the controller's template has the spawner";
    const SpawnStarMid& middle = *match->World().StarMid();
    EXPECT_TRUE(middle.isRuningTime);
    EXPECT_GT(middle.Fill(), 0.0f);
    EXPECT_LT(middle.Fill(), 1.0f) << "it empties as the first middle star comes";
    const Lockstep::GameController& gc = match->Controller().CurrentFrame()->Global().gameController;
    ASSERT_GT(gc.currentTimeSpawnSuperStar.AsDouble(), SpawnSuperStar::TIME_DELAY_READY);
    EXPECT_FALSE(match->Hud()->Notices().SuperStarCountdownShown()) << "no countdown long before the super star";
    EXPECT_FALSE(match->World().SuperStar().ReadyShown());
    EXPECT_EQ(log.errors, 0);
}

TEST_F(MatchHudTest, TheIntroLooksAtTheMiddleWideAndFliesToTheHeroBeforeTheCountdown) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    const WorldCamera& camera = match->Camera();
    const float close = camera.camera.viewHeight;
    Play(1.0);
    ASSERT_NE(match->Hud()->Intro(), nullptr) << "the controller's template has the intro";
    GameStartEffect& intro = *match->Hud()->Intro();
    ASSERT_TRUE(intro.Ordered());
    EXPECT_GT(intro.Remaining(), intro.timePlyShip + intro.timeMoveCamera) << "the start states last long enough";
    EXPECT_NEAR(glm::length(camera.camera.target), 0.0f, 0.5f) << "first the middle of the map";
    EXPECT_NEAR(camera.camera.viewHeight, close * GameStartEffect::MAX_CAM_SIZE / GameStartEffect::MIN_CAM_SIZE, 0.01f);
    while (intro.Ordered() && match->Controller().MatchState() < Lockstep::GameState::WAIT_TO_PLAYING) Play(0.1);
    EXPECT_FALSE(intro.Ordered());
    EXPECT_LT(match->Controller().MatchState(), Lockstep::GameState::WAIT_TO_PLAYING) << "flown before the countdown";
    EXPECT_NEAR(intro.Remaining(), intro.timePlyShip, 0.2f);
    EXPECT_FLOAT_EQ(camera.camera.viewHeight, close);
    const glm::vec3 hero = match->Controller().localPlayer->Owner().Position();
    EXPECT_NEAR(glm::length(camera.camera.target - hero), 0.0f, 0.5f) << "and then the hero";
    // The ship then flies its part, and the intro ends with the ship's flight, not before.
    int done = 0;
    intro.onDone = [&done] { ++done; };
    EXPECT_TRUE(intro.ShipFlying());
    EXPECT_FALSE(intro.Finished());
    while (match->Controller().MatchState() < Lockstep::GameState::WAIT_TO_PLAYING) {
        EXPECT_EQ(done, 0) << "the intro ended while the ship still flew";
        Play(0.1);
    }
    Play(0.1);
    EXPECT_TRUE(intro.Finished());
    EXPECT_FALSE(intro.ShipFlying());
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(Smootherstep(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Smootherstep(2.0f), 1.0f);
}

// A match entered by a rejoin, here one that simulates again from tick 0, has no intro: the camera stays at
// the hero, close, and play starts with the match's own states.
TEST_F(MatchHudTest, ARejoinFromTheStartSkipsTheIntro) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    match->Controller().isStartGameByRejoinRoom = match->Controller().isReconnectFromStart = true;
    const WorldCamera& camera = match->Camera();
    const float close = camera.camera.viewHeight;
    Play(1.0);
    ASSERT_LT(match->Controller().MatchState(), Lockstep::GameState::PLAYING);
    ASSERT_NE(match->Hud()->Intro(), nullptr) << "the controller's template has the intro";
    GameStartEffect& intro = *match->Hud()->Intro();
    EXPECT_FALSE(intro.Ordered());
    EXPECT_FLOAT_EQ(camera.camera.viewHeight, close) << "the camera did not widen for a flight";
    while (match->Controller().MatchState() < Lockstep::GameState::PLAYING) Play(0.1);
    Play(0.1);
    EXPECT_TRUE(match->Hud()->Playing());
    EXPECT_FALSE(intro.ShipFlying());
}

// The map's two health pick-ups on the minimap: flagged while the radar is not up yet, seen once play starts,
// kept inside the radar, and shown exactly while the pick-up can be taken.
TEST_F(MatchHudTest, HealthPickUpsShowOnTheRadarFromTheStartOfPlayAndOnlyWhileTheyCanBeTaken) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    std::vector<MiniHPEntity*> pickUps;
    auto offered = [&] { return pickUps.size() == 2 && pickUps[0]->CanGetItem && pickUps[1]->CanGetItem; };
    while (!offered() && match->Controller().MatchState() < Lockstep::GameState::PLAYING) {
        Play(0.1);
        pickUps.clear();
        for (MiniHPEntity* view : scene.FindAll<MiniHPEntity>())
            if (match->World().Items().GetBaseItem(view->entityRef) == view) pickUps.push_back(view);
    }
    ASSERT_TRUE(offered());
    ASSERT_LT(match->Controller().MatchState(), Lockstep::GameState::PLAYING) << "the pick-ups are there first";
    for (const MiniHPEntity* view : pickUps) {
        ASSERT_TRUE(view->mapMarker) << "each has its own marker";
        EXPECT_TRUE(view->mapMarker->IsShown()) << "flagged";
        EXPECT_FALSE(view->mapMarker->IsSeen()) << "but not seen before play";
    }
    EXPECT_NE(&*pickUps[0]->mapMarker, &*pickUps[1]->mapMarker);
    while (match->Controller().MatchState() < Lockstep::GameState::PLAYING) Play(0.1);
    Play(0.1);
    const MapCanvasController& map = match->Hud()->Minimap();
    const float rim = map.Radius_Detect() * map.PercentMap();
    int hidden = 0, mismatched = 0;
    for (int step = 0; step < 30 * 120 && match->Controller().MatchState() == Lockstep::GameState::PLAYING; ++step) {
        Play(1.0 / 30.0);
        for (const MiniHPEntity* view : pickUps) {
            ASSERT_TRUE(view->mapMarker);
            const NewMapMarker& marker = *view->mapMarker;
            mismatched += marker.IsSeen() == view->CanGetItem ? 0 : 1;
            hidden += view->CanGetItem ? 0 : 1;
            EXPECT_LE(glm::length(marker.Position()), rim + 0.01f) << "on the radar";
        }
    }
    EXPECT_GT(hidden, 0) << "somebody took one";
    EXPECT_EQ(mismatched, 0) << "frames a marker showed a pick-up that was not there, or hid one that was";
    EXPECT_EQ(log.errors, 0);
}

TEST_F(MatchHudTest, EveryHeroWearsABarThatFollowsItsHealthAndSitsOverItsHead) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    Play(13.0);
    NewGameController& controller = match->Controller();
    ASSERT_TRUE(controller.localPlayer);
    EXPECT_EQ(match->Hud()->Gui().CountPlayer(), static_cast<int>(controller.characterViewKeys.size()));
    const Lockstep::EntityRef local = controller.localPlayer->entityRef;
    MyPlayerGUI* overhead = match->Hud()->OverheadOf(local);
    ASSERT_NE(overhead, nullptr);
    EXPECT_EQ(overhead->ShownName(), "You");
    Lockstep::Hero* hero = HeroOf(*match, local);
    const double health = hero->EntityHealthComponent.CurrentHealth.AsDouble();
    const double max = hero->EntityHealthComponent.MaxHealth.AsDouble();
    EXPECT_EQ(overhead->ShownHealth(), std::to_string(std::lround(health)));
    EXPECT_NEAR(overhead->HealthFill(), health / max, 1e-3);

    // The local hero sits in the middle of the screen, so its bar does too, a little above it.
    const Engine::Rect& rect = overhead->Owner().Get<Engine::UiNode>()->CanvasRect();
    const glm::vec2 screenCanvas = canvas->Metrics().size;
    EXPECT_NEAR(rect.Centre().x, screenCanvas.x / 2, screenCanvas.x * 0.1);
    EXPECT_LT(rect.y + rect.height, screenCanvas.y / 2 + 48);
    EXPECT_GT(rect.y, screenCanvas.y * 0.1);

    // Every bot's bar carries the name it was given in the line-up, as written.
    std::map<int32_t, std::string> names;
    for (const Lockstep::RuntimePlayer& bot : match->Manager().Match()->Config().bots)
        names[bot.index] = bot.PlayerName;
    int named = 0;
    for (auto it = controller.CurrentFrame()->GetAllHeroes(false); it.Next();)
        if (it.Current->EntityRef() != local) {
            MyPlayerGUI* other = match->Hud()->OverheadOf(it.Current->EntityRef());
            ASSERT_NE(other, nullptr);
            EXPECT_EQ(other->ShownName(), names.at(it.Current->Fields.index));
            ++named;
        }
    EXPECT_EQ(named, 5);
    EXPECT_EQ(log.errors, 0);
}

// A hero that nobody named goes by its side's default name.
TEST_F(MatchHudTest, AnUnnamedPlayerGoesByTheDefaultName) {
    MatchChoice choice;
    choice.mode = Lockstep::InGameMode::TEAM_COLLECT_STAR;
    choice.hero = Lockstep::HeroType::VIPER_0b;
    choice.playerName.clear();
    auto match = std::make_unique<MatchScene>(scene, display, bundles, choice, log);
    match->AttachHud(interfaceRoot, env, bundles);
    Play(2.0);
    ASSERT_TRUE(match->Controller().localPlayer);
    const MyPlayerGUI* mine = match->Hud()->OverheadOf(match->Controller().localPlayer->entityRef);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->ShownName(), env.text("PLAYER").value());
}

// Heroes crowding together keep every overhead GUI readable: whenever two heroes stand so close that their
// GUIs would cover each other over their heads, the one behind climbs above, and one's own stays on one's
// hero. Played until such a crowd has formed a good many times.
TEST_F(MatchHudTest, OverheadGuisOfCrowdedHeroesStackInsteadOfCoveringAndStayOutFromUnderThePanels) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    Play(13.0);
    NewGameController& controller = match->Controller();
    ASSERT_TRUE(controller.localPlayer);
    GamePlayGUI& gui = match->Hud()->Gui();
    const WorldCamera& camera = match->Camera();
    int crowds = 0;
    for (int frame = 0; frame < 60 * 90 && crowds < 20; ++frame) {
        Play(1.0 / 60.0);
        struct Placed {
            Engine::Rect rect;
            glm::vec2 head;
            bool local;
        };
        std::vector<Placed> shown;
        for (Lockstep::EntityRef ref : controller.characterViewKeys) {
            MyPlayerGUI* overhead = match->Hud()->OverheadOf(ref);
            if (!overhead || !overhead->HasHero() || !overhead->IsShown()) continue;
            const glm::vec2 head = gui.ContainPoint(camera.camera, display.GetDevice().Size(), canvas->Metrics(),
                                                    overhead->HeroPosition() + glm::vec3(0.0f, 2.4f, 0.0f));
            // Where the HUD has pinned it this frame: its bottom centre, inside the overhead container.
            const Engine::UiNode& node = *overhead->Owner().Get<Engine::UiNode>();
            const Engine::Rect rect{node.position.x - node.size.x / 2, node.position.y - node.size.y, node.size.x,
                                    node.size.y};
            shown.push_back({rect, head, ref == controller.localPlayer->entityRef});
        }
        bool crowded = false;
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const Engine::Rect& a = shown[i].rect;
                const Engine::Rect& b = shown[j].rect;
                const bool covers =
                    a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
                ASSERT_FALSE(covers) << "two overhead GUIs cover each other at frame " << frame;
                const glm::vec2 apart = glm::abs(shown[i].head - shown[j].head);
                crowded = crowded || (apart.x < a.width && apart.y < a.height);
            }
        // One's own GUI is never moved off one's hero.
        for (const Placed& p : shown) {
            if (!p.local) continue;
            EXPECT_NEAR(p.rect.y + p.rect.height, p.head.y, 0.5f);
        }
        // No GUI passes under the radar or the board: one whose hero is up there is held below them.
        const Engine::Rect& contain = gui.PlayerGuiContainObject().Require<Engine::UiNode>().CanvasRect();
        for (const Engine::Rect& panel : gui.KeepOut())
            for (const Placed& p : shown) {
                const Engine::Rect& a = p.rect;
                const float left = panel.x - contain.x, top = panel.y - contain.y;
                ASSERT_FALSE(a.x < left + panel.width && left < a.x + a.width && a.y < top + panel.height &&
                             top < a.y + a.height)
                    << "an overhead GUI passes under a panel at frame " << frame;
            }
        crowds += crowded;
    }
    EXPECT_GE(crowds, 20) << "the heroes crowded together often enough to tell";
    EXPECT_FALSE(gui.KeepOut().empty()) << "the radar and the board are kept clear";
    EXPECT_EQ(log.errors, 0);
}

class FeedClearTest : public MatchHudTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    FeedClearTest() : MatchHudTest(GetParam().first, GetParam().second) {}
};

// A hero whose head stands under a line of the kill feed has its bars held below the line, as under the
// other panels at the top, on a 16:9 and a 21:9 screen; an empty slot of the feed keeps nothing clear.
TEST_P(FeedClearTest, OverheadBarsStayOutFromUnderTheKillFeedsLines) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    Play(13.0);
    NewGameController& controller = match->Controller();
    GamePlayGUI& gui = match->Hud()->Gui();
    NotifyManafer& feed = match->Hud()->Notices();
    const size_t panels = gui.KeepOut().size();
    NotifyInfo ping;
    ping.strContent = "Go";
    ping.type = NotiType::COMMUNICATE;
    feed.AddNoti(ping, true, false);
    feed.AddNoti(ping, false, false);
    Play(0.4);
    ASSERT_EQ(gui.KeepOut().size(), panels + 2) << "one line in each column";
    const Engine::Rect line = feed.Items(true)[0]->Owner().Require<Engine::UiNode>().CanvasRect();

    // An enemy held where its head lands in the middle of the good-news line.
    const WorldCamera& camera = match->Camera();
    const glm::ivec2 screen = display.GetDevice().Size();
    const Engine::Rect& contain = gui.PlayerGuiContainObject().Require<Engine::UiNode>().CanvasRect();
    const glm::vec2 middle{line.x + line.width / 2 - contain.x, line.y + line.height / 2 - contain.y};
    const glm::vec3 local = controller.localPlayer->Owner().Position();
    std::vector<glm::vec3> spots;
    for (float x = -20.0f; x <= 20.0f; x += 0.5f)
        for (float z = -20.0f; z <= 20.0f; z += 0.5f) {
            const glm::vec3 at = local + glm::vec3(x, 0.0f, z);
            const glm::vec2 head =
                gui.ContainPoint(camera.camera, screen, canvas->Metrics(), at + glm::vec3(0.0f, 2.4f, 0.0f));
            if (std::abs(head.x - middle.x) < line.width / 3 && std::abs(head.y - middle.y) < line.height / 3)
                spots.push_back(at);
        }
    ASSERT_FALSE(spots.empty()) << "the line is over the ground";
    Lockstep::EntityRef enemy{};
    for (Lockstep::EntityRef ref : controller.characterViewKeys)
        if (controller.characterViewDictionary[ref]->teamID != controller.localTeam &&
            !HeroOf(*match, ref)->HeroStats.IsDie)
            enemy = ref;
    ASSERT_NE(enemy.Type(), Lockstep::EntityTypes::None);
    // Held there, out of any bush that would hide it.
    MyPlayerGUI* overhead = match->Hud()->OverheadOf(enemy);
    ASSERT_TRUE(overhead);
    for (size_t s = 0; s < spots.size(); s += 7) {
        for (int i = 0; i < 20; ++i) {
            HeroOf(*match, enemy)->Transform2D.Position = {ToFixed(spots[s].x), ToFixed(spots[s].z)};
            Play(1.0 / 60.0);
        }
        if (overhead->IsShown()) break;
    }
    ASSERT_TRUE(overhead->IsShown());
    const Engine::UiNode& node = overhead->Owner().Require<Engine::UiNode>();
    const Engine::Rect bars{node.position.x - node.size.x / 2, node.position.y - node.size.y, node.size.x, node.size.y};
    for (const bool goodNews : {true, false})
        for (const NotiItem* item : feed.Items(goodNews)) {
            if (!item->IsSeen()) continue;
            const Engine::Rect r = item->Owner().Require<Engine::UiNode>().CanvasRect();
            const float left = r.x - contain.x, top = r.y - contain.y;
            EXPECT_FALSE(bars.x < left + r.width && left < bars.x + bars.width && bars.y < top + r.height &&
                         top < bars.y + bars.height)
                << "the bars sit under a line of the feed";
        }
}

INSTANTIATE_TEST_SUITE_P(WideAndWider, FeedClearTest, ::testing::Values(std::pair{640, 360}, std::pair{1260, 540}));

// Blinded (a smoke bomb's effect sets the match's blind flag on the hero), one's own hero sees the world
// darken but for a window that follows it, and its name gives way to "BLIND"; seeing again, both go.
TEST_F(MatchHudTest, BlindnessOfOnesOwnHeroDarkensTheScreenAroundItUntilItSeesAgain) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    Play(13.0);
    NewGameController& controller = match->Controller();
    ASSERT_TRUE(controller.localPlayer);
    const Lockstep::EntityRef me = controller.localPlayer->entityRef;
    GamePlayGUI& gui = match->Hud()->Gui();
    EXPECT_EQ(gui.BlindAlpha(), 0.0f);
    auto blind = [&](bool on) { HeroOf(*match, me)->HeroAttr.IsBlind = on; };
    blind(true);
    Play(0.5);
    EXPECT_FLOAT_EQ(gui.BlindAlpha(), 1.0f) << "faded in";
    const MyPlayerGUI& overhead = *match->Hud()->OverheadOf(me);
    EXPECT_TRUE(overhead.IsBlind());
    EXPECT_EQ(gui.BlindAnchor(), overhead.Owner().Require<Engine::UiNode>().position) << "the window is on the hero";
    controller.localPlayer->UpdateStatusWhenTakeEffect(Lockstep::MyRobotFxType::FX_BLIND, true);
    EXPECT_TRUE(overhead.ShowsStatusName());
    EXPECT_EQ(overhead.StatusName(), "BLIND");

    blind(false);
    Play(0.5);
    EXPECT_EQ(gui.BlindAlpha(), 0.0f) << "faded out";
    EXPECT_FALSE(overhead.ShowsStatusName()) << "the name is back";
    EXPECT_EQ(log.errors, 0);
}

// A hold puts "HOLDING" over one's own hero and gives its name back when it ends; orbs count for the quests
// of whoever takes them, and a boost flies its name off one's own hero only.
TEST_F(MatchHudTest, AHoldShowsOverOnesOwnHeroAndPickUpsCountAndFlyForTheirTaker) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    Play(13.0);
    NewGameController& controller = match->Controller();
    const Lockstep::EntityRef me = controller.localPlayer->entityRef;
    Lockstep::EntityRef other{};
    for (Lockstep::EntityRef ref : controller.characterViewKeys)
        if (ref != me) other = ref;
    MyPlayerGUI& overhead = *match->Hud()->OverheadOf(me);
    const std::string name = overhead.ShownName();
    auto hold = [&](bool on) {
        Lockstep::EventOnForceMoveUp e;
        e.hero = {me._index, me._version};
        e.forceType = 0;
        e.isForce = on;
        controller.GetRunner()->Events().Notify(Lockstep::EventOnForceMoveUp::kId, e);
    };
    hold(true);
    EXPECT_TRUE(overhead.ShowsStatusName());
    EXPECT_EQ(overhead.StatusName(), "HOLDING");
    hold(false);
    EXPECT_FALSE(overhead.ShowsStatusName());
    EXPECT_EQ(overhead.ShownName(), name) << "the name is back";

    auto collect = [&](Lockstep::EntityRef hero, Lockstep::ItemType type) {
        Lockstep::EventOnCollectItem e;
        e.HeroRef = {hero._index, hero._version};
        e.itemType = static_cast<uint8_t>(type);
        controller.GetRunner()->Events().Notify(Lockstep::EventOnCollectItem::kId, e);
    };
    const int before = match->Hud()->QuestOf(controller.localPlayer->playerID).count_exp;
    collect(me, Lockstep::ItemType::EXP);
    collect(me, Lockstep::ItemType::EXP);
    collect(other, Lockstep::ItemType::EXP);
    collect(other, Lockstep::ItemType::INCREASE_ATK_SPEED_ITEM);
    collect(me, Lockstep::ItemType::BONUS_SKILL_UPGRADE);
    Play(0.1);
    EXPECT_EQ(match->Hud()->QuestOf(controller.localPlayer->playerID).count_exp, before + 2);
    EXPECT_EQ(overhead.BoostTextsShown(), std::vector<std::string>{"Skill UP + 1"});
    EXPECT_TRUE(match->Hud()->OverheadOf(other)->BoostTextsShown().empty());
    EXPECT_EQ(match->Hud()->OverheadOf(other)->BoostTextsWaiting(), 0);
}

TEST_F(MatchHudTest, AKillEventPutsARowInTheKillFeedAndTheFirstOneIsFirstBlood) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    Play(13.0);
    NewGameController& controller = match->Controller();
    Lockstep::EntityRef mine = controller.localPlayer->entityRef, enemy{};
    for (Lockstep::EntityRef ref : controller.characterViewKeys)
        if (controller.characterViewDictionary[ref]->teamID != controller.localTeam) enemy = ref;
    ASSERT_NE(enemy.Type(), Lockstep::EntityTypes::None);
    auto kill = [&](Lockstep::EntityRef victim, Lockstep::EntityRef killer) {
        Lockstep::EventOnHeroDeath e;
        e.HeroRef = {victim._index, victim._version};
        e.KillerRef = {killer._index, killer._version};
        controller.GetRunner()->Events().Notify(Lockstep::EventOnHeroDeath::kId, e);
    };
    std::vector<AnnouncerType> spoken;
    match->Hud()->Notices().announce = [&](AnnouncerType line) { spoken.push_back(line); };
    kill(enemy, mine);
    EXPECT_TRUE(spoken.empty()) << "the announcer waits for the notice to show";
    Play(0.5);
    EXPECT_EQ(spoken, std::vector<AnnouncerType>{AnnouncerType::FIRST_STRIKE});
    const std::vector<NotiItem*>& good = match->Hud()->Notices().Items(true);
    ASSERT_FALSE(good.empty());
    EXPECT_EQ(good[0]->ShownKiller(), "You");
    EXPECT_TRUE(good[0]->VictimShown());
    EXPECT_TRUE(good[0]->KillerAvatarShown() && good[0]->VictimAvatarShown()) << "both players' avatars";
    EXPECT_EQ(good[0]->ShownText(), env.text("FIRST_BLOOD").value());
    EXPECT_FALSE(good[0]->SuperStarShown());
    kill(mine, enemy);
    // A teammate's call to regroup jumps the queue of the good-news column; an enemy's is not heard.
    auto call = [&](Lockstep::EntityRef hero, uint8_t id) {
        Lockstep::EventOnCommunication e;
        e.HeroRef = {hero._index, hero._version};
        e.id = id;
        controller.GetRunner()->Events().Notify(Lockstep::EventOnCommunication::kId, e);
    };
    call(mine, 203);
    call(enemy, 201);
    Play(0.5);
    bool regroup = false, attack = false;
    for (const NotiItem* item : good) {
        regroup = regroup || item->ShownText() == env.text("REGROUP_NOW").value();
        attack = attack || item->ShownText() == env.text("FORCE_ATTACK").value();
    }
    EXPECT_TRUE(regroup);
    EXPECT_FALSE(attack);
    EXPECT_TRUE(match->Hud()->MarkerOf(mine)->IsPinging()) << "a teammate's call pings on the radar";
    EXPECT_FALSE(match->Hud()->MarkerOf(enemy)->IsPinging());
    const std::vector<NotiItem*>& bad = match->Hud()->Notices().Items(false);
    EXPECT_EQ(bad[0]->ShownVictim(), "You") << "our loss is in the other column";
    EXPECT_EQ(bad[0]->ShownText(), env.text("KILL_TEXT").value());

    // The enemy's second kill in quick succession is a double kill, counted for it but never announced.
    kill(mine, enemy);
    Play(0.5);
    EXPECT_EQ(bad[1]->ShownText(), env.text("DOUBLE_KILL").value());
    EXPECT_EQ(spoken, std::vector<AnnouncerType>{AnnouncerType::FIRST_STRIKE}) << "bad news is not announced";
    const uint8_t mineId = controller.characterViewDictionary[mine]->playerID;
    const uint8_t enemyId = controller.characterViewDictionary[enemy]->playerID;
    EXPECT_TRUE(match->Hud()->QuestOf(mineId).fisrtBlood);
    EXPECT_EQ(match->Hud()->QuestOf(mineId).doubleKillCount, 0);
    EXPECT_FALSE(match->Hud()->QuestOf(enemyId).fisrtBlood);
    EXPECT_EQ(match->Hud()->QuestOf(enemyId).doubleKillCount, 1);
    // The kill feed's streaks are what the end of the match scores the triple and mega kills by.
    EXPECT_EQ(match->Hud()->StreakOf(enemyId).MaxConsecutiveKill(), 2);
    EXPECT_EQ(match->Hud()->StreakOf(mineId).MaxConsecutiveKill(), 1);

    // A fall to the zone or a bomb names no killer: the hero is told of once, on its own team's colour, and
    // is never shown as its own killer.
    kill(mine, mine);
    Play(3.0);  // the column's two lines make room first
    const auto fall = std::ranges::find_if(
        bad, [&](const NotiItem* item) { return item->ShownText() == env.text("SUICIDE").value(); });
    ASSERT_NE(fall, bad.end());
    EXPECT_EQ((*fall)->ShownKiller(), "You");
    EXPECT_FALSE((*fall)->VictimShown());
    EXPECT_EQ((*fall)->KillerNameColour(), match->Hud()->Gui().MineColour());
    EXPECT_EQ(match->Hud()->StreakOf(mineId).MaxConsecutiveKill(), 1) << "no kill of its own";
}

// Hits the local hero deals fly off their targets as whole numbers and its heals off itself in green; hits it
// takes and the others' fights show none; every bar shows the experience of the hero's level.
TEST_F(MatchHudTest, TheLocalHerosBlowsAndHealsFlyAsNumbersAndTheBarsShowExperience) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    Play(13.0);
    NewGameController& controller = match->Controller();
    const Lockstep::EntityRef mine = controller.localPlayer->entityRef;
    std::vector<Lockstep::EntityRef> others;
    for (Lockstep::EntityRef ref : controller.characterViewKeys)
        if (ref != mine) others.push_back(ref);
    ASSERT_GE(others.size(), 2u);
    auto hit = [&](Lockstep::EntityRef victim, Lockstep::EntityRef by, double damage) {
        Lockstep::EventOnHeroTakeDamage e;
        e.HeroRef = {victim._index, victim._version};
        e.AttackerRef = {by._index, by._version};
        e.Damage = Lockstep::FP::FromRaw(std::llround(damage * 65536.0));
        controller.GetRunner()->Events().Notify(Lockstep::EventOnHeroTakeDamage::kId, e);
    };
    hit(others[0], mine, 0.7);
    hit(others[1], others[0], 50.0);
    hit(mine, others[0], 42.9);
    hit(mine, Lockstep::EntityRef{}, -30.0);
    Play(1.0 / 60.0);
    EXPECT_EQ(match->Hud()->OverheadOf(others[0])->FlyingTextsShown(), (std::vector<std::string>{"0"}))
        << "the amount is truncated";
    EXPECT_TRUE(match->Hud()->OverheadOf(others[1])->FlyingTextsShown().empty());
    EXPECT_EQ(match->Hud()->OverheadOf(mine)->FlyingTextsShown(), (std::vector<std::string>{"+30"}))
        << "a blow the local hero takes flies nothing; its heal does";

    Play(20.0);
    Lockstep::Frame& frame = *controller.CurrentFrame();
    const Lockstep::BaseGameData* data = frame.FindAsset(frame.Global().gameController._gameData);
    ASSERT_NE(data, nullptr);
    int gathering = 0;
    for (Lockstep::EntityRef ref : controller.characterViewKeys) {
        const Lockstep::HeroUpgrade& u = HeroOf(*match, ref)->HeroUpgrade;
        if (u.Level >= data->HeroMaxLevel) {
            EXPECT_FLOAT_EQ(match->Hud()->OverheadOf(ref)->ExpFill(), 1.0f) << "the top level is full";
            continue;
        }
        const float need = static_cast<float>(data->ExpLevel.at(static_cast<size_t>(u.Level.AsInt() - 1)).AsDouble());
        const float fill = static_cast<float>(u.Exp.AsDouble()) / need;
        EXPECT_NEAR(match->Hud()->OverheadOf(ref)->ExpFill(), fill, 1e-4f);
        gathering += fill > 0.0f;
    }
    EXPECT_GT(gathering, 0) << "some hero has gathered experience by now";
    EXPECT_EQ(log.errors, 0);
}

// Down in star mode, the local hero watches its killer while the countdown runs; 2 s before it stands, when
// it is back at its spawn point, the camera comes back to it.
TEST_F(MatchHudTest, TheRespawnCountdownGivesTheCameraBackTwoSecondsBeforeTheHeroStands) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    Play(14.0);
    NewGameController& controller = match->Controller();
    ASSERT_EQ(controller.MatchState(), Lockstep::GameState::PLAYING);
    PlayerEntity& local = *controller.localPlayer;
    PlayerEntity* killer = nullptr;
    for (const auto& [ref, view] : controller.characterViewDictionary)
        if (view && !view->isTeamWithMain && !view->heroViewStats.IsDie) killer = &*view;
    ASSERT_NE(killer, nullptr);
    Lockstep::Frame& frame = *controller.CurrentFrame();
    Lockstep::HealthRules::DealDamageByMaxHealthPercent(frame, Lockstep::FP::FromInt(2),
                                                        *frame.GetEntity(local.entityRef));
    Lockstep::EventOnHeroDeath death;
    death.HeroRef = {local.entityRef._index, local.entityRef._version};
    death.KillerRef = {killer->entityRef._index, killer->entityRef._version};
    death.Raise(match->Manager().GetRunner()->Events());
    Play(0.1);
    SpawnGUI& spawn = match->Hud()->Spawn();
    ASSERT_TRUE(spawn.IsShown());
    ASSERT_GT(spawn.TimeRespawn(), SpawnGUI::kCallbackSecondsLeft + 0.5f);
    EXPECT_EQ(match->Camera().Follower(), killer);
    while (spawn.TimeRespawn() > SpawnGUI::kCallbackSecondsLeft - 0.1f) Play(0.05);
    EXPECT_TRUE(local.heroViewStats.IsDie) << "not standing yet";
    EXPECT_EQ(match->Camera().Follower(), &local);
    EXPECT_FALSE(match->Camera().IsZoomedOut());
}

// A blow lights the radar on both sides of it: the ring of a teammate who deals or takes it, red for 2 s;
// in star mode the enemy who deals or takes it shows for 2 s. In the king mode enemies stay hidden.
class RadarBlowTest : public MatchHudTest, public ::testing::WithParamInterface<Lockstep::InGameMode> {};

TEST_P(RadarBlowTest, ABlowDealtOrTakenLightsTheRadar) {
    auto match = Start(GetParam());
    Play(14.0);
    NewGameController& controller = match->Controller();
    ASSERT_EQ(controller.MatchState(), Lockstep::GameState::PLAYING);
    const Lockstep::EntityRef mine = controller.localPlayer->entityRef;
    std::vector<Lockstep::EntityRef> mates, enemies;
    for (const auto& [ref, view] : controller.characterViewDictionary) {
        const Lockstep::Hero* hero = HeroOf(*match, ref);
        // A holder of the super star or the crown shows anyway.
        if (!view || ref == mine || hero->HeroStats.IsDie || hero->HeroScore.isHoldingSuper) continue;
        (view->isTeamWithMain ? mates : enemies).push_back(ref);
    }
    const bool star = GetParam() == Lockstep::InGameMode::TEAM_COLLECT_STAR;
    ASSERT_EQ(mates.empty(), !star) << "the king mode is every hero for itself";
    ASSERT_GE(enemies.size(), 2u);
    auto hit = [&](Lockstep::EntityRef victim, Lockstep::EntityRef by) {
        Lockstep::EventOnHeroTakeDamage e;
        e.HeroRef = {victim._index, victim._version};
        e.AttackerRef = {by._index, by._version};
        e.Damage = Lockstep::FP::_1;
        controller.GetRunner()->Events().Notify(Lockstep::EventOnHeroTakeDamage::kId, e);
    };
    PlayerMapMarker& dealer = *match->Hud()->MarkerOf(enemies[0]);
    PlayerMapMarker& taker = *match->Hud()->MarkerOf(enemies[1]);
    ASSERT_FALSE(dealer.IsShown());
    ASSERT_FALSE(taker.IsShown());
    hit(mine, enemies[0]);  // the enemy deals
    Play(1.0 / 60.0);
    EXPECT_EQ(dealer.IsShown(), star) << "the enemy who dealt the blow";
    EXPECT_FALSE(taker.IsShown());
    hit(enemies[1], star ? mates[0] : mine);  // the teammate (or the local hero) deals, the other enemy takes
    Play(1.0 / 60.0);
    if (star) {
        EXPECT_EQ(match->Hud()->MarkerOf(mates[0])->State(), RadarState::ALLY_DEAL_OR_TAKEN_DAMGE)
            << "the teammate who dealt the blow";
    }
    EXPECT_EQ(taker.IsShown(), star) << "the enemy who took it";
}

INSTANTIATE_TEST_SUITE_P(StarAndKing, RadarBlowTest,
                         ::testing::Values(Lockstep::InGameMode::TEAM_COLLECT_STAR, Lockstep::InGameMode::KING));

// Boxes and bombs carry their health bars in every survival mode.
// The health pick-ups on the map and the big boxes, counted from the frame as the HUD should see them.
size_t CountOnRadar(Lockstep::Frame& frame, NewMapMarkerType type) {
    size_t count = 0;
    if (type == NewMapMarkerType::BIG_BOX) {
        for (auto it = frame.GetAllBoxItems(false); it.Next();)
            if (dynamic_cast<const Lockstep::BigBoxItemData*>(frame.FindAsset(it.Current->Fields._BoxItemData)) &&
                !it.Current->Fields.isDestroy)
                ++count;
        return count;
    }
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

TEST_F(MatchHudTest, TheRadarMarksEveryHealthPickUpAndEachHerosArrowPointsWhereItFaces) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    Play(16.0);
    ASSERT_EQ(match->Controller().MatchState(), Lockstep::GameState::PLAYING);
    Lockstep::Frame& frame = *match->Controller().CurrentFrame();
    const size_t pickUps = CountOnRadar(frame, NewMapMarkerType::HP);
    ASSERT_GT(pickUps, 0u) << "the star map has health pick-ups";
    const std::vector<const NewMapMarker*> shown = match->Hud()->FixedMarkers(NewMapMarkerType::HP);
    EXPECT_EQ(shown.size(), pickUps);
    const float rim = match->Hud()->Minimap().Radius_Detect() * match->Hud()->Minimap().PercentMap();
    for (const NewMapMarker* marker : shown) EXPECT_LE(glm::length(marker->Position()), rim + 0.01f);
    EXPECT_TRUE(match->Hud()->FixedMarkers(NewMapMarkerType::BIG_BOX).empty()) << "no big box in team star";

    int checked = 0;
    for (const auto& [ref, view] : match->Controller().characterViewDictionary) {
        const PlayerMapMarker* marker = match->Hud()->MarkerOf(ref);
        if (!view || !marker) continue;
        const glm::vec3 forward = view->Owner().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        // Up the radar is north at 0 degrees, counter-clockwise; east lies to the right.
        const float expected = glm::degrees(std::atan2(-forward.x, forward.z));
        EXPECT_NEAR(std::remainder(marker->FacingDegrees() - expected, 360.0f), 0.0f, 0.5f);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// The red side of team star sees its picture mirrored left to right, and its radar with it: a pick-up that
// lies left of the hero on screen lies left of it on the radar, and one above it on screen is above it there.
class RadarSideTest : public MatchHudTest, public ::testing::WithParamInterface<Lockstep::TeamId> {};

TEST_P(RadarSideTest, TheRadarIsMirroredAsThePictureIs) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR, GetParam());
    Play(16.0);
    ASSERT_EQ(match->Controller().MatchState(), Lockstep::GameState::PLAYING);
    EXPECT_EQ(match->Hud()->Minimap().Flip(), match->Camera().reverseCamera);
    const Engine::Camera& camera = match->Camera().camera;
    const glm::ivec2 screen = display.GetDevice().Size();
    const Lockstep::Hero* local = HeroOf(*match, match->Controller().localPlayer->entityRef);
    ASSERT_NE(local, nullptr);
    const glm::vec3 hero{local->Transform2D.Position.X.AsFloat(), 0.0f, local->Transform2D.Position.Y.AsFloat()};
    int checked = 0;
    for (const NewMapMarker* marker : match->Hud()->FixedMarkers(NewMapMarkerType::HP)) {
        const glm::vec2 at = marker->FixedPos();
        const glm::vec2 onScreen =
            camera.WorldToScreen({at.x, 0.0f, at.y}, screen) - camera.WorldToScreen(hero, screen);
        const glm::vec2 onRadar = marker->Position();
        // Only a clear offset has a side.
        if (std::abs(at.x - hero.x) > 1.0f) {
            EXPECT_EQ(onScreen.x > 0.0f, onRadar.x > 0.0f) << "left and right";
            ++checked;
        }
        if (std::abs(at.y - hero.z) > 1.0f) {
            EXPECT_EQ(onScreen.y > 0.0f, onRadar.y > 0.0f) << "up and down";
        }
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(BothSides, RadarSideTest, ::testing::Values(Lockstep::TeamId::BLUE, Lockstep::TeamId::RED));

class SurvivalHudTest : public MatchHudTest, public ::testing::WithParamInterface<Lockstep::InGameMode> {};

TEST_P(SurvivalHudTest, TheSurvivalHudCountsHeroesLeftAndBarsTheObjectsThatCanBeHit) {
    auto match = Start(GetParam());
    Play(14.0);
    ASSERT_EQ(match->Controller().MatchState(), Lockstep::GameState::PLAYING);
    SurvivalGUI* survival = match->Hud()->Survival();
    ASSERT_NE(survival, nullptr);
    EXPECT_EQ(match->Hud()->ScoreBoard(), nullptr) << "survival has no top scoreboard";
    Lockstep::Frame& frame = *match->Controller().CurrentFrame();
    const bool solo = GetParam() == Lockstep::InGameMode::SOLO_SURVIVAL;
    EXPECT_EQ(survival->TeamLeftTitle(), env.text(solo ? "SURVIVAL_HR" : "SURVIVAL_TL").value());
    EXPECT_EQ(survival->TeamLeftCount(), std::to_string(frame.Global().SurvivalGameController.TeamLeftInMaps));
    // A bar shows only over a box near the camera that can be hit (a small one, or a big one once open) and
    // over a bomb on the move, with the health the frame holds.
    int hittable = 0;
    for (const auto& [ref, view] : match->World().Listener().BoxItemEntityRefDictionary) {
        const std::optional<BoxState> box = ReadBoxState(frame, ref);
        if (!view || !box || view->isCulled || view->wasDestroy) continue;
        const bool open = !view->IsBig() || box->currentTimeDelay <= 0.1f;
        EXPECT_EQ(view->HpGUI() != nullptr, open && box->health.CurrentHealth > Lockstep::FP::_0);
        hittable += view->HpGUI() ? 1 : 0;
    }
    for (const auto& [ref, view] : match->World().Listener().BoomEntityRefDictionary) {
        if (!view) continue;
        EXPECT_EQ(view->HpGUI() != nullptr, view->currentState == 2) << "a bomb is barred as it walks";
        hittable += view->HpGUI() ? 1 : 0;
    }
    ASSERT_GT(hittable, 0) << "boxes stand near the start";
    EXPECT_EQ(match->Hud()->ObjectBars().size(), static_cast<size_t>(hittable));
    // Each bar sits on its object's screen point, as the camera sees it now, unless that would put it under a
    // panel: then it is held clear, straight below or above or just beside the panel, as a hero's bars are.
    GamePlayGUI& gui = match->Hud()->Gui();
    const Engine::Rect contain = gui.PlayerGuiContainObject().Require<Engine::UiNode>().CanvasRect();
    const float perUnit = canvas->Metrics().pixelsPerUnit;
    auto underAPanel = [&](const InteractiveHpGUI& bar) {
        const Engine::UiNode& node = bar.Owner().Require<Engine::UiNode>();
        const glm::vec2 at = node.position;
        for (const Engine::Rect& panel : gui.KeepOut()) {
            const float left = panel.x - contain.x, top = panel.y - contain.y;
            if (at.x + node.size.x / 2 > left && at.x - node.size.x / 2 < left + panel.width && at.y > top &&
                at.y - node.size.y < top + panel.height)
                return true;
        }
        return false;
    };
    for (const InteractiveHpGUI* bar : match->Hud()->ObjectBars()) {
        EXPECT_NE(bar->ShownHealth(), "0");
        EXPECT_NE(bar->ShownHealth(), " ");
        EXPECT_TRUE(bar->Owner().ActiveInHierarchy());
        const glm::vec2 pixel = match->Camera().camera.WorldToScreen(bar->GetCurrentPos(), display.GetDevice().Size());
        const glm::vec2 at = bar->Owner().Require<Engine::UiNode>().position;
        if (at.x < -1000.0f) {
            // Put off the screen whole: only a bar whose object's point is off the screen goes.
            const glm::vec2 screen = display.GetDevice().Size();
            EXPECT_TRUE(pixel.x < 0 || pixel.y < 0 || pixel.x > screen.x || pixel.y > screen.y)
                << pixel.x << ", " << pixel.y;
            continue;
        }
        // Placed on a whole pixel, in its own column or in one just beside a panel.
        const float width = bar->Owner().Require<Engine::UiNode>().size.x;
        const bool beside = std::ranges::any_of(gui.KeepOut(), [&](const Engine::Rect& panel) {
            const float left = panel.x - contain.x - 4.0f - width / 2, right = left + panel.width + 8.0f + width;
            return std::abs(at.x - left) < 0.01f || std::abs(at.x - right) < 0.01f;
        });
        if (!beside) {
            EXPECT_NEAR(at.x, pixel.x / perUnit - contain.x, 1.0f / perUnit);
        }
        EXPECT_FALSE(underAPanel(*bar));
        for (const auto& [heroRef, view] : match->Controller().characterViewDictionary) {
            if (const MyPlayerGUI* overhead = match->Hud()->OverheadOf(heroRef)) {
                EXPECT_LT(bar->Owner().SiblingIndex(), overhead->Owner().SiblingIndex())
                    << "an object's bar is drawn behind the heroes' bars";
            }
        }
    }
    // A box whose point lands in the middle of the radar has its bar held below the radar.
    InteractiveSurvivalEntity* barred = nullptr;
    for (const auto& [ref, view] : match->World().Listener().BoxItemEntityRefDictionary)
        if (view && view->HpGUI()) barred = view.Get();
    ASSERT_NE(barred, nullptr);
    const Engine::Object* radarPanel = match->Hud()->Minimap().Owner().Find("rectTransform");
    ASSERT_NE(radarPanel, nullptr);
    const Engine::Rect radar = radarPanel->Require<Engine::UiNode>().CanvasRect();
    const glm::vec2 middle = glm::vec2{radar.x + radar.width / 2, radar.y + radar.height / 2} * perUnit;
    const glm::vec3 ground = match->Camera().camera.ScreenToGround(middle, display.GetDevice().Size(), barred->YPos);
    barred->Owner().SetPosition({ground.x, barred->Owner().Position().y, ground.z});
    Play(1.0 / 60.0);
    const InteractiveHpGUI* held = barred->HpGUI();
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(underAPanel(*held));
    EXPECT_GE(held->Owner().Require<Engine::UiNode>().position.y, radar.y + radar.height - contain.y)
        << "held below the radar";
    EXPECT_FALSE(survival->SafezoneCountdown().empty());
    EXPECT_EQ(match->Hud()->FixedMarkers(NewMapMarkerType::BIG_BOX).size(),
              CountOnRadar(frame, NewMapMarkerType::BIG_BOX));
    EXPECT_EQ(match->Hud()->FixedMarkers(NewMapMarkerType::HP).size(), CountOnRadar(frame, NewMapMarkerType::HP));
}

// A big box's radar marker beats once a second, up to 1.7 times its size and back.
TEST_F(MatchHudTest, ABigBoxsRadarMarkerBeatsOnceASecond) {
    auto match = Start(Lockstep::InGameMode::SOLO_SURVIVAL);
    Play(14.0);
    ASSERT_EQ(match->Controller().MatchState(), Lockstep::GameState::PLAYING);
    // The first big box would come 45 s into play; the local run brings it now.
    Lockstep::Frame& frame = *match->Controller().CurrentFrame();
    frame.Global().SurvivalGameController.currentTimeBigBoxCountDown = Lockstep::FP::_0;
    Play(0.5);
    const std::vector<const NewMapMarker*> bigBoxes = match->Hud()->FixedMarkers(NewMapMarkerType::BIG_BOX);
    ASSERT_FALSE(bigBoxes.empty());
    const auto* node = bigBoxes.front()->Owner().Get<Engine::UiNode>();
    ASSERT_NE(node, nullptr);
    float biggest = 0.0f, smallest = 2.0f;
    for (int i = 0; i < 60; ++i) {
        Play(1.0 / 30.0);
        biggest = std::max(biggest, node->scale.x);
        smallest = std::min(smallest, node->scale.x);
    }
    EXPECT_GT(biggest, 1.5f);
    EXPECT_LT(smallest, 1.1f);
    EXPECT_LE(biggest, 1.7f + 1e-4f);
}

// The crown panel shows its wearer's avatar beside the name, and none for a wearer without one.
TEST_F(MatchHudTest, TheCrownPanelShowsItsWearersAvatar) {
    auto match = Start(Lockstep::InGameMode::KING);
    Play(14.0);
    GameScoreBoard& board = *match->Hud()->ScoreBoard();
    const std::string fox =
        AvatarConfigs::FromJson(bundles.Read("tables/cosmetics.json")).GetAvatarSpriteById(1).value();
    board.DoTakeSupperStar({.playerID = 2, .name = "Brn", .avatar = fox}, false);
    EXPECT_EQ(board.CrownHolderShown(), "Brn");
    EXPECT_TRUE(board.CrownHolderAvatarShown());
    board.DoDropSupperStar();
    board.DoTakeSupperStar({.playerID = 3, .name = "Cy", .avatar = ""}, false);
    EXPECT_FALSE(board.CrownHolderAvatarShown()) << "no picture is left over from the wearer before";
}

// The local hero's blows on a box fly their damage off its bar, nobody else's do; a broken box's bar goes
// at once, though the broken box stays in the frame a while as rubble.
TEST_F(MatchHudTest, ABoxBarFliesTheLocalHerosDamageAndGoesWhenTheBoxBreaks) {
    auto match = Start(Lockstep::InGameMode::SOLO_SURVIVAL);
    Play(14.0);
    NewGameController& controller = match->Controller();
    BoxCullableEntity* box = nullptr;
    for (const auto& [ref, view] : match->World().Listener().BoxItemEntityRefDictionary)
        if (view && view->HpGUI()) box = &*view;
    ASSERT_NE(box, nullptr);
    Lockstep::EntityRef other{};
    for (Lockstep::EntityRef ref : controller.characterViewKeys)
        if (ref != controller.localPlayer->entityRef) other = ref;
    auto hit = [&](Lockstep::EntityRef dealer, int damage) {
        Lockstep::EventOnBoxItemTakeDamage e;
        e.entityRef = {box->entityRef._index, box->entityRef._version};
        e.Damage = Lockstep::FP::FromInt(damage);
        e.entityDealDmg = dealer;
        controller.GetRunner()->Events().Notify(Lockstep::EventOnBoxItemTakeDamage::kId, e);
    };
    hit(other, 40);
    EXPECT_TRUE(box->HpGUI()->FlyingTextsShown().empty()) << "another hero's blow flies nothing";
    hit(controller.localPlayer->entityRef, 120);
    EXPECT_EQ(box->HpGUI()->FlyingTextsShown(), std::vector<std::string>{"120"});
    const size_t bars = match->Hud()->ObjectBars().size();
    Lockstep::EventOnDestroyBox broken;
    broken.entityRef = {box->entityRef._index, box->entityRef._version};
    controller.GetRunner()->Events().Notify(Lockstep::EventOnDestroyBox::kId, broken);
    EXPECT_EQ(box->HpGUI(), nullptr);
    EXPECT_EQ(match->Hud()->ObjectBars().size(), bars - 1);
    Play(0.5);
    EXPECT_EQ(box->HpGUI(), nullptr) << "the rubble gets no bar back";
}

// A fallen survivor who leaves by the death panel's exit ends the match for themselves: the end effect plays
// once, and the simulation's own end later does not play it again.
TEST_F(MatchHudTest, TheDeathPanelsExitEndsTheMatchForTheFallenPlayerWithOneEndEffect) {
    auto match = Start(Lockstep::InGameMode::SOLO_SURVIVAL);
    Play(14.0);
    NewGameController& controller = match->Controller();
    ASSERT_EQ(controller.MatchState(), Lockstep::GameState::PLAYING);
    int effects = 0, overs = 0;
    controller.OnEffectEndGame.Connect(controller, [&effects] { ++effects; });
    controller.OnGameOver.Connect(controller, [&overs] { ++overs; });
    SurvivalGUI& survival = *match->Hud()->Survival();
    survival.SetShowDeathPanel(true);
    survival.OnClickBtnExitHandler();
    EXPECT_TRUE(survival.ExitPressed());
    EXPECT_FALSE(survival.DeathPanelShown());
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(overs, 1) << "the match's end runs for the player who left";
    EXPECT_EQ(controller.gameState, Lockstep::GameState::GameOver);
    survival.OnClickBtnExitHandler();
    controller.gameLogic->OnChangeGameState(Lockstep::GameState::GameOver);  // the simulation ends later
    EXPECT_EQ(effects, 1) << "the end effect plays once";
    EXPECT_EQ(overs, 1);
    Play(GameOverManager::kEndEffectSeconds + 0.5);
    EXPECT_FALSE(match->Hud()->Gui().Owner().ActiveSelf()) << "the fight's HUD makes way for the result";
}

// A survivor knocked out in third place or worse is offered the death panel's way out, and the controls go
// dark under it. A duo survivor downed while the teammate stands has no place yet (the teammate may still
// bring them back) and is not: the controls stay.
class DeathPlaceTest : public MatchHudTest, public ::testing::WithParamInterface<Lockstep::InGameMode> {};

TEST_P(DeathPlaceTest, TheDeathPanelShowsOnlyForAPlaceWorseThanSecondAndTakesTheControls) {
    auto match = Start(GetParam());
    GameTest::MatchControls controls(scene, display, bundles, *match);
    Play(14.0);
    ASSERT_EQ(match->Controller().MatchState(), Lockstep::GameState::PLAYING);
    ASSERT_TRUE(controls.Panel().IsShown());
    const Lockstep::EntityRef me = match->Controller().localPlayer->entityRef;
    KnockOut(*match, me);
    Play(0.2);
    const Lockstep::Hero& hero = *HeroOf(*match, me);
    ASSERT_TRUE(hero.HeroStats.IsDie);
    const bool solo = GetParam() == Lockstep::InGameMode::SOLO_SURVIVAL;
    EXPECT_EQ(hero.SurvivalInfor.CurrentPlace >= 3, solo) << "solo: one of many; duo: no place yet";
    EXPECT_EQ(match->Hud()->Survival()->DeathPanelShown(), solo);
    EXPECT_EQ(controls.Panel().IsShown(), !solo);
    if (solo) return;
    // The teammate falls too: the team is out, and its place is the downed hero's.
    for (const auto& [ref, view] : match->Controller().characterViewDictionary)
        if (view && !view->IsMainPlayer && view->isTeamWithMain) KnockOut(*match, ref);
    Play(0.2);
    ASSERT_GE(HeroOf(*match, me)->SurvivalInfor.CurrentPlace, 3);
    EXPECT_TRUE(match->Hud()->Survival()->DeathPanelShown());
    EXPECT_FALSE(controls.Panel().IsShown());
}

INSTANTIATE_TEST_SUITE_P(SoloAndDuo, DeathPlaceTest,
                         ::testing::Values(Lockstep::InGameMode::SOLO_SURVIVAL, Lockstep::InGameMode::DUAL_SURVIVAL));

// The move stick's base is kept clear of the bars like the buttons, where it rests and where the thumb has
// made it jump.
TEST_F(MatchHudTest, TheBarsKeepOutFromUnderTheMoveStickWhereverTheThumbPutsIt) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    GameTest::MatchControls controls(scene, display, bundles, *match);
    Play(14.0);
    const Engine::Object* base = controls.Panel().Owner().Find("move/base");
    ASSERT_NE(base, nullptr);
    auto keptClear = [&] {
        const Engine::Rect stick = base->Require<Engine::UiNode>().ShownRect();
        return std::ranges::any_of(match->Hud()->Gui().KeepOut(), [&](const Engine::Rect& r) {
            return r.x == stick.x && r.y == stick.y && r.width == stick.width && r.height == stick.height;
        });
    };
    EXPECT_TRUE(keptClear()) << "at rest";
    const glm::vec2 rest = base->Require<Engine::UiNode>().ShownRect().Centre();
    const float perUnit = controls.Canvas().Metrics().pixelsPerUnit;
    const glm::vec2 thumb = (rest + glm::vec2{300.0f, -120.0f}) * perUnit;
    display.input.Emit({.kind = Engine::InputKind::PointerMove, .pointer = 5, .position = thumb});
    display.input.Emit({.kind = Engine::InputKind::PointerDown, .pointer = 5, .position = thumb});
    Play(1.0 / 30.0);
    ASSERT_GT(glm::distance(base->Require<Engine::UiNode>().ShownRect().Centre(), rest), 100.0f) << "jumped";
    EXPECT_TRUE(keptClear()) << "under the thumb";
    display.input.Emit({.kind = Engine::InputKind::PointerUp, .pointer = 5, .position = thumb});
}

// The controls gone dark under the death panel take no touch: all of its exit button is the exit's to press, at
// a phone's 16:9 and a tablet's 4:3, and the talk buttons that were under the thumb are not pressed.
class DeathPanelExitTest : public MatchHudTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    DeathPanelExitTest() : MatchHudTest(GetParam().x, GetParam().y) {}
};

TEST_P(DeathPanelExitTest, EveryTapOnTheExitReachesIt) {
    auto match = Start(Lockstep::InGameMode::SOLO_SURVIVAL);
    // The controls on the HUD's canvas and over it, as the game lays them.
    Engine::LayoutTypes types;
    Engine::AddStandardWidgets(types);
    AddControlsTypes(types);
    MyPlayerControl& panel =
        match->AttachControls(*canvas, Base::ParseJson(bundles.Read("ui/layouts/controls.json")), types, env);
    Play(14.0);
    ASSERT_TRUE(panel.IsShown());
    KnockOut(*match, match->Controller().localPlayer->entityRef);
    Play(0.2);
    ASSERT_TRUE(match->Hud()->Survival()->DeathPanelShown());
    ASSERT_FALSE(panel.IsShown());
    const Engine::Object* exit = match->Hud()->Survival()->Owner().Find("canvasGroupDeath/deathPanel/btnExit");
    ASSERT_NE(exit, nullptr);
    const Engine::Rect rect = exit->Require<Engine::UiNode>().CanvasRect();
    for (float u : {0.05f, 0.5f, 0.95f})
        for (float v : {0.05f, 0.5f, 0.95f}) {
            const Engine::UiHit hit = canvas->HitTest({rect.x + rect.width * u, rect.y + rect.height * v});
            EXPECT_TRUE(hit.handler && &hit.handler->Owner() == exit && hit.interactable) << u << ", " << v;
        }
    for (const char* talk : {"emoteOpener", "pings/row/attack"}) {
        const Engine::Object* button = panel.Owner().Find(talk);
        ASSERT_NE(button, nullptr) << talk;
        const Engine::Rect at = button->Require<Engine::UiNode>().CanvasRect();
        const Engine::UiHit hit = canvas->HitTest({at.x + at.width * 0.5f, at.y + at.height * 0.5f});
        EXPECT_FALSE(hit.handler && hit.handler->Owner().IsInSubtreeOf(panel.Owner())) << talk << " hidden and live";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DeathPanelExitTest, ::testing::Values(glm::ivec2{640, 360}, glm::ivec2{480, 360}),
                         [](const auto& shape) { return shape.param.x == 640 ? "16x9" : "4x3"; });

// A newcomer's first two battles show the help with the controls once play starts, for a few seconds; it
// takes no touches, and goes at once when the hero falls. A player with two battles behind it sees none.
TEST_F(MatchHudTest, ANewcomerSeesTheControlsHelpWhenPlayStartsAndItGoesByItselfOrWithTheHerosFall) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR, Lockstep::TeamId::BLUE, 1);
    BattleHelp* help = match->Hud()->Help();
    ASSERT_NE(help, nullptr);
    Play(5.0);
    EXPECT_FALSE(help->IsShown()) << "not before play";
    while (match->Controller().MatchState() != Lockstep::GameState::PLAYING) Play(0.1);
    Play(1.0);
    EXPECT_TRUE(help->IsShown());
    EXPECT_FALSE(help->Owner().Require<Engine::UiGroup>().blocksTouches);
    // While it shows, the bars over the fight keep clear of it as of the other panels.
    auto keptClear = [&] {
        const Engine::Rect panel = help->PanelRect();
        return std::ranges::any_of(match->Hud()->Gui().KeepOut(), [&](const Engine::Rect& r) {
            return r.x == panel.x && r.y == panel.y && r.width == panel.width && r.height == panel.height;
        });
    };
    EXPECT_TRUE(keptClear());
    Play(BattleHelp::kShowSeconds);
    EXPECT_FALSE(help->IsShown());
    EXPECT_FALSE(keptClear());
    help->Show();
    KnockOut(*match, match->Controller().localPlayer->entityRef);
    Play(0.2);
    EXPECT_FALSE(help->IsShown()) << "no help over a fallen hero";
    match.reset();
    EXPECT_EQ(Start(Lockstep::InGameMode::TEAM_COLLECT_STAR, Lockstep::TeamId::BLUE, Constant::BATTLE_NEED_HELP)
                  ->Hud()
                  ->Help(),
              nullptr);
}

// A survivor who comes back into the match after falling hears no death again: the late-join sync shows the
// death panel, takes the controls away and points the camera at a hero still standing.
TEST_F(MatchHudTest, ARejoinWhileOutOfASurvivalMatchWatchesAnotherHero) {
    auto match = Start(Lockstep::InGameMode::SOLO_SURVIVAL);
    Play(14.0);
    NewGameController& controller = match->Controller();
    ASSERT_EQ(controller.MatchState(), Lockstep::GameState::PLAYING);
    ASSERT_TRUE(controller.localPlayer);
    SurvivalGUI& survival = *match->Hud()->Survival();
    Lockstep::Frame& frame = *controller.CurrentFrame();
    // Standing, a late joiner keeps its controls, its own camera and no panel.
    controller.SyncStateWhenLate(frame);
    EXPECT_FALSE(survival.DeathPanelShown());
    const PlayerEntity* own = match->Camera().Follower();
    EXPECT_TRUE(!own || own == &*controller.localPlayer);
    HeroOf(*match, controller.localPlayer->entityRef)->HeroStats.IsDie = true;
    controller.SyncStateWhenLate(frame);
    EXPECT_TRUE(survival.DeathPanelShown());
    EXPECT_TRUE(controller.localPlayer->heroViewStats.IsDie);
    const PlayerEntity* watched = match->Camera().Follower();
    ASSERT_NE(watched, nullptr);
    EXPECT_NE(watched, &*controller.localPlayer);
    EXPECT_FALSE(watched->heroViewStats.IsDie);
}

INSTANTIATE_TEST_SUITE_P(EverySurvivalMode, SurvivalHudTest,
                         ::testing::Values(Lockstep::InGameMode::SOLO_SURVIVAL, Lockstep::InGameMode::DUAL_SURVIVAL,
                                           Lockstep::InGameMode::SQUAD_SURVIVAL),
                         [](const ::testing::TestParamInfo<Lockstep::InGameMode>& mode) {
                             switch (mode.param) {
                                 case Lockstep::InGameMode::SOLO_SURVIVAL:
                                     return std::string("Solo");
                                 case Lockstep::InGameMode::DUAL_SURVIVAL:
                                     return std::string("Duo");
                                 default:
                                     return std::string("Squad");
                             }
                         });

}  // namespace
}  // namespace Game

namespace Game {
namespace {

TEST_F(MatchHudTest, TheLinkReadoutCountsFromItsFirstReadingAndStartsAgainAfterADrop) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    LockstepNetworkStats& stats = match->Hud()->NetworkStats();
    Play(0.05);
    EXPECT_FALSE(stats.IsShown()) << "a match on local data has no link to show";

    std::optional<NetworkSample> sample = NetworkSample{.traffic = {.BytesIn = 5000, .BytesOut = 800}, .pingMs = 42};
    double now = 100.0;
    stats.Bind([&] { return sample; }, [&] { return now; }, match->Controller());
    stats.Step();
    EXPECT_TRUE(stats.IsShown());
    EXPECT_EQ(stats.In(), "0bytes/second") << "no time has passed: no rate yet";
    EXPECT_EQ(stats.Ping(), "42");
    now += 2.0;
    sample->traffic.BytesIn += 1000;
    sample->traffic.BytesOut += 301;
    stats.Step();
    EXPECT_EQ(stats.In(), "500bytes/second");
    EXPECT_EQ(stats.Out(), "150bytes/second");
    EXPECT_EQ(stats.TotalIn(), "1000");
    sample.reset();
    stats.Step();
    EXPECT_FALSE(stats.IsShown());
    sample = NetworkSample{.traffic = {.BytesIn = 9000, .BytesOut = 2000}, .pingMs = 50};
    now += 5.0;
    stats.Step();
    EXPECT_EQ(stats.In(), "0bytes/second") << "the link came back: its rate starts again";
    EXPECT_EQ(stats.TotalOut(), "0");
}

}  // namespace
}  // namespace Game
