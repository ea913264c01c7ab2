/*
 * Steers bots with regard to enemy skill areas and passes them news of enemy casters.
 * AddDangerousSkill and RemoveDangerousSkill keep the zone slots in a bot's sensor, and
 * ClampPosToWhenInDangerousZone reads those slots to replace a destination, with one helper for
 * each kind of area. The notify functions and DoCheckBotDodgeGunSkill work from the caster's side:
 * they visit the bots of other teams through ForEachEnemyBot and write into each brain's enemy
 * record or dodge info.
 */
#include "sim/bots/sensors/dangerous_zone.h"

#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/planner/goal_lists.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {
namespace {

constexpr FP kRingMargin = FP::_0_50;
constexpr FP kBeamMargin = FP::_0_10 + FP::_0_10 + FP::_0_10;  // 0.3
// Used twice: it lengthens the beam in the distance check, and it is added to the half width when
// a destination is pushed out, so that the new point lies beyond the tested band.
constexpr FP kBeamClear = FP::FromText("0.33");
constexpr FP kLookAhead = FP::_0_50;
constexpr FP kFlameBand = FP::_1;
constexpr FP kFlameSide = FP::FromInt(3);
constexpr FP kFlameStepOut = FP::FromInt(4);
constexpr FP kPastCentre = FP::FromInt(4);
constexpr FP kMinGunDistance = FP::_2;

const SkillData* DataOf(const Frame& frame, const Skill& skill) { return frame.FindAsset(skill.Fields._SkillDataRef); }

// Only the direction of the velocity counts, not the speed, so slow and fast bots look equally far
// ahead.
FPVector2 Ahead(const Hero& agent, FP distance) {
    return agent.Transform2D.Position + distance * agent.DynamicBody.Velocity.Normalized();
}

// The point of the skill's line (from its entity along its rotation) nearest p.
FPVector2 NearestOnLine(const Skill& skill, FPVector2 p) {
    // The line is endless both ways: the projection is not cut off at the skill's start or at its
    // range, so callers that care about length must test it themselves.
    const FPVector2 dir = FPVector2::Rotate(FPVector2::Up(), skill.Transform2D.Rotation);
    const FPVector2 start = skill.Transform2D.Position;
    return start + FPVector2::Dot(p - start, dir) * dir;
}

FPVector2 Turn(Frame& frame, FPVector2 v, int32_t angle, int32_t minAngle) {
    return FPVector2::Rotate(v, RandomAngle(frame, angle, minAngle, true));
}

// Tests the point 0.5 ahead of the bot, not the destination, and leaves pos alone unless that
// point is in the beam's band. With an impact radius of 1 the band is 1.3 wide on each side; a
// point 1.0 from the line sends the bot to 1.63 from the line, on the same side.
void ClampPosSkillDeadlyBeam(const Hero& agent, const Dangerous_Zone& zone, const Skill& skill, const SkillData& data,
                             FPVector2& pos) {
    FP length = data.Range;
    if (data.skillType == SkillType::DEADLY_BEAM) length = length / FP::_2;
    const FPVector2 p = Ahead(agent, kLookAhead);
    const FP reach = length + kBeamClear;
    if (FPVector2::DistanceSquared(p, zone.skillPos) > reach * reach) return;
    const FPVector2 q = NearestOnLine(skill, p);
    const FP width = data.GetImpactRadius() + kBeamMargin;
    if (FPVector2::DistanceSquared(q, p) <= width * width) pos = q + (width + kBeamClear) * (p - q).Normalized();
}

// A bot outside the ring is kept out, and a bot inside is kept in and set on the caster. With an
// impact radius of 4 the ring is 4.5, so a redirected destination lies 6.5 from the centre for the
// first and 3.5 for the second.
void ClampPosSkillHoldPlayer(Frame& frame, QHeroBrain& brain, Hero& agent, const Skill& skill, const SkillData& data,
                             FPVector2& pos) {
    const FPVector2 centre = skill.Transform2D.Position;
    const FP ring = data.GetImpactRadius() + kRingMargin;
    const FPVector2 position = agent.Transform2D.Position;
    if (FPVector2::DistanceSquared(position, centre) > ring * ring) {
        const FPVector2 step = position + Facing(agent);
        // Only a step that would cross into the ring is redirected. If the step stays outside, pos
        // is kept as it is, wherever it lies.
        if (FPVector2::DistanceSquared(step, centre) > ring * ring) return;
        pos = centre + (ring + FP::_2) * (step - centre).Normalized();
        return;
    }
    const Hero* caster = frame.GetHero(skill.Fields.HeroRef);
    if (caster && !caster->HeroStats.IsDie) {
        brain.Fields.tempFocusEnemy = skill.Fields.HeroRef;
        brain.BotWorldState.AttkState = BotAttackState::MUST_ATK;
        const QAIHeroGoalLists* list = GoalListOf(frame, brain);
        const int32_t current = list ? GetCurrentGoal(*list, brain.Fields.currentGoalIndex) : -1;
        // The goal is switched and the plan dropped only on a change; doing so on every call would
        // throw away the attack plan each time.
        if (current != static_cast<int32_t>(QGoal::ATTACK_ENEMY)) {
            SetNextGoal(frame, brain, QGoal::ATTACK_ENEMY);
            brain.QGoapAgent.isHasPlan = false;
        }
    } else {
        brain.BotWorldState.AttkState = BotAttackState::NORMAL;
    }
    // A destination already within the ring needs no change; others are pulled to 1 inside the
    // edge, on the bot's own side and turned by a random angle.
    if (FPVector2::DistanceSquared(pos, centre) <= ring * ring) return;
    pos = centre + (ring - FP::_1) * Turn(frame, (position - centre).Normalized(), 10, 10);
}

// Handles three places. Near the end of the flame, unless the bot is on the enemy side, it holds
// the bot at the full range: a range of 8 covers distances between 7 and 9 and puts pos at 8.
// Farther in, a point less than 3 from the line is moved to 4 from it. Closer than 1 to the
// caster, pos goes behind the caster's back. When it returns false, pos has not been touched.
bool CheckPositionFlameThrow(Frame& frame, const Hero& agent, FPVector2 posToCheck, const Skill& skill,
                             const SkillData& data, const Hero& caster, FPVector2& pos) {
    const FP reach = data.Range;
    const FPVector2 origin = caster.Transform2D.Position;
    const FP d = FPVector2::Distance(posToCheck, origin);
    if (d > reach - kFlameBand && d < reach + kFlameBand && !IsInEnemySide(frame, agent, kPastCentre)) {
        pos = origin + reach * Turn(frame, (agent.Transform2D.Position - origin).Normalized(), 10, 10);
        return true;
    }
    if (d >= FP::_1) {
        const FPVector2 q = NearestOnLine(skill, posToCheck);
        if (FPVector2::DistanceSquared(q, posToCheck) >= kFlameSide * kFlameSide) return false;
        pos = q + kFlameStepOut * (posToCheck - q).Normalized();
        return true;
    }
    pos = origin - FP::_2 * Facing(caster);
    return true;
}

bool ClampPosSkillFlameThrow(Frame& frame, const Hero& agent, const Skill& skill, const SkillData& data,
                             FPVector2& pos) {
    const Hero* caster = frame.GetHero(skill.Fields.HeroRef);
    if (!caster) return false;
    const FPVector2 toAgent = (agent.Transform2D.Position - caster->Transform2D.Position).Normalized();
    // A negative dot product means the bot is more than 90 degrees off the caster's facing, so the
    // flame is ignored.
    if (FPVector2::Dot(Facing(*caster), toAgent) < FP::_0) return false;
    if (CheckPositionFlameThrow(frame, agent, agent.Transform2D.Position, skill, data, *caster, pos)) return true;
    // The bot's own place had no effect, so the destination is tested too, which keeps a bot
    // standing clear from walking in. posToCheck is a copy, so pos can be both input and output.
    return CheckPositionFlameThrow(frame, agent, pos, skill, data, *caster, pos);
}

// False means the area does not concern this bot, and the caller goes on to the next slot. With an
// impact radius of 3 the ring is 3.5 and pos ends up 4.5 from the centre.
bool ClamPosSkillRangeRadius(const QHeroBrain& brain, const Hero& agent, const Skill& skill, const SkillData& data,
                             FPVector2& pos) {
    if (data.skillType == SkillType::REAPER_SALIVA && brain.BotWorldState.IsBleeding) return false;
    if (data.BotSkillInfo.IsCrowdControlSkill != BotCrowdControlType::NONE && !agent.HeroAttr.IsCanTakeAdverseEffect) {
        return false;
    }
    const FPVector2 centre = skill.Transform2D.Position;
    const FP ring = data.GetImpactRadius() + kRingMargin;
    // A bot inside leaves along the line from the centre through itself, the shortest way out. A
    // bot outside is moved only if the point 0.5 ahead of it falls in the ring, and the direction
    // is then taken from that point.
    FPVector2 direction = (agent.Transform2D.Position - centre).Normalized();
    if (FPVector2::DistanceSquared(agent.Transform2D.Position, centre) > ring * ring) {
        const FPVector2 ahead = Ahead(agent, kLookAhead);
        if (FPVector2::DistanceSquared(ahead, centre) > ring * ring) return false;
        direction = (ahead - centre).Normalized();
    }
    pos = centre + (ring + FP::_1) * direction;
    return true;
}

// Every bot of another team than the hero's, in frame order.
template <typename Visit>
void ForEachEnemyBot(Frame& frame, const Hero& of, Visit&& visit) {
    for (auto it = frame.GetAllHeroes(false); it.Next();) {
        Hero& hero = *it.Current;
        if (!hero.Fields.IsBot || hero.Fields.TeamId == of.Fields.TeamId) continue;
        // A bot without a brain is passed over, so visitors can use the reference without a check.
        if (QHeroBrain* brain = frame.GetQHeroBrain(hero.Fields.BrainInControl)) visit(hero, *brain);
    }
}

}  // namespace

// Rejecting None first keeps a lookup without a hero from matching a record that holds None. The
// pointer leads into the brain's own array, and QBotRangedSight may later give that slot to
// another hero.
EnemyInformation* GetPlayerInfoEnemy(QHeroBrain& brain, EntityRefHero enemy) {
    if (enemy == EntityRefHero::None) return nullptr;
    for (EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        if (record.player == enemy) return &record;
    }
    return nullptr;
}

// There is no search for the same skill, so a second call with it takes another slot, while
// RemoveDangerousSkill clears one slot per call.
void AddDangerousSkill(Frame& frame, QHeroBrain& brain, EntityRefSkill skill, std::optional<FPVector2> centerPos) {
    for (Dangerous_Zone& zone : brain.BotSensor.dangerousZone) {
        if (zone.skillRef._type != EntityTypes::None && frame.GetEntity(zone.skillRef)) continue;
        zone.skillRef = skill;
        if (centerPos) zone.skillPos = *centerPos;
        return;
    }
}

void RemoveDangerousSkill(QHeroBrain& brain, EntityRefSkill skill) {
    const EntityRef wanted = skill;
    for (Dangerous_Zone& zone : brain.BotSensor.dangerousZone) {
        if (zone.skillRef == wanted) {
            // Clearing the reference is enough to free the slot, since the other functions go by
            // its type.
            zone.skillRef = EntityRef{};
            return;
        }
    }
}

// Slots are tried in order, and at most one area changes pos. A beam or DUAL_ARENA area ends the
// search even if it left pos alone; a flame or round area ends it only when it moved pos.
void ClampPosToWhenInDangerousZone(Frame& frame, Hero& agent, FPVector2& pos) {
    QHeroBrain* brain = frame.GetQHeroBrain(agent.Fields.BrainInControl);
    if (!brain || agent.HeroAttr.IsEfUseSkillFixedMove || agent.HeroAttr.IsEfUseSkillMove) return;
    for (const Dangerous_Zone& zone : brain->BotSensor.dangerousZone) {
        if (zone.skillRef._type != EntityTypes::Skill) continue;
        const Skill* skill = frame.GetSkill(RefCast<EntityRefSkill>(zone.skillRef));
        const SkillData* data = skill ? DataOf(frame, *skill) : nullptr;
        // A skill that is gone or has no data is skipped but keeps its slot; AddDangerousSkill
        // reuses the slot once the entity no longer exists.
        if (!data) continue;
        if (data->rangeType == RangeType::DIRECTION_SIMPLE) {
            ClampPosSkillDeadlyBeam(agent, zone, *skill, *data, pos);
            return;
        }
        if (data->skillType == SkillType::DUAL_ARENA) {
            ClampPosSkillHoldPlayer(frame, *brain, agent, *skill, *data, pos);
            return;
        }
        if (data->skillType == SkillType::FLAME_THROWER) {
            if (ClampPosSkillFlameThrow(frame, agent, *skill, *data, pos)) return;
            continue;
        }
        if (ClamPosSkillRangeRadius(*brain, agent, *skill, *data, pos)) return;
    }
}

void NotifyEnemyInMovingState(Frame& frame, const Hero& playerUseSkill, bool isMoving, bool canHurt,
                              FPVector2 predictPos) {
    const EntityRefHero caster = RefCast<EntityRefHero>(playerUseSkill.EntityRef());
    ForEachEnemyBot(frame, playerUseSkill, [&](Hero&, QHeroBrain& brain) {
        // A bot that holds no record of the caster learns nothing; no record is created here.
        if (EnemyInformation* record = GetPlayerInfoEnemy(brain, caster)) {
            record->CanHurt = canHurt;
            record->IsUseSkillMoving = isMoving;
            record->predictPos = predictPos;
        }
    });
}

void NotifyEnemyIsUsingProtectSkillState(Frame& frame, const Hero& hero, bool isUsingProtectSkill) {
    const EntityRefHero caster = RefCast<EntityRefHero>(hero.EntityRef());
    ForEachEnemyBot(frame, hero, [&](Hero&, QHeroBrain& brain) {
        if (EnemyInformation* record = GetPlayerInfoEnemy(brain, caster)) record->IsUsingShield = isUsingProtectSkill;
    });
}

// Each bot passes through a chain of filters, and the first that fails leaves its dodge info as it
// was. The mark itself does not make a bot move; that takes isNeedToDodgeImmediately.
void DoCheckBotDodgeGunSkill(Frame& frame, const Hero* playerUseSkill, const Skill* skillEntity,
                             bool isNeedToDodgeImmediately) {
    if (!frame.Global().gameController.IsHasBotLevelInter || !playerUseSkill || !skillEntity) return;
    const SkillData* data = DataOf(frame, *skillEntity);
    if (!data) return;
    const Hero& caster = *playerUseSkill;
    const EntityRefSkill skillRef = RefCast<EntityRefSkill>(skillEntity->EntityRef());
    const EntityRefHero casterRef = RefCast<EntityRefHero>(caster.EntityRef());
    ForEachEnemyBot(frame, caster, [&](Hero& target, QHeroBrain& brain) {
        // The caster must see the bot; a dead bot is never a target, so it
        // keeps no dodge to replay once it respawns.
        if (!CanDetectPlayer(&target, caster)) return;
        // Only a bot caster is held to this test; a human's shot marks the target without it.
        if (caster.Fields.IsBot && !IsAgentCanAttackOtherPlayers(frame, caster, target)) return;
        if (static_cast<int>(target.Fields.botLevel) < static_cast<int>(Constant::BOT_SELF_DECIDE_GOAL)) return;
        // A shot at a point is judged by where it lands, not by the caster's facing or by
        // obstacles. An impact radius of 2 marks bots up to 2.5 from posFire.
        if (data->rangeType == RangeType::POSITION) {
            const FP reach = data->GetImpactRadius() + kRingMargin;
            if (FPVector2::Distance(skillEntity->Fields.posFire, target.Transform2D.Position) > reach) return;
            brain.GunSkillDodgeInfo.skillToDodge = skillRef;
            brain.GunSkillDodgeInfo.centerPos = skillEntity->Fields.posFire;
        } else {
            const EnemyInformation* record = GetPlayerInfoEnemy(brain, casterRef);
            // A bot without a record of the caster counts as not blocked.
            if (data->BotSkillInfo.isBlockByObstacle && record && record->WasBlockByObstacle) return;
            const FPVector2 toTarget = target.Transform2D.Position - caster.Transform2D.Position;
            const FP d = toTarget.Magnitude();
            const FP reach = data->Range + kRingMargin;
            // A gun that fans out only hurts near the end of its reach.
            if (data->rangeType == RangeType::CUSTOM_ANGLE && (d < reach - FP::_1 || d > reach)) return;
            // With a range of 8 the reach is 8.5: a gun that fans out marks bots from 7.5 to 8.5
            // away, other guns from 2 to 8.5.
            if (d < kMinGunDistance || d > reach) return;
            // The dot product is the cosine of the angle between the caster's facing and the bot,
            // so a smaller value means the bot is too far off the aim.
            if (FPVector2::Dot(toTarget.Normalized(), Facing(caster)) < Constant::Cos10DegreeValue) return;
            brain.GunSkillDodgeInfo.skillToDodge = skillRef;
        }
        // The dodge info is already stored here, so a bot that cannot move still holds it. The
        // plan is dropped with the goal change, so that the old plan is not followed under the new
        // goal.
        if (isNeedToDodgeImmediately && target.HeroStats.IsCanMove) {
            SetNextGoal(frame, brain, QGoal::DODGE);
            brain.QGoapAgent.isHasPlan = false;
        }
    });
}

}  // namespace Lockstep
