#pragma once
// The view of a simulated skill: the root of the pooled view every skill entity's template names. Bound once
// per use to the new skill entity and to its caster's hero view, it reads its skill each rendered frame
// (phase, where it stands, where it was aimed) and draws the skill's look in the caster's side colours:
// an area skill shows its area first (while it boots), then its effect; beams, fans, dashes and buffs
// follow the skill or its caster. The look of each skill type is one row of SkillLookOf. A view whose
// entity is gone from the predicted frame keeps still; the release at its entity's end clears it.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "client/match/view/bullets/bullet_spawn_controller.h"
#include "client/match/view/player_entity.h"
#include "client/match/view/shot_effect.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"
#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/records/entity_ref.h"

namespace Lockstep {
class Frame;
class SkillData;
}  // namespace Lockstep

namespace Game {

class EffectPainter;
class NewEffectController;
class NewGameController;

enum class SkillLook : uint8_t {
    None,
    GunCast,     // a charge at the caster; the fan or target area of the shots first
    Bubble,      // a shell around the caster
    Veil,        // the caster fades out: rings only its own side sees
    Aura,        // a bright crown of rays around the caster
    WallShield,  // an arc wall in front of the caster
    TargetArea,  // a circle at the aimed point, filled once active, a burst at the end
    CasterArea,  // a circle around the caster
    Vortex,      // a swirling circle at the aimed point
    Beam,        // a line from the caster along the aim, thin while booting, wide once active
    Fan,         // a wedge in front of the caster
    Markers,     // circles that step from angle to angle in front of the caster
    Spinner,     // rays turning around the caster
    Dash,        // a streak behind the caster along its run
    Leap,        // the landing circle first, a blast on landing
    Rope,        // a line from the caster to the flying hook
    Orb,         // a spinning ball where the skill is, hidden near the caster
};

struct SkillLookRow {
    SkillLook look = SkillLook::None;
    bool areaFirst = false;  // the area shows while the skill boots
    bool endBurst = false;   // a blast where the area was when the skill ends
};
SkillLookRow SkillLookOf(Lockstep::SkillType type);
// The hot middle of a skill's effects, in the caster's skin: the side's white-hot core, shifted towards the
// skin's own clothes colour for any skin but the first, while the outer glow keeps the side's colour.
glm::vec4 SkinCore(ShotSide side, int32_t skin, float alpha = 1.0f);

class SkillEntity : public Engine::Component {
public:
    // Set in the template.
    NewGameController* controller = nullptr;
    NewEffectController* effects = nullptr;

    Lockstep::EntityRef entityRef{};
    Lockstep::SkillType skillType = Lockstep::SkillType::NONE;
    Engine::Ref<PlayerEntity> playerUseskill;
    BellongTo bellong = BellongTo::ENEMY;
    bool isFury = false;
    bool bound = false;
    int32_t skinID = 0;  // the caster's skin, which colours the effects' middle

    // What the view read of its skill this frame, in view coordinates.
    Lockstep::StepSkill stepSkill = Lockstep::StepSkill::NONE;
    glm::vec3 pos{0.0f};      // the skill's point at binding
    glm::vec3 target{0.0f};   // where it was aimed
    glm::vec3 here{0.0f};     // where the skill stands now
    glm::vec3 caster{0.0f};   // where its caster stands now
    float yawDegrees = 0.0f;  // the aim, as a ground direction
    float radius = 1.0f, range = 1.0f, angleDegrees = 0.0f;
    float age = 0.0f;      // seconds since binding
    float stepAge = 0.0f;  // seconds in the current phase
    bool hidden = false;   // an invisible enemy's effects would give it away
    int markerIndex = -1;  // the marker shown (Markers)
    float markerTime = 0.0f;

    // Binds to the skill entity `ref` of `frame`; no caster view leaves the view unbound and unseen.
    void ActingWithEntity(Lockstep::EntityRef ref, Lockstep::Frame& frame);
    // Reads the skill from `frame`; without it (gone, or no frame) nothing moves.
    void Sync(Lockstep::Frame* frame, float deltaTime);
    // The skill entity is gone: an end burst where one belongs, then the view is clear for its next use.
    void DoDestroy();
    void Draw(const EffectPainter& painter) const;

    ShotSide Side() const { return bellong == BellongTo::ENEMY ? ShotSide::Enemy : ShotSide::Ally; }
    glm::vec3 AreaCentre() const;
    const std::vector<float>& MarkerAngles() const { return markerAngles_; }
    // The markers of an arena skill: one at a time, `interval` seconds each, through the angles in turn.
    void SetMarkers(std::vector<float> angles, float interval);
    void StepMarkers(float deltaTime);

protected:
    void OnUpdate() override;

private:
    const Lockstep::SkillData* data_ = nullptr;
    std::vector<float> markerAngles_;
    float markerDistance_ = 0.0f, markerInterval_ = 0.5f, markerRadius_ = 1.0f;
};

// The view of a piece a skill leaves on the map (a wall of an arena): a short glowing bar where it stands.
class SkillPieceEntity : public Engine::Component {
public:
    NewGameController* controller = nullptr;
    Lockstep::EntityRef entityRef{};
    ShotSide side = ShotSide::Enemy;
    float age = 0.0f;

    void ActingWithEntity(Lockstep::EntityRef ref, Lockstep::Frame& frame);
    void Draw(const EffectPainter& painter) const;

protected:
    void OnUpdate() override;
};

}  // namespace Game
