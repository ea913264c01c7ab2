// What a bot's sensor knows: one record per enemy and per team-mate, the skill
// areas it avoids, and the sight and sensor assets it uses.
#pragma once

#include "sim/core/frame/enums/bot_enums.h"
#include "sim/core/frame/records/asset_refs.h"
#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct EnemyInformation {
    EntityRefHero player{};
    bool IsProjectileAttk{};
    bool IsMoveWeapon{};
    bool WasBlockByObstacle{};
    FP WPRange{};
    EntityRefEnvirObject obstacleBlock{};
    FPVector2 ObstacleVectorNormal{};
    LocationState locationState{};
    bool IsIsolate{};
    bool CanHurt{};
    bool IsUseSkillMoving{};
    bool IsUsingShield{};
    bool AgentInRangeAttk{};
    bool HasStayAwaySkill{};
    bool IsCastingSkill{};
    bool HasSkillCrowdControl{};
    bool IsUnderCrowndControl{};
    bool IsCanUseSkill{};
    bool IsUnderAttk{};
    FP lastHP{};
    FP TotalDamageCanDeal{};
    FP TotalDamagedCanDealInDistance{};
    int16_t numberSkillMove{};
    FP RangeCanAttk{};
    FPVector2 predictPos{};
    FP curEnemyPoint{};
    FPVector2 lastPosMemory{};

    constexpr int32_t GetHashCode() const {
        return HashFields(349, player, IsProjectileAttk, IsMoveWeapon, WasBlockByObstacle, WPRange, obstacleBlock,
                          ObstacleVectorNormal, locationState, IsIsolate, CanHurt, IsUseSkillMoving, IsUsingShield,
                          AgentInRangeAttk, HasStayAwaySkill, IsCastingSkill, HasSkillCrowdControl,
                          IsUnderCrowndControl, IsCanUseSkill, IsUnderAttk, lastHP, TotalDamageCanDeal,
                          TotalDamagedCanDealInDistance, numberSkillMove, RangeCanAttk, predictPos, curEnemyPoint,
                          lastPosMemory);
    }

    template <typename S>
    void Serialize(S& s) {
        SerializeFields(s, IsProjectileAttk, IsMoveWeapon, WasBlockByObstacle, WPRange, ObstacleVectorNormal);
        SerializeAs<int32_t>(s, locationState);
        SerializeFields(s, IsIsolate, CanHurt, IsUseSkillMoving, IsUsingShield, AgentInRangeAttk, HasStayAwaySkill,
                        IsCastingSkill, HasSkillCrowdControl, IsUnderCrowndControl, IsCanUseSkill, IsUnderAttk, lastHP,
                        TotalDamageCanDeal, TotalDamagedCanDealInDistance, numberSkillMove, RangeCanAttk, predictPos,
                        curEnemyPoint, lastPosMemory, player, obstacleBlock);
    }
};

struct AllyInformation {
    EntityRefHero player{};
    FP lastHP{};
    bool IsUnderAttk{};
    bool IsHoldingSuperStar{};
    FP TotalDamageCanDeal{};
    FP RangeCanAttk{};

    constexpr int32_t GetHashCode() const {
        return HashFields(353, player, lastHP, IsUnderAttk, IsHoldingSuperStar, TotalDamageCanDeal, RangeCanAttk);
    }

    template <typename S>
    void Serialize(S& s) {
        SerializeFields(s, lastHP, IsUnderAttk, IsHoldingSuperStar, TotalDamageCanDeal, RangeCanAttk, player);
    }
};

// A skill area a bot keeps out of; the null reference marks a free slot.
struct Dangerous_Zone {
    EntityRef skillRef{};
    FPVector2 skillPos{};

    constexpr int32_t GetHashCode() const { return HashFields(359, skillRef, skillPos); }

    template <typename S>
    void Serialize(S& s) {
        SerializeFields(s, skillPos, skillRef);
    }
};

struct BotSensor {
    static constexpr int listInfoEnemiesSize = 12;
    static constexpr int listInfoAlliesSize = 3;
    static constexpr int dangerousZoneSize = 5;

    FP TimeToUpdate{};
    EnemyInformation listInfoEnemies[listInfoEnemiesSize]{};
    AllyInformation listInfoAllies[listInfoAlliesSize]{};
    Dangerous_Zone dangerousZone[dangerousZoneSize]{};
    AssetRefQBotSightHero _botSightHero{};
    AssetRefQBotSightItem _botSightItem{};
    AssetRefQBotSensorData _botSensorData{};

    constexpr int32_t GetHashCode() const {
        return HashFields(347, TimeToUpdate, listInfoEnemies, listInfoAllies, dangerousZone, _botSightHero,
                          _botSightItem, _botSensorData);
    }

    template <typename S>
    void Serialize(S& s) {
        SerializeFields(s, TimeToUpdate, listInfoEnemies, listInfoAllies, dangerousZone, _botSightHero, _botSightItem,
                        _botSensorData);
    }
};

}  // namespace Lockstep
