/*
 * Runs the status effects on a hero in a fixed set of slots. AddAttrEffect scales the effect's
 * values, then refreshes a running slot or fills a free one and hands it to Active. Update counts
 * each active slot down, ticks the routine effects and ends the expired ones through DeActive. A
 * slot's amount must stay as applied until DeActive has run, because removal undoes exactly that
 * amount.
 */
#include "sim/combat/hero/attr_effect_rules.h"

#include "platform/base/enum_names.h"
#include "sim/combat/hero/attr_effect_kinds.h"
#include "sim/combat/hero/combat_links.h"
#include "sim/combat/hero/hero_common.h"
#include "sim/combat/hero/hero_health.h"
#include "sim/combat/skills/skill_data_rules.h"
#include "sim/core/frame/assets/skill_data.h"

namespace Lockstep::AttrEffectRules {

namespace {

const AttrEffect* EffectOf(Frame& f, const AttrEffectController& slot) { return f.FindAsset(slot._AttrEffectRef); }

bool IsAdverse(const AttrEffect& effect) {
    return effect.group == AttrEffectGroup::ADVERSE_PHYSICAL || effect.group == AttrEffectGroup::ADVERSE_BUFF;
}

// No skill gives no data, which callers take to mean no level scaling and no owner to record.
const SkillData* DataOf(Frame& f, const Skill* skill) {
    return skill ? f.FindAsset(skill->Fields._SkillDataRef) : nullptr;
}

}  // namespace

// Returns the first problem found, or an empty string when the data is acceptable.
std::string CheckEffectData(const AttrEffectData& effectData) {
    const bool control = effectData.type == AttrEffectType::EF_STUN || effectData.type == AttrEffectType::EF_FREEZE;
    // A stun or freeze is switched on and off rather than summed, so with two slots the end of the
    // first could lift the second.
    if (control && effectData.stackType != StackType::NO_STACK) {
        return "a " + Base::EnumToString(effectData.type) + " effect must not stack (stackType NO_STACK)";
    }
    if (effectData.expireTime < FP::_0) return "an effect's expireTime must not be negative";
    return {};
}

void AddAttrEffect(Frame& f, Hero& hero, Skill* skill, const AttrEffectData& effectData) {
    FP time = effectData.expireTime;
    FP amount = effectData.amount;
    if (const SkillData* data = DataOf(f, skill)) {
        // What grows grows by the skill's level on the player's profile (the level its screens show), then by
        // its level in this match, as a hit's damage does.
        const EffectUpgradeType grows = effectData.upgradeType;
        if (grows == EffectUpgradeType::AMOUNT || grows == EffectUpgradeType::EXPIRE_TIME_AND_AMOUNT) {
            amount = GetAmountAtLevel(*data, *skill, amount);
        }
        if (grows == EffectUpgradeType::EXPIRE_TIME || grows == EffectUpgradeType::EXPIRE_TIME_AND_AMOUNT) {
            time = GetLastingAtLevel(*data, *skill, time);
        }
    }
    const AttrEffect* effect = effectData.ParseToEffect(f);
    if (!effect) return;  // the lookup has logged it
    // One raw unit is the smallest positive fixed-point value, so this means zero health or less.
    if (hero.EntityHealthComponent.CurrentHealth < FP::FromRaw(1)) return;

    if (effectData.stackType == StackType::NO_STACK) {
        if (AttrEffectController* running = GetAttrEffectControllerByType(f, hero, effectData.type)) {
            // The longer time wins, whatever the amounts: with 3 left, a new effect of 2 is
            // ignored and one of 5 takes over.
            if (running->ExpireTime >= time) return;
            running->ExpireTime = time;
            // Must come before the new amount is written. Going from 0.25 to 0.5, removal takes
            // off the stored 0.25 and Active then adds 0.5; the other order would take off 0.5.
            DeActive(f, *running, hero, false);
            running->Amount = amount;
            Active(f, *running, skill, hero, *effect, effectData.fxType, false);
            return;
        }
    }
    AttrEffectController* slot = GetAvailableEffectCotroller(hero);
    if (!slot) {  // all twenty taken: the effect is dropped
        f.ReportPoolDry("hero effect slot");
        return;
    }
    // Time and amount go in before Active, which applies the amount from the slot. A free slot
    // still holds the values of its last effect.
    slot->ExpireTime = time;
    slot->Amount = amount;
    Active(f, *slot, skill, hero, *effect, effectData.fxType, true);
}

void Update(Frame& f, Hero& hero) {
    for (AttrEffectController& slot : hero.EntityAttrEffects.AttrEffects_) {
        if (slot.IsActive) UpdateSlot(f, slot, hero);
    }
}

AttrEffectController* GetAttrEffectControllerByType(Frame& f, Hero& hero, AttrEffectType type) {
    for (AttrEffectController& slot : hero.EntityAttrEffects.AttrEffects_) {
        if (!slot.IsActive) continue;
        const AttrEffect* effect = EffectOf(f, slot);
        if (effect && effect->type == type) return &slot;
    }
    return nullptr;
}

AttrEffectController* GetAvailableEffectCotroller(Hero& hero) {
    for (AttrEffectController& slot : hero.EntityAttrEffects.AttrEffects_) {
        if (!slot.IsActive) return &slot;
    }
    return nullptr;
}

void Reset(Frame& f, Hero& hero) {
    for (AttrEffectController& slot : hero.EntityAttrEffects.AttrEffects_) {
        if (slot.IsActive) DeActive(f, slot, hero, true);
    }
}

// Goes by the effect's group, so buffs and effects with any other group keep running.
void CancleAdverseEffect(Frame& f, Hero& hero) {
    for (AttrEffectController& slot : hero.EntityAttrEffects.AttrEffects_) {
        if (!slot.IsActive) continue;
        const AttrEffect* effect = EffectOf(f, slot);
        if (effect && IsAdverse(*effect)) DeActive(f, slot, hero, true);
    }
}

void RemoveHealUniqueEffect(Frame& f, Hero& hero, EntityRefHero ownerHero, uint8_t skillType) {
    AttrEffectController* slot = GetAttrEffectControllerByType(f, hero, AttrEffectType::EF_HEAL_UNIQUE);
    // Both skill and owner must match, so a hero cannot end a healing effect that another one has
    // claimed.
    if (slot && slot->SkillType == skillType && slot->Owner_Ref == EntityRef(ownerHero)) {
        DeActive(f, *slot, hero, true);
    }
}

void ForceChangeUniqueEffect(Frame& f, Hero& hero, EntityRefHero ownerHero, uint8_t skillType, bool force) {
    AttrEffectController* slot = GetAttrEffectControllerByType(f, hero, AttrEffectType::EF_HEAL_UNIQUE);
    // The first forced claim holds: later ones are refused until DeActive clears the mark.
    if (!slot || !force || slot->isUnique) return;
    slot->isUnique = true;
    slot->SkillType = skillType;
    slot->Owner_Ref = ownerHero;
}

void Active(Frame& f, AttrEffectController& slot, Skill* skill, Hero& hero, const AttrEffect& effect,
            MyRobotFxType fxType, bool sendShowFx) {
    if (hero.EntityHealthComponent.CurrentHealth < FP::FromRaw(1)) return;
    slot._AttrEffectRef = RefOf(&effect);
    if (const SkillData* data = DataOf(f, skill)) {
        slot.Owner_Ref = skill->Fields.HeroRef;
        slot.SkillType = static_cast<uint8_t>(data->skillType);
        if (effect.type == AttrEffectType::EF_BLEED_SKILL) {
            // Bleeding turns its amount into damage once, at the start, so all ticks of this run
            // use the same figure.
            slot.Amount = f.Combat().GetDamageAmount(f, *skill, slot.Amount, FP::_1);
        }
    }
    slot.FxType = fxType;
    // Starting from zero puts the first tick one full interval after the start.
    slot.Interval = FP::_0;
    slot.IsActive = true;
    // Routine effects only show their look now; their work is left to the ticks in UpdateSlot.
    if (effect.IsRoutineEffect()) {
        if (sendShowFx) BaseAttrEffect::EventShowEffect(f, hero, fxType);
        return;
    }
    effect.ApplyEffectForPlayer(f, hero._entity, slot.Amount, slot.FxType);
}

void DeActive(Frame& f, AttrEffectController& slot, Hero& hero, bool isNeedSendEventShowFX) {
    // Removal reads the amount and look from the slot, so it has to run before the fields are
    // cleared. The slot is freed even if the effect cannot be found.
    if (const AttrEffect* effect = EffectOf(f, slot)) {
        effect->RemoveEffectForPlayer(f, hero._entity, slot.Amount, slot.FxType, isNeedSendEventShowFX);
    }
    slot.IsActive = false;
    slot.FxType = MyRobotFxType::NONE;
    slot.isUnique = false;
    slot.Owner_Ref = EntityRef{};
}

void UpdateSlot(Frame& f, AttrEffectController& slot, Hero& hero) {
    const AttrEffect* effect = EffectOf(f, slot);
    if (!effect) return;
    slot.ExpireTime -= f.DeltaTime();
    // Expiry is checked before the tick, so an effect that runs out in this step does not tick
    // once more.
    if (!effect->IsNoLimit() && slot.ExpireTime <= FP::_0) {
        DeActive(f, slot, hero, true);
        return;
    }
    if (!effect->IsRoutineEffect()) return;
    slot.Interval += f.DeltaTime();
    if (slot.Interval < effect->GetIntervalEffect()) return;
    if (effect->type == AttrEffectType::EF_BLEED_SKILL) {
        // Bleeding goes through armour like any hit.
        DamageDetail detail{};
        detail.SetData(slot.Owner_Ref, slot.Amount, FP::_0, FP::_0, FP::_0, FP::_1);
        // A skill type of 0 deals no bleeding damage.
        if (slot.SkillType != 0) HealthRules::TakeDamageDetail(f, detail, hero._entity, slot.SkillType);
    } else {
        effect->ApplyEffectForPlayer(f, hero._entity, slot.Amount, slot.FxType);
    }
    // Subtracting rather than zeroing carries the remainder over: with steps of 0.2 and an
    // interval of 0.5, the tick comes at 0.6 and 0.1 is kept. At most one tick runs per update.
    slot.Interval -= effect->GetIntervalEffect();
}

}  // namespace Lockstep::AttrEffectRules
