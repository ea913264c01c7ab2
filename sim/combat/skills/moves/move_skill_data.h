// The move skills: kinds whose effect is a straight movement, of the caster
// (dashes, charges, leaps) or of a thrown thing (hooks, weights, grapples).
// MoveSkillData sets the path up from the caster's facing, cuts it at the
// first wall or blocking object, walks it a tick at a time and ends it.
// Whatever a kind holds on its caster (special move, immunity, a trigger or
// disabled body, no movement) is released whenever the skill ends: at its own
// end, on the caster's death, on a cancel by an effect.
#pragma once

#include "platform/base/fields.h"
#include "sim/combat/hero/force_move_rules.h"
#include "sim/core/frame/assets/shape_config.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/entities/entities.h"

namespace Lockstep {

struct PhysicsHit;

// What a move skill holds on its caster at one moment.
struct CasterHolds {
    bool specialMove = false;
    bool immunity = false;
    bool triggerBody = false;
    bool disabledBody = false;
    bool noMove = false;
};

class MoveSkillData : public NoTimeSkillData {
public:
    bool IsImmunity = false;  // the end of the move takes the caster's immunity away
    Lockstep::MoveInfo moveInfo;
    DynamicShapeConfig colliderWeapon;  // circle radius or box of the kinds' hit tests

    void ActiveSkill(Frame& f, Hero* caster, Skill& skill) const override;
    void UpdateSkill(Frame& f, Skill& skill, Hero* caster) const override;
    // Releases what the kind still holds on the caster, then destroys the skill.
    void DeactiveSkill(Frame& f, Skill* skill) const override;

    virtual void SetUpMovePath(Frame& f, Hero& caster, Skill& skill, bool isSkipObstacle) const;
    // One tick of the walk from posFire along the path.
    virtual void UpdateMove(Frame& f, Skill& skill, Hero* caster) const;
    // The skill entity and the caster together.
    virtual void UpdatePlayerAndSkillPosition(Hero& caster, Skill& skill, FPVector2 position) const;
    virtual void OnFishishSplash(Frame& f, Hero* caster, Skill& skill, bool isDeActiveSkill) const;
    // Walls, water and obstacles; the own base zone too while the caster holds the super star.
    virtual int32_t GetLayerMove(const Hero& caster) const;

    // The end of a straight move from startPos, stopped one hero radius short
    // of the nearest thing on the mask that blocks it: a wall, a standing
    // obstacle (unless isSkipObstacle), the caster's own base zone, a skill
    // piece. Water, heroes, items and what lies behind the start block nothing.
    static FPVector2 GetEndPos(Frame& f, FPVector2 startPos, FPVector2 dirToMove, FP distance, int32_t layerCheck,
                               const Hero& caster, bool isSkipObstacle);

protected:
    // What this kind holds on its caster in the skill's present phase.
    virtual CasterHolds HeldOnCaster(const Skill& skill) const;
    void ReleaseCaster(Frame& f, Skill& skill) const;
};
BOOST_DESCRIBE_STRUCT(MoveSkillData, (NoTimeSkillData), (IsImmunity, moveInfo, colliderWeapon))

// The hit tests the move kinds share.
namespace MoveHits {

// The entity a hit stands for: a body's owner; for a static collider, a box
// item of the table. An environment object met this way is broken when asked
// and never a target; static colliders with no live entity give null.
Entity* TargetOfHit(Frame& f, const PhysicsHit& hit, bool breakEnvironment);
// The registered entity of a static collider while it stands, else null.
Entity* StaticEntityOf(Frame& f, const PhysicsHit& hit);
Hero* AsHero(Entity& entity);
bool IsEnemyHero(Frame& f, const Hero& caster, const Hero& other);
// The hero's own body circle, 0 without a body.
FP BodyRadiusOf(Entity& entity);
int32_t LayerBit(std::string_view name);
// Walls only, and the own base zone while the caster holds the super star.
int32_t WallLayerMove(const Hero& caster);

}  // namespace MoveHits

// The phase of a phased kind as the number the kinds count in.
inline int32_t StepOf(const Skill& skill) { return static_cast<int32_t>(skill.Fields.stepSkill); }
inline void SetStep(Skill& skill, int32_t step) { skill.Fields.stepSkill = static_cast<StepSkill>(step); }

}  // namespace Lockstep
