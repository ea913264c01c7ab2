// The hero choice of a lobby's place (layout hero_choise): an icon for every active hero of the hero table, and
// beside them the picked hero as it will play: standing in the place's skin (its picture where it has no model),
// its name, and its fury skill with the two skills chosen for it. A tap on either of the two opens the skill
// chooser for it, in front of the hero, which stands again once the chooser closes. Confirming gives the place's
// player that hero. A hero the player cannot use yet shows a lock and cannot be picked.
//
// HeroButtonView is the other selectable hero button: a hero the player has, its icon on the card background of
// its rarity.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/player/hero_data_model.h"
#include "client/party/lobby/fb_skill_change.h"
#include "client/party/lobby/party_lobby_popup.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/render/animator.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/effects/ui_model.h"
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
    // Stands the picked hero up; none: its picture shows.
    DressHero dressHero;
    // The two battle skills kept for the hero, every battle skill the chooser offers, and the keeping of a changed
    // one in the other's place.
    std::function<std::array<int32_t, 2>(int32_t heroType)> battleSkills;
    std::function<std::vector<PickSkill>()> skillChoices;
    std::function<void(int32_t heroType, int32_t oldSkill, int32_t newSkill)> saveSkill;
    // Opens the skill chooser for slot 0 or 1 of `slots`; `closed` runs as it closes.
    std::function<void(SkillSlots& slots, int slot, std::function<void()> closed)> openSkills;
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

// A hero the player has, as a selectable button: a press selects it, unless it is selected already. It finds its
// parts by name below its object, which has a UiButton: "selected" (the selection mark), "avatar" (the hero's
// icon) and "bgAvatar" (the card background of the hero's rarity).
class HeroButtonView : public Engine::Component {
public:
    HeroChoiseScreen* controller = nullptr;
    std::function<void(HeroButtonView&)> onSelected;
    // The hero's icon.
    std::function<LobbyHero(int32_t heroType)> look;
    // The menu's sprites, for the rarity's card background.
    const UiServices* services = nullptr;

    void SetData(const HeroDataModel& model);
    void SetSeleceted(bool selected);
    void OnPointerDown();
    const HeroDataModel* DataModel() const { return dataModel_; }
    bool CanPointer() const { return canPointer_; }

protected:
    void OnStart() override;

private:
    const HeroDataModel* dataModel_ = nullptr;
    bool canPointer_ = true;
    Engine::Connection pressed_;
};

class HeroChoiseScreen : public PopupBase, public SkillSlots {
public:
    static constexpr const char* kPopupName = "hero_choise";
    // The picked hero stands at this size.
    static constexpr float kModelScale = 1.2f;
    static constexpr float kModelViewHeight = 3.6f;
    HeroChoiseScreen() { isFullScreen = true; }

    const HeroChoiceLinks* links = nullptr;

    // The place's player's hero is the one selected at first; every hero is shown in the place's skin.
    void SetRefHud(int32_t heroType, int32_t skinId = 0);
    void LoadDataFromConfig();
    void OnChoiseHero(HeroChoiseItem& item);
    // The skill chooser for slot 0 or 1 of the picked hero, in front of it: the hero stands down until
    // ReBackFromChoiseSkill.
    void OnClickChangeSkill(int slot);
    void ReBackFromChoiseSkill();
    void OnClickSkill1() { OnClickChangeSkill(0); }
    void OnClickSkill2() { OnClickChangeSkill(1); }
    void OnConfirmData();
    void OnClickClose() { ClosePopup(); }
    void OnHidePopup() override;

    std::vector<PickSkill> SkillChoices() const override;
    std::array<int32_t, 2> PickedSkills() const override;
    bool ChangeSkill(int slot, int32_t skillType) override;

    const std::vector<HeroChoiseItem*>& Items() const { return items_; }
    const HeroChoiseItem* Selected() const { return heroItemViewSelected; }
    // The picked hero's model; null before the first hero stood up.
    const Engine::UiModel* Model() const { return transModel_; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void ShowModel(int32_t heroType);
    void ShowSkills(int32_t heroType);
    void DespawnModel();

    Engine::Ref<Engine::UiText> txtHeroName;
    Engine::Ref<Engine::Object> pool;
    Engine::Ref<Engine::Object> itemTemplate;
    Engine::Ref<Engine::UiImage> imgHero;
    Engine::Ref<Engine::UiImage> imgFrame;
    Engine::Ref<Engine::Object> imgSkill;
    Engine::Ref<Engine::Object> transPositionCharacter;
    ENGINE_FIELDS(HeroChoiseScreen, txtHeroName, pool, itemTemplate, imgHero, imgFrame, imgSkill,
                  transPositionCharacter)
    ENGINE_HANDLERS(HeroChoiseScreen, OnConfirmData, OnClickClose, OnClickSkill1, OnClickSkill2)

    int32_t slotHero_ = 0;
    int32_t slotSkin_ = 0;
    HeroChoiseItem* heroItemViewSelected = nullptr;
    std::vector<HeroChoiseItem*> items_;
    Engine::UiModel* transModel_ = nullptr;
    std::unique_ptr<Engine::Animator> animator_;
    int32_t modelHero_ = -1;
};

}  // namespace Game
