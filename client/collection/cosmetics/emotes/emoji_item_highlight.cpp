/*
 * Animates the highlight along two separate tracks: the Punch routine writes the node's size,
 * while OnUpdate writes its position as long as a glide runs. Bind comes first, since it supplies
 * the glide's target and leaves the object hidden. OnShow and OnHide both stop a running pop and
 * clear the glide, so each starts from a known state.
 */
#include "client/collection/cosmetics/emotes/emoji_item_highlight.h"

#include <cmath>
#include <numbers>

#include "client/collection/cosmetics/emotes/communication_manager.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

void EmojiItemHighight::OnCreated() {
    if (const auto* node = Owner().Get<Engine::UiNode>()) restSize_ = node->size;
}

void EmojiItemHighight::Bind(CommunicationManager& manager, Engine::Object& sub, Engine::Object& back,
                             Engine::UiNode& middle, float seconds) {
    manager_ = &manager;
    subPart = Engine::Ref<Engine::Object>(sub);
    backGround = Engine::Ref<Engine::Object>(back);
    middlePos = Engine::Ref<Engine::UiNode>(middle);
    timeMoveToMid = seconds;
    Owner().SetActive(false);
}

bool EmojiItemHighight::IsShown() const { return Owner().ActiveSelf(); }

glm::vec2 EmojiItemHighight::Position() const { return Owner().Require<Engine::UiNode>().WorldPosition(); }

void EmojiItemHighight::ShowParts(bool shown) {
    if (subPart) subPart->SetActive(shown);
    if (backGround) backGround->SetActive(shown);
}

void EmojiItemHighight::OnShow(glm::vec2 worldPosition) {
    Owner().SetActive(true);
    // A hidden node has not been laid out: place it from where it now stands.
    auto& node = Owner().Require<Engine::UiNode>();
    node.RelayoutNow();
    node.SetWorldPosition(worldPosition);
    ShowParts(true);
    tempTime = 0.0f;
    moveToMid = false;
    // Two pops at once would both write the node's size, so the old one ends before the new one
    // starts.
    if (xx) xx.Stop();
    xx = Start(Punch(kTimeScale, false));
}

void EmojiItemHighight::OnClick() {
    if (manager_) manager_->OnItemClickedAgain();
    if (xx) xx.Stop();
    xx = Start(Punch(kTimeScale * 0.5f, true));
}

void EmojiItemHighight::OnHide() {
    if (xx) xx.Stop();
    pop_ = 1.0f;
    // A pop stopped halfway leaves the node enlarged, so the rest size is put back here.
    if (auto* node = Owner().Get<Engine::UiNode>()) node->size = restSize_;
    ShowParts(true);
    tempTime = 0.0f;
    moveToMid = false;
    Owner().SetActive(false);
}

void EmojiItemHighight::MoveToMid() {
    moveToMid = true;
    tempTime = 0.0f;
    startPos = Position();
    ShowParts(false);
}

// One pop out and back, with no shake; then, when asked, out of sight.
Engine::Routine EmojiItemHighight::Punch(float seconds, bool thenLeave) {
    auto& node = Owner().Require<Engine::UiNode>();
    for (float t = 0.0f; t < seconds; t += static_cast<float>(GetTime().Delta())) {
        // Half a sine wave: the factor is 1 at the start, 1.25 at half time and back near 1 at the
        // end.
        pop_ = 1.0f + kScaleJump * kPopShare * std::sin(std::numbers::pi_v<float> * t / seconds);
        node.size = restSize_ * pop_;
        co_await Engine::NextFrame();
    }
    pop_ = 1.0f;
    node.size = restSize_;
    if (thenLeave) Owner().SetActive(false);
}

void EmojiItemHighight::OnUpdate() {
    if (!moveToMid) return;
    tempTime += static_cast<float>(GetTime().Delta());
    auto& node = Owner().Require<Engine::UiNode>();
    // Read anew each frame, so the glide still ends on the middle if that node moves meanwhile.
    const glm::vec2 middle = middlePos->WorldPosition();
    // At half the time Ease gives 0.5, halfway between the two points. A duration of zero goes
    // straight to the other branch, so nothing is divided by zero.
    if (tempTime < timeMoveToMid) {
        node.SetWorldPosition(startPos + (middle - startPos) * Ease(tempTime / timeMoveToMid));
    } else {
        node.SetWorldPosition(middle);
        moveToMid = false;
    }
}

}  // namespace Game
