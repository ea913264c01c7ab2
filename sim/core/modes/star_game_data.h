// The modes played for stars on a fixed map. BaseStarGameData fills the map,
// runs the phase timer and the middle-star rounds, scatters a dead hero's
// stars, passes its bounty to the killer's team and respawns heroes after a
// delay that grows with the match. The team star mode adds the super star.
#pragma once

#include <vector>

#include "platform/base/fields.h"
#include "sim/core/frame/assets/game_mode_data.h"

namespace Lockstep {

struct BaseItemDynamic;
struct BoxItem;

class BaseStarGameData : public BaseGameData {
public:
    static constexpr int32_t maxMiddleItem = 5;
    static constexpr FP percentEXPDeduct = FP::_0_50;
    static constexpr FP percentEXPBonous = FP::FromText("0.3");

    FP TimeSpawMiddleItem;
    FP TimeIncreaseTimeRespawn;
    std::vector<int32_t> StarSpawnAtTime;  // must not be empty
    ItemType StarInMapType = ItemType::NORMAL_STAR;

    void SetInitialHeroPosition(Frame& f, Hero& hero) const override;
    void GameLogicUpdate(Frame& f) const override;
    void OnHeroDeathGameModeLogic(Frame& f, Hero& dead, Hero& killer) const override;
    void OnHeroRespawnLogic(Frame& f, Hero& hero) const override;
    void OnUpdateBasezoneLogic(Frame& f) const override;
    void OnInit(Frame& f) const override;
    void OnSpawnAllEnvirInMap(Frame& f, const SpawnersData& spawners) const override;

    virtual FPVector2 GetSpawnPos(Frame& f, Hero& hero) const;
    virtual void SpawnStarWhenDead(Frame& f, Hero& dead) const;
    virtual void OnSpawnStarWhenDead(Frame& f, Hero& dead) const = 0;

    void SpawMidItemAfterInvterval(Frame& f) const;
    BaseItemDynamic* SpawnDynamicStarOnMap(Frame& f, const ItemSpec& spec, FPVector2 position, FPVector2 originalPos,
                                           TeamId team) const;
    void SpawnListExpBySide(Frame& f, const std::vector<Spawner>& spawners) const;
    void SpawnStaticHP(Frame& f, const Spawner& spawner, const ItemSpec& spec) const;
    void SpawnStaticExp(Frame& f, const Spawner& spawner, const ItemSpec& spec, FP delay, int32_t value) const;
};
BOOST_DESCRIBE_STRUCT(BaseStarGameData, (BaseGameData),
                      (TimeSpawMiddleItem, TimeIncreaseTimeRespawn, StarSpawnAtTime, StarInMapType))

class TeamSuperStarGameData : public BaseStarGameData {
public:
    FP TimeSpawnSuperStar;
    FP percentBounsWhenHasSuper = FP::FromRaw(72089);

    FP GetBonusScore() const override { return percentBounsWhenHasSuper; }
    void GameLogicUpdate(Frame& f) const override;
    void OnCreateBasezone(Frame& f, BaseZone& zone, const Spawner& spawner) const override;
    void OnInit(Frame& f) const override;
    void OnSpawnStarWhenDead(Frame& f, Hero& dead) const override;

    void SpawnSuperStar(Frame& f) const;
    void SpawnSuperStarWhenDierHoldingSuper(Frame& f, const ItemSpec& spec, FPVector2 position) const;
};
BOOST_DESCRIBE_STRUCT(TeamSuperStarGameData, (BaseStarGameData), (TimeSpawnSuperStar, percentBounsWhenHasSuper))

// Every living hero inside each base zone, checked every half second.
void CheckHeroesInBaseZones(Frame& f);

}  // namespace Lockstep
