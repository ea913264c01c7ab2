#include "tests/client/match/hud/match_hud_world.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

namespace Game {
namespace {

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

// A HUD whose layout fails to load leaves no half-made HUD behind: the failure is told to whoever attached it, and
// the match is then taken down as one without a HUD.
TEST_F(MatchHudTest, AHudThatFailsToLoadIsNotTakenForOneThatDid) {
    MatchChoice choice;
    choice.mode = Lockstep::InGameMode::TEAM_COLLECT_STAR;
    choice.hero = Lockstep::HeroType::VIPER_0b;
    auto match = std::make_unique<MatchScene>(scene, display, bundles, choice, log);
    const Base::JsonValue broken = Base::ParseJson(R"({"component": "NoSuchPanel", "root": {"node": "gui"}})");
    EXPECT_ANY_THROW(match->AttachHud(interfaceRoot, env, bundles, &broken));
    EXPECT_EQ(match->Hud(), nullptr);
    Play(0.5);
    match.reset();
    Play(0.1);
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
    const Lockstep::EntityRef mine = controller.localPlayer->entityRef, enemy = AnEnemyOf(controller);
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

// A human's view learns its player id from the player's record, which online may reach the match after the
// bars were made: the counts the end of the match reads go by the id the view holds now.
TEST_F(MatchHudTest, TheKillFeedsCountsGoByThePlayerIdTheViewHoldsNow) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    Play(13.0);
    NewGameController& controller = match->Controller();
    const Lockstep::EntityRef mine = controller.localPlayer->entityRef, enemy = AnEnemyOf(controller);
    ASSERT_NE(enemy.Type(), Lockstep::EntityTypes::None);
    PlayerEntity& killer = *controller.characterViewDictionary[enemy];
    const uint8_t madeWith = killer.playerID;
    const uint8_t now = 7;
    ASSERT_NE(madeWith, now);
    for (Lockstep::EntityRef ref : controller.characterViewKeys)
        ASSERT_NE(controller.characterViewDictionary[ref]->playerID, now) << "the new id is nobody else's";
    killer.OnUpdatePlayerData(now);
    Lockstep::EventOnHeroDeath e;
    e.HeroRef = {mine._index, mine._version};
    e.KillerRef = {enemy._index, enemy._version};
    controller.GetRunner()->Events().Notify(Lockstep::EventOnHeroDeath::kId, e);
    Play(0.5);
    MatchHud& hud = *match->Hud();
    EXPECT_TRUE(hud.QuestOf(now).fisrtBlood);
    EXPECT_EQ(hud.StreakOf(now).MaxConsecutiveKill(), 1);
    EXPECT_FALSE(hud.QuestOf(madeWith).fisrtBlood) << "the old id is nobody's now";
    EXPECT_EQ(hud.StreakOf(madeWith).MaxConsecutiveKill(), 0);
}

// A teammate who leaves the match is told of in the good-news column, by name; nobody is told of an enemy's
// leaving, nor of one's own or of a slot the match does not hold.
TEST_F(MatchHudTest, ATeammateWhoLeavesIsToldOfByNameAndNobodyElse) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    Play(13.0);
    NewGameController& controller = match->Controller();
    std::optional<uint8_t> mate, enemy;
    for (Lockstep::EntityRef ref : controller.characterViewKeys) {
        const PlayerEntity& hero = *controller.characterViewDictionary[ref];
        if (hero.IsMainPlayer) continue;
        (hero.teamID == controller.localTeam ? mate : enemy) = hero.playerID;
    }
    ASSERT_TRUE(mate && enemy);
    MatchHud& hud = *match->Hud();
    EXPECT_FALSE(hud.OnPlayerLeft(*enemy));
    EXPECT_FALSE(hud.OnPlayerLeft(controller.localPlayer->playerID));
    EXPECT_FALSE(hud.OnPlayerLeft(200));
    EXPECT_TRUE(hud.OnPlayerLeft(*mate));
    Play(0.5);
    const std::vector<NotiItem*>& good = hud.Notices().Items(true);
    const auto told = std::ranges::find_if(
        good, [&](const NotiItem* item) { return item->ShownText() == env.text("MATE_LEFT").value(); });
    ASSERT_NE(told, good.end());
    EXPECT_FALSE((*told)->ShownKiller().empty()) << "the mate is named";
    EXPECT_NE((*told)->ShownKiller(), "You");
    for (const NotiItem* item : hud.Notices().Items(false))
        EXPECT_NE(item->ShownText(), env.text("MATE_LEFT").value()) << "no leaving in the bad-news column";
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
    EXPECT_EQ(stats.Ping(), "42 ms");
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

// Each shot counts for its player, the first one of a player too.
TEST_F(MatchHudTest, TheLinkReadoutCountsEachPlayersShots) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    LockstepNetworkStats& stats = match->Hud()->NetworkStats();
    stats.SetPlayerFireWeapon(3);
    stats.SetPlayerFireWeapon(5);
    stats.SetPlayerFireWeapon(3);
    EXPECT_EQ(stats.PlayerScore(), (std::map<uint8_t, int32_t>{{3, 2}, {5, 1}}));
}

// The HUD goes only at the end of the frame its match went in; until then its readout reads nothing of the match.
TEST_F(MatchHudTest, TheLinkReadoutOfAMatchThatWentReadsNothing) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    Play(0.5);
    LockstepNetworkStats& stats = match->Hud()->NetworkStats();
    match.reset();
    for (int i = 0; i < 3; ++i) stats.Step();
    EXPECT_FALSE(stats.IsShown());
    Play(0.05);
}

}  // namespace
}  // namespace Game
