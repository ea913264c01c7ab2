// What a bot's sensor knows: one record per enemy and per team-mate, the skill
// areas it avoids, and the sight and sensor assets it uses.
#pragma once

#include "sim/core/frame/enums/bot_enums.h"
#include "sim/core/frame/records/asset_refs.h"
#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

// One value record per slot of BotSensor's enemy table. BotSensor embeds twelve of these inline,
// so a field added here grows each sensor by twelve times its size.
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
    // A number stored in the record itself, separate from the hero that player refers to, so it
    // keeps its value until code writes it again.
    FP lastHP{};
    FP TotalDamageCanDeal{};
    FP TotalDamagedCanDealInDistance{};
    int16_t numberSkillMove{};
    FP RangeCanAttk{};
    FPVector2 predictPos{};
    FP curEnemyPoint{};
    FPVector2 lastPosMemory{};

    // The macro works only from the names listed here, and they follow declaration order. A new
    // field has to be added in both places or the record's generated code will not cover it.
    LOCKSTEP_VALUES_FIRST_RECORD(EnemyInformation, 349, player, IsProjectileAttk, IsMoveWeapon, WasBlockByObstacle,
                                 WPRange, obstacleBlock, ObstacleVectorNormal, locationState, IsIsolate, CanHurt,
                                 IsUseSkillMoving, IsUsingShield, AgentInRangeAttk, HasStayAwaySkill, IsCastingSkill,
                                 HasSkillCrowdControl, IsUnderCrowndControl, IsCanUseSkill, IsUnderAttk, lastHP,
                                 TotalDamageCanDeal, TotalDamagedCanDealInDistance, numberSkillMove, RangeCanAttk,
                                 predictPos, curEnemyPoint, lastPosMemory)
};

struct AllyInformation {
    EntityRefHero player{};
    FP lastHP{};
    bool IsUnderAttk{};
    bool IsHoldingSuperStar{};
    FP TotalDamageCanDeal{};
    FP RangeCanAttk{};

    LOCKSTEP_VALUES_FIRST_RECORD(AllyInformation, 353, player, lastHP, IsUnderAttk, IsHoldingSuperStar,
                                 TotalDamageCanDeal, RangeCanAttk)
};

// A skill area a bot keeps out of; the null reference marks a free slot.
struct Dangerous_Zone {
    EntityRef skillRef{};
    FPVector2 skillPos{};

    LOCKSTEP_VALUES_FIRST_RECORD(Dangerous_Zone, 359, skillRef, skillPos)
};

struct BotSensor {
    // These sizes fix the arrays inside the record, so valid enemy indexes run from 0 to 11, ally
    // indexes from 0 to 2 and zone indexes from 0 to 4.
    static constexpr int listInfoEnemiesSize = 12;
    static constexpr int listInfoAlliesSize = 3;
    static constexpr int dangerousZoneSize = 5;

    FP TimeToUpdate{};
    EnemyInformation listInfoEnemies[listInfoEnemiesSize]{};
    AllyInformation listInfoAllies[listInfoAlliesSize]{};
    // No count is kept beside the array, so a scan has to visit all five slots and test skillRef.
    // With five references set, a sixth area has no free slot.
    Dangerous_Zone dangerousZone[dangerousZoneSize]{};
    AssetRefQBotSightHero _botSightHero{};
    AssetRefQBotSightItem _botSightItem{};
    AssetRefQBotSensorData _botSensorData{};

    LOCKSTEP_RECORD(BotSensor, 347, TimeToUpdate, listInfoEnemies, listInfoAllies, dangerousZone, _botSightHero,
                    _botSightItem, _botSensorData)
};

}  // namespace Lockstep
