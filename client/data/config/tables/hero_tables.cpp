/*
 * Joins the hero list with its stat and upgrade rows and answers look-ups on the result. The
 * joined heroes live twice: in the list, with every entry in table order, and in a dictionary of
 * copies that holds the active ones by type. Because these are separate objects, whatever changes
 * a hero after loading has to write to both. AttachSimData later gives both the match
 * configurations, without which GetFuryType answers NONE.
 */
#include "client/data/config/tables/hero_tables.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "client/data/config/tables/table_file.h"
#include "client/data/config/tables/table_files.h"
#include "client/data/config/tables/table_number.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/lockstep/assets/asset_database.h"
#include "sim/core/frame/assets/hero_data.h"

namespace Game {

namespace {
// The hero type names as the texts and the match know them.
constexpr const char* kHeroTypeNames[] = {"REDEMPTION_0a", "VIPER_0b",      "VAN_GUARD_0c",    "THUNDER_0d",
                                          "MORTAR_0e",     "IRON_SIGHT_0f", "PALE_DRIFTER_1a", "TORVEN_1b",
                                          "RUSTBOLT_1c",   "RAMPART_2a",    "NIGHTFALL_2b",    "PIPPA_TUFT_2c",
                                          "YSOLDE_3a",     "CINDER_3b",     "ORIEL_3c",        "OLD_BOOMER_4a",
                                          "DON_TORO_4b",   "KESTREL_4c",    "GALDRA_5a",       "SABLE_5b"};
}  // namespace

std::string HeroItemConfig::NameKey() const {
    // A name's position in the array is the hero's type number, so reordering the array renames
    // heroes. Type 0 gives HERO_NAME_REDEMPTION_0a and type 19 HERO_NAME_SABLE_5b, while 20 or -1
    // lies outside and gives the bare number, as in HERO_NAME_20.
    constexpr int32_t kCount = static_cast<int32_t>(std::size(kHeroTypeNames));
    if (heroType < 0 || heroType >= kCount) return "HERO_NAME_" + std::to_string(heroType);
    return std::string("HERO_NAME_") + kHeroTypeNames[heroType];
}

Lockstep::SkillType HeroItemConfig::GetFuryType() const {
    return heroConfigAsset ? heroConfigAsset->furyInfo.skillType : Lockstep::SkillType::NONE;
}

// Takes the rows as given without comparing their heroType, so the caller has to pass rows of this
// hero. Rarity and role from the hero list are overwritten; the activity flag and the battle
// skills stay as listed.
void HeroItemConfig::ApplyDataFromExcel(const HeroStatEntity& heroStatEntity, const HeroUpLvEntity& heroUpLvItemCfg) {
    stats = heroStatEntity;
    heroUpgrade = heroUpLvItemCfg;
    heroRare = heroStatEntity.rare;
    heroFilter = heroStatEntity.heroFilter;
}

namespace {

// The upgrade of nine shares in the record's field order (health, speed, regeneration, armour, armour
// penetration, damage, critical chance and damage, attack speed), each converted to fixed point.
template <typename Convert, typename... Shares>
Lockstep::HeroUpgradeEquipment UpgradeOf(Convert convert, Shares... shares) {
    // The values are assigned by position, and all have one type after conversion, so two swapped
    // arguments would compile and upgrade the wrong stat.
    Lockstep::HeroUpgradeEquipment eq{};
    Base::AssignFields(eq, convert(shares)...);
    return eq;
}

}  // namespace

Lockstep::HeroUpgradeEquipment HeroUpLvEntity::ParseToUpgardeLockstep() const {
    // The arguments follow the match record's order, not this struct's: moveSpeed goes second here
    // although dmg is declared right after maxHp.
    return UpgradeOf([](float share) { return FromFloat(share); }, maxHp, moveSpeed, hpRegen, armor, armorPen, dmg,
                     criticalChance, criticalDmg, atkSpeed);
}

Lockstep::HeroUpgradeEquipment HeroUpgradeCustom::ParseHeroUpgrade() const {
    // The division is done in float, since whole numbers would cut every bonus below 10000 to
    // zero: 250 becomes 0.025, that is +2.5 %.
    return UpgradeOf([](int16_t tenThousandths) { return FromFloat(static_cast<float>(tenThousandths) / 10000.0f); },
                     percentMaxHealth, percentMoveSpeed, percentRegen3s, percentArmor, percentArmorPen, percentDamage,
                     percentCriticalChance, percentCriticalDmg, percentAttackSpeed);
}

const std::array<int32_t, 2>& HeroItemConfig::SkillBattle(GameMode mode,
                                                          const std::function<bool(int32_t skill)>& playable) {
    const bool guarded = mode == GameMode::RANKED || mode == GameMode::SURVIVAL || mode == GameMode::KING;
    // One unplayable skill replaces the whole pair: {3, 7} with only 7 refused becomes {1, 2}. The
    // default itself is not put to `playable`, and in the other modes `playable` is not called at
    // all.
    if (guarded && !(playable(skillBattle[0]) && playable(skillBattle[1]))) ResetSkillBattleToDefault();
    return skillBattle;
}

HeroDataConfig HeroDataConfig::Load(const TableSource& tables) {
    auto list = ReadTable<HeroListFile>(tables, "heroes.json");
    auto stats = ReadTable<HeroStatFile>(tables, "hero_stats.json");
    auto upgrades = ReadTable<HeroUpgradeFile>(tables, "hero_upgrades.json");
    HeroDataConfig config;
    for (auto& hero : list.listHeroItemConfigs) {
        const HeroStatEntity* stat = stats.GetHeroStatEntity(hero.heroType);
        const HeroUpLvEntity* up = upgrades.GetHeroUpLvEntity(hero.heroType);
        // A hero is joined only when both rows exist; with just one of them nothing is applied.
        // For an active hero this stops the load, and when both rows are missing the message names
        // the stat row.
        if (stat && up) {
            hero.ApplyDataFromExcel(*stat, *up);
        } else if (hero.IsActive) {
            throw std::runtime_error("hero tables: the active hero " + std::to_string(hero.heroType) + " has no " +
                                     (stat ? "upgrade" : "stat") + " row");
        }
        // An inactive hero without both rows keeps its entry as listed.
    }
    config.colorRateOfImage = std::move(list.colorRateOfImage);
    config.listHeroItemConfigs = std::move(list.listHeroItemConfigs);
    config.listPublishHero = std::move(list.listPublishHero);
    // This has to come after the join and the moves, because the dictionary copies the entries as
    // they are at that moment.
    config.ParseToDictionary();
    return config;
}

void HeroDataConfig::ParseToDictionary() {
    dicHeroData_.clear();
    for (const auto& hero : listHeroItemConfigs) {
        // emplace keeps the entry already present, so of two active rows with the same type the
        // first one wins.
        if (hero.IsActive) dicHeroData_.emplace(hero.heroType, hero);
    }
}

void HeroDataConfig::AttachSimData(const Lockstep::AssetDatabase& content) {
    const std::vector<const Lockstep::HeroConfig*> heroes = content.AllOf<Lockstep::HeroConfig>();
    auto attach = [&heroes](HeroItemConfig& hero) {
        const auto found = std::ranges::find_if(heroes, [&hero](const Lockstep::HeroConfig* config) {
            return static_cast<int32_t>(config->heroType) == hero.heroType;
        });
        // A hero without a match is set to null rather than skipped, so that no pointer into
        // previously attached content survives. The pointers are not owning: the content must
        // outlive this table and its copies.
        hero.heroConfigAsset = found == heroes.end() ? nullptr : *found;
    };
    for (HeroItemConfig& hero : listHeroItemConfigs) attach(hero);
    // The dictionary's copies need their own pass, as GetHeroConfig hands out these and not the
    // list's entries.
    for (auto& [type, hero] : dicHeroData_) attach(hero);
}

const HeroItemConfig* HeroDataConfig::GetHeroConfig(int32_t heroType) const {
    // The pointer returned refers to the dictionary's own entry, so it shows later changes of the
    // battle skills and ends with a rebuild of the dictionary.
    auto it = dicHeroData_.find(heroType);
    return it == dicHeroData_.end() ? nullptr : &it->second;
}

void HeroDataConfig::SetSkillBattle(int32_t heroType, std::array<int32_t, 2> skills) {
    // Every list entry of the type is changed, inactive ones and duplicates included, whereas the
    // dictionary has at most one. An unknown type changes nothing.
    for (auto& hero : listHeroItemConfigs) {
        if (hero.heroType == heroType) hero.skillBattle = skills;
    }
    if (auto it = dicHeroData_.find(heroType); it != dicHeroData_.end()) it->second.skillBattle = skills;
}

std::optional<std::array<int32_t, 2>> HeroDataConfig::SkillBattle(int32_t heroType, GameMode mode,
                                                                  const std::function<bool(int32_t skill)>& playable) {
    auto it = dicHeroData_.find(heroType);
    if (it == dicHeroData_.end()) return std::nullopt;
    // Copied by value because the call below may reset the entry in place, and a reference would
    // then always compare equal to the new pair.
    const std::array<int32_t, 2> before = it->second.skillBattle;
    const std::array<int32_t, 2> pair = it->second.SkillBattle(mode, playable);
    // The dictionary's entry is already reset at this point; the call carries the default over to
    // the list. An unchanged pair skips the walk through the list.
    if (pair != before) SetSkillBattle(heroType, pair);
    return pair;
}

Engine::ThemeColor HeroDataConfig::GetColorByRare(int32_t imageRate) const {
    // With four colours the numbers 0 to 3 are valid; -1 and 4 are logged and give white.
    if (imageRate >= 0 && static_cast<std::size_t>(imageRate) < colorRateOfImage.size())
        return colorRateOfImage[static_cast<std::size_t>(imageRate)];
    Base::Log::Error("hero tables: no colour for rarity {} among {}", imageRate, colorRateOfImage.size());
    return Engine::ThemeColor{255, 255, 255, 255};
}

bool HeroDataConfig::CheckPublishHero(int32_t heroType) const {
    return std::find(listPublishHero.begin(), listPublishHero.end(), heroType) != listPublishHero.end();
}

const HeroItemConfig& HeroDataConfig::GetRandomeActiveHero(std::mt19937& random) const {
    // The draw below repeats until it hits a usable hero, so without this check a list holding
    // none would loop forever. It also rules out an empty list, for which size() - 1 would wrap
    // round to a huge bound.
    const bool any = std::any_of(listPublishHero.begin(), listPublishHero.end(),
                                 [this](int32_t hero) { return GetHeroConfig(hero) != nullptr; });
    if (!any) throw std::logic_error("no published hero is in the hero table and active");
    std::uniform_int_distribution<std::size_t> pick(0, listPublishHero.size() - 1);
    // Unusable entries are drawn again, which leaves the usable ones equally likely: with one of
    // four unusable, each of the others has a chance of one third. A hero listed twice counts
    // twice.
    for (;;)
        if (const HeroItemConfig* hero = GetHeroConfig(listPublishHero[pick(random)])) return *hero;
}

// Selects by role, not by rarity, and reads the full list, so inactive and unpublished heroes are
// included. The result holds copies, and changing them does not affect the table.
std::vector<HeroItemConfig> HeroDataConfig::FilterHeroByRare(EHeroFilter filterType) const {
    std::vector<HeroItemConfig> out;
    std::copy_if(listHeroItemConfigs.begin(), listHeroItemConfigs.end(), std::back_inserter(out),
                 [filterType](const HeroItemConfig& hero) { return hero.heroFilter == filterType; });
    return out;
}

// Nothing is drawn at random here: the result is every match, and a hero published twice appears
// twice. Going through GetHeroConfig is what drops inactive and unknown heroes.
std::vector<int32_t> HeroDataConfig::GetRandomeHeroByHeroFilter(EHeroFilter filter) const {
    std::vector<int32_t> out;
    for (int32_t hero : listPublishHero) {
        const HeroItemConfig* config = GetHeroConfig(hero);
        if (config && config->heroFilter == filter) out.push_back(hero);
    }
    return out;
}

}  // namespace Game
