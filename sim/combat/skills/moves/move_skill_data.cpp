/*
 * Runs a straight move from cast to end: the path is laid out on activation, walked on updates and
 * closed by a shared ending. SetUpMovePath asks GetEndPos for the stop point, UpdateMove places
 * caster and skill at posFire plus the distance covered, and the last step calls OnFishishSplash,
 * which marks the skill done and has it destroyed. What the caster holds is worked out from the
 * skill's own flags, so these must still be intact when DeactiveSkill calls ReleaseCaster. The
 * MoveHits helpers turn physics hits into entities and names into layer masks.
 */
#include "sim/combat/skills/moves/move_skill_data.h"

#include "platform/lockstep/math/fp_math.h"
#include "platform/lockstep/physics/physics_hit.h"
#include "sim/combat/hero/hero_attr_rules.h"
#include "sim/combat/hero/math_utility.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/skills/skill_kind_helpers.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/hero_services.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

namespace {

// The ray starts this far behind the caster, so that a wall it already
// touches is still met.
constexpr FP kRayBackOffset = FP::_0_50;

}  // namespace

void MoveSkillData::ActiveSkill(Frame& f, Hero* caster, Skill& skill) const {
    skill.Fields.IsDoneSkill = false;
    skill.Fields.IsActiveSkill = true;
    // Without a caster the skill stays active with no path set here; the next UpdateMove finds the
    // null caster and ends it.
    if (!caster) return;
    HeroServicesOf(f).SetSpecicalMove(f, *caster, true);
    SetUpMovePath(f, *caster, skill, IsEffEnviroment);
}

void MoveSkillData::UpdateSkill(Frame& f, Skill& skill, Hero* caster) const {
    SkillData::UpdateSkill(f, skill, caster);
    if (skill.Fields.IsActiveSkill) UpdateMove(f, skill, caster);
}

void MoveSkillData::DeactiveSkill(Frame& f, Skill* skill) const {
    if (!skill || !skill->_entity.IsLive()) return;
    ReleaseCaster(f, *skill);
    SkillData::DeactiveSkill(f, skill);
}

void MoveSkillData::SetUpMovePath(Frame& f, Hero& caster, Skill& skill, bool isSkipObstacle) const {
    // GetLayerMove is virtual, so the obstacle bit is added here again and holds even for a kind
    // whose own mask leaves it out.
    const int32_t mask = GetLayerMove(caster) | MoveHits::LayerBit(TagManager::OBTACLES);
    const FPVector2 start = caster.Transform2D.Position;
    const FPVector2 dir = DirFromAngle_V2(caster.Transform2D.Rotation);
    const FPVector2 end = GetEndPos(f, start, dir, moveInfo.RangeMove, mask, caster, isSkipObstacle);
    MovePathRules::Setup(skill.Fields.MovePath, start, end, moveInfo.MinSpeed);
}

void MoveSkillData::UpdateMove(Frame& f, Skill& skill, Hero* caster) const {
    SkillFields& fields = skill.Fields;
    if (fields.IsDoneSkill) return;
    if (!caster || caster->HeroStats.IsDie) {
        Lockstep::DeActiveSkill(f, skill);
        return;
    }
    MovePath& path = fields.MovePath;
    // Speed is raised before the distance is taken, and capped: at speed 9.5, acceleration 20, a
    // tick of 0.05 and a maximum of 10, the sum 10.5 becomes 10 and the tick covers 0.5.
    path.CurrentSpeed = FPMath::Min(moveInfo.MaxSpeed, path.CurrentSpeed + f.DeltaTime() * moveInfo.Accelation);
    const FP s = path.distanceMoved + path.CurrentSpeed * f.DeltaTime();
    if (s < path.DistanceToMove) {
        path.distanceMoved = s;
        // The position is taken afresh from posFire rather than added to the last one, so posFire
        // must hold the start of the path for the whole walk.
        UpdatePlayerAndSkillPosition(*caster, skill, fields.posFire + path.dirToMove * s);
        return;
    }
    // The last step lands exactly on the end of the path, however far the tick would have
    // overshot. A path of length 0 comes here on its first tick.
    UpdatePlayerAndSkillPosition(*caster, skill, fields.posFire + path.dirToMove * path.DistanceToMove);
    OnFishishSplash(f, caster, skill, true);
}

void MoveSkillData::UpdatePlayerAndSkillPosition(Hero& caster, Skill& skill, FPVector2 position) const {
    skill.Transform2D.Position = position;
    caster.Transform2D.Position = position;
}

// Takes immunity and special move off itself and sets IsDoneSkill. HeldOnCaster then reports
// nothing, so the DeactiveSkill below does not release them a second time. With isDeActiveSkill
// false the caller has to end the skill.
void MoveSkillData::OnFishishSplash(Frame& f, Hero* caster, Skill& skill, bool isDeActiveSkill) const {
    if (IsImmunity) {
        if (Hero* hero = f.GetHero(skill.Fields.HeroRef)) HeroAttrRules::SetImmunity(f, *hero, false);
    }
    skill.Fields.MovePath.CurrentTimeMove = FP::_0;
    skill.Fields.MovePath.CurrentSpeed = FP::_0;
    skill.Fields.IsDoneSkill = true;
    if (caster) HeroServicesOf(f).SetSpecicalMove(f, *caster, false);
    if (isDeActiveSkill) DeactiveSkill(f, &skill);
}

int32_t MoveSkillData::GetLayerMove(const Hero& caster) const {
    int32_t mask = MoveHits::LayerBit(TagManager::OBTACLES) | MoveHits::LayerBit(TagManager::WALL) |
                   MoveHits::LayerBit(TagManager::WATER);
    if (caster.HeroScore.isHoldingSuper) mask |= MoveHits::LayerBit(TagManager::BASEZONE);
    return mask;
}

CasterHolds MoveSkillData::HeldOnCaster(const Skill& skill) const {
    // Holds exist only between activation and the end of the move; outside that span the caster
    // may owe these states to something else.
    if (!skill.Fields.IsActiveSkill || skill.Fields.IsDoneSkill) return {};
    return CasterHolds{.specialMove = true, .immunity = IsImmunity};
}

void MoveSkillData::ReleaseCaster(Frame& f, Skill& skill) const {
    Hero* caster = CasterOf(f, skill);
    if (!caster) return;
    // The holds are read from the skill's present state, so this has to run before the skill is
    // destroyed.
    const CasterHolds holds = HeldOnCaster(skill);
    if (holds.triggerBody) caster->DynamicBody.SetFlag(DynamicBody::Trigger, false);
    // A dead hero's body stays off until its respawn turns it on.
    if (holds.disabledBody && !caster->HeroStats.IsDie) caster->DynamicBody.SetFlag(DynamicBody::Enabled, true);
    // May-move comes back from the effects that still run: a stunned caster stays put.
    if (holds.noMove) HeroAttrRules::SetHoldPlayer(f, *caster, caster->HeroAttr.IsEfHold);
    if (holds.immunity) HeroAttrRules::SetImmunity(f, *caster, false);
    if (holds.specialMove) HeroServicesOf(f).SetSpecicalMove(f, *caster, false);
}

// Only the nearest blocking thing decides: water or a hero nearer on the ray
// must not let a move pass through the wall behind it.
FPVector2 MoveSkillData::GetEndPos(Frame& f, FPVector2 startPos, FPVector2 dirToMove, FP distance, int32_t layerCheck,
                                   const Hero& caster, bool isSkipObstacle) {
    // A zero or negative distance means no move at all, and no ray is cast.
    if (distance.RawValue < 1) return startPos;
    const FPVector2 n = dirToMove.Normalized();
    HitBuffer hits;
    // The ray is lengthened by the same offset it starts behind, so it still ends exactly at the
    // full distance.
    SceneOf(f).Raycast(startPos - n * kRayBackOffset, dirToMove, distance + kRayBackOffset, layerCheck, hits);
    const int32_t obstacleLayer = TagManager::Layer(TagManager::OBTACLES);
    bool blocked = false;
    FP blockAt;
    for (const PhysicsHit& hit : hits) {
        const FPVector2 toHit = hit.Point - startPos;
        // Drops what the back offset picked up: with the start at 0 and the ray begun at -0.5, a
        // hit at -0.2 has a negative dot product and is ignored.
        if (FPVector2::Dot(toHit, n) < FP::_0) continue;  // behind the start: the move leaves it
        const FP d = toHit.Magnitude();
        if (hit.IsStatic()) {
            Entity* standing = GeometryRules::GetEntityFromStaticData(f, hit.StaticColliderId);
            // An obstacle collider can outlast its entity; once nothing stands there it no longer
            // blocks. Walls are tested by layer alone and need no entity.
            if (hit.Layer == obstacleLayer && (isSkipObstacle || !standing)) continue;
            if (ExCheckEnvLayer::IsWallLayer(hit.Layer)) {
                blocked = true;
                blockAt = d;
            } else if (standing) {
                blocked = true;
                blockAt = FPMath::Min(d, distance);
            }
        } else if (Entity* entity = EntityOfHit(f, hit)) {
            // Among bodies, a base zone blocks only its own team. A skill piece blocks for both
            // teams.
            if (entity->_ref._type == EntityTypes::BaseZone) {
                blocked = reinterpret_cast<BaseZone*>(entity)->Fields.teamID == caster.Fields.TeamId;
            } else {
                blocked = entity->_ref._type == EntityTypes::SkillPiece;
            }
            blockAt = d;
        }
        // The first blocker ends the search, which makes it the nearest only as long as the hits
        // come in order of distance.
        if (blocked) break;
    }
    FP length = distance;
    // Leaves room for the hero's body: a wall at 4 and a radius of 0.5 give a move of 3.5. A wall
    // at 0.3 gives 0, so the hero is never pushed backwards.
    if (blocked) length = FPMath::Max(blockAt - caster.Fields.heroRadius, FP::_0);
    return startPos + dirToMove * length;
}

namespace MoveHits {

Entity* StaticEntityOf(Frame& f, const PhysicsHit& hit) {
    return GeometryRules::GetEntityFromStaticData(f, hit.StaticColliderId);
}

Entity* TargetOfHit(Frame& f, const PhysicsHit& hit, bool breakEnvironment) {
    if (!hit.IsStatic()) return EntityOfHit(f, hit);
    Entity* entity = StaticEntityOf(f, hit);
    if (!entity) return nullptr;
    if (entity->_ref._type == EntityTypes::BoxItem) return entity;
    if (entity->_ref._type == EntityTypes::EnvirObject && breakEnvironment) BreakEnvironment(f, *entity);
    return nullptr;
}

Hero* AsHero(Entity& entity) {
    return entity._ref._type == EntityTypes::Hero ? reinterpret_cast<Hero*>(&entity) : nullptr;
}

bool IsEnemyHero(Frame& f, const Hero& caster, const Hero& other) {
    return HeroServicesOf(f).IsEnemyTeam(caster, other);
}

// Boom entities answer with their body circle as well. The type tag is checked before each cast;
// types not listed give 0.
FP BodyRadiusOf(Entity& entity) {
    switch (entity._ref._type) {
        case EntityTypes::Hero:
            return reinterpret_cast<Hero&>(entity).DynamicBody.Shape.CircleRadius;
        case EntityTypes::BoomEntity:
            return reinterpret_cast<BoomEntity&>(entity).DynamicBody.Shape.CircleRadius;
        default:
            return FP::_0;
    }
}

int32_t LayerBit(std::string_view name) { return TagManager::Mask(name); }

int32_t WallLayerMove(const Hero& caster) {
    int32_t mask = LayerBit(TagManager::WALL);
    if (caster.HeroScore.isHoldingSuper) mask |= LayerBit(TagManager::BASEZONE);
    return mask;
}

}  // namespace MoveHits

}  // namespace Lockstep
