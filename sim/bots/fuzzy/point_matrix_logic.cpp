/*
 * Scores the fight around a bot and stores the result for the attack decision. Each update first
 * runs the base logic, then, if the brain's focus enemy resolves, adds up points for detected
 * mates within friendZoneRadius of the bot and for detected enemies within the same radius of the
 * focus. Both totals go through StoreScore into the brain's world state, which ShouldAttack
 * compares, so its answer is as fresh as the last update with a focus. CalculatePoint stands
 * apart: it rates one enemy and returns the sum without storing it.
 */
#include "sim/bots/fuzzy/point_matrix_logic.h"

#include "sim/bots/actions/goal_chooser.h"
#include "sim/bots/actions/goap_action_bases.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/bronze_logic.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/sensor_assets.h"
#include "sim/combat/hero/hero_attr_rules.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {
namespace {

using ActionSteps::Sqr;
using ActionSteps::SqrDistance;

bool Within(const Hero& hero, FPVector2 centre, FP radius) { return SqrDistance(hero, centre) <= Sqr(radius); }

bool WeaponReady(const Hero& hero) { return CanFireAndPrepare(hero.Weapon) || hero.Weapon.IsPrepareFire; }

int32_t LevelTerm(const Hero& agent, const Hero& enemy) {
    // The level gap counts only while the bot is at level 4 or below. A level 2 bot against a
    // level 4 enemy gets 5 * 2 = 10; against a lower enemy the term is negative.
    if (agent.HeroUpgrade.Level > FP::FromInt(4)) return 0;
    return QBotBrainLogicWithMyLogicPoint::LEVEL_DIFFER_POINT *
           (enemy.HeroUpgrade.Level - agent.HeroUpgrade.Level).AsInt32();
}

}  // namespace

int32_t QBotBrainLogicWithMyLogicPoint::HpPointOf(const Hero& player, const Hero& agent, bool isEnemy) const {
    const PointMatrixGrids grids{Enemy_HPPoint, Team_HPPoint};
    return HpPoint(grids, HealthFraction(player), HealthFraction(agent), isEnemy);
}

void QBotBrainLogicWithMyLogicPoint::UpdateHeroLogic(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    QBotBrainLogicBase::UpdateHeroLogic(frame, hero, brain);
    CaculateTeamPoint(frame, hero, brain);
}

void QBotBrainLogicWithMyLogicPoint::CaculateTeamPoint(Frame& frame, Hero& agent, QHeroBrain& brain) const {
    const Hero* focus = frame.GetHero(brain.Fields.enemyFocus);
    // Without a focus there is no centre for the enemy score, so both stored scores keep their
    // previous values.
    if (!focus) return;
    brain.BotWorldState.TeamPoint =
        StoreScore(CaculateTeamAlliesPoint(frame, agent, brain, agent.Transform2D.Position, *focus, false));
    brain.BotWorldState.AttackPoint =
        StoreScore(CaculateTeamEnemyPoint(frame, agent, brain, focus->Transform2D.Position, *focus));
}

int32_t QBotBrainLogicWithMyLogicPoint::CaculateTeamAlliesPoint(Frame& frame, Hero& agent, QHeroBrain& brain,
                                                                FPVector2 centre, const Hero& focus,
                                                                bool isEnemy) const {
    // Zone points come in two halves: with FRIEND_ZONE_POINT at 30, being in the radius gives 15
    // and being within reach as well gives 15 more.
    const int32_t half = FRIEND_ZONE_POINT / 2;
    const bool superOut = frame.Global().gameController.wasSpawnedSuper;
    const bool defZone = IsPlayerInDefendsiveZone(frame, agent, *this, FP::_0, true);
    int32_t zone = 0, protect = 0, attack = 0, hp = 0, skill = 0, count = 0;
    for (const AllyInformation& record : brain.BotSensor.listInfoAllies) {
        const Hero* mate = frame.GetHero(record.player);
        // The distance test dereferences the looked-up pointer, so it has to stay behind the
        // detection test.
        if (!CanDetectPlayer(mate, agent) || !Within(*mate, centre, friendZoneRadius)) continue;
        zone += half;
        if (Within(*mate, focus.Transform2D.Position, brain.Fields.rangeCanAttk)) zone += half;
        if (!superOut) {
            if (mate->HeroAttr.IsInBaseZone) {
                if (isEnemy) zone += 60;
            } else if ((isEnemy || defZone) && IsPlayerInDefendsiveZone(frame, *mate, *this, FP::_0, true)) {
                zone += 20;
            }
        }
        if (ActionSteps::GetSkillProtect(frame, *mate) >= 0) protect += SKILLPROTECT_POINT;
        ++count;
        hp = HpPointOf(*mate, agent, isEnemy);
        if (WeaponReady(*mate)) attack += ATTACK_POINT;
        if (mate->HeroStats.IsCanUseSkill) {
            skill = SKILLATTACK_POINT * GetAvaiableSkill(frame, const_cast<Hero&>(*mate));
        }
    }
    // These terms depend on the bot and its focus, not on the mates, so they are added once after
    // the loop. A bot on the enemy side can lose 20 but cannot reach the branch that gives 30.
    if (IsInEnemySide(frame, agent, FP::_0)) {
        if (frame.Global().gameController.currentTimeSpawnMidleItem <= FP::FromInt(5)) zone -= 20;
    } else if (!IsPositionInEnemySide(frame, focus.Transform2D.Position, agent, FP::_0) &&
               HealthFraction(agent) >= FP::_0_50) {
        zone += 30;
    }
    // The count is a by-product of the scoring pass, so calling this method for its return value
    // also overwrites TeamARound.
    brain.BotWorldState.TeamARound = static_cast<uint8_t>(count);
    return skill + protect + attack + hp + zone;
}

int32_t QBotBrainLogicWithMyLogicPoint::CaculateTeamEnemyPoint(Frame& frame, Hero& agent, QHeroBrain& brain,
                                                               FPVector2 centre, const Hero& focus) const {
    const int32_t half = FRIEND_ZONE_POINT / 2;
    const GameController& gc = frame.Global().gameController;
    const EnemyInformation* focusRecord = FindEnemyRecord(brain, RefCast<EntityRefHero>(focus.EntityRef()));
    const int32_t focusMoves = focusRecord ? focusRecord->numberSkillMove : 0;
    int32_t zone = 0, level = 0, control = 0, attack = 0, hp = 0, skill = 0;
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        Hero* enemy = frame.GetHero(record.player);
        if (!CanDetectPlayer(enemy, agent) || !Within(*enemy, centre, friendZoneRadius)) continue;
        zone += half;
        // Reach is measured the other way round from the ally score: the second half is given when
        // the bot stands within this enemy's recorded range.
        if (Within(agent, enemy->Transform2D.Position, record.RangeCanAttk)) zone += half;
        level += LevelTerm(agent, *enemy);
        if (HeroAttrRules::IsTakingAdverseEffect(*enemy)) control += kCrowdControlPoint;
        if (!gc.wasSpawnedSuper) {
            if (IsEnemyInBasezone(brain, focus)) {
                zone += 60;
            } else if (IsPlayerInDefendsiveZone(frame, *enemy, *this, FP::_0, true)) {
                zone += 20;
            }
        }
        hp = HpPointOf(*enemy, agent, true);
        if (WeaponReady(*enemy)) attack += ATTACK_POINT;
        if (enemy->HeroStats.IsCanUseSkill) skill = SKILLATTACK_POINT * (GetAvaiableSkill(frame, *enemy) - focusMoves);
    }
    int32_t total = attack + skill + hp + zone;
    if (gc.wasSpawnedSuper) {
        if (const Hero* carrier = frame.GetHero(gc.HeroHolding)) {
            const bool ours = carrier->Fields.TeamId == agent.Fields.TeamId;
            total += ours && IsMyScoreTeamWinning(frame, agent) ? SUPER_STAR_HOLDING_POINT : -SUPER_STAR_HOLDING_POINT;
        }
    }
    // Crowd control counts against the enemy side: two affected enemies take off 2 * 20 = 40. The
    // result can be negative, and CaculateTeamPoint then stores 0.
    return level - control + total;
}

bool QBotBrainLogicWithMyLogicPoint::ShouldAttack(QHeroBrain& brain, int32_t bonousTeamPoint) const {
    return ShouldAttackByPoints(brain.BotWorldState, bonousTeamPoint);
}

void QBotBrainLogicWithMyLogicPoint::OnFailedFindPlan(Frame& frame, Hero&, QHeroBrain& brain) const {
    SetNextGoal(frame, brain, QGoal::THINKING);
}

FP QBotBrainLogicWithMyLogicPoint::CalculatePoint(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy) const {
    // With the default grids, a level 3 bot at full health facing a level 4 enemy at 0.1 health
    // starts from 5 + Enemy_HPPoint[2][0] = 5 + 40 = 45. Crowd control adds 20 here, whereas the
    // team score subtracts it.
    int32_t sum = LevelTerm(hero, enemy) + HpPointOf(enemy, hero, true);
    if (HeroAttrRules::IsTakingAdverseEffect(enemy)) sum += kCrowdControlPoint;
    const EnemyInformation* record = FindEnemyRecord(brain, RefCast<EntityRefHero>(enemy.EntityRef()));
    // An enemy without a record gets a reach of zero, so its weapon counts only if it stands
    // exactly on the bot.
    const FP reach = record ? record->RangeCanAttk : FP::_0;
    if (Within(hero, enemy.Transform2D.Position, reach) && WeaponReady(enemy)) sum += ATTACK_POINT;
    if (enemy.HeroStats.IsCanUseSkill) sum += SKILLATTACK_POINT * GetAvaiableSkill(frame, enemy);
    return FP::FromInt(sum);
}

FPVector2 QBotBrainLogicWithMyLogicPoint::GetBackwardAttackPosition(Frame& frame, Hero& hero, Hero& enemy,
                                                                    QHeroBrain& brain, FP rangeToMove, FP threshHold,
                                                                    FP bonousRangeToMove) const {
    return AdvanceBackwardAttkPos(frame, hero, enemy, brain, rangeToMove, threshHold, bonousRangeToMove);
}

}  // namespace Lockstep
