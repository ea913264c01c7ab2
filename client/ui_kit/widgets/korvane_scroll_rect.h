// The scroll view the recycling lists run on: the engine's, with a begin-drag notification, its own glide step
// before the engine's and an optional elastic return that can stop the content short of its far ends. With
// `needElasticReturn` on, the content is taken as `clampedPosition.x` narrower at its right side and
// `clampedPosition.y` shorter at its bottom, so that a released list springs back to show that much less of
// its end (a negative value lets it run on as far past the end instead). After its glide step the speed is
// divided by `sudVelocity`.
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/core/signal.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/ui/scroll/ui_scroll_view.h"

namespace Game {

class KorvaneScrollRect : public Engine::UiScrollView {
public:
    bool needElasticReturn = false;
    glm::vec2 clampedPosition{0.0f};
    float sudVelocity = 1.0f;
    // Raised each time a drag begins.
    Engine::Signal<> OnBeginHandle{"list begin drag"};

    KorvaneScrollRect() = default;
    // A copy is a new view: no subscribers, no drag.
    KorvaneScrollRect(const KorvaneScrollRect& other)
        : Engine::UiScrollView(other),
          needElasticReturn(other.needElasticReturn),
          clampedPosition(other.clampedPosition),
          sudVelocity(other.sudVelocity) {}

    bool IsDragging() const { return mDragging; }
    // Where the finger started the drag, from the view's top left corner.
    glm::vec2 PointerStartLocalCursor() const { return mPointerStartLocalCursor; }
    // How far the content must move to rest inside the view, y down: zero without `needElasticReturn`.
    glm::vec2 ElasticOffset() const;

    void OnBeginDrag(const Engine::UiPointerEvent& e) override;
    void OnPointerUp(const Engine::UiPointerEvent& e) override;
    void OnPointerCancel(const Engine::UiPointerEvent& e) override;

protected:
    void OnUpdate() override;
    Engine::Rect RestingBox(const Engine::Rect& box) const override;

private:
    bool mDragging = false;
    glm::vec2 mPointerStartLocalCursor{0.0f};

    ENGINE_FIELDS_BASED(KorvaneScrollRect, Engine::UiScrollView, needElasticReturn, clampedPosition, sudVelocity)
};

}  // namespace Game
