/*
 * Fills the texts of the information bubbles that say more than one line, then hands each to
 * CommonSetup with its anchor, its pivot and the side it opens to: DOWN for the two shop bubbles,
 * UP for the skill and the season level. The words come from localization keys, the numbers from
 * the parameters, the skill's stats or the hero's data. Each setup writes its texts before calling
 * CommonSetup.
 */
#include "client/home/toast_info_variants.h"

#include "client/data/config/param_mgr.h"
#include "client/data/config/skill_tables.h"
#include "client/data/localization/localization_utils.h"
#include "client/data/player/hero_data_model.h"
#include "client/ui_kit/ui_util.h"
#include "client/ui_kit/utils.h"
#include "platform/base/enum_names.h"
#include "platform/base/text_format.h"
#include "sim/core/frame/enums/combat_enums.h"

namespace Game {

namespace {

// A text that the layout leaves unbound is skipped, so the bubble opens without that line.
void SetIfBound(const Engine::Ref<Engine::UiText>& text, std::string words) {
    if (text) text->text = std::move(words);
}

}  // namespace

void ToastInfoItemShop::SetupToastInfo(glm::vec2 anchor, float pivotX) {
    SetIfBound(txtBattkeyInfo, Word("SHOP_BATTLEKEY_INFO"));
    // The doubled season points last the battles of a bought booster.
    SetIfBound(txtSeasonPointInfo,
               Base::FormatText(Word("HOME_MAIN_DOUBLESEASOINPOINT"), ServicesOr(services).Param().BOOST_SALE_BATTLE));
    SetIfBound(txtExptInfo, Word("SHOP_EXP_INFO"));
    CommonSetup(anchor, pivotX, ToastTypeInfo::DOWN);
}

void ToastInfoItemShopGuild::SetupToastInfo(glm::vec2 anchor, float pivotX) {
    SetIfBound(txtQuestBoost, Word("SHOPGUILD_INFO_BOOSTQUEST"));
    SetIfBound(txtGloryBoost, Word("SHOPGUILD_INFO_BOOSTGLORY"));
    CommonSetup(anchor, pivotX, ToastTypeInfo::DOWN);
}

void ToastInfoSkill::SetupToastInfo(glm::vec2 anchor, float pivotX, const SkillConfig& skill) {
    const LocalizationMgr* texts = ServicesOr(services).Texts();
    // The description is looked up by the enum value's name, not its number, so renaming a
    // SkillType value changes the text that is asked for.
    const std::string type(Base::EnumToString(static_cast<Lockstep::SkillType>(skill.stats.skillType)));
    SetIfBound(txtDescriptionSKill, LocalizeUtils::GetDecriptionOfSkill(texts, type));
    SetIfBound(txtSkillName, skill.StrSkillName(texts));
    UIUtil::FormatTextColorByRare(ServicesOr(services).Sprites(), txtSkillName.Get(),
                                  static_cast<int32_t>(skill.stats.rare));
    CommonSetup(anchor, pivotX, ToastTypeInfo::UP);
}

void ToastInfoViewSeasonLevel::SetupToastInfo(glm::vec2 anchor, float pivotX, const HeroDataModel& hero) {
    const int32_t level = hero.DtPlayerHero().seasionLevel;
    const Rare rare = hero.HeroConfig().heroRare;
    SetIfBound(txtSeasonLvl1, Base::FormatText(Word("UH_SEASON_LEVEL"), level));
    SetIfBound(txtSeasonLvl2, Word("SHOP_SEASONPOINT_INFO"));
    // A negative result means there is no gain to show and becomes "-". Zero is still a gain: 0
    // gives "+0" and 8 gives "+8".
    const auto gain = [&](BattleEndResult result) {
        const int32_t points = Utils::GetSeasonPointGain(rare, level, result);
        return points < 0 ? std::string("-") : Base::FormatText("+{0}", points);
    };
    SetIfBound(txtSPWinGain, gain(BattleEndResult::WIN));
    SetIfBound(txtSPDrawGain, gain(BattleEndResult::DRAW));
    SetIfBound(txtSPLoseGain, gain(BattleEndResult::LOSE));
    CommonSetup(anchor, pivotX, ToastTypeInfo::UP);
}

}  // namespace Game
