/*
 * Turns a hero's effect flags into permissions to move, fire and use skills. A setter stores one
 * flag, and the Derive functions recompute each permission from all the flags that bear on it, so
 * lifting one restriction cannot free a hero another still holds. Control effects also cut the
 * casting and the weapon's aim. Casting calls pass through to CastingEffects, whose assets call
 * back into the setters here.
 */
#include "sim/combat/hero/hero_attr_rules.h"

#include "sim/combat/hero/attr_effect_rules.h"
#include "sim/combat/hero/casting_effects.h"
#include "sim/combat/hero/combat_links.h"
#include "sim/combat/hero/force_move_rules.h"
#include "sim/combat/hero/hero_stats_rules.h"

namespace Lockstep::HeroAttrRules {

namespace {

// If IsEfStun and IsEfCastingNormal are both raised, lowering the casting flag still gives false
// because of the stun. IsEfHold is absent: a held hero may use skills.
void DeriveUseSkill(Hero& hero) {
    HeroAttr& a = hero.HeroAttr;
    a.IsCanUseSkill =
        !(a.IsEfUseSkillExclusively || a.IsEfStun || a.IsEfFreeze || a.IsEfCastingNormal || a.IsEfUseSkillMove ||
          a.IsEfUseSkillFixedMove || a.IsEfSpecialMove || a.IsEfExhaust || a.IsEfUseSkillFixedRotate);
    hero.HeroStats.IsCanUseSkill = a.IsCanUseSkill && HeroStatsRules::IsNormal(hero.HeroStats);
}

// Exhaustion keeps the weapon usable.
void DeriveFire(Hero& hero) {
    HeroAttr& a = hero.HeroAttr;
    a.IsCanFireBullet =
        !(a.IsEfUseSkillExclusively || a.IsEfStun || a.IsEfFreeze || a.IsEfCastingNormal || a.IsEfUseSkillMove ||
          a.IsEfUseSkillFixedMove || a.IsEfSpecialMove || a.IsEfUseSkillFixedRotate);
    hero.HeroStats.IsCanFire = a.IsCanFireBullet && HeroStatsRules::IsNormal(hero.HeroStats);
}

// Exhaustion and the exclusive, moving and fixed-rotate castings are absent, so under those alone
// the hero may move. IsEfHold counts here and in no other permission.
void DeriveMove(Hero& hero) {
    HeroAttr& a = hero.HeroAttr;
    a.IsCanMove = !(a.IsEfStun || a.IsEfFreeze || a.IsEfCastingNormal || a.IsEfUseSkillFixedMove || a.IsEfSpecialMove ||
                    a.IsEfHold);
    hero.HeroStats.IsCanMove = a.IsCanMove && HeroStatsRules::IsNormal(hero.HeroStats);
}

void CutByControl(Frame& f, Hero& hero) {
    CancleCastingPrepare(f, hero);
    f.Combat().CanclePrepare(f, hero);
}

}  // namespace

void SetUsingSkillExclusively(Frame&, Hero& hero, bool value) {
    hero.HeroAttr.IsEfUseSkillExclusively = value;
    DeriveUseSkill(hero);
    DeriveFire(hero);
}

void SetExhaustEffect(Frame& f, Hero& hero, bool value) {
    hero.HeroAttr.IsEfExhaust = value;
    DeriveUseSkill(hero);
    // Unlike a stun, this does not ask the skill's data whether control effects may end it. The
    // fire permission is not derived again because exhaustion is no input to it.
    if (hero.HeroAttr.CastingEffect.IsActive) CastingEffects::DeActive(f, hero);
}

void SetStunEffect(Frame& f, Hero& hero, bool value) {
    hero.HeroAttr.IsEfStun = value;
    DeriveUseSkill(hero);
    DeriveFire(hero);
    DeriveMove(hero);
    // The cut comes after the flag is stored: ending a casting derives the permissions again, and
    // the stun must already count then. Clearing the stun cuts nothing.
    if (value) CutByControl(f, hero);
}

void SetFrezzeEffect(Frame& f, Hero& hero, bool value) {
    hero.HeroAttr.IsEfFreeze = value;
    DeriveUseSkill(hero);
    DeriveFire(hero);
    DeriveMove(hero);
    if (value) CutByControl(f, hero);
}

void SetCastingNormal(Frame&, Hero& hero, bool value) {
    hero.HeroAttr.IsEfCastingNormal = value;
    DeriveFire(hero);
    DeriveMove(hero);
    DeriveUseSkill(hero);
}

void SetUseSkillMove(Frame&, Hero& hero, bool value) {
    hero.HeroAttr.IsEfUseSkillMove = value;
    DeriveFire(hero);
    DeriveUseSkill(hero);
}

void SetUseSkillFixedMove(Frame&, Hero& hero, bool value) {
    hero.HeroAttr.IsEfUseSkillFixedMove = value;
    DeriveFire(hero);
    DeriveMove(hero);
    DeriveUseSkill(hero);
}

void SetUseSkillRotateOnly(Frame&, Hero& hero, bool value) {
    hero.HeroAttr.IsEfUseSkillFixedRotate = value;
    DeriveFire(hero);
    DeriveUseSkill(hero);
}

void SetHoldPlayer(Frame&, Hero& hero, bool value) {
    hero.HeroAttr.IsEfHold = value;
    DeriveMove(hero);
}

void SetImmunity(Frame&, Hero& hero, bool value) { hero.HeroAttr.IsImmunity = value; }

void SetCleanseEffect(Frame& f, Hero& hero, bool value) {
    hero.HeroAttr.IsEfCleanse = value;
    // The bar goes up before the running effects are ended. Clearing the cleanse only lifts the
    // bar.
    hero.HeroAttr.IsCanTakeAdverseEffect = !value;
    if (value) CancleAdverseEffect(f, hero);
}

// Recomputes the bar from IsEfCleanse alone, replacing whatever was stored there, and ends adverse
// effects again while a cleanse holds.
void UpdateCanTakeAdverse(Frame& f, Hero& hero) {
    hero.HeroAttr.IsCanTakeAdverseEffect = !hero.HeroAttr.IsEfCleanse;
    if (hero.HeroAttr.IsEfCleanse) CancleAdverseEffect(f, hero);
}

void CancleAdverseEffect(Frame& f, Hero& hero) {
    if (hero.ForceMove.IsSpecialMove) ForceMoveRules::Reset(f, hero);
    AttrEffectRules::CancleAdverseEffect(f, hero);
}

// Reads the flags rather than the effect slots, so it does not matter what raised them. IsEfSleep
// and IsBlind do not count.
bool IsTakingAdverseEffect(const Hero& hero) {
    const HeroAttr& a = hero.HeroAttr;
    return a.IsEfStun || a.IsEfFreeze || a.IsEfExhaust || a.IsEfHold;
}

// True only for the casting that raises IsEfCastingNormal; the other casting kinds answer false.
bool IsCastingSkill(const Hero& hero) { return hero.HeroAttr.IsEfCastingNormal; }

// Wind-up and delay still to run, such as 0.5 + 0.25 = 0.75. IsActive is not checked and the
// timers are not cleared at the end, so the sum means something only while a casting runs.
FP GetCastingTime(const Hero& hero) {
    return hero.HeroAttr.CastingEffect.ExpireTime + hero.HeroAttr.CastingEffect.DelayTime;
}

void AddCasting(Frame& f, Hero& hero, EntityRefSkill skillRef, const CastingEffectData& castingData) {
    CastingEffects::AddCasting(f, hero, skillRef, castingData);
}

void Update(Frame& f, Hero& hero) {
    // The test is needed because the controller keeps its asset reference after a casting ends,
    // and CastingEffects::Update looks only at that reference.
    if (hero.HeroAttr.CastingEffect.IsActive) CastingEffects::Update(f, hero);
}

void CancleCasting(Frame& f, Hero& hero) {
    if (hero.HeroAttr.CastingEffect.IsActive) CastingEffects::DeActive(f, hero);
}

void CancleCastingPrepare(Frame& f, Hero& hero) {
    const CastingEffectController& c = hero.HeroAttr.CastingEffect;
    if (!c.IsActive) return;
    if (c.typeCasting == TypeCasting::CASTING_USE_SKILL) {
        CastingEffects::DeActiveByControllEffect(f, hero);
    } else {
        CastingEffects::DeActive(f, hero);
    }
}

void Init(Frame& f, Hero& hero) {
    // Slots and casting are cleared before the flags, so whatever those two steps write into the
    // flags is overwritten below. The permissions are then set directly, with no derive step.
    AttrEffectRules::Reset(f, hero);
    CastingEffects::Reset(f, hero);
    HeroAttr& a = hero.HeroAttr;
    a.PercentDamage = a.Armor = a.PercentArmorUp = a.PercentAtkSpeedUp = a.PercentSpeed = FP::_0;
    a.IsEfInvisible = a.IsEfStun = a.IsEfFreeze = a.IsEfSleep = a.IsEfHold = false;
    a.IsEfCastingNormal = a.IsEfExhaust = a.IsEfUseSkillFixedMove = a.IsEfUseSkillFixedRotate = false;
    a.IsEfUseSkillMove = a.IsEfUseSkillExclusively = a.IsEfSpecialMove = a.IsBlind = false;
    a.IsImmunity = a.IsEfCleanse = false;
    a.IsCanMove = a.IsCanFireBullet = a.IsCanUseSkill = a.IsCanTakeAdverseEffect = a.IsCanTakeItem = true;
}

}  // namespace Lockstep::HeroAttrRules
