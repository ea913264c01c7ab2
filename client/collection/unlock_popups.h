// The popups that celebrate a hero or a skill the player has just come to own: a windowed popup with the
// title ("New hero: Rustbolt!"), the hero's portrait in its rarity frame or the skill's icon, and an OK
// button that closes it. The player data opens them one after the other (ApplicationUser::CheckAndShowAllUnlock)
// and goes on to the next when one closes.
#pragma once

#include <functional>

#include "client/data/player/account/application_user.h"
#include "client/data/player/hero_data_model.h"
#include "client/data/player/skill_data_model.h"
#include "client/match/match_feature.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class PUnlockHero : public PopupBase {
public:
    static constexpr const char* kPopupName = "unlock_hero";
    PUnlockHero() { isFullScreen = false; }

    // A hero without a portrait shows its frame alone; the title is there either way.
    void SetData(const HeroDataModel& hero, const HeroIcon& icon, std::function<void()> onClose);
    const std::string& Title() const { return txtTitle->text; }

private:
    void OnClickOk() { ClosePopup(); }

    Engine::Ref<Engine::UiText> txtTitle;
    Engine::Ref<Engine::UiImage> imgHero;
    Engine::Ref<Engine::UiImage> imgFrame;
    ENGINE_FIELDS(PUnlockHero, txtTitle, imgHero, imgFrame)
    ENGINE_HANDLERS(PUnlockHero, OnClickOk)
};

class PUnlockSkill : public PopupBase {
public:
    static constexpr const char* kPopupName = "unlock_skill";
    PUnlockSkill() { isFullScreen = false; }

    void SetData(const SkillDataModel& skill, std::function<void()> onClose);
    const std::string& Title() const { return txtTitle->text; }

private:
    void OnClickOk() { ClosePopup(); }

    Engine::Ref<Engine::UiText> txtTitle;
    Engine::Ref<Engine::UiImage> imgSkillIcon;
    ENGINE_FIELDS(PUnlockSkill, txtTitle, imgSkillIcon)
    ENGINE_HANDLERS(PUnlockSkill, OnClickOk)
};

class UIScreenManager;

// The player data's announcer over these popups, opened by their names from the screen manager; a hero's
// portrait and frame come from `iconOf`. A popup that cannot be made is reported and announces nothing.
UnlockAnnouncer MakeUnlockAnnouncer(UIScreenManager& screens, std::function<HeroIcon(int32_t heroType)> iconOf);

}  // namespace Game
