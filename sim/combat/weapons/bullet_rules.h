// The hit rules that every bullet kind shares: which hits count, damage to an
// entity with a health component, hits on enemy skills (a neutron shield lets
// part of the damage through), and the end of a bullet once its volley runs.
#pragma once

#include "platform/lockstep/physics/physics_hit.h"
#include "sim/core/frame/components/health.h"

namespace Lockstep {

class Frame;
struct Bullet;
struct Entity;
struct Hero;
struct Skill;

Hero* FiringHeroOf(Frame& f, const Bullet& bullet);
int32_t BulletLayerOf(const Hero& hero, bool isEffEnv);

// Skill pieces never; enemy skills and enemy heroes; other entities; static
// colliders of an entity, or bare walls.
bool IsValidBulletHit(Frame& f, const Hero& firingHero, const PhysicsHit& hit, const Entity* entity);
// The bullet ends when it is still flying and its skill has ended fewer bullets than it fired.
void DestroyIfVolleyRunning(Frame& f, Bullet& bullet);
void DealDamageForEntityHeathCmp(Frame& f, Bullet& bullet, Entity& entity);
void DealDamageBulletForEntity(Frame& f, Bullet& bullet, Hero& firingHero, Skill& skill, Entity& entity);
void HandleTriggerWithSkill(Frame& f, Bullet& bullet, Hero& firingHero, Skill& hitSkill);
DamageDetail GetDamageDetailForBullet(Frame& f, Bullet& bullet, Hero& firingHero, Skill& hitSkill, Skill& bulletSkill);
// The damage of a non-weapon skill hit from its EF_DAMAGED enemy effect; logs
// "Bullet dont have skill damage" and gives 0 without one.
FP SkillDamageAmount(Frame& f, const Skill& skill);

}  // namespace Lockstep
