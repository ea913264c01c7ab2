// The rewards of local-data play: the daily deal, the battle boxes and the gifts of watched videos, drawn from
// the local-data tables. The draws come through a function so that a test can fix them.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "client/data/config/data_local_config.h"
#include "protocol/ad_records.h"

namespace Game {

class ApplicationUser;

using Protocol::DTRewardsVideoModel;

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
    // The gift of a watched video for the chosen item type (Rules::HomeVideoGiftAmount), a card gift's hero or
    // skill drawn among the common ones owned.
    DTRewardsVideoModel RandomeRewardVideoInHome(TypeItemInGame item, bool isPremium,
                                                 const ApplicationUser& user) const;
    // One of four small gifts with equal chance.
    DTRewardsVideoModel RandomeRewardVideoInHome() const;

private:
    template <class Models>
    int32_t RandomCommonOwned(const Models& models, int32_t none) const;

    DataLocalConfig config_;
    Draw draw_;
};

}  // namespace Game
