// One selectable skill of the player's collection: the skill's table entry, a private copy of the player's
// record and the cost of the next level. Every skill that is not a fury skill has one, owned or not.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "client/data/config/tables/skill_tables.h"
#include "client/data/player/hero_data_model.h"
#include "client/data/player/records/reply_records.h"
#include "platform/base/signal.h"
#include "rules/upgrade_costs.h"

namespace Game {

class SkillDataModelFake;

class SkillDataModel {
public:
    // The skill's level caps, cards and coins come from `costs`; the experience its levels grant from
    // `expTable`, the heroes' table. Both outlive the model.
    void LoadData(const SkillConfig& config, DTPlayerSkillModel record, bool isTrial, bool isNew,
                  const Rules::UpgradeItemConfig& costs, const Rules::UpgradeItemConfig& expTable);

    int32_t SkillType() const { return record_.typeID; }
    const SkillConfig& Config() const { return config_; }
    const DTPlayerSkillModel& DtPlayerSkill() const { return record_; }
    int32_t CoinNeed() const { return coinNeed_; }
    int32_t CardNeed() const { return cardNeed_; }
    // The level whose values the skill shows: an unowned skill shows its first level.
    int32_t ShownLevel() const { return record_.level < 1 ? 1 : record_.level; }
    bool IsUnlock() const { return record_.state != 0; }
    bool IsTrial() const { return isTrial_; }
    bool IsLevelMax() const { return record_.level >= record_.maxLevel; }
    bool IsCanSellect() const { return IsUnlock() || isTrial_; }
    bool CanUpgrade() const { return record_.level < record_.maxLevel && record_.cards >= cardNeed_; }
    UpgradeState GetUpgradeState(int32_t currentCoin) const;
    // Shows the rows of the skill's level and prices the next one; an upgrade leaves the rows to the screen that
    // shows them next.
    void UpdateData();
    bool isNew = false;

    void DoAddCard(int32_t value, UserDataFakeManager* offline, const std::function<void()>& onUnlock = {});
    // Nothing for a skill already owned.
    void DoUnlock(UserDataFakeManager* offline);
    // False when the skill is not owned or at its cap.
    bool DoUpgrade(ApplicationUser& user, UserDataFakeManager* offline);
    // The skill's own trophies after a battle: 5 won or lost, none on a draw.
    void AddTrophie(BattleEndResult result) { record_.trophie += 5 * static_cast<int32_t>(result); }

    // A made-up model of the same skill, owned at level 1, for showing it to a player who does not hold it.
    std::unique_ptr<SkillDataModelFake> ParseToModelFake() const;

    // A handler of every change of the model's cards, level or ownership, connected while its subscription
    // lives; RemoveAllEventDataChange drops every handler, held or not.
    [[nodiscard]] Base::Subscription AddEventDataChange(std::function<void(const SkillDataModel&)> handler) {
        return OnDataChangeEvent.Connect(std::move(handler));
    }
    void RemoveAllEventDataChange() { OnDataChangeEvent.DisconnectAll(); }

    Base::Signal<const SkillDataModel&> OnDataChangeEvent;

private:
    void UpdateGemAndCoinNeed();
    void MirrorOffline(UserDataFakeManager* offline) const;

    SkillConfig config_;
    DTPlayerSkillModel record_;
    const Rules::UpgradeItemConfig* costs_ = nullptr;
    const Rules::UpgradeItemConfig* expTable_ = nullptr;
    int32_t coinNeed_ = 0;
    int32_t cardNeed_ = 0;
    bool isTrial_ = false;
};

// A skill shown as if owned at its first level with no cards, never on trial.
class SkillDataModelFake : public SkillDataModel {
public:
    void FakeData(const SkillConfig& config, const Rules::UpgradeItemConfig& costs,
                  const Rules::UpgradeItemConfig& expTable);
};

}  // namespace Game
