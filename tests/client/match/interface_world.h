#pragma once
// A match world with an interface canvas, drawn as the game draws it: the built theme, the game's sprites, the
// display font and the shipped English texts, laid out to the window before every frame. A test adds the layout
// types it loads and may read the painter back after each drawing.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "client/data/config/tables/table_files.h"
#include "platform/base/json_mapping.h"
#include "platform/base/json_value.h"
#include "platform/engine/render/ui_painter.h"
#include "platform/engine/text/typesetter.h"
#include "platform/engine/ui/layout/layout.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_node.h"
#include "tests/client/match/match_world.h"
#include "tests/client/ui_kit/run_services.h"

namespace GameTest {

class InterfaceWorld : protected MatchWorld {
protected:
    explicit InterfaceWorld(int width = 1280, int height = 720) : MatchWorld(width, height) {
        interfaceRoot.Add<Engine::UiNode>();
        env.theme = Base::ReadJson<Engine::Theme>(bundles.Read("ui/theme.json"));
        texts = std::make_shared<const Game::TextFile>(Base::ReadJson<Game::TextFile>(bundles.Read("texts/en.json")));
        env.text = [t = texts](std::string_view key) { return Game::FindText(*t, key); };
        env.sprite = sprites.LayoutLookup();
        canvas.theme = env.theme;
        canvas.sprites = &sprites;
        canvas.textStyle.font = &display.Text().LoadFont("/usr/share/fonts/opentype/mplus/Mplus1-Black.otf");
        canvas.Layout(display.GetDevice().Size());
        display.drawInterface.Connect(canvas, [this](Engine::UiPainter& painter) {
            canvas.Layout(display.GetDevice().Size());
            canvas.Draw(painter, &display.Text());
            AfterDraw(painter);
        });
    }
    void BeforeFrame() override { canvas.Layout(display.GetDevice().Size()); }
    // Runs once the interface is drawn, while its pixels are still in the painter.
    virtual void AfterDraw(Engine::UiPainter&) {}

    // The built layout `ui/layouts/NAME.json`, under `parent`.
    Engine::Object& Load(const std::string& name, Engine::Object& parent) {
        const std::string path = "ui/layouts/" + name + ".json";
        return Engine::LoadLayout(scene, &parent, Base::ParseJson(bundles.Read(path)), types, env, path);
    }
    // Draws one frame and keeps it as `name` where the test runs, for a look at the screen.
    void Screenshot(const std::string& name) {
        display.RequestScreenshot((std::filesystem::path(::testing::TempDir()) / name).string());
        Play(1.0 / 60.0);
    }

    Engine::LayoutEnv env;
    // What the layouts' components are handed when a test registers its types with `services.screen`.
    RunServices services{scene};
    Engine::LayoutTypes types;
    std::shared_ptr<const Game::TextFile> texts;
    Engine::Object& interfaceRoot = scene.Create("interface");
    Engine::UiCanvas& canvas = interfaceRoot.Add<Engine::UiCanvas>();
};

}  // namespace GameTest
