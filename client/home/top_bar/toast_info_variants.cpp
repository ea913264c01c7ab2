/*
 * Fills the labels of the specialised information bubbles with localized words and figures, then
 * hands over to the shared CommonSetup, which places and opens them. Each SetupToastInfo writes
 * its texts first and calls CommonSetup last, so the bubble is laid out with its new words. These
 * methods take other parameters than the base class's SetupToastInfo and hide it rather than
 * override it, so a call through a ToastInfoView pointer reaches the base version. The opening
 * sound is played in that base version; the setups here play none themselves.
 */
#include "client/home/top_bar/toast_info_variants.h"

#include <cmath>

#include <fmt/format.h>

#include "client/data/config/param_mgr.h"
#include "client/data/config/tables/skill_tables.h"
#include "client/data/localization/localization_utils.h"
#include "client/data/player/hero_data_model.h"
#include "client/ui_kit/ui_util.h"
#include "client/ui_kit/utils.h"
#include "platform/base/enum_names.h"
#include "platform/base/text_format.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "sim/core/frame/enums/combat_enums.h"

namespace Game {

namespace {

// Skips a label that is not bound, so a layout may leave one out and the rest of the setup still
// runs.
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
    // The description is looked up by the enum value's name, so renaming a SkillType value changes
    // which text is found.
    const std::string type(Base::EnumToString(static_cast<Lockstep::SkillType>(skill.stats.skillType)));
    SetIfBound(txtDescriptionSKill, LocalizeUtils::GetDecriptionOfSkill(texts, type));
    SetIfBound(txtSkillName, skill.StrSkillName(texts));
    UIUtil::FormatTextColorByRare(ServicesOr(services).Sprites(), txtSkillName.Get(),
                                  static_cast<int32_t>(skill.stats.rare));
    CommonSetup(anchor, pivotX, ToastTypeInfo::UP);
}

// The first test that fits decides. The percent flag comes before the stat's kind, so a flagged
// 0.25 is formatted as 25 percent whatever its type. A whole-number stat is cut, not rounded:
// 149.9 becomes 149.
std::string ToastInfoViewSkill::StatValue(const LocalizationMgr* texts, const SkillInfoShower& stat) {
    if (stat.isPercent) return Utils::FormatUnitPercent(stat.values * 100.0f);
    if (stat.IsTimeNumber()) return Utils::FormatUnitTimer(stat.values);
    if (stat.IsIntegerNumber()) return Utils::FormatUnitInteger(texts, static_cast<int64_t>(std::trunc(stat.values)));
    return Utils::FormatUnit(stat.values);
}

void ToastInfoViewSkill::SetupToastInfo(glm::vec2 anchor, float pivotX, const SkillConfig& skill, int32_t level) {
    const LocalizationMgr* texts = ServicesOr(services).Texts();
    const std::string type(Base::EnumToString(static_cast<Lockstep::SkillType>(skill.stats.skillType)));
    const HomeLinks& home = LinksOr(links);
    // Without a lookup function the icon's name is empty, and an empty name leaves the image's
    // sprite untouched.
    shownIcon_ = home.data.skillIcon ? home.data.skillIcon(skill.stats.skillType) : std::string();
    if (imgIconFury && !shownIcon_.empty()) imgIconFury->SetSprite(shownIcon_);
    SetIfBound(txtSkillName, skill.StrSkillName(texts));
    UIUtil::FormatTextColorByRare(ServicesOr(services).Sprites(), txtSkillName.Get(),
                                  static_cast<int32_t>(skill.stats.rare));
    SetIfBound(txtSkillDesc, LocalizeUtils::GetDecriptionOfSkill(texts, type));
    SetIfBound(txtSkillLevel, "Lv." + std::to_string(level));
    // The rows made before are taken back, then one shown for each stat above 0 among the first six.
    for (Engine::Object* row : rows_) row->SetActive(false);
    // Counts the rows taken for this skill. The list itself never shrinks: rows beyond this count
    // stay hidden in it for a later setup.
    std::size_t used = 0;
    std::vector<SkillInfoShower> stats = skill.ParseDataShower(level);
    // The cut comes before the stats at 0 are dropped. With eight stats of which only the second
    // is 0, six are looked at and five rows show; the seventh does not move up to fill the gap.
    if (stats.size() > kStatsLooked) stats.resize(kStatsLooked);
    for (const SkillInfoShower& stat : stats) {
        if (stat.values <= 0.0f || !poolInfo || !statTemplate) continue;
        // A copy is made only once the kept rows run out: with four rows from an earlier skill and
        // five stats to show, four are reused and one is added.
        if (used == rows_.size()) rows_.push_back(&GetScene().Instantiate(*statTemplate, &*poolInfo));
        Engine::Object& row = *rows_[used++];
        row.SetActive(true);
        // A stat type without a config entry still gets its row and value, with a blank in place
        // of the name.
        const SkillInfoConfig* config = GetSkillInfoConfig(stat.type);
        row.Find("name")->Require<Engine::UiText>().text = config ? Word(config->descriptions) : std::string(" ");
        row.Find("value")->Require<Engine::UiText>().text = StatValue(texts, stat);
    }
    CommonSetup(anchor, pivotX, ToastTypeInfo::UP);
}

// Reads the texts back from the row objects rather than from the skill, so it reports what the
// last setup left showing, in the order of the stats.
std::vector<ToastInfoViewSkill::Stat> ToastInfoViewSkill::ShownStats() const {
    std::vector<Stat> shown;
    for (const Engine::Object* row : rows_)
        if (row->ActiveSelf())
            shown.push_back({row->Find("name")->Require<Engine::UiText>().text,
                             row->Find("value")->Require<Engine::UiText>().text});
    return shown;
}

void ToastInfoViewSeasonLevel::SetupToastInfo(glm::vec2 anchor, float pivotX, const HeroDataModel& hero) {
    const int32_t level = hero.DtPlayerHero().seasionLevel;
    const Rare rare = hero.HeroConfig().heroRare;
    SetIfBound(txtSeasonLvl1, Base::FormatText(Word("UH_SEASON_LEVEL"), level));
    SetIfBound(txtSeasonLvl2, Word("SHOP_SEASONPOINT_INFO"));
    // A negative result means there is no gain to show, while 0 counts as one: 30 gives "+30", 0
    // gives "+0" and -1 gives "-".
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
