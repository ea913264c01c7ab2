// The king mode: crowns instead of stars; the first hero holding enough of
// them becomes king, with bonuses, and wins when it holds the crown long
// enough. A king who dies hands the crown to the unique leader at or above the
// limit, or to nobody. No bases.
#pragma once

#include "platform/base/fields.h"
#include "sim/core/frame/components/hero_stats.h"
#include "sim/core/modes/star_game_data.h"

namespace Lockstep {

class KingModeGameData : public BaseStarGameData {
public:
    TempBonus BonusWhenGetCrown{};
    int32_t KING_HOLD_TIME = 30;
    int32_t CROWN_NEED_TO_BE_KING = 20;

    KingModeGameData() { StarInMapType = ItemType::CROW; }

    void SetInitialHeroPosition(Frame& f, Hero& hero) const override;
    void GameLogicUpdate(Frame& f) const override;
    void OnUpdateBasezoneLogic(Frame&) const override {}
    void OnCreateBasezone(Frame&, BaseZone&, const Spawner&) const override {}
    void OnInit(Frame& f) const override;
    FPVector2 GetSpawnPos(Frame& f, Hero& hero) const override;
    void OnSpawnStarWhenDead(Frame& f, Hero& dead) const override;

    void KingActive(Frame& f, Hero& hero, bool active) const;
};
BOOST_DESCRIBE_STRUCT(KingModeGameData, (BaseStarGameData), (BonusWhenGetCrown, KING_HOLD_TIME, CROWN_NEED_TO_BE_KING))

}  // namespace Lockstep
