/*
 * Puts a square zone on the map, walled by skill pieces, that pulses its effects onto enemy heroes
 * inside it. Activation fixes the centre and builds the walls; each update first settles deaths
 * from the last pulse, then counts TimeRemain down to the next. The sticky list in the skill's
 * fields, with currentIndex as its length, carries the heroes reached from one pulse to later
 * updates and to RemoveDangerousZone. The pieces point back to the skill through SkillRef, which
 * is how a second press finds them.
 */
#include "platform/lockstep/math/fp_math.h"
#include "sim/combat/hero/hero_health.h"
#include "sim/combat/skills/area/area_skill_kinds.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/skills/skill_kind_helpers.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {
namespace {

// Moves v towards 0 by the amount the square sticks out past the map's edge.
FP KeepInside(FP v, FP halfMap, FP reach) {
    // e is the spare room, negative when the square sticks out. With halfMap 20, reach 5 and v 18,
    // e is -3 and the result 15; v -18 gives -15.
    const FP e = halfMap - (FPMath::Abs(v) + reach);
    if (e >= FP::_0) return v;
    return v > FP::_0 ? v + e : v - e;
}

}  // namespace

void DualAreaSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    ByTimeSkillData::ActiveSkill(f, hero, skill);
    SkillFields& fields = skill.Fields;
    // A full interval passes before the first pulse.
    fields.TimeRemain = TimeUpdateArenaEffect;
    fields.currentIndex = 0;
    // The overlap shape reads this rotation, so the zone stays square to the map whatever way the
    // caster faces.
    skill.Transform2D.Rotation = FP::_0;
    if (!hero) return;
    FPVector2 at = hero->Transform2D.Position;
    if (const BaseGameData* mode = GameDataOf(f)) {
        // The walls stand out further along x, where the square is seen at a slant.
        at.X = KeepInside(at.X, mode->MapHalfLeght, halfSquare * Constant::FP_DUAL_SKILL_RANGE);
        at.Y = KeepInside(at.Y, mode->MapHalfHeight, halfSquare);
    }
    skill.Transform2D.Position = at;
    for (const FP angle : angleSkillPiece) {
        const FP r = DegToRad(angle);
        // Each wall stands halfSquare from the corrected centre, so the walls move with a square
        // pushed in from the edge.
        CreatePiece(f, skill, at + DirFromAngle_V2(r) * halfSquare, r);
    }
    fields.LayerTrigger = hero->Fields.layerEnemy;
    CheckDangerousZone(f, *hero, at, FP::_0_50, FP::FromInt(3), skill, true);
    ShakeForMoment(f, *this, skill, TimeToShake::SHAKE_WHEN_ACTIVE_SKILL);
}

void DualAreaSkillData::CreatePiece(Frame& f, Skill& skill, FPVector2 position, FP rotate) const {
    const SkillPieceData* data = pieceData.Instance(*f.Assets());
    if (!data) {
        // A piece without data would never expire and keep its slot.
        f.LogError("Dual area without its wall piece");
        return;
    }
    SkillPiece* piece = f.CreateSkillPiece();
    if (!piece) return;
    piece->Fields._SkillPieceDataRef = AssetRef<SkillPieceData>{data->Id()};
    piece->Transform2D.Position = position;
    piece->Transform2D.Rotation = rotate;
    data->ActiveSkillPiece(f, *piece, skill);
    // Set after ActiveSkillPiece so that the skill's own duration is the one that stays.
    piece->Fields.timeActive = skill.Fields.ActivationTime;
    piece->Fields.SkillRef = RefCast<EntityRefSkill>(skill._entity._ref);
}

void DualAreaSkillData::UpdateSkillByTime(Frame& f, Skill& skill, Hero* hero) const {
    SkillFields& fields = skill.Fields;
    // An enemy the last pulse reached that has died since heals the caster once.
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) {
        Hero& other = *it.Current;
        if (&other == hero || !other.HeroStats.IsDie) continue;
        if (!CheckEntityInlistEntityStickyExplosion(skill, other._entity._ref)) continue;
        if (hero) HealthRules::AddHPByPercent(f, HP_PerCentRestore, *hero);
        // Taken off the list so the same death does not heal again at the next update.
        RemovePlayerFromListStickyExplosion(skill, other._entity._ref);
    }
    fields.TimeRemain = fields.TimeRemain - f.DeltaTime();
    if (fields.TimeRemain > FP::_0) return;
    // Empties the list before the new pulse fills it, so a hero who has left the zone no longer
    // counts for the heal.
    fields.currentIndex = 0;
    fields.TimeRemain = TimeUpdateArenaEffect;
    if (!hero) return;
    HitBuffer hits;
    SceneOf(f).OverlapShape(arenaPolygonShape, skill.Transform2D.Position, skill.Transform2D.Rotation,
                            fields.LayerTrigger, hits, HitDynamics);
    for (const PhysicsHit& hit : hits) {
        Entity* target = EntityOfHit(f, hit);
        if (!target || !IsEnemyHero(f, *hero, *target)) continue;
        ApplyEffectForOther(f, *target, skill);
        AddEntityStickSkill(f, skill, target->_ref);
    }
}

void DualAreaSkillData::DeactiveSkill(Frame& f, Skill* skill) const {
    if (!skill || !skill->_entity.IsLive()) return;
    // Done while the skill is still live, since the sticky list and the caster are read from it.
    if (Hero* hero = CasterOf(f, *skill)) RemoveDangerousZone(f, *hero, *skill);
    ByTimeSkillData::DeactiveSkill(f, skill);
}

// The second press takes the walls down with the skill.
void DualAreaSkillData::ActiveSkillInUsingState(Frame& f, Hero* hero, Skill& skill) const {
    const EntityRefSkill ref = RefCast<EntityRefSkill>(skill._entity._ref);
    EntityIterator<SkillPiece> pieces = f.GetAll<SkillPiece>(false);
    while (pieces.Next()) {
        if (pieces.Current->Fields.SkillRef == ref) f.DestroySkillPiece(pieces.Current);
    }
    if (hero) RemoveDangerousZone(f, *hero, skill);
    Lockstep::DeActiveSkillByEffect(f, skill);
}

void DualAreaSkillData::RemoveDangerousZone(Frame& f, Hero& caster, Skill& skill) const {
    ByTimeSkillData::RemoveDangerousZone(f, caster, skill);
    // The second bound keeps the reads inside the fixed array even if currentIndex is larger.
    for (int i = 0; i < skill.Fields.currentIndex && i < SkillFields::listEntityStickyExplosionSize; ++i) {
        const EntityRef ref = skill.Fields.listEntityStickyExplosion(i);
        Hero* held = ref._type == EntityTypes::Hero ? f.GetHero(RefCast<EntityRefHero>(ref)) : nullptr;
        if (QHeroBrain* brain = held ? BotBrainOf(f, *held) : nullptr) {
            brain->BotWorldState.AttkState = BotAttackState::NORMAL;
        }
    }
}

}  // namespace Lockstep
