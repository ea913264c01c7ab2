// A bot's picture of the match: alive counts, attack verdicts, ready skills,
// damage estimates, remembered bushes and safe-zone flags.
#pragma once

#include "sim/core/frame/bots/fuzzy_logic.h"
#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"

namespace Lockstep {

struct BotWorldState {
    static constexpr int nearBushesSize = 5;

    // Eight unsigned bits hold 0 to 255, so taking one from a zero count wraps to 255. Check for
    // zero before lowering it.
    uint8_t EnemiesAliveInMap{};
    uint8_t AlliesAliveInMap{};
    // Narrower than the int32_t attackPoint inside FuzzyLogic. A total of 300 assigned here would
    // be kept as 44, so the value must fit 0 to 255.
    uint8_t AttackPoint{};
    uint8_t TeamPoint{};
    bool ShouldAttk{};
    bool ShouldAgentAttkCloseSight{};
    bool ShouldAttkFarSight{};
    bool ShouldUseSkillMove{};
    // Starts at 0, which is also a usable array index, so the initial value alone cannot tell a
    // chosen skill from none chosen yet.
    int16_t NextSkillIndexToUse{};
    int16_t nextSkillMove{};
    int16_t numberSkillMove{};
    bool IsInAllyBasezone{};
    uint8_t TeamARound{};
    // The six fields from here to HasCrowdControlSkill are int16_t despite their yes-or-no names.
    // Used as a condition, any nonzero value counts as true, -1 included.
    int16_t HasSkillHeal{};
    int16_t HasSkillHook{};
    int16_t HasSkillInvisible{};
    int16_t HasSkillHigherDamageWhenInCC{};
    int16_t HasSkillProtect{};
    int16_t HasCrowdControlSkill{};
    int32_t SkillUsing{};
    BotAttackState AttkState{};
    EntityRefEnvirObject ObstacleToHide{};
    EntityRefHero highestTeamToGetSuperStar{};
    EntityRefHero nearestEnemy{};
    // The type is written with its namespace because the member takes the same name; inside this
    // struct, plain FuzzyLogic means the member.
    Lockstep::FuzzyLogic FuzzyLogic{};
    FP TotalDamageCanDeal{};
    FP TotalDamageCanDealPerSecond{};
    FP TotalDamageCanDealInDistance{};
    FP LastHP{};
    bool IsUsingSpeedSkill{};
    bool IsUsingProtectSkill{};
    bool IsInAttack{};
    bool HasSilentSkill{};
    bool IsBleeding{};
    bool SuperstarHasFallen{};
    // Five positions with no length beside them, so an unfilled entry looks like any other
    // position to a reader.
    FPVector2 nearBushes[nearBushesSize]{};
    bool IsOutSideSafezone{};
    bool HasSeenByRealPlayer{};
    EntityRefHero lastEnemyHitMe{};

    LOCKSTEP_VALUES_FIRST_RECORD(BotWorldState, 331, EnemiesAliveInMap, AlliesAliveInMap, AttackPoint, TeamPoint,
                                 ShouldAttk, ShouldAgentAttkCloseSight, ShouldAttkFarSight, ShouldUseSkillMove,
                                 NextSkillIndexToUse, nextSkillMove, numberSkillMove, IsInAllyBasezone, TeamARound,
                                 HasSkillHeal, HasSkillHook, HasSkillInvisible, HasSkillHigherDamageWhenInCC,
                                 HasSkillProtect, HasCrowdControlSkill, SkillUsing, AttkState, ObstacleToHide,
                                 highestTeamToGetSuperStar, nearestEnemy, FuzzyLogic, TotalDamageCanDeal,
                                 TotalDamageCanDealPerSecond, TotalDamageCanDealInDistance, LastHP, IsUsingSpeedSkill,
                                 IsUsingProtectSkill, IsInAttack, HasSilentSkill, IsBleeding, SuperstarHasFallen,
                                 nearBushes, IsOutSideSafezone, HasSeenByRealPlayer, lastEnemyHitMe)
};

// The latest request a team-mate sent to this bot; a new one overwrites it.
struct TeamBotCommuncation {
    TeamActionType actionType{};
    EntityRefHero team_Source{};
    EntityRefHero enemyFocus{};
    bool IsHighPriority{};

    LOCKSTEP_VALUES_FIRST_RECORD(TeamBotCommuncation, 337, actionType, team_Source, enemyFocus, IsHighPriority)
};

}  // namespace Lockstep
