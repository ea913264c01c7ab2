// Skills whose effect lasts a while after the cast and is carried by the skill
// entity: a cycle of damage areas around the caster, a walled square that
// pulses its effects and heals the caster for enemies that die, a shield in
// front of the caster that lets only part of incoming damage through, and the
// self-buffs. Whatever ends them, DeactiveSkill undoes what they did.
#pragma once

#include <vector>

#include "platform/base/fields.h"
#include "platform/lockstep/physics/physics_hit.h"
#include "sim/core/frame/assets/shape_config.h"
#include "sim/core/frame/assets/skill_data.h"

namespace Lockstep {

// One area every intervalEffectFromArenaToAnother seconds, at the angles of
// listArenaAngle in turn around the caster's facing. As the weapon's trigger
// it hurts with the weapon's damage and ends the trigger when it ends.
class DamageArenaSkillData : public ByTimeSkillData {
public:
    DynamicShapeConfig shapeConfig;
    FP distanceFromPlayer;
    std::vector<FP> listArenaAngle;  // degrees from the caster's facing
    FP intervalEffectFromArenaToAnother;

    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    void ActiveSkillInUsingState(Frame& f, Hero* hero, Skill& skill) const override;
    void UpdateSkillByTime(Frame& f, Skill& skill, Hero* hero) const override;
    void DeactiveSkill(Frame& f, Skill* skill) const override;
    void DeactiveSkillByEffect(Frame& f, Skill* skill) const override;
    FP PercentBonusDamage(Frame& f, const Hero& agent, FP distance, bool withDistance) const override;

    void ApplyEffectFromArena(Frame& f, Skill& skill, Hero& caster) const;
    void DoApplyEffect(Frame& f, const HitBuffer& hits, Skill& skill, Hero& caster) const;
};
BOOST_DESCRIBE_STRUCT(DamageArenaSkillData, (ByTimeSkillData),
                      (shapeConfig, distanceFromPlayer, listArenaAngle, intervalEffectFromArenaToAnother))

// Walls around a square kept inside the map; every TimeUpdateArenaEffect the
// enemies inside receive the effects, and each of them that dies before the
// next pulse heals the caster by HP_PerCentRestore of its maximum health.
class DualAreaSkillData : public ByTimeSkillData {
public:
    FP halfSquare;
    AssetLink<SkillPieceData> pieceData;
    DynamicShapeConfig arenaPolygonShape;
    FP TimeUpdateArenaEffect;
    std::vector<FP> angleSkillPiece;  // degrees, one wall each
    FP HP_PerCentRestore;

    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    void ActiveSkillInUsingState(Frame& f, Hero* hero, Skill& skill) const override;
    void UpdateSkillByTime(Frame& f, Skill& skill, Hero* hero) const override;
    void DeactiveSkill(Frame& f, Skill* skill) const override;
    void RemoveDangerousZone(Frame& f, Hero& caster, Skill& skill) const override;
    FP GetImpactRadius() const override { return halfSquare; }

    void CreatePiece(Frame& f, Skill& skill, FPVector2 position, FP rotate) const;
};
BOOST_DESCRIBE_STRUCT(DualAreaSkillData, (ByTimeSkillData),
                      (halfSquare, pieceData, arenaPolygonShape, TimeUpdateArenaEffect, angleSkillPiece,
                       HP_PerCentRestore))

// A trigger body on the shield layer that follows the caster in the cast
// direction; enemy bullets that touch it hurt the caster by DeductDamage.
// The cast pushes enemies between the caster and the shield out beyond it.
class NeutronShieldSkillData : public ByTimeSkillData {
public:
    DynamicShapeConfig neutronShieldCollider;
    FP armorFixed;  // at level 1
    DynamicShapeConfig knockBackShape;
    FP centerDamageEditValue;
    FP knockBackSpeed;
    FP plusRange;

    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    void UpdateSkillByTime(Frame& f, Skill& skill, Hero* hero) const override;
    void DeactiveSkill(Frame& f, Skill* skill) const override;
    FP DeductDamage(const Skill& skill, FP damage) const override;

    void EffectKnockBackEnemy(Frame& f, Hero& caster, Skill& skill) const;
};
BOOST_DESCRIBE_STRUCT(NeutronShieldSkillData, (ByTimeSkillData),
                      (neutronShieldCollider, armorFixed, knockBackShape, centerDamageEditValue, knockBackSpeed,
                       plusRange))

// A view entity beside the caster while its effects on the caster run.
class BeyondGodBuffSkillData : public ByTimeSkillData {
public:
    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
};
BOOST_DESCRIBE_STRUCT(BeyondGodBuffSkillData, (ByTimeSkillData), ())

// Effects on the caster; the entity marks their time and ends with the caster's death.
class BuffSkillData : public NoTimeSkillData {
public:
    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    void UpdateSkill(Frame& f, Skill& skill, Hero* hero) const override;
};
BOOST_DESCRIBE_STRUCT(BuffSkillData, (NoTimeSkillData), ())

}  // namespace Lockstep
