/*
 * Draws the small set of shapes that match effects are built from, as sprites and lines handed to
 * the renderer. Rings, discs and fans replace the caller's height with a small lift, while glows
 * and stars keep it up to a ceiling. Fan is composed of Path calls aimed with GroundDirection, and
 * Burst leaves its drawing to the shot pictures. The painter holds only two references, so both
 * objects must outlive it.
 */
#include "client/match/view/effects/effect_painter.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/engine/render/renderer.h"

namespace Game {
namespace {

constexpr int kFanRays = 4;
constexpr int kFanArcPoints = 9;

glm::vec3 Capped(glm::vec3 at) { return {at.x, std::min(at.y, kEffectCeiling), at.z}; }

}  // namespace

// The result has length 1, so callers can scale it by a range. A yaw of 90 gives about (1, 0, 0).
glm::vec3 GroundDirection(float yawDegrees) {
    const float a = glm::radians(yawDegrees);
    return {std::sin(a), 0.0f, std::cos(a)};
}

// Alpha scales the palette's own alpha instead of replacing it: 0.5 there and 0.8 here give 0.4.
glm::vec4 EffectPainter::Tone(ShotSide side, float alpha) {
    glm::vec4 c = PaletteFor(side).glow;
    c.a *= alpha;
    return c;
}

glm::vec4 EffectPainter::Core(ShotSide side, float alpha) {
    glm::vec4 c = PaletteFor(side).core;
    c.a *= alpha;
    return c;
}

// Dividing by 0.78 puts the band, not the picture's edge, at the radius. For radius 0.78 the two
// copies are 2.0 and about 1.79 wide.
void EffectPainter::Ring(glm::vec3 centre, float radius, glm::vec4 colour) const {
    if (radius <= 0.0f) return;
    // The ring picture's band sits at 0.78 of its half size; two copies a hair apart make a band that reads
    // on the busy ground.
    for (float grow : {0.0f, 0.08f})
        renderer_.DrawSprite({.texture = &shots_.Ring(),
                              .position = {centre.x, kGroundLift, centre.z},
                              .size = glm::vec2(2.0f * (radius - grow) / 0.78f),
                              .pivot = {0.5f, 0.5f},
                              .colour = colour,
                              .billboard = false});
}

// Lies at half the ring's lift, 0.015 against 0.03, so a ring over the same spot stays above it.
void EffectPainter::Disc(glm::vec3 centre, float radius, glm::vec4 colour) const {
    if (radius <= 0.0f) return;
    renderer_.DrawSprite({.texture = &shots_.Glow(),
                          .position = {centre.x, kGroundLift * 0.5f, centre.z},
                          .size = glm::vec2(2.4f * radius),
                          .pivot = {0.5f, 0.5f},
                          .colour = colour,
                          .billboard = false});
}

void EffectPainter::Fan(glm::vec3 origin, float yawDegrees, float angleDegrees, float range, glm::vec4 colour) const {
    if (range <= 0.0f) return;
    const glm::vec3 o{origin.x, kGroundLift, origin.z};
    const float half = angleDegrees * 0.5f;
    std::vector<glm::vec3> arc;
    for (int i = 0; i < kFanArcPoints; ++i) {
        // Dividing by one less than the point count puts a point on both edges: yaw 0 and angle 90
        // run from -45 to 45 in steps of 11.25.
        const float a = yawDegrees - half + angleDegrees * static_cast<float>(i) / (kFanArcPoints - 1);
        arc.push_back(o + GroundDirection(a) * range);
    }
    Path(arc, 0.12f, colour);
    glm::vec4 faint = colour;
    faint.a *= 0.45f;
    // Five rays, counting both edges. An inner ray widens with range and angle: range 4 at 90
    // degrees gives 1.4, while range 2 at 30 degrees would give 0.23 and is held at 0.3.
    for (int i = 0; i <= kFanRays; ++i) {
        const float a = yawDegrees - half + angleDegrees * static_cast<float>(i) / kFanRays;
        const bool edge = i == 0 || i == kFanRays;
        // The fill: wide soft rays that overlap into a wedge; the edges stay thin and clear.
        Path({o, o + GroundDirection(a) * range}, edge ? 0.1f : std::max(0.3f, range * 0.35f * angleDegrees / 90.0f),
             edge ? colour : faint);
    }
}

void EffectPainter::Path(const std::vector<glm::vec3>& points, float width, glm::vec4 colour, bool flat,
                         float scroll) const {
    if (points.size() < 2) return;
    // Works on a copy, so the caller's points stay as they are. A flat path raises points below
    // the ground lift, and a camera-facing one lowers points above the ceiling.
    std::vector<glm::vec3> lifted = points;
    for (glm::vec3& p : lifted) p = flat ? glm::vec3(p.x, std::max(p.y, kGroundLift), p.z) : Capped(p);
    renderer_.DrawLine({.points = std::move(lifted),
                        .width = width,
                        .texture = &shots_.Streak(),
                        .colour = colour,
                        .uvPerUnit = 0.0f,
                        .uvScroll = scroll,
                        .flat = flat,
                        .sortBias = 0.2f});
}

void EffectPainter::Glow(glm::vec3 at, float size, glm::vec4 colour) const {
    renderer_.DrawSprite({.texture = &shots_.Glow(),
                          .position = Capped(at),
                          .size = glm::vec2(size),
                          .pivot = {0.5f, 0.5f},
                          .colour = colour,
                          .sortBias = 0.4f});
}

void EffectPainter::Star(glm::vec3 at, float size, glm::vec4 colour, float spinDegrees) const {
    renderer_.DrawSprite({.texture = &shots_.Star(),
                          .position = Capped(at),
                          .size = glm::vec2(size),
                          .pivot = {0.5f, 0.5f},
                          .colour = colour,
                          .rotationDegrees = spinDegrees,
                          .sortBias = 0.5f});
}

// Age is held just short of 1, so a late call with 1.2 draws the burst's last moment. The height
// of the given point is dropped.
void EffectPainter::Burst(glm::vec3 at, float size, float age, ShotSide side, bool big) const {
    shots_.DrawImpactAt(renderer_, side, {at.x, 0.0f, at.z}, size, std::clamp(age, 0.0f, 0.999f), big);
}

}  // namespace Game
