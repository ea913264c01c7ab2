// The hero choice of a lobby's place (layout hero_choise): an icon for every active hero of the hero table, and
// beside them the picked hero as it will play: its picture, name, and its fury skill with the two skills chosen
// for it. Confirming gives the place's player that hero. A hero the player cannot use yet shows a lock and
// cannot be picked.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/party/lobby/party_lobby_popup.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class HeroChoiseScreen;

// What the choice is handed by the game.
struct HeroChoiceLinks {
    // The heroes of the table that are active, in its order.
    std::function<std::vector<int32_t>()> activeHeroes;
    std::function<bool(int32_t heroType)> canUse;
    std::function<LobbyHero(int32_t heroType)> hero;
    // The icons of the hero's fury skill and of the two skills chosen for it.
    std::function<std::array<std::string, 3>(int32_t heroType)> skillIcons;
    // The place's player takes this hero.
    std::function<void(int32_t heroType)> choose;
};

// One hero's icon: a press selects it, unless it is selected already or locked.
class HeroChoiseItem : public Engine::Component {
public:
    HeroChoiseScreen* controller = nullptr;
    std::function<void(HeroChoiseItem&)> onSelected;

    void SetData(int32_t heroType, const LobbyHero& hero, bool usable);
    void SetSeleceted(bool selected);
    void OnPointerDown();
    int32_t HeroType() const { return heroType_; }
    bool CanPointer() const { return canPointer_; }

protected:
    void OnStart() override;

private:
    int32_t heroType_ = 0;
    bool usable_ = true;
    bool canPointer_ = true;
    Engine::Connection pressed_;
};

class HeroChoiseScreen : public PopupBase {
public:
    static constexpr const char* kPopupName = "hero_choise";
    HeroChoiseScreen() { isFullScreen = true; }

    const HeroChoiceLinks* links = nullptr;

    // The place's player's hero is the one selected at first.
    void SetRefHud(int32_t heroType);
    void LoadDataFromConfig();
    void OnChoiseHero(HeroChoiseItem& item);
    void OnConfirmData();
    void OnClickClose() { ClosePopup(); }

    const std::vector<HeroChoiseItem*>& Items() const { return items_; }
    const HeroChoiseItem* Selected() const { return heroItemViewSelected; }

protected:
    void OnCreated() override;

private:
    Engine::Ref<Engine::UiText> txtHeroName;
    Engine::Ref<Engine::Object> pool;
    Engine::Ref<Engine::Object> itemTemplate;
    Engine::Ref<Engine::UiImage> imgHero;
    Engine::Ref<Engine::UiImage> imgFrame;
    Engine::Ref<Engine::Object> imgSkill;
    ENGINE_FIELDS(HeroChoiseScreen, txtHeroName, pool, itemTemplate, imgHero, imgFrame, imgSkill)
    ENGINE_HANDLERS(HeroChoiseScreen, OnConfirmData, OnClickClose)

    int32_t slotHero_ = 0;
    HeroChoiseItem* heroItemViewSelected = nullptr;
    std::vector<HeroChoiseItem*> items_;
};

}  // namespace Game
