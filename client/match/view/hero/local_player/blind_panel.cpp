/*
 * Drives the blind overlay by tweening one scale between the authored size and 1. The panel's size
 * at scale 1 is measured once, and each tween step multiplies it, so measuring has to come before
 * any scaling.
 */
#include "client/match/view/hero/local_player/blind_panel.h"

#include "platform/engine/scene/object.h"
#include "platform/engine/tween/tweens.h"

namespace Game {

void BlindPanel::OnStart() {
    if (rect && !measured_) {
        // An authored width of 600 at scale 3 gives 200 at scale 1. Measuring again after a tween
        // would take a shrunken size for the authored one.
        sizeAtOne_ = rect->size / oginalScale;
        measured_ = true;
    }
    scale_ = oginalScale;
}

void BlindPanel::OnInit(Engine::Object& mainPlayer, Engine::Object& camera) {
    main_Player = Engine::Ref<Engine::Object>(mainPlayer);
    main_Camera = Engine::Ref<Engine::Object>(camera);
}

void BlindPanel::SetScale(float value) {
    scale_ = value;
    if (rect && measured_) rect->size = sizeAtOne_ * value;
}

void BlindPanel::ScaleTo(float to, double seconds, bool clearAfter) {
    // The running tween ends before the start scale is read, so two tweens never drive the size
    // together.
    if (tweenScale.IsActive()) tweenScale.Finish();
    const float from = scale_;
    tweenScale = Engine::Value<float>(*this, from, to, seconds, [this](const float& s) { SetScale(s); });
    if (clearAfter)
        tweenScale.OnComplete([this] {
            if (cricle) cricle->colour.a = 0.0f;
            if (bg) bg->colour.a = 0.0f;
            if (rect) rect->position = glm::vec2(0.0f);
        });
}

void BlindPanel::OnShow() {
    // Showing may come before OnStart, and SetScale leaves the size alone until it is measured.
    if (!measured_) OnStart();
    isActive = true;
    if (cricle) cricle->colour.a = 1.0f;
    if (bg) bg->colour = glm::vec4(glm::vec3(cricle ? cricle->colour : bg->colour), 1.0f);
    ScaleTo(1.0f, timeShow, false);
}

void BlindPanel::OnHide() {
    // Following stops at once, while the opening tween still runs for twice timeShow, 0.4 s by
    // default.
    isActive = false;
    ScaleTo(oginalScale, 2.0 * timeShow, true);
}

void BlindPanel::OnUpdate() {
    if (!isActive || !main_Player || !main_Camera) return;
    Owner().SetPosition((main_Player->Position() + main_Camera->Position()) * 0.5f);
}

}  // namespace Game
