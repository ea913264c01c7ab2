/*
 * Plays the notice with two stored tweens, one for the group's alpha and one for the position of
 * the words. Showing and fast hiding both kill them first, so an earlier run cannot pull against
 * the new one.
 */
#include "client/ui_kit/popups/coming_soon_manager.h"

#include "platform/engine/scene/object.h"
#include "platform/engine/tween/tweens.h"

namespace Game {

void CommingSoonManager::KillTweens() {
    fade_.Kill();
    move_.Kill();
}

Engine::Tween CommingSoonManager::MoveText(glm::vec2 to) {
    Engine::UiNode* node = rectransText.Get();
    return Engine::Value<glm::vec2>(
        *node, [node] { return node->position; }, to, kFadeSeconds, [node](const glm::vec2& p) { node->position = p; });
}

void CommingSoonManager::ShowCommingSoon(const std::string& text) {
    KillTweens();
    Owner().SetActive(true);
    imgBackground->blocksTouches = true;
    rectransText->position = anchorTo;
    txtContent->SetText(text);
    canvasGroupCommingSoon->SetAlpha(0.0f);
    Engine::UiGroup* background = imgBackground.Get();
    // In, then after the hold out; the fade out and the slide begin together.
    fade_ = Engine::Fade(*canvasGroupCommingSoon, 1.0f, kFadeSeconds).OnComplete([this, background] {
        // The delay is 1.2 - 0.25 = 0.95 seconds after the fade in, so the words begin to leave
        // 1.2 seconds after the show and are gone at 1.45.
        fade_ = Engine::Fade(*canvasGroupCommingSoon, 0.0f, kFadeSeconds).SetDelay(kHoldSeconds - kFadeSeconds);
        // Here the object stays active and only lets touches through again, while the fast hide
        // deactivates it.
        fade_.OnComplete([background] { background->blocksTouches = false; });
        move_ = MoveText(anchorRoot).SetDelay(kHoldSeconds - kFadeSeconds);
    });
}

void CommingSoonManager::HideFastCommingSoon() {
    KillTweens();
    imgBackground->blocksTouches = false;
    move_ = MoveText(anchorRoot);
    fade_ = Engine::Fade(*canvasGroupCommingSoon, 0.0f, kFadeSeconds).OnComplete([this] { Owner().SetActive(false); });
}

}  // namespace Game
