#include "client/data/localization/localization_utils.h"

#include <array>
#include <exception>
#include <utility>

#include "client/data/localization/localization_mgr.h"
#include "client/data/shop/shop_spr.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/base/text_format.h"
#include "platform/engine/ui/theme_colour.h"
#include "platform/engine/ui/ui_text.h"
#include "rules/league.h"

namespace Game {

namespace {
template <class F>
std::string Guarded(F&& get) {
    try {
        return get();
    } catch (const std::exception& e) {
        Base::ReportCaught(e, "text");
        return LocalizationUtils::ERROR_LOCALIZE;
    }
}
std::string Sorl(const std::string& key) {
    return Guarded([&] { return LocalizeSorlMgr::GetWork(key); });
}
std::string Numbered(const char* prefix, int32_t n) { return Sorl(prefix + std::to_string(n)); }
}  // namespace

namespace LocalizationUtils {
std::string GetSHRare(int32_t rare) { return Numbered("SH_RARE_", rare); }
std::string GetSHSkinRare(int32_t skinType) { return Numbered("SH_SKIN_RARE_", skinType); }
std::string GetSHItem(int32_t itemType) { return Numbered("SH_ITEM_TYPE_", itemType); }
std::string GetSHWinBattleDecription(int32_t battles) {
    std::string pattern = LocalizeSorlMgr::GetWork(ELSorl::SH_WIN_BATTLES);
    auto text = Base::TryFormatText(pattern, battles);
    return text ? *text : ERROR_LOCALIZE;
}
std::string GetSHPigGName(int32_t pigGId) { return Numbered("SH_PIGG_NAME_", pigGId); }
std::string GetSHBattleBoxName(int32_t battleBoxId) { return Numbered("SH_BATTLE_BOX_", battleBoxId); }
std::string GetSHCoinPackName(int32_t packId) { return Numbered("SH_COIN_NAME_", packId); }
std::string GetSHArena(int32_t arena) {
    return Base::FormatText("{0} {1}", LocalizeSorlMgr::GetWork(ELSorl::SH_ARENA), arena);
}
std::string GetSHOtherItemName(int32_t packId) { return Numbered("SH_OTHER_ITEM_NAME_", packId); }
std::string GetSHDecriptionOtherItem(int32_t packId) { return Numbered("SH_OTHER_ITEM_DECRIPTION_", packId); }
std::string GetSHSkinName(int32_t skinId) { return Numbered("SH_SKIN_NAME_", skinId); }
std::string GetRoleName(int32_t roleId) {
    return Guarded([&] { return LocalizeTraskMgr::GetWork("GR_" + std::to_string(roleId)); });
}
std::string GetSHMonthlyPackName(int32_t packId) { return Numbered("SH_SPECIAL_OFFER_PACK_NAME_", packId % 10); }
std::string GetNameCardByRare(int32_t rare, bool isHeroCard) {
    static constexpr std::array<const char*, 3> kNames = {"COMMON", "EPIC", "LEGENDARY"};
    const char* name = rare >= 0 && rare < 3 ? kNames[static_cast<std::size_t>(rare)] : kNames[0];
    return Sorl(std::string("SH_") + name + (isHeroCard ? "_HERO" : "_SKILL"));
}
std::string GetMonth(int32_t month) { return Numbered("SH_MONTH_", month); }

void LocalizeRare(Engine::UiText& label, int32_t rare) {
    if (rare == static_cast<int32_t>(Rare::NONE)) {
        label.SetText("");
        return;
    }
    label.SetText(GetSHRare(rare));
    label.SetColor(Engine::ToColour(ShopSpr::GetColor(static_cast<Rare>(rare))));
}

void LocalizeSkinRare(Engine::UiText& label, int32_t rare) {
    label.SetText(GetSHSkinRare(rare));
    label.SetColor(Engine::ToColour(ShopSpr::GetColor(static_cast<SkinRare>(rare))));
}

void LocalizeArena(Engine::UiText& label, int32_t arena) { label.SetText(GetSHArena(arena)); }

namespace {
std::function<void(const std::string&)>& NotiSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
void PushNoti(ELSorl key) {
    const std::string text = Sorl(Base::EnumToString(key));
    if (!NotiSink()) {
        Base::Log::Error("no toast for the notice '{}'", text);
        return;
    }
    try {
        NotiSink()(text);
    } catch (const std::exception& e) {
        Base::ReportCaught(e, "notice");
    }
}
}  // namespace

void SetNotiSink(std::function<void(const std::string&)> sink) { NotiSink() = std::move(sink); }
void PurchasedNoti() { PushNoti(ELSorl::SH_PURCHASED); }
void CollectedNoti() { PushNoti(ELSorl::SH_COLLECTED); }
void ExceptionNoti() { PushNoti(ELSorl::NOTI_OCCURRED); }
}  // namespace LocalizationUtils

namespace {
// One decimal digit in Roman numerals, from the symbols of its one, five and ten.
std::string RomanDigit(int32_t digit, char one, char five, char ten) {
    if (digit == 9) return {one, ten};
    if (digit == 4) return {one, five};
    std::string out = digit >= 5 ? std::string(1, five) : std::string();
    return out.append(static_cast<std::size_t>(digit % 5), one);
}
}  // namespace

std::string ConverExtend::ArabicToRoman(int32_t number) {
    if (number <= 0) return {};
    if (number > 3999) return "(" + ArabicToRoman(number / 1000) + ")" + ArabicToRoman(number % 1000);
    return std::string(static_cast<std::size_t>(number / 1000), 'M') + RomanDigit(number / 100 % 10, 'C', 'D', 'M') +
           RomanDigit(number / 10 % 10, 'X', 'L', 'C') + RomanDigit(number % 10, 'I', 'V', 'X');
}

namespace LocalizeUtils {

std::string GetHeroStatsName(HeroStatsType type) {
    static constexpr std::array<const char*, 10> kNames = {"DAMAGE",   "SPEED",    "ATTACK_SPEED",    "RANGE",
                                                           "HEALTH",   "ARMOR",    "CRITICAL_DAMAGE", "CRITICAL_CHANGE",
                                                           "HP_REGEN", "ARMOR_PEN"};
    auto i = static_cast<std::size_t>(type);
    if (i >= kNames.size()) return {};
    return LocalizeRudMgr::GetWork(std::string("HSNAME_") + kNames[i]);
}

std::string GetSkillStatsName(const std::string& skillInfoTypeName) {
    return LocalizeRudMgr::GetWork("SSNAME_" + skillInfoTypeName);
}

std::string GetLeaderboardFilter(LBValueType type) {
    switch (type) {
        case LBValueType::TROPHIE:
        case LBValueType::TROPHIE_TEAM:
        case LBValueType::TROPHY:
            return LocalizeZelMgr::GetWork(ELZel::LB_FIELD_TROPHY);
        case LBValueType::VICTORY:
            return LocalizeZelMgr::GetWork(ELZel::BTN_TAB_VICTORY);
        case LBValueType::STREAK:
            return LocalizeZelMgr::GetWork(ELZel::BTN_TAB_STREAK);
        case LBValueType::HERO:
            return LocalizeZelMgr::GetWork(ELZel::BTN_TAB_HERO);
        case LBValueType::SKIN:
            return LocalizeZelMgr::GetWork(ELZel::BTN_TAB_SKIN);
        case LBValueType::LIKE:
            return LocalizeZelMgr::GetWork(ELZel::BTN_TAB_LIKE);
        case LBValueType::TRIPLE:
            return "Triple Kill";
        case LBValueType::MEGA:
            return "Mega Kill";
        case LBValueType::MVP:
            return "MVP";
    }
    return {};
}

std::optional<std::string> DivisionName(const Rules::ArenaConfig& league, int32_t arena, int32_t division, bool gold) {
    constexpr int32_t kLastArenaWithDivisions = 8;
    const std::vector<Rules::ArenaItemConfig>& arenas = league.Arenas();
    if (arena < 1 || arena > static_cast<int32_t>(arenas.size())) return std::nullopt;
    std::string rank = LocalizeConfigMgr::GetWork(arenas[static_cast<std::size_t>(arena - 1)].localizedRankName);
    if (arena > kLastArenaWithDivisions) return rank;
    const std::string numeral = ConverExtend::ArabicToRoman(division);
    return rank + " " + (gold ? "<color=#ead307>" + numeral + "</color>" : numeral);
}

std::string DivisionNameAnalytic(const Rules::ArenaItemConfig& config, int32_t arena, int32_t division) {
    const std::string medal = Base::EnumToString(config.medalType);
    return arena >= Rules::kChampionArena ? medal : medal + " " + ConverExtend::ArabicToRoman(division);
}

void FormatDivision(Engine::UiText* label, const Rules::ArenaConfig& league, int32_t arena, int32_t division) {
    if (!label) return;
    const std::optional<std::string> name = DivisionName(league, arena, division, false);
    if (!name) {
        Base::Log::Error("no arena {} in the league's table of {}", arena, league.Arenas().size());
        return;
    }
    label->SetText(*name);
}

std::string GetSkinRare(int32_t rare) { return LocalizationUtils::GetSHSkinRare(rare); }
std::string GetSkinName(int32_t skinId) { return LocalizationUtils::GetSHSkinName(skinId); }
std::string GetRareName(int32_t rare) { return LocalizationUtils::GetSHRare(rare); }
std::string GetArenaName(int32_t arena) { return LocalizeConfigMgr::GetWork("ARENA_MAP_" + std::to_string(arena)); }
std::string GetHeroFilterName(int32_t filter) {
    switch (filter) {
        case 1:
            return LocalizeRudMgr::GetWork(ELRud::UH_FILTER_MASKSMAN);
        case 2:
            return LocalizeRudMgr::GetWork(ELRud::UH_FILTER_ASSASSIN);
        case 3:
            return LocalizeRudMgr::GetWork(ELRud::UH_FILTER_TANK);
        default:
            return {};
    }
}
std::string GetTypeItemName(int32_t itemType) { return LocalizationUtils::GetSHItem(itemType); }
std::string GetHeroStatsName(SkillInfoType type) { return GetSkillStatsName(Base::EnumToString(type)); }
std::string GetDecriptionOfSkill(const std::string& skillTypeName) {
    return LocalizeRudMgr::GetWork("SKILLDESC_" + skillTypeName);
}
std::string GetDevisionName(int32_t devision) {
    return LocalizeConfigMgr::GetWork("ARENA_RANK_" + std::to_string(devision));
}
std::string GetPyggeName(int32_t pyggeType) { return LocalizationUtils::GetSHPigGName(pyggeType); }
std::string GetSkinBenifit(int32_t percent) { return Base::FormatText("+{0}%", percent); }
std::string GetBonusExpWhenUpgarde(int32_t exp) {
    return Base::FormatText(LocalizeRudMgr::GetWork(ELRud::UH_EXP_DESC), exp);
}
std::string FormatLevelText(int32_t level) { return Base::FormatText(LocalizeRudMgr::GetWork(ELRud::PP_LEVEL), level); }
std::string FormatDevisionRank(int32_t devisionName, int32_t rankStar) {
    return Base::FormatText("{0} <color=#FFFF00>{1}</color>", GetDevisionName(devisionName),
                            ConverExtend::ArabicToRoman(rankStar));
}

}  // namespace LocalizeUtils

}  // namespace Game
