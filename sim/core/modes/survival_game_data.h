// The survival modes: heroes start apart, break boxes for boosts, meet bombs,
// and are pushed together by a safe circle that waits, shrinks and finally
// closes. The last hero (solo) or team (duo, squad) standing wins; every hero
// gets the place in which it, or its team, dropped out. In the team variants a
// downed hero can be rescued by a team-mate standing next to it.
//
// The team registry (playerInTeam) is filled as heroes are placed: slot
// (team - 1) x playerPerTeam + k holds the team's k-th hero.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/base/fields.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/globals/survival_game_controller.h"

namespace Lockstep {

struct BaseItemDynamic;
struct BoxItem;

struct ShrinkingDataPerTime {
    FP timeWaitNextShrinking;
    FP timeShriking;
    FP percentDistanceToShriking;  // share of the initial radius this phase removes
};
BOOST_DESCRIBE_STRUCT(ShrinkingDataPerTime, (), (timeWaitNextShrinking, timeShriking, percentDistanceToShriking))

class BasicSurvivalGameData : public BaseGameData {
public:
    FP timeCountdownNextBigBox = FP::FromInt(45);
    FP percentEXPDeduct = FP::FromRaw(19659);
    FP safeZoneSpeed = FP::_0_33;
    std::string safeZonePrefabName = "Enviroment/SafeZonePrefab";
    BoxItemDataLink BoxItemsSpec;
    BoxItemDataLink BigBoxItemsSpec;
    std::vector<ShrinkingDataPerTime> ShrinkingInfo;  // at least one phase
    uint8_t playerPerTeam = 2;

    void SetInitialHeroPosition(Frame& f, Hero& hero) const override;
    void GameLogicUpdate(Frame& f) const override;
    void OnHeroDeathGameModeLogic(Frame& f, Hero& dead, Hero& killer) const override;
    void OnHeroRespawnLogic(Frame&, Hero&) const override {}
    void OnUpdateBasezoneLogic(Frame& f) const override;
    void OnCreateBasezone(Frame& f, BaseZone& zone, const Spawner& spawner) const override;
    void OnInit(Frame& f) const override;
    void OnSpawnAllEnvirInMap(Frame& f, const SpawnersData& spawners) const override;
    virtual void CheckTeamLeftWhenDead(Frame& f, Hero& dead) const = 0;
    virtual void OnHeroSpawnItem(Frame& f, Hero& dead) const = 0;

    void SpawnBigBoxInMap(Frame& f) const;
    void UpdateBigBoxCanSpawn(Frame& f, const BaseZone& zone) const;
    void SpawnItemsWhenHeroDead(Frame& f, Hero& dead) const;
    void SpawnBaseItemWhenDead(Frame& f, FPVector2 position, ItemType type, int32_t chance, int32_t count) const;
    void SpawnAllBoxesInMap(Frame& f, const SpawnersData& spawners) const;
    BoxItem* SpawnBoxItem(Frame& f, const Spawner& spawner, const BoxItemData* boxData) const;

protected:
    // Enters the hero in its team's first free registry slot (once).
    void RegisterInTeam(Frame& f, Hero& hero) const;
    void PlaceAt(Hero& hero, FPVector2 position) const;
};
BOOST_DESCRIBE_STRUCT(BasicSurvivalGameData, (BaseGameData),
                      (timeCountdownNextBigBox, percentEXPDeduct, safeZoneSpeed, safeZonePrefabName, BoxItemsSpec,
                       BigBoxItemsSpec, ShrinkingInfo, playerPerTeam))

class SoloSuvrivalGameData : public BasicSurvivalGameData {
public:
    SoloSuvrivalGameData() { playerPerTeam = 1; }
    void CheckTeamLeftWhenDead(Frame& f, Hero& dead) const override;
    void OnHeroSpawnItem(Frame& f, Hero& dead) const override;
};
BOOST_DESCRIBE_STRUCT(SoloSuvrivalGameData, (BasicSurvivalGameData), ())

class TeamSurvivalGameData : public BasicSurvivalGameData {
public:
    FP timeRescueThreshold = FP::FromInt(15);
    FP timeNeedToRescue = FP::FromInt(5);
    FP TimeToResetRescueTime = FP::FromInt(3);
    FP radiusToRescue = FP::FromInt(3);

    void SetInitialHeroPosition(Frame& f, Hero& hero) const override;
    void OnHeroRespawnLogic(Frame& f, Hero& hero) const override;
    void CheckTeamLeftWhenDead(Frame& f, Hero& dead) const override;
    void OnHeroSpawnItem(Frame& f, Hero& dead) const override;

    bool IsHasTeamRescueMe(Frame& f, Hero& hero) const;
    // The first registry slot of the hero's team.
    int32_t GetMyTeamIndex(const Hero& hero) const;

private:
    using TeamList = std::array<Hero*, SurvivalGameController::playerInTeamSize>;
    // The team's heroes in the registry, dead or alive, written into the list.
    std::span<Hero* const> TeamMembers(Frame& f, TeamId team, TeamList& into) const;
};
BOOST_DESCRIBE_STRUCT(TeamSurvivalGameData, (BasicSurvivalGameData),
                      (timeRescueThreshold, timeNeedToRescue, TimeToResetRescueTime, radiusToRescue))

}  // namespace Lockstep
