/*
 * Builds an interface object in the test's scene, has the match lay its controls into it, and
 * connects two display signals. Input events go to a pointer router over the canvas, and each
 * interface draw lays the canvas out again at the device's current size. The layout environment
 * and widget types must be filled in before the controls are attached, since both are handed to
 * that call. Destroying the fixture removes the interface object from the scene, so scene and
 * display must outlive it.
 */
#pragma once
// The match's on-screen controls in a test, set up as the game sets them up: an interface canvas on the
// scene, the controls' layout laid into it, and the window's pointers routed to it. Keys and the mouse then
// act on them as they do in the game.

#include <memory>
#include <string_view>

#include "client/data/config/tables/table_files.h"
#include "client/match/controls/controls_types.h"
#include "client/match/controls/my_player_control.h"
#include "client/match/match_scene.h"
#include "platform/base/json_mapping.h"
#include "platform/base/json_value.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/platform/display.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/layout/layout_types.h"
#include "platform/engine/ui/layout/layout_values.h"
#include "platform/engine/ui/pointer_router.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_sprites.h"

namespace GameTest {

class MatchControls {
public:
    MatchControls(Engine::Scene& scene, Engine::Display& display, const Engine::Bundles& bundles,
                  Game::MatchScene& match)
        : scene_(scene), interface_(scene.Create("interface")), sprites_(bundles) {
        interface_.Add<Engine::UiNode>();
        canvas_ = &interface_.Add<Engine::UiCanvas>();
        Engine::LayoutEnv env;
        env.theme = Base::ReadJson<Engine::Theme>(bundles.Read("ui/theme.json"));
        auto texts =
            std::make_shared<const Game::TextFile>(Base::ReadJson<Game::TextFile>(bundles.Read("texts/en.json")));
        // The lookup shares ownership of the text table, so a copy of env kept after this
        // constructor returns can still find its texts.
        env.text = [texts](std::string_view key) { return Game::FindText(*texts, key); };
        env.sprite = sprites_.LayoutLookup();
        canvas_->theme = env.theme;
        canvas_->sprites = &sprites_;
        // Gives the canvas its size before the controls are attached, rather than waiting for the
        // first draw.
        canvas_->Layout(display.GetDevice().Size());
        Engine::AddStandardWidgets(types_);
        Game::AddControlsTypes(types_);
        panel_ =
            &match.AttachControls(*canvas_, Base::ParseJson(bundles.Read("ui/layouts/controls.json")), types_, env);
        router_ = std::make_unique<Engine::PointerRouter>(*canvas_);
        display.input.Connect(*canvas_, [this](const Engine::InputEvent& e) { router_->Handle(e); });
        // The draw handler holds the canvas pointer itself and needs nothing from this object.
        Engine::UiCanvas* canvas = canvas_;
        display.drawInterface.Connect(
            *canvas_, [canvas, &display](Engine::UiPainter&) { canvas->Layout(display.GetDevice().Size()); });
    }
    ~MatchControls() { scene_.Destroy(interface_); }
    // The input handler captures this and the destructor destroys the interface object, so a copy
    // would destroy it twice.
    MatchControls(const MatchControls&) = delete;
    MatchControls& operator=(const MatchControls&) = delete;

    Game::MyPlayerControl& Panel() { return *panel_; }
    Engine::UiCanvas& Canvas() { return *canvas_; }

private:
    Engine::Scene& scene_;
    Engine::Object& interface_;
    Engine::UiCanvas* canvas_ = nullptr;
    // The canvas keeps a pointer to this member. The destructor's body runs before members go, so
    // the interface is destroyed while the sprites still exist.
    Engine::UiSprites sprites_;
    Engine::LayoutTypes types_;
    std::unique_ptr<Engine::PointerRouter> router_;
    Game::MyPlayerControl* panel_ = nullptr;
};

}  // namespace GameTest
