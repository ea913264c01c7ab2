// Status effects and casting restrictions: the record a skill, item or mode
// gives (AttrEffectData), and the bases of the effect kinds with their
// overridable operations. The kinds themselves belong to the combat rules.
#pragma once

#include "platform/base/fields.h"
#include "platform/lockstep/math/fixed_point.h"
#include "sim/core/frame/assets/data_asset.h"
#include "sim/core/frame/enums/combat_enums.h"

namespace Lockstep {

class Frame;
struct Entity;
struct Hero;
class AttrEffect;

struct AttrEffectData {
    AttrEffectType type = AttrEffectType::NONE;
    MyRobotFxType fxType = MyRobotFxType::NONE;
    Lockstep::StackType stackType = StackType::NONE;
    FP expireTime;
    FP amount;
    EffectUpgradeType upgradeType = EffectUpgradeType::NONE;
    bool isDamaged = false;

    // The game mode's effect asset of this type (none for type 0).
    const AttrEffect* ParseToEffect(Frame& frame) const;
};
BOOST_DESCRIBE_STRUCT(AttrEffectData, (), (type, fxType, stackType, expireTime, amount, upgradeType, isDamaged))

class AttrEffect : public DataAsset {
public:
    AttrEffectType type = AttrEffectType::NONE;
    AttrEffectGroup group = AttrEffectGroup::NONE;

    virtual bool Equals(const AttrEffect& other) const { return type == other.type; }
    virtual void ApplyEffectForPlayer(Frame& frame, Entity& entity, FP amount, MyRobotFxType fxType) const = 0;
    virtual void RemoveEffectForPlayer(Frame& frame, Entity& entity, FP amount, MyRobotFxType fxType,
                                       bool isNeedSendEventShowFX) const = 0;
    virtual bool IsRoutineEffect() const { return false; }
    virtual FP GetIntervalEffect() const { return FP::_0; }
    virtual bool IsNoLimit() const { return false; }
};
BOOST_DESCRIBE_STRUCT(AttrEffect, (), (type, group))

// What a skill's wind-up looks like (the skill data holds one).
struct CastingEffectData {
    AttrCastingEffectType type = AttrCastingEffectType::NONE;
    FP expireTime;
    TypeCasting typeCasting = TypeCasting::CASTING_PREPARE;
    FP castingDelay;
    bool isStatic = false;
};
BOOST_DESCRIBE_STRUCT(CastingEffectData, (), (type, expireTime, typeCasting, castingDelay, isStatic))

// The base of the casting kinds. Assets never change during a match (frames
// are predicted and rolled back over them), so a casting takes its phase rule
// from the skill's CastingEffectData rather than writing it into the asset.
class AttrCastingEffect : public DataAsset {
public:
    TypeCasting type = TypeCasting::CASTING_PREPARE;
    AttrCastingEffectType casting_Type = AttrCastingEffectType::NONE;
    bool isEffectBlockUseSkill = false;

    virtual bool Equals(const AttrCastingEffect& other) const { return type == other.type; }
    virtual void ApplyEffectForPlayer(Frame&, Hero&) const {}
    virtual void RemoveEffectForPlayer(Frame&, Hero&) const {}
};
BOOST_DESCRIBE_STRUCT(AttrCastingEffect, (), (type, casting_Type, isEffectBlockUseSkill))

}  // namespace Lockstep
