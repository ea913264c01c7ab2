/*
 * Holds one skill's progress and carries it from locked through unlocking to its highest level.
 * LoadData must come first, as it sets the cost tables and the level limit that the other steps
 * use. Added cards may unlock the skill, and upgrades then raise it; each change is announced
 * through OnDataChangeEvent and copied to the offline store if one is given.
 */
#include "client/data/player/skill_data_model.h"

#include "client/data/player/account/application_user.h"
#include "client/data/save/offline_player.h"

namespace Game {

void SkillDataModel::LoadData(const SkillConfig& config, DTPlayerSkillModel record, bool isTrial, bool isNewSkill,
                              const Rules::UpgradeItemConfig& costs, const Rules::UpgradeItemConfig& expTable) {
    config_ = config;
    record_ = record;
    // The tables are kept by address, so they must outlive this model.
    costs_ = &costs;
    expTable_ = &expTable;
    // Must be set before UpdateData, which compares the level with it.
    record_.maxLevel = costs.GetLevelMax(static_cast<int32_t>(config.stats.rare));
    isNew = isNewSkill;
    isTrial_ = isTrial;
    UpdateData();
}

void SkillDataModel::UpdateData() {
    config_.UpdateDataShower(ShownLevel());
    UpdateGemAndCoinNeed();
}

void SkillDataModel::UpdateGemAndCoinNeed() {
    // At the highest level there is no next row, and the last prices stay in place.
    if (!costs_ || record_.level >= record_.maxLevel) return;
    Rules::UpgradeByLevel row = costs_->GetUpgradeConfig(static_cast<int32_t>(config_.stats.rare), record_.level + 1);
    coinNeed_ = row.coinNeed;
    cardNeed_ = row.cardNeed;
}

UpgradeState SkillDataModel::GetUpgradeState(int32_t currentCoin) const {
    if (IsLevelMax() || record_.cards < cardNeed_) return UpgradeState::DISABLE;
    return currentCoin < coinNeed_ ? UpgradeState::NEED_COIN : UpgradeState::CAN_UPGRADE;
}

void SkillDataModel::MirrorOffline(UserDataFakeManager* offline) const {
    if (offline) offline->UpdateWhenAddAndUnlockSkill(record_.typeID, record_.cards, record_.level);
}

void SkillDataModel::DoAddCard(int32_t value, UserDataFakeManager* offline, const std::function<void()>& onUnlock) {
    record_.cards += value;
    if (record_.level < record_.maxLevel && record_.cards >= cardNeed_ && !IsUnlock()) {
        DoUnlock(offline);
        // Set after DoUnlock has sent its own event, so listeners see isNew only with the second
        // event below.
        isNew = true;
        if (onUnlock) onUnlock();
    }
    MirrorOffline(offline);
    OnDataChangeEvent.Emit(*this);
}

void SkillDataModel::DoUnlock(UserDataFakeManager* offline) {
    if (IsUnlock()) return;
    record_.state = 1;
    record_.level = 1;
    // The price is taken before UpdateData, which replaces cardNeed_ with that of level 2. With 12
    // cards and a need of 10, 2 remain.
    record_.cards -= cardNeed_;
    UpdateData();
    OnDataChangeEvent.Emit(*this);
    MirrorOffline(offline);
}

bool SkillDataModel::DoUpgrade(ApplicationUser& user, UserDataFakeManager* offline) {
    if (IsLevelMax() || !IsUnlock() || !costs_) return false;
    if (record_.level < 1) record_.level = 1;
    // Copied because UpdateGemAndCoinNeed overwrites both with the next level's prices before the
    // coins are debited.
    const int32_t cardsNeeded = cardNeed_, coinsNeeded = coinNeed_;
    record_.level += 1;
    // A skill level grants the experience of the hero table's row of its rarity; its price is the skill table's.
    user.tempExp += expTable_->GetUpgradeConfig(static_cast<int32_t>(config_.stats.rare), record_.level).xpGain;
    record_.cards -= cardsNeeded;
    UpdateGemAndCoinNeed();
    OnDataChangeEvent.Emit(*this);
    MirrorOffline(offline);
    user.DebitUpgradeCoin(coinsNeeded, "upgrade skill", "Upgrade_Skill", "Popup_Upgrade_Skill");
    return true;
}

std::unique_ptr<SkillDataModelFake> SkillDataModel::ParseToModelFake() const {
    auto fake = std::make_unique<SkillDataModelFake>();
    static const Rules::UpgradeItemConfig kNoCosts{0, 0, 0, {}};  // every level capped at 0
    // The new model keeps the table addresses, which is why kNoCosts is static. It starts from a
    // fake record of the skill type, not from this model's cards and level.
    fake->FakeData(config_, costs_ ? *costs_ : kNoCosts, expTable_ ? *expTable_ : kNoCosts);
    return fake;
}

void SkillDataModelFake::FakeData(const SkillConfig& config, const Rules::UpgradeItemConfig& costs,
                                  const Rules::UpgradeItemConfig& expTable) {
    LoadData(config, DTPlayerSkillModel::FakeData(config.stats.skillType), false, false, costs, expTable);
}

}  // namespace Game
