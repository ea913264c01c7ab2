/*
 * Turns run-time numbers, enum values and type names into text keys, has a key manager look them
 * up in the LocalizationMgr handed in, and returns the text or writes it to a label. Most of the
 * shop captions pass through Numbered and Sorl into Guarded, where an exception becomes "Sorry";
 * the LocalizeUtils functions that ask a key manager directly let exceptions through to their
 * caller. ArabicToRoman supplies the numerals of the division names. Nothing is cached here: a
 * returned string or a written label keeps its wording when the language changes, so the caller
 * has to ask again.
 */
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
// Runs a lookup and stands between it and the interface: a std::exception is reported under "text"
// and replaced by ERROR_LOCALIZE. A key that is merely missing does not throw, so it comes back as
// the lookup's own result and not as "Sorry".
template <class F>
std::string Guarded(F&& get) {
    try {
        return get();
    } catch (const std::exception& e) {
        Base::ReportCaught(e, "text");
        return LocalizationUtils::ERROR_LOCALIZE;
    }
}
std::string Sorl(const LocalizationMgr* texts, const std::string& key) {
    return Guarded([&] { return LocalizeSorlMgr::GetWork(texts, key); });
}
// Appends the number in plain decimal, without padding or a range check: prefix "SH_MONTH_" and 7
// ask for "SH_MONTH_7". A number the key table has no row for is therefore handled as a missing
// key.
std::string Numbered(const LocalizationMgr* texts, const char* prefix, int32_t n) {
    return Sorl(texts, prefix + std::to_string(n));
}
}  // namespace

namespace LocalizationUtils {
std::string GetSHRare(const LocalizationMgr* texts, int32_t rare) { return Numbered(texts, "SH_RARE_", rare); }
std::string GetSHSkinRare(const LocalizationMgr* texts, int32_t skinType) {
    return Numbered(texts, "SH_SKIN_RARE_", skinType);
}
std::string GetSHItem(const LocalizationMgr* texts, int32_t itemType) {
    return Numbered(texts, "SH_ITEM_TYPE_", itemType);
}
// The count is put into a pattern that comes from the language's texts, so a translation can break
// the formatting. TryFormatText reports that as an empty result, which becomes "Sorry" here
// without an exception.
std::string GetSHWinBattleDecription(const LocalizationMgr* texts, int32_t battles) {
    std::string pattern = LocalizeSorlMgr::GetWork(texts, ELSorl::SH_WIN_BATTLES);
    auto text = Base::TryFormatText(pattern, battles);
    return text ? *text : ERROR_LOCALIZE;
}
std::string GetSHPigGName(const LocalizationMgr* texts, int32_t pigGId) {
    return Numbered(texts, "SH_PIGG_NAME_", pigGId);
}
std::string GetSHBattleBoxName(const LocalizationMgr* texts, int32_t battleBoxId) {
    return Numbered(texts, "SH_BATTLE_BOX_", battleBoxId);
}
std::string GetSHCoinPackName(const LocalizationMgr* texts, int32_t packId) {
    return Numbered(texts, "SH_COIN_NAME_", packId);
}
// Only the word for arena is translated; the order, word then number, is fixed here for every
// language.
std::string GetSHArena(const LocalizationMgr* texts, int32_t arena) {
    return Base::FormatText("{0} {1}", LocalizeSorlMgr::GetWork(texts, ELSorl::SH_ARENA), arena);
}
std::string GetSHOtherItemName(const LocalizationMgr* texts, int32_t packId) {
    return Numbered(texts, "SH_OTHER_ITEM_NAME_", packId);
}
std::string GetSHDecriptionOtherItem(const LocalizationMgr* texts, int32_t packId) {
    return Numbered(texts, "SH_OTHER_ITEM_DECRIPTION_", packId);
}
std::string GetSHSkinName(const LocalizationMgr* texts, int32_t skinId) {
    return Numbered(texts, "SH_SKIN_NAME_", skinId);
}
// Role names live in another key table than the shop captions, so this calls Guarded itself
// instead of going through Numbered.
std::string GetRoleName(const LocalizationMgr* texts, int32_t roleId) {
    return Guarded([&] { return LocalizeTraskMgr::GetWork(texts, "GR_" + std::to_string(roleId)); });
}
// Pack ids that differ by a multiple of ten share one name: 203 and 13 both ask for
// "SH_SPECIAL_OFFER_PACK_NAME_3".
std::string GetSHMonthlyPackName(const LocalizationMgr* texts, int32_t packId) {
    return Numbered(texts, "SH_SPECIAL_OFFER_PACK_NAME_", packId % 10);
}
std::string GetNameCardByRare(const LocalizationMgr* texts, int32_t rare, bool isHeroCard) {
    static constexpr std::array<const char*, 3> kNames = {"COMMON", "EPIC", "LEGENDARY"};
    // The range is tested before indexing, so any number outside 0 to 2, negative ones included,
    // falls back to COMMON. Rarity 2 with isHeroCard gives the key "SH_LEGENDARY_HERO", without it
    // "SH_LEGENDARY_SKILL".
    const char* name = rare >= 0 && rare < 3 ? kNames[static_cast<std::size_t>(rare)] : kNames[0];
    return Sorl(texts, std::string("SH_") + name + (isHeroCard ? "_HERO" : "_SKILL"));
}
std::string GetMonth(const LocalizationMgr* texts, int32_t month) { return Numbered(texts, "SH_MONTH_", month); }

void LocalizeRare(const LocalizationMgr* texts, const ShopSpr& colours, Engine::UiText& label, int32_t rare) {
    // Returns before both the text and the colour lookup, so NONE needs neither a key nor an entry
    // in the colour table.
    if (rare == static_cast<int32_t>(Rare::NONE)) {
        label.SetText("");
        return;
    }
    label.SetText(GetSHRare(texts, rare));
    label.SetColor(Engine::ToColour(colours.GetColor(static_cast<Rare>(rare))));
}

// Unlike LocalizeRare there is no number that empties the label: whatever comes in is looked up
// and cast to SkinRare for the colour.
void LocalizeSkinRare(const LocalizationMgr* texts, const ShopSpr& colours, Engine::UiText& label, int32_t rare) {
    label.SetText(GetSHSkinRare(texts, rare));
    label.SetColor(Engine::ToColour(colours.GetColor(static_cast<SkinRare>(rare))));
}

void LocalizeArena(const LocalizationMgr* texts, Engine::UiText& label, int32_t arena) {
    label.SetText(GetSHArena(texts, arena));
}

namespace {
void PushNoti(const LocalizationMgr* texts, const NotiSink& toast, ELSorl key) {
    // The text is fetched before the toast is tested, so that the error line can quote the notice
    // the player did not get.
    const std::string text = Sorl(texts, Base::EnumToString(key));
    if (!toast) {
        Base::Log::Error("no toast for the notice '{}'", text);
        return;
    }
    // A notice is a side effect of some other action, so a toast that throws a std::exception is
    // reported and the caller carries on.
    try {
        toast(text);
    } catch (const std::exception& e) {
        Base::ReportCaught(e, "notice");
    }
}
}  // namespace

void PurchasedNoti(const LocalizationMgr* texts, const NotiSink& toast) {
    PushNoti(texts, toast, ELSorl::SH_PURCHASED);
}
void CollectedNoti(const LocalizationMgr* texts, const NotiSink& toast) {
    PushNoti(texts, toast, ELSorl::SH_COLLECTED);
}
void ExceptionNoti(const LocalizationMgr* texts, const NotiSink& toast) {
    PushNoti(texts, toast, ELSorl::NOTI_OCCURRED);
}
}  // namespace LocalizationUtils

namespace {
// One decimal digit in Roman numerals, from the symbols of its one, five and ten.
std::string RomanDigit(int32_t digit, char one, char five, char ten) {
    // The subtractive forms come first, since the additive rule below would write 9 as five and
    // four ones. With the symbols X, L, C the digit 9 gives "XC" and 4 gives "XL".
    if (digit == 9) return {one, ten};
    if (digit == 4) return {one, five};
    std::string out = digit >= 5 ? std::string(1, five) : std::string();
    // Adds the ones left over after the five: 7 gives "VII", 3 gives "III", and 0 gives the empty
    // text, so a zero digit leaves no trace in the number.
    return out.append(static_cast<std::size_t>(digit % 5), one);
}
}  // namespace

std::string ConverExtend::ArabicToRoman(int32_t number) {
    if (number <= 0) return {};
    // Keeps the count of M below at three or fewer. The recursion ends because both parts are
    // smaller than the number, and a remainder of 0 adds nothing: 4000 is "(IV)". From 4000000 on
    // the parentheses nest.
    if (number > 3999) return "(" + ArabicToRoman(number / 1000) + ")" + ArabicToRoman(number % 1000);
    // One numeral per decimal place, highest first: 1994 is "M", "CM", "XC", "IV", giving
    // "MCMXCIV".
    return std::string(static_cast<std::size_t>(number / 1000), 'M') + RomanDigit(number / 100 % 10, 'C', 'D', 'M') +
           RomanDigit(number / 10 % 10, 'X', 'L', 'C') + RomanDigit(number % 10, 'I', 'V', 'X');
}

namespace LocalizeUtils {

std::string GetHeroStatsName(const LocalizationMgr* texts, HeroStatsType type) {
    // Indexed by the enum's value, so the order must match HeroStatsType, and a new stat needs its
    // name at the same position. The names are part of the text keys and have to be spelled as the
    // keys are.
    static constexpr std::array<const char*, 10> kNames = {"DAMAGE",   "SPEED",    "ATTACK_SPEED",    "RANGE",
                                                           "HEALTH",   "ARMOR",    "CRITICAL_DAMAGE", "CRITICAL_CHANGE",
                                                           "HP_REGEN", "ARMOR_PEN"};
    auto i = static_cast<std::size_t>(type);
    // A negative value becomes a huge one in the unsigned cast, so this single test covers both
    // ends.
    if (i >= kNames.size()) return {};
    return LocalizeRudMgr::GetWork(texts, std::string("HSNAME_") + kNames[i]);
}

std::string GetSkillStatsName(const LocalizationMgr* texts, const std::string& skillInfoTypeName) {
    return LocalizeRudMgr::GetWork(texts, "SSNAME_" + skillInfoTypeName);
}

std::string GetLeaderboardFilter(const LocalizationMgr* texts, LBValueType type) {
    switch (type) {
        case LBValueType::TROPHIE:
        case LBValueType::TROPHIE_TEAM:
        case LBValueType::TROPHY:
            return LocalizeZelMgr::GetWork(texts, ELZel::LB_FIELD_TROPHY);
        case LBValueType::VICTORY:
            return LocalizeZelMgr::GetWork(texts, ELZel::BTN_TAB_VICTORY);
        case LBValueType::STREAK:
            return LocalizeZelMgr::GetWork(texts, ELZel::BTN_TAB_STREAK);
        case LBValueType::HERO:
            return LocalizeZelMgr::GetWork(texts, ELZel::BTN_TAB_HERO);
        case LBValueType::SKIN:
            return LocalizeZelMgr::GetWork(texts, ELZel::BTN_TAB_SKIN);
        case LBValueType::LIKE:
            return LocalizeZelMgr::GetWork(texts, ELZel::BTN_TAB_LIKE);
        case LBValueType::TRIPLE:
            // This caption and the two after it are fixed text, the same in every language, and
            // need no key.
            return "Triple Kill";
        case LBValueType::MEGA:
            return "Mega Kill";
        case LBValueType::MVP:
            return "MVP";
    }
    // Reached by a number outside the enumeration; the switch has no default.
    return {};
}

std::optional<std::string> DivisionName(const LocalizationMgr* texts, const Rules::ArenaConfig& league, int32_t arena,
                                        int32_t division, bool gold) {
    constexpr int32_t kLastArenaWithDivisions = 8;
    const std::vector<Rules::ArenaItemConfig>& arenas = league.Arenas();
    // Arenas count from 1 while the table counts from 0, hence the subtraction below, which relies
    // on this test. Only a position outside the table gives nullopt; a rank name missing from the
    // texts still gives a value.
    if (arena < 1 || arena > static_cast<int32_t>(arenas.size())) return std::nullopt;
    std::string rank = LocalizeConfigMgr::GetWork(texts, arenas[static_cast<std::size_t>(arena - 1)].localizedRankName);
    if (arena > kLastArenaWithDivisions) return rank;
    const std::string numeral = ConverExtend::ArabicToRoman(division);
    // The gold is rich-text markup inside the string, so a caller that shows or compares plain
    // text passes gold as false.
    return rank + " " + (gold ? "<color=#ead307>" + numeral + "</color>" : numeral);
}

// Built from the enum's name and not from the texts, so the result does not vary with the player's
// language. The arena argument, not the config, decides whether the division is added.
std::string DivisionNameAnalytic(const Rules::ArenaItemConfig& config, int32_t arena, int32_t division) {
    const std::string medal = Base::EnumToString(config.medalType);
    return arena >= Rules::kChampionArena ? medal : medal + " " + ConverExtend::ArabicToRoman(division);
}

void FormatDivision(const LocalizationMgr* texts, Engine::UiText* label, const Rules::ArenaConfig& league,
                    int32_t arena, int32_t division) {
    if (!label) return;
    const std::optional<std::string> name = DivisionName(texts, league, arena, division, false);
    if (!name) {
        Base::Log::Error("no arena {} in the league's table of {}", arena, league.Arenas().size());
        return;
    }
    label->SetText(*name);
}

std::string GetSkinRare(const LocalizationMgr* texts, int32_t rare) {
    return LocalizationUtils::GetSHSkinRare(texts, rare);
}
std::string GetSkinName(const LocalizationMgr* texts, int32_t skinId) {
    return LocalizationUtils::GetSHSkinName(texts, skinId);
}
std::string GetRareName(const LocalizationMgr* texts, int32_t rare) {
    return LocalizationUtils::GetSHRare(texts, rare);
}
std::string GetArenaName(const LocalizationMgr* texts, int32_t arena) {
    return LocalizeConfigMgr::GetWork(texts, "ARENA_MAP_" + std::to_string(arena));
}
std::string GetHeroFilterName(const LocalizationMgr* texts, int32_t filter) {
    switch (filter) {
        case 1:
            return LocalizeRudMgr::GetWork(texts, ELRud::UH_FILTER_MASKSMAN);
        case 2:
            return LocalizeRudMgr::GetWork(texts, ELRud::UH_FILTER_ASSASSIN);
        case 3:
            return LocalizeRudMgr::GetWork(texts, ELRud::UH_FILTER_TANK);
        default:
            return {};
    }
}
std::string GetTypeItemName(const LocalizationMgr* texts, int32_t itemType) {
    return LocalizationUtils::GetSHItem(texts, itemType);
}
// Shares its name with the HeroStatsType overload but reads other keys: the argument's enum type
// decides between "SSNAME_" here and "HSNAME_" there.
std::string GetHeroStatsName(const LocalizationMgr* texts, SkillInfoType type) {
    return GetSkillStatsName(texts, Base::EnumToString(type));
}
std::string GetDecriptionOfSkill(const LocalizationMgr* texts, const std::string& skillTypeName) {
    return LocalizeRudMgr::GetWork(texts, "SKILLDESC_" + skillTypeName);
}
std::string GetDevisionName(const LocalizationMgr* texts, int32_t devision) {
    return LocalizeConfigMgr::GetWork(texts, "ARENA_RANK_" + std::to_string(devision));
}
std::string GetPyggeName(const LocalizationMgr* texts, int32_t pyggeType) {
    return LocalizationUtils::GetSHPigGName(texts, pyggeType);
}
std::string GetSkinBenifit(int32_t percent) { return Base::FormatText("+{0}%", percent); }
// The language's pattern decides where the number stands in the sentence; FormatText only fills it
// in.
std::string GetBonusExpWhenUpgarde(const LocalizationMgr* texts, int32_t exp) {
    return Base::FormatText(LocalizeRudMgr::GetWork(texts, ELRud::UH_EXP_DESC), exp);
}
std::string FormatLevelText(const LocalizationMgr* texts, int32_t level) {
    return Base::FormatText(LocalizeRudMgr::GetWork(texts, ELRud::PP_LEVEL), level);
}
// Takes the rank name by number from the "ARENA_RANK_" keys, where DivisionName goes through the
// league's table. A rankStar of 3 shows as a yellow "III"; 0 or below leaves the colour tags
// empty.
std::string FormatDevisionRank(const LocalizationMgr* texts, int32_t devisionName, int32_t rankStar) {
    return Base::FormatText("{0} <color=#FFFF00>{1}</color>", GetDevisionName(texts, devisionName),
                            ConverExtend::ArabicToRoman(rankStar));
}

}  // namespace LocalizeUtils

}  // namespace Game
