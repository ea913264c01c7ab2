#include "tests/client/match/controls/controls_match_world.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

class BothSides : public ControlsMatchTest, public ::testing::WithParamInterface<Lockstep::TeamId> {};

// One thumb walks east on the move stick while the other drags the fire stick up the screen and lets go:
// the hero walks and the shot goes north of it, whichever side the player is on (the red side's picture is
// mirrored left to right, so east on its screen is west in the world).
TEST_P(BothSides, TwoFingersMoveAndAimAtOnce) {
    Start(GetParam());
    const float east = match->Camera().reverseCamera;
    const glm::vec2 from = HeroAt();
    const glm::vec2 move = panel->MoveStick()->HomeCentre();
    const glm::vec2 fire = CentreOf(*panel->FireButton().Stick());
    Finger(Engine::InputKind::PointerDown, 11, move);
    Finger(Engine::InputKind::PointerMove, 11, move + glm::vec2(120, 0));
    Play(0.5);
    Finger(Engine::InputKind::PointerDown, 12, fire);
    for (int i = 1; i <= 6; ++i) {
        Finger(Engine::InputKind::PointerMove, 12, fire + glm::vec2(0, -20.0f * i));
        Play(1.0 / 60.0);
    }
    const size_t beforeRelease = sent.size();
    EXPECT_GT(Count(1), 0) << "the held fire stick is sent as held";
    Finger(Engine::InputKind::PointerUp, 12, fire + glm::vec2(0, -120));
    Play(0.5);
    Finger(Engine::InputKind::PointerUp, 11, move + glm::vec2(120, 0));
    Play(0.2);
    const glm::vec2 to = HeroAt();
    EXPECT_GT((to.x - from.x) * east, 1.0f) << "the hero walked screen-right";
    const std::vector<glm::vec2> shots = Points(1);
    ASSERT_EQ(shots.size(), 1u) << "one release, one shot";
    EXPECT_GT(sent.size(), beforeRelease);
    EXPECT_GT(shots[0].y - from.y, 2.0f) << "the shot went up the screen, north";
    EXPECT_LT(std::abs(shots[0].x - from.x), 3.0f);
}

// At a desktop: D walks screen-right while the left button aims at the cursor and fires where it is let go.
TEST_P(BothSides, KeysAndTheMouseMoveAndAimAtOnceAndTheShotLandsAtTheCursor) {
    Start(GetParam());
    const float east = match->Camera().reverseCamera;
    const glm::vec2 from = HeroAt();
    Key(Engine::InputKind::KeyDown, "D");
    Play(0.5);
    // A point on the ground three units north of the hero, where the cursor goes.
    const glm::vec2 here = HeroAt();
    const glm::vec3 target{here.x, 0.0f, here.y + 3.0f};
    const glm::vec2 pixel = match->Camera().camera.WorldToScreen(target, display.GetDevice().Size());
    display.input.Emit({.kind = Engine::InputKind::PointerMove, .pointer = 0, .position = pixel});
    display.input.Emit({.kind = Engine::InputKind::PointerDown, .pointer = 0, .position = pixel});
    Play(0.5);
    // While held the aim shows on the ground, pointing at the cursor.
    EXPECT_TRUE(panel->AimIndicator().IsShowing());
    EXPECT_GT(panel->AimIndicator().Direction().y, 0.5f);
    EXPECT_GT(panel->AimIndicator().ConeAlpha() + panel->AimIndicator().LineAlpha(), 0.2f);
    display.input.Emit({.kind = Engine::InputKind::PointerUp, .pointer = 0, .position = pixel});
    const glm::vec2 atRelease = HeroAt();
    const float reach = std::min(3.0f, panel->FireButton().WeaponRange());
    Play(0.3);
    Key(Engine::InputKind::KeyUp, "D");
    Play(0.2);
    EXPECT_GT((HeroAt().x - from.x) * east, 1.0f);
    const std::vector<glm::vec2> shots = Points(1);
    ASSERT_EQ(shots.size(), 1u);
    // The marker sits on the cursor (the camera and the hero both drift east meanwhile); the shot takes one
    // step on along the aim.
    EXPECT_NEAR(shots[0].y, here.y + reach + 1.0f, 0.6f);
    EXPECT_NEAR(shots[0].x, atRelease.x, 1.0f);

    // Standing still, the cursor three units to the screen's right, then up and a little to the left (the lower
    // left is the move stick's): the aim points there and the shot goes there.
    Play(1.5);
    for (const glm::vec2 screenWay : {glm::vec2{1.0f, 0.0f}, glm::normalize(glm::vec2{-0.5f, 1.0f})}) {
        const glm::vec2 way{screenWay.x * east, screenWay.y};
        const glm::vec2 at = HeroAt();
        const glm::vec3 cursorAt{at.x + 3.0f * way.x, 0.0f, at.y + 3.0f * way.y};
        const glm::vec2 point = match->Camera().camera.WorldToScreen(cursorAt, display.GetDevice().Size());
        const size_t before = Points(1).size();
        display.input.Emit({.kind = Engine::InputKind::PointerMove, .pointer = 0, .position = point});
        display.input.Emit({.kind = Engine::InputKind::PointerDown, .pointer = 0, .position = point});
        Play(0.4);
        ASSERT_TRUE(panel->AimIndicator().IsShowing());
        EXPECT_GT(glm::dot(glm::normalize(panel->AimIndicator().Direction()), way), 0.95f) << "aimed at the cursor";
        display.input.Emit({.kind = Engine::InputKind::PointerUp, .pointer = 0, .position = point});
        Play(1.5);
        const std::vector<glm::vec2> now = Points(1);
        ASSERT_EQ(now.size(), before + 1);
        const glm::vec2 shot = now.back() - at;
        EXPECT_GT(glm::dot(shot, way), 2.0f) << "the shot went the cursor's way";
        EXPECT_LT(std::abs(shot.x * way.y - shot.y * way.x), 0.6f);
    }
}

// The hero walks into the nearest wall at a slant and slides along it rather than sticking; the fire
// stick aimed at that wall shows its aim stopped at the wall, and aimed along it at full reach.
TEST_P(BothSides, TheHeroSlidesAlongAWallAndTheWallCutsTheAim) {
    Start(GetParam());
    // The nearest straight wall face north, south, east or west of the spawn: rays from three points beside
    // the way there meet it at one distance, and there is room to walk along it to one side.
    const glm::vec2 from = HeroAt();
    glm::vec2 toWall{0.0f}, along{0.0f};
    float best = 1e9f;
    for (const glm::vec2 d : {glm::vec2{0, 1}, glm::vec2{0, -1}, glm::vec2{1, 0}, glm::vec2{-1, 0}}) {
        const float wall = WallAlong(from, d, 12.0f);
        if (wall < 0.3f || wall >= 12.0f || wall >= best) continue;
        for (const glm::vec2 side : {glm::vec2{-d.y, d.x}, glm::vec2{d.y, -d.x}}) {
            bool face = WallAlong(from + d * (wall - 0.9f), side, 3.5f) >= 3.5f;
            for (float s = 1.0f; s <= 3.0f && face; s += 1.0f)
                face = std::abs(WallAlong(from + side * s, d, 12.0f) - wall) < 0.05f;
            if (!face) continue;
            best = wall;
            toWall = d;
            along = side;
            break;
        }
    }
    ASSERT_LT(best, 12.0f) << "a wall within reach of the spawn";

    const glm::vec2 move = panel->MoveStick()->HomeCentre();
    Finger(Engine::InputKind::PointerDown, 11, move);
    Finger(Engine::InputKind::PointerMove, 11, move + ScreenOf(toWall) * 120.0f);
    Play(best / 2.0f + 0.8f);
    const glm::vec2 atWall = HeroAt();
    EXPECT_LT(WallAlong(atWall, toWall, 3.0f), 1.2f) << "the hero reached the wall";
    // Now half into the wall and half along it.
    Finger(Engine::InputKind::PointerMove, 11, move + ScreenOf(glm::normalize(toWall + along)) * 120.0f);
    Play(1.0);
    Finger(Engine::InputKind::PointerUp, 11, move);
    const glm::vec2 slid = HeroAt() - atWall;
    EXPECT_GT(glm::dot(slid, along), 1.0f) << "slid along the wall";
    EXPECT_LT(std::abs(glm::dot(slid, toWall)), 0.5f) << "without passing through it";

    // Aimed at the wall, the aim stops at it; aimed along it, it reaches the weapon's range.
    const float range = panel->FireButton().WeaponRange();
    const float wallAhead = WallAlong(HeroAt(), toWall, range);
    ASSERT_LT(wallAhead, range - 1.0f);
    const glm::vec2 fire = CentreOf(*panel->FireButton().Stick());
    Finger(Engine::InputKind::PointerDown, 12, fire);
    Finger(Engine::InputKind::PointerMove, 12, fire + ScreenOf(toWall) * 120.0f);
    Play(0.5);
    ASSERT_TRUE(panel->AimIndicator().IsShowing());
    EXPECT_NEAR(AimReach(), wallAhead, 0.3f) << "cut at the wall";
    Finger(Engine::InputKind::PointerMove, 12, fire + ScreenOf(along) * 120.0f);
    Play(0.5);
    EXPECT_GT(AimReach(), std::min(range, WallAlong(HeroAt(), along, range)) - 0.3f) << "the full reach along it";
    Finger(Engine::InputKind::PointerUp, 12, fire + ScreenOf(along) * 120.0f);
    Play(0.1);
    EXPECT_FALSE(panel->AimIndicator().IsShowing());
}

INSTANTIATE_TEST_SUITE_P(Sides, BothSides, ::testing::Values(Lockstep::TeamId::BLUE, Lockstep::TeamId::RED),
                         [](const auto& side) { return side.param == Lockstep::TeamId::BLUE ? "Blue" : "Red"; });

// Space taps the fire stick: one shot, aimed by itself. The right button cancels a mouse aim: a cancel goes
// out and no shot.
TEST_F(ControlsMatchTest, ATapAutoAimsAndTheRightButtonCancels) {
    Start(Lockstep::TeamId::BLUE);
    Key(Engine::InputKind::KeyDown, "Space");
    Key(Engine::InputKind::KeyUp, "Space");
    Play(0.3);
    EXPECT_EQ(Points(1).size(), 1u);
    EXPECT_EQ(Count(1), 1) << "a tap is one record: no press lingers";

    const glm::vec2 here = HeroAt();
    const glm::vec2 pixel =
        match->Camera().camera.WorldToScreen({here.x + 3.0f, 0.0f, here.y}, display.GetDevice().Size());
    display.input.Emit({.kind = Engine::InputKind::PointerMove, .pointer = 0, .position = pixel});
    display.input.Emit({.kind = Engine::InputKind::PointerDown, .pointer = 0, .position = pixel});
    Play(0.2);
    display.input.Emit({.kind = Engine::InputKind::PointerDown, .pointer = 0, .position = pixel, .secondary = true});
    display.input.Emit({.kind = Engine::InputKind::PointerUp, .pointer = 0, .position = pixel, .secondary = true});
    display.input.Emit({.kind = Engine::InputKind::PointerUp, .pointer = 0, .position = pixel});
    Play(0.3);
    EXPECT_EQ(Points(1).size(), 1u) << "no second shot";
    EXPECT_EQ(Count(2), 1) << "one cancel";

    // Aimed at the hero itself the stick never left its dead zone: the right button still only cancels, and
    // leaves the auto-target's focus where it was. One enemy stands near, off to the side; two more stand
    // farther, straight along the stick's horizontal, where a drag out to the rim would lock the aim.
    const NewGameController& controller = match->Controller();
    std::vector<Lockstep::EntityRef> enemies;
    for (const auto& [ref, view] : controller.characterViewDictionary) {
        const Lockstep::Hero* hero = controller.CurrentFrame()->GetHero({ref._index, ref._version});
        if (view->teamID != controller.localTeam && hero && !hero->HeroStats.IsDie) enemies.push_back(ref);
    }
    const glm::vec2 me = HeroAt();
    auto standAt = [&](Lockstep::EntityRef ref, glm::vec2 at) {
        Lockstep::Hero& hero = *controller.CurrentFrame()->GetHero({ref._index, ref._version});
        hero.Transform2D.Position.X = Lockstep::FP::FromRaw(std::llround(at.x * 65536.0));
        hero.Transform2D.Position.Y = Lockstep::FP::FromRaw(std::llround(at.y * 65536.0));
    };
    ASSERT_GE(enemies.size(), 3u);
    for (size_t i = 3; i < enemies.size(); ++i) standAt(enemies[i], me + glm::vec2(30.0f, 30.0f));
    // The focus goes to whichever enemy the target system takes first; that one then stands off the line.
    const std::array<glm::vec2, 3> spots{glm::vec2(0.0f, 1.5f), glm::vec2(2.5f, 0.0f), glm::vec2(-2.5f, 0.0f)};
    for (size_t i = 0; i < spots.size(); ++i) standAt(enemies[i], me + spots[i]);
    Play(0.1);
    const PlayerTargetSystemManager& target = panel->TargetSystem();
    ASSERT_TRUE(target.HasTarget());
    const PlayerEntity* focused = target.Target();
    const auto holder = std::find_if(enemies.begin(), enemies.begin() + 3, [&](Lockstep::EntityRef ref) {
        return controller.characterViewDictionary.at(ref).Get() == focused;
    });
    ASSERT_NE(holder, enemies.begin() + 3) << "one of the three near enemies has the focus";
    std::iter_swap(enemies.begin(), holder);
    for (size_t i = 0; i < spots.size(); ++i) standAt(enemies[i], me + spots[i]);
    Play(0.1);
    ASSERT_EQ(target.Target(), focused);
    const glm::vec2 onHero = CursorAt(HeroAt());
    display.input.Emit({.kind = Engine::InputKind::PointerDown, .pointer = 0, .position = onHero});
    RightClick();
    EXPECT_TRUE(target.HasTarget());
    EXPECT_EQ(target.Target(), focused) << "the cancel moved the focus";
    display.input.Emit({.kind = Engine::InputKind::PointerUp, .pointer = 0, .position = onHero});
    Play(0.3);
    EXPECT_EQ(Points(1).size(), 1u) << "no tap's shot";
    EXPECT_EQ(Count(2), 2);
}

// Ties between equally near enemies go to the one earlier in the controller's list of heroes, so the
// auto-target takes the enemies in that list's order, whatever order their entities have.
TEST_F(ControlsMatchTest, TheAutoTargetTakesTheEnemiesInTheControllersOrder) {
    Start(Lockstep::TeamId::BLUE);
    NewGameController& controller = match->Controller();
    std::reverse(controller.characterViewKeys.begin(), controller.characterViewKeys.end());
    Play(0.05);
    std::vector<const PlayerEntity*> expected;
    for (Lockstep::EntityRef ref : controller.characterViewKeys)
        if (const PlayerEntity* view = controller.characterViewDictionary.at(ref).Get();
            view && view->teamID != controller.localTeam)
            expected.push_back(view);
    ASSERT_GE(expected.size(), 2u);
    const std::vector<PlayerEntity*>& enemies = panel->TargetSystem().AllEnemy;
    EXPECT_EQ(std::vector<const PlayerEntity*>(enemies.begin(), enemies.end()), expected);
}

// A thumb tapping the fire stick fires once, at the auto-target when an enemy is in reach; a thumb that
// drags out and back to the centre before letting go fires nothing and sends a cancel.
TEST_F(ControlsMatchTest, ATapOnTheFireStickAutoAimsAndDraggingBackCancels) {
    Start(Lockstep::TeamId::BLUE);
    const glm::vec2 fire = CentreOf(*panel->FireButton().Stick());
    Tap(fire);
    Play(0.3);
    const std::vector<glm::vec2> shots = Points(1);
    ASSERT_EQ(shots.size(), 1u) << "a tap fires once";
    const PlayerTargetSystemManager& target = panel->TargetSystem();
    if (target.HasTarget()) {
        const glm::vec3 focus = target.PositionFocusing();
        const glm::vec2 hero = HeroAt();
        const glm::vec2 toFocus = glm::normalize(glm::vec2(focus.x, focus.z) - hero);
        EXPECT_GT(glm::dot(glm::normalize(shots[0] - hero), toFocus), 0.95f) << "at the auto-target";
    }

    const int cancels = Count(2);
    Finger(Engine::InputKind::PointerDown, 12, fire);
    Finger(Engine::InputKind::PointerMove, 12, fire + glm::vec2(120, 0));
    Play(0.2);
    EXPECT_TRUE(panel->AimIndicator().IsShowing());
    Finger(Engine::InputKind::PointerMove, 12, fire);
    Play(0.1);
    EXPECT_FALSE(panel->AimIndicator().IsShowing()) << "back at the centre the aim goes";
    Finger(Engine::InputKind::PointerUp, 12, fire);
    Play(0.3);
    EXPECT_EQ(Points(1).size(), 1u) << "no shot";
    EXPECT_EQ(Count(2), cancels + 1) << "one cancel";
}

// The ping row and the emote panel on the real controls: a tap on a ping sends it as the communication code
// with its id; the opener shows the panel, and an emote's tap sends the deck's emote and closes it.
// A held emote button swells a little.
TEST_F(ControlsMatchTest, ThePingsAndTheEmotePanelSendTheirIds) {
    Start(Lockstep::TeamId::BLUE);
    auto centreOf = [&](const char* path) {
        const Engine::Object* found = panel->Owner().Find(path);
        const auto* node = found ? found->Get<Engine::UiNode>() : nullptr;
        EXPECT_NE(node, nullptr) << path;
        return node ? CentreOf(*node) : glm::vec2(0.0f);
    };
    auto sentIds = [&] {
        std::vector<int> ids;
        for (const Lockstep::Input& input : sent)
            if (input.Button() == Lockstep::ButtonCode::Communication)
                ids.push_back(static_cast<int>(input.positionFire.RawValue >> 16));
        return ids;
    };
    const AvatarConfigs table = AvatarConfigs::FromJson(bundles.Read("tables/cosmetics.json"));
    panel->InitEmotes({11, 12, 13, 25, 16}, table.emoteAnimConfig);
    Tap(centreOf("pings/row/attack"));
    Play(0.2);
    EXPECT_EQ(sentIds(), std::vector<int>{201});
    Play(1.5);
    Tap(centreOf("emoteOpener"));
    Play(0.3);
    ASSERT_TRUE(panel->Communicate().IsShowing());
    // The slot past the deck stays in the row, empty, and a tap on it sends nothing nor closes the panel.
    const Engine::Object* spare = panel->Owner().Find("emotes/row/e5");
    ASSERT_NE(spare, nullptr);
    EXPECT_TRUE(spare->ActiveInHierarchy());
    ASSERT_NE(spare->Find("icon"), nullptr);
    EXPECT_FALSE(spare->Find("icon")->ActiveSelf()) << "no bare box where its picture would be";
    Tap(centreOf("emotes/row/e5"));
    Play(0.2);
    EXPECT_EQ(sentIds(), std::vector<int>{201});
    EXPECT_TRUE(panel->Communicate().IsShowing());
    // Held, the emote button swells against the others; let go, it sends.
    const glm::vec2 emote = centreOf("emotes/row/e3");
    Finger(Engine::InputKind::PointerDown, 22, emote);
    Play(0.2);
    const ButtonCommunicateManager& talk = panel->Communicate();
    EXPECT_NEAR(talk.EmoteScale(3).x / talk.EmoteScale(0).x, ButtonCommunicateManager::kPressScale, 1e-3f);

    Finger(Engine::InputKind::PointerUp, 22, emote);
    Play(0.2);
    EXPECT_EQ(sentIds(), (std::vector<int>{201, 25})) << "the fourth button sends the deck's fourth emote";
    EXPECT_FALSE(panel->Communicate().IsShowing());
}

// A tap on a skill that goes off around the hero casts it with no enemy near, one step ahead of the hero; a
// tap on an aimed skill wants an enemy: with none it casts nothing and says so, with one it goes at it.
TEST_F(ControlsMatchTest, ATapCastsASelfCentredSkillAloneAndAnAimedOneAtAnEnemy) {
    Start(Lockstep::TeamId::BLUE, Lockstep::HeroType::VIPER_0b,
          {Lockstep::SkillType::SHIELD, Lockstep::SkillType::SUPER_ROCKET});
    std::vector<std::string> said;
    panel->showStatus = [&](std::string_view key) { said.emplace_back(key); };
    ASSERT_EQ(panel->SkillButton(1).ActiveType(), SkillActiveType::ACTIVE_NOW) << "the shield, from its table row";
    ASSERT_EQ(panel->SkillButton(2).ActiveType(), SkillActiveType::ACTIVE_PICK_UP) << "the rocket";
    // Both chosen and as though ready, without waiting for the match to get there.
    auto ready = [&](int i) {
        Lockstep::SkillButton button = Hero().SkillButtonController.Skills(i);
        button.SkillState = Lockstep::SkillState::READY;
        panel->SkillButton(i).UpdateState(button);
    };
    for (const int i : {1, 2}) panel->SkillButton(i).OnClickAddLevel();
    ASSERT_FALSE(panel->TargetSystem().HasTarget());
    // A button tells its listeners of every release it reads as a cast.
    std::array<int, 3> told{};
    for (const int i : {1, 2})
        panel->SkillButton(i).OnPointerDownEvt.Connect([&told, i] { ++told[static_cast<size_t>(i)]; });

    ready(1);
    Tap(CentreOf(Stick(1)), 30);
    Play(0.1);
    const std::vector<glm::vec2> shield = Points(4);
    ASSERT_EQ(shield.size(), 1u) << "the shield goes off with no enemy near";
    EXPECT_NEAR(glm::distance(shield[0], HeroAt()), 1.0f, 0.15f) << "one step ahead of the hero";
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(told[1], 1);

    ready(2);
    Tap(CentreOf(Stick(2)), 31);
    Play(0.1);
    EXPECT_EQ(Count(5), 0) << "the rocket has nothing to go at";
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "NO_TARGET");
    EXPECT_EQ(told[2], 0) << "a tap dropped for want of a target is no cast";

    // Fight until the auto-aim holds an enemy, then tap the rocket.
    const glm::vec2 fire = CentreOf(*panel->FireButton().Stick());
    for (double t = 0; t < 90.0 && !(panel->TargetSystem().HasTarget() && !Hero().HeroStats.IsDie); t += 0.25) {
        Tap(fire);
        Play(0.25);
    }
    ASSERT_TRUE(panel->TargetSystem().HasTarget()) << "no enemy came near";
    ready(2);
    const glm::vec3 focus = panel->TargetSystem().GetTargetPosition();
    Tap(CentreOf(Stick(2)), 32);
    Play(0.05);
    const std::vector<glm::vec2> rocket = Points(5);
    ASSERT_EQ(rocket.size(), 1u) << "the rocket goes at the enemy";
    EXPECT_LT(glm::distance(rocket[0], glm::vec2(focus.x, focus.z)), 1.0f);
    EXPECT_EQ(told[2], 1);
}

// The controls hidden under a thumb that holds the move stick (the hero down in survival, the match over)
// let go of it: the hero stops, and the thumb moving on steers nothing.
TEST_F(ControlsMatchTest, HidingTheControlsLetsGoOfAHeldMoveStick) {
    Start(Lockstep::TeamId::BLUE);
    JoystickMove& stick = *panel->MoveStick();
    const glm::vec2 move = stick.HomeCentre();
    Finger(Engine::InputKind::PointerDown, 11, move);
    Finger(Engine::InputKind::PointerMove, 11, move + glm::vec2(120, 0));
    Play(0.3);
    PlayerEntity& hero = *match->Controller().localPlayer;
    ASSERT_TRUE(stick.IsDragging());
    ASSERT_NE(hero.DirectMove(), glm::vec2(0.0f));
    panel->SetActive(false);
    EXPECT_FALSE(stick.IsDragging());
    EXPECT_EQ(stick.InputVector(), glm::vec2(0.0f));
    Finger(Engine::InputKind::PointerMove, 11, move + glm::vec2(0, -120));
    Play(0.3);
    EXPECT_EQ(hero.DirectMove(), glm::vec2(0.0f)) << "the hero stopped";
    const glm::vec2 stopped = HeroAt();
    Play(0.3);
    EXPECT_LT(glm::distance(HeroAt(), stopped), 0.05f);
    Finger(Engine::InputKind::PointerUp, 11, move + glm::vec2(0, -120));
}

// During the intro the controls are away and the keys and the mouse press nothing: no aim shows, and nothing
// tried then (nor a press that reached a stick some other way) is sent when play begins.
TEST_F(ControlsMatchTest, NothingPressedInTheIntroActsOrReachesTheFirstTick) {
    Start(Lockstep::TeamId::BLUE, Lockstep::HeroType::VIPER_0b, {}, 3.0);
    ASSERT_LT(match->Controller().MatchState(), Lockstep::GameState::WAIT_TO_PLAYING);
    ASSERT_FALSE(panel->IsShown());
    const glm::vec2 here = HeroAt();
    const glm::vec2 pixel = CursorAt({here.x + 3.0f, here.y});
    display.input.Emit({.kind = Engine::InputKind::PointerDown, .pointer = 0, .position = pixel});
    Play(0.1);
    EXPECT_FALSE(panel->AimIndicator().IsShowing()) << "the mouse aims nothing before play";
    display.input.Emit({.kind = Engine::InputKind::PointerUp, .pointer = 0, .position = pixel});
    for (const char* key : {"Space", "R", "Q"}) {
        Key(Engine::InputKind::KeyDown, key);
        Play(0.05);
        EXPECT_FALSE(panel->AimIndicator().IsShowing()) << key;
        Key(Engine::InputKind::KeyUp, key);
    }
    // A tap that reached the fire stick itself waits for no read.
    JoystickStaticBase& fire = *panel->FireButton().Stick();
    fire.OnPointerDown({.pointer = 90, .position = fire.Centre(), .inside = true});
    fire.OnPointerUp({.pointer = 90, .position = fire.Centre(), .inside = true});
    Play(0.1);
    while (match->Controller().MatchState() < Lockstep::GameState::PLAYING) Play(0.25);
    ASSERT_TRUE(panel->IsShown());
    ASSERT_FALSE(sent.empty()) << "play has begun";
    for (uint8_t code = 1; code <= 13; ++code) EXPECT_EQ(Count(code), 0) << "code " << int(code);
    // Once the controls are up the keys work.
    Key(Engine::InputKind::KeyDown, "Space");
    Key(Engine::InputKind::KeyUp, "Space");
    Play(0.2);
    EXPECT_EQ(Points(1).size(), 1u);
}

TEST(LocalInputSelfPlay, EncodesTheMoveAngleInWholeDegreesPlusOne) {
    struct Case {
        float degrees;
        int16_t sent;
    };
    for (const auto [degrees, sent] : {Case{0, 1}, {90, 91}, {180, 181}, {270, 271}, {359.6f, 361}, {44.4f, 45}}) {
        const float radians = glm::radians(degrees);
        EXPECT_EQ(LocalInputSelfPlay::EncodeAngle({std::cos(radians), std::sin(radians)}), sent) << degrees;
    }
    EXPECT_EQ(LocalInputSelfPlay::EncodeAngle({0.0f, 0.0f}), -10) << "at rest";
    struct Half {
        double value, rounded;
    };
    for (const auto [value, rounded] : {Half{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4, 2}, {2.6, 3}})
        EXPECT_EQ(LocalInputSelfPlay::RoundHalfEven(value), rounded) << value;
}

// Presses pending together go out one a poll, in the order of precedence: fire before skills, a skill before
// an upgrade, an upgrade before a cancel; an emote carries its id; after the game is over nobody is polled.
TEST_F(ControlsMatchTest, ThePollSendsPendingPressesOneATickInTheirOrder) {
    Start(Lockstep::TeamId::BLUE, Lockstep::HeroType::VIPER_0b,
          {Lockstep::SkillType::SHIELD, Lockstep::SkillType::SUPER_ROCKET});
    LocalInputSelfPlay& provider = match->Input();
    const int polled = match->Controller().localPlayer->playerID - 1;
    auto poll = [&] {
        const Lockstep::PolledInput answer = provider.PollInput(polled);
        return std::pair{provider.input, answer.Flags};
    };
    JoySkillManager& shield = panel->SkillButton(1);
    shield.OnClickAddLevel();
    auto readyShield = [&] {
        Lockstep::SkillButton button = Hero().SkillButtonController.Skills(1);
        button.SkillState = Lockstep::SkillState::READY;
        shield.UpdateState(button);
    };
    readyShield();
    Tap(CentreOf(*panel->FireButton().Stick()));
    Tap(CentreOf(Stick(1)), 30);
    const auto [fire, fireFlags] = poll();
    EXPECT_EQ(fire.buttonType, 1);
    EXPECT_NE(fire.positionFire, Lockstep::FP::FromInt(-1)) << "a release carries its point";
    EXPECT_EQ(fire.angleToMove, -10) << "the hero stands";
    EXPECT_EQ(fireFlags, Lockstep::InputFlags::Repeatable);
    EXPECT_EQ(poll().first.buttonType, 4) << "the skill waited a tick";
    EXPECT_EQ(poll().first.buttonType, 0);

    readyShield();
    Tap(CentreOf(Stick(1)), 31);
    panel->SkillButton(2).OnPlayerLevelUp(3);
    ASSERT_TRUE(panel->ChooseUpgrade(2));
    panel->CancelSkill();
    std::vector<int> codes;
    codes.reserve(4);
    for (int i = 0; i < 4; ++i) codes.push_back(poll().first.buttonType);
    EXPECT_EQ(codes, (std::vector<int>{4, 12, 6, 0}));

    const AvatarConfigs table = AvatarConfigs::FromJson(bundles.Read("tables/cosmetics.json"));
    panel->InitEmotes({5}, table.emoteAnimConfig);
    const auto centreOf = [&](const char* path) {
        const Engine::Object* found = panel->Owner().Find(path);
        if (!found) throw std::logic_error(std::string("the controls have no ") + path);
        return CentreOf(found->Require<Engine::UiNode>());
    };
    Tap(centreOf("emoteOpener"));
    Play(0.1);
    Tap(centreOf("emotes/row/e0"));
    const Lockstep::Input emote = poll().first;
    EXPECT_EQ(emote.buttonType, 13);
    EXPECT_EQ(emote.positionFire.RawValue, 327680);

    provider.OnGameOver();
    const auto [after, afterFlags] = poll();
    EXPECT_EQ(afterFlags, Lockstep::InputFlags::PlayerNotPresent);
    EXPECT_EQ(after.buttonType, 0);
    EXPECT_EQ(after.angleToMove, 0);
}

// A weapon whose shots fly over stones aims over them: only walls cut its aim. A straight shot's aim stops
// at stones too.
class AimOverStones : public ControlsMatchTest,
                      public ::testing::WithParamInterface<std::pair<Lockstep::HeroType, bool>> {};

TEST_P(AimOverStones, OnlyWallsCutTheAimOfAShotThatFliesOverStones) {
    const auto [hero, over] = GetParam();
    Start(Lockstep::TeamId::BLUE, hero);
    EXPECT_EQ(panel->FireButton().Shape().throughStones, over);
    const glm::vec2 fire = CentreOf(*panel->FireButton().Stick());
    Finger(Engine::InputKind::PointerDown, 50, fire);
    EXPECT_TRUE(panel->AimIndicator().IsShowing());
    EXPECT_EQ(panel->AimIndicator().ThroughStones(), over);
    Finger(Engine::InputKind::PointerUp, 50, fire);
}

INSTANTIATE_TEST_SUITE_P(Weapons, AimOverStones,
                         ::testing::Values(std::pair{Lockstep::HeroType::IRON_SIGHT_0f, true},
                                           std::pair{Lockstep::HeroType::VIPER_0b, false}),
                         [](const auto& p) { return p.param.second ? "Lobbed" : "Straight"; });

}  // namespace
}  // namespace Game
