/*
 * Picks random rewards for play on local data, drawing through draw_. Deals and boxes come
 * straight out of the configured lists; a video gift starts as an empty record in which one kind
 * of reward is filled in. Card gifts also need the user, whose models are filtered down to
 * unlocked common ones before one is drawn.
 */
#include "client/data/save/local_rewards.h"

#include "client/data/player/account/application_user.h"
#include "rules/video_gifts.h"

namespace Game {

namespace {
constexpr int32_t kStarterHero = 0;
constexpr int32_t kStarterSkill = 2;

// These overloads hide where each model keeps its rarity, so that RandomCommonOwned can serve
// heroes and skills alike.
Rare RareOf(const HeroDataModel& hero) { return hero.HeroConfig().heroRare; }
Rare RareOf(const SkillDataModel& skill) { return skill.Config().stats.rare; }
}  // namespace

DTDailyDealModel LocalRewards::GetRandomeDailyDeal() const {
    const auto& deals = config_.listDailyDeals;
    if (deals.empty() || !draw_) return {};
    const int32_t pick = draw_(0, static_cast<int32_t>(deals.size()) - 1);
    // The draw function is supplied from outside, so its result is checked before it serves as an
    // index; a pick off the list gives an empty deal.
    return pick >= 0 && static_cast<std::size_t>(pick) < deals.size() ? deals[static_cast<std::size_t>(pick)]
                                                                      : DTDailyDealModel{};
}

std::optional<DTBattleBoxModel> LocalRewards::GetRandomeBattleBox(int32_t heroesOwned) const {
    constexpr int32_t kHeroesBeforeRandomBoxes = 4;
    const auto& boxes = config_.listBoxs;
    if (boxes.empty()) return std::nullopt;
    // With 3 heroes the answer is the first box and no draw is spent; from 4 on the whole list
    // takes part.
    if (heroesOwned < kHeroesBeforeRandomBoxes) return boxes.front();
    return boxes[static_cast<std::size_t>(draw_(0, static_cast<int32_t>(boxes.size()) - 1))];
}

template <class Models>
int32_t LocalRewards::RandomCommonOwned(const Models& models, int32_t none) const {
    std::vector<int32_t> types;
    for (const auto& [type, model] : models) {
        if (model->IsUnlock() && RareOf(*model) == Rare::COMMON) types.push_back(type);
    }
    // Returning here keeps an empty list from asking for a draw from 0 to -1.
    if (types.empty()) return none;
    return types[static_cast<std::size_t>(draw_(0, static_cast<int32_t>(types.size()) - 1))];
}

int32_t LocalRewards::GetRandomHeroTypeCommon(const ApplicationUser& user) const {
    return RandomCommonOwned(user.DicHeroDataModel(), kStarterHero);
}

int32_t LocalRewards::GetRandomSkllTypeCommon(const ApplicationUser& user) const {
    return RandomCommonOwned(user.DicSkillDataModel(), kStarterSkill);
}

DTRewardsVideoModel LocalRewards::RandomeRewardVideoInHome(TypeItemInGame item, bool isPremium,
                                                           const ApplicationUser& user) const {
    DTRewardsVideoModel reward;
    const auto amount =
        Rules::HomeVideoGiftAmount(static_cast<int32_t>(item), isPremium, user.GetMainPlayer().level, draw_);
    // No amount means no gift for this item: the record goes back as it was made.
    if (!amount) return reward;
    switch (item) {
        case TypeItemInGame::COIN:
            reward.coin = *amount;
            break;
        case TypeItemInGame::GEM:
            reward.gem = *amount;
            break;
        case TypeItemInGame::TICKET:
            reward.ticket = *amount;
            break;
        case TypeItemInGame::HERO_CARD:
            // One entry of hero type and card count. The type is drawn after the amount, which
            // matters to a test that feeds draws in sequence.
            reward.heroCards = {{GetRandomHeroTypeCommon(user), *amount}};
            break;
        case TypeItemInGame::SKILL_CARD:
            reward.skillCards = {{GetRandomSkllTypeCommon(user), *amount}};
            break;
        case TypeItemInGame::Battle_Key_Boost:
            reward.btleKeyBoost = *amount;
            break;
        case TypeItemInGame::Season_Point_Boost:
            reward.ssKeyBoost = *amount;
            break;
        case TypeItemInGame::Battle_EXP_Boost:
            reward.btlExpBoost = *amount;
            break;
        case TypeItemInGame::Battle_Key:
            reward.battleKey = *amount;
            break;
        case TypeItemInGame::Quest_Boost:
            reward.questBoost = *amount;
            break;
        case TypeItemInGame::Glory_Boost:
            reward.gloryBoost = *amount;
            break;
        default:
            break;
    }
    return reward;
}

DTRewardsVideoModel LocalRewards::RandomeRewardVideoInHome() const {
    DTRewardsVideoModel reward;
    // The first draw picks the kind and a second the amount; the pig key is fixed at 1 and takes
    // no second draw.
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
