/*
 * Keeps one hero's record in step with the stats and upgrade costs derived from it. LoadData joins
 * the hero's table entry, the player's record and the cost table, and later changes go through
 * upgrading, adding cards, unlocking or taking the server's values. A change of level is followed
 * by UpdateData and UpdateCoinAndCardNeed, then by the signal that redraws the screens, so
 * listeners find stats and costs that match the level. The offline store, where one is passed in,
 * is written last.
 */
#include "client/data/player/hero_data_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/data/localization/localization_mgr.h"
#include "client/data/localization/localization_utils.h"
#include "client/data/player/account/application_user.h"
#include "client/data/save/offline_player.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"

namespace Game {

void HeroStatsModel::ApplyAttributeByLevel(const HeroUpLvEntity& upgrade, int32_t level) {
    // Level 1 is the bare stat row, so upgrades count from level 2: at level 5 a damage step of
    // 0.05 adds 4 * 0.05 = 0.2.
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
    // ApplyAttributeByLevel adds to these fields, so without the reset each refresh would stack
    // the upgrades again.
    percentMaxHealth = percentMoveSpeed = percentHpRegenUpgrade = percentArmor = percentArmorPen = percentDamage =
        percentCriticalChance = percentCriticalDmg = percentAttackSpeed = 0;
    ApplyAttributeByLevel(config.heroUpgrade, level);
    const HeroStatEntity& s = config.stats;
    // Damage and health are rounded up to whole numbers: a base of 101 with 0.2 added gives 121.2,
    // shown as 122. Critical damage and regeneration add their upgrade to the base, while attack
    // speed, armor and move speed are scaled by it.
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

namespace {
// A fraction in ten-thousandths, cut toward zero to the record's 16 bits.
int16_t TenThousandths(float fraction) {
    const float scaled = std::trunc(fraction * 10000.0f);
    // The clamp comes before the cast because converting a float outside the target's range is
    // undefined. A fraction of 0.25 becomes 2500, while 4.0 would be 40000 and is held at 32767.
    return static_cast<int16_t>(std::clamp(scaled, static_cast<float>(std::numeric_limits<int16_t>::min()),
                                           static_cast<float>(std::numeric_limits<int16_t>::max())));
}
}  // namespace

HeroUpgradeCustom HeroStatsModel::ParseHeroUpgradeCustom() const {
    return {TenThousandths(percentMaxHealth),      TenThousandths(percentMoveSpeed),
            TenThousandths(percentHpRegenUpgrade), TenThousandths(percentArmor),
            TenThousandths(percentArmorPen),       TenThousandths(percentDamage),
            TenThousandths(percentCriticalChance), TenThousandths(percentCriticalDmg),
            TenThousandths(percentAttackSpeed)};
}

HeroUpgradeCustom HeroStatsModel::ParseHeroUpgradeMaxLevel(const HeroItemConfig& config, int32_t level) {
    const HeroUpLvEntity& up = config.heroUpgrade;
    const auto n = static_cast<float>(level);
    return {TenThousandths(up.maxHp * n),          TenThousandths(up.moveSpeed * n),   TenThousandths(up.hpRegen * n),
            TenThousandths(up.armor * n),          TenThousandths(up.armorPen * n),    TenThousandths(up.dmg * n),
            TenThousandths(up.criticalChance * n), TenThousandths(up.criticalDmg * n), TenThousandths(up.atkSpeed * n)};
}

void HeroDataModel::LoadData(const HeroItemConfig& config, DTPlayerHeroModel record, bool isTrial, bool isNewHero,
                             const Rules::UpgradeItemConfig& costs, const SkillDataConfig& skills) {
    config_ = config;
    const Lockstep::SkillType fury = config.GetFuryType();
    furyConfig_ = skills.GetConfigByType(static_cast<int32_t>(fury));
    // A hero whose fury type is NONE is expected to have no entry, so that case is not logged.
    if (!furyConfig_ && fury != Lockstep::SkillType::NONE)
        Base::Log::Error("hero {}: the skill table has no fury {}", config.heroType, Base::EnumToString(fury));
    record_ = std::move(record);
    // The table is kept by address, not copied, so it must outlive this model and its copies.
    costs_ = &costs;
    // The cap replaces whatever the record carried, and must be set before UpdateCoinAndCardNeed
    // compares the level with it. A cap below 1 is logged, and DoUpgrade then refuses the hero.
    record_.maxLevel = costs.GetLevelMax(static_cast<int32_t>(config.heroRare));
    if (record_.maxLevel < 1)
        Base::Log::Error("hero {}: the upgrade table has no level cap for its rarity {}", config.heroType,
                         Base::EnumToString(config.heroRare));
    isTrial_ = isTrial;
    isNew = isNewHero;
    UpdateData();
    UpdateCoinAndCardNeed();
}

void HeroDataModel::UpdateCoinAndCardNeed() {
    // At the cap there is no next row to read, so the last costs stay in place; test IsMaxLevel
    // before relying on them.
    if (!costs_ || record_.level >= record_.maxLevel) return;
    // A row holds the price of reaching its level, hence the + 1. For a record at level 0 this is
    // row 1, the unlock price that DoAddCard compares with.
    Rules::UpgradeByLevel row = costs_->GetUpgradeConfig(static_cast<int32_t>(config_.heroRare), record_.level + 1);
    coinNeedUpgrade_ = row.coinNeed;
    cardNeedUpgrade_ = row.cardNeed;
}

std::string HeroDataModel::StrHeroName(const LocalizationMgr* texts) const {
    return LocalizeRudMgr::GetWork(texts, config_.NameKey());
}
std::string HeroDataModel::GetHeroRareName(const LocalizationMgr* texts) const {
    return LocalizeUtils::GetRareName(texts, static_cast<int32_t>(config_.heroRare));
}
std::string HeroDataModel::GetFilterName(const LocalizationMgr* texts) const {
    return LocalizeUtils::GetHeroFilterName(texts, static_cast<int32_t>(config_.heroFilter));
}

bool HeroDataModel::HasSkinId(int32_t skinId) const {
    return std::ranges::find(record_.listSkin, skinId) != record_.listSkin.end();
}

std::vector<int32_t> HeroDataModel::GetListSkinUnlock() const {
    std::vector<int32_t> skins = record_.listSkin;
    if (!HasSkinId(0)) skins.push_back(0);
    return skins;
}

std::unique_ptr<HeroDataModel> HeroDataModel::Copy() const {
    // The copy is made member by member, so a field added to the class must be added here too. The
    // signal is left out on purpose of keeping handlers with the original.
    auto copy = std::make_unique<HeroDataModel>();
    copy->isNew = isNew;
    copy->config_ = config_;
    copy->furyConfig_ = furyConfig_;
    copy->record_ = record_;
    copy->stats_ = stats_.Clone();
    copy->costs_ = costs_;
    copy->coinNeedUpgrade_ = coinNeedUpgrade_;
    copy->cardNeedUpgrade_ = cardNeedUpgrade_;
    copy->isTrial_ = isTrial_;
    return copy;
}

UpgradeState HeroDataModel::GetUpgradeState(int32_t currentCoin) const {
    // Cards are judged before coins, so NEED_COIN means that the cards suffice and coins alone are
    // lacking.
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
    // The level has already gone up, so this is the same row that UpdateCoinAndCardNeed read as
    // level + 1: going from 3 to 4, both use row 4. Neither coins nor cards are checked here, so
    // ask GetUpgradeState first.
    Rules::UpgradeByLevel row = costs_->GetUpgradeConfig(static_cast<int32_t>(config_.heroRare), record_.level);
    user.tempExp += row.xpGain;
    user.DebitUpgradeCoin(row.coinNeed, "Upgrade hero", "Upgrade_Hero", "Upgrade_Hero_Popup");
    record_.cards -= cardsNeeded;
    UpdateData();
    UpdateCoinAndCardNeed();
    OnUpdateUI.Emit();
    MirrorOffline(offline);
    return true;
}

bool HeroDataModel::TakeServerRecord(int32_t level, int32_t cards) {
    // Equal values return early, which spares the screens a redraw.
    if (record_.level == level && record_.cards == cards) return false;
    record_.level = level;
    record_.cards = cards;
    UpdateData();
    UpdateCoinAndCardNeed();
    OnUpdateUI.Emit();
    return true;
}

void HeroDataModel::DoAddCard(int32_t value, UserDataFakeManager* offline, const std::function<void()>& onUnlock) {
    record_.cards += value;
    // With an unlock cost of 10, a hero holding 7 cards that gets 5 is unlocked and keeps 2. For a
    // hero already owned the cards just pile up until DoUpgrade takes them.
    if (record_.cards >= cardNeedUpgrade_ && !IsUnlock()) {
        isNew = true;
        DoUnlock(true, offline);
        if (onUnlock) onUnlock();
    }
    MirrorOffline(offline);
}

int32_t HeroDataModel::CalculateHeroSPRequirement(int32_t level) {
    const float points = (static_cast<float>(level - 1) * 0.1f + 1.0f) * 100.0f;
    // Tenths are inexact in a float, so the product is rounded: cutting a value just under 130
    // would give 129.
    return static_cast<int32_t>(std::nearbyint(points));
}

bool HeroDataModel::DoAddSeasonPoint(int32_t points) {
    if (points == 0 || record_.seasonPointRequire == 0) return false;
    record_.seasonPoint += points;
    if (record_.seasonPoint < record_.seasonPointRequire) return false;
    // The excess carries over: 90 points plus 25 against a requirement of 100 leaves 15 at the
    // next season level. One call gains at most one level, and the requirement stays the same
    // until it is set again.
    record_.seasonPoint -= record_.seasonPointRequire;
    ++record_.seasionLevel;
    return true;
}

void HeroDataModel::DoUnlock(bool hasDebitCard, UserDataFakeManager* offline) {
    record_.state = 1;
    record_.level = 1;
    record_.seasionLevel = 1;
    record_.seasonPointRequire = CalculateHeroSPRequirement(1);
    // The cards must be taken before UpdateCoinAndCardNeed runs, since that replaces the unlock
    // price with the cost of level 2. Without the debit the hero keeps its cards.
    if (hasDebitCard) record_.cards -= cardNeedUpgrade_;
    UpdateData();
    UpdateCoinAndCardNeed();
    OnUpdateUI.Emit();
    MirrorOffline(offline);
}

}  // namespace Game
