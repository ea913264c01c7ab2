// The rewards of local-data play: battle boxes and the gifts of watched videos, drawn from the local-data
// configuration. The draws come through a function so that a test can fix them.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "client/data/player/event_records.h"

namespace Game {

struct DTRewardsVideoModel {
    int32_t coin = 0, gem = 0, ticket = 0, battleKey = 0, pigKey = 0;
    int32_t btleKeyBoost = 0, ssKeyBoost = 0, btlExpBoost = 0, questBoost = 0, gloryBoost = 0;
    std::vector<BoxParams> heroCards, skillCards;
};

class LocalRewards {
public:
    // A whole number from lo to hi, both included.
    using Draw = std::function<int32_t(int32_t lo, int32_t hi)>;

    LocalRewards(std::vector<DTBattleBoxModel> boxes, Draw draw) : boxes_(std::move(boxes)), draw_(std::move(draw)) {}

    // The first box while the player owns fewer than four heroes, then any box; nothing without boxes.
    std::optional<DTBattleBoxModel> GetRandomeBattleBox(int32_t heroesOwned) const;
    // The gift of a watched video for the chosen item type, grown with the player's level where it says so;
    // commonHero and commonSkill are the cards' kinds.
    DTRewardsVideoModel RandomeRewardVideoInHome(TypeItemInGame item, bool isPremium, int32_t playerLevel,
                                                 int32_t commonHero, int32_t commonSkill) const;
    // One of four small gifts with equal chance.
    DTRewardsVideoModel RandomeRewardVideoInHome() const;

    // amount + 1 % of it per player level, to the nearest whole number.
    static int32_t QuantityByLevel(int32_t amount, int32_t level);

private:
    std::vector<DTBattleBoxModel> boxes_;
    Draw draw_;
};

}  // namespace Game
