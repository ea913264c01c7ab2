// A hero's casting: the restriction a skill puts on its caster while it winds
// up (ExpireTime) and for a delay after it fires (DelayTime). The casting kinds
// are shared assets; everything that differs between heroes, the phase rule
// included, lives in the hero's casting controller, so rollback restores it.
#pragma once

#include "platform/base/fields.h"
#include "sim/core/frame/assets/effect_data.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {

class CastingEffect : public AttrCastingEffect {};
BOOST_DESCRIBE_STRUCT(CastingEffect, (AttrCastingEffect), ())

// No moving, firing or other skills.
class CastingNormalEffect : public CastingEffect {
public:
    void ApplyEffectForPlayer(Frame& f, Hero& hero) const override;
    void RemoveEffectForPlayer(Frame& f, Hero& hero) const override;
};
BOOST_DESCRIBE_STRUCT(CastingNormalEffect, (CastingEffect), ())
// No moving (turning allowed), firing or other skills.
class CastingFixedMove : public CastingEffect {
public:
    void ApplyEffectForPlayer(Frame& f, Hero& hero) const override;
    void RemoveEffectForPlayer(Frame& f, Hero& hero) const override;
};
BOOST_DESCRIBE_STRUCT(CastingFixedMove, (CastingEffect), ())
// Facing fixed, no firing or other skills.
class CastingFixedRotate : public CastingEffect {
public:
    void ApplyEffectForPlayer(Frame& f, Hero& hero) const override;
    void RemoveEffectForPlayer(Frame& f, Hero& hero) const override;
};
BOOST_DESCRIBE_STRUCT(CastingFixedRotate, (CastingEffect), ())
// The skill moves the hero; no firing or other skills.
class CastingMoveEffect : public CastingEffect {
public:
    void ApplyEffectForPlayer(Frame& f, Hero& hero) const override;
    void RemoveEffectForPlayer(Frame& f, Hero& hero) const override;
};
BOOST_DESCRIBE_STRUCT(CastingMoveEffect, (CastingEffect), ())
// No firing or other skills.
class CastingExclusivelyEffect : public CastingEffect {
public:
    void ApplyEffectForPlayer(Frame& f, Hero& hero) const override;
    void RemoveEffectForPlayer(Frame& f, Hero& hero) const override;
};
BOOST_DESCRIBE_STRUCT(CastingExclusivelyEffect, (CastingEffect), ())

namespace CastingEffects {

// Refused, with a log line, while another casting runs.
void AddCasting(Frame& f, Hero& hero, EntityRefSkill skillRef, const CastingEffectData& data);
void Active(Frame& f, Hero& hero, const AttrCastingEffect& casting);
void Update(Frame& f, Hero& hero);
// Ends the restriction only.
void DeActiveCastingOnly(Frame& f, Hero& hero);
// Ends the casting; a skill that has not fired yet is cancelled.
void DeActive(Frame& f, Hero& hero);
// As DeActive, but only for a skill whose data lets control effects end it.
void DeActiveByControllEffect(Frame& f, Hero& hero);
// Spawn and respawn: forgets the casting without calling its remove.
void Reset(Frame& f, Hero& hero);

}  // namespace CastingEffects

}  // namespace Lockstep
