/*
 * Fills the two unlock popups and builds the announcer that opens them. Each announcer function
 * opens its popup by name, hands it the data and the closing callback, and returns whether a popup
 * opened. On false, onClose has not been handed on and will not run from here, so the caller must
 * go on by itself.
 */
#include "client/collection/unlock_popups.h"

#include <string>

#include "client/data/localization/localization_mgr.h"
#include "client/match/match_feature.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/base/text_format.h"
#include "platform/engine/scene/object.h"
#include "sim/core/frame/enums/combat_enums.h"

namespace Game {

void PUnlockHero::SetData(const HeroDataModel& hero, const HeroIcon& icon, std::function<void()> onClose) {
    onCloseEvent = std::move(onClose);
    const LocalizationMgr* texts = ServicesOr(services).Texts();
    txtTitle->text = Base::FormatText(LocalizeTraskMgr::GetWork(texts, ELTrask::UH_NewHero), hero.StrHeroName(texts));
    // An icon without a frame name falls back to the frame of the hero's configured rarity.
    imgFrame->SetSprite(icon.rarityFrame.empty() ? RarityFrameSprite(hero.HeroConfig().heroRare) : icon.rarityFrame);
    const bool portrait = !icon.portrait.empty() && imgHero->SetSprite(icon.portrait);
    if (!portrait) Base::Log::Warn("the new hero {} has no portrait to show", hero.HeroType());
    // Set both ways, so a portrait hidden for one hero returns for the next that has one.
    imgHero->Owner().SetActive(portrait);
}

void PUnlockSkill::SetData(const SkillDataModel& skill, std::function<void()> onClose) {
    onCloseEvent = std::move(onClose);
    const auto type = static_cast<Lockstep::SkillType>(skill.SkillType());
    const LocalizationMgr* texts = ServicesOr(services).Texts();
    txtTitle->text =
        Base::FormatText(LocalizeTraskMgr::GetWork(texts, ELTrask::US_NewSkill), skill.Config().StrSkillName(texts));
    if (!imgSkillIcon->SetSprite(JoySkillManager::IconSprite(type)))
        Base::Log::Warn("the new skill {} has no icon to show", skill.SkillType());
}

namespace {
// Turns an exception from ShowPopup into a report and a null, which the announcer passes on as
// false.
Engine::Object* OpenPopup(UIScreenManager& screens, const char* name) {
    try {
        return &screens.ShowPopup(name).Owner();
    } catch (const std::exception& e) {
        Base::ReportCaught(e, "unlock popup");
        return nullptr;
    }
}
}  // namespace

UnlockAnnouncer MakeUnlockAnnouncer(UIScreenManager& screens, std::function<HeroIcon(int32_t heroType)> iconOf) {
    // Held as a Ref and tested on each call, since the announcer's functions are kept and run
    // later.
    Engine::Ref<UIScreenManager> manager(&screens);
    return {.showHero =
                [manager, iconOf = std::move(iconOf)](const HeroDataModel& hero, std::function<void()> onClose) {
                    Engine::Object* popup = manager ? OpenPopup(*manager, PUnlockHero::kPopupName) : nullptr;
                    // With no iconOf, an empty HeroIcon is passed: SetData then uses the rarity
                    // frame and hides the portrait.
                    if (popup)
                        popup->Require<PUnlockHero>().SetData(hero, iconOf ? iconOf(hero.HeroType()) : HeroIcon{},
                                                              std::move(onClose));
                    return popup != nullptr;
                },
            .showSkill =
                [manager](const SkillDataModel& skill, std::function<void()> onClose) {
                    Engine::Object* popup = manager ? OpenPopup(*manager, PUnlockSkill::kPopupName) : nullptr;
                    if (popup) popup->Require<PUnlockSkill>().SetData(skill, std::move(onClose));
                    return popup != nullptr;
                }};
}

}  // namespace Game
