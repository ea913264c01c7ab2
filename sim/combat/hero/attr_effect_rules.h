// A hero's twenty status-effect slots: adding an effect (stacking, refreshing
// or dropped when all slots are taken), the per-tick countdown and routine
// action, cancellation of adverse effects and the unique heal of a turret.
#pragma once

#include <string>

#include "sim/core/frame/assets/effect_data.h"
#include "sim/core/frame/frame.h"

namespace Lockstep::AttrEffectRules {

// `skill` may be null (effects a mode or an item gives). Nothing happens to a
// dead hero, and data whose effect asset is missing is logged and dropped.
void AddAttrEffect(Frame& f, Hero& hero, Skill* skill, const AttrEffectData& effectData);
// Per tick: every active slot in slot order.
void Update(Frame& f, Hero& hero);

AttrEffectController* GetAttrEffectControllerByType(Frame& f, Hero& hero, AttrEffectType type);
AttrEffectController* GetAvailableEffectCotroller(Hero& hero);

// Every active slot off, with its hide look.
void Reset(Frame& f, Hero& hero);
// Every active slot of the adverse groups off, with its hide look.
void CancleAdverseEffect(Frame& f, Hero& hero);

void RemoveHealUniqueEffect(Frame& f, Hero& hero, EntityRefHero ownerHero, uint8_t skillType);
void ForceChangeUniqueEffect(Frame& f, Hero& hero, EntityRefHero ownerHero, uint8_t skillType, bool force);

// Content check of an effect a skill, item or mode gives; empty when it fits.
// A stun or freeze must be NO_STACK: the flag is one bit, so the first of two
// stacked ones to end would free a hero the other still holds.
std::string CheckEffectData(const AttrEffectData& effectData);

// One slot.
void Active(Frame& f, AttrEffectController& slot, Skill* skill, Hero& hero, const AttrEffect& effect,
            MyRobotFxType fxType, bool sendShowFx);
void DeActive(Frame& f, AttrEffectController& slot, Hero& hero, bool isNeedSendEventShowFX);
void UpdateSlot(Frame& f, AttrEffectController& slot, Hero& hero);

}  // namespace Lockstep::AttrEffectRules
