// One hero of the player's collection: the hero's table entry, a private copy of the player's record, the cost
// of the next level and the stats the menus show at the hero's level. Every active hero has one, owned or not.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/data/config/tables/hero_tables.h"
#include "client/data/config/tables/skill_tables.h"
#include "client/data/player/records/reply_records.h"
#include "platform/base/signal.h"
#include "rules/upgrade_costs.h"

namespace Game {

enum class UpgradeState : int32_t { DISABLE, NEED_COIN, CAN_UPGRADE };

class ApplicationUser;
class UserDataFakeManager;

// The shown stats, from the stat row and the upgrade fractions summed over the levels above the first.
struct HeroStatsModel {
    float damage = 0, speed = 0, attackSpeed = 0, health = 0, range = 0, armor = 0, percentHpRegen = 0,
          criticalChance = 0, criticalDmg = 0, armorPen = 0;
    float percentMaxHealth = 0, percentMoveSpeed = 0, percentHpRegenUpgrade = 0, percentArmor = 0, percentArmorPen = 0,
          percentDamage = 0, percentCriticalChance = 0, percentCriticalDmg = 0, percentAttackSpeed = 0;

    void ParseData(const HeroItemConfig& config, int32_t level);
    void ApplyAttributeByLevel(const HeroUpLvEntity& upgrade, int32_t level);
    // The summed fractions as the room's record carries them, in ten-thousandths.
    HeroUpgradeCustom ParseHeroUpgradeCustom() const;
    // The hero's fractions for playing at a fixed level (special events, custom battles): one level's worth
    // already at level 1.
    static HeroUpgradeCustom ParseHeroUpgradeMaxLevel(const HeroItemConfig& config, int32_t level);
    HeroStatsModel Clone() const { return *this; }
};

class HeroDataModel {
public:
    // maxLevel comes from the cost table's cap for the hero's rarity; the fury from the skill table.
    void LoadData(const HeroItemConfig& config, DTPlayerHeroModel record, bool isTrial, bool isNew,
                  const Rules::UpgradeItemConfig& costs, const SkillDataConfig& skills);

    int32_t HeroType() const { return record_.typeID; }
    const HeroItemConfig& HeroConfig() const { return config_; }
    // The skill table's entry of the hero's fury; none for a hero whose fury the table lacks (logged) or that
    // has no match configuration.
    const SkillConfig* FuryConfig() const { return furyConfig_; }
    void SetSkillBattle(std::array<int32_t, 2> skills) { config_.skillBattle = skills; }
    const DTPlayerHeroModel& DtPlayerHero() const { return record_; }
    const HeroStatsModel& Stats() const { return stats_; }
    int32_t CoinNeedUpgrade() const { return coinNeedUpgrade_; }
    int32_t CardNeedUpgrade() const { return cardNeedUpgrade_; }
    bool IsUnlock() const { return record_.state != 0; }
    bool IsTrial() const { return isTrial_; }
    bool isNew = false;
    // The shown name, from the names table of `texts`.
    std::string StrHeroName(const LocalizationMgr* texts) const;
    // The shown names of the hero's rarity and role.
    std::string GetHeroRareName(const LocalizationMgr* texts) const;
    std::string GetFilterName(const LocalizationMgr* texts) const;
    bool HasSkinId(int32_t skinId) const;
    // The owned skins, with the hero's own look (0) last unless the record lists it.
    std::vector<int32_t> GetListSkinUnlock() const;
    // A copy with its own record and stats and no handlers, for the screens to show the next level on.
    std::unique_ptr<HeroDataModel> Copy() const;

    void UpdateData() { stats_.ParseData(config_, record_.level); }
    void UpdateCoinAndCardNeed();
    bool CanUpgrade() const { return record_.level < record_.maxLevel && record_.cards >= cardNeedUpgrade_; }
    bool IsMaxLevel() const { return record_.level >= record_.maxLevel; }
    UpgradeState GetUpgradeState(int32_t currentCoin) const;
    bool CanUsing() const { return record_.level >= 1 || isTrial_; }

    // One level up after the upgrade was granted: experience becomes pending, coins and cards are taken, and
    // the offline file follows when there is one. False when the hero is not owned or at its cap.
    bool DoUpgrade(ApplicationUser& user, UserDataFakeManager* offline);
    // The level and cards the server holds, which stand over the device's; true when they differed.
    bool TakeServerRecord(int32_t level, int32_t cards);
    // Adds cards; unlocks a hero that now has its unlock cost.
    void DoAddCard(int32_t value, UserDataFakeManager* offline, const std::function<void()>& onUnlock = {});
    void DoUnlock(bool hasDebitCard, UserDataFakeManager* offline);
    // Season points of a battle; true when they reached the requirement, which they then start over from at
    // the next season level. Nothing while the hero has no requirement.
    bool DoAddSeasonPoint(int32_t points);
    // The season points a hero's season level asks for: 100, then 10 more each level.
    static int32_t CalculateHeroSPRequirement(int32_t level);
    void SetSeasonPointRequire(int32_t points) { record_.seasonPointRequire = points; }
    // The hero's own trophies after a battle: 10 won or lost, none on a draw; they may go below zero.
    void AddTrophie(BattleEndResult result) { record_.trophie += 10 * static_cast<int32_t>(result); }

    // A handler of every upgrade, unlock and asked-for redraw of the model, connected while its subscription
    // lives; RemoveAllEventDataChange drops every handler, held or not.
    [[nodiscard]] Base::Subscription AddEventDataChange(std::function<void()> handler) {
        return OnUpdateUI.Connect(std::move(handler));
    }
    void RemoveAllEventDataChange() { OnUpdateUI.DisconnectAll(); }

    Base::Signal<> OnUpdateUI;

private:
    void MirrorOffline(UserDataFakeManager* offline) const;

    HeroItemConfig config_;
    const SkillConfig* furyConfig_ = nullptr;
    DTPlayerHeroModel record_;
    HeroStatsModel stats_;
    const Rules::UpgradeItemConfig* costs_ = nullptr;
    int32_t coinNeedUpgrade_ = 0;
    int32_t cardNeedUpgrade_ = 0;
    bool isTrial_ = false;
};

}  // namespace Game
