/*
 * Shows a simulated skill, and the pieces it leaves, as painted shapes on the ground and around
 * the caster. ActingWithEntity ties the view to a skill and to its caster's view, Sync copies the
 * moving parts from the frame, Draw paints from those copies, and DoDestroy undoes what was put on
 * the hero. `controller` must be set before ActingWithEntity, or the view stays unbound; while
 * `bound` is false, Sync, Draw and DoDestroy show and change nothing on screen. SkillLookOf picks
 * the shape for the type, and the current step picks its stage.
 */
#include "client/match/view/effects/skill_entity.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "client/match/flow/new_game_controller.h"
#include "client/match/view/effects/effect_painter.h"
#include "client/match/view/effects/match_effects.h"
#include "client/match/view/effects/new_effect_controller.h"
#include "client/match/view/effects/skin_materials.h"
#include "client/match/view/hero_models.h"
#include "client/match/view/player_entity.h"
#include "client/match/view/weapons/weapon_entity.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "sim/combat/skills/area/area_skill_kinds.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"

namespace Game {
namespace {

using Lockstep::SkillType;
using Lockstep::StepSkill;

// The simulation's plane becomes the ground: its Y turns into world Z, and the height is 0. The
// point (3, -2) becomes (3, 0, -2).
glm::vec3 Ground(Lockstep::FPVector2 p) { return {p.X.AsFloat(), 0.0f, p.Y.AsFloat()}; }
glm::vec4 Faded(glm::vec4 c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
float Pulse(float t, float speed) { return 0.5f + 0.5f * std::sin(t * speed); }

constexpr float kHeroHeight = 1.0f;       // the middle of a hero's body, where buffs and charges glow
constexpr float kAreaFillSeconds = 0.2f;  // an area fills in this quickly once the skill is active
constexpr float kNearCaster = 1.2f;       // a thrown orb this close is still in the caster's hand
constexpr float kSkinCoreShare = 0.45f;   // how far a skin's colour takes a skill's white-hot middle

}  // namespace

// Read by Draw, AreaCentre, Sync and DoDestroy alike. Moving a skill to another look therefore
// also changes where its end burst goes off and whether it hides along with an invisible caster.
SkillLookRow SkillLookOf(SkillType type) {
    using L = SkillLook;
    switch (type) {
        case SkillType::GRAPE_SHOT:
        case SkillType::SPREAD_SHOT:
        case SkillType::SUPER_ROCKET:
        case SkillType::BULLET_VOLLEY:
        case SkillType::MULTI_BIG_SHOT:
            return {L::GunCast, true, false};
        case SkillType::SUPER_FALLING_ROCKET:
        case SkillType::SUPER_TRIPEBOMB:
            return {L::TargetArea, true, false};
        case SkillType::SHIELD:
            return {L::Bubble};
        case SkillType::INVISIBLE:
            return {L::Veil};
        case SkillType::BEYOND_GOD:
            return {L::Aura};
        case SkillType::NEUTRON_SHIELD:
            return {L::WallShield, true, false};
        case SkillType::TIMER_BOMB:
            return {L::TargetArea, true, true};
        case SkillType::REAPER_SALIVA:
        case SkillType::HEALING_TURRET:
        case SkillType::ICE_BALL:
        case SkillType::SMOKE_BOMB:
            return {L::TargetArea, true, false};
        case SkillType::BLACK_HOLE:
            return {L::Vortex, true, true};
        case SkillType::DUAL_ARENA:
        case SkillType::SYMPHONY_OF_ROCK:
        case SkillType::EYE_OF_TEMPEST:
            return {L::CasterArea, true, false};
        case SkillType::LAZER_FAN:
            return {L::Spinner, true, false};
        case SkillType::LASER:
        case SkillType::DEADLY_BEAM:
        case SkillType::JUGEMENTSHOT:
        case SkillType::ROLLING_SHOT:
            return {L::Beam, true, false};
        case SkillType::FLAME_THROWER:
        case SkillType::UPPER_CUT:
            return {L::Fan, true, false};
        case SkillType::ANGRY_SHOT:
            return {L::Markers, true, false};
        case SkillType::GHOST_FADE:
        case SkillType::CRAZY_CHARGE:
        case SkillType::CLOSE_UP:
            return {L::Dash, true, false};
        case SkillType::METEOR_SLAM:
            return {L::Leap, true, true};
        case SkillType::ROCKET_HOOK:
            return {L::Rope, true, false};
        case SkillType::HAM_THROW:
            return {L::Orb, true, false};
        default:
            return {};
    }
}

// The bright middle colour of a skill, tinted by the caster's skin. Skin 0 and below leave the
// side's own core colour as it is.
glm::vec4 SkinCore(ShotSide side, int32_t skin, float alpha) {
    const glm::vec4 core = EffectPainter::Core(side, alpha);
    if (skin <= 0) return core;
    // The skin's clothes turn round the colour wheel from the hero's own; its skills' middles go the same way.
    const glm::vec4 tone = EffectPainter::Tone(side);
    // The colour shift works on bytes, so the tone is clamped before it is scaled; a channel above
    // 1 would not fit into its byte.
    const glm::u8vec4 shifted =
        HeroModels::SkinColour(glm::u8vec4(glm::round(glm::clamp(tone, 0.0f, 1.0f) * 255.0f)), skin);
    const glm::vec4 accent = glm::vec4(shifted) / 255.0f;
    // Goes 45 percent of the way to the accent: a core channel of 1.0 and an accent of 0.2 give
    // 0.64. The alpha is the core's, so the tint leaves the transparency alone.
    return {glm::mix(glm::vec3(core), glm::vec3(accent), kSkinCoreShare), core.a};
}

// Clears what an earlier skill left in this view, then fills it from the new one. `bound` turns
// true only after the skill, its data and the caster's view have all been found; an early return
// leaves a view that paints nothing.
void SkillEntity::ActingWithEntity(Lockstep::EntityRef ref, Lockstep::Frame& frame) {
    entityRef = ref;
    bound = false;
    age = stepAge = 0.0f;
    markerIndex = -1;
    markerTime = 0.0f;
    markerAngles_.clear();
    hidden = false;
    playerUseskill = {};
    skinID = 0;
    data_ = nullptr;
    // The reference may name another kind of entity, so its type is checked before its index and
    // version are read as a skill's.
    const Lockstep::Skill* skill =
        ref.Type() == Lockstep::EntityTypes::Skill ? frame.GetSkill({ref._index, ref._version}) : nullptr;
    if (!skill || !controller) return;
    data_ = frame.FindAsset(skill->Fields._SkillDataRef);
    if (!data_) return;
    skillType = data_->skillType;
    isFury = data_->IsFurrySkill;
    // `pos` stays at the place where the skill began, while `here` follows it in Sync. The dash
    // trail starts from `pos`.
    pos = here = Ground(skill->Transform2D.Position);
    target = Ground(skill->Fields.posFire);
    stepSkill = skill->Fields.stepSkill;
    // Data without a radius falls back on its range, so area looks still get a size.
    radius = data_->Radius.AsFloat() > 0 ? data_->Radius.AsFloat() : data_->Range.AsFloat();
    range = data_->Range.AsFloat();
    angleDegrees = data_->SkillAngle.AsFloat();
    // Both points lie on the ground, so this has no height. When they are within 0.05 of each
    // other, the direction between them means too little to take a yaw from; an aim along +X gives
    // 90 degrees.
    const glm::vec3 aim = target - pos;
    // The skill's own turn, as the views' convention reads a simulated rotation, when the aim is no help.
    yawDegrees = glm::length(aim) > 0.05f ? glm::degrees(std::atan2(aim.x, aim.z))
                                          : 90.0f - glm::degrees(-skill->Transform2D.Rotation.AsFloat());
    // Other kinds of skill data make the cast null and keep the empty marker list from the reset
    // above.
    if (const auto* arena = dynamic_cast<const Lockstep::DamageArenaSkillData*>(data_)) {
        std::vector<float> angles;
        for (Lockstep::FP a : arena->listArenaAngle) angles.push_back(a.AsFloat());
        SetMarkers(std::move(angles), arena->intervalEffectFromArenaToAnother.AsFloat());
        markerDistance_ = arena->distanceFromPlayer.AsFloat();
        markerRadius_ =
            arena->shapeConfig.CircleRadius.AsFloat() > 0 ? arena->shapeConfig.CircleRadius.AsFloat() : 1.0f;
    }

    auto found = controller->characterViewDictionary.find(Lockstep::EntityRef(skill->Fields.HeroRef));
    if (found == controller->characterViewDictionary.end() || !found->second) return;
    PlayerEntity& hero = *found->second;
    playerUseskill = found->second;
    skinID = hero.SkinID;
    // The local player is tested first, then its team; a hero that is neither counts as an enemy.
    bellong = hero.IsMainPlayer ? BellongTo::PLAYER : hero.isTeamWithMain ? BellongTo::ALLY : BellongTo::ENEMY;
    caster = hero.Owner().Position();
    // Set before the muzzle and skin changes below, since DoDestroy takes those back only for a
    // bound view.
    bound = true;
    if (isFury) MatchEffects::WeaponOf(hero).ShowMuzzleFury();
    // God mode lights the caster's skin for as long as the buff lives.
    if (skillType == SkillType::BEYOND_GOD) hero.ChangeSkinMaterial(&GodMaterial(), true);
}

// Where the skill's end burst goes off: at the aimed point, at the caster, or at the skill itself,
// depending on the look.
glm::vec3 SkillEntity::AreaCentre() const {
    switch (SkillLookOf(skillType).look) {
        case SkillLook::TargetArea:
        case SkillLook::Vortex:
        case SkillLook::Leap:
            return target;
        case SkillLook::CasterArea:
        case SkillLook::Spinner:
            return caster;
        default:
            return here;
    }
}

// Brings the copied state up to this frame. If the skill is no longer in the frame, the last state
// stays as it was until DoDestroy.
void SkillEntity::Sync(Lockstep::Frame* frame, float deltaTime) {
    if (!bound || !frame) return;
    const Lockstep::Skill* skill = frame->GetSkill({entityRef._index, entityRef._version});
    if (!skill) return;
    age += deltaTime;
    stepAge += deltaTime;
    // The time is added first and cleared here on a change, so the first frame of a new step has a
    // stepAge of 0. Draw measures the filling and the fading out from it.
    if (skill->Fields.stepSkill != stepSkill) {
        stepSkill = skill->Fields.stepSkill;
        stepAge = 0.0f;
    }
    here = Ground(skill->Transform2D.Position);
    // A leap or ball lands where the simulation last aims it.
    target = Ground(skill->Fields.posFire);
    // If the hero's view is gone, the last known position stays in use.
    if (playerUseskill) caster = playerUseskill->Owner().Position();
    // An invisible enemy's own effects would show where it hides; areas it left on the map still show.
    const Lockstep::Hero* hero = frame->GetHero(skill->Fields.HeroRef);
    const bool enemyHidden = bellong == BellongTo::ENEMY && hero && hero->HeroStats.IsInvisible;
    const SkillLook look = SkillLookOf(skillType).look;
    // Worked out anew each frame, so the effects return as soon as the enemy can be seen again.
    hidden = enemyHidden && look != SkillLook::TargetArea && look != SkillLook::Vortex;
    if (look == SkillLook::Markers) StepMarkers(deltaTime);
}

void SkillEntity::SetMarkers(std::vector<float> angles, float interval) {
    markerAngles_ = std::move(angles);
    // The floor keeps a zero or negative interval from moving the marker on at every update.
    markerInterval_ = std::max(0.05f, interval);
    markerIndex = -1;
    // With no time left, the next StepMarkers moves the index from -1 to 0 at once, and the first
    // marker shows without a wait.
    markerTime = 0.0f;
}

// One marker at a time, each for the interval, stepping through the angles and round again.
void SkillEntity::StepMarkers(float deltaTime) {
    // Also guards the remainder below, which must not divide by zero.
    if (markerAngles_.empty()) return;
    markerTime -= deltaTime;
    if (markerTime > 0.0f) return;
    // Starts a full interval and drops any overshoot, so a long frame moves on by one marker at
    // most and skips none.
    markerTime = markerInterval_;
    // With three angles the index runs 0, 1, 2 and then 0 again.
    markerIndex = (markerIndex + 1) % static_cast<int>(markerAngles_.size());
}

void SkillEntity::OnUpdate() {
    if (controller) Sync(controller->CurrentFrame(), static_cast<float>(GetTime().Delta()));
}

void SkillEntity::DoDestroy() {
    // Has to come before the fields are cleared below, because the place and side of the burst are
    // read from them. A hidden view makes no burst, which would give an invisible enemy away.
    if (bound && effects && SkillLookOf(skillType).endBurst && !hidden)
        effects->ActiveEffectInGame(NewEffectType::EXPLOSION_4A_EXPLORE, AreaCentre(), Side());
    // The counterpart of ShowMuzzleFury in ActingWithEntity, just as the next step takes off the
    // God mode skin put on there.
    if (bound && isFury && playerUseskill) MatchEffects::WeaponOf(*playerUseskill).HideMuzzleFury();
    if (bound && skillType == SkillType::BEYOND_GOD && playerUseskill)
        playerUseskill->ChangeDefaultSkinMaterial(&GodMaterial(), true);
    // With this cleared, a second call does nothing, and Draw stays empty until the view is bound
    // again.
    bound = false;
    playerUseskill = {};
    data_ = nullptr;
}

void SkillEntity::Draw(const EffectPainter& p) const {
    if (!bound || hidden) return;
    const SkillLookRow row = SkillLookOf(skillType);
    const ShotSide side = Side();
    const glm::vec4 tone = EffectPainter::Tone(side), core = SkinCore(side, skinID);
    // A skill that has not entered a step yet is shown like a booting one, with its warning or aim
    // line.
    const bool booting = stepSkill == StepSkill::BOOT_TIME || stepSkill == StepSkill::NONE;
    const bool active = stepSkill == StepSkill::ACTIVE_SKILL;
    // Runs from 0 to 1 in the first 0.2 seconds of the active step, so 0.1 seconds in it is 0.5.
    // In the other steps it is 0.
    const float fill = active ? std::min(1.0f, stepAge / kAreaFillSeconds) : 0.0f;
    // Counts only in the end step, where the skill fades out over 0.3 seconds: half is left after
    // 0.15. In the other steps it is 1.
    const float fade = stepSkill == StepSkill::END_SKILL ? std::max(0.0f, 1.0f - stepAge / 0.3f) : 1.0f;
    const glm::vec3 forward = GroundDirection(yawDegrees);
    const glm::vec3 body = caster + glm::vec3(0, kHeroHeight, 0);
    // The area first: a pulsing outline while the skill boots, so that the ones inside can step out.
    auto telegraph = [&](glm::vec3 at, float r) {
        p.Ring(at, r, Faded(core, 0.7f * fade));
        p.Ring(at, r, Faded(tone, (0.8f + 0.2f * Pulse(age, 12.0f)) * fade));
        p.Disc(at, r * 0.9f, Faded(tone, 0.22f * fade));
    };
    // The way a dash, throw or beam will go: a band along the aim with a mark where it ends.
    auto aimLine = [&](float length) {
        // No fade is applied here, as the line is used only while booting, when fade is 1.
        const glm::vec3 end = caster + forward * length;
        p.Path({caster, end}, 0.6f, Faded(tone, 0.45f + 0.25f * Pulse(age, 12.0f)));
        p.Path({caster, end}, 0.2f, Faded(core, 0.7f));
        p.Ring(end, 0.5f, Faded(tone, 0.9f));
    };
    auto filled = [&](glm::vec3 at, float r, float alpha) {
        p.Ring(at, r, Faded(core, 0.8f * fade));
        p.Ring(at, r, Faded(tone, fade));
        // The disc grows from half the radius to all of it as `fill` goes from 0 to 1. The alpha
        // is raised by 1.6 and capped: 0.35 becomes 0.56.
        p.Disc(at, r * (0.5f + 0.5f * fill), Faded(tone, std::min(1.0f, alpha * 1.6f) * fade));
    };

    switch (row.look) {
        case SkillLook::None:
            break;
        case SkillLook::GunCast:
            // The end step paints nothing for this look; the glow goes out with the active step.
            if (booting || active) {
                p.Glow(body, 1.3f + 0.3f * Pulse(age, 20.0f), Faded(core, 0.8f * fade));
                p.Ring(caster, isFury ? 1.1f : 0.8f, Faded(tone, 0.9f * fade));
            }
            if (booting) {
                // A skill with an angle shows the wedge it covers, one without shows a straight
                // line over its range.
                if (angleDegrees > 0)
                    p.Fan(caster, yawDegrees, angleDegrees, range, Faded(tone, 0.75f));
                else
                    aimLine(range);
            }
            break;
        case SkillLook::TargetArea:
            if (booting)
                telegraph(target, radius);
            else
                filled(target, radius, 0.35f + 0.1f * Pulse(age, 6.0f));
            break;
        case SkillLook::Vortex:
            if (booting) {
                telegraph(target, radius);
                break;
            }
            filled(target, radius, 0.3f);
            for (int i = 0; i < 3; ++i) {
                // Three arms 120 degrees apart turn at 240 degrees a second, a full turn in 1.5
                // seconds. The outer end of each is 50 degrees ahead of its bend, which makes the
                // swirl.
                const float a = age * 240.0f + 120.0f * static_cast<float>(i);
                p.Path(
                    {target, target + GroundDirection(a) * radius * 0.8f, target + GroundDirection(a + 50.0f) * radius},
                    0.2f, Faded(core, 0.7f * fade));
            }
            p.Glow(target + glm::vec3(0, 0.5f, 0), 0.8f, Faded(core, fade));
            break;
        case SkillLook::CasterArea:
            if (booting)
                telegraph(caster, radius);
            else
                filled(caster, radius, 0.25f + 0.1f * Pulse(age, 5.0f));
            break;
        case SkillLook::Spinner:
            if (booting) {
                telegraph(caster, radius);
                break;
            }
            p.Ring(caster, radius, Faded(tone, 0.6f * fade));
            for (int i = 0; i < 4; ++i) {
                // Four spokes at right angles, turning once every two seconds.
                const float a = age * 180.0f + 90.0f * static_cast<float>(i);
                p.Path({caster, caster + GroundDirection(a) * radius}, 0.3f, Faded(core, 0.9f * fade));
            }
            break;
        case SkillLook::Bubble:
            p.Glow(body, 2.2f, Faded(tone, 0.35f * fade));
            p.Ring(caster, 0.95f, Faded(tone, 0.9f * fade));
            p.Star(body + glm::vec3(0.45f, 0.3f, 0), 0.35f, Faded(core, Pulse(age, 8.0f) * fade));
            break;
        case SkillLook::Veil:
            // Only the caster's own side sees where it went.
            if (bellong == BellongTo::ENEMY) break;
            p.Ring(caster, 0.7f + 0.3f * Pulse(age, 4.0f), Faded(tone, 0.5f * fade));
            p.Glow(body, 1.4f, Faded(tone, 0.2f * fade));
            break;
        case SkillLook::Aura:
            p.Ring(caster, 1.1f, Faded(tone, 0.9f * fade));
            p.Disc(caster, 1.0f, Faded(core, 0.3f * fade));
            for (int i = 0; i < 6; ++i) {
                const float a = age * 90.0f + 60.0f * static_cast<float>(i);
                const glm::vec3 out = caster + GroundDirection(a) * 0.8f;
                // Adding the index to the time puts the six lights out of step, so they bob
                // between heights 0.4 and 1.0 one after another.
                p.Glow(out + glm::vec3(0, 0.4f + 0.6f * Pulse(age + static_cast<float>(i), 3.0f), 0), 0.35f,
                       Faded(core, fade));
            }
            break;
        case SkillLook::WallShield: {
            const glm::vec3 centre = caster + forward * std::min(range, 1.4f);
            std::vector<glm::vec3> arc;
            // Seven points 15 degrees apart run from 45 degrees left of the aim to 45 degrees
            // right, the same 90 degrees that the booting fan covers. The shield stands 1.4 from
            // the caster at most, however long the range.
            for (int i = -3; i <= 3; ++i)
                arc.push_back(caster +
                              GroundDirection(yawDegrees + 15.0f * static_cast<float>(i)) * std::min(range, 1.4f));
            p.Path(arc, booting ? 0.35f : 0.6f, Faded(booting ? tone : core, 0.9f * fade));
            if (booting) {
                p.Path(arc, 0.12f, Faded(core, 0.8f));
                p.Fan(caster, yawDegrees, 90.0f, std::min(range, 1.4f), Faded(tone, 0.4f));
            }
            if (!booting) p.Glow(centre + glm::vec3(0, 0.7f, 0), 1.6f, Faded(tone, 0.4f * fade));
            break;
        }
        case SkillLook::Beam: {
            const glm::vec3 from = caster;
            const glm::vec3 to = caster + forward * range;
            if (booting) {
                aimLine(range);
                break;
            }
            // Lifts the beam off the ground to the height of a shot; the aim line shown before it
            // lies flat.
            const glm::vec3 lift(0, 0.7f, 0);
            p.Path({from + lift, to + lift}, 0.7f, Faded(tone, 0.8f * fade), true, -age * 3.0f);
            p.Path({from + lift, to + lift}, 0.25f, Faded(core, fade), true, -age * 3.0f);
            p.Glow(to + lift, 0.9f, Faded(core, fade));
            break;
        }
        case SkillLook::Fan: {
            // Data with a narrow angle or none still gets a wedge wide enough to see.
            const float wedge = std::max(angleDegrees, 30.0f);
            if (booting) {
                p.Fan(caster, yawDegrees, wedge, range, Faded(tone, 0.75f));
                break;
            }
            // The side's colour over the whole reach, white-hot near the caster.
            p.Fan(caster, yawDegrees, wedge, range * (0.6f + 0.4f * fill), Faded(tone, fade));
            p.Fan(caster, yawDegrees, wedge * 0.6f, range * 0.45f, Faded(core, 0.7f * fade));
            break;
        }
        case SkillLook::Markers:
            // True until the first update has picked a marker, and for as long as the data names
            // no angles; the warning then lies straight ahead.
            if (markerIndex < 0 || markerAngles_.empty()) {
                telegraph(caster + forward * markerDistance_, markerRadius_);
                break;
            }
            {
                // The angles are relative to the skill's aim: with a yaw of 90, a marker angle of
                // 45 lies at 135 degrees. The caster's position is read each frame, so the markers
                // move along with it.
                const float a = markerAngles_[static_cast<std::size_t>(markerIndex)];
                const glm::vec3 at = caster + GroundDirection(yawDegrees + a) * markerDistance_;
                filled(at, markerRadius_, 0.35f);
            }
            break;
        case SkillLook::Dash: {
            const glm::vec3 end = booting ? caster + forward * range : caster;
            if (booting) {
                aimLine(glm::length(end - caster));
                break;
            }
            // The trail reaches from where the skill began to where the caster is now, so it
            // lengthens with the dash.
            p.Path({pos, caster}, 0.8f, Faded(tone, 0.8f * fade));
            p.Ring(caster, 0.8f, Faded(tone, 0.9f * fade));
            p.Glow(body, 1.5f, Faded(core, 0.7f * fade));
            // This one also leaves a glow at the starting point, at body height.
            if (skillType == SkillType::GHOST_FADE)
                p.Glow(pos + glm::vec3(0, kHeroHeight, 0), 1.2f, Faded(tone, 0.75f));
            break;
        }
        case SkillLook::Leap:
            // Where it lands shows the whole time it flies.
            telegraph(target, std::max(1.2f, radius * 0.4f));
            if (!booting) p.Glow(body, 1.0f, Faded(core, 0.6f * fade));
            break;
        case SkillLook::Rope: {
            const glm::vec3 lift(0, 0.7f, 0);
            if (booting) {
                aimLine(range);
                break;
            }
            // `here` is the skill's own moving position, so the rope stretches as the hook
            // travels.
            p.Path({caster + lift, here + lift}, 0.25f, Faded(core, fade), false);
            p.Glow(here + lift, 1.2f, Faded(tone, fade));
            p.Ring(here, 0.6f, Faded(tone, fade));
            break;
        }
        case SkillLook::Orb:
            if (booting) {
                aimLine(range);
                break;
            }
            // Tests the distance on each draw, so the orb appears once it is 1.2 away and goes
            // again if it comes closer than that.
            if (glm::length(here - caster) < kNearCaster) break;
            p.Star(here + glm::vec3(0, 0.8f, 0), 1.5f, Faded(core, fade), age * 720.0f);
            p.Glow(here + glm::vec3(0, 0.8f, 0), 1.7f, Faded(tone, fade));
            p.Ring(here, 0.7f, Faded(tone, 0.8f * fade));
            break;
    }
}

// Finds the side through the piece's skill and that skill's hero. It stays Enemy when any link is
// missing, so a piece of unknown origin is painted as a threat. The side is settled here and not
// looked at again.
void SkillPieceEntity::ActingWithEntity(Lockstep::EntityRef ref, Lockstep::Frame& frame) {
    entityRef = ref;
    age = 0.0f;
    side = ShotSide::Enemy;
    const Lockstep::SkillPiece* piece = frame.GetSkillPiece({ref._index, ref._version});
    const Lockstep::Skill* skill = piece ? frame.GetSkill(piece->Fields.SkillRef) : nullptr;
    if (!skill || !controller) return;
    auto found = controller->characterViewDictionary.find(Lockstep::EntityRef(skill->Fields.HeroRef));
    if (found != controller->characterViewDictionary.end() && found->second && found->second->isTeamWithMain)
        side = ShotSide::Ally;
}

// The age drives only the look; how long a piece stays is not decided here.
void SkillPieceEntity::OnUpdate() { age += static_cast<float>(GetTime().Delta()); }

void SkillPieceEntity::Draw(const EffectPainter& p) const {
    const glm::vec3 at = Owner().Position();
    // A piece lies along its object's own X axis, reaching 0.6 to either side of its position.
    const glm::vec3 along = Owner().Rotation() * glm::vec3(1, 0, 0);
    const glm::vec3 lift(0, 0.5f, 0);
    p.Path({at - along * 0.6f + lift, at + along * 0.6f + lift}, 0.35f, EffectPainter::Tone(side, 0.9f), true,
           age * 2.0f);
    p.Glow(at + lift, 0.7f, EffectPainter::Core(side, 0.5f + 0.3f * Pulse(age, 6.0f)));
}

}  // namespace Game
