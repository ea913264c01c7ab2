// One cell of a cosmetics picker: the item's picture with its marks (chosen to preview, in use, locked, and
// the gem price of a locked item sold for gems). A tap asks the owning list to preview it. The emote picker's
// cell also plays the emote's clip once to its first frame, so the still picture stands where it rests.
#pragma once

#include <glm/vec2.hpp>

#include "client/data/config/avatar_configs.h"
#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Engine {
class UiButton;
}

namespace Game {

class AvatarItemView;

// What a picker's cells ask of the list that owns them: the table, the player, and the preview of a cell.
class ListAvatarsController {
public:
    virtual ~ListAvatarsController() = default;
    virtual const AvatarConfigs& Configs() const = 0;
    virtual const PlayerCosmetics& Player() const = 0;
    // Moves the highlight to the cell and shows its item in the preview; nothing for the cell already chosen.
    virtual void SelectItem(AvatarItemView& cell) = 0;
    // A cell of the list was just filled with its item: the picker puts its own marks on it.
    virtual void MarkCell(AvatarItemView& /*cell*/) {}
};

class AvatarItemView : public Engine::Component {
public:
    // A ship's picture is drawn at this share of the cell's picture size.
    static constexpr float kShipScale = 0.8f;

    void SetData(const ProfileItemEntity& modelData, ListAvatarsController& owner);
    virtual void SetIcon();
    void SetHighlight(bool shown);
    void SetUse(bool inUse);
    void SetUnlock(bool isUnlock);
    void OnBtnClicked_Preview();

    const ProfileItemEntity& Model() const { return model_; }
    bool IsHighlighted() const;
    bool IsShownInUse() const;
    bool IsShownLocked() const;
    // The price shown, empty when none is.
    std::string ShownPrice() const;

protected:
    void OnCreated() override;
    ListAvatarsController* Controller() const { return controller; }

    Engine::Ref<Engine::UiImage> avatarIcon;
    Engine::Ref<Engine::Object> objSelectToPreview;
    Engine::Ref<Engine::Object> objSelectToUse;
    Engine::Ref<Engine::Object> objLocked;
    Engine::Ref<Engine::UiText> txtPrice;
    ENGINE_FIELDS(AvatarItemView, avatarIcon, objSelectToPreview, objSelectToUse, objLocked, txtPrice)

private:
    ListAvatarsController* controller = nullptr;
    // The button whose taps preview the cell; a copied cell still names its original's.
    const Engine::UiButton* clickOn_ = nullptr;
    ProfileItemEntity model_;
    glm::vec2 iconSize_{0.0f};
};

// Its fields and handlers are the cell's; its picture gets the EmoteClipPlayer that plays the clip.
class EmoteItemView : public AvatarItemView {
public:
    void SetIcon() override;
    ENGINE_FIELDS_BASED(EmoteItemView, AvatarItemView)

public:
protected:
    void OnCreated() override;

private:
    Engine::Routine PauseOnFirstFrame();
};

}  // namespace Game
