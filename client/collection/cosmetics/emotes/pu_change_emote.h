// The emote deck popup: the deck's slots in order, filled once when the popup starts, and the use of the
// emote shown in the picker's preview. A deck with room takes the emote at its end; a full deck first asks
// the player which slot to replace. The choice goes to the backend as "ChangeEmoteItem" {id, pos}; only a
// reply without errors changes the deck, and the emote then flies from the preview into its slot.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "client/collection/cosmetics/profile_links.h"
#include "client/data/config/avatar_configs.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

class EquipEmoteItem;
class PreviewShipPanel;

// What the deck popup uses of the emote picker's preview panel.
class PreviewEmotePanel {
public:
    virtual ~PreviewEmotePanel() = default;
    // The emote the preview shows.
    virtual int32_t PreviewedEmoteId() const = 0;
    // The use step: writes the emote into the player's deck at EmotePosToReplace (appended when that is past
    // the deck's end), ends the replace choice and marks the emote used in the picker.
    virtual void OnUseItem() = 0;
    int32_t EmotePosToReplace = -1;
    int32_t EmoteIdToReplace = -1;
};

class PUChangeEmote : public PopupBase {
public:
    // The "ChangeEmoteItem" request: sends {id, pos} and calls back with whether the reply had no errors.
    using ChangeEmoteRequest = std::function<void(int32_t id, int32_t pos, std::function<void(bool ok)> reply)>;

    static constexpr const char* kPopupName = "change_emote";

    PUChangeEmote() { isFullScreen = false; }

    // What the popup works with; all must outlive it. Given before the popup starts; opened from the profile with
    // none given, it puts the emote picker under `picker` and works with the player and the server of its links.
    void Setup(const AvatarConfigs& table, const std::vector<int32_t>& deck, PreviewEmotePanel& preview,
               ChangeEmoteRequest request);

    bool IsFullDeck() const { return numEquiped_ >= maxEquipEmotes; }
    int32_t NumEquiped() const { return numEquiped_; }
    void EquipEmote(int32_t id, int32_t pos, int32_t idToReplace);
    void SetEquipEmoteCanClick(bool canClick);
    void EmoteFly(int32_t id, int32_t pos, std::function<void()> endFly);

    const std::vector<EquipEmoteItem*>& Slots() const { return listItems; }
    const AvatarConfigs* Table() const { return table_; }
    PreviewEmotePanel* Preview() const { return preview_; }
    bool IsFlying() const;
    // The emote picker the popup made; none when it was given a preview.
    PreviewShipPanel* Panel() const { return panel_; }

    void OnShowPopup() override;
    void OnBtnClicked_Close() { ClosePopup(); }

    const ProfileLinks* links = nullptr;

protected:
    void OnStart() override;

private:
    Engine::Routine Fly(glm::vec2 from, glm::vec2 to);
    // The flight's end: the emote into its slot.
    void Land();
    // Made from the links: the picker, the player's deck and the server's request.
    void SetupFromLinks();

    // A slot's look: a button with an image child "icon"; copied for every slot under `slotParent`.
    Engine::Ref<Engine::Object> slotTemplate;
    Engine::Ref<Engine::Object> slotParent;
    int32_t maxEquipEmotes = 6;
    Engine::Ref<Engine::UiNode> posPreviewEmote;
    Engine::Ref<Engine::UiImage> flyObject;
    float flyTime = 0.4f;
    Engine::Ref<Engine::Object> picker;
    ENGINE_FIELDS(PUChangeEmote, slotTemplate, slotParent, maxEquipEmotes, posPreviewEmote, flyObject, flyTime, picker)
    ENGINE_HANDLERS(PUChangeEmote, OnBtnClicked_Close)

    std::vector<EquipEmoteItem*> listItems;
    const AvatarConfigs* table_ = nullptr;
    std::vector<int32_t> deck_;
    PreviewEmotePanel* preview_ = nullptr;
    PreviewShipPanel* panel_ = nullptr;
    ChangeEmoteRequest request_;
    int32_t numEquiped_ = 0;
    Engine::RoutineHandle flying_;
    std::function<void()> endFly_;
};

}  // namespace Game
