/*
 * Paints one item onto a cell and passes its taps to the owning controller. SetData does the whole
 * fill: it stores the owner and the item, then sets picture, highlight, in-use mark and lock. The
 * marks live in the active state of scene objects, which the queries read back. The emote cell
 * reuses all this and adds a clip to the picture through the virtual SetIcon.
 */
#include "client/collection/cosmetics/avatar_item_view.h"

#include <string>

#include "client/ui_kit/widgets/emote_clip_player.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

void AvatarItemView::OnCreated() {
    // The unscaled base for SetIcon: with a width of 100, a ship is drawn 80 wide and an avatar
    // shown next in the same cell 100 again.
    if (const auto* node = avatarIcon->Owner().Get<Engine::UiNode>()) iconSize_ = node->size;
}

void AvatarItemView::SetData(const ProfileItemEntity& modelData, ListAvatarsController& owner) {
    controller = &owner;
    // The list's rows are copies of its template, and a copied button keeps no handler: the cell connects the
    // button it sits on, once.
    if (auto* button = Owner().Get<Engine::UiButton>(); button && button != clickOn_) {
        button->clicked.Connect(*this, [this] { OnBtnClicked_Preview(); });
        clickOn_ = button;
    }
    // Stored first, because SetIcon and SetUnlock read model_ instead of taking the item.
    model_ = modelData;
    SetIcon();
    // A recycled cell may still carry the highlight of the item it showed before.
    SetHighlight(false);
    SetUse(IsUse(model_, owner.Player()));
    SetUnlock(IsUnlock(model_, owner.Player()));
}

void AvatarItemView::SetIcon() {
    if (!controller) return;
    const std::optional<std::string> sprite = controller->Configs().SprIcon(model_);
    if (!sprite || !avatarIcon->SetSprite(*sprite)) return;
    // Ships are drawn smaller than faces. The size is set from the cell's own, never multiplied, so that a
    // recycled cell keeps it however often it is filled.
    if (auto* node = avatarIcon->Owner().Get<Engine::UiNode>())
        node->size = iconSize_ * (model_.type == ProfileItemType::SHIP ? kShipScale : 1.0f);
}

void AvatarItemView::SetHighlight(bool shown) { objSelectToPreview->SetActive(shown); }

void AvatarItemView::SetUse(bool inUse) { objSelectToUse->SetActive(inUse); }

void AvatarItemView::SetUnlock(bool isUnlock) {
    objLocked->SetActive(!isUnlock);
    // An unlocked item hides its price, as does a locked one sold any other way.
    const bool priced = !isUnlock && model_.sellType == ProfileSellType::PREMIUM;
    txtPrice->Owner().SetActive(priced);
    if (priced) txtPrice->SetText(std::to_string(model_.priceGem));
}

bool AvatarItemView::IsHighlighted() const { return objSelectToPreview->ActiveSelf(); }

bool AvatarItemView::IsShownInUse() const { return objSelectToUse->ActiveSelf(); }

bool AvatarItemView::IsShownLocked() const { return objLocked->ActiveSelf(); }

std::string AvatarItemView::ShownPrice() const {
    // The label keeps its last text while hidden, so its active state decides.
    return txtPrice->Owner().ActiveSelf() ? txtPrice->text : std::string();
}

void AvatarItemView::OnBtnClicked_Preview() {
    if (controller) controller->SelectItem(*this);
}

void EmoteItemView::OnCreated() {
    AvatarItemView::OnCreated();
    if (!avatarIcon->Owner().Get<EmoteClipPlayer>()) avatarIcon->Owner().Add<EmoteClipPlayer>();
}

void EmoteItemView::SetIcon() {
    AvatarItemView::SetIcon();
    auto* player = avatarIcon->Owner().Get<EmoteClipPlayer>();
    if (!player || !Controller()) return;
    if (const std::optional<EmoteClip> clip = Controller()->Configs().AnimIcon(Model())) player->Play(*clip);
    // Where no routine can run, the clip is paused at once instead of a frame later.
    if (CanHostRoutines()) {
        Start(PauseOnFirstFrame());
    } else {
        player->PauseAtStart();
    }
}

Engine::Routine EmoteItemView::PauseOnFirstFrame() {
    co_await Engine::NextFrame();
    // Looked up again rather than held across the wait.
    if (auto* player = avatarIcon->Owner().Get<EmoteClipPlayer>()) player->PauseAtStart();
}

}  // namespace Game
