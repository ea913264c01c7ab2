/*
 * Turns a weapon trigger into a dash that cuts along its way. Activation marks the weapon with
 * isSplash, fixes the path length and remembers the start in posFire; each UpdateMove then moves
 * hero and skill together and calls CutWithBlade at the new place. The isSplash flag ties dash and
 * weapon together: when it is cleared from outside, the dash ends on its next update.
 * DeactiveSkill clears the flag and closes the trigger, but only while the weapon still names this
 * skill as its current one.
 */
#include "sim/combat/skills/moves/move_weapon_skill_data.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/combat/hero/hero_movement.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/hero_services.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {

void MoveWeaponSkillData::ActiveSkill(Frame& f, Hero* caster, Skill& skill) const {
    SkillFields& fields = skill.Fields;
    fields.IsDoneSkill = false;
    fields.IsActiveSkill = true;
    if (!caster) return;
    // Has to be set before the first UpdateMove, which takes a cleared flag as a weapon reset and
    // ends the dash.
    caster->Weapon.isSplash = true;
    SetUpMovePath(f, *caster, skill, IsEffEnviroment);
    // With IsEffEnviroment the blade uses the wider bullet trigger mask; otherwise it looks only
    // at the caster's enemy layers.
    fields.LayerTrigger =
        IsEffEnviroment ? HeroEntityRules::GetLayerBulletTrigger(*caster, true) : caster->Fields.layerEnemy;
    fields.posFire = caster->Transform2D.Position;
    ShakeForMoment(f, *this, skill, TimeToShake::SHAKE_WHEN_FIRE_TRIGGER);
}

void MoveWeaponSkillData::SetUpMovePath(Frame& f, Hero& caster, Skill& skill, bool isSkipObstacle) const {
    const FPVector2 start = caster.Transform2D.Position;
    const FPVector2 dir = DirFromAngle_V2(caster.Transform2D.Rotation);
    const FP range = GetRangeMove(f, caster, dir);
    int32_t mask = MoveHits::LayerBit(TagManager::WALL) | MoveHits::LayerBit(TagManager::WATER) |
                   MoveHits::LayerBit(TagManager::OBTACLES);
    if (caster.HeroScore.isHoldingSuper) mask |= MoveHits::LayerBit(TagManager::BASEZONE);
    // Only the length of the cut path is kept; the direction stays the facing, so it is still
    // defined when a wall leaves a length of 0. A negative range from KeepInOwnBase also comes out
    // as 0, since GetEndPos then returns the start.
    const FP length = FPVector2::Distance(start, GetEndPos(f, start, dir, range, mask, caster, isSkipObstacle));
    MovePathRules::SetMovePath(skill.Fields.MovePath, dir, moveInfo, length);
    skill.Fields.MovePath.CurrentTimeMove = FP::_0;
}

FP MoveWeaponSkillData::GetRangeMove(Frame& f, const Hero& hero, FPVector2 dirToMove) const {
    return KeepInOwnBase(f, hero, dirToMove, Range);
}

FP MoveWeaponChargeSkillData::GetRangeMove(Frame& f, const Hero& hero, FPVector2 dirToMove) const {
    // The charge is clamped to 0..1 before blending: with minRange 2, Range 6 and a charge of 0.25
    // the dash is 3 long.
    const FP range = FPMath::Lerp(minRange, Range, FPMath::Clamp01(hero.Weapon.WPRange));
    return KeepInOwnBase(f, hero, dirToMove, range);
}

// During the count-down before play a hero may not leave its own base zone.
FP MoveWeaponSkillData::KeepInOwnBase(Frame& f, const Hero& hero, FPVector2 dirToMove, FP range) const {
    if (f.Global().gameController.State != GameState::WAIT_TO_PLAYING) return range;
    BaseZoneIterator it = f.GetAllBaseZones(false);
    while (it.Next()) {
        const BaseZone& zone = *it.Current;
        if (zone.Fields.teamID != hero.Fields.TeamId) continue;
        const FPVector2 centre = zone.Transform2D.Position;
        // The landing point at full range, before walls are considered; SetUpMovePath cuts the
        // result again with GetEndPos.
        const FPVector2 p = hero.Transform2D.Position + dirToMove.Normalized() * range;
        // The star modes keep the zone's squared radius in this field.
        if (zone.Fields.radius >= FPVector2::DistanceSquared(p, centre)) return range;
        const BaseZoneSpec* spec = f.FindAsset(zone.Fields._BaseZoneSpec);
        const FP edge = spec ? spec->ShapeConfig.CircleRadius : FP::_0;
        // The overshoot past the rim is taken off the range. From the centre of a zone of radius
        // 5, a dash of 8 would land 3 beyond the edge point, so 5 is returned. Without a spec the
        // edge is 0 and the dash is measured back to the centre.
        return range - FPVector2::Distance(p, centre + dirToMove * edge);
    }
    return range;
}

// The dash ends on the tick after the one that covered its path. A dash
// whose weapon was reset under it (a respawn) ends too, rather than hold its
// pool slot for good.
void MoveWeaponSkillData::UpdateMove(Frame& f, Skill& skill, Hero* caster) const {
    if (!caster || !caster->Weapon.isSplash) {
        Lockstep::DeActiveSkill(f, skill);
        return;
    }
    SkillFields& fields = skill.Fields;
    MovePath& path = fields.MovePath;
    // A caster who died falls through to the normal ending below instead of moving on.
    if (!caster->HeroStats.IsDie && path.distanceMoved < path.DistanceToMove) {
        path.CurrentTimeMove = path.CurrentTimeMove + f.DeltaTime();
        path.CurrentSpeed = path.CurrentSpeed + f.DeltaTime() * moveInfo.Accelation;
        path.distanceMoved = path.distanceMoved + path.CurrentSpeed * f.DeltaTime();
        // distanceMoved may run past the path, but the position may not: at 2.8 of 3 with a step
        // of 0.4 the count becomes 3.2 and the hero stands at 3. This tick still cuts; the next
        // one sees the path covered and ends the dash.
        UpdatePlayerAndSkillPosition(
            *caster, skill, fields.posFire + path.dirToMove * FPMath::Min(path.distanceMoved, path.DistanceToMove));
        // Comes after the move because the blade circle is centred on the skill's position.
        CutWithBlade(f, skill, *caster);
        return;
    }
    // False keeps the base ending from destroying the skill, which is done once below.
    MoveSkillData::OnFishishSplash(f, caster, skill, false);
    fields.IsDoneSkill = true;
    Lockstep::DeActiveSkill(f, skill);
}

void MoveWeaponSkillData::CutWithBlade(Frame& f, Skill& skill, Hero& caster) const {
    const HeroServices& heroes = HeroServicesOf(f);
    HitBuffer hits;
    SceneOf(f).OverlapCircle(skill.Transform2D.Position, colliderWeapon.CircleRadius, skill.Fields.LayerTrigger, hits);
    for (const PhysicsHit& hit : hits) {
        Entity* target = MoveHits::TargetOfHit(f, hit, IsEffEnviroment);
        // Things without health are passed over before any damage is worked out.
        if (!target || !HealthOf(*target)) continue;
        Hero* hero = MoveHits::AsHero(*target);
        // Only heroes are tested for team; for other targets the trigger mask has already decided.
        if (hero && !MoveHits::IsEnemyHero(f, caster, *hero)) continue;
        // A target stays under the circle for several ticks, so the skill's list of entities
        // already hit keeps it to one cut a dash.
        if (CheckEntityInlistEntityStickyExplosion(skill, target->_ref)) continue;
        DamageDetail detail = heroes.GetDamageDetail(f, nullptr, caster, nullptr);
        heroes.TakeDamageDetail(f, detail, *target, static_cast<uint8_t>(skillType));
        if (hero) Events(f).OnShowEffect(RefCast<EntityRefHero>(hero->_entity._ref), MyRobotFxType::FX_1B_SLASH, true);
        AddEntityStickSkill(f, skill, target->_ref);
    }
}

void MoveWeaponSkillData::DeactiveSkill(Frame& f, Skill* skill) const {
    if (!skill || !skill->_entity.IsLive()) return;
    // Only this dash's own trigger is ended: after a respawn the weapon may run a new one.
    Hero* caster = CasterOf(f, *skill);
    if (caster && caster->Weapon.curreningSkill == RefCast<EntityRefSkill>(skill->_entity._ref)) {
        caster->Weapon.isSplash = false;
        if (caster->Weapon.IsFiring) OnFinishOneTrigger(f, caster->Weapon);
    }
    MoveSkillData::DeactiveSkill(f, skill);
}

// The bonus is the number of the weapon's current trigger; distance and the enemy flag play no
// part.
FP MoveWeaponSkillData::PercentBonusDamage(Frame&, const Hero& agent, FP, bool) const {
    return FP::FromInt(GetCurrentTrigger(agent.Weapon));
}

}  // namespace Lockstep
