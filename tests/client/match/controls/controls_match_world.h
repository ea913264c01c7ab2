// The controls tests' world: an offline match on the built content with its controls laid into the interface.
#pragma once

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
#include "client/data/config/tables/table_files.h"
#include "client/match/controls/camera/world_camera.h"
#include "client/match/controls/controls_types.h"
#include "client/match/controls/joysticks/desktop_controls.h"
#include "client/match/controls/joysticks/joysticks.h"
#include "client/match/controls/local_input_self_play.h"
#include "client/match/controls/my_player_control.h"
#include "client/match/controls/player_target_system.h"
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

}  // namespace Game
