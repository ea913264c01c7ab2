// The status-effect kinds. An effect asset holds no per-hero state: what it
// changes lives in the hero's attribute flags and stats, and the slot keeps the
// amount so that removal undoes exactly what was applied. Each kind acts on
// heroes only.
#pragma once

#include "platform/base/fields.h"
#include "sim/core/frame/assets/effect_data.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {

// The base behaviour: show the look on apply, hide it on removal when asked.
class BaseAttrEffect : public AttrEffect {
public:
    void ApplyEffectForPlayer(Frame& f, Entity& entity, FP amount, MyRobotFxType fxType) const override;
    void RemoveEffectForPlayer(Frame& f, Entity& entity, FP amount, MyRobotFxType fxType,
                               bool isNeedSendEventShowFX) const override;

    // The look, for a living hero; nothing for look 0.
    static void EventShowEffect(Frame& f, Hero& hero, MyRobotFxType fxType);
    static void EventHideEffect(Frame& f, Hero& hero, MyRobotFxType fxType);
};
BOOST_DESCRIBE_STRUCT(BaseAttrEffect, (AttrEffect), ())

class RightNowAttrEffect : public BaseAttrEffect {
public:
    RightNowAttrEffect() { group = AttrEffectGroup::RIGHT_NOW; }
};
BOOST_DESCRIBE_STRUCT(RightNowAttrEffect, (BaseAttrEffect), ())

// Damage of a skill goes through the damage path instead.
class DamagedEffect : public RightNowAttrEffect {
public:
    DamagedEffect() { type = AttrEffectType::EF_DAMAGED; }
    void ApplyEffectForPlayer(Frame&, Entity&, FP, MyRobotFxType) const override {}
};
BOOST_DESCRIBE_STRUCT(DamagedEffect, (RightNowAttrEffect), ())

class UpdateAttrEffect : public BaseAttrEffect {
public:
    int32_t otherId = 0;
    bool isNoLimit = false;
    Lockstep::StackType stackType = StackType::NONE;

    bool IsNoLimit() const override { return isNoLimit; }
    virtual bool Equals(const UpdateAttrEffect& other) const { return type == other.type && otherId == other.otherId; }
    using AttrEffect::Equals;
};
BOOST_DESCRIBE_STRUCT(UpdateAttrEffect, (BaseAttrEffect), (otherId, isNoLimit, stackType))

class RoutineAttrEffect : public UpdateAttrEffect {
public:
    static constexpr int32_t INTERVAL_EFFECT_CONST = 1;
    FP intervalEffect = FP::_1;

    bool IsRoutineEffect() const override { return true; }
    FP GetIntervalEffect() const override { return intervalEffect; }
};
BOOST_DESCRIBE_STRUCT(RoutineAttrEffect, (UpdateAttrEffect), (intervalEffect))

class BuffEffect : public UpdateAttrEffect {
public:
    BuffEffect() { group = AttrEffectGroup::BUFF; }
};
BOOST_DESCRIBE_STRUCT(BuffEffect, (UpdateAttrEffect), ())
class AdverseBuffEffect : public UpdateAttrEffect {
public:
    AdverseBuffEffect() { group = AttrEffectGroup::ADVERSE_BUFF; }
};
BOOST_DESCRIBE_STRUCT(AdverseBuffEffect, (UpdateAttrEffect), ())
class AdversePhysicalEffect : public UpdateAttrEffect {
public:
    AdversePhysicalEffect() { group = AttrEffectGroup::ADVERSE_PHYSICAL; }
};
BOOST_DESCRIBE_STRUCT(AdversePhysicalEffect, (UpdateAttrEffect), ())

#define LOCKSTEP_EFFECT_KIND(Name, Base)                                                                 \
    class Name : public Base {                                                                           \
    public:                                                                                              \
        Name();                                                                                          \
        void ApplyEffectForPlayer(Frame& f, Entity& entity, FP amount, MyRobotFxType fx) const override; \
        void RemoveEffectForPlayer(Frame& f, Entity& entity, FP amount, MyRobotFxType fx,                \
                                   bool isNeedSendEventShowFX) const override;                           \
    };                                                                                                   \
    BOOST_DESCRIBE_STRUCT(Name, (Base), ())

LOCKSTEP_EFFECT_KIND(ArmorUpEffect, BuffEffect)
LOCKSTEP_EFFECT_KIND(ArmorFixedEffect, BuffEffect)
LOCKSTEP_EFFECT_KIND(AttackSpeedUpEffect, BuffEffect)
LOCKSTEP_EFFECT_KIND(DamageUpEffect, BuffEffect)
LOCKSTEP_EFFECT_KIND(SpeedUpEffect, BuffEffect)
LOCKSTEP_EFFECT_KIND(CleanseEffect, BuffEffect)
LOCKSTEP_EFFECT_KIND(InvisibleEffect, BuffEffect)
LOCKSTEP_EFFECT_KIND(HealingUniqueEffect, BuffEffect)
LOCKSTEP_EFFECT_KIND(ArmorDownEffect, AdverseBuffEffect)
LOCKSTEP_EFFECT_KIND(SlowEffect, AdverseBuffEffect)
LOCKSTEP_EFFECT_KIND(ExhaustEffect, AdverseBuffEffect)
LOCKSTEP_EFFECT_KIND(BlindEffect, AdverseBuffEffect)
LOCKSTEP_EFFECT_KIND(UsingSkillExclusivelyEffect, AdverseBuffEffect)
LOCKSTEP_EFFECT_KIND(StunEffect, AdversePhysicalEffect)
LOCKSTEP_EFFECT_KIND(FreezeEffect, AdversePhysicalEffect)
LOCKSTEP_EFFECT_KIND(BleedSkillEffect, RoutineAttrEffect)
#undef LOCKSTEP_EFFECT_KIND

// The headquarters heal: each interval a share of the maximum health.
class AutoHealHQEffect : public RoutineAttrEffect {
public:
    AutoHealHQEffect();
    void ApplyEffectForPlayer(Frame& f, Entity& entity, FP amount, MyRobotFxType fx) const override;
};
BOOST_DESCRIBE_STRUCT(AutoHealHQEffect, (RoutineAttrEffect), ())

// The headquarters' bleeding look; the base zone does the damage.
class BleedHQEffect : public RoutineAttrEffect {
public:
    BleedHQEffect();
};
BOOST_DESCRIBE_STRUCT(BleedHQEffect, (RoutineAttrEffect), ())

}  // namespace Lockstep
