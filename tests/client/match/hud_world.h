#pragma once
// A match world with the HUD's interface canvas: the built theme, the shipped English texts and the game's
// sprites, laid out to the window before every frame. Nothing is drawn: the HUD tests read where things stand.

#include <memory>
#include <string_view>

#include "client/data/config/tables/table_files.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/ui/layout/layout_values.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_node.h"
#include "tests/client/match/match_world.h"

namespace GameTest {

class HudWorld : protected MatchWorld {
protected:
    HudWorld(int width, int height) : MatchWorld(width, height) {
        auto texts =
            std::make_shared<const Game::TextFile>(Base::ReadJson<Game::TextFile>(bundles.Read("texts/en.json")));
        env.theme = Base::ReadJson<Engine::Theme>(bundles.Read("ui/theme.json"));
        env.text = [texts](std::string_view key) { return Game::FindText(*texts, key); };
        env.sprite = sprites.LayoutLookup();
        interfaceRoot.Add<Engine::UiNode>();
        canvas = &interfaceRoot.Add<Engine::UiCanvas>();
        canvas->theme = env.theme;
        canvas->sprites = &sprites;
        canvas->Layout(display.GetDevice().Size());
    }
    void BeforeFrame() override { canvas->Layout(display.GetDevice().Size()); }

    Engine::LayoutEnv env;
    Engine::Object& interfaceRoot = scene.Create("interface");
    Engine::UiCanvas* canvas = nullptr;
};

}  // namespace GameTest
