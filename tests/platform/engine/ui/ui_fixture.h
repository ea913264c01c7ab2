#pragma once
// A canvas laid out at the reference size (one pixel a unit) with a pointer router, on the engine fixture's
// virtual clock, with short ways to build nodes and to press, drag and release.

#include <string>

#include "platform/engine/scene/object.h"
#include "platform/engine/ui/pointer_router.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_node.h"
#include "tests/platform/engine/engine_fixture.h"

namespace EngineTest {

class UiFixture : public EngineFixture {
protected:
    UiFixture() {
        canvasObject.Add<Engine::UiNode>();
        canvas.Layout({1920, 1080});
    }

    Engine::Object& Node(Engine::Object* parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0, 0},
                         const std::string& name = "node") {
        Engine::Object& o = scene.Create(name, parent ? parent : &canvasObject);
        o.Add<Engine::UiNode>().Pin(anchor, size, offset);
        return o;
    }
    static Engine::UiNode& NodeOf(Engine::Object& o) { return o.Require<Engine::UiNode>(); }
    static Engine::Rect RectOf(Engine::Object& o) { return o.Require<Engine::UiNode>().CanvasRect(); }

    void Press(glm::vec2 at, std::int64_t pointer = 0) {
        router.Handle({.kind = Engine::InputKind::PointerDown, .pointer = pointer, .position = at});
    }
    void MoveTo(glm::vec2 at, std::int64_t pointer = 0) {
        router.Handle({.kind = Engine::InputKind::PointerMove, .pointer = pointer, .position = at});
    }
    void Release(glm::vec2 at, std::int64_t pointer = 0) {
        router.Handle({.kind = Engine::InputKind::PointerUp, .pointer = pointer, .position = at});
    }
    // Drags pointer 0 from the canvas's middle by `by` in `steps` frames of a sixtieth of a second, one move a
    // frame, and lets go there unless told not to.
    void DragBy(glm::vec2 by, int steps, bool release = true) {
        const glm::vec2 from{960, 540};
        Press(from);
        for (int i = 1; i <= steps; ++i) {
            MoveTo(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            Frame(1.0 / 60.0);
        }
        if (release) Release(from + by);
    }
    void Tap(glm::vec2 at, std::int64_t pointer = 0) {
        Press(at, pointer);
        Release(at, pointer);
    }
    void Key(const std::string& key, bool command = false) {
        router.Handle({.kind = Engine::InputKind::KeyDown, .key = key, .command = command});
    }
    void Type(const std::string& text) { router.Handle({.kind = Engine::InputKind::Text, .key = text}); }
    void Wheel(float notches) { router.Handle({.kind = Engine::InputKind::Wheel, .position = {0.0f, notches}}); }

    Engine::Object& canvasObject = scene.Create("canvas");
    Engine::UiCanvas& canvas = canvasObject.Add<Engine::UiCanvas>();
    Engine::PointerRouter router{canvas};
};

inline void ExpectRect(const Engine::Rect& r, Engine::Rect want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 0.01f) << what;
    EXPECT_NEAR(r.y, want.y, 0.01f) << what;
    EXPECT_NEAR(r.width, want.width, 0.01f) << what;
    EXPECT_NEAR(r.height, want.height, 0.01f) << what;
}

}  // namespace EngineTest
