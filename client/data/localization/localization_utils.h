// Texts built from run-time keys ("SH_RARE_{0}", "HSNAME_DAMAGE" ...) and the short captions the menus share. A
// getter that fails for any reason gives "Sorry" rather than a raw key; a missing key gives the empty text.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/data/config/tables/skill_tables.h"

namespace Engine {
class UiText;
}  // namespace Engine

namespace Rules {
class ArenaConfig;
struct ArenaItemConfig;
}  // namespace Rules

namespace Game {

class LocalizationMgr;
struct ShopSpr;

// Every text below is looked up in the texts handed in; without them a lookup is logged and gives the empty text.
namespace LocalizationUtils {
inline constexpr const char* ERROR_LOCALIZE = "Sorry";
std::string GetSHRare(const LocalizationMgr* texts, int32_t rare);
std::string GetSHSkinRare(const LocalizationMgr* texts, int32_t skinType);
std::string GetSHItem(const LocalizationMgr* texts, int32_t itemType);
std::string GetSHWinBattleDecription(const LocalizationMgr* texts, int32_t battles);
std::string GetSHPigGName(const LocalizationMgr* texts, int32_t pigGId);
std::string GetSHBattleBoxName(const LocalizationMgr* texts, int32_t battleBoxId);
std::string GetSHCoinPackName(const LocalizationMgr* texts, int32_t packId);
std::string GetSHArena(const LocalizationMgr* texts, int32_t arena);
std::string GetSHOtherItemName(const LocalizationMgr* texts, int32_t packId);
std::string GetSHDecriptionOtherItem(const LocalizationMgr* texts, int32_t packId);
std::string GetSHSkinName(const LocalizationMgr* texts, int32_t skinId);
// A guild role's name, "GR_" and the role's number, from the guild texts.
std::string GetRoleName(const LocalizationMgr* texts, int32_t roleId);
// The remainder of the pack id by 10 picks the name, keeping the id's sign.
std::string GetSHMonthlyPackName(const LocalizationMgr* texts, int32_t packId);
// Rarity NONE counts as COMMON.
std::string GetNameCardByRare(const LocalizationMgr* texts, int32_t rare, bool isHeroCard);
std::string GetMonth(const LocalizationMgr* texts, int32_t month);

// Labels written with those texts; whatever fails reaches the caller. Rarity NONE empties the label and keeps
// its colour; the other rarities take the colour of the rarity in the shop's table `colours`.
void LocalizeRare(const LocalizationMgr* texts, const ShopSpr& colours, Engine::UiText& label, int32_t rare);
void LocalizeSkinRare(const LocalizationMgr* texts, const ShopSpr& colours, Engine::UiText& label, int32_t rare);
void LocalizeArena(const LocalizationMgr* texts, Engine::UiText& label, int32_t arena);

// Where the short notices show: the interface's toast. Without one a notice is logged as an error, and so is a
// toast that fails.
using NotiSink = std::function<void(const std::string&)>;
// "Purchased", "Collected" and the notice that something went wrong, as the language words them.
void PurchasedNoti(const LocalizationMgr* texts, const NotiSink& toast);
void CollectedNoti(const LocalizationMgr* texts, const NotiSink& toast);
void ExceptionNoti(const LocalizationMgr* texts, const NotiSink& toast);
}  // namespace LocalizationUtils

// Hero stats in the order of their names: Damage 0 ... Armor_Pen 9.
enum class HeroStatsType : int32_t {
    Damage,
    Speed,
    Attack_Speed,
    Range,
    Health,
    Armor,
    Critical_Damage,
    Critical_Change,
    Hp_Regen,
    Armor_Pen
};

// Leaderboard value types by number.
enum class LBValueType : int32_t {
    TROPHIE,
    VICTORY,
    STREAK,
    HERO,
    SKIN,
    TROPHIE_TEAM,
    LIKE,
    TRIPLE,
    MEGA,
    MVP,
    TROPHY
};

struct ConverExtend {
    // Roman numerals up to 3999; above, the thousands in parentheses before the rest (4500 is "(IV)D"); 0 and
    // below give the empty text.
    static std::string ArabicToRoman(int32_t number);
};

namespace LocalizeUtils {
std::string GetHeroStatsName(const LocalizationMgr* texts, HeroStatsType type);
// The key is "SSNAME_" and the skill info type's name.
std::string GetSkillStatsName(const LocalizationMgr* texts, const std::string& skillInfoTypeName);
std::string GetHeroStatsName(const LocalizationMgr* texts, SkillInfoType type);
std::string GetLeaderboardFilter(const LocalizationMgr* texts, LBValueType type);
// The shown name of a place in the league: the rank name of the arena at that position of the league's table
// (from 1), up to arena 8 followed by a blank and the division in Roman numerals, the numeral in the league's
// gold when `gold`; none for an arena the table lacks.
std::optional<std::string> DivisionName(const LocalizationMgr* texts, const Rules::ArenaConfig& league, int32_t arena,
                                        int32_t division, bool gold);
// The place as analytics names it: the arena's medal type and the division in Roman numerals ("SILVER II"),
// from arena 9 on the medal type alone.
std::string DivisionNameAnalytic(const Rules::ArenaItemConfig& config, int32_t arena, int32_t division);
// Writes a place in the league in plain text (DivisionName without the gold). Nothing without a label; an
// arena the table lacks is logged and leaves the label as it was.
void FormatDivision(const LocalizationMgr* texts, Engine::UiText* label, const Rules::ArenaConfig& league,
                    int32_t arena, int32_t division);
// Lookups an earlier text system answered with placeholders; they now give the texts of the current tables.
std::string GetSkinRare(const LocalizationMgr* texts, int32_t rare);
std::string GetSkinName(const LocalizationMgr* texts, int32_t skinId);
std::string GetRareName(const LocalizationMgr* texts, int32_t rare);
std::string GetArenaName(const LocalizationMgr* texts, int32_t arena);
std::string GetHeroFilterName(const LocalizationMgr* texts, int32_t filter);
std::string GetTypeItemName(const LocalizationMgr* texts, int32_t itemType);
// The key is "SKILLDESC_" and the skill type's name.
std::string GetDecriptionOfSkill(const LocalizationMgr* texts, const std::string& skillTypeName);
// The rank name of a division, by its number from 1.
std::string GetDevisionName(const LocalizationMgr* texts, int32_t devision);
std::string GetPyggeName(const LocalizationMgr* texts, int32_t pyggeType);
// A skin's bonus in whole percent, as "+10%".
std::string GetSkinBenifit(int32_t percent);
std::string GetBonusExpWhenUpgarde(const LocalizationMgr* texts, int32_t exp);
// "Level 3".
std::string FormatLevelText(const LocalizationMgr* texts, int32_t level);
// The division's rank name and its stars as a Roman numeral, the numeral in yellow.
std::string FormatDevisionRank(const LocalizationMgr* texts, int32_t devisionName, int32_t rankStar);
}  // namespace LocalizeUtils

}  // namespace Game
