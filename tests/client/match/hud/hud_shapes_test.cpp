// The HUD of every mode over its controls at a tablet's 4:3, a phone's 16:9 and a wide phone's 21:9: the
// panels that stay on screen during a fight (radar, score and timer, crown, ranking, kill feed columns at their
// full height, heroes left, the zone and big box countdowns, the respawn countdown and the death panel, and
// every control, the open emote panel included) are laid out by the live interface tree and must neither cover one
// another nor leave the screen. The overhead bars follow the heroes through the world and keep out from under them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "client/data/config/tables/table_files.h"
#include "client/match/controls/controls_types.h"
#include "client/match/hud/game_play_gui.h"
#include "client/match/hud/match_hud.h"
#include "client/match/hud/my_player_gui.h"
#include "client/match/hud/notices/notify_manager.h"
#include "client/match/match_scene.h"
#include "platform/base/json_mapping.h"
#include "platform/base/json_value.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/layout/layout_types.h"
#include "platform/engine/ui/layout/layout_values.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_sprites.h"
#include "tests/client/match/hud_world.h"

namespace Game {
namespace {

struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape kShapes[] = {{"4x3", 480, 360}, {"16x9", 640, 360}, {"21x9", 840, 360}};

struct ModeCase {
    const char* name;
    Lockstep::InGameMode mode;
};
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }
void PrintTo(const ModeCase& mode, std::ostream* out) { *out << mode.name; }
constexpr ModeCase kModes[] = {{"TeamStar", Lockstep::InGameMode::TEAM_COLLECT_STAR},
                               {"King", Lockstep::InGameMode::KING},
                               {"Solo", Lockstep::InGameMode::SOLO_SURVIVAL},
                               {"Duo", Lockstep::InGameMode::DUAL_SURVIVAL},
                               {"Squad", Lockstep::InGameMode::SQUAD_SURVIVAL}};

Engine::Object* Find(Engine::Object& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (Engine::Object* child : root.Children())
        if (Engine::Object* found = Find(*child, name)) return found;
    return nullptr;
}

Engine::Rect Union(const Engine::Rect& a, const Engine::Rect& b) {
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

// What an element may paint: its own rectangle and those of its children, except a stick's aim ring, which
// only shows while that one control is held.
Engine::Rect Extent(const Engine::Object& object) {
    const Engine::UiNode* node = object.Get<Engine::UiNode>();
    if (!node) return {};
    Engine::Rect rect = node->CanvasRect();
    for (const Engine::Object* child : object.Children())
        if (child->ActiveSelf() && child->Name() != "look" && child->Get<Engine::UiNode>())
            rect = Union(rect, Extent(*child));
    return rect;
}

// Everything an element may show at some moment of the fight shown at once, such as the "+" of an upgrade
// on offer or one's own row under the ranking.
void ShowAll(Engine::Object& object) {
    object.SetActive(true);
    for (Engine::Object* child : object.Children())
        if (child->Name() != "look") ShowAll(*child);
}

bool Covers(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class HudShapesTest : public ::testing::TestWithParam<std::tuple<ModeCase, Shape>>, protected GameTest::HudWorld {
protected:
    HudShapesTest() : HudWorld(std::get<1>(GetParam()).width, std::get<1>(GetParam()).height) {}

    struct Element {
        std::string name;
        Engine::Rect rect;
    };
    void Take(const std::string& name) {
        Engine::Object* object = Find(interfaceRoot, name);
        ASSERT_NE(object, nullptr) << name << " is not in the interface";
        ShowAll(*object);
        canvas->Layout(display.GetDevice().Size());
        elements.push_back({name, Extent(*object)});
    }
    // A kill feed column holds its items from its top down, each a slot apart: its rectangle is all of them.
    void TakeColumn(const std::string& name, const NotifyManafer& feed) {
        Engine::Object* column = Find(interfaceRoot, name);
        ASSERT_NE(column, nullptr) << name << " is not in the interface";
        ASSERT_FALSE(column->Children().empty()) << name << " has no items";
        const Engine::UiNode* node = column->Get<Engine::UiNode>();
        ASSERT_NE(node, nullptr) << name << " has no node";
        const Engine::Rect top = node->CanvasRect();
        Engine::Object* first = column->Children().front();
        ASSERT_NE(first, nullptr);
        const float itemHeight = Extent(*first).height;
        elements.push_back({name, {top.x, top.y, top.width, feed.ColumnHeight(itemHeight)}});
    }

    std::vector<Element> elements;
};

TEST_P(HudShapesTest, NoPanelOfTheFightCoversAnotherOrLeavesTheScreen) {
    const Lockstep::InGameMode mode = std::get<0>(GetParam()).mode;
    MatchChoice choice;
    choice.mode = mode;
    choice.hero = Lockstep::HeroType::VIPER_0b;
    MatchScene match(scene, display, bundles, choice, log);
    MatchHud& hud = match.AttachHud(interfaceRoot, env, bundles);
    Engine::LayoutTypes types;
    Engine::AddStandardWidgets(types);
    AddControlsTypes(types);
    match.AttachControls(*canvas, Base::ParseJson(bundles.Read("ui/layouts/controls.json")), types, env);
    Play(16.0);  // into the fight
    ASSERT_EQ(match.Controller().MatchState(), Lockstep::GameState::PLAYING);

    for (const char* name :
         {"rectTransform", "move", "fire", "skill1", "skill2", "fury", "CancleSkill", "pings", "emoteOpener", "emotes"})
        Take(name);
    TakeColumn("notiAlly", hud.Notices());
    TakeColumn("notiEnemy", hud.Notices());
    const bool survival = mode == Lockstep::InGameMode::SOLO_SURVIVAL || mode == Lockstep::InGameMode::DUAL_SURVIVAL ||
                          mode == Lockstep::InGameMode::SQUAD_SURVIVAL;
    if (mode == Lockstep::InGameMode::TEAM_COLLECT_STAR)
        for (const char* name : {"blueScore", "redScore", "rectTime", "superStarCDContain", "spawnContain"}) Take(name);
    if (mode == Lockstep::InGameMode::KING)
        for (const char* name : {"rectTime", "groupSuper", "ranking", "spawnContain"}) Take(name);
    if (survival)
        for (const char* name : {"left", "imgBoxCD", "txtBigBoxCD", "txtSafezoneTitle", "txtSafezoneCD", "deathPanel"})
            Take(name);
    ASSERT_FALSE(HasFatalFailure());

    // Pairs that never show at once: the crown's hold time takes the timer's place while a king reigns; the
    // big box's seconds are written on its own badge; the cancel button shows while a skill is aimed, which a
    // fallen hero cannot do.
    auto together = [](const std::string& a, const std::string& b) {
        auto is = [&](const char* x, const char* y) { return (a == x && b == y) || (a == y && b == x); };
        return !is("rectTime", "groupSuper") && !is("imgBoxCD", "txtBigBoxCD") && !is("CancleSkill", "spawnContain") &&
               !is("CancleSkill", "deathPanel");
    };
    // The move stick's touch area takes the left of the screen; only its base is drawn, and the buttons at the
    // bottom sit on top of the area to be pressed instead.
    auto drawn = [](const Element& e) { return e.name != "move"; };
    const glm::vec2 size = canvas->Metrics().size;
    for (size_t i = 0; i < elements.size(); ++i) {
        const Engine::Rect& a = elements[i].rect;
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= size.x && a.y + a.height <= size.y)
            << elements[i].name << fmt::format(" [{} {} {} {}]", a.x, a.y, a.width, a.height)
            << " leaves the screen of " << size.x << " x " << size.y;
        for (size_t j = i + 1; j < elements.size(); ++j) {
            const Engine::Rect& b = elements[j].rect;
            if (!together(elements[i].name, elements[j].name)) continue;
            if (!drawn(elements[i]) || !drawn(elements[j])) continue;
            EXPECT_FALSE(Covers(a, b)) << elements[i].name << fmt::format(" [{} {} {} {}]", a.x, a.y, a.width, a.height)
                                       << " covers " << elements[j].name
                                       << fmt::format(" [{} {} {} {}]", b.x, b.y, b.width, b.height);
        }
    }
    // The stick's base is drawn, and it must be clear of everything else too.
    Engine::Object* base = Find(*Find(interfaceRoot, "move"), "base");
    ASSERT_NE(base, nullptr);
    const Engine::Rect stick = Extent(*base);
    for (const Element& e : elements) {
        if (drawn(e)) {
            EXPECT_FALSE(Covers(stick, e.rect)) << "the move stick's base covers " << e.name;
        }
    }

    // As the fight goes on no overhead bar passes under a control or a panel: bars keep out from under them.
    // (The cancel button and the open emote panel show only at the player's own act, the move stick's area is
    // not drawn, the feed's columns keep out only the lines they show, and a hidden panel keeps out nothing.)
    auto keptOut = [](const std::string& name) {
        for (const char* passed :
             {"move", "emotes", "CancleSkill", "spawnContain", "deathPanel", "notiAlly", "notiEnemy", "txtBigBoxCD"})
            if (name == passed) return false;
        return true;
    };
    GamePlayGUI& gui = hud.Gui();
    const Engine::Rect contain = gui.PlayerGuiContainObject().Require<Engine::UiNode>().CanvasRect();
    int barsSeen = 0;
    for (int frame = 0; frame < 30 * 8; ++frame) {
        Play(1.0 / 30.0);
        for (Lockstep::EntityRef ref : match.Controller().characterViewKeys) {
            const MyPlayerGUI* overhead = hud.OverheadOf(ref);
            if (!overhead || !overhead->HasHero() || !overhead->IsShown()) continue;
            const Engine::UiNode& node = overhead->Owner().Require<Engine::UiNode>();
            const Engine::Rect bar{contain.x + node.position.x - node.size.x / 2,
                                   contain.y + node.position.y - node.size.y, node.size.x, node.size.y};
            ++barsSeen;
            for (const Element& e : elements) {
                if (!keptOut(e.name)) continue;
                const Engine::Object* object = Find(interfaceRoot, e.name);
                if (!object->ActiveInHierarchy()) continue;  // nothing to pass under while it is hidden
                const Engine::Rect panel = object->Require<Engine::UiNode>().CanvasRect();
                ASSERT_FALSE(Covers(bar, panel)) << "an overhead bar passes under " << e.name << " at frame " << frame;
            }
        }
    }
    EXPECT_GT(barsSeen, 0);
    EXPECT_EQ(log.errors, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryModeAndShape, HudShapesTest,
                         ::testing::Combine(::testing::ValuesIn(kModes), ::testing::ValuesIn(kShapes)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param).name) + "At" + std::get<1>(test.param).name;
                         });

}  // namespace
}  // namespace Game
