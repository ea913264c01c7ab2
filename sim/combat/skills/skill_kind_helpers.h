// What the skill kinds that act on an area share: who a hit entity is to the
// caster, breaking an environment object, a bot's brain, and the muzzle a kind
// casts from. Every helper tolerates a missing entity or brain.
#pragma once

#include "platform/lockstep/math/fp_vector.h"
#include "platform/lockstep/physics/physics_hit.h"
#include "sim/combat/hero/math_utility.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Lockstep {

class Frame;
struct Entity;
struct Hero;
struct QHeroBrain;
struct Skill;
class SkillData;

bool IsHeroEntity(const Entity& entity);
// A hero the caster may hurt; never the caster itself.
bool IsEnemyHero(Frame& f, const Hero& caster, Entity& entity);
// A hero on the caster's side, the caster included.
bool IsAlliedHero(Frame& f, const Hero& caster, Entity& entity);

// Breaks an environment object through its spec; nothing once it is broken.
void BreakEnvironment(Frame& f, Entity& environment);

// The blast that ends a timed skill: the view shakes, every environment object within `radius` of the skill
// breaks, everyone but the caster's side there takes the skill's effect, and the bots stop avoiding the area.
void EndingBlast(Frame& f, const SkillData& data, Skill& skill, Hero& caster, FP radius);

// The brain of a bot hero, or null for a player or a bot without one.
QHeroBrain* BotBrainOf(Frame& f, const Hero& hero);
bool IsBotOfLevel(const Hero& hero, BotLevel atLeast);

// Stores the caster's cast point of the skill's type in posOffset and
// posOffsetHeight, and gives the muzzle: the offset turned by `angle` (unless
// zero) and seen through the view's tilt.
FPVector2 PlaceMuzzle(Frame& f, Skill& skill, const Hero& caster, SkillType type, FP angle);
// The muzzle from the offset already stored in the skill.
FPVector2 MuzzleOf(Frame& f, const Skill& skill, const Hero& caster, FP angle);

// Calls visit(entity) for every hit of a query in its order. A body gives its
// owner; a static collider gives its registered entity (none once broken or
// taken) only when that is a box, or also an environment object when
// `withEnvironment`; the rest is skipped.
template <typename Visit>
void ForEachHitEntity(Frame& f, const HitBuffer& hits, bool withEnvironment, Visit&& visit);

template <typename Visit>
void ForEachHitEntity(Frame& f, const HitBuffer& hits, bool withEnvironment, Visit&& visit) {
    for (const PhysicsHit& hit : hits) {
        Entity* entity =
            hit.IsStatic() ? GeometryRules::GetEntityFromStaticData(f, hit.StaticColliderId) : EntityOfHit(f, hit);
        if (!entity) continue;
        if (hit.IsStatic()) {
            const EntityTypes type = entity->_ref._type;
            if (type != EntityTypes::BoxItem && !(withEnvironment && type == EntityTypes::EnvirObject)) continue;
        }
        visit(*entity);
    }
}

}  // namespace Lockstep
