#include "client/data/save/local_rewards.h"

#include "platform/base/rounding.h"

namespace Game {

std::optional<DTBattleBoxModel> LocalRewards::GetRandomeBattleBox(int32_t heroesOwned) const {
    constexpr int32_t kHeroesBeforeRandomBoxes = 4;
    if (boxes_.empty()) return std::nullopt;
    if (heroesOwned < kHeroesBeforeRandomBoxes) return boxes_.front();
    return boxes_[static_cast<std::size_t>(draw_(0, static_cast<int32_t>(boxes_.size()) - 1))];
}

int32_t LocalRewards::QuantityByLevel(int32_t amount, int32_t level) {
    return Base::RoundToInt(amount + amount * 0.01 * level);
}

DTRewardsVideoModel LocalRewards::RandomeRewardVideoInHome(TypeItemInGame item, bool isPremium, int32_t playerLevel,
                                                           int32_t commonHero, int32_t commonSkill) const {
    auto pick = [&](int32_t premium, int32_t lo, int32_t hi) { return isPremium ? premium : draw_(lo, hi); };
    DTRewardsVideoModel reward;
    switch (item) {
        case TypeItemInGame::COIN:
            reward.coin = QuantityByLevel(pick(80, 20, 40), playerLevel);
            break;
        case TypeItemInGame::GEM:
            reward.gem = pick(5, 2, 3);
            break;
        case TypeItemInGame::TICKET:
            reward.ticket = pick(5, 2, 5);
            break;
        case TypeItemInGame::HERO_CARD:
            reward.heroCards = {{commonHero, QuantityByLevel(pick(8, 3, 5), playerLevel)}};
            break;
        case TypeItemInGame::SKILL_CARD:
            reward.skillCards = {{commonSkill, QuantityByLevel(pick(8, 3, 5), playerLevel)}};
            break;
        case TypeItemInGame::Battle_Key_Boost:
            reward.btleKeyBoost = pick(5, 1, 2);
            break;
        case TypeItemInGame::Season_Point_Boost:
            reward.ssKeyBoost = pick(5, 1, 2);
            break;
        case TypeItemInGame::Battle_EXP_Boost:
            reward.btlExpBoost = pick(5, 1, 2);
            break;
        case TypeItemInGame::Battle_Key:
            reward.battleKey = pick(60, 10, 19);
            break;
        case TypeItemInGame::Quest_Boost:
            reward.questBoost = pick(5, 1, 2);
            break;
        case TypeItemInGame::Glory_Boost:
            reward.gloryBoost = pick(5, 1, 2);
            break;
        default:
            break;
    }
    return reward;
}

DTRewardsVideoModel LocalRewards::RandomeRewardVideoInHome() const {
    DTRewardsVideoModel reward;
    switch (draw_(0, 3)) {
        case 0:
            reward.coin = draw_(20, 39);
            break;
        case 1:
            reward.gem = draw_(2, 4);
            break;
        case 2:
            reward.battleKey = draw_(10, 19);
            break;
        default:
            reward.pigKey = 1;
            break;
    }
    return reward;
}

}  // namespace Game
