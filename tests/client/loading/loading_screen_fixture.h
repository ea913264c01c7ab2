// The built content's scene with the loading screen's component registered, for the loading screen and the
// sequences that run behind it.
#pragma once

#include "client/loading/loading_scene.h"
#include "platform/engine/scene/object.h"
#include "tests/client/bundles/built_content_fixture.h"

namespace Game {

class LoadingScreenTest : public BuiltContentTest {
protected:
    LoadingScreenTest() { types.Component<LoadingScene>("LoadingScene"); }

    // The loading screen, kept across scene loads as the game keeps it.
    LoadingScene& LoadLoadingScreen() {
        Engine::Object& root = LoadBuiltLayout("loading");
        scene.KeepAcrossLoads(root);
        return root.Require<LoadingScene>();
    }
};

}  // namespace Game
