// The rewards of local-data play: the daily deal, the battle boxes and the gifts of watched videos, drawn from
// the local-data tables. The draws come through a function so that a test can fix them.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "client/data/config/data_local_config.h"

namespace Game {

class ApplicationUser;

struct DTRewardsVideoModel {
    int32_t coin = 0, gem = 0, ticket = 0, battleKey = 0, pigKey = 0;
    int32_t btleKeyBoost = 0, ssKeyBoost = 0, btlExpBoost = 0, questBoost = 0, gloryBoost = 0;
    std::vector<BoxParams> heroCards, skillCards;
};

class LocalRewards {
public:
    // A whole number from lo to hi, both included.
    using Draw = std::function<int32_t(int32_t lo, int32_t hi)>;

    LocalRewards(DataLocalConfig config, Draw draw) : config_(std::move(config)), draw_(std::move(draw)) {}

    // A copy of a configured deal chosen at random; an empty deal when none is configured.
    DTDailyDealModel GetRandomeDailyDeal() const;
    // The first box while the player owns fewer than four heroes, then any box; nothing without boxes.
    std::optional<DTBattleBoxModel> GetRandomeBattleBox(int32_t heroesOwned) const;
    // A common hero or skill the player owns, at random; hero 0 and skill 2 (the starters) when none is.
    int32_t GetRandomHeroTypeCommon(const ApplicationUser& user) const;
    int32_t GetRandomSkllTypeCommon(const ApplicationUser& user) const;
    // The gift of a watched video for the chosen item type, grown with the player's level where it says so.
    DTRewardsVideoModel RandomeRewardVideoInHome(TypeItemInGame item, bool isPremium,
                                                 const ApplicationUser& user) const;
    // One of four small gifts with equal chance.
    DTRewardsVideoModel RandomeRewardVideoInHome() const;

    // amount + 1 % of it per player level, to the nearest whole number.
    static int32_t QuantityByLevel(int32_t amount, int32_t level);

private:
    template <class Models>
    int32_t RandomCommonOwned(const Models& models, int32_t none) const;

    DataLocalConfig config_;
    Draw draw_;
};

}  // namespace Game
