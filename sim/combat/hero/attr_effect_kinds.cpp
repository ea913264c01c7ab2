/*
 * Turns status effects into changes of a hero's attributes and back again. Each kind pairs an
 * apply with a removal: the numeric kinds add to or subtract from a shared attribute and have the
 * derived stat recomputed, while the others switch a state on and off. AttrEffectRules calls both
 * with the amount and look stored in the hero's slot, and removal is exact only if that amount has
 * not changed in between. The looks go out as show and hide events through the frame's combat
 * interface.
 */
#include "sim/combat/hero/attr_effect_kinds.h"

#include "sim/combat/hero/combat_links.h"
#include "sim/combat/hero/hero_attr_rules.h"
#include "sim/combat/hero/hero_common.h"
#include "sim/combat/hero/hero_health.h"
#include "sim/combat/hero/hero_stats_rules.h"

namespace Lockstep {

namespace {

Hero* AsHero(Frame& f, Entity& entity) { return HeroOf(f, entity.EntityRef()); }

}  // namespace

// A dead hero gets no new look, and NONE means the effect has none.
void BaseAttrEffect::EventShowEffect(Frame& f, Hero& hero, MyRobotFxType fxType) {
    if (fxType == MyRobotFxType::NONE || hero.HeroStats.IsDie) return;
    f.Combat().OnShowEffect(f, HeroRefOf(hero), fxType, true);
}

// Hiding does not ask whether the hero is dead, so a look put up in life can still be taken down
// after death.
void BaseAttrEffect::EventHideEffect(Frame& f, Hero& hero, MyRobotFxType fxType) {
    if (fxType == MyRobotFxType::NONE) return;
    f.Combat().OnShowEffect(f, HeroRefOf(hero), fxType, false);
}

// Kinds without an apply of their own, such as BleedHQEffect, end up here and change nothing but
// the look.
void BaseAttrEffect::ApplyEffectForPlayer(Frame& f, Entity& entity, FP, MyRobotFxType fxType) const {
    if (Hero* hero = AsHero(f, entity)) EventShowEffect(f, *hero, fxType);
}

// AutoHealHQEffect and BleedHQEffect inherit this removal, as neither leaves an attribute to undo.
void BaseAttrEffect::RemoveEffectForPlayer(Frame& f, Entity& entity, FP, MyRobotFxType fxType,
                                           bool isNeedSendEventShowFX) const {
    if (Hero* hero = AsHero(f, entity); hero && isNeedSendEventShowFX) EventHideEffect(f, *hero, fxType);
}

// Each kind: the hero it acts on, else nothing.
#define LOCKSTEP_HERO_OR_RETURN     \
    Hero* hero = AsHero(f, entity); \
    if (!hero) return;

ArmorUpEffect::ArmorUpEffect() = default;
void ArmorUpEffect::ApplyEffectForPlayer(Frame& f, Entity& entity, FP amount, MyRobotFxType fx) const {
    // The macro declares the hero pointer used below and returns from the method itself when there
    // is none, so nothing after it runs for other entities.
    LOCKSTEP_HERO_OR_RETURN
    EventShowEffect(f, *hero, fx);
    // Amounts add up, so several effects can overlap and end in any order: 0.25 and 0.5 make 0.75,
    // and removing the 0.25 leaves 0.5. The sum has to change before UpdateArmor is called to work
    // from it.
    hero->HeroAttr.PercentArmorUp += amount;
    f.Combat().NotifyEnemyIsUsingProtectSkillState(f, *hero, true);
    HeroStatsRules::UpdateArmor(f, *hero);
}
// Must mirror the apply: same field, same amount, opposite sign, then the recomputation. The hide
// flag touches the look only, so a refresh can swap the amount without the look going away.
void ArmorUpEffect::RemoveEffectForPlayer(Frame& f, Entity& entity, FP amount, MyRobotFxType fx, bool hide) const {
    LOCKSTEP_HERO_OR_RETURN
    if (hide) EventHideEffect(f, *hero, fx);
    hero->HeroAttr.PercentArmorUp -= amount;
    f.Combat().NotifyEnemyIsUsingProtectSkillState(f, *hero, false);
    HeroStatsRules::UpdateArmor(f, *hero);
}

ArmorFixedEffect::ArmorFixedEffect() = default;
void ArmorFixedEffect::ApplyEffectForPlayer(Frame& f, Entity& entity, FP amount, MyRobotFxType fx) const {
    LOCKSTEP_HERO_OR_RETURN
    EventShowEffect(f, *hero, fx);
    f.Combat().NotifyEnemyIsUsingProtectSkillState(f, *hero, true);
    // Adds to the armour value itself, where ArmorUpEffect adds to the percentage; both then go
    // through the same recomputation.
    hero->HeroAttr.Armor += amount;
    HeroStatsRules::UpdateArmor(f, *hero);
}
void ArmorFixedEffect::RemoveEffectForPlayer(Frame& f, Entity& entity, FP amount, MyRobotFxType fx, bool hide) const {
    LOCKSTEP_HERO_OR_RETURN
    if (hide) EventHideEffect(f, *hero, fx);
    hero->HeroAttr.Armor -= amount;
    f.Combat().NotifyEnemyIsUsingProtectSkillState(f, *hero, false);
    HeroStatsRules::UpdateArmor(f, *hero);
}

AttackSpeedUpEffect::AttackSpeedUpEffect() = default;
void AttackSpeedUpEffect::ApplyEffectForPlayer(Frame& f, Entity& entity, FP amount, MyRobotFxType fx) const {
    LOCKSTEP_HERO_OR_RETURN
    EventShowEffect(f, *hero, fx);
    // Held as a running sum like the armour percentage, so overlapping boosts each take back only
    // their own share.
    hero->HeroAttr.PercentAtkSpeedUp += amount;
    HeroStatsRules::UpdateAttackSpeed(f, *hero);
}
void AttackSpeedUpEffect::RemoveEffectForPlayer(Frame& f, Entity& entity, FP amount, MyRobotFxType fx,
                                                bool hide) const {
    LOCKSTEP_HERO_OR_RETURN
    if (hide) EventHideEffect(f, *hero, fx);
    hero->HeroAttr.PercentAtkSpeedUp -= amount;
    HeroStatsRules::UpdateAttackSpeed(f, *hero);
}

DamageUpEffect::DamageUpEffect() = default;
void DamageUpEffect::ApplyEffectForPlayer(Frame& f, Entity& entity, FP amount, MyRobotFxType fx) const {
    LOCKSTEP_HERO_OR_RETURN
    EventShowEffect(f, *hero, fx);
    // Changes the sum only; UpdateDamage must follow, here and on removal, for the hero's damage
    // to reflect it.
    hero->HeroAttr.PercentDamage += amount;
    HeroStatsRules::UpdateDamage(f, *hero);
}
void DamageUpEffect::RemoveEffectForPlayer(Frame& f, Entity& entity, FP amount, MyRobotFxType fx, bool hide) const {
    LOCKSTEP_HERO_OR_RETURN
    if (hide) EventHideEffect(f, *hero, fx);
    hero->HeroAttr.PercentDamage -= amount;
    HeroStatsRules::UpdateDamage(f, *hero);
}

SpeedUpEffect::SpeedUpEffect() = default;
void SpeedUpEffect::ApplyEffectForPlayer(Frame& f, Entity& entity, FP amount, MyRobotFxType fx) const {
    LOCKSTEP_HERO_OR_RETURN
    EventShowEffect(f, *hero, fx);
    // SlowEffect subtracts from this same sum, so the two offset each other: a boost of 0.5 under
    // a slow of 0.25 leaves 0.25, whichever came first.
    hero->HeroAttr.PercentSpeed += amount;
    HeroStatsRules::UpdateMoveSpeed(f, *hero);
}
void SpeedUpEffect::RemoveEffectForPlayer(Frame& f, Entity& entity, FP amount, MyRobotFxType fx, bool hide) const {
    LOCKSTEP_HERO_OR_RETURN
    if (hide) EventHideEffect(f, *hero, fx);
    hero->HeroAttr.PercentSpeed -= amount;
    HeroStatsRules::UpdateMoveSpeed(f, *hero);
}

CleanseEffect::CleanseEffect() = default;
// An on/off state rather than a sum, so the amount is ignored.
void CleanseEffect::ApplyEffectForPlayer(Frame& f, Entity& entity, FP, MyRobotFxType fx) const {
    LOCKSTEP_HERO_OR_RETURN
    EventShowEffect(f, *hero, fx);
    HeroAttrRules::SetCleanseEffect(f, *hero, true);
}
void CleanseEffect::RemoveEffectForPlayer(Frame& f, Entity& entity, FP, MyRobotFxType fx, bool hide) const {
    LOCKSTEP_HERO_OR_RETURN
    if (hide) EventHideEffect(f, *hero, fx);
    HeroAttrRules::SetCleanseEffect(f, *hero, false);
}

// The type is set here because slots are searched by the type of their effect.
InvisibleEffect::InvisibleEffect() { type = AttrEffectType::EF_INVISIBLE; }
// Sets a flag in the attributes and one in the stats, which removal must clear together. Neither
// direction sends a look.
void InvisibleEffect::ApplyEffectForPlayer(Frame& f, Entity& entity, FP, MyRobotFxType) const {
    LOCKSTEP_HERO_OR_RETURN
    hero->HeroAttr.IsEfInvisible = true;
    hero->HeroStats.IsInvisible = true;
}
void InvisibleEffect::RemoveEffectForPlayer(Frame& f, Entity& entity, FP, MyRobotFxType, bool) const {
    LOCKSTEP_HERO_OR_RETURN
    hero->HeroAttr.IsEfInvisible = false;
    hero->HeroStats.IsInvisible = false;
}

// Its presence alone gates the heals a hero takes.
HealingUniqueEffect::HealingUniqueEffect() { type = AttrEffectType::EF_HEAL_UNIQUE; }
// Overridden as empty so that the base does not send a look. The effect still takes up a slot, and
// AttrEffectRules finds it there by type to claim or remove it.
void HealingUniqueEffect::ApplyEffectForPlayer(Frame&, Entity&, FP, MyRobotFxType) const {}
void HealingUniqueEffect::RemoveEffectForPlayer(Frame&, Entity&, FP, MyRobotFxType, bool) const {}

ArmorDownEffect::ArmorDownEffect() = default;
void ArmorDownEffect::ApplyEffectForPlayer(Frame& f, Entity& entity, FP amount, MyRobotFxType fx) const {
    LOCKSTEP_HERO_OR_RETURN
    EventShowEffect(f, *hero, fx);
    // Lowers the same sum ArmorUpEffect raises, so equal amounts of both cancel out. No
    // protect-skill notice is sent, as this is not a protection.
    hero->HeroAttr.PercentArmorUp -= amount;
    HeroStatsRules::UpdateArmor(f, *hero);
}
void ArmorDownEffect::RemoveEffectForPlayer(Frame& f, Entity& entity, FP amount, MyRobotFxType fx, bool hide) const {
    LOCKSTEP_HERO_OR_RETURN
    if (hide) EventHideEffect(f, *hero, fx);
    hero->HeroAttr.PercentArmorUp += amount;
    HeroStatsRules::UpdateArmor(f, *hero);
}

SlowEffect::SlowEffect() = default;
// The amount is given as a positive number and subtracted, so removal adds it back.
void SlowEffect::ApplyEffectForPlayer(Frame& f, Entity& entity, FP amount, MyRobotFxType fx) const {
    LOCKSTEP_HERO_OR_RETURN
    hero->HeroAttr.PercentSpeed -= amount;
    HeroStatsRules::UpdateMoveSpeed(f, *hero);
    EventShowEffect(f, *hero, fx);
}
void SlowEffect::RemoveEffectForPlayer(Frame& f, Entity& entity, FP amount, MyRobotFxType fx, bool hide) const {
    LOCKSTEP_HERO_OR_RETURN
    hero->HeroAttr.PercentSpeed += amount;
    HeroStatsRules::UpdateMoveSpeed(f, *hero);
    if (hide) EventHideEffect(f, *hero, fx);
}

ExhaustEffect::ExhaustEffect() = default;
void ExhaustEffect::ApplyEffectForPlayer(Frame& f, Entity& entity, FP, MyRobotFxType fx) const {
    // Holds the exhausted state back from a hero who cannot take adverse effects; the look is sent
    // either way.
    LOCKSTEP_HERO_OR_RETURN
    if (hero->HeroAttr.IsCanTakeAdverseEffect) HeroAttrRules::SetExhaustEffect(f, *hero, true);
    EventShowEffect(f, *hero, fx);
}
// The hide flag is ignored and the look goes down on each removal; when a running effect is
// refreshed, the apply that follows sends it again.
void ExhaustEffect::RemoveEffectForPlayer(Frame& f, Entity& entity, FP, MyRobotFxType fx, bool) const {
    LOCKSTEP_HERO_OR_RETURN
    HeroAttrRules::SetExhaustEffect(f, *hero, false);
    EventHideEffect(f, *hero, fx);
}

BlindEffect::BlindEffect() = default;
void BlindEffect::ApplyEffectForPlayer(Frame& f, Entity& entity, FP, MyRobotFxType) const {
    // A plain flag with no derived stat behind it, so nothing needs recomputing.
    LOCKSTEP_HERO_OR_RETURN
    hero->HeroAttr.IsBlind = true;
}
void BlindEffect::RemoveEffectForPlayer(Frame& f, Entity& entity, FP, MyRobotFxType fx, bool hide) const {
    LOCKSTEP_HERO_OR_RETURN
    hero->HeroAttr.IsBlind = false;
    if (hide) EventHideEffect(f, *hero, fx);
}

UsingSkillExclusivelyEffect::UsingSkillExclusivelyEffect() = default;
void UsingSkillExclusivelyEffect::ApplyEffectForPlayer(Frame& f, Entity& entity, FP, MyRobotFxType) const {
    // Works through the state alone: the amount, the look and the hide flag are all unused.
    LOCKSTEP_HERO_OR_RETURN
    HeroAttrRules::SetUsingSkillExclusively(f, *hero, true);
}
void UsingSkillExclusivelyEffect::RemoveEffectForPlayer(Frame& f, Entity& entity, FP, MyRobotFxType, bool) const {
    LOCKSTEP_HERO_OR_RETURN
    HeroAttrRules::SetUsingSkillExclusively(f, *hero, false);
}

StunEffect::StunEffect() = default;
void StunEffect::ApplyEffectForPlayer(Frame& f, Entity& entity, FP, MyRobotFxType fx) const {
    LOCKSTEP_HERO_OR_RETURN
    EventShowEffect(f, *hero, fx);
    // The look is already sent by now; a hero who cannot take adverse effects keeps both its state
    // and its velocity.
    if (!hero->HeroAttr.IsCanTakeAdverseEffect) return;
    HeroAttrRules::SetStunEffect(f, *hero, true);
    // The body would otherwise keep the velocity it was last given. Removal does not restore it,
    // so the hero starts again from rest.
    hero->DynamicBody.Velocity = FPVector2{};
}
void StunEffect::RemoveEffectForPlayer(Frame& f, Entity& entity, FP, MyRobotFxType fx, bool hide) const {
    LOCKSTEP_HERO_OR_RETURN
    if (hide) EventHideEffect(f, *hero, fx);
    // Runs even if the apply was refused, so switching off a stun that was never on has to be
    // harmless.
    HeroAttrRules::SetStunEffect(f, *hero, false);
}

FreezeEffect::FreezeEffect() = default;
void FreezeEffect::ApplyEffectForPlayer(Frame& f, Entity& entity, FP, MyRobotFxType fx) const {
    // Same gate as for the stun, but the velocity is not written here.
    LOCKSTEP_HERO_OR_RETURN
    if (hero->HeroAttr.IsCanTakeAdverseEffect) HeroAttrRules::SetFrezzeEffect(f, *hero, true);
    EventShowEffect(f, *hero, fx);
}
void FreezeEffect::RemoveEffectForPlayer(Frame& f, Entity& entity, FP, MyRobotFxType fx, bool hide) const {
    LOCKSTEP_HERO_OR_RETURN
    HeroAttrRules::SetFrezzeEffect(f, *hero, false);
    if (hide) EventHideEffect(f, *hero, fx);
}

// RoutineAttrEffect sets no group, so it is set here; without it CancleAdverseEffect would pass
// over the bleeding.
BleedSkillEffect::BleedSkillEffect() { group = AttrEffectGroup::ADVERSE_BUFF; }
void BleedSkillEffect::ApplyEffectForPlayer(Frame& f, Entity& entity, FP, MyRobotFxType fx) const {
    LOCKSTEP_HERO_OR_RETURN
    EventShowEffect(f, *hero, fx);
    f.Combat().NotifyTakeBleedEffect(f, *hero, true);
}
void BleedSkillEffect::RemoveEffectForPlayer(Frame& f, Entity& entity, FP, MyRobotFxType fx, bool hide) const {
    LOCKSTEP_HERO_OR_RETURN
    if (hide) EventHideEffect(f, *hero, fx);
    f.Combat().NotifyTakeBleedEffect(f, *hero, false);
}

// With no limit set, the slot does not end when its time runs out, only when something deactivates
// it. The interval stays at the inherited default of 1.
AutoHealHQEffect::AutoHealHQEffect() {
    type = AttrEffectType::EF_AUTO_HEAL_HQ;
    isNoLimit = true;
}
void AutoHealHQEffect::ApplyEffectForPlayer(Frame& f, Entity& entity, FP amount, MyRobotFxType) const {
    LOCKSTEP_HERO_OR_RETURN
    if (!HeroStatsRules::CanHeal(*hero) || hero->HeroStats.IsDie) return;
    // The amount is a share of maximum health: 0.05 of 2000 heals 100 per tick.
    const FP heal = hero->EntityHealthComponent.MaxHealth * amount;
    HealthRules::AddHealth(hero->EntityHealthComponent, heal);
    // Healing is reported through the damage event with the sign turned, so 100 healed goes out as
    // -100, with an empty reference for the source. The figure is the computed heal, not what
    // AddHealth actually added.
    f.Combat().OnHeroTakeDamage(f, HeroRefOf(*hero), -heal, false, 255, EntityRefHero{});
}

// Has no apply or removal of its own, so each tick runs the base apply and sends the look again
// every half second.
BleedHQEffect::BleedHQEffect() {
    isNoLimit = true;
    intervalEffect = FP::_0_50;
}

#undef LOCKSTEP_HERO_OR_RETURN

}  // namespace Lockstep
