/*
 * Runs one deck slot as a small state machine: idle, playing its clip, or waiting to be picked for
 * replacement. Bind comes first, then SetEmoteId fills the picture; SetCanClick moves the slot in
 * and out of the choice, and OnUpdate wobbles it only during that choice. A tap made then goes
 * back to the owning popup.
 */
#include "client/collection/cosmetics/emotes/equip_emote_item.h"

#include <cmath>

#include "client/collection/cosmetics/emotes/pu_change_emote.h"
#include "client/ui_kit/widgets/emote_clip_player.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

void EquipEmoteItem::Bind(Engine::UiImage& picture, PUChangeEmote& owner, int32_t pos) {
    image = Engine::Ref<Engine::UiImage>(picture);
    // Binding the same picture again reuses its player instead of adding a second one.
    if (!picture.Owner().Get<EmoteClipPlayer>()) picture.Owner().Add<EmoteClipPlayer>();
    picture.Owner().SetActive(false);
    controller_ = &owner;
    pos_ = pos;
}

EmoteClipPlayer* EquipEmoteItem::Anim() const { return image ? image->Owner().Get<EmoteClipPlayer>() : nullptr; }

void EquipEmoteItem::SetEmoteId(int32_t emoteId) {
    id = emoteId;
    image->Owner().SetActive(true);
    const AvatarConfigs* table = controller_ ? controller_->Table() : nullptr;
    const EmoteClip* clip = table ? table->emoteAnimConfig.GetAnimClip(id) : nullptr;
    // An emote the table lacks shows no picture and plays nothing.
    if (clip) Anim()->Play(*clip);
    // The clip gets one frame before it is paused and replaced by the still; where no routine can
    // run, the still is shown at once.
    if (CanHostRoutines()) {
        Start(PauseAfterFrame());
    } else {
        ShowStill();
    }
}

void EquipEmoteItem::ShowStill() {
    if (EmoteClipPlayer* anim = Anim()) anim->PauseAtStart();
    const AvatarConfigs* table = controller_ ? controller_->Table() : nullptr;
    const std::string* sprite = table ? table->emoteAnimConfig.GetEmojSprite(id) : nullptr;
    image->SetEnabled(sprite && image->SetSprite(*sprite));
}

Engine::Routine EquipEmoteItem::PauseAfterFrame() {
    co_await Engine::NextFrame();
    ShowStill();
}

void EquipEmoteItem::OnBtnClicked() {
    switch (state) {
        case IDLE:
            state = PLAYING;
            if (EmoteClipPlayer* anim = Anim()) anim->SetPause(false);
            Start(PlayOnce());
            break;
        case PLAYING:
            break;  // already playing
        case CHOOSING:
            // The slot stays in CHOOSING here; the popup calls SetCanClick(false) once the request
            // is granted.
            if (controller_ && controller_->Preview())
                controller_->EquipEmote(controller_->Preview()->PreviewedEmoteId(), pos_, id);
            break;
    }
}

Engine::Routine EquipEmoteItem::PlayOnce() {
    co_await Engine::Seconds(kPlaySeconds);
    ShowStill();
    // A choice may have begun during the two seconds, and CHOOSING must not be overwritten.
    if (state == PLAYING) state = IDLE;
}

void EquipEmoteItem::SetCanClick(bool canClick) {
    state = canClick ? CHOOSING : IDLE;
    // Straightens a slot that was caught mid-wobble, as OnUpdate no longer touches it once idle.
    SetRot(0.0f);
}

void EquipEmoteItem::SetRot(float degrees) {
    if (auto* node = Owner().Get<Engine::UiNode>()) node->rotationDegrees = degrees;
}

float EquipEmoteItem::Rot() const {
    const auto* node = Owner().Get<Engine::UiNode>();
    return node ? node->rotationDegrees : 0.0f;
}

void EquipEmoteItem::OnUpdate() {
    if (state != CHOOSING) return;
    // Swings between -12 and 12 degrees, about 0.7 seconds a round; all slots read the same clock
    // and so move in step.
    SetRot(std::sin(static_cast<float>(GetTime().GameTime()) * kWobbleSpeed) * kWobbleDegrees);
}

}  // namespace Game
