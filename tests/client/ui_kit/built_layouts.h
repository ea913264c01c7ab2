#pragma once
// The built content's interface layouts on a scene of their own, with no display: the built theme, the screens'
// layout types and the bundles' icons known by name (without a display none is uploaded), stepped a frame at a
// time on a virtual clock. The layouts' components are handed `services`, as the game hands its own.

#include <string>
#include <string_view>

#include "client/app/screen_types.h"
#include "platform/base/json_mapping.h"
#include "platform/base/json_value.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/ui/layout/layout.h"
#include "tests/client/ui_kit/run_services.h"

namespace GameTest {

class BuiltLayouts {
protected:
    BuiltLayouts() {
        bundles.MountFolder(FRACAS_CONTENT_BUNDLES);
        env.theme = Base::ReadJson<Engine::Theme>(bundles.Read("ui/theme.json"));
        env.sprite = [this](std::string_view name, const Engine::Texture*& texture) {
            texture = nullptr;
            return bundles.Has(std::string(name) + ".png");
        };
        Game::AddScreenTypes(types, services.screen);
    }

    // The built layout `ui/layouts/NAME.json`, under `parent` (at the top of the scene without one).
    Engine::Object& Load(const std::string& name, Engine::Object* parent) {
        const std::string path = "ui/layouts/" + name + ".json";
        return Engine::LoadLayout(scene, parent, Base::ParseJson(bundles.Read(path)), types, env, path);
    }
    void Frame() {
        clock.Advance(1.0 / 60);
        loop.RunFrame();
    }
    void Play(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) Frame();
    }

    RunServices services{scene};
    Engine::Bundles bundles;
    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    Engine::LayoutEnv env;
    Engine::LayoutTypes types;
};

}  // namespace GameTest
