/*
 * Flies a thrown thing out from its caster and back, using the base walk but moving only the skill
 * entity. Launch sets the start and the path; when the outward leg ends, OnFishishSplash lays a
 * new path back to the launch point and stores the turning point in posFire. stepSkill tells the
 * legs apart: 1 is outward, 3 is the return, and the ham throw waits in 2 between them. The hook
 * turns back at its first catch and drags one hero, while the ham throw flies its full range and
 * drags every foe it may. Bots are warned at launch, and the warning is withdrawn before the skill
 * is destroyed.
 */
#include "sim/combat/skills/moves/throw_skill_data.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/sensors/dangerous_zone.h"
#include "sim/combat/hero/math_utility.h"
#include "sim/combat/skills/skill_data_rules.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/hero_services.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/map/base_zone_rules.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {

namespace {

constexpr FP kRightAngleDegrees = FP::FromRaw(5898240);
constexpr FP kDodgeWidthMargin = FP::FromRaw(13107);
constexpr FP kDangerNear2 = FP::FromRaw(1638400);  // bots within 5 units of the strip note the danger
// Sent with PlayAimOfSKill: kAimCatch shortly before the weight is back, kAimEnd when an effect
// frees the caster.
constexpr uint8_t kAimEnd = 0;
constexpr uint8_t kAimCatch = 2;

EntityRefSkill SkillRefOf(const Skill& skill) { return RefCast<EntityRefSkill>(skill._entity._ref); }

// The ham throw keeps in CurrentWave whether an effect freed its caster early.
bool CasterFreed(const Skill& skill) { return skill.Fields.CurrentWave != FP::_0; }

// Zones of both teams count, and touching with the body circle is enough; the hero's centre need
// not be inside.
bool TouchesAnyBaseZone(Frame& f, const Hero& hero) {
    BaseZoneIterator it = f.GetAllBaseZones(false);
    while (it.Next()) {
        const FPVector2 at = hero.Transform2D.Position;
        if (isPlayerCollisionBase(f, *it.Current, at.X, at.Y, hero.Fields.heroRadius)) return true;
    }
    return false;
}

}  // namespace

// --- Shared by the hook and the throw -----------------------------------------

void ThrowSkillData::Launch(Frame& f, Hero& caster, Skill& skill) const {
    SkillFields& fields = skill.Fields;
    const HeroPosSkillData* config = f.FindAsset(caster.Fields._posKillConfig);
    // A hero without a position config throws with no cast offset and a default height.
    const PosSkill pos = config ? config->GetPosCastSkill(skillType) : PosSkill{skillType, FPVector2{}, FP::_0_33};
    fields.posOffsetHeight = pos.positionHeight;
    const FPVector2 o = pos.positionCast == FPVector2{}
                            ? FPVector2{}
                            : FPVector2::Rotate(pos.positionCast, caster.Transform2D.Rotation);
    // Cleared for each cast because the hook reads a non-zero posOffset as the point where a star
    // holder is let go.
    fields.posOffset = FPVector2{};
    const FPVector2 start = GetPosFireTiltedHero(f, o, skill.Transform2D.Position, fields.posOffsetHeight);
    skill.Transform2D.Position = start;
    // posFire is the real starting point of the flight; the path below is built from the caster's
    // position and lends only its direction and length.
    fields.posFire = start;
    SetUpMovePath(f, caster, skill, false);
}

// The path is not cut by GetEndPos, so walls do not shorten a throw. The quarter turn makes
// rotation 0 point along +Y: the cosine and sine of 90 degrees are 0 and 1.
void ThrowSkillData::SetUpMovePath(Frame&, Hero& caster, Skill& skill, bool) const {
    const FP a = RadToDeg(caster.Transform2D.Rotation) + kRightAngleDegrees;
    const FP rad = DegToRad(a);
    const FPVector2 dir{FPMath::Cos(rad), FPMath::Sin(rad)};
    const FPVector2 from = caster.Transform2D.Position;
    MovePathRules::Setup(skill.Fields.MovePath, from, from + dir * moveInfo.RangeMove, moveInfo.MinSpeed);
}

// Leaves the caster where it stands. This override is what lets the base walk carry a thrown
// thing.
void ThrowSkillData::UpdatePlayerAndSkillPosition(Hero&, Skill& skill, FPVector2 position) const {
    skill.Transform2D.Position = position;
}

void ThrowSkillData::CheckDangerousZoneByMath(Frame& f, Hero& caster, Skill& skill) const {
    if (!f.Global().gameController.IsHasBotLevelInter) return;
    const FP hy = botDetectColliderData.BoxExtents.Y;
    // The strip starts at the skill and runs along its facing, so its middle lies one half length
    // ahead. With a half length of 4, a bot must be within 4 of that middle point before its
    // sideways distance is tested.
    const FPVector2 c = skill.Transform2D.Position + DirFromAngle_V2(skill.Transform2D.Rotation) * hy;
    const FP l1 = hy * hy;
    const FP side = botDetectColliderData.BoxExtents.X + kDodgeWidthMargin;
    const FP l2 = side * side;
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) {
        Hero& bot = *it.Current;
        if (!bot.Fields.IsBot || bot.HeroStats.IsDie || bot.Fields.TeamId == caster.Fields.TeamId) continue;
        QHeroBrain* brain = f.GetQHeroBrain(bot.Fields.BrainInControl);
        const FP d2 = FPVector2::DistanceSquared(bot.Transform2D.Position, c);
        FPVector2 q{};
        // q is the bot's position projected onto the throw's line, so its distance to the bot is
        // how far off that line the bot stands.
        if (d2 <= l1 && MyMathUtility::ProjectPositionOntoSkillDirForBoxCollider(skill, bot.Transform2D.Position, q) &&
            FPVector2::DistanceSquared(q, bot.Transform2D.Position) <= l2 && brain) {
            brain->SkillDodgeInfo.posToDodge = q;
            brain->SkillDodgeInfo.skillToDodge = SkillRefOf(skill);
            brain->SkillDodgeInfo.isMustToDodge = true;
            // Below this level a bot only receives the dodge information. From it upwards the goal
            // is switched at once and the current plan is dropped, so that a new one is made.
            if (static_cast<uint8_t>(bot.Fields.botLevel) >= static_cast<uint8_t>(Constant::BOT_SELF_DECIDE_GOAL)) {
                SetNextGoal(f, *brain, QGoal::DODGE);
                brain->QGoapAgent.isHasPlan = false;
            }
            // The search ends with the first bot standing in the strip; bots visited before it may
            // already have noted the danger.
            return;
        }
        if (d2 <= kDangerNear2 && brain) AddDangerousSkill(f, *brain, SkillRefOf(skill), c);
    }
}

// --- Rocket hook ----------------------------------------------------------------

void RocketHook::ActiveSkill(Frame& f, Hero* caster, Skill& skill) const {
    skill.Fields.IsDoneSkill = false;
    skill.Fields.IsActiveSkill = true;
    SetStep(skill, 1);
    if (!caster) return;
    Launch(f, *caster, skill);
    skill.Fields.LayerTrigger = caster->Fields.layerEnemy;
    CheckDangerousZoneByMath(f, *caster, skill);
}

void RocketHook::UpdateMove(Frame& f, Skill& skill, Hero* caster) const {
    // The base walk may turn the hook round or destroy the skill, so the skill is checked again
    // before it is used.
    MoveSkillData::UpdateMove(f, skill, caster);
    SkillFields& fields = skill.Fields;
    if (!skill._entity.IsLive() || fields.IsDoneSkill || !caster) return;
    // A non-zero currentIndex means a hero is on the hook, kept in slot 0 of the list. Setting it
    // back to 0 lets the hero go.
    if (fields.currentIndex != 0) {
        Hero* hooked = f.GetHero(RefCast<EntityRefHero>(fields.listEntityStickyExplosion(0)));
        if (!hooked) {
            fields.currentIndex = 0;
            return;
        }
        if (fields.posOffset != FPVector2{}) {
            const FP r = hooked->DynamicBody.Shape.CircleRadius;
            // A star holder is dropped once its own body circle reaches the zone edge found at the
            // catch, or as soon as it dies or turns immune.
            if (FPVector2::DistanceSquared(hooked->Transform2D.Position, fields.posOffset) <= r * r ||
                hooked->HeroStats.IsDie || hooked->HeroAttr.IsImmunity) {
                fields.currentIndex = 0;
                return;
            }
        } else if (hooked->HeroStats.IsDie) {
            // The dead hero is no longer dragged but stays listed, so the hook goes home without
            // catching another.
            return;
        }
        // The hook has already moved this tick, so the hero is set on its new position and does
        // not trail behind.
        hooked->Transform2D.Position = skill.Transform2D.Position;
        return;
    }
    HitBuffer hits;
    SceneOf(f).OverlapCircle(skill.Transform2D.Position, colliderWeapon.CircleRadius, fields.LayerTrigger, hits);
    for (const PhysicsHit& hit : hits) {
        Entity* entity = EntityOfHit(f, hit);
        Hero* hero = entity ? MoveHits::AsHero(*entity) : nullptr;
        if (!hero) continue;
        // Must come before the turn below, which overwrites posFire: on the outward leg the ray
        // has to run toward the launch point.
        if (hero->HeroScore.isHoldingSuper && fields.posOffset == FPVector2{}) {
            fields.posOffset = SuperStarRayEndPos(f, fields.posFire, hero->Transform2D.Position, skill);
        }
        if (hero == caster) continue;
        if (MoveHits::IsEnemyHero(f, *caster, *hero)) ApplyEffectForOther(f, hero->_entity, skill);
        AddEntityStickSkill(f, skill, hero->_entity._ref);
        // A hook already on its way back keeps its path and simply takes the hero along.
        if (StepOf(skill) == 1) OnFishishSplash(f, caster, skill, true);
        return;
    }
}

FPVector2 RocketHook::SuperStarRayEndPos(Frame& f, FPVector2 posFire, FPVector2 playerPos, Skill& skill) const {
    const FPVector2 back = posFire - playerPos;
    HitBuffer hits;
    SceneOf(f).Raycast(playerPos, back.Normalized(), back.Magnitude(), MoveHits::LayerBit(TagManager::BASEZONE), hits);
    // A zero vector stands for no zone in the way, and the caller then drags the hero all the way.
    if (hits.Empty() || !EntityOfHit(f, hits[0])) return FPVector2{};
    skill.Fields.posOffset = hits[0].Point;
    return hits[0].Point;
}

// The hook turns back where it was launched, not toward where the caster is now.
void RocketHook::OnFishishSplash(Frame& f, Hero*, Skill& skill, bool) const {
    SkillFields& fields = skill.Fields;
    if (StepOf(skill) == 1) {
        // Reads the launch point from posFire before the next line replaces it. Launched at (0,0)
        // and turned at (6,0), the way back is 6 long from a posFire of (6,0), so 2 units later
        // the hook is at (4,0).
        MovePathRules::Setup(fields.MovePath, skill.Transform2D.Position, fields.posFire, moveInfo.MinSpeed);
        fields.posFire = skill.Transform2D.Position;
        fields.MovePath.CurrentTimeMove = FP::_0;
        fields.MovePath.distanceMoved = FP::_0;
        SetStep(skill, 3);
    } else if (StepOf(skill) == 3) {
        DeactiveSkill(f, &skill);
    }
}

void RocketHook::DeactiveSkill(Frame& f, Skill* skill) const {
    if (!skill || !skill->_entity.IsLive()) return;
    // Done while the skill still exists, since the warning is looked up by it.
    if (Hero* caster = CasterOf(f, *skill)) RemoveDangerousZone(f, *caster, *skill);
    MoveSkillData::DeactiveSkill(f, skill);
}

// --- Ham throw ------------------------------------------------------------------

void HamThrowSkillData::ActiveSkill(Frame& f, Hero* caster, Skill& skill) const {
    SkillFields& fields = skill.Fields;
    fields.IsDoneSkill = false;
    fields.IsActiveSkill = true;
    SetStep(skill, 1);
    fields.currentIndex = 0;
    // ActivationTime is the wait at the far end; it is counted down only in step 2.
    fields.ActivationTime = TimeStayMaxRange;
    fields.CurrentWave = FP::_0;
    fields.InUsingState = false;
    if (!caster) return;
    Launch(f, *caster, skill);
    fields.LayerTrigger = caster->Fields.layerEnemy | MoveHits::LayerBit(TagManager::OBTACLES);
    HeroServicesOf(f).SetSpecicalMove(f, *caster, true);
    // Holds the length of one full flight but starts to run only on the return, where it times the
    // catch animation.
    fields.TimeRemain = CaculateSkillTime();
    CheckDangerousZoneByMath(f, *caster, skill);
}

// Time to cover the range from MinSpeed under constant acceleration, capped at MaxSpeed. With
// speeds 2 and 6 and acceleration 4, a range of 4 reaches exactly 6 and takes (6 - 2) / 4 = 1
// second. For a range of 10 the cap is met after s1 = 4, also 1 second, and the other 6 at speed 6
// bring the total to 2.
FP HamThrowSkillData::CaculateSkillTime() const {
    const FP vmin = moveInfo.MinSpeed;
    const FP vmax = moveInfo.MaxSpeed;
    const FP d = moveInfo.RangeMove;
    const FP a = moveInfo.Accelation;
    if (vmin >= vmax) return SafeDivide(d, vmin);
    const FP v = FPMath::Sqrt(vmin * vmin + d * (a * FP::_2));
    if (v <= vmax) return SafeDivide(v - vmin, a);
    const FP s1 = SafeDivide((vmax * vmax - vmin * vmin) * FP::_0_50, a);
    return SafeDivide(s1 * FP::_2, vmin + vmax) + SafeDivide(d - s1, vmax);
}

void HamThrowSkillData::UpdateSkill(Frame& f, Skill& skill, Hero* caster) const {
    SkillFields& fields = skill.Fields;
    // Hits are tested before the step, at the place where the last tick left the weight, and also
    // while it hangs still in step 2.
    CheckingOverLap(f, skill, caster);
    if (StepOf(skill) == 2) {
        fields.ActivationTime = fields.ActivationTime - f.DeltaTime();
        if (fields.ActivationTime <= FP::_0) SetStep(skill, 3);
    } else {
        // May end the skill on the return leg, hence the live check that follows.
        MoveSkillData::UpdateSkill(f, skill, caster);
    }
    if (!skill._entity.IsLive() || !fields.IsActiveSkill || StepOf(skill) != 3) return;
    fields.TimeRemain = fields.TimeRemain - f.DeltaTime();
    // InUsingState marks the catch as announced: once a cast.
    if (!fields.InUsingState && fields.TimeRemain <= TimeToPlayAnimCatch) {
        fields.InUsingState = true;
        fields.TimeRemain = FP::_0;
        Events(f).PlayAimOfSKill(fields.HeroRef, static_cast<uint8_t>(skillType), kAimCatch);
    }
}

void HamThrowSkillData::CheckingOverLap(Frame& f, Skill& skill, Hero* caster) const {
    SkillFields& fields = skill.Fields;
    if (fields.IsDoneSkill || !fields.IsActiveSkill || !caster) return;
    HitBuffer hits;
    SceneOf(f).OverlapShape(colliderWeapon, skill.Transform2D.Position, skill.Transform2D.Rotation, fields.LayerTrigger,
                            hits);
    for (const PhysicsHit& hit : hits) {
        Entity* target = MoveHits::TargetOfHit(f, hit, true);
        // Walls raised by skills stop nothing here and take no effects; listing
        // them would fill the list that keeps each foe to one hit.
        if (!target || target->_ref._type == EntityTypes::SkillPiece || target->_ref._type == EntityTypes::Skill) {
            continue;
        }
        if (Hero* hero = MoveHits::AsHero(*target)) {
            if (!MoveHits::IsEnemyHero(f, *caster, *hero)) continue;
            // A star holder touching a base zone cannot be pulled, though it still takes the
            // effects once.
            const bool held = hero->HeroScore.isHoldingSuper && TouchesAnyBaseZone(f, *hero);
            if (StepOf(skill) == 3 && !hero->HeroStats.IsDie && !hero->HeroAttr.IsImmunity && !held) {
                // Comes before the list check, because a foe hit on the way out is already listed
                // and must still be dragged on every tick of the return.
                hero->Transform2D.Position = skill.Transform2D.Position;
            }
        }
        if (CheckEntityInlistEntityStickyExplosion(skill, target->_ref)) continue;
        // The list is what keeps a target to one hit a cast: one it cannot take is left alone, not hit every tick.
        if (!AddEntityStickSkill(f, skill, target->_ref)) continue;
        ApplyEffectForOther(f, *target, skill);
    }
}

void HamThrowSkillData::OnFishishSplash(Frame& f, Hero*, Skill& skill, bool) const {
    SkillFields& fields = skill.Fields;
    if (StepOf(skill) == 3) {
        // Setting IsDoneSkill does not hide the special move from the release that follows: this
        // kind's HeldOnCaster does not look at the flag.
        fields.IsDoneSkill = true;
        DeactiveSkill(f, &skill);
    } else if (StepOf(skill) == 1) {
        // The same turn as the hook's: the path home is laid from the old posFire first, then
        // posFire becomes the turning point. Step 2 then holds the weight there before it starts
        // back.
        MovePathRules::Setup(fields.MovePath, skill.Transform2D.Position, fields.posFire, moveInfo.MinSpeed);
        fields.posFire = skill.Transform2D.Position;
        fields.MovePath.CurrentTimeMove = FP::_0;
        fields.MovePath.distanceMoved = FP::_0;
        SetStep(skill, 2);
    }
}

void HamThrowSkillData::DeactiveSkill(Frame& f, Skill* skill) const {
    if (!skill || !skill->_entity.IsLive()) return;
    if (Hero* caster = CasterOf(f, *skill)) RemoveDangerousZone(f, *caster, *skill);
    MoveSkillData::DeactiveSkill(f, skill);
}

// The caster is freed; the weight flies on and ends the skill by itself.
void HamThrowSkillData::DeactiveSkillByEffect(Frame& f, Skill* skill) const {
    // A throw that is a weapon trigger is left untouched by such effects.
    if (!skill || IsWeaponSkill(*this)) return;
    Events(f).PlayAimOfSKill(skill->Fields.HeroRef, static_cast<uint8_t>(skillType), kAimEnd);
    ReleaseCaster(f, *skill);
    // Set only after ReleaseCaster, since HeldOnCaster reports nothing once the caster counts as
    // freed. From then on the weight's own end leaves alone a special move the caster may have
    // begun since.
    skill->Fields.CurrentWave = FP::_1;
}

CasterHolds HamThrowSkillData::HeldOnCaster(const Skill& skill) const {
    if (!skill.Fields.IsActiveSkill || CasterFreed(skill)) return {};
    return CasterHolds{.specialMove = true};
}

}  // namespace Lockstep
