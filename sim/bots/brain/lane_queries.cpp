/*
 * Answers positional questions for the bot by walking the enemy and ally records in its brain's
 * sensor and turning each stored hero reference into a hero in the current frame. A reference may
 * yield no hero, so each lookup is checked for null and death before its position is used. Where
 * several heroes qualify, the order of the records decides, so reordering those lists changes
 * which hero is returned. Base positions, visibility and the forward test come from the tactical
 * queries, so both sets of answers share one notion of them. Picking a flank point is the one
 * query that draws from the frame's random generator.
 */
#include "sim/bots/brain/lane_queries.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {
namespace {

// How near a team-mate must stand to a point to fight for it.
constexpr FP kMarksmanCover = FP::FromInt(3);
constexpr FP kOtherCover = FP::FromInt(4);

bool IsLiving(const Hero* hero) { return hero && !hero->HeroStats.IsDie; }

// Null means the enemy has no record. The two lookups at the end turn that into a reach of zero
// and "not blocked", so their callers need no null check of their own.
const EnemyInformation* RecordOf(const QHeroBrain& brain, EntityRefHero enemy) {
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        if (record.player == enemy) return &record;
    }
    return nullptr;
}

// The pick receives both the hero and its record, so one search can filter on remembered state and
// another on the hero's role. It runs last, after the null, death and self checks, and may
// therefore use the hero freely.
template <typename Pick>
Hero* FirstAlly(Frame& frame, const Hero& agent, const QHeroBrain& brain, Pick pick) {
    for (const AllyInformation& record : brain.BotSensor.listInfoAllies) {
        Hero* ally = frame.GetHero(record.player);
        if (IsLiving(ally) && ally != &agent && pick(*ally, record)) return ally;
    }
    return nullptr;
}

}  // namespace

QHeroLane FindLanePlayer(const Hero& hero) {
    const FP y = hero.Transform2D.Position.Y;
    if (y >= FP::_2) return QHeroLane::TOP;
    if (y <= -FP::_2) return QHeroLane::BOTTOM;
    return QHeroLane::MID;
}

bool IsPlayerInDefendsiveZone(const Frame& frame, const QHeroBrain& brain, const Hero& hero, FP bonus, bool isMyBase) {
    const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
    // Without a brain logic the zone shrinks to the bonus alone. With a radius of 5 and a bonus of
    // 1 the hero must be within 6, compared below as a squared distance against 36.
    const FP radius = (logic ? logic->DefendsiveRadius : FP::_0) + bonus;
    const FPVector2 base = isMyBase ? GetMyTeamBasePosition(frame, hero) : GetEnemyBasePosition(frame, hero);
    return FPVector2::DistanceSquared(hero.Transform2D.Position, base) <= radius * radius;
}

Hero* FindWeakerEnemy(Frame& frame, const Hero& agent, const QHeroBrain& brain) {
    Hero* marksman = nullptr;
    Hero* assassin = nullptr;
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        Hero* enemy = frame.GetHero(record.player);
        if (!CanDetectPlayer(enemy, agent)) continue;
        // Neither match ends the loop, because a marksman later in the list must still win over an
        // assassin found earlier.
        if (enemy->Fields.HeroRole == static_cast<uint8_t>(HeroRole::MARKSMAN)) marksman = enemy;
        if (enemy->Fields.HeroRole == static_cast<uint8_t>(HeroRole::ASSASIN)) assassin = enemy;
    }
    return marksman ? marksman : assassin;
}

Hero* FindFarthesEnemyAttackPositionFromBase(Frame& frame, const Hero& agent, const QHeroBrain& brain) {
    const FPVector2 enemyBase = GetEnemyBasePosition(frame, agent);
    Hero* best = nullptr;
    // Squared distances are never negative, so starting at -1 lets the first detectable enemy win
    // even if its attack point falls exactly on the base.
    FP farthest = -FP::_1;
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        Hero* enemy = frame.GetHero(record.player);
        if (!CanDetectPlayer(enemy, agent)) continue;
        const FPVector2 at = enemy->Transform2D.Position;
        // An enemy at (0, 0) with a reach of 3 and an agent at (5, 0) give the point (3, 0): the
        // spot from which that enemy's reach ends, on the line to the agent.
        const FPVector2 point = at + (agent.Transform2D.Position - at).Normalized() * record.RangeCanAttk;
        const FP d = FPVector2::DistanceSquared(point, enemyBase);
        if (d > farthest) {
            farthest = d;
            best = enemy;
        }
    }
    return best;
}

Hero* FindTeamInAttack(Frame& frame, const Hero& agent, const QHeroBrain& brain) {
    return FirstAlly(frame, agent, brain, [](const Hero&, const AllyInformation& r) { return r.IsUnderAttk; });
}

Hero* FindTeamByRole(Frame& frame, const Hero& agent, const QHeroBrain& brain, HeroRole role) {
    return FirstAlly(frame, agent, brain, [role](const Hero& ally, const AllyInformation&) {
        return ally.Fields.HeroRole == static_cast<uint8_t>(role);
    });
}

bool IsAgentForwardAndStayNearPlayer(const Frame& frame, const Hero& agent, const Hero& player, FP range) {
    if (!IsAgentForwardPlayer(frame, agent, player)) return false;
    const FP d = FPVector2::DistanceSquared(agent.Transform2D.Position, player.Transform2D.Position);
    // The lower bound leaves out a pair standing closer than 1 unit. With a range of 4 the squared
    // distance must lie from 1 to 16.
    return d >= FP::_1 && d <= range * range;
}

bool IsEnemyInMySide(const Frame& frame, const Hero& agent, const Hero& enemy) {
    const FP centre = Constant::CENTER_POSITION.X;
    return FPMath::Abs(enemy.Transform2D.Position.X - centre) <=
           FPMath::Abs(GetEnemyBasePosition(frame, agent).X - centre);
}

FPVector2 GetRandomFlankerPosition(Frame& frame, bool isTop) {
    const FP r = frame.RNG().Next(FP::FromInt(4), FP::FromInt(5));
    return Constant::CENTER_POSITION + FPVector2{FP::_0, isTop ? FP::_1 : -FP::_1} * r;
}

bool IsAllEnemiesInEnemySide(Frame& frame, const QHeroBrain& brain, const Hero& agent, FP bonus) {
    const FP b = GetEnemyBasePosition(frame, agent).X;
    const FP t = FPMath::Abs(b - bonus);
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        const Hero* enemy = frame.GetHero(record.player);
        if (IsLiving(enemy) && FPMath::Abs(b - enemy->Transform2D.Position.X) > t) return false;
    }
    // Dead or missing enemies cannot fail the test, so an empty list also answers true.
    return true;
}

int32_t FindNumberPlayerCanAttackToPosition(Frame& frame, FPVector2 position, const QHeroBrain& brain, bool isEnemy) {
    int32_t count = 0;
    if (!isEnemy) {
        for (const AllyInformation& record : brain.BotSensor.listInfoAllies) {
            const Hero* ally = frame.GetHero(record.player);
            if (!IsLiving(ally)) continue;
            const FP reach =
                ally->Fields.HeroRole == static_cast<uint8_t>(HeroRole::MARKSMAN) ? kMarksmanCover : kOtherCover;
            if (FPVector2::DistanceSquared(ally->Transform2D.Position, position) <= reach * reach) ++count;
        }
        return count;
    }
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        const Hero* enemy = frame.GetHero(record.player);
        if (!IsLiving(enemy)) continue;
        // An enemy is left out only when both hold: the record remembers an obstacle and the
        // weapon's shot can be stopped by one. If the weapon or its skill data is not found, the
        // enemy stays in and is judged by reach alone.
        if (record.WasBlockByObstacle) {
            const WeaponData* weapon = frame.FindAsset(enemy->Weapon._WeaponDataRef);
            const SkillData* shot = weapon ? weapon->skillWeapon.Instance(*frame.Assets()) : nullptr;
            if (shot && shot->BotSkillInfo.isBlockByObstacle) continue;
        }
        const FP reach = record.RangeCanAttk;
        if (FPVector2::DistanceSquared(enemy->Transform2D.Position, position) <= reach * reach) ++count;
    }
    return count;
}

FPVector2 FindNearestBushAtPosition(const QHeroBrain& brain, FPVector2 position) {
    FPVector2 best = Constant::OutsideMapPosition;
    FP nearest = FP::MaxValue;
    for (const FPVector2 bush : brain.BotWorldState.nearBushes) {
        // OutsideMapPosition marks a slot that holds no bush. Measuring it like a real point could
        // let it compete with remembered bushes.
        if (bush == Constant::OutsideMapPosition) continue;
        const FP d = FPVector2::DistanceSquared(bush, position);
        if (d < nearest) {
            nearest = d;
            best = bush;
        }
    }
    return best;
}

FP GetRangeCanAttkEnemy(const QHeroBrain& brain, EntityRefHero enemy) {
    const EnemyInformation* record = RecordOf(brain, enemy);
    return record ? record->RangeCanAttk : FP::_0;
}

bool GetWasBlockInListInfoEnemy(const QHeroBrain& brain, EntityRefHero enemy) {
    const EnemyInformation* record = RecordOf(brain, enemy);
    return record && record->WasBlockByObstacle;
}

}  // namespace Lockstep
