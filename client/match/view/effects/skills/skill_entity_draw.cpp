// How a skill's view looks: its area, its casting and the mark of its own that every skill shows over it.
#include "client/match/view/effects/skills/skill_entity.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "client/match/view/effects/effect_painter.h"
#include "client/match/view/effects/skin_materials.h"
#include "platform/engine/scene/object.h"
#include "sim/core/frame/assets/skill_data.h"

namespace Game {
namespace {

using Lockstep::SkillType;
using Lockstep::StepSkill;

// Scales the alpha a colour already has instead of replacing it, so factors multiply: a tone with
// alpha 0.8 faded by 0.5 comes out at 0.4. Nothing is clamped here, so a factor above 1 passes
// straight through.
glm::vec4 Faded(glm::vec4 c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
// Swings between 0 and 1, starting at 0.5 when `t` is 0. `speed` is in radians per unit of `t`,
// not cycles: a speed of 12 gives a full swing about every 0.52 units.
float Pulse(float t, float speed) { return 0.5f + 0.5f * std::sin(t * speed); }

constexpr float kHeroHeight = 1.0f;       // the middle of a hero's body, where buffs and charges glow
constexpr float kAreaFillSeconds = 0.2f;  // an area fills in this quickly once the skill is active
constexpr float kMuzzleSeconds = 0.6f;    // a gun skill's muzzle blast dies down over this
constexpr float kNearCaster = 1.2f;       // a thrown orb this close is still in the caster's hand
constexpr float kStrikeSeconds = 0.4f;    // a storm's bolt shows this long on the one it struck

// Each gun skill's own blast as its shots go (`t` from 0 to 1 over the muzzle's moment), so that no two read
// alike at match size: grapes thrown in a bunch, a volley of tracers one after another, a wide fan of short
// streaks, heavy shells' shock rings, a rocket's back-blast.
void DrawGunMuzzle(const EffectPainter& p, SkillType type, glm::vec3 caster, float yawDegrees, float t, float flash,
                   glm::vec4 tone, glm::vec4 core) {
    // `across` is the aim turned by 90 degrees on the ground, so offsets along it are sideways
    // whichever way the caster faces.
    const glm::vec3 forward = GroundDirection(yawDegrees), across = GroundDirection(yawDegrees + 90.0f);
    const glm::vec3 lift(0, 0.7f, 0);
    // Draw works out the same point for its burst and star (1.1 ahead of the caster, 0.7 up). Move
    // the two together, or the blast comes apart from its flash.
    const glm::vec3 muzzle = caster + forward * 1.1f + lift;
    switch (type) {
        case SkillType::GRAPE_SHOT:
            // A bunch of fat globes thrown out, drifting apart as they go.
            for (int i = 0; i < 5; ++i) {
                // Gives -0.56 to 0.56 for the five globes. The factor on the next line widens it
                // with time: the outermost globe is about 0.22 off the aim at `t` 0 and 1.12 off
                // it at `t` 1.
                const float spread = static_cast<float>(i - 2) * 0.28f;
                const glm::vec3 at = muzzle + forward * (2.2f * t) + across * (spread * (0.4f + 1.6f * t));
                p.Glow(at, 0.8f, Faded(tone, flash));
                p.Glow(at, 0.4f, Faded(core, flash));
            }
            break;
        case SkillType::BULLET_VOLLEY:
            // Tracers leaving in turn from left and right, each its own bright streak.
            for (int i = 0; i < 5; ++i) {
                // Each tracer's own progress, started 0.15 later than the one before. The factor
                // 1.6 makes the whole volley fit the moment: tracer 0 runs from `t` 0 to 0.625,
                // tracer 4 from 0.375 to exactly 1.
                const float own = std::clamp(t * 1.6f - static_cast<float>(i) * 0.15f, 0.0f, 1.0f);
                // The clamp turns "not yet fired" into 0 and "already gone" into 1, so both ends
                // are skipped; otherwise waiting and spent tracers would hang still in the air.
                if (own <= 0.0f || own >= 1.0f) continue;
                // Even tracers go to one side and odd ones to the other, each a little further out
                // than the last: 0.35 for the first, 0.63 for the fifth.
                const glm::vec3 side = across * ((i % 2 ? 0.35f : -0.35f) * (1.0f + 0.2f * static_cast<float>(i)));
                const glm::vec3 head = muzzle + side + forward * (0.6f + 4.0f * own);
                p.Path({head - forward * 1.2f, head}, 0.3f, Faded(tone, flash), false);
                p.Path({head - forward * 1.0f, head}, 0.12f, Faded(core, flash), false);
            }
            break;
        case SkillType::SPREAD_SHOT:
            // Seven short streaks fanned wide from one point.
            for (int i = 0; i < 7; ++i) {
                // Steps of 12 degrees from -36 to 36 about the aim, so the seven streaks span 72
                // degrees.
                const glm::vec3 way = GroundDirection(yawDegrees + static_cast<float>(i - 3) * 12.0f);
                // Measured from the caster, not from the muzzle point, so that the streaks share
                // one origin and open out evenly as `t` grows.
                const glm::vec3 from = caster + lift + way * (0.9f + 2.4f * t);
                p.Path({from, from + way * 0.9f}, 0.28f, Faded(tone, flash), false);
                p.Path({from, from + way * 0.7f}, 0.1f, Faded(core, flash), false);
            }
            break;
        case SkillType::MULTI_BIG_SHOT:
            // Three shells' shock rings thumping out one after another along the aim.
            for (int i = 0; i < 3; ++i) {
                // The rings start at `t` 0, 0.17 and 0.33 and finish at 0.67, 0.83 and 1. No check
                // for a finished ring is needed, because its alpha is multiplied by `1 - own` and
                // reaches zero by itself.
                const float own = std::clamp(t * 1.5f - static_cast<float>(i) * 0.25f, 0.0f, 1.0f);
                if (own <= 0.0f) continue;
                const glm::vec3 at = caster + forward * (1.2f + 0.9f * static_cast<float>(i));
                p.Ring(at, 0.5f + 0.7f * own, Faded(tone, flash * (1.0f - own)));
                p.Glow(at + lift, 1.1f * (1.0f - 0.5f * own), Faded(core, flash * (1.0f - own)));
            }
            break;
        case SkillType::SUPER_ROCKET: {
            // Smoke thrown out behind the launcher and a long flame ahead.
            for (int i = 0; i < 4; ++i) {
                // The puffs string out behind the caster and the string stretches with time: the
                // last is 1.35 back at `t` 0 and 2.85 back at `t` 1. They start in line and drift
                // apart to alternate sides, up to 0.25 each way.
                const glm::vec3 at = caster - forward * (0.6f + 0.5f * static_cast<float>(i) * (0.5f + t)) +
                                     across * (static_cast<float>(i % 2) - 0.5f) * 0.5f * t + lift;
                // Smoke has its own pale grey for both sides; the side's colour is carried by the
                // flame below.
                p.Glow(at, 0.7f + 0.5f * t + 0.15f * static_cast<float>(i),
                       glm::vec4(0.84f, 0.84f, 0.88f, 0.7f * flash));
            }
            p.Path({muzzle, muzzle + forward * (1.0f + 1.5f * t)}, 0.6f, Faded(tone, flash), false);
            p.Path({muzzle, muzzle + forward * (0.8f + 1.2f * t)}, 0.22f, Faded(core, flash), false);
            break;
        }
        // Other gun skills have no blast of their own here and keep just the shared burst and star
        // that Draw paints before calling this.
        default:
            break;
    }
}
}  // namespace

// Paints the view afresh from its current state and changes nothing in it. The look comes first,
// chosen by the skill's row, and the signature goes over it. Motion is derived from `age` (the
// life of the view) and `stepAge` (the time in the current step), so nothing has to be remembered
// between frames.
void SkillEntity::Draw(const EffectPainter& p) const {
    if (!bound || hidden) return;
    const SkillLookRow row = SkillLookOf(skillType);
    const ShotSide side = Side();
    const glm::vec4 tone = EffectPainter::Tone(side), core = SkinCore(side, skinLook);
    // A view that has no step yet counts as booting, so it shows the warning look rather than a
    // live area. DrawSignature repeats this test and has to agree with it.
    const bool booting = stepSkill == StepSkill::BOOT_TIME || stepSkill == StepSkill::NONE;
    const bool active = stepSkill == StepSkill::ACTIVE_SKILL;
    // Runs from 0 to 1 over the first 0.2 seconds of the active step, so it is 0.5 at 0.1 seconds,
    // and is 0 in the other steps.
    const float fill = active ? std::min(1.0f, stepAge / kAreaFillSeconds) : 0.0f;
    // Stays 1 until the ending step, then falls to 0 over 0.3 seconds; 0.15 seconds in, it is 0.5.
    // It also scales the signature, so look and mark go out together.
    const float fade = stepSkill == StepSkill::END_SKILL ? std::max(0.0f, 1.0f - stepAge / 0.3f) : 1.0f;
    const glm::vec3 forward = GroundDirection(yawDegrees);
    const glm::vec3 body = caster + glm::vec3(0, kHeroHeight, 0);
    // The area first: a pulsing outline while the skill boots, so that the ones inside can step out.
    auto telegraph = [&](glm::vec3 at, float r) {
        // The fade matters even though this is mainly a booting look: Leap uses it in every step,
        // so its landing circle has to go out with the rest.
        p.Ring(at, r, Faded(core, 0.7f * fade));
        p.Ring(at, r, Faded(tone, (0.8f + 0.2f * Pulse(age, 12.0f)) * fade));
        p.Disc(at, r * 0.9f, Faded(tone, 0.22f * fade));
    };
    // The way a dash, throw or beam will go: a band along the aim with a mark where it ends.
    auto aimLine = [&](float length) {
        const glm::vec3 end = caster + forward * length;
        // Breathes between alpha 0.45 and 0.7. No fade is applied because the callers use this
        // line while booting, when the fade is 1.
        p.Path({caster, end}, 0.6f, Faded(tone, 0.45f + 0.25f * Pulse(age, 12.0f)));
        p.Path({caster, end}, 0.2f, Faded(core, 0.7f));
        p.Ring(end, 0.5f, Faded(tone, 0.9f));
    };
    auto filled = [&](glm::vec3 at, float r, float alpha) {
        p.Ring(at, r, Faded(core, 0.8f * fade));
        p.Ring(at, r, Faded(tone, fade));
        // The disc opens from half the radius to the whole of it as `fill` rises, while the rings
        // above stand at full radius from the start and so show the true edge at once. The alpha
        // is raised by 1.6 and capped: 0.35 becomes 0.56.
        p.Disc(at, r * (0.5f + 0.5f * fill), Faded(tone, std::min(1.0f, alpha * 1.6f) * fade));
    };

    switch (row.look) {
        case SkillLook::None:
            break;
        case SkillLook::GunCast:
            // The body glow and foot ring belong to booting and active alone; in the ending step
            // this look adds nothing and just the signature fades out.
            if (booting || active) {
                p.Glow(body, 1.3f + 0.3f * Pulse(age, 20.0f), Faded(core, 0.8f * fade));
                p.Ring(caster, isFury ? 1.1f : 0.8f, Faded(tone, 0.9f * fade));
            }
            // The blast at the muzzle as the shots go, dying down over a moment.
            if (active && stepAge < kMuzzleSeconds) {
                // Falls from 1 to 0 over the muzzle's moment, so 0.3 seconds in it is 0.5. The
                // burst and DrawGunMuzzle take the opposite value, a progress that rises from 0 to
                // 1.
                const float flash = fade * (1.0f - stepAge / kMuzzleSeconds);
                const glm::vec3 muzzle = caster + forward * 1.1f + glm::vec3(0, 0.7f, 0);
                p.Burst(muzzle, isFury ? 1.3f : 1.0f, stepAge / kMuzzleSeconds, side, isFury);
                p.Star(muzzle, (isFury ? 1.2f : 0.9f) * (0.8f + 0.2f * Pulse(age, 14.0f)), Faded(core, flash),
                       age * 400.0f);
                DrawGunMuzzle(p, skillType, caster, yawDegrees, stepAge / kMuzzleSeconds, flash, tone, core);
            }
            if (booting) {
                // A skill with a spread angle warns with its wedge; an angle of zero or less means
                // a straight shot, shown as a line of the same range.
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
            // Three arms, 120 degrees apart, turning 240 degrees per unit of `age`. Each runs from
            // the centre to 0.8 of the radius and then to the rim 50 degrees further round, and
            // that bend makes it read as a swirl instead of a spoke.
            for (int i = 0; i < 3; ++i) {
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
            // Outline without a filled disc, so that the four turning spokes stay readable inside
            // it.
            p.Ring(caster, radius, Faded(tone, 0.6f * fade));
            for (int i = 0; i < 4; ++i) {
                const float a = age * 180.0f + 90.0f * static_cast<float>(i);
                p.Path({caster, caster + GroundDirection(a) * radius}, 0.3f, Faded(core, 0.9f * fade));
            }
            break;
        case SkillLook::Bubble:
            // There is no booting branch for this look: the bubble is the same from the first step
            // on and changes just by the ending fade.
            p.Glow(body, 2.2f, Faded(tone, 0.35f * fade));
            p.Ring(caster, 0.95f, Faded(tone, 0.9f * fade));
            p.Star(body + glm::vec3(0.45f, 0.3f, 0), 0.35f, Faded(core, Pulse(age, 8.0f) * fade));
            break;
        case SkillLook::Veil:
            // Only the caster's own side sees where it went.
            if (bellong == BellongTo::ENEMY) break;
            // The `break` above leaves just this switch, and DrawSignature is still called for an
            // enemy, so it makes the same test again for itself.
            p.Ring(caster, 0.7f + 0.3f * Pulse(age, 4.0f), Faded(tone, 0.5f * fade));
            p.Glow(body, 1.4f, Faded(tone, 0.2f * fade));
            break;
        case SkillLook::Aura:
            p.Ring(caster, 1.1f, Faded(tone, 0.9f * fade));
            p.Disc(caster, 1.0f, Faded(core, 0.3f * fade));
            for (int i = 0; i < 6; ++i) {
                const float a = age * 90.0f + 60.0f * static_cast<float>(i);
                const glm::vec3 out = caster + GroundDirection(a) * 0.8f;
                // Adding the index to the time puts each light at another point of the swing, so
                // the six bob between 0.4 and 1 in height out of step rather than as one ring.
                p.Glow(out + glm::vec3(0, 0.4f + 0.6f * Pulse(age + static_cast<float>(i), 3.0f), 0), 0.35f,
                       Faded(core, fade));
            }
            break;
        case SkillLook::WallShield: {
            // The shield stands at most 1.4 from the caster however long the skill's range is; the
            // arc and the booting fan use the same limit so that they line up.
            const glm::vec3 centre = caster + forward * std::min(range, 1.4f);
            std::vector<glm::vec3> arc;
            // Seven points, 15 degrees apart, from -45 to 45 about the aim. The 90 degree fan
            // below covers the same spread, so change them together.
            for (int i = -3; i <= 3; ++i)
                arc.push_back(caster +
                              GroundDirection(yawDegrees + 15.0f * static_cast<float>(i)) * std::min(range, 1.4f));
            p.Path(arc, booting ? 0.35f : 0.6f, Faded(booting ? tone : core, 0.9f * fade));
            if (booting) {
                p.Path(arc, 0.12f, Faded(core, 0.8f));
                p.Fan(caster, yawDegrees, 90.0f, std::min(range, 1.4f), Faded(tone, 0.4f));
            }
            if (!booting) {
                p.Glow(centre + glm::vec3(0, 0.7f, 0), 1.6f, Faded(tone, 0.4f * fade));
                // A dome over the shield: four ribs arching over its middle, shimmering as it holds.
                const float domeRadius = 1.3f, shimmer = 0.75f + 0.25f * Pulse(age, 9.0f);
                // Each rib is a half circle that comes down on both sides of the centre, so four
                // ribs turned by 45 degrees go all the way round with eight feet.
                for (int rib = 0; rib < 4; ++rib) {
                    const glm::vec3 way = GroundDirection(yawDegrees + 45.0f * static_cast<float>(rib));
                    std::vector<glm::vec3> arch;
                    for (int i = 0; i <= 8; ++i) {
                        // From 0 to pi in eight steps: points 0 and 8 are on the ground at
                        // opposite sides, and point 4 is the top, 1.3 above the centre.
                        const float a = glm::pi<float>() * static_cast<float>(i) / 8.0f;
                        arch.push_back(centre + way * (domeRadius * std::cos(a)) +
                                       glm::vec3(0, domeRadius * std::sin(a), 0));
                    }
                    p.Path(arch, 0.22f, Faded(tone, 0.85f * shimmer * fade), false);
                    p.Path(arch, 0.08f, Faded(core, 0.9f * fade), false);
                }
                p.Ring(centre, domeRadius, Faded(core, 0.9f * fade));
            }
            break;
        }
        case SkillLook::Beam: {
            const glm::vec3 from = caster;
            const glm::vec3 to = caster + forward * range;
            if (booting) {
                aimLine(range);
                break;
            }
            const glm::vec3 lift(0, 0.7f, 0);
            // Both strands take the same offset from `age`, so the bright core and the coloured
            // sheath move as one beam.
            p.Path({from + lift, to + lift}, 0.7f, Faded(tone, 0.8f * fade), true, -age * 3.0f);
            p.Path({from + lift, to + lift}, 0.25f, Faded(core, fade), true, -age * 3.0f);
            p.Glow(to + lift, 0.9f, Faded(core, fade));
            break;
        }
        case SkillLook::Fan: {
            // A skill with a narrow angle or none still gets 30 degrees, enough to see. The
            // Flicker and Scatter motions of the signature apply the same floor, so their pieces
            // stay inside this wedge.
            const float wedge = std::max(angleDegrees, 30.0f);
            if (booting) {
                p.Fan(caster, yawDegrees, wedge, range, Faded(tone, 0.75f));
                break;
            }
            // The side's colour over the whole reach, white-hot near the caster.
            p.Fan(caster, yawDegrees, wedge, range * (0.6f + 0.4f * fill), Faded(tone, fade));
            // The hot inner part is 0.6 of the angle and 0.45 of the full range. It does not
            // depend on `fill`, so it is there at once while the outer wedge grows from 0.6 of the
            // range to all of it.
            p.Fan(caster, yawDegrees, wedge * 0.6f, range * 0.45f, Faded(core, 0.7f * fade));
            break;
        }
        case SkillLook::Markers:
            // With no marker picked, or no angles to pick from, the circle is shown straight along
            // the aim at the marker distance, whatever the step.
            if (markerIndex < 0 || markerAngles_.empty()) {
                telegraph(caster + forward * markerDistance_, markerRadius_);
                break;
            }
            filled(MarkerPoint(), markerRadius_, 0.35f);
            break;
        case SkillLook::Dash: {
            const glm::vec3 end = booting ? caster + forward * range : caster;
            if (booting) {
                aimLine(glm::length(end - caster));
                break;
            }
            // `pos` is where the run began and `caster` is where the hero is now, so this band
            // lengthens behind the hero as it moves.
            p.Path({pos, caster}, 0.8f, Faded(tone, 0.8f * fade));
            p.Ring(caster, 0.8f, Faded(tone, 0.9f * fade));
            if (skillType == SkillType::CLOSE_UP) {
                // A lunge: speed lines streaming back off the caster and a punch of light ahead of it.
                const glm::vec3 across = GroundDirection(yawDegrees + 90.0f), lift(0, 0.6f, 0);
                // The middle line is 1.6 long and the outer two, 0.45 to each side, are 1.2, which
                // gives the streaks a pointed tail.
                for (int i = -1; i <= 1; ++i) {
                    const glm::vec3 from = caster + lift + across * (0.45f * static_cast<float>(i));
                    p.Path({from - forward * (1.6f - 0.4f * std::fabs(static_cast<float>(i))), from}, 0.16f,
                           Faded(core, 0.85f * fade), false);
                }
                p.Star(caster + forward * 0.9f + lift, 1.1f, Faded(core, fade), age * 300.0f);
                p.Glow(caster + forward * 0.9f + lift, 1.3f, Faded(tone, 0.8f * fade));
            }
            p.Glow(body, 1.5f, Faded(core, 0.7f * fade));
            if (skillType == SkillType::GHOST_FADE)
                p.Glow(pos + glm::vec3(0, kHeroHeight, 0), 1.2f, Faded(tone, 0.75f));
            break;
        }
        case SkillLook::Leap:
            // Where it lands shows the whole time it flies.
            telegraph(target, AreaRadius());
            if (!booting) p.Glow(body, 1.0f, Faded(core, 0.6f * fade));
            break;
        case SkillLook::Rope: {
            const glm::vec3 lift(0, 0.7f, 0);
            if (booting) {
                aimLine(range);
                break;
            }
            // A dark cable with the side's colour along it, so that it reads on bright ground as on dark, its
            // shadow on the ground below; the hook's rocket flares behind it and its landing ring marks the spot.
            const glm::vec3 away = glm::length(here - caster) > 0.01f ? glm::normalize(here - caster) : forward;
            p.Path({caster, here}, 0.3f, Faded(kGlyphInk, 0.35f * fade));
            // Three strands on one line, each narrower than the one before (0.42, 0.24, 0.1), so
            // the ink stays visible as a dark rim about the colour and the colour about the core.
            p.Path({caster + lift, here + lift}, 0.42f, Faded(kGlyphInk, 0.9f * fade), false);
            p.Path({caster + lift, here + lift}, 0.24f, Faded(tone, fade), false);
            p.Path({caster + lift, here + lift}, 0.1f, Faded(core, fade), false);
            // The flare sits on the caster's side of the hook. `away` falls back to the aim while
            // hook and caster are within 0.01 of each other, since normalizing a zero vector would
            // give NaN positions.
            p.Glow(here + lift - away * 0.55f, 1.3f, Faded(core, 0.8f * fade));
            p.Glow(here + lift - away * 1.1f, 0.9f, Faded(tone, 0.7f * fade));
            p.Glow(here + lift, 1.8f, Faded(tone, fade));
            p.Ring(here, 0.85f, Faded(tone, fade));
            p.Ring(here, 0.55f, Faded(core, 0.8f * fade));
            break;
        }
        case SkillLook::Orb:
            if (booting) {
                aimLine(range);
                break;
            }
            // Nothing of the orb's look is drawn until it has left the hand. DrawSignature applies
            // the same distance to marks anchored at the head.
            if (glm::length(here - caster) < kNearCaster) break;
            {
                // The ham tumbles end over end along a lob from the hand: its meat and its bone turn about it.
                const glm::vec3 lift(0, 0.8f, 0);
                std::vector<glm::vec3> lob;
                for (int i = 0; i <= 8; ++i) {
                    const float u = static_cast<float>(i) / 8.0f;
                    // Nine points from the caster to the orb. The sine raises the middle: the
                    // curve is 0.5 high at both ends and 1.4 halfway.
                    lob.push_back(glm::mix(caster, here, u) + glm::vec3(0, 0.5f + 0.9f * std::sin(u * 3.1416f), 0));
                }
                p.Path(lob, 0.16f, Faded(tone, 0.45f * fade), false);
                // An offset of 0.35 that turns twice per unit of `age`. The meat is placed along
                // it and the bone against it, out to 1.7 times its length, so the two swing about
                // a common middle.
                const glm::vec3 turn = GroundDirection(age * 720.0f) * 0.35f;
                p.Glow(here + lift + turn, 1.2f, Faded(tone, 0.9f * fade));
                p.Glow(here + lift + turn, 0.6f, Faded(core, 0.8f * fade));
                p.Path({here + lift, here + lift - turn * 1.6f}, 0.14f, Faded(core, fade), false);
                p.Glow(here + lift - turn * 1.7f, 0.4f, Faded(core, fade));
                p.Ring(here, 0.7f, Faded(tone, 0.8f * fade));
            }
            break;
    }
    // Comes last so that the mark lies over the look. The alpha carries the ending fade too, and
    // at zero the call returns without drawing.
    DrawSignature(p, (booting ? 0.65f : 1.0f) * fade);
}

// A skill's own mark over its look, read from its row: the glyph of its icon where it acts, moving in its own
// way. It shows faint while the skill is aimed and bright once it acts.
void SkillEntity::DrawSignature(const EffectPainter& p, float alpha) const {
    const SkillFxRow& row = SkillFxOf(skillType);
    // A row without a glyph may still have a motion that draws rings or glows, so it is skipped
    // just when it has neither.
    if (alpha <= 0.0f || (row.glyph == SkillGlyph::None && row.motion == SkillMotion::Still)) return;
    // Draw's own test for the veil does not stop it from calling this, so without this line the
    // mark would show an enemy where the hidden hero is.
    if (row.base.look == SkillLook::Veil && bellong == BellongTo::ENEMY) return;
    const bool booting = stepSkill == StepSkill::BOOT_TIME || stepSkill == StepSkill::NONE;
    // A thrown ham or hook is in the caster's hand until it is away.
    if (row.anchor == SkillAnchor::Head && !booting && glm::length(here - caster) < kNearCaster) return;
    const ShotSide side = Side();
    const glm::vec4 tone = EffectPainter::Tone(side), core = SkinCore(side, skinLook);
    const glm::vec3 forward = GroundDirection(yawDegrees);
    glm::vec3 at = caster;
    switch (row.anchor) {
        case SkillAnchor::Area:
            at = AreaCentre();
            break;
        case SkillAnchor::Caster:
            break;
        case SkillAnchor::Head:
            // While booting there is nothing in flight to follow, so the mark waits at the end of
            // the aim.
            at = booting ? caster + forward * range : here;
            break;
        case SkillAnchor::AimEnd:
            at = caster + forward * range;
            break;
        case SkillAnchor::AimMid:
            at = caster + forward * (range * 0.55f);
            break;
        case SkillAnchor::Marker:
            at = MarkerPoint();
            break;
    }
    // The span the motions work in: the true radius for an area or marker, elsewhere 1.6 times the
    // mark's size, so a mark of size 0.5 gets a reach of 0.8.
    const float reach = row.anchor == SkillAnchor::Area     ? AreaRadius()
                        : row.anchor == SkillAnchor::Marker ? markerRadius_
                                                            : row.size * 1.6f;

    const float t = age * row.rate;         // cycles of the motion so far
    // Taking away the floor keeps this from 0 up to 1 even if the rate is negative, when the cycle
    // simply runs backwards.
    const float phase = t - std::floor(t);  // 0..1 through the current cycle
    const float glyphYaw = row.alongAim ? yawDegrees : 0.0f;
    const bool inArea = row.anchor == SkillAnchor::Area || row.anchor == SkillAnchor::Marker;
    const float grow = skinLook ? skinLook->size : 1.0f;
    // In an area the row's size is a share of the radius: 0.6 in a radius of 3 gives 1.8.
    // Elsewhere it is a plain length, so 0.6 stays 0.6. The skin enlarges the glyph but not
    // `reach`, so area edges stay true.
    const float size = (inArea ? row.size * reach : row.size) * grow;
    GlyphPlacement glyph{.centre = at, .size = size, .yawDegrees = glyphYaw};
    if (row.aloft) {
        glyph.standing = true;
        glyph.centre += glm::vec3(0, 0.9f, 0);
    }
    // Around the caster the glyph stands on the near side of the area, clear of the hero's body.
    if (row.base.look == SkillLook::CasterArea) glyph.centre += GroundDirection(180.0f) * (reach * 0.55f);
    // The strength of the one glyph drawn after the switch. Motions that draw the glyph as their
    // own pieces set it to 0 to suppress that last draw; those that leave it get their pieces and
    // the resting glyph.
    float glyphAlpha = alpha;
    const float tau = glm::two_pi<float>();
    // The share of each piece `i` of `n` through its own cycle, the pieces evenly staggered.
    auto piece = [&](int i) {
        // With four pieces and `t` at 0.1 the shares are 0.1, 0.35, 0.6 and 0.85. The lower bound
        // of 1 keeps a count of zero from dividing by zero.
        const float f = t + static_cast<float>(i) / static_cast<float>(std::max(1, row.count));
        return f - std::floor(f);
    };

    switch (row.motion) {
        case SkillMotion::Still:
            break;
        case SkillMotion::Spin:
            glyph.yawDegrees = glyphYaw + 360.0f * t;
            break;
        case SkillMotion::Pulse:
            glyph.size = size * (1.0f + 0.15f * std::sin(tau * t));
            // The ring widens from 0.3 of the reach to all of it and fades to nothing on the way,
            // so its jump back at the next cycle is not seen.
            p.Ring(at, reach * (0.3f + 0.7f * phase), Faded(tone, alpha * (1.0f - phase)));
            break;
        case SkillMotion::Orbit:
            for (int i = 0; i < row.count; ++i) {
                const glm::vec3 gun = at + GroundDirection(360.0f * (t + static_cast<float>(i) / row.count)) * size;
                p.Ring(gun, 0.28f, Faded(tone, alpha));
                p.Glow(gun + glm::vec3(0, 0.5f, 0), 0.45f, Faded(core, alpha));
            }
            break;
        case SkillMotion::Rise:
            for (int i = 0; i < row.count; ++i) {
                const float f = piece(i);
                // The first piece rises from the centre. The others turn by 137.5 degrees each,
                // the golden angle, so that they spread round without lining up: 137.5, 275, then
                // 52.5 after a full turn.
                const glm::vec3 from =
                    at + GroundDirection(137.5f * static_cast<float>(i)) * (reach * 0.55f * (i == 0 ? 0.0f : 1.0f));
                DrawGlyph(p, row.glyph,
                          {.centre = from + glm::vec3(0, 0.2f + 1.4f * f, 0), .size = size * 0.45f, .standing = true},
                          Faded(core, alpha * (1.0f - f)), Faded(tone, alpha * (1.0f - f)));
            }
            break;
        case SkillMotion::Converge:
            for (int i = 0; i < row.count; ++i) {
                const float f = piece(i);
                // Runs inward, from 1.5 to 0.2 of the reach, and brightens as it closes. Alpha
                // starts at 0, so a new ring does not pop up at the rim.
                p.Ring(at, reach * (1.5f - 1.3f * f), Faded(tone, alpha * f));
                const glm::vec3 spark =
                    at + GroundDirection(90.0f * static_cast<float>(i) + 45.0f) * reach * (1.5f - 1.4f * f);
                p.Glow(spark + glm::vec3(0, 0.4f, 0), 0.5f, Faded(core, alpha * f));
            }
            break;
        case SkillMotion::Ripple:
            for (int i = 0; i < row.count; ++i) {
                const float f = piece(i);
                p.Ring(at, reach * (0.25f + 0.85f * f), Faded(core, alpha * (1.0f - f)));
                // The second ring lies a fixed 0.1 outside the first, a length and not a share of
                // the reach, so the coloured edge is equally thick at every size.
                p.Ring(at, reach * (0.25f + 0.85f * f) + 0.1f, Faded(tone, alpha * (1.0f - f)));
            }
            break;
        case SkillMotion::Travel: {
            const glm::vec3 from = caster;
            // A mark anchored on the caster travels just three times its own size; the others
            // cover the skill's whole range.
            const float length = row.anchor == SkillAnchor::Caster ? row.size * 3.0f : range;
            for (int i = 0; i < row.count; ++i) {
                const float f = piece(i);
                const glm::vec3 on = from + forward * (length * f);
                // Each piece drags a streak of the side's colour, so that it reads as flying, not lying.
                const glm::vec3 tail = from + forward * (length * std::max(0.0f, f - 0.18f));
                // The tail is 0.18 of the way behind the head and is held at the start, so at a
                // share of 0.1 it begins at the caster and not behind its back; at 0.5 it begins
                // at 0.32.
                const float streak = alpha * (1.0f - 0.5f * f);
                p.Path({tail + glm::vec3(0, 0.5f, 0), on + glm::vec3(0, 0.5f, 0)}, row.size * 0.9f,
                       Faded(tone, 0.8f * streak), false);
                p.Path({tail + glm::vec3(0, 0.5f, 0), on + glm::vec3(0, 0.5f, 0)}, row.size * 0.35f,
                       Faded(core, streak), false);
                if (row.glyph != SkillGlyph::None)
                    DrawGlyph(p, row.glyph, {.centre = on, .size = row.size, .yawDegrees = yawDegrees},
                              Faded(core, alpha * (1.0f - 0.6f * f)), Faded(tone, alpha));
                else {
                    p.Glow(on + glm::vec3(0, 0.6f, 0), row.size * 2.0f, Faded(core, alpha * (1.0f - 0.5f * f)));
                    p.Ring(on, row.size * 0.6f, Faded(tone, alpha * (1.0f - 0.5f * f)));
                }
            }
            glyphAlpha = 0.0f;  // the glyph is what travels
            break;
        }
        case SkillMotion::Rain:
            for (int i = 0; i < row.count; ++i) {
                const float f = piece(i);
                const glm::vec3 spot = at + GroundDirection(360.0f * static_cast<float>(i) / row.count) * reach * 0.6f;
                // The first 0.7 of a cycle is the fall: the drop comes from height 3 to the
                // ground, and is at 1.5 when the share is 0.35. The ring under it marks where it
                // will hit, and the rest of the cycle is the splash.
                if (f < 0.7f) {
                    const float h = 3.0f * (1.0f - f / 0.7f);
                    p.Path({spot + glm::vec3(0, h + 0.9f, 0), spot + glm::vec3(0, h, 0)}, 0.22f, Faded(core, alpha),
                           false);
                    p.Ring(spot, 0.35f, Faded(tone, alpha * 0.6f));
                } else {
                    // The factor 3 makes up for the share already being 0.7 here: the splash
                    // starts at 0.9 of the alpha and ends at 0, while its ring widens from 0.3 to
                    // 0.72.
                    p.Ring(spot, 0.3f + 1.4f * (f - 0.7f), Faded(core, alpha * (1.0f - f) * 3.0f));
                }
            }
            break;
        case SkillMotion::Flicker: {
            auto waver = [&](float offset) {
                // The product of two sines at unlike speeds keeps the flicker from looking
                // regular. The result lies between 0.45 and 1, so a flame dims but does not go
                // out.
                return 0.45f + 0.55f * std::abs(std::sin(tau * t + offset) * std::sin(tau * t * 0.37f + 1.0f + offset));
            };
            // A single flame is the resting glyph itself with a wavering alpha. Leaving here also
            // keeps the division by `row.count - 1` below from being by zero.
            if (row.count <= 1) {
                glyphAlpha = alpha * waver(0.0f);
                break;
            }
            // Tongues standing up along the wedge, near to far, each wavering and swaying on its own.
            const float wedge = std::max(angleDegrees, 30.0f);
            for (int i = 0; i < row.count; ++i) {
                const float k = static_cast<float>(i);
                // The tongue sways by at most 0.3 of the wedge to either side, 18 degrees for a
                // wedge of 60, which stays within its half of 30.
                const float a = yawDegrees + wedge * 0.3f * std::sin(2.1f * k + tau * t * 0.2f);
                const float out = range * (0.35f + 0.5f * k / static_cast<float>(row.count - 1));
                const float w = waver(1.7f * k);
                DrawGlyph(p, row.glyph,
                          {.centre = caster + GroundDirection(a) * out + glm::vec3(0, size, 0),
                           .size = size * (0.8f + 0.2f * w),
                           .standing = true},
                          Faded(core, alpha * w), Faded(tone, alpha * w));
            }
            glyphAlpha = 0.0f;
            break;
        }
        case SkillMotion::Bounce:
            for (int i = 0; i < row.count; ++i) {
                const float f = piece(i);
                // Centres the row of balls on the aim: three give -1, 0 and 1, two give -0.5 and
                // 0.5.
                const float across = static_cast<float>(i) - static_cast<float>(row.count - 1) * 0.5f;
                const glm::vec3 end = at + GroundDirection(yawDegrees + 90.0f) * (across * reach * 0.6f);
                const glm::vec3 on = glm::mix(caster, end, f);
                // The absolute sine makes three hops on the way, each lower than the last: the
                // peaks are near 1.08, 0.84 and 0.6.
                const float hop = std::abs(std::sin(glm::pi<float>() * f * 3.0f)) * 1.2f * (1.0f - 0.6f * f);
                p.Glow(on + glm::vec3(0, 0.2f + hop, 0), 0.6f, Faded(core, alpha));
                p.Ring(on, 0.25f, Faded(tone, alpha * 0.7f));
            }
            break;
        case SkillMotion::Trail:
            for (int i = 1; i <= row.count; ++i) {
                // Dividing by one more than the count keeps the images off both ends, where the
                // caster's glyph and the ghost stand: three images fall at 0.25, 0.5 and 0.75.
                const float f = static_cast<float>(i) / static_cast<float>(row.count + 1);
                DrawGlyph(
                    p, row.glyph,
                    {.centre = glm::mix(caster, pos, f) + glm::vec3(0, 0.9f, 0), .size = row.size, .standing = true},
                    Faded(core, alpha * (1.0f - 0.6f * f)), Faded(tone, alpha * (1.0f - 0.6f * f)));
            }
            // The ghost left where the run began, where the caster may slip back to.
            DrawGlyph(p, row.glyph, {.centre = pos + glm::vec3(0, 0.9f, 0), .size = size * 1.2f, .standing = true},
                      Faded(core, alpha), Faded(tone, alpha));
            // Set from `at` and not added to, so a row that is already aloft is not raised twice.
            glyph.centre = at + glm::vec3(0, 0.9f, 0);
            glyph.standing = true;
            break;
        case SkillMotion::Tick: {
            // The floor makes the hand jump by 30 degrees once a cycle like a clock's, twelve to a
            // turn; at `t` 4.7 it points at 120.
            const float hand = 30.0f * std::floor(t);
            p.Path({at, at + GroundDirection(hand) * size * 0.85f}, std::clamp(size * 0.22f, 0.14f, 0.3f),
                   Faded(core, alpha));
            // The ring closes from the full reach to 0.4 of it as `stepAge` nears `activeSeconds`
            // and then holds. It brightens through each tick and drops back as the hand jumps.
            p.Ring(at, reach * (1.0f - 0.6f * std::min(1.0f, stepAge / activeSeconds)),
                   Faded(core, alpha * (0.5f + 0.5f * phase)));
            break;
        }
        case SkillMotion::Drift:
            for (int i = 0; i < row.count; ++i) {
                const float a = 360.0f * (static_cast<float>(i) / row.count + t);
                // The distance swings between 0.1 and 0.6 of the reach, out of step from puff to
                // puff. With each glow nearly as large as the reach, they overlap into one cloud.
                const float out = reach * (0.35f + 0.25f * std::sin(tau * t * 2.0f + static_cast<float>(i)));
                p.Glow(at + GroundDirection(a) * out + glm::vec3(0, 0.5f, 0), reach * 0.9f, Faded(core, alpha * 0.4f));
            }
            break;
        case SkillMotion::Chain: {
            const glm::vec3 lift(0, 0.7f, 0);
            for (int i = 1; i <= row.count; ++i) {
                // Each link slides towards the caster by exactly one spacing per cycle and ends
                // where its neighbour began, so the wrap is not seen. With four links, the last
                // goes from 0.8 of the way to 0.6.
                const float f = (static_cast<float>(i) - phase) / static_cast<float>(row.count + 1);
                p.Ring(glm::mix(caster, at, f), 0.26f, Faded(core, alpha));
                p.Glow(glm::mix(caster, at, f) + lift, 0.55f, Faded(tone, alpha));
                p.Glow(glm::mix(caster, at, f) + lift, 0.25f, Faded(core, alpha));
            }
            break;
        }
        case SkillMotion::Scatter: {
            const float wedge = std::max(angleDegrees, 30.0f);
            for (int i = 0; i < row.count; ++i) {
                const float f = piece(i);
                // Spreads the pellets from edge to edge of the wedge: five in 40 degrees go at
                // -20, -10, 0, 10 and 20. The lower bound keeps a single pellet from dividing by
                // zero.
                const float a = yawDegrees - wedge * 0.5f + wedge * static_cast<float>(i) / std::max(1, row.count - 1);
                const glm::vec3 pellet = caster + GroundDirection(a) * (range * f);
                p.Glow(pellet + glm::vec3(0, 0.5f, 0), 0.5f, Faded(core, alpha * (1.0f - 0.5f * f)));
            }
            break;
        }
        case SkillMotion::Storm: {
            for (int i = 0; i < row.count; ++i) {
                // The minus sign turns the arms against the way their points advance: each point
                // is 12 degrees further round and further out, from 0.45 to 0.99 of the reach, so
                // the arms trail as they spin.
                const float a = -360.0f * t + 360.0f * static_cast<float>(i) / row.count;
                std::vector<glm::vec3> arm;
                for (int k = 0; k <= 6; ++k)
                    arm.push_back(at + GroundDirection(a + 12.0f * k) * reach * (0.45f + 0.09f * k));
                p.Path(arm, 0.22f, Faded(tone, alpha));
                p.Path(arm, 0.09f, Faded(core, alpha));
            }
            // The bolt comes down on the one the storm last struck, for a moment.
            if (struckAge >= 0.0f && struckAge < kStrikeSeconds) {
                // A negative `struckAge` fails the test above and shows no bolt. Otherwise this
                // runs from 0 to 1 over the strike's moment: the bolt fades while the ring at its
                // foot widens from 0.4 to 0.9.
                const float f = struckAge / kStrikeSeconds;
                DrawGlyph(p, SkillGlyph::Bolt,
                          {.centre = struckAt + glm::vec3(0, 1.0f, 0), .size = 0.9f, .standing = true},
                          Faded(core, alpha * (1.0f - f)), Faded(tone, alpha * (1.0f - f)));
                p.Ring(struckAt, 0.4f + 0.5f * f, Faded(core, alpha * (1.0f - f)));
            }
            break;
        }
    }
    // On a filled area a light glyph would vanish into the fill: there it is drawn in ink on a white band, as
    // the icons are.
    if (glyphAlpha > 0.0f && inArea && !booting)
        DrawGlyph(p, row.glyph, glyph, Faded(kGlyphInk, glyphAlpha), Faded(core, glyphAlpha));
    else if (glyphAlpha > 0.0f)
        DrawGlyph(p, row.glyph, glyph, Faded(core, glyphAlpha), Faded(tone, glyphAlpha));
}

// Draws one piece as a short glowing bar. It reads place and heading from the object that owns it
// at each draw, so the bar follows that object without keeping a position of its own.
void SkillPieceEntity::Draw(const EffectPainter& p) const {
    const glm::vec3 at = Owner().Position();
    // The object's own x axis turned into the world, so the bar, 0.6 to each side of the middle,
    // swings round with it.
    const glm::vec3 along = Owner().Rotation() * glm::vec3(1, 0, 0);
    const glm::vec3 lift(0, 0.5f, 0);
    p.Path({at - along * 0.6f + lift, at + along * 0.6f + lift}, 0.35f, EffectPainter::Tone(side, 0.9f), true,
           age * 2.0f);
    p.Glow(at + lift, 0.7f, EffectPainter::Core(side, 0.5f + 0.3f * Pulse(age, 6.0f)));
}

}  // namespace Game
