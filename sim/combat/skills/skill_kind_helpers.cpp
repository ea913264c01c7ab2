/*
 * Answers who a hit entity is to the caster, and carries out the shared area work of skill kinds:
 * breaking environment objects, the closing blast and the placing of the muzzle. Entities arrive
 * as their common base, so the type tag in the ref is checked before a cast to the concrete type.
 * The muzzle works in two steps: PlaceMuzzle stores the cast point in the skill, and MuzzleOf can
 * then work it out again for another angle or caster position.
 */
#include "sim/combat/skills/skill_kind_helpers.h"

#include "sim/combat/skills/skill_data_rules.h"
#include "sim/combat/weapons/hero_services.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

bool IsHeroEntity(const Entity& entity) { return entity._ref._type == EntityTypes::Hero; }

bool IsEnemyHero(Frame& f, const Hero& caster, Entity& entity) {
    return IsHeroEntity(entity) && HeroServicesOf(f).IsEnemyTeam(caster, reinterpret_cast<Hero&>(entity));
}

bool IsAlliedHero(Frame& f, const Hero& caster, Entity& entity) {
    if (!IsHeroEntity(entity)) return false;
    const auto& hero = reinterpret_cast<Hero&>(entity);
    // The caster is compared by address first, so it counts as its own ally without asking the
    // team rule.
    return &hero == &caster || !HeroServicesOf(f).IsEnemyTeam(caster, hero);
}

void BreakEnvironment(Frame& f, Entity& environment) {
    if (environment._ref._type != EntityTypes::EnvirObject) return;
    auto& env = reinterpret_cast<EnvirObject&>(environment);
    if (env.Fields.isDestroy) return;
    if (const BasicEnvirSpec* spec = f.FindAsset(env.Fields._EnvirSpec)) spec->OnDestroyEnvir(f, env);
}

void EndingBlast(Frame& f, const SkillData& data, Skill& skill, Hero& caster, FP radius) {
    ShakeForMoment(f, data, skill, TimeToShake::SHAKE_WHEN_DEAL_DAMAGE);
    // Grass and obstacle layers are added to the skill's own, so the query also reaches
    // environment objects when LayerTrigger leaves those layers out.
    const int32_t mask =
        skill.Fields.LayerTrigger | TagManager::Mask(TagManager::GRASS) | TagManager::Mask(TagManager::OBTACLES);
    HitBuffer hits;
    SceneOf(f).OverlapCircle(skill.Transform2D.Position, radius, mask, hits);
    // Allies in the blast are passed over; the rest of the blast goes on.
    ForEachHitEntity(f, hits, true, [&](Entity& target) {
        if (target._ref._type == EntityTypes::EnvirObject) {
            BreakEnvironment(f, target);
        } else if (!IsAlliedHero(f, caster, target)) {
            data.ApplyEffectForOther(f, target, skill);
        }
    });
    data.RemoveDangerousZone(f, caster, skill);
}

QHeroBrain* BotBrainOf(Frame& f, const Hero& hero) {
    return hero.Fields.IsBot ? f.GetQHeroBrain(hero.Fields.BrainInControl) : nullptr;
}

// Compares the enum's numbers, so BotLevel must stay ordered from weakest to strongest.
bool IsBotOfLevel(const Hero& hero, BotLevel atLeast) {
    return hero.Fields.IsBot && static_cast<uint8_t>(hero.Fields.botLevel) >= static_cast<uint8_t>(atLeast);
}

FPVector2 PlaceMuzzle(Frame& f, Skill& skill, const Hero& caster, SkillType type, FP angle) {
    // The fallback for a caster without a cast point config: no offset, at a height of 0.33.
    PosSkill cast{type, FPVector2{}, FP::_0_33};
    if (const HeroPosSkillData* pos = f.FindAsset(caster.Fields._posKillConfig)) cast = pos->GetPosCastSkill(type);
    skill.Fields.posOffset = cast.positionCast;
    skill.Fields.posOffsetHeight = cast.positionHeight;
    return MuzzleOf(f, skill, caster, angle);
}

FPVector2 MuzzleOf(Frame& f, const Skill& skill, const Hero& caster, FP angle) {
    const FPVector2 offset = skill.Fields.posOffset;
    // A zero offset is the same at every angle, so the rotation is skipped.
    const FPVector2 o = offset == FPVector2{} ? offset : FPVector2::Rotate(offset, angle);
    return GetPosFireTiltedHero(f, o, caster.Transform2D.Position, skill.Fields.posOffsetHeight);
}

}  // namespace Lockstep
