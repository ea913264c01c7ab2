/*
 * Draws a shot's muzzle flash, its flight and its impact from a handful of small generated
 * textures, working out each frame afresh from the shot and the time given. The constructor builds
 * white alpha shapes, and the draw methods tint them with a palette picked by side and shade.
 * There are two ways in. Draw takes a whole Shot and its age, and picks flash, flight or impact by
 * comparing that age with the flight time. DrawMuzzleAt, DrawBody and DrawImpactAt instead take
 * positions from the caller plus a ShotLook, and reuse the same helpers, sometimes by filling in a
 * temporary Shot. Everything drawn scales with the shot's size, and no draw call changes the
 * textures or keeps state between frames.
 */
#include "client/match/view/shot_effect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/render/image.h"
#include "platform/engine/render/line.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/sprite.h"
#include "platform/engine/render/texture.h"

namespace Game {
namespace {

constexpr int kTextureSize = 64;
// Trail length for a straight shot of size 1. DrawFlight multiplies it by the shot's size.
constexpr float kTrailLength = 1.6f;
constexpr float kBodyHeight = 0.7f;  // shots fly at about chest height
constexpr int kSparks = 6;

// Unpacks 0xRRGGBB into channels from 0 to 1. For example 0xFF8A24 gives red 255/255 = 1.0, green
// 138/255 = 0.54 and blue 36/255 = 0.14.
glm::vec4 Rgb(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// White pictures whose alpha is the shape, so one texture serves both sides' colours.
template <class Alpha>
Engine::Image Shape(Alpha alpha) {
    Engine::Image image(kTextureSize, kTextureSize);
    for (int y = 0; y < kTextureSize; ++y)
        for (int x = 0; x < kTextureSize; ++x) {
            // Samples at pixel centres, so the shape is symmetric: x = 0 gives -0.984 and x = 63
            // gives +0.984. The functions passed in therefore work in a square from -1 to 1 with
            // the origin in the middle.
            const float u = (static_cast<float>(x) + 0.5f) / kTextureSize * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / kTextureSize * 2.0f - 1.0f;
            // Shape functions may go beyond the range, as the star's arms do near the middle.
            // Without the clamp the value would not fit the 8-bit alpha below.
            const float a = std::clamp(alpha(u, v), 0.0f, 1.0f);
            image.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255.0f))});
        }
    return image;
}

// Eased step from 0 at edge0 to 1 at edge1, flat at both ends. The edges must differ, since their
// difference is the divisor. A quarter of the way along gives 0.0625 * 2.5 = 0.16, and halfway
// gives 0.5.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Scales the alpha the colour already has and does not replace it, so a trail colour at 0.8 faded
// by 0.5 ends at 0.4.
glm::vec4 Faded(glm::vec4 colour, float alpha) { return {colour.r, colour.g, colour.b, colour.a * alpha}; }

}  // namespace

// Allies get cool colours and any other side gets warm ones. Shades 1 and 2 are the variants, and
// every other value, negative ones included, falls through to the side's default. The third colour
// of each palette is already slightly transparent, and later fades multiply into that.
ShotPalette PaletteFor(ShotSide side, int shade) {
    if (side == ShotSide::Ally) {
        if (shade == 1) return {Rgb(0xF0FFFB), Rgb(0x2ED8C3), Rgb(0x9CF5E6, 0.8f)};
        if (shade == 2) return {Rgb(0xF6F4FF), Rgb(0x7C7BFF), Rgb(0xB8B5FF, 0.8f)};
        return {Rgb(0xF2FCFF), Rgb(0x38B6FF), Rgb(0x7FE3FF, 0.8f)};
    }
    if (shade == 1) return {Rgb(0xFFFBEA), Rgb(0xFF8A24), Rgb(0xFFD27A, 0.8f)};
    if (shade == 2) return {Rgb(0xFFF4F8), Rgb(0xFF4FA0), Rgb(0xFFA3C8, 0.8f)};
    return {Rgb(0xFFF8E8), Rgb(0xFF4D5E), Rgb(0xFFB347, 0.8f)};
}

// Uses the full 3D distance from muzzle to target, so 12 units at speed 24 take 0.5 seconds. A
// speed of zero or less counts as no flight at all, which avoids the division and makes Draw go
// straight to the impact.
float ShotFlightSeconds(const Shot& shot) {
    if (shot.speed <= 0) return 0.0f;
    return glm::length(shot.target - shot.muzzle) / shot.speed;
}

// The end itself counts as finished. Draw relies on this to keep the age it hands to DrawImpact
// below 1.
bool ShotFinished(const Shot& shot, float seconds) { return seconds >= ShotFlightSeconds(shot) + kImpactSeconds; }

ShotEffects::ShotEffects() {
    glow_ = std::make_unique<Engine::Texture>(Shape([](float u, float v) {
        const float d = std::sqrt(u * u + v * v);
        // Solid out to 0.15 of the radius, then easing to nothing at 1, so the square's corners
        // stay clear and no hard edge shows.
        return 1.0f - Smooth(0.15f, 1.0f, d);
    }));
    // Four points and a soft middle: a flash that reads as a bang, not a blob.
    star_ = std::make_unique<Engine::Texture>(Shape([](float u, float v) {
        const float d = std::sqrt(u * u + v * v);
        // Each arm is a bar along one axis that reaches zero at 1/7, about 0.14, to either side of
        // it. The factor 1 - d then fades the bars towards their tips.
        const float arms =
            std::max(0.0f, std::max(1.0f - std::abs(u) * 7.0f, 1.0f - std::abs(v) * 7.0f)) * std::max(0.0f, 1.0f - d);
        // Taking the larger of the two keeps the arms sharp where they leave the soft disc. The
        // boosted arms pass 1 near the middle and are cut back by Shape.
        return std::max(arms * 1.6f, 1.0f - Smooth(0.0f, 0.55f, d));
    }));
    ring_ = std::make_unique<Engine::Texture>(Shape([](float u, float v) {
        const float d = std::sqrt(u * u + v * v);
        // Brightest at radius 0.78 and gone 0.16 to either side, at 0.62 and 0.94, so the ring
        // fades out before it meets the texture's edge.
        return 1.0f - Smooth(0.0f, 0.16f, std::abs(d - 0.78f));
    }));
    // Across the ribbon: bright in the middle, soft at both sides.
    streak_ = std::make_unique<Engine::Texture>(
        Shape([](float, float v) { return 1.0f - Smooth(0.1f, 1.0f, std::abs(v)); }), Engine::TextureOptions{});
}

// Defaulted here, where texture.h is included, so that the owning pointers see a complete Texture
// when they delete it.
ShotEffects::~ShotEffects() = default;

// Where a lobbed shell is a share `t` of the way along: a parabola from the muzzle's height to the ground.
static glm::vec3 LobPoint(const Shot& shot, float t) {
    const float length = glm::length(shot.target - shot.muzzle);
    // The first term brings the shot down from body height to 0, and the second is the arch, where
    // 4t(1 - t) is 0 at both ends and 1 halfway. Over a distance of 10 the middle point is
    // therefore 0.35 + 10 * kLobHeightShare above the straight path. Longer lobs rise higher in
    // proportion.
    const float height = kBodyHeight * (1.0f - t) + 4.0f * kLobHeightShare * length * t * (1.0f - t);
    return glm::mix(shot.muzzle, shot.target, t) + glm::vec3(0, height, 0);
}

// The fan's pellets: the aim turned about the vertical, each landing as far as the middle one.
static Shot Pellet(const Shot& shot, int index) {
    // Centres the fan on the aim. With five pellets, for instance, indexes 0 to 4 would turn by
    // -2, -1, 0, 1 and 2 times kSpreadDegrees.
    const float turn = glm::radians(kSpreadDegrees * (static_cast<float>(index) - (kSpreadPellets - 1) * 0.5f));
    const glm::vec3 path = shot.target - shot.muzzle;
    // Turning about the vertical keeps the path's length and its y. All pellets thus share the
    // original shot's flight time, which lets Draw work it out once and use it for the whole fan.
    const glm::vec3 turned(path.x * std::cos(turn) - path.z * std::sin(turn), path.y,
                           path.x * std::sin(turn) + path.z * std::cos(turn));
    // The copy carries over the muzzle, speed, side and shade, so only the aim, the size and the
    // kind differ from the original.
    Shot pellet = shot;
    pellet.target = shot.muzzle + turned;
    pellet.size = shot.size * 0.7f;
    pellet.kind = ShotKind::Straight;
    return pellet;
}

// `seconds` counts from the moment of firing. Times before the shot or after its impact has ended
// draw nothing, so callers may pass them freely.
void ShotEffects::Draw(Engine::Renderer& renderer, const Shot& shot, float seconds) const {
    if (seconds < 0 || ShotFinished(shot, seconds)) return;
    const float flight = ShotFlightSeconds(shot);
    // The flash is laid over whatever else the shot is doing, and may overlap the impact when the
    // target is very near. It comes before the split into pellets so that a fan gets one flash
    // from its barrel.
    if (seconds < kFlashSeconds) DrawFlash(renderer, shot, seconds);
    if (shot.kind == ShotKind::Spread) {
        for (int i = 0; i < kSpreadPellets; ++i) {
            const Shot pellet = Pellet(shot, i);
            if (seconds < flight)
                DrawFlight(renderer, pellet, seconds);
            else
                DrawImpact(renderer, pellet, (seconds - flight) / kImpactSeconds);
        }
        return;
    }
    // A shot with zero flight time can never take this branch, since `seconds` is not negative
    // here. DrawFlight depends on that, because it divides by the flight time.
    if (seconds < flight)
        DrawFlight(renderer, shot, seconds);
    else
        DrawImpact(renderer, shot, (seconds - flight) / kImpactSeconds);
}

void ShotEffects::DrawFlash(Engine::Renderer& renderer, const Shot& shot, float seconds) const {
    const ShotPalette colours = PaletteFor(shot.side, shot.shade);
    const glm::vec3 path = shot.target - shot.muzzle;
    // Runs from 1 at the start of the flash down to 0 at kFlashSeconds. The callers keep `seconds`
    // inside that range.
    const float left = 1.0f - seconds / kFlashSeconds;
    // The angle on the ground measured from +z: 0 degrees for a shot along +z and 90 along +x. The
    // height difference plays no part.
    const float spin = glm::degrees(std::atan2(path.x, path.z));
    const float k = shot.kind == ShotKind::Straight ? shot.size : shot.size * 1.4f;
    const glm::vec3 at = shot.muzzle + glm::vec3(0, kBodyHeight, 0);
    // The star shrinks as it fades, from 2.56k to 0.96k, while the core glow below keeps its size
    // and only fades.
    renderer.DrawSprite({.texture = star_.get(),
                         .position = at,
                         .size = glm::vec2(1.6f * k * (0.6f + left)),
                         .pivot = {0.5f, 0.5f},
                         .colour = Faded(colours.glow, left),
                         .rotationDegrees = spin,
                         .sortBias = 0.5f});
    renderer.DrawSprite({.texture = glow_.get(),
                         .position = at,
                         .size = glm::vec2(0.8f * k),
                         .pivot = {0.5f, 0.5f},
                         .colour = Faded(colours.core, left),
                         .sortBias = 0.6f});
}

// Needs `seconds` from 0 to less than the flight time. Each branch works out the head and a trail
// ordered from oldest point to newest, and the drawing after them is shared.
void ShotEffects::DrawFlight(Engine::Renderer& renderer, const Shot& shot, float seconds) const {
    const ShotPalette colours = PaletteFor(shot.side, shot.shade);
    const float k = shot.size;
    const float flight = ShotFlightSeconds(shot);
    const float distance = glm::length(shot.target - shot.muzzle);
    glm::vec3 head;
    std::vector<glm::vec3> trail;
    if (shot.kind == ShotKind::Lobbed) {
        // The landing spot shows first, so the ones under it can step away.
        const float warn = 0.5f + 0.5f * seconds / flight;
        // Fixed in size so that it marks the spot steadily, while its alpha climbs from 0.6 to
        // 0.85 as the shell comes in. The small lift keeps it from sharing a plane with the ground
        // or with the disc below it.
        renderer.DrawSprite({.texture = ring_.get(),
                             .position = shot.target + glm::vec3(0, 0.03f, 0),
                             .size = glm::vec2(2.2f * k),
                             .pivot = {0.5f, 0.5f},
                             .colour = Faded(colours.glow, 0.35f + 0.5f * warn),
                             .billboard = false});
        // Grows from 1.0k to 2.0k over the flight, nearly filling the ring at landing, so it works
        // as a countdown.
        renderer.DrawSprite({.texture = glow_.get(),
                             .position = shot.target + glm::vec3(0, 0.02f, 0),
                             .size = glm::vec2(2.0f * k * warn),
                             .pivot = {0.5f, 0.5f},
                             .colour = Faded(colours.glow, 0.25f),
                             .billboard = false});
        const float t = seconds / flight;
        head = LobPoint(shot, t);
        // Samples the arc at five shares 0.05 apart, ending at the head: at t = 0.5 these are
        // 0.30, 0.35, 0.40, 0.45 and 0.50. Early on the older samples clamp to the muzzle, so at t
        // = 0.1 the first three coincide there.
        for (int i = 0; i <= 4; ++i)
            trail.push_back(LobPoint(shot, std::max(0.0f, t - 0.05f * static_cast<float>(4 - i))));
        // The shadow stays at y = 0 under the shell, which lets the eye judge how high the shell
        // is.
        renderer.DrawShadow({head.x, 0.0f, head.z}, 0.35f * k, 0.3f);
    } else {
        // Muzzle and target may all but coincide, and dividing by that distance would give a
        // useless direction, so +z stands in.
        const glm::vec3 along = distance > 1e-4f ? (shot.target - shot.muzzle) / distance : glm::vec3(0, 0, 1);
        const glm::vec3 lift(0, kBodyHeight, 0);
        const float travelled = shot.speed * seconds;
        head = shot.muzzle + along * travelled + lift;
        // The trail grows out of the muzzle and never reaches behind it. At size 1, a shot that
        // has gone 1.0 has its tail at the muzzle, and one that has gone 5.0 has it at 3.4.
        const glm::vec3 tail = shot.muzzle + along * std::max(0.0f, travelled - kTrailLength * k) + lift;
        trail = {tail, (tail + head) * 0.5f, head};
    }
    // The trail lies flat at the shot's height, bright at the body.
    renderer.DrawLine({.points = trail,
                       .width = 0.5f * k,
                       .texture = streak_.get(),
                       .colour = colours.trail,
                       .uvPerUnit = 0.0f,
                       .flat = shot.kind != ShotKind::Lobbed,
                       .sortBias = 0.3f});
    const float body = shot.kind == ShotKind::Lobbed ? 1.5f : 1.0f;
    DrawHead(renderer, colours, head, k, body);
}

// Stacks the one glow texture twice, a coloured halo and a core about half as wide, so the middle
// looks hot. `head` must already include the flying height. `size` and `body` are simply
// multiplied together.
void ShotEffects::DrawHead(Engine::Renderer& renderer, const ShotPalette& colours, glm::vec3 head, float size,
                           float body) const {
    renderer.DrawSprite({.texture = glow_.get(),
                         .position = head,
                         .size = glm::vec2(0.75f * size * body),
                         .pivot = {0.5f, 0.5f},
                         .colour = colours.glow,
                         .sortBias = 0.4f});
    renderer.DrawSprite({.texture = glow_.get(),
                         .position = head,
                         .size = glm::vec2(0.38f * size * body),
                         .pivot = {0.5f, 0.5f},
                         .colour = colours.core,
                         .sortBias = 0.45f});
}

// A ring on the ground opening out, a burst, and sparks thrown outwards and falling; a shell's is bigger.
void ShotEffects::DrawImpact(Engine::Renderer& renderer, const Shot& shot, float age) const {
    // `age` is the share of the impact already played, from 0 to just under 1. The range is not
    // checked here, so both callers make sure of it.
    const ShotPalette colours = PaletteFor(shot.side, shot.shade);
    const float k = shot.kind == ShotKind::Lobbed ? shot.size * 2.2f : shot.size;
    const float left = 1.0f - age;
    const glm::vec3 at = shot.target;
    // Opens from 0.5k to 1.7k as it fades.
    renderer.DrawSprite({.texture = ring_.get(),
                         .position = at + glm::vec3(0, 0.03f, 0),
                         .size = glm::vec2((0.5f + 1.2f * age) * k),
                         .pivot = {0.5f, 0.5f},
                         .colour = Faded(colours.glow, left),
                         .billboard = false});
    // Works against the ring: it shrinks from k + 0.2 towards 0.2 and turns up to an eighth of a
    // turn, so the burst collapses while the ring spreads.
    renderer.DrawSprite({.texture = star_.get(),
                         .position = at + glm::vec3(0, kBodyHeight * 0.8f, 0),
                         .size = glm::vec2(1.0f * k * left + 0.2f),
                         .pivot = {0.5f, 0.5f},
                         .colour = Faded(colours.core, left),
                         .rotationDegrees = 45.0f * age,
                         .sortBias = 0.5f});
    for (int i = 0; i < kSparks; ++i) {
        // Spaces the sparks 60 degrees apart. The 0.3 starts them at 18 degrees, which keeps them
        // off the world axes.
        const float angle = glm::two_pi<float>() * (static_cast<float>(i) + 0.3f) / kSparks;
        const float reach = (0.35f + 0.9f * age) * k;
        // The sparks move out from 0.35k to 1.25k. Their height starts at 0.56, rises to about 0.6
        // near age 0.19, and is back at the target's level near age 0.92, when they have almost
        // faded. The height does not scale with size, so big bursts are wider but no taller.
        const glm::vec3 spark =
            at + glm::vec3(std::cos(angle) * reach, kBodyHeight * (0.8f + 0.6f * age - 1.6f * age * age),
                           std::sin(angle) * reach);
        renderer.DrawSprite({.texture = glow_.get(),
                             .position = spark,
                             .size = glm::vec2(0.22f * k * left + 0.05f),
                             .pivot = {0.5f, 0.5f},
                             .colour = Faded(i % 2 ? colours.glow : colours.trail, left),
                             .sortBias = 0.4f});
    }
}

namespace {

// Reduces a direction to a unit vector on the ground. A zero or purely vertical input gives +z, so
// callers can build on the result without testing for a missing direction.
glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return glm::length(v) > 1e-4f ? glm::normalize(v) : glm::vec3(0, 0, 1);
}

// A crescent of `radius` bulging along `forward` around `at`, as wide as `degrees` either side.
std::vector<glm::vec3> Crescent(glm::vec3 at, glm::vec3 forward, float radius, float degrees) {
    // At right angles to `forward` on the ground and of the same length: +z gives +x.
    const glm::vec3 side(forward.z, 0.0f, -forward.x);
    std::vector<glm::vec3> points;
    // Seven points spread evenly from -degrees to +degrees. For 70 these are -70, -46.7, -23.3, 0,
    // 23.3, 46.7 and 70.
    for (int i = 0; i <= 6; ++i) {
        const float a = glm::radians(degrees * (static_cast<float>(i) / 3.0f - 1.0f));
        // The 0.7 slides the arc back so that it straddles `at`. The middle lies 0.3 of the radius
        // ahead, and at 70 degrees the tips lie about 0.36 behind, since cos 70 is 0.34.
        points.push_back(at + side * (std::sin(a) * radius) + forward * ((std::cos(a) - 0.7f) * radius));
    }
    return points;
}

}  // namespace

// `at` is the barrel's real position, height included, unlike Shot::muzzle, to which the drawing
// code adds kBodyHeight. Nothing is drawn outside the flash's duration.
void ShotEffects::DrawMuzzleAt(Engine::Renderer& renderer, ShotSide side, const ShotLook& look, glm::vec3 at,
                               glm::vec3 direction, float seconds) const {
    if (seconds < 0.0f || seconds >= kFlashSeconds) return;
    const ShotPalette colours = PaletteFor(side, look.shade);
    const float left = 1.0f - seconds / kFlashSeconds;
    const float k = look.size;
    const glm::vec3 forward = Flat(direction);
    switch (look.flash) {
        case ShotFlash::Star: {
            Shot shot;
            // DrawFlash adds kBodyHeight to the muzzle, so it is taken off here and the flash ends
            // up exactly at `at`.
            shot.muzzle = at - glm::vec3(0, kBodyHeight, 0);
            // The target serves only to give the flash its direction, so any distance along
            // `forward` would do.
            shot.target = shot.muzzle + forward;
            shot.size = k;
            shot.side = side;
            shot.shade = look.shade;
            DrawFlash(renderer, shot, seconds);
            break;
        }
        // With the time left going from 1 to 0, the cloud grows from 1.2k to 1.95k, and the ring
        // travels from 0.25k to 0.75k ahead while opening from 0.48k to 1.68k.
        case ShotFlash::Puff:
            // A blast out of a wide barrel: a round cloud that swells and a ring thrown forward.
            renderer.DrawSprite({.texture = glow_.get(),
                                 .position = at + forward * (0.3f * k),
                                 .size = glm::vec2(1.5f * k * (1.3f - 0.5f * left)),
                                 .pivot = {0.5f, 0.5f},
                                 .colour = Faded(colours.glow, left),
                                 .sortBias = 0.5f});
            renderer.DrawSprite({.texture = ring_.get(),
                                 .position = at + forward * (0.5f * k * (1.5f - left)),
                                 .size = glm::vec2(1.2f * k * (1.4f - left)),
                                 .pivot = {0.5f, 0.5f},
                                 .colour = Faded(colours.core, left),
                                 .sortBias = 0.6f});
            break;
        // The arc keeps its place and shape for the whole flash and only fades.
        case ShotFlash::Swipe:
            // A swing: an arc swept in front of the hand.
            renderer.DrawLine({.points = Crescent(at, forward, 0.9f * k, 70.0f),
                               .width = 0.45f * k,
                               .texture = streak_.get(),
                               .colour = Faded(colours.trail, left),
                               .uvPerUnit = 0.0f,
                               .sortBias = 0.5f});
            break;
    }
}

// `trail` holds the shot's positions from oldest to newest, flying height included, and its last
// point is where the body is drawn. A single point is enough for a body but leaves no trail.
// `seconds` only drives spinning and pulsing, never the position.
void ShotEffects::DrawBody(Engine::Renderer& renderer, ShotSide side, const ShotLook& look,
                           const std::vector<glm::vec3>& trail, bool lobbed, float seconds, float rollDegrees) const {
    if (trail.empty()) return;
    const ShotPalette colours = PaletteFor(side, look.shade);
    const float k = look.size;
    const glm::vec3 head = trail.back();
    // Takes the heading across the whole trail and not just its last step, which smooths out small
    // wobbles. With one point, or with all points in one place, the shot faces +z.
    const glm::vec3 forward = Flat(trail.size() > 1 ? head - trail.front() : glm::vec3(0, 0, 1));
    const bool heavy = look.head == ShotHead::Shell || look.head == ShotHead::Rocket;
    // Darts and seekers draw long thin trails, spinners thin ones, heavy shots broad ones.
    const float trailWidth = look.head == ShotHead::Dart      ? 0.3f
                             : look.head == ShotHead::Spinner ? 0.25f
                             : heavy                          ? 0.6f
                                                              : 0.5f;
    // A slash is a wide crescent and goes without the ribbon.
    if (trail.size() > 1 && look.head != ShotHead::Slash)
        renderer.DrawLine({.points = trail,
                           .width = trailWidth * k,
                           .texture = streak_.get(),
                           .colour = colours.trail,
                           .uvPerUnit = 0.0f,
                           .flat = !lobbed,
                           .sortBias = 0.3f});
    if (lobbed || heavy) renderer.DrawShadow({head.x, 0.0f, head.z}, 0.35f * k, 0.3f);
    // 900 degrees a second is two and a half turns. The cluster and the bunch use a fraction of it
    // to tumble more slowly.
    const float spin = seconds * 900.0f;
    switch (look.head) {
        case ShotHead::Orb:
            DrawHead(renderer, colours, head, k, lobbed ? 1.5f : 1.0f);
            break;
        case ShotHead::Shell: {
            DrawHead(renderer, colours, head, k, 1.5f);
            // A band round the shell, across its line of flight, shows how it rolls.
            const float roll = glm::radians(rollDegrees);
            // Blends two unit vectors at right angles, so the band keeps its length of 0.6k at
            // every angle. It lies level at a roll of 0 and stands upright at 90 degrees.
            const glm::vec3 across = std::cos(roll) * glm::cross(forward, glm::vec3(0.0f, 1.0f, 0.0f)) +
                                     std::sin(roll) * glm::vec3(0.0f, 1.0f, 0.0f);
            renderer.DrawLine({.points = {head - across * (0.3f * k), head + across * (0.3f * k)},
                               .width = 0.12f * k,
                               .texture = streak_.get(),
                               .colour = colours.core,
                               .uvPerUnit = 0.0f,
                               .sortBias = 0.45f});
            break;
        }
        case ShotHead::Dart:
            // A long bright needle along the flight, hot at the tip.
            renderer.DrawLine({.points = {head - forward * (1.1f * k), head},
                               .width = 0.55f * k,
                               .texture = streak_.get(),
                               .colour = colours.glow,
                               .uvPerUnit = 0.0f,
                               .flat = !lobbed,
                               .sortBias = 0.4f});
            // The tip is drawn smaller than an orb of the same size, so that the needle stays the
            // main shape.
            DrawHead(renderer, colours, head, k * 0.8f, 1.0f);
            break;
        case ShotHead::Rocket:
            // Puffs of smoke left behind, swelling as they fall back.
            for (std::size_t i = 0; i + 1 < trail.size(); ++i) {
                // Close to 1 for the oldest puff and close to 0 for the newest. With five points
                // the first gets 0.8, so it is 0.75k wide with alpha 0.11, and the fourth gets
                // 0.2, so it is 0.45k wide with alpha 0.44. The loop leaves out the last point,
                // where the rocket itself is. The smoke is grey for both sides.
                const float back = 1.0f - static_cast<float>(i + 1) / static_cast<float>(trail.size());
                renderer.DrawSprite({.texture = glow_.get(),
                                     .position = trail[i],
                                     .size = glm::vec2((0.35f + 0.5f * back) * k),
                                     .pivot = {0.5f, 0.5f},
                                     .colour = {0.82f, 0.82f, 0.86f, 0.55f * (1.0f - back)},
                                     .sortBias = 0.2f});
            }
            renderer.DrawLine({.points = {head - forward * (0.6f * k), head},
                               .width = 0.4f * k,
                               .texture = streak_.get(),
                               .colour = colours.core,
                               .uvPerUnit = 0.0f,
                               .flat = !lobbed,
                               .sortBias = 0.4f});
            DrawHead(renderer, colours, head, k * 0.8f, 1.0f);
            break;
        case ShotHead::Spinner:
            renderer.DrawSprite({.texture = star_.get(),
                                 .position = head,
                                 .size = glm::vec2(1.6f * k),
                                 .pivot = {0.5f, 0.5f},
                                 .colour = colours.glow,
                                 .rotationDegrees = spin,
                                 .sortBias = 0.4f});
            // Turned 45 degrees against the larger star, so its arms fall between the others and
            // the pair reads as eight points spinning together.
            renderer.DrawSprite({.texture = star_.get(),
                                 .position = head,
                                 .size = glm::vec2(0.9f * k),
                                 .pivot = {0.5f, 0.5f},
                                 .colour = colours.core,
                                 .rotationDegrees = spin + 45.0f,
                                 .sortBias = 0.45f});
            break;
        case ShotHead::Slash:
            // A blade's cut flying on: a bright crescent over a broad glowing one.
            renderer.DrawLine({.points = Crescent(head, forward, 1.0f * k, 65.0f),
                               .width = 0.7f * k,
                               .texture = streak_.get(),
                               .colour = colours.glow,
                               .uvPerUnit = 0.0f,
                               .sortBias = 0.4f});
            // Thinner and ending 10 degrees sooner at each tip, so the glow shows all the way
            // round it.
            renderer.DrawLine({.points = Crescent(head, forward, 1.0f * k, 55.0f),
                               .width = 0.28f * k,
                               .texture = streak_.get(),
                               .colour = colours.core,
                               .uvPerUnit = 0.0f,
                               .sortBias = 0.45f});
            break;
        case ShotHead::Cluster: {
            // Three beads in a knot that tumbles as it flies.
            const float turn = glm::radians(spin * 0.5f);
            for (int i = 0; i < 3; ++i) {
                // 2.0944 radians is a third of a turn, which keeps the beads evenly spaced while
                // the knot turns at 450 degrees a second.
                const float a = turn + static_cast<float>(i) * 2.0944f;
                DrawHead(renderer, colours, head + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * (0.16f * k), k * 0.62f,
                         1.0f);
            }
            break;
        }
        case ShotHead::Bunch: {
            // A bright core with four small beads rolling round it, like a bunch of grapes.
            DrawHead(renderer, colours, head, k * 0.7f, 1.0f);
            const float turn = glm::radians(spin * 0.3f);
            for (int i = 0; i < 4; ++i) {
                // 1.5708 radians is a quarter turn, and the four beads circle at 270 degrees a
                // second.
                const float a = turn + static_cast<float>(i) * 1.5708f;
                renderer.DrawSprite({.texture = glow_.get(),
                                     .position = head + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * (0.28f * k),
                                     .size = glm::vec2(0.3f * k),
                                     .pivot = {0.5f, 0.5f},
                                     .colour = colours.core,
                                     .sortBias = 0.46f});
            }
            break;
        }
        case ShotHead::Chevron: {
            // A flat arrowhead pointing along the flight: a fan's shots read as a spray of darts, not balls.
            const glm::vec3 across(forward.z, 0.0f, -forward.x);
            // The order is wing, tip, wing, so that one line bends at the tip. The wings trail
            // 0.45k behind the head and the tip leads by 0.12k, which puts most of the arrow
            // behind the shot's position.
            const std::vector<glm::vec3> arrow{head - forward * (0.45f * k) + across * (0.36f * k),
                                               head + forward * (0.12f * k),
                                               head - forward * (0.45f * k) - across * (0.36f * k)};
            renderer.DrawLine({.points = arrow,
                               .width = 0.34f * k,
                               .texture = streak_.get(),
                               .colour = colours.glow,
                               .uvPerUnit = 0.0f,
                               .flat = !lobbed,
                               .sortBias = 0.4f});
            renderer.DrawLine({.points = arrow,
                               .width = 0.14f * k,
                               .texture = streak_.get(),
                               .colour = colours.core,
                               .uvPerUnit = 0.0f,
                               .flat = !lobbed,
                               .sortBias = 0.45f});
            break;
        }
        case ShotHead::Seeker:
            DrawHead(renderer, colours, head, k, 1.0f);
            // The ring pulses between 0.75k and 1.05k about three times a second, since 20 radians
            // a second over two pi is 3.2.
            renderer.DrawSprite({.texture = ring_.get(),
                                 .position = head,
                                 .size = glm::vec2(1.0f * k * (0.9f + 0.15f * std::sin(seconds * 20.0f))),
                                 .pivot = {0.5f, 0.5f},
                                 .colour = Faded(colours.trail, 0.9f),
                                 .sortBias = 0.42f});
            break;
    }
    // Comes after the switch because it is a mark added to whatever head the look has.
    if (look.charged)
        renderer.DrawSprite({.texture = ring_.get(),
                             .position = head,
                             .size = glm::vec2(1.5f * k),
                             .pivot = {0.5f, 0.5f},
                             .colour = Faded(colours.core, 0.85f),
                             .rotationDegrees = spin,
                             .sortBias = 0.42f});
}

void ShotEffects::DrawCut(Engine::Renderer& renderer, const ShotPalette& colours, glm::vec3 at, glm::vec3 direction,
                          float size, float age) const {
    const float left = 1.0f - age;
    const glm::vec3 forward = Flat(direction);
    const glm::vec3 side(forward.z, 0.0f, -forward.x);
    const glm::vec3 middle = at + glm::vec3(0, kBodyHeight * 0.8f, 0);
    // Half the length of a stroke, doubling from 0.6 to 1.2 times the size over the cut's life.
    const float reach = (0.6f + 0.6f * age) * size;
    // Two strokes crossed over the spot, opening as they fade.
    for (const glm::vec3 stroke : {forward + side, forward - side}) {
        // The two strokes lie 45 degrees to either side of the direction and so cross at right
        // angles. The sum of two unit vectors at right angles is about 1.41 long, so it is
        // normalised before `reach` sets the length.
        const glm::vec3 d = glm::normalize(stroke) * reach;
        // At size 1 the stroke thins from 0.35 to 0.05. The constant keeps some width to the end,
        // so the stroke goes by fading.
        renderer.DrawLine({.points = {middle - d, middle + d},
                           .width = 0.3f * size * left + 0.05f,
                           .texture = streak_.get(),
                           .colour = Faded(colours.core, left),
                           .uvPerUnit = 0.0f,
                           .sortBias = 0.5f});
    }
    renderer.DrawSprite({.texture = ring_.get(),
                         .position = at + glm::vec3(0, 0.03f, 0),
                         .size = glm::vec2((0.4f + 0.8f * age) * size),
                         .pivot = {0.5f, 0.5f},
                         .colour = Faded(colours.glow, left),
                         .billboard = false});
}

// Checks the age here because neither DrawCut nor DrawImpact does. `direction` matters only to a
// cut, as the other bursts look the same from every side.
void ShotEffects::DrawImpactAt(Engine::Renderer& renderer, ShotSide side, const ShotLook& look, glm::vec3 at, float age,
                               glm::vec3 direction) const {
    if (age < 0.0f || age >= 1.0f) return;
    if (look.burst == ShotBurst::Cut) {
        DrawCut(renderer, PaletteFor(side, look.shade), at, direction, look.size, age);
        return;
    }
    // Only the fields that DrawImpact reads are filled in. The muzzle and the speed play no part
    // in an impact.
    Shot shot;
    shot.target = at;
    shot.size = look.size;
    shot.side = side;
    shot.shade = look.shade;
    // DrawImpact uses the kind just to choose its scale, so Lobbed is how a blast asks for the
    // burst 2.2 times as large.
    shot.kind = look.burst == ShotBurst::Blast ? ShotKind::Lobbed : ShotKind::Straight;
    DrawImpact(renderer, shot, age);
}

// Short form for callers without a ShotLook. It never asks for a cut, so no direction is needed,
// and the shade is whatever a ShotLook starts with.
void ShotEffects::DrawImpactAt(Engine::Renderer& renderer, ShotSide side, glm::vec3 at, float size, float age,
                               bool big) const {
    DrawImpactAt(renderer, side, ShotLook{.burst = big ? ShotBurst::Blast : ShotBurst::Sparks, .size = size}, at, age);
}

}  // namespace Game
