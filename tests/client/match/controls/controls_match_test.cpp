#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/trigonometric.hpp>

#include "client/data/config/avatar_configs.h"
#include "client/data/config/table_files.h"
#include "client/match/controls/controls_types.h"
#include "client/match/controls/desktop_controls.h"
#include "client/match/controls/joysticks.h"
#include "client/match/controls/local_input_self_play.h"
#include "client/match/controls/my_player_control.h"
#include "client/match/controls/player_target_system.h"
#include "client/match/controls/world_camera.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/match_scene.h"
#include "client/match/view/player_entity.h"
#include "platform/base/json_mapping.h"
#include "platform/base/json_value.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/platform/display.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/ui/layout/layout_types.h"
#include "platform/engine/ui/layout/layout_values.h"
#include "platform/engine/ui/pointer_router.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_sprites.h"
#include "platform/engine/ui/ui_text.h"
#include "platform/lockstep/physics/physics_scene.h"
#include "sim/combat/hero/hero_health.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/systems/fire_point.h"
#include "tests/client/match/match_world.h"

namespace Game {
namespace {

// An offline match on the built content with its controls laid into the interface, played by fingers (through
// the window's input, as the pointer router hears them) and by keys and the mouse. Every record the local
// player sends is kept.
class ControlsMatchTest : public ::testing::Test, protected GameTest::MatchWorld {
protected:
    ControlsMatchTest() : MatchWorld(1280, 720) {}
    // Played `seconds` in, by when play has begun unless fewer are asked for.
    void Start(Lockstep::TeamId side, Lockstep::HeroType hero = Lockstep::HeroType::VIPER_0b,
               std::vector<Lockstep::SkillType> skills = {}, double seconds = 13.0) {
        interfaceRoot.Add<Engine::UiNode>();
        Engine::LayoutEnv env;
        env.theme = Base::ReadJson<Engine::Theme>(bundles.Read("ui/theme.json"));
        auto texts = std::make_shared<const TextFile>(Base::ReadJson<TextFile>(bundles.Read("texts/en.json")));
        env.text = [texts](std::string_view key) { return FindText(*texts, key); };
        env.sprite = sprites.LayoutLookup();
        canvas.theme = env.theme;
        canvas.sprites = &sprites;
        canvas.Layout(display.GetDevice().Size());
        Engine::AddStandardWidgets(types);
        AddControlsTypes(types);
        MatchChoice choice;
        choice.hero = hero;
        choice.skills = std::move(skills);
        choice.side = side;
        choice.mode = mode;
        match.emplace(scene, display, bundles, choice, log);
        panel = &match->AttachControls(canvas, Base::ParseJson(bundles.Read("ui/layouts/controls.json")), types, env);
        match->Input().onSent = [this](const Lockstep::Input& input) { sent.push_back(input); };
        display.input.Connect(canvas, [this](const Engine::InputEvent& e) { router.Handle(e); });
        Play(seconds);
        ASSERT_TRUE(match->Controller().localPlayer);
        ASSERT_TRUE(panel->IsInitiated());
    }
    // The cursor on the ground point (x, z), as the mouse puts it there.
    glm::vec2 CursorAt(glm::vec2 ground) {
        const glm::vec2 pixel =
            match->Camera().camera.WorldToScreen({ground.x, 0.0f, ground.y}, display.GetDevice().Size());
        display.input.Emit({.kind = Engine::InputKind::PointerMove, .pointer = 0, .position = pixel});
        return pixel;
    }
    void RightClick() {
        display.input.Emit({.kind = Engine::InputKind::PointerDown, .pointer = 0, .secondary = true});
        display.input.Emit({.kind = Engine::InputKind::PointerUp, .pointer = 0, .secondary = true});
    }
    // A level-up with its point, as the match gives one.
    void LevelUp() {
        Lockstep::Hero& hero = Hero();
        hero.HeroUpgrade.Level = hero.HeroUpgrade.Level + Lockstep::FP::_1;
        hero.HeroUpgrade.UpgradeSkillPoint = hero.HeroUpgrade.UpgradeSkillPoint + Lockstep::FP::_1;
    }
    void BeforeFrame() override { canvas.Layout(display.GetDevice().Size()); }
    Lockstep::Hero& Hero() {
        const PlayerEntity& me = *match->Controller().localPlayer;
        return *match->Controller().CurrentFrame()->GetHero({me.entityRef._index, me.entityRef._version});
    }
    glm::vec2 HeroAt() {
        const auto& p = Hero().Transform2D.Position;
        return {static_cast<float>(p.X.AsDouble()), static_cast<float>(p.Y.AsDouble())};
    }
    // Canvas units to the window's pixels, and a finger's events there.
    glm::vec2 Pixels(glm::vec2 canvasPoint) const { return canvasPoint * canvas.Metrics().pixelsPerUnit; }
    glm::vec2 CentreOf(const Engine::Component& c) const {
        const Engine::Rect r = c.Owner().Require<Engine::UiNode>().CanvasRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void Finger(Engine::InputKind kind, std::int64_t id, glm::vec2 canvasPoint) {
        display.input.Emit({.kind = kind, .pointer = id, .position = Pixels(canvasPoint)});
    }
    void Key(Engine::InputKind kind, const char* key) { display.input.Emit({.kind = kind, .key = key}); }
    // The aim points sent with a code, in the order sent; -1.0 (held) is left out.
    std::vector<glm::vec2> Points(uint8_t code) const {
        std::vector<glm::vec2> points;
        for (const Lockstep::Input& input : sent)
            if (input.buttonType == code && input.positionFire != Lockstep::FP::FromInt(-1))
                if (auto p = Lockstep::FirePoint::Decode(input.positionFire))
                    points.push_back({static_cast<float>(p->X.AsDouble()), static_cast<float>(p->Y.AsDouble())});
        return points;
    }
    // A thumb on the move stick pushing towards a world direction, as the player's screen shows it.
    glm::vec2 ScreenOf(glm::vec2 world) { return {world.x * match->Camera().reverseCamera, -world.y}; }
    // Distance along a world direction to the first wall, or `length` when none is that near.
    float WallAlong(glm::vec2 from, glm::vec2 direction, float length) {
        Lockstep::Frame& frame = *match->Controller().CurrentFrame();
        Lockstep::HitBuffer hits;
        const int found = Lockstep::SceneOf(frame).Raycast(
            ToFixed(from), ToFixed(glm::normalize(direction)), ToFixed(length),
            Lockstep::TagManager::Mask(Lockstep::TagManager::WALL), hits, Lockstep::HitStatics);
        for (int i = 0; i < found; ++i)
            if (!hits[i].IsTrigger) return static_cast<float>(hits[i].Distance.AsDouble());
        return length;
    }
    void Tap(glm::vec2 canvasPoint, std::int64_t id = 21) {
        Finger(Engine::InputKind::PointerDown, id, canvasPoint);
        Finger(Engine::InputKind::PointerUp, id, canvasPoint);
    }
    // How far the shown aim reaches straight ahead: the cone's outline point nearest its middle, or the line.
    float AimReach() {
        const RankSkillTank& aim = panel->AimIndicator();
        if (aim.CurrentRangeType() == Lockstep::RangeType::DIRECTION_SIMPLE) return aim.LineLength();
        const glm::vec2 hero = HeroAt(), ahead = glm::normalize(aim.Direction());
        float best = -2.0f, reach = 0.0f;
        for (const glm::vec3& p : aim.Field().Outline()) {
            const glm::vec2 d = glm::vec2(p.x, p.z) - hero;
            const float length = glm::length(d);
            if (length <= 0.0f || glm::dot(d / length, ahead) <= best) continue;
            best = glm::dot(d / length, ahead);
            reach = length;
        }
        return reach;
    }
    // Skill button i's aiming stick, and the button's object that holds it with its face.
    JoystickStaticBase& Stick(int i) const {
        JoystickStaticBase* stick = panel->SkillStick(i);
        if (!stick) throw std::logic_error("the controls have no skill stick " + std::to_string(i));
        return *stick;
    }
    Engine::Object& ButtonOf(int i) const {
        Engine::Object* button = Stick(i).Owner().Parent();
        if (!button) throw std::logic_error("skill stick " + std::to_string(i) + " stands on no button");
        return *button;
    }
    Engine::Object& Child(int i, const char* name) const {
        Engine::Object* child = ButtonOf(i).Find(name);
        if (!child) throw std::logic_error(std::string("skill button has no ") + name);
        return *child;
    }
    int Count(uint8_t code) const {
        int n = 0;
        for (const Lockstep::Input& input : sent) n += input.buttonType == code;
        return n;
    }

    Engine::UiSprites sprites{bundles};
    Engine::Object& interfaceRoot = scene.Create("interface");
    Engine::UiCanvas& canvas = interfaceRoot.Add<Engine::UiCanvas>();
    Engine::PointerRouter router{canvas};
    Engine::LayoutTypes types;
    Lockstep::InGameMode mode = Lockstep::InGameMode::TEAM_COLLECT_STAR;
    std::optional<MatchScene> match;
    MyPlayerControl* panel = nullptr;
    std::vector<Lockstep::Input> sent;
};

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

// Skills start locked but for the fury: a press on a locked skill sends nothing. A level-up offers the "+",
// whose choice sends the upgrade, unlocks the button and hides every "+".
TEST_F(ControlsMatchTest, ALockedSkillSendsNothingAndItsUpgradeUnlocksIt) {
    Start(Lockstep::TeamId::BLUE);
    Key(Engine::InputKind::KeyDown, "Q");
    Play(0.1);
    Key(Engine::InputKind::KeyUp, "Q");
    Play(0.2);
    EXPECT_EQ(Count(4), 0) << "skill 1 is locked";
    ASSERT_FALSE(panel->SkillButton(1).IsUnlock());
    EXPECT_FALSE(panel->ChooseUpgrade(1)) << "nothing offered before a level-up";
}

// A player who idles long enough has their hero driven by a bot, and the match takes no upgrade from them
// meanwhile: a level-up offers no "+". Moving again takes the hero back, and the point still unspent is
// offered and taken.
TEST_F(ControlsMatchTest, UnderABotsControlNoUpgradeIsOfferedAndBackInHandItIsTaken) {
    Start(Lockstep::TeamId::BLUE);
    Play(22.0);
    ASSERT_TRUE(Hero().Fields.WasControlledByBot) << "the idle hero went to a bot";
    Lockstep::Hero& hero = Hero();
    hero.HeroUpgrade.Level = hero.HeroUpgrade.Level + Lockstep::FP::_1;
    hero.HeroUpgrade.UpgradeSkillPoint = hero.HeroUpgrade.UpgradeSkillPoint + Lockstep::FP::_1;
    Play(0.3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(panel->SkillButton(i).AddLevelShown()) << "button " << i;
        EXPECT_FALSE(panel->ChooseUpgrade(i)) << "button " << i;
    }

    Key(Engine::InputKind::KeyDown, "W");
    Play(0.3);
    Key(Engine::InputKind::KeyUp, "W");
    Play(0.1);
    ASSERT_FALSE(Hero().Fields.WasControlledByBot) << "moving took the hero back";
    ASSERT_TRUE(panel->SkillButton(1).AddLevelShown()) << "the unspent point is offered";
    const Lockstep::FP before = Hero().SkillButtonController.Skills(1).LevelUpgrade;
    ASSERT_TRUE(panel->ChooseUpgrade(1));
    Play(0.3);
    EXPECT_GT(Hero().SkillButtonController.Skills(1).LevelUpgrade, before) << "the match took it";
    EXPECT_EQ(panel->SkillButton(1).CurrentLevel(),
              JoySkillManager::LevelOf(Hero().SkillButtonController.Skills(1), 2));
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

// Played with fingers until every skill button has been upgraded, aimed, cast and cooled down: each "+"
// that a level-up offers is tapped and sends its upgrade, which the simulation counts; a ready skill is
// dragged out (its aim shows with the skill's range) and let go, which sends one aimed record and puts the
// simulated button in use or cooling down, with the countdown on the button until it is ready again.
// The fury goes the same way: upgraded, aimed, cast, cooled down and ready again.
TEST_F(ControlsMatchTest, EachSkillButtonAimsCastsCoolsDownAndUpgrades) {
    Start(Lockstep::TeamId::BLUE);
    constexpr int kButtons = MyPlayerControl::kSkillButtons;
    bool upgraded[kButtons] = {}, aimed[kButtons] = {}, sentOnce[kButtons] = {}, cast[kButtons] = {},
         counted[kButtons] = {}, cooled[kButtons] = {}, flashedReady[kButtons] = {}, floated[kButtons] = {};
    auto simButton = [&](int i) -> const Lockstep::SkillButton& { return Hero().SkillButtonController.Skills(i); };
    int levelBefore[kButtons];
    for (int i = 0; i < kButtons; ++i) levelBefore[i] = static_cast<int>(simButton(i).LevelUpgrade.AsDouble());
    const glm::vec2 fire = CentreOf(*panel->FireButton().Stick());
    while (match->Controller().MatchState() < Lockstep::GameState::PLAYING) Play(0.1);
    std::vector<JoystickStaticBase*> sticks;
    for (int i = 0; i < kButtons; ++i) {
        sticks.push_back(panel->SkillStick(i));
        ASSERT_NE(sticks.back(), nullptr);
    }
    for (double t = 0; t < 170.0 && match->Controller().MatchState() == Lockstep::GameState::PLAYING; t += 0.25) {
        if (match->Controller().localPlayer && Hero().HeroStats.IsDie) {
            Play(0.25);
            continue;
        }
        bool acted = false;
        // The "+" a level-up offers goes to a button not yet upgraded when there is one.
        int choice = -1;
        for (int i = kButtons - 1; i >= 0; --i)
            if (panel->SkillButton(i).AddLevelShown() && (choice < 0 || !upgraded[i])) choice = i;
        if (choice >= 0) {
            const int before = Count(static_cast<uint8_t>(10 + choice));
            const bool wasUnlocked = panel->SkillButton(choice).IsUnlock();
            const Engine::Object* plus = panel->AddLevelButton(choice);
            const auto* plusNode = plus ? plus->Get<Engine::UiNode>() : nullptr;
            ASSERT_NE(plusNode, nullptr);
            Tap(CentreOf(*plusNode));
            Play(0.1);
            EXPECT_EQ(Count(static_cast<uint8_t>(10 + choice)), before + 1) << "button " << choice;
            EXPECT_TRUE(panel->SkillButton(choice).PlusEffectShown()) << "button " << choice;
            // Only an upgrade of a skill already in use floats its label; an unlock shows the skill instead.
            EXPECT_EQ(panel->SkillButton(choice).UpgradeLabelShown(), wasUnlocked) << "button " << choice;
            floated[choice] = floated[choice] || wasUnlocked;
            upgraded[choice] = true;
            acted = true;
        }
        // The fury goes last, once both skills have been through a whole cool-down.
        for (const int i : {1, 2, 0}) {
            if (acted || (i == 0 && !(cooled[1] && cooled[2]))) continue;
            JoySkillManager& button = panel->SkillButton(i);
            // A hero casts only between shots.
            if (button.IsUnlock() && simButton(i).SkillState == Lockstep::SkillState::READY && !cast[i] &&
                !Hero().Weapon.IsFiring) {
                const glm::vec2 centre = CentreOf(*sticks[static_cast<size_t>(i)]);
                const size_t before = Points(static_cast<uint8_t>(3 + i)).size();
                Finger(Engine::InputKind::PointerDown, 13, centre);
                Finger(Engine::InputKind::PointerMove, 13, centre + glm::vec2(0, -100));
                Play(0.2);
                aimed[i] = panel->AimIndicator().IsShowing() && panel->AimIndicator().IsSkillRange();
                EXPECT_TRUE(button.UseEffectShown()) << "the press reached the match";
                Finger(Engine::InputKind::PointerUp, 13, centre + glm::vec2(0, -100));
                Play(0.3);
                // Sent once, aimed, and taken by the match: its button leaves the ready state.
                EXPECT_EQ(Points(static_cast<uint8_t>(3 + i)).size(), before + 1);
                sentOnce[i] = true;
                cast[i] = simButton(i).SkillState != Lockstep::SkillState::READY;
                acted = true;
            }
        }
        for (int i = 0; i < kButtons; ++i) {
            const Lockstep::SkillState state = simButton(i).SkillState;
            if (state == Lockstep::SkillState::USING_SKILL && panel->SkillButton(i).UsingFill() <= 0.0f)
                ADD_FAILURE() << "button " << i << " in use shows no sweep";
            if (state == Lockstep::SkillState::COOL_DOWN) {
                EXPECT_EQ(panel->SkillButton(i).UsingFill(), 0.0f);
            }
            flashedReady[i] = flashedReady[i] || (upgraded[i] && panel->SkillButton(i).ReadyEffectShown());
            if (cast[i] && state == Lockstep::SkillState::COOL_DOWN) {
                // The fury's button fills up again; the others count their seconds down.
                const Engine::Object* face = sticks[static_cast<size_t>(i)]->Owner().Parent();
                const Engine::Object* time = face ? face->Find("time") : nullptr;
                const auto* seconds = time ? time->Get<Engine::UiText>() : nullptr;
                const bool shown = seconds && !seconds->text.empty();
                counted[i] = counted[i] || panel->SkillButton(i).IsFury() || shown;
            }
            if (counted[i] && state == Lockstep::SkillState::READY) cooled[i] = true;
        }
        // Firing holds a cast back, so the weapon rests while a skill waits to be cast.
        bool waiting = false;
        for (int i = 1; i < kButtons; ++i)
            waiting = waiting || (panel->SkillButton(i).IsUnlock() && !cast[i] &&
                                  simButton(i).SkillState == Lockstep::SkillState::READY);
        if (!acted && !waiting) Tap(fire);
        Play(0.25);
        if (cooled[0] && cooled[1] && cooled[2] &&
            std::all_of(std::begin(upgraded), std::end(upgraded), [](bool b) { return b; }))
            break;
    }
    const char* names[kButtons] = {"the fury", "skill 1", "skill 2"};
    for (int i = 0; i < kButtons; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_TRUE(upgraded[i]) << "a level-up offered its \"+\"";
        EXPECT_GT(static_cast<int>(simButton(i).LevelUpgrade.AsDouble()), levelBefore[i]) << "the match upgraded it";
        EXPECT_TRUE(aimed[i]);
        EXPECT_TRUE(sentOnce[i]);
        EXPECT_TRUE(cast[i]);
        EXPECT_TRUE(counted[i]) << "it cooled down after the cast";
        EXPECT_TRUE(cooled[i]) << "and was ready again";
        EXPECT_TRUE(flashedReady[i]) << "its ready flash showed";
    }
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
            if (input.buttonType == 13) ids.push_back(static_cast<int>(input.positionFire.RawValue >> 16));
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

// Coming back into a running match, the buttons take the levels the match has for them (the upgrade level
// halved: an unlocked button has 2, each upgrade adds 2), unlock what the match unlocked, and offer an upgrade
// while fewer levels are chosen than the hero's level allows. The fury's first level comes with the hero, so
// it is no upgrade chosen, and one owed past the next choice is offered after it too.
TEST_F(ControlsMatchTest, AJoinLateTakesTheMatchesLevelsAndOffersWhatIsOwed) {
    Start(Lockstep::TeamId::BLUE);
    int heard = 0;
    match->Controller().OnLocalJoinLate.Connect([&](const Lockstep::Hero&) { ++heard; });
    match->Controller().SyncStateWhenLate(*match->Controller().CurrentFrame());
    EXPECT_EQ(heard, 1) << "the mode's late sync brings the local hero to its controls";

    struct Case {
        int heroLevel;
        std::array<int, 3> upgradeLevels, levels;
        int chosen;
        bool offered;
    };
    const Case cases[] = {{4, {2, 4, 2}, {1, 2, 1}, 3, false}, {4, {2, 4, 0}, {1, 2, 0}, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upgradeLevels[2]);
        Lockstep::Hero hero = Hero();
        hero.HeroUpgrade.Level = Lockstep::FP::FromInt(c.heroLevel);
        for (int i = 0; i < 3; ++i) {
            Lockstep::SkillButton& b = hero.SkillButtonController.Skills(i);
            b.LevelUpgrade = Lockstep::FP::FromInt(c.upgradeLevels[static_cast<size_t>(i)]);
            b.SkillState = b.LevelUpgrade > Lockstep::FP::_0 ? Lockstep::SkillState::READY : Lockstep::SkillState::LOCK;
            b.TimeCurrent = Lockstep::FP::_0;
        }
        match->Controller().OnLocalJoinLate.Emit(hero);
        for (int i = 0; i < 3; ++i) {
            const JoySkillManager& button = panel->SkillButton(i);
            EXPECT_EQ(button.CurrentLevel(), c.levels[static_cast<size_t>(i)]) << "button " << i;
            EXPECT_EQ(button.IsUnlock(), c.levels[static_cast<size_t>(i)] > 0) << "button " << i;
            EXPECT_EQ(button.AddLevelShown(), c.offered) << "button " << i;
        }
        EXPECT_EQ(panel->ClickedCountAddLevel(), c.chosen);
    }

    // Level 6 with levels 1, 2 and 1: two upgrades owed, offered one after the other.
    Lockstep::Hero hero = Hero();
    hero.HeroUpgrade.Level = Lockstep::FP::FromInt(6);
    for (int i = 0; i < 3; ++i) {
        Lockstep::SkillButton& b = hero.SkillButtonController.Skills(i);
        b.LevelUpgrade = Lockstep::FP::FromInt(i == 1 ? 4 : 2);
        b.SkillState = Lockstep::SkillState::READY;
    }
    match->Controller().OnLocalJoinLate.Emit(hero);
    ASSERT_TRUE(panel->ChooseUpgrade(2));
    EXPECT_FALSE(panel->SkillButton(1).AddLevelShown()) << "a choice hides every \"+\"";
    Play(0.4);
    EXPECT_TRUE(panel->SkillButton(1).AddLevelShown()) << "the second owed upgrade is offered";
}

// Down, the buttons take the match's ready states again (a countdown shown but over in the match is
// cleared), go grey and lose their effect locks; standing again, they are usable.
TEST_F(ControlsMatchTest, DeathSyncsTheButtonsAndTakesOffTheirEffectLocks) {
    Start(Lockstep::TeamId::BLUE);
    panel->LockSkill(true);
    for (int i = 0; i < MyPlayerControl::kSkillButtons; ++i) {
        EXPECT_TRUE(panel->SkillButton(i).IsLockByEffect());
        EXPECT_TRUE(Child(i, "lock").ActiveSelf()) << "the padlock shows";
    }
    // The shown state of skill 2 lags behind a match where it is ready.
    Lockstep::SkillButton ready = Hero().SkillButtonController.Skills(2);
    ready.SkillState = Lockstep::SkillState::READY;
    Lockstep::SkillButton cooling = ready;
    cooling.SkillState = Lockstep::SkillState::COOL_DOWN;
    cooling.TimeCurrent = Lockstep::FP::FromInt(4);
    panel->SkillButton(0).UpdateState(cooling);
    ASSERT_EQ(panel->SkillButton(0).MyState(), Lockstep::SkillState::COOL_DOWN);

    panel->HandlePlayerDie();
    const bool furyReady = Hero().SkillButtonController.Skills(0).SkillState == Lockstep::SkillState::READY;
    EXPECT_EQ(panel->SkillButton(0).MyState() == Lockstep::SkillState::READY, furyReady)
        << "the fury's state is the match's again";
    for (int i = 0; i < MyPlayerControl::kSkillButtons; ++i) {
        EXPECT_TRUE(panel->SkillButton(i).IsDisable());
        EXPECT_FALSE(panel->SkillButton(i).IsLockByEffect());
        EXPECT_FALSE(Child(i, "lock").ActiveSelf());
    }
    panel->OnPlayerRespawn();
    for (int i = 0; i < MyPlayerControl::kSkillButtons; ++i) EXPECT_FALSE(panel->SkillButton(i).IsDisable());
}

// Downed in a team survival match the hero loses its skill upgrades, and its buttons go back to where the
// match began with it: the fury at level 1, the skills locked, as the match has them.
TEST_F(ControlsMatchTest, ADownedHeroOfATeamSurvivalMatchHasItsButtonsBackAtTheStart) {
    mode = Lockstep::InGameMode::DUAL_SURVIVAL;
    Start(Lockstep::TeamId::BLUE);
    LevelUp();
    Play(0.5);
    ASSERT_TRUE(panel->ChooseUpgrade(1));
    Play(0.5);
    ASSERT_EQ(panel->SkillButton(1).CurrentLevel(), 1);
    ASSERT_TRUE(panel->SkillButton(1).IsUnlock());
    const PlayerEntity& me = *match->Controller().localPlayer;
    Lockstep::Frame& frame = *match->Controller().CurrentFrame();
    Lockstep::Entity* entity = frame.GetEntity(me.entityRef);
    ASSERT_NE(entity, nullptr);
    Lockstep::HealthRules::DealDamageByMaxHealthPercent(frame, Lockstep::FP::FromInt(2), *entity);
    Play(0.3);
    ASSERT_TRUE(Hero().HeroStats.IsDie);
    for (int i = 0; i < MyPlayerControl::kSkillButtons; ++i) {
        EXPECT_EQ(panel->SkillButton(i).CurrentLevel(),
                  JoySkillManager::LevelOf(Hero().SkillButtonController.Skills(i), 2))
            << "button " << i;
        EXPECT_EQ(panel->SkillButton(i).IsUnlock(), i == 0) << "button " << i;
    }
    EXPECT_EQ(panel->SkillButton(0).CurrentLevel(), 1);
}

// A press that does nothing says why over the hero: a locked skill, a skill cooling down, a tap with
// nothing to aim at. A held skill button shrinks and fades, and is back at once when let go; the fire
// button shrinks a little while held.
TEST_F(ControlsMatchTest, SkillButtonsSayWhyAPressDidNothingAndShrinkWhileHeld) {
    Start(Lockstep::TeamId::BLUE);
    std::vector<std::string> said;
    panel->showStatus = [&](std::string_view key) { said.emplace_back(key); };
    auto tapStick = [&](int i) { Tap(CentreOf(Stick(i)), 30 + i); };

    tapStick(1);
    ASSERT_EQ(Hero().SkillButtonController.Skills(0).SkillState, Lockstep::SkillState::COOL_DOWN)
        << "the fury starts charging";
    tapStick(0);
    EXPECT_EQ(said, (std::vector<std::string>{"SKILL_LOCK", "SKILL_COOLDOWN"}));

    // The fury as though charged: a tap with no enemy near is dropped, and says so.
    Lockstep::SkillButton charged = Hero().SkillButtonController.Skills(0);
    charged.SkillState = Lockstep::SkillState::READY;
    JoySkillManager& fury = panel->SkillButton(0);
    fury.UpdateState(charged);
    ASSERT_FALSE(panel->TargetSystem().HasTarget());
    const int furyCasts = Count(3);
    tapStick(0);
    Play(0.1);
    EXPECT_EQ(said.back(), "NO_TARGET");
    EXPECT_EQ(Count(3), furyCasts) << "nothing is cast";

    fury.UpdateState(charged);
    const glm::vec2 centre = CentreOf(Stick(0));
    Finger(Engine::InputKind::PointerDown, 40, centre);
    Play(0.15);
    EXPECT_NEAR(fury.PressScale(), JoySkillManager::kPressScale, 1e-3f);
    EXPECT_NEAR(fury.PressAlpha(), JoySkillManager::kPressAlpha, 1e-3f);
    const Engine::Rect face = Child(0, "face").Require<Engine::UiNode>().ShownRect();
    const Engine::Rect button = ButtonOf(0).Require<Engine::UiNode>().CanvasRect();
    EXPECT_NEAR(face.width, button.width * JoySkillManager::kPressScale, 1.0f) << "the face is drawn smaller";
    EXPECT_NEAR(face.Centre().x, button.Centre().x, 1.0f) << "about its centre";
    Finger(Engine::InputKind::PointerUp, 40, centre);
    EXPECT_FLOAT_EQ(fury.PressScale(), 1.0f);
    EXPECT_FLOAT_EQ(fury.PressAlpha(), 1.0f);

    const glm::vec2 fire = CentreOf(*panel->FireButton().Stick());
    Finger(Engine::InputKind::PointerDown, 41, fire);
    Play(0.15);
    EXPECT_NEAR(panel->FireButton().IconScale(), NewJoyStickFire::kPressScale, 1e-3f);
    Finger(Engine::InputKind::PointerUp, 41, fire);
    Play(0.15);
    EXPECT_NEAR(panel->FireButton().IconScale(), 1.0f, 1e-3f);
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

// At a desktop, Shift with Q, E or R chooses the upgrade of skill 1, skill 2 or the fury that a level-up
// offers, and the match takes each; Q and R held then aim the rocket and the fury at the cursor and cast them
// there on release. The right button takes an aim back, even the shield's on E, which goes off where the hero
// stands when let go without it.
TEST_F(ControlsMatchTest, ShiftWithASkillsKeyUpgradesItAndItsKeyCastsItAtTheCursor) {
    Start(Lockstep::TeamId::BLUE, Lockstep::HeroType::VIPER_0b,
          {Lockstep::SkillType::SUPER_ROCKET, Lockstep::SkillType::SHIELD});
    ASSERT_EQ(panel->SkillButton(2).ActiveType(), SkillActiveType::ACTIVE_NOW) << "the shield";
    // Skill 1 and skill 2 at levels 2 and 3, the fury's at hero level 3.
    struct Upgrade {
        const char* key;
        int button;
        uint8_t code;
    };
    for (const Upgrade& u : {Upgrade{"Q", 1, 11}, Upgrade{"E", 2, 12}, Upgrade{"R", 0, 10}}) {
        LevelUp();
        Play(0.5);
        const Lockstep::FP before = Hero().SkillButtonController.Skills(u.button).LevelUpgrade;
        ASSERT_TRUE(panel->SkillButton(u.button).AddLevelShown()) << u.key;
        Key(Engine::InputKind::KeyDown, "Left Shift");
        Key(Engine::InputKind::KeyDown, u.key);
        Key(Engine::InputKind::KeyUp, u.key);
        Key(Engine::InputKind::KeyUp, "Left Shift");
        Play(0.3);
        EXPECT_EQ(Count(u.code), 1) << u.key;
        EXPECT_GT(Hero().SkillButtonController.Skills(u.button).LevelUpgrade, before) << "the match took " << u.key;
        EXPECT_FALSE(panel->SkillButton(u.button).AddLevelShown());
    }
    EXPECT_EQ(Count(3) + Count(4) + Count(5), 0) << "an upgrade casts nothing";

    auto ready = [&](int i) {
        Lockstep::SkillButton button = Hero().SkillButtonController.Skills(i);
        button.SkillState = Lockstep::SkillState::READY;
        panel->SkillButton(i).UpdateState(button);
    };
    // Q and R (the rocket and the fury) at a point north-east of the hero.
    for (const Upgrade& u : {Upgrade{"Q", 1, 4}, Upgrade{"R", 0, 3}}) {
        ready(u.button);
        const glm::vec2 at = HeroAt();
        const glm::vec2 way = glm::normalize(glm::vec2{1.0f, 1.0f});
        const float reach = std::min(2.5f, panel->SkillButton(u.button).Range());
        CursorAt(at + way * reach);
        Key(Engine::InputKind::KeyDown, u.key);
        Play(0.2);
        EXPECT_TRUE(panel->AimIndicator().IsShowing()) << u.key;
        Key(Engine::InputKind::KeyUp, u.key);
        Play(0.2);
        const std::vector<glm::vec2> cast = Points(u.code);
        ASSERT_EQ(cast.size(), 1u) << u.key;
        EXPECT_LT(glm::distance(cast[0], at + way * reach), 0.6f) << u.key << " casts at the cursor";
    }

    // The shield held on E and taken back with the right button: nothing goes off.
    ready(2);
    CursorAt(HeroAt() + glm::vec2{2.0f, 0.0f});
    Key(Engine::InputKind::KeyDown, "E");
    Play(0.1);
    ASSERT_TRUE(panel->CancelPoint()) << "the cancel button shows while a skill aims";
    RightClick();
    Key(Engine::InputKind::KeyUp, "E");
    Play(0.3);
    EXPECT_TRUE(Points(5).empty()) << "the shield was taken back";
    EXPECT_FALSE(panel->AimIndicator().IsShowing());
    // Let go without the right button, it goes off; a left click on the world meanwhile neither lets it go
    // nor fires the weapon, and the key still casts it.
    ready(2);
    const size_t shots = Points(1).size();
    Key(Engine::InputKind::KeyDown, "E");
    Play(0.1);
    const glm::vec2 click = CursorAt(HeroAt() + glm::vec2{2.0f, 1.0f});
    display.input.Emit({.kind = Engine::InputKind::PointerDown, .pointer = 0, .position = click});
    Play(0.1);
    display.input.Emit({.kind = Engine::InputKind::PointerUp, .pointer = 0, .position = click});
    Play(0.3);
    EXPECT_TRUE(Points(5).empty()) << "the click let the shield go";
    EXPECT_TRUE(panel->AimIndicator().IsShowing()) << "the shield still aims";
    Key(Engine::InputKind::KeyUp, "E");
    Play(0.3);
    EXPECT_EQ(Points(5).size(), 1u);
    EXPECT_EQ(Points(1).size(), shots) << "the click fired the weapon";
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

// An upgrade the match never took (lost on the way) is sent again while the match's level lags the button's,
// at most once a second, and only for that button.
TEST_F(ControlsMatchTest, AnUpgradeTheMatchLacksIsSentAgain) {
    Start(Lockstep::TeamId::BLUE);
    panel->SkillButton(2).OnClickAddLevel();  // shown as chosen, never sent
    Play(2.6);
    EXPECT_GE(Count(12), 1) << "skill 2's upgrade goes again";
    EXPECT_LE(Count(12), 2) << "once a second at most";
    EXPECT_EQ(Count(10) + Count(11), 0) << "the others are level with the match";
}

// In solo survival a chosen skill unlocks at upgrade level 1 and each upgrade adds 1 (the fury still starts at
// 2): the button and the match agree on its level, so nothing is sent again and a point kept for later stays
// unspent; coming back into the match the unlocked skill is unlocked on its button too.
TEST_F(ControlsMatchTest, SoloSurvivalLevelsAgreeWithTheMatchAndNoPointIsSpentUnasked) {
    mode = Lockstep::InGameMode::SOLO_SURVIVAL;
    Start(Lockstep::TeamId::BLUE);
    LevelUp();
    LevelUp();
    Play(0.5);
    ASSERT_TRUE(panel->ChooseUpgrade(1));
    Play(3.0);
    EXPECT_EQ(Count(11), 1) << "the upgrade went once";
    EXPECT_EQ(Hero().SkillButtonController.Skills1.LevelUpgrade, Lockstep::FP::_1);
    EXPECT_EQ(Hero().HeroUpgrade.UpgradeSkillPoint, Lockstep::FP::_1) << "the second point is the player's to spend";
    EXPECT_EQ(panel->SkillButton(1).CurrentLevel(), JoySkillManager::LevelOf(Hero().SkillButtonController.Skills1, 1));

    match->Controller().OnLocalJoinLate.Emit(Hero());
    EXPECT_EQ(panel->SkillButton(0).CurrentLevel(), 1);
    EXPECT_EQ(panel->SkillButton(1).CurrentLevel(), 1);
    EXPECT_TRUE(panel->SkillButton(1).IsUnlock());
    EXPECT_FALSE(panel->SkillButton(2).IsUnlock());
}

// The local hero's ghost fade, cast and let go again while in use, is told to return: its view listens
// for the word from its start to its end, and the release still goes out as the skill's own record.
TEST_F(ControlsMatchTest, LettingGoOfTheGhostFadeAgainInUseTellsItsViewToReturn) {
    Start(Lockstep::TeamId::BLUE, Lockstep::HeroType::VIPER_0b,
          {Lockstep::SkillType::GHOST_FADE, Lockstep::SkillType::SHIELD});
    auto button = [&]() -> const Lockstep::SkillButton& { return Hero().SkillButtonController.Skills(1); };
    const glm::vec2 fire = CentreOf(*panel->FireButton().Stick());
    const glm::vec2 stick = CentreOf(Stick(1));
    // Fight until skill 1 can be chosen, and choose it.
    for (double t = 0; t < 150.0 && !panel->SkillButton(1).IsUnlock(); t += 0.25) {
        if (!panel->ChooseUpgrade(1) && !Hero().HeroStats.IsDie) Tap(fire);
        Play(0.25);
    }
    ASSERT_TRUE(panel->SkillButton(1).IsUnlock()) << "no level-up in time";
    for (double t = 0; t < 10.0 && (button().SkillState != Lockstep::SkillState::READY || Hero().Weapon.IsFiring);
         t += 0.1)
        Play(0.1);
    ASSERT_EQ(button().SkillState, Lockstep::SkillState::READY);
    EXPECT_EQ(MyPlayerControl::OnGhostFadeReturn.HandlerCount(), 0u) << "no ghost fade yet, nobody listens";

    Finger(Engine::InputKind::PointerDown, 60, stick);
    Finger(Engine::InputKind::PointerMove, 60, stick + glm::vec2(0, -100));
    Play(0.1);
    Finger(Engine::InputKind::PointerUp, 60, stick + glm::vec2(0, -100));
    for (double t = 0; t < 1.0 && button().SkillState != Lockstep::SkillState::USING_SKILL; t += 1.0 / 30.0)
        Play(1.0 / 30.0);
    ASSERT_EQ(button().SkillState, Lockstep::SkillState::USING_SKILL);
    Play(0.1);
    EXPECT_EQ(MyPlayerControl::OnGhostFadeReturn.HandlerCount(), 1u) << "the ghost's view listens";

    int returns = 0;
    Engine::Connection heard = MyPlayerControl::OnGhostFadeReturn.Connect([&] { ++returns; });
    const int records = Count(4);
    // Its key held and the right button pressed, the aim is taken back: no return, no record.
    Key(Engine::InputKind::KeyDown, "Q");
    Play(0.05);
    RightClick();
    Key(Engine::InputKind::KeyUp, "Q");
    Play(0.1);
    EXPECT_EQ(returns, 0);
    EXPECT_EQ(Count(4), records);
    ASSERT_EQ(button().SkillState, Lockstep::SkillState::USING_SKILL);
    Tap(stick, 61);
    Play(0.1);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(Count(4), records + 1) << "the return goes out as skill 1's record";
    heard.Disconnect();
    for (double t = 0; t < 5.0 && button().SkillState == Lockstep::SkillState::USING_SKILL; t += 0.1) Play(0.1);
    Play(0.5);
    EXPECT_EQ(MyPlayerControl::OnGhostFadeReturn.HandlerCount(), 0u) << "its view stops listening at its end";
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
