#pragma once
// The view of a simulated skill: the root of the pooled view every skill entity's template names. Bound once
// per use to the new skill entity and to its caster's hero view, it reads its skill each rendered frame
// (phase, where it stands, where it was aimed) and draws the skill's look in the caster's side colours:
// an area skill shows its area first (while it boots), then its effect; beams, fans, dashes and buffs
// follow the skill or its caster. Over the look each skill draws its own signature, its row of SkillFxRows
// (skill_fx.h): a glyph after its icon and a motion of its own. A view whose
// entity is gone from the predicted frame keeps still; the release at its entity's end clears it.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "client/match/view/bullets/bullet_spawn_controller.h"
#include "client/match/view/effects/skills/skill_fx.h"
#include "client/match/view/hero/hero_view_parts.h"
#include "client/match/view/player_entity.h"
#include "client/match/view/shot_effect.h"
#include "client/match/view/view_motion_path.h"
#include "platform/engine/core/signal.h"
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

// The hot middle of a skill's effects: the side's white-hot core, shifted towards the colour its template gives
// (a fury dressed for the caster's skin), while the outer glow keeps the side's colour.
glm::vec4 SkinCore(ShotSide side, const SkillEffectTemplate* look, float alpha = 1.0f);

// A skill's view posed with no simulation behind it, for contact sheets and tests: the caster at `caster`
// aiming along `yawDegrees`, the skill `stepAge` seconds into `step` and `age` seconds since its cast.
struct SkillStill {
    Lockstep::SkillType type = Lockstep::SkillType::NONE;
    BellongTo side = BellongTo::PLAYER;
    Lockstep::StepSkill step = Lockstep::StepSkill::ACTIVE_SKILL;
    float stepAge = 0.3f, age = 0.5f;
    glm::vec3 caster{0.0f};
    float yawDegrees = 45.0f, range = 4.5f, radius = 1.8f, angleDegrees = 45.0f;
    // An arena's blasts: their angles off the aim, how far out and how big.
    std::vector<float> markerAngles{-25.0f, 0.0f, 25.0f};
    float markerDistance = 2.2f, markerRadius = 1.3f;
    bool struck = true;  // it has just struck someone in its area
};

// Bound, the view is one of its caster's skills in use (PlayerEntity::AddSkillUsing) until its entity ends: the
// caster reports the hits the skill deals to it, and holds its forced-move display still under a meteor slam.
class SkillEntity : public Engine::Component, public HeroSkillView {
public:
    ~SkillEntity() override;
    // Set in the template.
    NewGameController* controller = nullptr;
    NewEffectController* effects = nullptr;
    const SkillAssetBundleLoader* looks = nullptr;

    Lockstep::EntityRef entityRef{};
    Lockstep::SkillType skillType = Lockstep::SkillType::NONE;
    Engine::Ref<PlayerEntity> playerUseskill;
    BellongTo bellong = BellongTo::ENEMY;
    bool isFury = false;
    bool bound = false;
    int32_t skinID = 0;                             // the caster's skin
    const SkillEffectTemplate* skinLook = nullptr;  // its template for the caster's side and skin, once bound

    // What the view read of its skill this frame, in view coordinates.
    Lockstep::StepSkill stepSkill = Lockstep::StepSkill::NONE;
    glm::vec3 pos{0.0f};            // the skill's point at binding
    glm::vec3 target{0.0f};         // where it was aimed
    glm::vec3 here{0.0f};           // where the skill stands now
    glm::vec3 caster{0.0f};         // where its caster stands now
    float yawDegrees = 0.0f;        // the aim, as a ground direction
    float casterYawDegrees = 0.0f;  // where the caster faces now (an arena's blasts turn with it)
    float radius = 1.0f, range = 1.0f, angleDegrees = 0.0f;
    float activeSeconds = 1.5f;  // how long the skill acts once active (a fuse closes over it)
    float age = 0.0f;            // seconds since binding
    float stepAge = 0.0f;        // seconds in the current phase
    bool hidden = false;         // an invisible enemy's effects would give it away
    // The hero the skill last struck, and how long ago (a storm's bolt comes down on it).
    glm::vec3 struckAt{0.0f};
    float struckAge = -1.0f;
    int markerIndex = -1;  // the marker shown (Markers)
    float markerTime = 0.0f;

    // Binds to the skill entity `ref` of `frame`; no caster view leaves the view unbound and unseen.
    void ActingWithEntity(Lockstep::EntityRef ref, Lockstep::Frame& frame);
    // Reads the skill from `frame`; without it (gone, or no frame) nothing moves.
    void Sync(Lockstep::Frame* frame, float deltaTime);
    // The skill entity is gone: an end burst where one belongs, then the view is clear for its next use.
    void DoDestroy();
    void Draw(const EffectPainter& painter) const;
    // Shows `still` instead of a simulated skill; the view is bound to nothing.
    void ShowStill(const SkillStill& still);

    // As one of the caster's skills in use.
    Lockstep::SkillType Type() const override { return skillType; }
    bool IsProtecting() const override { return false; }
    // The view follows its skill in its own update; a slam's leap steps here, with its caster.
    void OnSkillUpdate() override;
    void OnDealDamage(PlayerEntity& hit) override;
    // Each frame reads whether its caster hides; nothing waits for the word.
    void SetInvisibleWithPlayer(bool) override {}

    ShotSide Side() const { return bellong == BellongTo::ENEMY ? ShotSide::Enemy : ShotSide::Ally; }
    glm::vec3 AreaCentre() const;
    float AreaRadius() const;
    // The markers of an arena skill: one at a time, `interval` seconds each, through the angles in turn,
    // `distance` from the caster, each of `markerRadius`. An angle turns from the caster's facing the way the
    // simulation turns its blasts from it, so each marker stands where its blast lands.
    void SetMarkers(std::vector<float> angles, float interval, float distance = 0.0f, float markerRadius = 1.0f);
    glm::vec3 MarkerPoint() const;
    void StepMarkers(float deltaTime);

protected:
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    // Leaves the caster's skills in use, if it is among them.
    void Unregister();
    // The local player turned the ghost fade back: its return is heard.
    void PlaySoundReturn();
    // The skill's own glyph and motion over its look.
    void DrawSignature(const EffectPainter& painter, float alpha) const;

    // Lifts the caster's model over a slam's leap and sets it down on landing.
    void StepLeap(float deltaTime);

    const Lockstep::SkillData* data_ = nullptr;
    Engine::Ref<PlayerEntity> registeredWith_;
    MeteorSlamMovePath leap_;
    bool leaping_ = false;
    Engine::Connection ghostReturn_;  // the local hero's ghost fade hears its return, from start to end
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
