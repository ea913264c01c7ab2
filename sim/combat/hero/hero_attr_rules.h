// Operations on a hero's attribute flags. Every setter stores its flag and at
// once re-derives the permissions it touches (may move, fire, use skills),
// writing each into the stats as well, where a dead hero or one in a special
// move stays barred whatever the flags say.
#pragma once

#include "sim/core/frame/assets/effect_data.h"
#include "sim/core/frame/frame.h"

namespace Lockstep::HeroAttrRules {

void SetUsingSkillExclusively(Frame& f, Hero& hero, bool value);
// Ends a running casting on setting and on clearing alike.
void SetExhaustEffect(Frame& f, Hero& hero, bool value);
// Setting either also cuts a casting's wind-up and the weapon's aim.
void SetStunEffect(Frame& f, Hero& hero, bool value);
void SetFrezzeEffect(Frame& f, Hero& hero, bool value);
void SetCastingNormal(Frame& f, Hero& hero, bool value);
void SetUseSkillMove(Frame& f, Hero& hero, bool value);
void SetUseSkillFixedMove(Frame& f, Hero& hero, bool value);
void SetUseSkillRotateOnly(Frame& f, Hero& hero, bool value);
void SetHoldPlayer(Frame& f, Hero& hero, bool value);
void SetImmunity(Frame& f, Hero& hero, bool value);
// A cleanse bars adverse effects and ends those that run.
void SetCleanseEffect(Frame& f, Hero& hero, bool value);

void UpdateCanTakeAdverse(Frame& f, Hero& hero);
// Ends a forced move, then every adverse status effect.
void CancleAdverseEffect(Frame& f, Hero& hero);

bool IsTakingAdverseEffect(const Hero& hero);
bool IsCastingSkill(const Hero& hero);
FP GetCastingTime(const Hero& hero);

void AddCasting(Frame& f, Hero& hero, EntityRefSkill skillRef, const CastingEffectData& castingData);
// Per tick: advances the casting while one runs.
void Update(Frame& f, Hero& hero);
void CancleCasting(Frame& f, Hero& hero);
// A control effect's cut: a wind-up ends; a use-skill casting ends only when its skill allows it.
void CancleCastingPrepare(Frame& f, Hero& hero);

// Spawn and respawn: every status effect off, the casting cleared, sums at 0,
// effect flags off, permissions on. The stats' own flags are left to the stats.
void Init(Frame& f, Hero& hero);
inline void Reset(Frame& f, Hero& hero) { Init(f, hero); }

}  // namespace Lockstep::HeroAttrRules
