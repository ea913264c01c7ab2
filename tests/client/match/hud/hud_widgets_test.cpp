/*
 * Drives single HUD widgets without a running match and reads back what they would show. Apart
 * from the first test, which needs no scene, the tests load a widget from its layout by name
 * through the HudLayoutTest fixture, feed it hand-made heroes, kills or timers, and query its
 * state. Time passes in two ways: widgets with Step or Sync are handed the seconds directly, while
 * what the scene itself runs needs a VirtualClock advanced before each FrameLoop frame. Waits are
 * stepped to just short of a limit and then slightly past it, so float rounding cannot decide the
 * result. Several tests reuse one widget for a second event, which shows whether anything of the
 * first was left behind.
 */
#include "tests/client/match/hud/hud_layout_world.h"

#include <gtest/gtest.h>

// The widgets' own rules are driven through a real match in the match_hud tests; what needs no match is here.
namespace Game {
namespace {

// The timer's fraction is cut off, not rounded, so 15.99 and 15.0 both give the board 15. The game
// time runs the other way: with 15 on the timer it reads 165, the two adding up to 180. A setting
// initiated as a tutorial answers -1 instead of a second, whatever time it is given.
TEST(HudGamePlaySetting, TheBoardGetsWholeSecondsRoundedDownAndNoneInTheTutorial) {
    GamePlaySetting setting;
    setting.Initiate(false, nullptr);
    setting.SetTimer(15.99f, Lockstep::GameState::PLAYING);
    EXPECT_EQ(setting.LastPassed(), 15);
    setting.SetTimer(15.0f, Lockstep::GameState::PLAYING);
    EXPECT_EQ(setting.LastPassed(), 15);
    EXPECT_FLOAT_EQ(setting.GameTime(), 165.0f);

    GamePlaySetting tutorial;
    tutorial.Initiate(true, nullptr);
    tutorial.SetTimer(12.0f, Lockstep::GameState::PLAYING);
    EXPECT_EQ(tutorial.LastPassed(), -1);
}

TEST_F(HudLayoutTest, TheRespawnCountdownCallsBackWithTwoSecondsLeftAndHidesAtZero) {
    SpawnGUI& spawn = Load<SpawnGUI>("spawn_gui");
    int called = 0;
    // The callback counts its calls instead of setting a flag, so a second call during the same
    // countdown would be noticed.
    spawn.ShowSpawnScreen(5.0f, [&] { ++called; });
    EXPECT_TRUE(spawn.IsShown());
    EXPECT_EQ(spawn.Shown(), "5");
    // 29 steps of 0.1 s take 2.9 s off the 5, leaving 2.1 s, still above the two-second mark.
    for (int i = 0; i < 29; ++i) spawn.Step(0.1f);
    EXPECT_EQ(called, 0);
    // 3.01 s have now passed and 1.99 s are left. The extra hundredth carries the countdown
    // clearly over the mark, where a plain 0.1 could stop a rounding error short of 2.
    spawn.Step(0.11f);
    EXPECT_EQ(called, 1) << "once 2 s are left";
    // Another 2.5 s run past zero, which must hide the screen without calling back again.
    for (int i = 0; i < 25; ++i) spawn.Step(0.1f);
    EXPECT_EQ(called, 1) << "only once";
    EXPECT_FALSE(spawn.IsShown());

    // 1.5 s is already under the two-second mark when the countdown starts, so there is no
    // crossing to wait for. The count going from 1 to 2 also shows that a new countdown may call
    // back although the last one already did.
    spawn.ShowSpawnScreen(1.5f, [&] { ++called; });
    spawn.Step(1.0f / 60.0f);
    EXPECT_EQ(called, 2) << "a short delay calls back in its first frame";
}

// Each number of the last seconds pops: it swells and settles, and its echo leaves it as it settles, grows
// on and fades. Before play the number pops without an echo.
TEST_F(HudLayoutTest, TheCountdownNumberPopsAndItsEchoGrowsAndFades) {
    GameScoreBoard& board = Load<GameScoreBoard>("game_score_board_star");
    board.Initiate(Lockstep::InGameMode::TEAM_COLLECT_STAR, false, {});
    board.UpdateTimer(12, Lockstep::GameState::PLAYING);
    EXPECT_FLOAT_EQ(board.EchoScale(), 0.0f) << "the echo waits for the swell";
    // Halfway through the swell the number is halfway from its normal size to the peak: from 1 to
    // 1.2 that is 1.1.
    board.Step(GameScoreBoard::kPopSwellSeconds / 2);
    EXPECT_NEAR(board.HighLightScale(), 1.1f, 1e-4f);
    board.Step(GameScoreBoard::kPopSwellSeconds / 2);
    EXPECT_NEAR(board.HighLightScale(), GameScoreBoard::kPopScale, 1e-4f);
    EXPECT_NEAR(board.EchoScale(), GameScoreBoard::kPopScale, 1e-4f) << "the echo leaves at the number's size";
    // The echo started at 1.2 when the swell ended; 0.15 s later it has grown by a quarter to 1.5
    // and is partly faded. The bounds on its alpha are strict, so neither an untouched nor a
    // vanished echo passes.
    board.Step(0.15f);
    EXPECT_NEAR(board.EchoScale(), 1.2f * 1.25f, 1e-4f);
    EXPECT_LT(board.EchoAlpha(), 1.0f);
    EXPECT_GT(board.EchoAlpha(), 0.0f);
    board.Step(0.2f);
    EXPECT_FLOAT_EQ(board.HighLightScale(), 1.0f) << "settled";
    EXPECT_FLOAT_EQ(board.EchoScale(), 0.0f) << "grown and gone";
    EXPECT_FLOAT_EQ(board.EchoAlpha(), 0.0f);

    // The next number pops again from the start.
    board.UpdateTimer(11, Lockstep::GameState::PLAYING);
    // The whole swell in one step reaches the same peak as the two half steps before, so the size
    // follows the time passed and not the number of frames.
    board.Step(GameScoreBoard::kPopSwellSeconds);
    EXPECT_NEAR(board.HighLightScale(), GameScoreBoard::kPopScale, 1e-4f);
}

// The crown panel names its wearer: one's own name on a chip of one's team colour, anyone else's on the
// laid-out chip, and the top row takes the crown colour only for someone else.
TEST_F(HudLayoutTest, TheCrownPanelNamesItsWearer) {
    GameScoreBoard& board = Load<GameScoreBoard>("game_score_board_king");
    const glm::vec4 mine{0.2f, 0.5f, 1.0f, 1.0f};
    const std::vector<ScoreBoardHero> heroes = {
        {.playerID = 1, .name = "Ada", .avatar = "", .stars = 3, .isMain = true, .teamColour = mine},
        {.playerID = 2, .name = "Brn", .avatar = "", .stars = 1, .teamColour = {1, 0, 0, 1}}};
    board.Initiate(Lockstep::InGameMode::KING, false, heroes);
    // Read before anyone takes the crown, as the colour the chip has to return to whenever the
    // wearer is someone else.
    const glm::vec4 laidOut = board.CrownHolderColour();
    // The second argument tells whether the wearer is one's own hero: false for Brn, true for Ada,
    // who is the entry marked isMain.
    board.DoTakeSupperStar(heroes[1], false);
    EXPECT_EQ(board.CrownHolderShown(), "Brn");
    EXPECT_FALSE(board.CrownHolderAvatarShown()) << "no avatar, no picture";
    EXPECT_EQ(board.CrownHolderColour(), laidOut);
    EXPECT_FALSE(board.TimerPanelShown());
    board.DoDropSupperStar();
    board.DoTakeSupperStar(heroes[0], true);
    EXPECT_EQ(board.CrownHolderShown(), "Ada");
    EXPECT_EQ(board.CrownHolderColour(), mine);
    board.DoDropSupperStar();
    // Brn takes the crown again after Ada to show that the chip's colour is put back for a new
    // wearer. A take that coloured the chip for one's own hero and otherwise left it alone would
    // still show Ada's colour here.
    board.DoTakeSupperStar(heroes[1], false);
    EXPECT_EQ(board.CrownHolderColour(), laidOut) << "one's own colour does not stay on the chip";
}

// A kill in the good-news column puts the killer's chip and name in its team colour (the king mode's others all
// in one colour) and leaves the victim as laid out; in the bad-news column only the victim's chip and name are
// coloured and the killer stays as laid out.
TEST_F(HudLayoutTest, OnlyTheGoodNewsColumnColoursTheKillerAndOnlyTheBadNewsOneTheVictim) {
    NotiItem& item = Load<NotiItem>("noti_item");
    // The colours as laid out have to be read before the first OnShow, since that call recolours
    // the item. They are the reference for each check that a side was left alone or put back.
    const glm::vec4 laidOut = item.KillerChipColour(), victimChip = item.VictimChipColour();
    const glm::vec4 killerName = item.KillerNameColour(), victimName = item.VictimNameColour();
    const glm::vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 1}, king{0, 1, 0, 1};
    // If the layout already used red or blue here, the checks below could not tell a coloured part
    // from an untouched one, so the test stops at once.
    ASSERT_NE(killerName, red);
    ASSERT_NE(victimName, blue);
    ASSERT_NE(victimChip, blue);
    NotifyInfo kill;
    kill.killer = {.name = "Ada", .avatar = "", .teamColour = red};
    kill.dier = {.name = "Brn", .avatar = "", .teamColour = blue};
    // The first flag picks the good-news column and the second the king mode, in which the last
    // argument replaces the killer's team colour. The same item is shown four times in a row, so
    // each call has to undo the colours of the one before as well as set its own.
    item.OnShow(kill, true, false, king);
    EXPECT_EQ(item.KillerChipColour(), red);
    EXPECT_EQ(item.KillerNameColour(), red);
    EXPECT_EQ(item.VictimNameColour(), victimName);
    EXPECT_EQ(item.VictimChipColour(), victimChip) << "the good news leaves the victim's chip as laid out";
    item.OnShow(kill, true, true, king);
    EXPECT_EQ(item.KillerChipColour(), king);
    EXPECT_EQ(item.KillerNameColour(), king);
    // The killer's chip and name were in the king colour a moment ago and must be back as laid
    // out, while the victim's take its team's blue.
    item.OnShow(kill, false, false, king);
    EXPECT_EQ(item.KillerChipColour(), laidOut);
    EXPECT_EQ(item.KillerNameColour(), killerName) << "the good news' colour does not stay on the name";
    EXPECT_EQ(item.VictimNameColour(), blue);
    EXPECT_EQ(item.VictimChipColour(), blue);
    EXPECT_EQ(item.ShownVictim(), "Brn");
    // Going back to good news checks the other direction: the blue that the bad news put on the
    // victim has to be gone.
    item.OnShow(kill, true, false, king);
    EXPECT_EQ(item.VictimNameColour(), victimName) << "nor the bad news' on the victim's";
    EXPECT_EQ(item.VictimChipColour(), victimChip);
}

// A box's or bomb's bar shows the health rounded up and follows its object's view, far away once the view is
// gone. A view that asks for its bar before the survival HUD is there gets it, with the health it asked
// with, as soon as the HUD comes.
TEST_F(HudLayoutTest, AnObjectBarWaitsForTheSurvivalHudAndFollowsItsView) {
    Engine::VirtualClock clock;
    Engine::FrameLoop loop{scene, clock};
    EnvirEventListener& listener = scene.Create("listener").Add<EnvirEventListener>();
    Engine::Object& bomb = scene.Create("bomb");
    BoomSurvivalEntity& view = bomb.Add<BoomSurvivalEntity>();
    bomb.SetPosition({4.0f, 0.0f, -2.0f});
    view.BindTo(listener);
    Lockstep::EntityHealthComponent health;
    // The raw value counts in 65536ths, which allows a health that is not whole. 12.2 tells
    // rounding up from rounding to nearest: the bar must show 13, not 12, while its fill uses the
    // unrounded health, 12.2 / 50 = 0.244.
    health.CurrentHealth = Lockstep::FP::FromRaw(static_cast<int64_t>(12.2 * 65536));
    health.MaxHealth = Lockstep::FP::FromInt(50);
    // The listener has no survival HUD yet, so the request gets no bar and logs a line. The health
    // passed here has to be kept by the view, because nothing passes it again later.
    view.SpawnGUi(health);
    EXPECT_EQ(view.HpGUI(), nullptr);
    EXPECT_EQ(listener.loggedLines, std::vector<std::string>{"Dont have gui yet"});

    SurvivalGUI& survival = Load<SurvivalGUI>("survival_gui");
    const std::string path = "ui/layouts/interactive_hp_gui.json";
    Engine::Object& bar = Engine::LoadLayout(scene, nullptr, Base::ParseJson(bundles.Read(path)), types, env, path);
    // The bar is switched off before it goes into the pool, so that it stays unseen until a view
    // is given it.
    bar.SetActive(false);
    Engine::Object& contain = scene.Create("contain");
    // The pool holds a single bar, for small bombs. Asking for a big box therefore yields null and
    // a logged line, and the bomb's view can only be given this one bar.
    survival.SetBarPool({{.type = InteractiveGUIType::SMALL_BOMB, .bar = &bar}}, contain, contain);
    EXPECT_EQ(survival.SpawnHpGUI(InteractiveGUIType::BIG_BOX), nullptr);
    EXPECT_EQ(survival.LoggedLines(), std::vector<std::string>{"missing config type BIG_BOX"});
    // Setting the HUD on the listener is all that is done here; SpawnGUi is not called again. The
    // bar must turn up by itself in the next frame.
    listener.survivalGui = &survival;
    clock.Advance(1.0 / 60.0);
    loop.RunFrame();
    ASSERT_NE(view.HpGUI(), nullptr);
    // The bar belongs to the pooled layout object and not to the bomb, so this reference can still
    // be read after the bomb is destroyed. The view cannot, as it goes with its object.
    const InteractiveHpGUI& shown = *view.HpGUI();
    EXPECT_EQ(shown.ShownHealth(), "13");
    EXPECT_NEAR(shown.Fill(), 0.244f, 1e-3f);
    EXPECT_EQ(shown.GetCurrentPos(), glm::vec3(4.0f, view.YPos, -2.0f));
    EXPECT_EQ(survival.Bars().size(), 1u);
    // The return of the bar is checked after one more frame. By then the HUD lists no bar, the
    // returned one stands at kGonePosition, and the next request for a small bomb gets the very
    // same object.
    scene.Destroy(bomb);
    clock.Advance(1.0 / 60.0);
    loop.RunFrame();
    EXPECT_TRUE(survival.Bars().empty()) << "the going view gives its bar back";
    EXPECT_EQ(shown.GetCurrentPos(), InteractiveHpGUI::kGonePosition);
    EXPECT_EQ(survival.SpawnHpGUI(InteractiveGUIType::SMALL_BOMB), &shown) << "to be handed out again";
}

// The super star's icon under the star mode's timer waits unseen until the super star comes down, then
// drops in from twice its size.
TEST_F(HudLayoutTest, TheSuperStarIconPopsInWhenTheSuperStarComesDown) {
    GameScoreBoard& board = Load<GameScoreBoard>("game_score_board_star");
    EXPECT_FALSE(board.SuperStarIconShown());
    board.ActiveSuperStarIcon();
    EXPECT_TRUE(board.SuperStarIconShown());
    EXPECT_FLOAT_EQ(board.SuperStarIconScale(), GameScoreBoard::kSuperStarIconFrom);
    Engine::VirtualClock clock;
    Engine::FrameLoop loop{scene, clock};
    // 30 frames of 1/60 s make half a second, by which time the icon must have come down exactly
    // to its normal size.
    for (int i = 0; i < 30; ++i) {
        clock.Advance(1.0 / 60.0);
        loop.RunFrame();
    }
    EXPECT_FLOAT_EQ(board.SuperStarIconScale(), 1.0f);
    GameScoreBoard& king = Load<GameScoreBoard>("game_score_board_king");
    // The call has to be harmless on a board whose layout lacks the icon: nothing is shown and
    // nothing fails.
    king.ActiveSuperStarIcon();
    EXPECT_FALSE(king.SuperStarIconShown()) << "the king board has no such icon";
}

TEST_F(HudLayoutTest, TheTintTakesTheColourOfTheLargestRequestAndGoesWithTheLast) {
    GamePlayGUI& gui = Load<GamePlayGUI>("game_play_gui");
    // Requests are kept by type and each is withdrawn by a hide of its own type. With both DANGER
    // and KING asked for, KING is the one shown, and the tint is off once both have been taken
    // back.
    gui.ShowEffectScreen(ColorSreenType::DANGER);
    gui.ShowEffectScreen(ColorSreenType::KING);
    EXPECT_EQ(gui.Tint().Shown(), ColorSreenType::KING);
    gui.HideEffectScreen(ColorSreenType::KING);
    gui.HideEffectScreen(ColorSreenType::DANGER);
    EXPECT_FALSE(gui.Tint().IsShowing());
    EXPECT_EQ(gui.GetColorScreenEffect(ColorSreenType::NONE), glm::vec4(0.0f)) << "no colour: transparent black";
}

TEST_F(HudLayoutTest, TheSurvivalPanelsFollowTheZoneAndTheBigBox) {
    SurvivalGUI& survival = Load<SurvivalGUI>("survival_gui");
    // A key without a text falls back to the key itself. The expectations below use value(), which
    // throws for a missing text, so a lost entry fails the test instead of being compared with its
    // own key.
    survival.SetTexts([&](std::string_view key) { return env.text(key).value_or(std::string(key)); });
    survival.InitForSurvival(Lockstep::InGameMode::DUAL_SURVIVAL, 6);
    EXPECT_EQ(survival.TeamLeftTitle(), env.text("SURVIVAL_TL").value());
    // The flag tells whether a big box is on the map, and it alone decides here: the countdown is
    // hidden while it is true and comes back when it turns false, at whatever second the timer
    // stands.
    survival.UpdateTimerCDBigBox(false, 12);
    EXPECT_TRUE(survival.BigBoxCountdownShown());
    survival.UpdateTimerCDBigBox(true, 11);
    EXPECT_FALSE(survival.BigBoxCountdownShown()) << "hidden while a big box is on the map";
    survival.UpdateTimerCDBigBox(false, 30);
    EXPECT_TRUE(survival.BigBoxCountdownShown()) << "back once none is left";
    survival.EnableTimerShrinking(Lockstep::SurvivalUpdateSafezoneType::SHRINKING, true);
    EXPECT_EQ(survival.SafezoneTitle(), env.text("SURVIVAL_SKI").value());
    survival.SetShowDeathPanel(true);
    EXPECT_TRUE(survival.DeathPanelShown());
}

TEST_F(HudLayoutTest, TheOverheadBarFollowsHealthWithATrailAndWarnsOfDanger) {
    GamePlayGUI& gui = Load<GamePlayGUI>("game_play_gui");
    MyPlayerGUI& bar = Load<MyPlayerGUI>("my_player_gui");
    PlayerEntity& view = scene.Create("hero").Add<PlayerEntity>();
    Lockstep::Hero hero = HeroWithHealth(1000);
    // The game play GUI is handed in so that the bar can ask it for the danger tint; the tint
    // checks below read that GUI and not the bar.
    bar.Initiate(view, hero, OverheadSide::Mine, "<b>Ann</b>", false, &gui, sprites);
    EXPECT_EQ(bar.ShownName(), "<b>Ann</b>") << "a name is shown as written";
    EXPECT_EQ(bar.ShownHealth(), "1000");

    // 600 of 1000 sets the fill to 0.6 within the same Sync, but the trail must still be at 1.0
    // after that 0.1 s, marking what was just lost. The 3 s that follow are ample for it to catch
    // up.
    hero.EntityHealthComponent.CurrentHealth = Lockstep::FP::FromInt(600);
    bar.Sync(hero, 0.1f);
    EXPECT_EQ(bar.ShownHealth(), "600");
    EXPECT_FLOAT_EQ(bar.HealthFill(), 0.6f);
    EXPECT_FLOAT_EQ(bar.TrailFill(), 1.0f) << "the trail waits a moment where the bar was";
    for (int i = 0; i < 30; ++i) bar.Sync(hero, 0.1f);
    EXPECT_FLOAT_EQ(bar.TrailFill(), 0.6f) << "then it catches up";
    EXPECT_FALSE(gui.Tint().IsShowing());

    // Exactly 30 % is no danger; below it is.
    hero.EntityHealthComponent.CurrentHealth = Lockstep::FP::FromInt(300);
    bar.Sync(hero, 0.1f);
    EXPECT_FALSE(bar.IsShowDanger());
    // One point under 300 of 1000 is enough, as the comparison is strict. The tint is asked for in
    // the same Sync that finds the danger.
    hero.EntityHealthComponent.CurrentHealth = Lockstep::FP::FromInt(299);
    bar.Sync(hero, 0.1f);
    EXPECT_TRUE(bar.IsShowDanger());
    EXPECT_EQ(gui.Tint().Shown(), ColorSreenType::DANGER);
    hero.EntityHealthComponent.CurrentHealth = Lockstep::FP::FromInt(800);
    bar.Sync(hero, 0.1f);
    EXPECT_FALSE(gui.Tint().IsShowing()) << "healed, the tint it asked for goes";

    // With the super star the danger line is at half health.
    hero.HeroScore.isHoldingSuper = true;
    // 450 of 1000 lies between the two limits: above 30 %, so no danger for an ordinary hero, but
    // below the 50 % that counts while holding the super star.
    hero.EntityHealthComponent.CurrentHealth = Lockstep::FP::FromInt(450);
    bar.Sync(hero, 0.1f);
    EXPECT_TRUE(bar.IsShowDanger());
}

TEST_F(HudLayoutTest, StatusLinesWaitTheirTurnAndPlainNoticesAreDroppedWhileOneShows) {
    MyPlayerGUI& bar = Load<MyPlayerGUI>("my_player_gui");
    PlayerStatusUI& status = bar.MyStatus();
    // The flag says whether a line may wait. A plain notice, with false, shows at once if nothing
    // else does and is otherwise dropped; with true it is queued. Waiting counts the queued lines
    // without the one on show, hence 1 after all three calls.
    status.Setup("Skill is cooling down", false);
    EXPECT_TRUE(status.IsShowStatus());
    status.Setup("dropped", false);
    status.Setup("Bonus!", true);
    EXPECT_EQ(status.Waiting(), 1u);
    for (int i = 0; i < 34; ++i) status.Step(0.1f);
    EXPECT_EQ(status.Waiting(), 1u) << "a line lasts three and a half seconds";
    // 3.4 s plus 0.11 s pass the 3.5 s a line lasts. The queued line must start in this same step,
    // so the count falls to 0 while a status is still shown.
    status.Step(0.11f);
    EXPECT_EQ(status.Waiting(), 0u);
    EXPECT_TRUE(status.IsShowStatus()) << "the queued line follows without a gap";
    // 3.6 s outlast the second line as well, and with nothing queued the status goes.
    for (int i = 0; i < 36; ++i) status.Step(0.1f);
    EXPECT_FALSE(status.IsShowStatus());
}

TEST_F(HudLayoutTest, AnEmoteShowsForItsLengthAndOneTheTableLacksShowsNothing) {
    MyPlayerGUI& bar = Load<MyPlayerGUI>("my_player_gui");
    const AvatarConfigs table = AvatarConfigs::FromJson(bundles.Read("tables/cosmetics.json"));
    // Emote 12 is asked for twice, without and with the table, so the table alone makes the
    // difference. Emote 2 is refused although a table is set, because the table has no entry for
    // it.
    bar.OnShowEmoji(12, true);
    EXPECT_FALSE(bar.IsShowingEmoji()) << "without a table";
    bar.SetEmoteTable(&table.emoteAnimConfig);
    bar.OnShowEmoji(2, true);
    EXPECT_FALSE(bar.IsShowingEmoji()) << "not an emote of the table";
    bar.OnShowEmoji(12, true);
    EXPECT_TRUE(bar.IsShowingEmoji());
    EXPECT_TRUE(bar.EmoteClipPlaying()) << "the emote's clip plays in the bubble";
    EXPECT_TRUE(bar.EmoteBubbleMasks()) << "and the bubble cuts off what leaves it";
    PlayerEntity& view = scene.Create("hero").Add<PlayerEntity>();
    Lockstep::Hero hero = HeroWithHealth(100);
    bar.Initiate(view, hero, OverheadSide::Ally, "Bo", false, nullptr, sprites);
    // Shown afresh after Initiate, so its time runs from zero. The first 0.1 s of Sync puts the
    // bubble at that share of kEmoteGrowSeconds.
    bar.OnShowEmoji(12, true);
    bar.Sync(hero, 0.1f);
    EXPECT_NEAR(bar.EmoteScale(), 0.1f / MyPlayerGUI::kEmoteGrowSeconds, 1e-4f) << "the bubble pops up";
    // This brings the time to 2.0 s, when the emote must still be up; the 0.2 s after it take it
    // past its end at 2.2 s. The clip stops there, but the bubble stays until kEmoteShrinkSeconds
    // more have passed.
    for (int i = 0; i < 19; ++i) bar.Sync(hero, 0.1f);
    EXPECT_FLOAT_EQ(bar.EmoteScale(), 1.0f);
    EXPECT_TRUE(bar.IsShowingEmoji()) << "two plays of a second, and a little";
    bar.Sync(hero, 0.2f);
    EXPECT_FALSE(bar.IsShowingEmoji());
    EXPECT_FALSE(bar.EmoteClipPlaying());
    EXPECT_TRUE(bar.EmoteBubbleUp()) << "it shrinks away first";
    bar.Sync(hero, MyPlayerGUI::kEmoteShrinkSeconds);
    EXPECT_FALSE(bar.EmoteBubbleUp());
}

// Over one's own hero the magazine is cut into one segment a shot, each cut the match's line for the magazine's
// size; a magazine of one shot has no cut.
TEST_F(HudLayoutTest, TheMagazineIsCutIntoOneSegmentAShot) {
    PlayerEntity& view = scene.Create("hero").Add<PlayerEntity>();
    Lockstep::Hero hero = HeroWithHealth(100);
    // With one second a shot, the full reload time in seconds equals the number of shots: 3 s / 1
    // s makes 3 shots and so 2 cuts.
    hero.Weapon.WpTimeReloadForOneBullet = Lockstep::FP::FromInt(1);
    // The sizes go up, down and up again on one bar. After five shots the single-shot magazine has
    // to put all four cuts away, and the next has to bring one back.
    const struct { int shots, cuts; } cases[] = {{3, 2}, {5, 4}, {1, 0}, {2, 1}};
    MyPlayerGUI& bar = Load<MyPlayerGUI>("my_player_gui");
    sprites.sprLines = {"ui/icons/hud/star", "ui/icons/hud/magazine_cut", "ui/icons/hud/ammo"};
    for (const auto& c : cases) {
        hero.Weapon.WpTimeReload = Lockstep::FP::FromInt(c.shots);
        bar.Initiate(view, hero, OverheadSide::Mine, "Me", false, nullptr, sprites);
        EXPECT_EQ(bar.MagazineDividers(), c.cuts) << c.shots << " shots, reusing the cuts of the last magazine";
        if (c.cuts > 0) {
            EXPECT_EQ(bar.MagazineCutSprite(), sprites.GetLine(static_cast<std::size_t>(c.shots))) << c.shots;
        }
    }
}

// The bars take their colours from the match's sprite configuration: health by side, and the trail of recent
// damage by side.
TEST_F(HudLayoutTest, TheBarsAreColouredByTheMatchSpritesForEachSide) {
    PlayerEntity& view = scene.Create("hero").Add<PlayerEntity>();
    const Lockstep::Hero hero = HeroWithHealth(100);
    // All six colours differ, so a bar that took another side's colour, or swapped health and
    // trail, would fail.
    sprites.MineColor = {0.1f, 0.2f, 0.3f, 1.0f};
    sprites.TeamBlueColor = {0.2f, 0.3f, 0.4f, 1.0f};
    sprites.TeamRedColor = {0.3f, 0.4f, 0.5f, 1.0f};
    sprites.MainTempHeathColor = {0.4f, 0.5f, 0.6f, 1.0f};
    sprites.AllyTempHeathColor = {0.5f, 0.6f, 0.7f, 1.0f};
    sprites.EnemyTempHeathColor = {0.6f, 0.7f, 0.8f, 1.0f};
    const struct {
        OverheadSide side;
        glm::vec4 health, trail;
    } cases[] = {{OverheadSide::Mine, sprites.MineColor, sprites.MainTempHeathColor},
                 {OverheadSide::Ally, sprites.TeamBlueColor, sprites.AllyTempHeathColor},
                 {OverheadSide::Enemy, sprites.TeamRedColor, sprites.EnemyTempHeathColor}};
    for (const auto& c : cases) {
        MyPlayerGUI& bar = Load<MyPlayerGUI>("my_player_gui");
        bar.Initiate(view, hero, c.side, "Someone", false, nullptr, sprites);
        EXPECT_EQ(bar.HealthColour(), c.health) << static_cast<int>(c.side);
        EXPECT_EQ(bar.TrailColour(), c.trail) << static_cast<int>(c.side);
    }
}

TEST_F(HudLayoutTest, AFixedMarkerIsClampedToTheRadarsRimAroundTheReference) {
    MapCanvasController& map = Load<MapCanvasController>("map_canvas");
    const std::string path = "ui/layouts/super_star_marker.json";
    Engine::Object& star = Engine::LoadLayout(scene, nullptr, Base::ParseJson(bundles.Read(path)), types, env, path);
    NewMapMarker& marker = map.SpawnFixedMarker(star, {10.0f, 0.0f});
    // The rim in map units is the detection radius times the map's scale. The marker lies ten
    // units from the reference, beyond that radius, so it is pulled in to the rim.
    const float rim = map.PercentMap() * map.Radius_Detect();
    marker.ClampFixedPosInRadarPos({0.0f, 0.0f}, 1.0f);
    EXPECT_NEAR(marker.Position().x, rim, 1e-3f) << "ten units east sits on the rim";
    // Seen from (9, 1) the marker at (10, 0) is one unit east and one south, near enough to be
    // left unclamped. Each axis is then one unit times the map's scale: x is negative because of
    // the -1 that mirrors the map, y positive.
    marker.ClampFixedPosInRadarPos({9.0f, 1.0f}, -1.0f);
    EXPECT_NEAR(marker.Position().x, -map.PercentMap(), 1e-3f) << "mirrored, east is on the left";
    EXPECT_NEAR(marker.Position().y, map.PercentMap(), 1e-3f) << "a point south of the reference is below it";
}

// A hit flashes the bar: over others it strikes at once and fades; over one's own hero it comes up, the bar
// punches out as it peaks, then both go back.
TEST_F(HudLayoutTest, AHitFlashesTheBarAndOverOnesOwnHeroPunchesIt) {
    Lockstep::Hero hero = HeroWithHealth(100);
    auto [mine, enemy] = MineAndEnemy(hero);
    EXPECT_EQ(mine.HitFlashAlpha(), 0.0f);

    // The flag is false, which keeps numbers from flying, yet the flash must come all the same.
    // Half of it is gone after 0.15 s, and 0.35 s in all is past its end.
    enemy.EffectTakeDamge(10, false);
    EXPECT_FLOAT_EQ(enemy.HitFlashAlpha(), 1.0f);
    enemy.Sync(hero, 0.15f);
    EXPECT_NEAR(enemy.HitFlashAlpha(), 0.5f, 1e-4f);
    enemy.Sync(hero, 0.2f);
    EXPECT_EQ(enemy.HitFlashAlpha(), 0.0f);
    EXPECT_EQ(enemy.InfoBarScale(), glm::vec3(1.0f)) << "only one's own bar punches";

    mine.EffectTakeDamge(10, false);
    // One's own flash starts from nothing, so 0.5 here is the way up, where the same value on the
    // enemy's bar was the way down.
    mine.Sync(hero, 0.15f);
    EXPECT_NEAR(mine.HitFlashAlpha(), 0.5f, 1e-4f) << "coming up";
    mine.Sync(hero, 0.22f);  // the flash is up; the punch has run most of its way out
    EXPECT_FLOAT_EQ(mine.HitFlashAlpha(), 1.0f);
    EXPECT_GT(mine.InfoBarScale().x, mine.InfoBarScale().y) << "wider than tall";
    EXPECT_GT(mine.InfoBarScale().y, 1.0f);
    // At 0.47 s the punch is over and the scale exactly 1 again, while the flash is still fading;
    // it ends later, within the next 0.3 s.
    mine.Sync(hero, 0.1f);
    EXPECT_EQ(mine.InfoBarScale(), glm::vec3(1.0f)) << "back in 0.05 s";
    EXPECT_LT(mine.HitFlashAlpha(), 1.0f);
    mine.Sync(hero, 0.3f);
    EXPECT_EQ(mine.HitFlashAlpha(), 0.0f);
}

// A shot leaves the magazine at once; with none left the aim greys, and the first shot the reload brings back
// gives the aim its colour again.
TEST_F(HudLayoutTest, FiringTheLastShotGreysTheAimUntilTheReloadBringsOneBack) {
    Lockstep::Hero hero = HeroWithHealth(100);
    hero.Weapon.WpTimeReload = Lockstep::FP::FromInt(3);
    hero.Weapon.WpTimeReloadForOneBullet = Lockstep::FP::FromInt(1);
    hero.Weapon.CurrentTimeReload = Lockstep::FP::FromInt(3);
    PlayerEntity& view = scene.Create("hero").Add<PlayerEntity>();
    MyPlayerGUI& mine = Load<MyPlayerGUI>("my_player_gui");
    mine.Initiate(view, hero, OverheadSide::Mine, "Me", false, nullptr, sprites);
    RankSkillTank aim;
    // The first colour is the aim's own and the second the grey it takes when no shot is left.
    aim.Initiate({1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {});
    mine.SetAimIndicator(&aim);
    ASSERT_EQ(mine.CurMag(), 3);
    // Firing lowers the bar's own count at once, with no Sync in between; the hero's reload time
    // still stands at 3 s during these calls.
    mine.OnFireGUI();
    mine.OnFireGUI();
    EXPECT_EQ(mine.CurMag(), 1);
    EXPECT_TRUE(aim.IsEnabledColour()) << "a shot is left";
    mine.OnFireGUI();
    EXPECT_EQ(mine.CurMag(), 0);
    EXPECT_FALSE(aim.IsEnabledColour());
    mine.OnFireGUI();
    EXPECT_EQ(mine.CurMag(), 0) << "no shot below an empty magazine";

    // Sync takes the count from the hero's reload time again, in whole shots: 0.5 s at 1 s a shot
    // is none, so the aim stays grey, and 1 s is one, which gives it its colour back.
    hero.Weapon.CurrentTimeReload = Lockstep::FP::_0_50;
    mine.Sync(hero, 0.1f);
    EXPECT_FALSE(aim.IsEnabledColour()) << "half a shot is none";
    hero.Weapon.CurrentTimeReload = Lockstep::FP::FromInt(1);
    mine.Sync(hero, 0.1f);
    EXPECT_EQ(mine.CurMag(), 1);
    EXPECT_TRUE(aim.IsEnabledColour());
}

// Boosts collected in one frame fly off one's own hero one at a time, 0.75 s apart, in the order they came.
TEST_F(HudLayoutTest, BoostTextsCollectedTogetherFlyOffOneAtATime) {
    const std::string path = "ui/layouts/text_fly_boost.json";
    Engine::Object& text = Engine::LoadLayout(scene, nullptr, Base::ParseJson(bundles.Read(path)), types, env, path);
    text.SetActive(false);
    Lockstep::Hero hero = HeroWithHealth(100);
    PlayerEntity& view = scene.Create("hero").Add<PlayerEntity>();
    MyPlayerGUI& mine = Load<MyPlayerGUI>("my_player_gui");
    mine.Initiate(view, hero, OverheadSide::Mine, "Me", false, nullptr, sprites);
    mine.SetBoostTextTemplate(text);
    // Collecting only queues the texts; the first one flies in the next Sync. Numbering them from
    // 1 to 5 makes their order visible.
    for (int i = 1; i <= 5; ++i) mine.EffectCollectBoost("DMG", "+ " + std::to_string(i) + " %");
    EXPECT_EQ(mine.BoostTextsWaiting(), 5);
    EXPECT_TRUE(mine.BoostTextsShown().empty());
    mine.Sync(hero, 0.05f);
    EXPECT_EQ(mine.BoostTextsShown(), (std::vector<std::string>{"DMG + 1 %"})) << "the first goes at once";
    float t = 0.05f;
    // The first text went at 0.05 s, so the others are due at about 0.8, 1.55, 2.3 and 3.05 s.
    // Just before 2.9 s four have gone and one waits; running on to 3.1 s releases the last.
    for (; t < 2.9f; t += 0.05f) mine.Sync(hero, 0.05f);
    EXPECT_EQ(mine.BoostTextsWaiting(), 1) << "one more each 0.75 s";
    for (; t < 3.1f; t += 0.05f) mine.Sync(hero, 0.05f);
    EXPECT_EQ(mine.BoostTextsWaiting(), 0);
    EXPECT_EQ(mine.BoostTextsShown().back(), "DMG + 5 %");
}

TEST_F(HudLayoutTest, SkillBarsStayTogetherInTheOrderTheSkillsBeganAndGoAtDeath) {
    using Lockstep::SkillType;
    MyPlayerGUI& bar = Load<MyPlayerGUI>("my_player_gui");
    // Lists the bars slot by slot, with 0 for a hidden one, so that a gap or a change of order
    // shows up. Inside this test the name hides the fixture's types, which other tests pass to
    // LoadLayout.
    auto types = [&] {
        std::vector<int> shown;
        for (const SkillActiveTimeUI& b : bar.SkillBars())
            shown.push_back(b.IsShown() ? static_cast<int>(b.Type()) : 0);
        return shown;
    };
    const auto shield = SkillType::SHIELD, laser = SkillType::LASER, flame = SkillType::FLAME_THROWER;
    const int s = static_cast<int>(shield), l = static_cast<int>(laser), f = static_cast<int>(flame);
    ASSERT_EQ(bar.SkillBars().size(), 3u);
    EXPECT_EQ(types(), (std::vector<int>{0, 0, 0})) << "no bar before a skill is in use";
    bar.UpdateSkillActiveTime(0.9f, shield);
    bar.UpdateSkillActiveTime(0.5f, laser);
    // The shield already has a bar, so this refreshes its time to 0.8 in the first slot and takes
    // no second one. That leaves the third slot for the flame thrower, and the skill after it
    // finds none free and is ignored.
    bar.UpdateSkillActiveTime(0.8f, shield);
    bar.UpdateSkillActiveTime(0.3f, flame);
    bar.UpdateSkillActiveTime(0.3f, SkillType::INVISIBLE);  // every bar is taken
    EXPECT_EQ(types(), (std::vector<int>{s, l, f}));
    EXPECT_FLOAT_EQ(bar.SkillBars()[0].CurTime(), 0.8f);

    // Taking out the middle bar must close the gap: the flame moves from the third slot to the
    // second and brings its 0.3 s along.
    bar.SkillActiveRemove(laser);
    EXPECT_EQ(types(), (std::vector<int>{s, f, 0}));
    EXPECT_FLOAT_EQ(bar.SkillBars()[1].CurTime(), 0.3f) << "the flame's bar moved up with its fill";
    bar.SkillActiveRemove(SkillType::GRAPE_SHOT);
    EXPECT_EQ(types(), (std::vector<int>{s, f, 0})) << "a skill with no bar changes nothing";
    bar.SkillActiveRemove(shield);
    EXPECT_EQ(types(), (std::vector<int>{f, 0, 0}));
    // The shield held the first slot before, but it now counts as newly begun and goes behind the
    // flame.
    bar.UpdateSkillActiveTime(1.0f, shield);
    EXPECT_EQ(types(), (std::vector<int>{f, s, 0}));
    bar.OnPlayerDie();
    EXPECT_EQ(types(), (std::vector<int>{0, 0, 0}));
}

// A knock-out takes the status off one's own hero with it: a hero stunned as it fell stands up again under its
// own name, in its own colour.
TEST_F(HudLayoutTest, OnesOwnHeroComesBackUnderItsOwnNameWhateverHeldItAsItFell) {
    Lockstep::Hero hero = HeroWithHealth(100);
    auto [mine, enemy] = MineAndEnemy(hero);
    // The stun is not lifted by a matching call with false before the hero falls, so the death and
    // respawn alone have to clear it.
    mine.UpdatePlayerStatusName(true, "STUN");
    ASSERT_TRUE(mine.ShowsStatusName());
    mine.OnPlayerDie();
    mine.OnPlayerRespawn();
    EXPECT_FALSE(mine.ShowsStatusName());
    EXPECT_EQ(mine.ShownName(), "Me");
    EXPECT_EQ(enemy.ShownName(), "Them");
}

TEST_F(HudLayoutTest, NumbersFlyOffOnlyWhereTheLocalHeroIsInTheFightAndLandForReuse) {
    Engine::VirtualClock clock;
    Engine::FrameLoop loop{scene, clock};
    Engine::Object& text = FlyingTextTemplate();
    Lockstep::Hero hero = HeroWithHealth(100);
    auto [mine, enemy] = MineAndEnemy(hero);
    mine.SetFlyingTextTemplate(text);
    enemy.SetFlyingTextTemplate(text);

    // The flag says whether the local hero has a part in the hit. Without it an enemy's damage
    // flies no number, and an enemy's heal flies none either; with it the number appears over the
    // enemy's bar.
    enemy.EffectTakeDamge(120, false);
    enemy.EffectHeal(40);
    EXPECT_TRUE(enemy.FlyingTextsShown().empty()) << "others' fights and heals fly nothing";
    enemy.EffectTakeDamge(120, true);
    mine.EffectTakeDamge(35, true);
    mine.EffectHeal(80);
    EXPECT_EQ(enemy.FlyingTextsShown(), (std::vector<std::string>{"120"}));
    EXPECT_EQ(mine.FlyingTextsShown(), (std::vector<std::string>{"35", "+80"}));
    // 90 frames of 1/60 s are 1.5 s, enough for every number to land and become free for reuse.
    for (int i = 0; i < 90; ++i) {
        clock.Advance(1.0 / 60.0);
        loop.RunFrame();
    }
    EXPECT_TRUE(mine.FlyingTextsShown().empty()) << "landed";
    mine.EffectTakeDamge(7, true);
    EXPECT_EQ(mine.FlyingTextsShown(), (std::vector<std::string>{"7"}));
    // The first two texts were in the air together, so two had to be made; the 7 takes one of
    // them. The count is for this bar alone and leaves out the text the enemy's bar made.
    EXPECT_EQ(mine.FlyingTextsMade(), 2) << "a landed text is used again";
}

TEST_F(HudLayoutTest, APingStandsInForATeammatesDotForItsTimeAndTheDotComesBackUnlessTheHeroDied) {
    Load<MapCanvasController>("map_canvas");
    const std::string path = "ui/layouts/player_map_marker.json";
    // Both modes run the same steps on a freshly loaded marker, because death during a ping is
    // handled differently in the star mode.
    for (const auto mode : {Lockstep::InGameMode::TEAM_COLLECT_STAR, Lockstep::InGameMode::KING}) {
        SCOPED_TRACE(static_cast<int>(mode));
        PlayerMapMarker& marker =
            Engine::LoadLayout(scene, nullptr, Base::ParseJson(bundles.Read(path)), types, env, path)
                .Require<PlayerMapMarker>();
        marker.SetUpPlayerControl(false, true, glm::vec4(1.0f), mode);
        marker.Active();
        ASSERT_TRUE(marker.IsShown());
        marker.ActivePing(PingType::DEF, true);
        EXPECT_TRUE(marker.IsPinging());
        EXPECT_FALSE(marker.IsShown()) << "the ping takes the dot's place";
        EXPECT_EQ(marker.PingIcon(), "ui/icons/pings/ping_2");
        const Engine::ThemeColor ally = env.theme.palette.ally;
        EXPECT_NEAR(marker.PingColour().b, ally.b / 255.0f, 1e-3f);
        EXPECT_NEAR(marker.PingColour().g, ally.g / 255.0f, 1e-3f);
        // 1.4 s are still short of the 1.5 s a ping lasts; the 0.11 s after that end it, and the
        // dot comes back in the same step.
        for (int i = 0; i < 14; ++i) marker.Step({0.0f, 0.0f}, 0.1f, false);
        EXPECT_TRUE(marker.IsPinging()) << "a ping lasts a second and a half";
        marker.Step({0.0f, 0.0f}, 0.11f, false);
        EXPECT_FALSE(marker.IsPinging());
        EXPECT_TRUE(marker.IsShown());

        // A teammate who dies during its ping is not shown again when the ping ends.
        marker.ActivePing(PingType::ATK, true);
        EXPECT_EQ(marker.PingIcon(), "ui/icons/pings/ping_1");
        marker.OnPlayerDie();
        // In the star mode death ends the ping at once; elsewhere it runs its time out.
        EXPECT_EQ(marker.IsPinging(), mode != Lockstep::InGameMode::TEAM_COLLECT_STAR);
        // 2 s are more than a ping lasts, so it is over in both modes. The dot must stay hidden,
        // since the hero is dead, until OnRespawn brings it back.
        for (int i = 0; i < 20; ++i) marker.Step({0.0f, 0.0f}, 0.1f, false);
        EXPECT_FALSE(marker.IsPinging());
        EXPECT_FALSE(marker.IsShown());
        marker.OnRespawn();
        EXPECT_TRUE(marker.IsShown());
    }
}

// A locked skill's line over one's own hero and the numbers that fly meanwhile keep apart, hits and heals alike.
TEST_F(HudLayoutTest, NumbersLandClearOfTheStatusLineOverOnesOwnHero) {
    Engine::Object& text = FlyingTextTemplate();
    Lockstep::Hero hero = HeroWithHealth(100);
    auto [mine, enemy] = MineAndEnemy(hero);
    mine.SetFlyingTextTemplate(text);
    EXPECT_FALSE(mine.MyStatus().Spot()) << "no line, no room taken";
    mine.MyStatus().Setup("Skill locked", true);
    // The room the line takes up is read before any number flies, and the landing places are
    // compared with it.
    const std::optional<TextSpot> line = mine.MyStatus().Spot();
    ASSERT_TRUE(line);
    // No time passes in this loop, so all six numbers are in the air together and each has to find
    // a place clear of the line.
    for (int i = 0; i < 3; ++i) {
        mine.EffectTakeDamge(35 + i, true);
        mine.EffectHeal(459);
    }
    const glm::vec2 own = TextEffectTakeDamage::kFootprint;
    const std::vector<glm::vec2> landings = mine.FlyingTextLandings();
    ASSERT_EQ(landings.size(), 6u);
    for (const glm::vec2 at : landings) {
        // Positions are centred across and start at one edge along y. Sideways two boxes are apart
        // once their centres lie half of both widths from each other: widths of 40 and 200 would
        // need 120. Along y one box has to end where the other begins or before. Being apart on
        // one axis is enough, and touching edges count as apart.
        const bool apartX = std::abs(at.x - line->at.x) >= (own.x + line->size.x) / 2.0f;
        const bool apartY = at.y + own.y <= line->at.y || line->at.y + line->size.y <= at.y;
        EXPECT_TRUE(apartX || apartY) << "a number lands on the line at " << at.x << ", " << at.y;
    }
}

}  // namespace
}  // namespace Game
