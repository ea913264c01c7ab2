// A scene on a virtual clock with the built content's general bundles open and the engine's widgets registered,
// for the loaders and the screens that read the real layouts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "client/bundles/asset_bundle_manager.h"
#include "client/bundles/loaders/map_bundle_loader.h"
#include "client/data/config/tables/table_files.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/ui/layout/layout.h"

namespace Game {

class BuiltContentTest : public ::testing::Test {
protected:
    BuiltContentTest() {
        manager.LoadGeneralAssetBundle();
        env.theme = Base::ReadJson<Engine::Theme>(bundles.Read("ui/theme.json"));
        // A layout names its words by key: the shipped English texts give them.
        auto texts = std::make_shared<const TextFile>(Base::ReadJson<TextFile>(bundles.Read("texts/en.json")));
        env.text = [texts](std::string_view key) { return FindText(*texts, key); };
        Engine::AddStandardWidgets(types);
        // The map loader runs the manager's routines; it plays the team star map in every mode.
        Engine::Object& maps = scene.Create("MapLoader", nullptr, [&](Engine::Object& o) {
            MapPrefabAssetBundleLoader& loader = o.Add<MapPrefabAssetBundleLoader>();
            loader.bundles = &manager;
            for (InGameMode mode : {InGameMode::TEAM_COLLECT_STAR, InGameMode::KING})
                loader.listMapPathByIngameMode.push_back(
                    {mode, {{ArenaType::RECRUIT, mode == InGameMode::KING ? "king" : "team_star"}}});
        });
        scene.KeepAcrossLoads(maps);
        manager.SetMapLoader(maps.Require<MapPrefabAssetBundleLoader>());
    }

    // The built layout ui/layouts/NAME.json, at the top of the scene.
    Engine::Object& LoadBuiltLayout(const std::string& name) {
        const std::string path = "ui/layouts/" + name + ".json";
        return Engine::LoadLayout(scene, nullptr, Base::ParseJson(bundles.Read(path)), types, env, path);
    }

    void Frame(double seconds = 1.0 / 60) {
        clock.Advance(seconds);
        loop.RunFrame();
    }
    void RunFor(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) Frame();
    }

    Engine::Bundles bundles;
    AssetBundleManager manager{bundles, FRACAS_CONTENT_BUNDLES};
    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    Engine::LayoutEnv env;
    Engine::LayoutTypes types;
};

}  // namespace Game
