/*
 * Keeps each tested hero's inside flag up to date and, through the mode services, hurts an enemy
 * or heals a team-mate standing in the zone.
 */
#include "sim/core/map/base_zone_rules.h"

#include "sim/core/modes/mode_helpers.h"

namespace Lockstep {

namespace {
constexpr uint8_t kHealSkillType = 222;
}

bool isPlayerCollisionBase(Frame& f, const BaseZone& zone, FP x, FP y, FP heroRadius) {
    const BaseZoneSpec* spec = f.FindAsset(zone.Fields._BaseZoneSpec);
    if (!spec) return false;
    const FP reach = spec->ShapeConfig.CircleRadius + heroRadius;
    return reach * reach >= FPVector2::DistanceSquared(zone.Transform2D.Position, {x, y});
}

void CheckPlayerInside(Frame& f, BaseZone& zone, Hero& hero) {
    const FPVector2 h = hero.Transform2D.Position;
    const FPVector2 z = zone.Transform2D.Position;
    if (!PlayerInZone(h.X, h.Y, z.X, z.Y, zone.Fields.radius)) {
        hero.HeroAttr.IsInBaseZone = false;
        return;
    }
    // Set before the spec lookup, so a zone without a spec still marks the hero as inside.
    hero.HeroAttr.IsInBaseZone = true;
    const BaseZoneSpec* spec = f.FindAsset(zone.Fields._BaseZoneSpec);
    if (!spec) return;
    ModeServices& svc = Svc(f);
    if (hero.Fields.TeamId != zone.Fields.teamID) {
        svc.DealDamageByMaxHealthPercent(f, hero.EntityRef(), spec->percentHPEffect);
        svc.ResetAutoRegen(f, hero);
        return;
    }
    if (!svc.CanHeal(f, hero) || hero.HeroScore.isHoldingSuper) return;
    const FP heal = spec->percentHPEffect * hero.EntityHealthComponent.MaxHealth;
    svc.AddHealth(f, hero, heal);
    // A heal is reported as negative damage: with MaxHealth 4000 and percentHPEffect 0.1, the hero
    // gains 400 and the event carries -400.
    svc.EventHeroTakeDamage(f, RefTo(hero), -heal, false, kHealSkillType, EntityRefHero::None);
}

}  // namespace Lockstep
