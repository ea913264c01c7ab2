#include "client/data/player/hero_data_model.h"

#include <cmath>

#include "client/data/player/application_user.h"
#include "client/data/save/offline_player.h"

namespace Game {

void HeroStatsModel::ApplyAttributeByLevel(const HeroUpLvEntity& upgrade, int32_t level) {
    int32_t steps = level - 1;
    if (steps < 1) return;
    auto n = static_cast<float>(steps);
    percentMaxHealth += upgrade.maxHp * n;
    percentMoveSpeed += upgrade.moveSpeed * n;
    percentHpRegenUpgrade += upgrade.hpRegen * n;
    percentArmor += upgrade.armor * n;
    percentArmorPen += upgrade.armorPen * n;
    percentDamage += upgrade.dmg * n;
    percentCriticalChance += upgrade.criticalChance * n;
    percentCriticalDmg += upgrade.criticalDmg * n;
    percentAttackSpeed += upgrade.atkSpeed * n;
}

void HeroStatsModel::ParseData(const HeroItemConfig& config, int32_t level) {
    percentMaxHealth = percentMoveSpeed = percentHpRegenUpgrade = percentArmor = percentArmorPen = percentDamage =
        percentCriticalChance = percentCriticalDmg = percentAttackSpeed = 0;
    ApplyAttributeByLevel(config.heroUpgrade, level);
    const HeroStatEntity& s = config.stats;
    damage = std::ceil((1 + percentDamage) * static_cast<float>(s.wpDmg));
    criticalChance = percentCriticalChance;
    criticalDmg = s.criticalDmg + percentCriticalDmg;
    attackSpeed = s.attackSpeed * (1 + percentAttackSpeed);
    armorPen = percentArmorPen;
    health = std::ceil((1 + percentMaxHealth) * static_cast<float>(s.hp));
    armor = s.armor * (1 + percentArmor);
    speed = s.moveSpeed * (1 + percentMoveSpeed);
    percentHpRegen = s.percentHpRegen + percentHpRegenUpgrade;
    range = s.wpRange;
}

void HeroDataModel::LoadData(const HeroItemConfig& config, DTPlayerHeroModel record, bool isTrial, bool isNewHero,
                             const Rules::UpgradeCosts& costs) {
    config_ = config;
    record_ = std::move(record);
    costs_ = &costs;
    record_.maxLevel = costs.MaxLevel(static_cast<int32_t>(config.heroRare));
    isTrial_ = isTrial;
    isNew = isNewHero;
    UpdateData();
    UpdateCoinAndCardNeed();
}

void HeroDataModel::UpdateCoinAndCardNeed() {
    if (!costs_ || record_.level >= record_.maxLevel) return;
    Rules::UpgradeCostRow row = costs_->Row(static_cast<int32_t>(config_.heroRare), record_.level + 1);
    coinNeedUpgrade_ = row.coins;
    cardNeedUpgrade_ = row.cards;
}

UpgradeState HeroDataModel::GetUpgradeState(int32_t currentCoin) const {
    if (IsMaxLevel() || record_.cards < cardNeedUpgrade_) return UpgradeState::DISABLE;
    return currentCoin < coinNeedUpgrade_ ? UpgradeState::NEED_COIN : UpgradeState::CAN_UPGRADE;
}

void HeroDataModel::MirrorOffline(UserDataFakeManager* offline) const {
    if (offline) offline->UpdateWhenAddAndUnlockHero(record_.typeID, record_.cards, record_.level);
}

bool HeroDataModel::DoUpgrade(ApplicationUser& user, UserDataFakeManager* offline) {
    if (!IsUnlock() || record_.level >= record_.maxLevel || !costs_) return false;
    int32_t cardsNeeded = cardNeedUpgrade_;
    record_.level += 1;
    Rules::UpgradeCostRow row = costs_->Row(static_cast<int32_t>(config_.heroRare), record_.level);
    user.tempExp += row.exp;
    user.DebitUpgradeCoin(row.coins, "Upgrade_Hero", "Upgrade_Hero_Popup");
    record_.cards -= cardsNeeded;
    UpdateData();
    UpdateCoinAndCardNeed();
    OnUpdateUI.Emit();
    MirrorOffline(offline);
    return true;
}

void HeroDataModel::DoAddCard(int32_t value, UserDataFakeManager* offline, const std::function<void()>& onUnlock) {
    record_.cards += value;
    if (record_.cards >= cardNeedUpgrade_ && !IsUnlock()) {
        isNew = true;
        DoUnlock(true, offline);
        if (onUnlock) onUnlock();
    }
    MirrorOffline(offline);
}

bool HeroDataModel::DoAddSeasonPoint(int32_t points) {
    if (points == 0 || record_.seasonPointRequire == 0) return false;
    record_.seasonPoint += points;
    if (record_.seasonPoint < record_.seasonPointRequire) return false;
    record_.seasonPoint -= record_.seasonPointRequire;
    ++record_.seasionLevel;
    return true;
}

void HeroDataModel::DoUnlock(bool hasDebitCard, UserDataFakeManager* offline) {
    constexpr int32_t kFirstSeasonRequirement = 100;
    record_.state = 1;
    record_.level = 1;
    record_.seasionLevel = 1;
    record_.seasonPointRequire = kFirstSeasonRequirement;
    if (hasDebitCard) record_.cards -= cardNeedUpgrade_;
    UpdateData();
    UpdateCoinAndCardNeed();
    OnUpdateUI.Emit();
    MirrorOffline(offline);
}

}  // namespace Game
