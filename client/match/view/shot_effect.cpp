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
constexpr float kTrailLength = 1.6f;
constexpr float kBodyHeight = 0.7f;  // shots fly at about chest height
constexpr int kSparks = 6;

glm::vec4 Rgb(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// White pictures whose alpha is the shape, so one texture serves both sides' colours.
template <class Alpha>
Engine::Image Shape(Alpha alpha) {
    Engine::Image image(kTextureSize, kTextureSize);
    for (int y = 0; y < kTextureSize; ++y)
        for (int x = 0; x < kTextureSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kTextureSize * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / kTextureSize * 2.0f - 1.0f;
            const float a = std::clamp(alpha(u, v), 0.0f, 1.0f);
            image.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255.0f))});
        }
    return image;
}

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

glm::vec4 Faded(glm::vec4 colour, float alpha) { return {colour.r, colour.g, colour.b, colour.a * alpha}; }

}  // namespace

ShotPalette PaletteFor(ShotSide side) {
    if (side == ShotSide::Ally) return {Rgb(0xF2FCFF), Rgb(0x38B6FF), Rgb(0x7FE3FF, 0.8f)};
    return {Rgb(0xFFF8E8), Rgb(0xFF4D5E), Rgb(0xFFB347, 0.8f)};
}

float ShotFlightSeconds(const Shot& shot) {
    if (shot.speed <= 0) return 0.0f;
    return glm::length(shot.target - shot.muzzle) / shot.speed;
}

bool ShotFinished(const Shot& shot, float seconds) { return seconds >= ShotFlightSeconds(shot) + kImpactSeconds; }

ShotEffects::ShotEffects() {
    glow_ = std::make_unique<Engine::Texture>(Shape([](float u, float v) {
        const float d = std::sqrt(u * u + v * v);
        return 1.0f - Smooth(0.15f, 1.0f, d);
    }));
    // Four points and a soft middle: a flash that reads as a bang, not a blob.
    star_ = std::make_unique<Engine::Texture>(Shape([](float u, float v) {
        const float d = std::sqrt(u * u + v * v);
        const float arms =
            std::max(0.0f, std::max(1.0f - std::abs(u) * 7.0f, 1.0f - std::abs(v) * 7.0f)) * std::max(0.0f, 1.0f - d);
        return std::max(arms * 1.6f, 1.0f - Smooth(0.0f, 0.55f, d));
    }));
    ring_ = std::make_unique<Engine::Texture>(Shape([](float u, float v) {
        const float d = std::sqrt(u * u + v * v);
        return 1.0f - Smooth(0.0f, 0.16f, std::abs(d - 0.78f));
    }));
    // Across the ribbon: bright in the middle, soft at both sides.
    streak_ = std::make_unique<Engine::Texture>(
        Shape([](float, float v) { return 1.0f - Smooth(0.1f, 1.0f, std::abs(v)); }), Engine::TextureOptions{});
}

ShotEffects::~ShotEffects() = default;

// Where a lobbed shell is a share `t` of the way along: a parabola from the muzzle's height to the ground.
static glm::vec3 LobPoint(const Shot& shot, float t) {
    const float length = glm::length(shot.target - shot.muzzle);
    const float height = kBodyHeight * (1.0f - t) + 4.0f * kLobHeightShare * length * t * (1.0f - t);
    return glm::mix(shot.muzzle, shot.target, t) + glm::vec3(0, height, 0);
}

// The fan's pellets: the aim turned about the vertical, each landing as far as the middle one.
static Shot Pellet(const Shot& shot, int index) {
    const float turn = glm::radians(kSpreadDegrees * (static_cast<float>(index) - (kSpreadPellets - 1) * 0.5f));
    const glm::vec3 path = shot.target - shot.muzzle;
    const glm::vec3 turned(path.x * std::cos(turn) - path.z * std::sin(turn), path.y,
                           path.x * std::sin(turn) + path.z * std::cos(turn));
    Shot pellet = shot;
    pellet.target = shot.muzzle + turned;
    pellet.size = shot.size * 0.7f;
    pellet.kind = ShotKind::Straight;
    return pellet;
}

void ShotEffects::Draw(Engine::Renderer& renderer, const Shot& shot, float seconds) const {
    if (seconds < 0 || ShotFinished(shot, seconds)) return;
    const float flight = ShotFlightSeconds(shot);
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
    if (seconds < flight)
        DrawFlight(renderer, shot, seconds);
    else
        DrawImpact(renderer, shot, (seconds - flight) / kImpactSeconds);
}

void ShotEffects::DrawFlash(Engine::Renderer& renderer, const Shot& shot, float seconds) const {
    const ShotPalette colours = PaletteFor(shot.side);
    const glm::vec3 path = shot.target - shot.muzzle;
    const float left = 1.0f - seconds / kFlashSeconds;
    const float spin = glm::degrees(std::atan2(path.x, path.z));
    const float k = shot.kind == ShotKind::Straight ? shot.size : shot.size * 1.4f;
    const glm::vec3 at = shot.muzzle + glm::vec3(0, kBodyHeight, 0);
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

void ShotEffects::DrawFlight(Engine::Renderer& renderer, const Shot& shot, float seconds) const {
    const ShotPalette colours = PaletteFor(shot.side);
    const float k = shot.size;
    const float flight = ShotFlightSeconds(shot);
    const float distance = glm::length(shot.target - shot.muzzle);
    glm::vec3 head;
    std::vector<glm::vec3> trail;
    if (shot.kind == ShotKind::Lobbed) {
        // The landing spot shows first, so the ones under it can step away.
        const float warn = 0.5f + 0.5f * seconds / flight;
        renderer.DrawSprite({.texture = ring_.get(),
                             .position = shot.target + glm::vec3(0, 0.03f, 0),
                             .size = glm::vec2(2.2f * k),
                             .pivot = {0.5f, 0.5f},
                             .colour = Faded(colours.glow, 0.35f + 0.5f * warn),
                             .billboard = false});
        renderer.DrawSprite({.texture = glow_.get(),
                             .position = shot.target + glm::vec3(0, 0.02f, 0),
                             .size = glm::vec2(2.0f * k * warn),
                             .pivot = {0.5f, 0.5f},
                             .colour = Faded(colours.glow, 0.25f),
                             .billboard = false});
        const float t = seconds / flight;
        head = LobPoint(shot, t);
        for (int i = 0; i <= 4; ++i)
            trail.push_back(LobPoint(shot, std::max(0.0f, t - 0.05f * static_cast<float>(4 - i))));
        renderer.DrawShadow({head.x, 0.0f, head.z}, 0.35f * k, 0.3f);
    } else {
        const glm::vec3 along = distance > 1e-4f ? (shot.target - shot.muzzle) / distance : glm::vec3(0, 0, 1);
        const glm::vec3 lift(0, kBodyHeight, 0);
        const float travelled = shot.speed * seconds;
        head = shot.muzzle + along * travelled + lift;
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
    const ShotPalette colours = PaletteFor(shot.side);
    const float k = shot.kind == ShotKind::Lobbed ? shot.size * 2.2f : shot.size;
    const float left = 1.0f - age;
    const glm::vec3 at = shot.target;
    renderer.DrawSprite({.texture = ring_.get(),
                         .position = at + glm::vec3(0, 0.03f, 0),
                         .size = glm::vec2((0.5f + 1.2f * age) * k),
                         .pivot = {0.5f, 0.5f},
                         .colour = Faded(colours.glow, left),
                         .billboard = false});
    renderer.DrawSprite({.texture = star_.get(),
                         .position = at + glm::vec3(0, kBodyHeight * 0.8f, 0),
                         .size = glm::vec2(1.0f * k * left + 0.2f),
                         .pivot = {0.5f, 0.5f},
                         .colour = Faded(colours.core, left),
                         .rotationDegrees = 45.0f * age,
                         .sortBias = 0.5f});
    for (int i = 0; i < kSparks; ++i) {
        const float angle = glm::two_pi<float>() * (static_cast<float>(i) + 0.3f) / kSparks;
        const float reach = (0.35f + 0.9f * age) * k;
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

void ShotEffects::DrawMuzzleAt(Engine::Renderer& renderer, ShotSide side, glm::vec3 at, glm::vec3 direction, float size,
                               float seconds) const {
    if (seconds < 0.0f || seconds >= kFlashSeconds) return;
    Shot shot;
    shot.muzzle = at - glm::vec3(0, kBodyHeight, 0);
    shot.target = shot.muzzle + direction;
    shot.size = size;
    shot.side = side;
    DrawFlash(renderer, shot, seconds);
}

void ShotEffects::DrawBody(Engine::Renderer& renderer, ShotSide side, const std::vector<glm::vec3>& trail, float size,
                           bool lobbed) const {
    if (trail.empty()) return;
    const ShotPalette colours = PaletteFor(side);
    const glm::vec3 head = trail.back();
    if (trail.size() > 1)
        renderer.DrawLine({.points = trail,
                           .width = 0.5f * size,
                           .texture = streak_.get(),
                           .colour = colours.trail,
                           .uvPerUnit = 0.0f,
                           .flat = !lobbed,
                           .sortBias = 0.3f});
    if (lobbed) renderer.DrawShadow({head.x, 0.0f, head.z}, 0.35f * size, 0.3f);
    const float body = lobbed ? 1.5f : 1.0f;
    DrawHead(renderer, colours, head, size, body);
}

void ShotEffects::DrawImpactAt(Engine::Renderer& renderer, ShotSide side, glm::vec3 at, float size, float age,
                               bool big) const {
    if (age < 0.0f || age >= 1.0f) return;
    Shot shot;
    shot.target = at;
    shot.size = size;
    shot.side = side;
    shot.kind = big ? ShotKind::Lobbed : ShotKind::Straight;
    DrawImpact(renderer, shot, age);
}

}  // namespace Game
