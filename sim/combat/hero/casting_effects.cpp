/*
 * Puts a skill's casting restriction on its caster and takes it off again. Each casting kind
 * raises or drops one flag through a HeroAttrRules setter, which re-derives the hero's
 * permissions. AddCasting fills the hero's single casting controller and Active raises the flag;
 * Update then counts two phases down and ends the casting. The ways of ending differ in whether
 * the skill is cancelled too. Ending leaves the asset reference in the controller, so callers test
 * IsActive before Update or DeActive.
 */
#include "sim/combat/hero/casting_effects.h"

#include <fmt/format.h>

#include "sim/combat/hero/combat_links.h"
#include "sim/combat/hero/hero_attr_rules.h"
#include "sim/combat/hero/hero_common.h"
#include "sim/core/frame/assets/skill_data.h"

namespace Lockstep {

void CastingNormalEffect::ApplyEffectForPlayer(Frame& f, Hero& hero) const {
    HeroAttrRules::SetCastingNormal(f, hero, true);
}
void CastingNormalEffect::RemoveEffectForPlayer(Frame& f, Hero& hero) const {
    HeroAttrRules::SetCastingNormal(f, hero, false);
}
void CastingFixedMove::ApplyEffectForPlayer(Frame& f, Hero& hero) const {
    HeroAttrRules::SetUseSkillFixedMove(f, hero, true);
}
void CastingFixedMove::RemoveEffectForPlayer(Frame& f, Hero& hero) const {
    HeroAttrRules::SetUseSkillFixedMove(f, hero, false);
}
// The flag raised here bars firing and skills but has no part in the move permission, so the hero
// may still walk.
void CastingFixedRotate::ApplyEffectForPlayer(Frame& f, Hero& hero) const {
    HeroAttrRules::SetUseSkillRotateOnly(f, hero, true);
}
void CastingFixedRotate::RemoveEffectForPlayer(Frame& f, Hero& hero) const {
    HeroAttrRules::SetUseSkillRotateOnly(f, hero, false);
}
void CastingMoveEffect::ApplyEffectForPlayer(Frame& f, Hero& hero) const {
    HeroAttrRules::SetUseSkillMove(f, hero, true);
}
void CastingMoveEffect::RemoveEffectForPlayer(Frame& f, Hero& hero) const {
    HeroAttrRules::SetUseSkillMove(f, hero, false);
}
void CastingExclusivelyEffect::ApplyEffectForPlayer(Frame& f, Hero& hero) const {
    HeroAttrRules::SetUsingSkillExclusively(f, hero, true);
}
void CastingExclusivelyEffect::RemoveEffectForPlayer(Frame& f, Hero& hero) const {
    HeroAttrRules::SetUsingSkillExclusively(f, hero, false);
}

namespace CastingEffects {

namespace {

const AttrCastingEffect* AssetOf(Frame& f, const CastingEffectController& c) {
    return f.FindAsset(c._AttrCastingEffectRef);
}

// Works from the asset, so the hide must run while the controller still refers to the casting that
// was shown. A null asset shows nothing.
void ShowBlocked(Frame& f, Hero& hero, const AttrCastingEffect* casting, bool show) {
    if (casting && casting->isEffectBlockUseSkill) {
        f.Combat().OnShowEffect(f, HeroRefOf(hero), MyRobotFxType::FX_BLOCK_USE_SKILL, show);
    }
}

// The skill being cast, while it is live.
Skill* CastSkill(Frame& f, const CastingEffectController& c) { return f.GetSkill(c.SkillRef); }

// IsDoneFireSkill separates the phases: before it is set, ending the casting also ends the skill;
// after it, the skill has fired and runs on by itself. A skill that no longer exists is passed
// over.
void CancelSkillIfNotFired(Frame& f, const CastingEffectController& c) {
    if (c.IsDoneFireSkill) return;
    if (Skill* skill = CastSkill(f, c)) f.Combat().DeActiveSkillByEffect(f, *skill);
}

}  // namespace

void AddCasting(Frame& f, Hero& hero, EntityRefSkill skillRef, const CastingEffectData& data) {
    CastingEffectController& c = hero.HeroAttr.CastingEffect;
    // A refused request returns before any write, so the running casting keeps its own timers and
    // skill reference.
    if (c.IsActive) {
        // Stays 0 in the log when the running skill or its data can no longer be found.
        int32_t running = 0;
        if (Skill* skill = CastSkill(f, c)) {
            if (const SkillData* sd = f.FindAsset(skill->Fields._SkillDataRef)) {
                running = static_cast<int32_t>(sd->skillType);
            }
        }
        f.Log().Info(fmt::format("Can't add more casting cause casting from skill: {} still remaining", running));
        return;
    }
    const BaseGameData* mode = GameModeData(f);
    const AttrCastingEffect* casting = mode ? mode->GetCastingEffect(f, data.type) : nullptr;
    // Without an asset nothing would ever end the casting and the hero could
    // never cast again; a skill without a casting simply has none.
    if (!casting) {
        if (data.type != AttrCastingEffectType::NONE) {
            f.LogError(fmt::format("Missing casting effect {}", static_cast<int32_t>(data.type)));
        }
        return;
    }
    // The timers and the skill are stored before Active, which sets only the asset and the two
    // phase flags and leaves these fields as they are.
    c.typeCasting = data.typeCasting;
    c.ExpireTime = data.expireTime;
    c.DelayTime = data.castingDelay;
    c.SkillRef = skillRef;
    Active(f, hero, *casting);
}

void Active(Frame& f, Hero& hero, const AttrCastingEffect& castingRef) {
    const AttrCastingEffect* casting = &castingRef;
    CastingEffectController& c = hero.HeroAttr.CastingEffect;
    c._AttrCastingEffectRef = RefOf(casting);
    c.IsActive = true;
    c.IsDoneFireSkill = false;
    casting->ApplyEffectForPlayer(f, hero);
    ShowBlocked(f, hero, casting, true);
}

// The phases never share a tick: the one that finishes the wind-up returns at once, and DelayTime
// starts on the next. With ExpireTime worth 3 ticks and DelayTime worth 2, ticks 1 to 3 wind up
// and ticks 4 and 5 delay, the casting ending on tick 5. Even a DelayTime of 0 lasts until the
// tick after the wind-up.
void Update(Frame& f, Hero& hero) {
    CastingEffectController& c = hero.HeroAttr.CastingEffect;
    if (!AssetOf(f, c)) return;
    if (!c.IsDoneFireSkill) {
        c.ExpireTime -= f.DeltaTime();
        if (c.ExpireTime <= FP::_0) c.IsDoneFireSkill = true;
        return;
    }
    c.DelayTime -= f.DeltaTime();
    if (c.DelayTime <= FP::_0) DeActive(f, hero);
}

void DeActiveCastingOnly(Frame& f, Hero& hero) {
    CastingEffectController& c = hero.HeroAttr.CastingEffect;
    const AttrCastingEffect* casting = AssetOf(f, c);
    ShowBlocked(f, hero, casting, false);
    if (casting) casting->RemoveEffectForPlayer(f, hero);
    c.IsActive = false;
}

void DeActive(Frame& f, Hero& hero) {
    // The restriction goes first, so IsActive is already false when the skill is told to end, and
    // a CancleCasting made from there does nothing.
    DeActiveCastingOnly(f, hero);
    CancelSkillIfNotFired(f, hero.HeroAttr.CastingEffect);
}

// The skill's data decides about the whole casting, not just the skill. If the data forbids it, or
// the skill or its data is gone, the restriction stays and the timers run on.
void DeActiveByControllEffect(Frame& f, Hero& hero) {
    CastingEffectController& c = hero.HeroAttr.CastingEffect;
    Skill* skill = CastSkill(f, c);
    if (!skill) return;
    const SkillData* data = f.FindAsset(skill->Fields._SkillDataRef);
    if (!data || !data->isDeActiveByControlEffect) return;
    DeActiveCastingOnly(f, hero);
    CancelSkillIfNotFired(f, c);
}

void Reset(Frame& f, Hero& hero) {
    CastingEffectController& c = hero.HeroAttr.CastingEffect;
    // The block look is hidden before the reference is cleared, since the asset says whether there
    // was one. The casting's flag stays raised here; HeroAttrRules::Init lowers it right after
    // this call.
    ShowBlocked(f, hero, AssetOf(f, c), false);
    c._AttrCastingEffectRef = AssetRefAttrCastingEffect{};
    c.IsActive = false;
}

}  // namespace CastingEffects

}  // namespace Lockstep
