/*
 * Builds the deck's slots and carries an emote from the preview into one of them. Setup, or
 * SetupFromLinks when only links were given, must supply the table before OnStart makes the slots.
 * EquipEmote sends the request; a granted reply picks the slot, starts the flight, has the preview
 * write the player's deck and ends the slot choice. The slot itself changes only when the flight
 * lands.
 */
#include "client/collection/cosmetics/emotes/pu_change_emote.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "client/collection/cosmetics/emotes/equip_emote_item.h"
#include "client/collection/cosmetics/preview_ship_panel.h"
#include "client/data/player/account/application_user.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/ui_button.h"

namespace Game {

void PUChangeEmote::Setup(const AvatarConfigs& table, const std::vector<int32_t>& deck, PreviewEmotePanel& preview,
                          ChangeEmoteRequest request) {
    table_ = &table;
    deck_ = deck;
    preview_ = &preview;
    request_ = std::move(request);
}

void PUChangeEmote::SetupFromLinks() {
    const AvatarConfigs* table = links->cosmetics ? links->cosmetics() : nullptr;
    ApplicationUser* user = links->user ? links->user() : nullptr;
    // Leaves the table unset when a link is absent, which OnStart then reports by throwing.
    if (!table || !user || !links->load) return;
    panel_ = &links->load(PreviewShipPanel::kLayout, *picker).Require<PreviewShipPanel>();
    // The kind is set before the picker starts, because it decides which items and cells the
    // picker loads.
    panel_->Setup(ProfileItemType::EMOTE);
    panel_->SetDeck(*this);
    Setup(*table, user->GetMainPlayer().emotes, *panel_,
          [links = links](int32_t id, int32_t pos, std::function<void(bool)> reply) {
              // In local-data play the deck changes on the device alone and is written to the offline file.
              if (links->playingDataLocal && links->playingDataLocal()) {
                  // The reply changes the deck, so it runs before the save; the other way round
                  // the file would hold the old deck.
                  reply(true);
                  if (links->saveDataLocal) links->saveDataLocal();
                  return;
              }
              if (!links->equipEmote || !links->equipEmote(id, pos, std::move(reply)))
                  Base::Log::Warn("profile: no server to put emote {} into the deck", id);
          });
}

void PUChangeEmote::OnShowPopup() {
    PopupBase::OnShowPopup();
    // There is no picker before OnStart has made it, nor when a preview was given through Setup.
    if (panel_) panel_->Refresh();
}

void PUChangeEmote::OnStart() {
    if (!table_ && links) SetupFromLinks();
    if (!table_) throw std::logic_error("the emote deck popup started before it was set up");
    slotTemplate->SetActive(false);
    flyObject->Owner().SetActive(false);
    // Counts only what fits: a deck of 8 with 6 slots counts as 6 and is full.
    numEquiped_ = std::min(static_cast<int32_t>(deck_.size()), maxEquipEmotes);
    for (int32_t i = 0; i < maxEquipEmotes; ++i) {
        Engine::Object& made = GetScene().Instantiate(*slotTemplate, &*slotParent);
        made.SetActive(true);
        Engine::Object* icon = made.Find("icon");
        if (!icon || !icon->Get<Engine::UiImage>()) throw std::logic_error("an emote slot has no image 'icon'");
        EquipEmoteItem& slot = made.Add<EquipEmoteItem>();
        slot.Bind(icon->Require<Engine::UiImage>(), *this, i);
        if (auto* button = made.Get<Engine::UiButton>())
            button->clicked.Connect(slot, [&slot] { slot.OnBtnClicked(); });
        listItems.push_back(&slot);
        // Slots past the deck's end get no emote and keep the hidden picture that Bind left them
        // with.
        if (i < static_cast<int32_t>(deck_.size())) slot.SetEmoteId(deck_[static_cast<size_t>(i)]);
    }
}

void PUChangeEmote::EquipEmote(int32_t id, int32_t pos, int32_t idToReplace) {
    // Without a way to the backend nothing is changed, as for a refused request.
    if (!request_) return;
    // The reply can arrive after the popup is gone, so the guard is tested before any member is
    // touched.
    request_(id, pos, [this, guard = Engine::Ref<PUChangeEmote>(*this), id, pos, idToReplace](bool ok) {
        if (!ok || !guard) return;
        int32_t target = pos;
        // With 4 of 6 slots filled, a request sent with pos -1 lands in slot 4 and the count
        // becomes 5. A full deck keeps the position the player tapped.
        if (numEquiped_ < maxEquipEmotes) target = numEquiped_++;  // the next empty slot, whatever was sent
        if (target >= 0 && target < static_cast<int32_t>(listItems.size())) {
            EquipEmoteItem* slot = listItems[static_cast<size_t>(target)];
            EmoteFly(id, target, [slot, id] { slot->SetEmoteId(id); });
        }
        // OnUseItem reads the position, so it is set first; for a slot just past the deck's end it
        // appends the emote.
        preview_->EmotePosToReplace = target;
        preview_->EmoteIdToReplace = idToReplace;
        preview_->OnUseItem();
        SetEquipEmoteCanClick(false);
    });
}

void PUChangeEmote::SetEquipEmoteCanClick(bool canClick) {
    for (EquipEmoteItem* slot : listItems) slot->SetCanClick(canClick);
}

void PUChangeEmote::EmoteFly(int32_t id, int32_t pos, std::function<void()> endFly) {
    const std::string* sprite = table_->emoteAnimConfig.GetEmojSprite(id);
    auto* to = listItems[static_cast<size_t>(pos)]->Owner().Get<Engine::UiNode>();
    const glm::vec2 end = to ? to->WorldPosition() : posPreviewEmote->WorldPosition();
    // A flight still on its way lands at once, so the slot it was bringing its emote to is not left behind.
    if (flying_.IsRunning()) {
        // This comes before the new callback is stored, which would otherwise overwrite the one
        // still owed to the earlier slot.
        flying_.Stop();
        Land();
    }
    endFly_ = std::move(endFly);
    flyObject->SetEnabled(sprite && flyObject->SetSprite(*sprite));
    flyObject->Owner().SetActive(true);
    flying_ = Start(Fly(posPreviewEmote->WorldPosition(), end));
}

void PUChangeEmote::Land() {
    // The callback is taken out before it is called, so it runs at most once for each flight.
    if (std::function<void()> endFly = std::exchange(endFly_, {})) endFly();
}

bool PUChangeEmote::IsFlying() const { return flying_.IsRunning(); }

Engine::Routine PUChangeEmote::Fly(glm::vec2 from, glm::vec2 to) {
    auto& node = flyObject->Owner().Require<Engine::UiNode>();
    node.RelayoutNow();  // it was hidden, and so not laid out
    // Moves at an even speed: 0.1 seconds into a 0.4 second flight is a quarter of the way. A
    // flight time of zero skips the loop and lands directly.
    for (float t = 0.0f; t < flyTime; t += static_cast<float>(GetTime().Delta())) {
        node.SetWorldPosition(from + (to - from) * (t / flyTime));
        co_await Engine::NextFrame();
    }
    node.SetWorldPosition(to);
    // The slot takes the emote before the flying picture is hidden, so the emote does not vanish
    // in between.
    Land();
    flyObject->Owner().SetActive(false);
}

}  // namespace Game
