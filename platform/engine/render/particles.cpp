/*
 * Keeps a list of live sprites that Update ages, moves and removes, then refills from a fractional
 * debt of new ones. Burst adds more at once through the same Spawn, which drops requests above the
 * cap. Draw leaves the list as it is: it takes the interpolated size and colour from
 * ShownParticles and queues one sprite for each, so it belongs between the renderer's BeginWorld
 * and EndWorld.
 */
#include "platform/engine/render/particles.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <glm/common.hpp>

#include "platform/engine/device/quality.h"
#include "platform/engine/render/renderer.h"

namespace Engine {

// Zero would stay zero through each shift and xor, so it is replaced by 1.
ParticleEmitter::ParticleEmitter(const ParticleSettings& s, std::uint32_t seed)
    : settings(s), state_(seed ? seed : 1) {}

float ParticleEmitter::Random() {
    // xorshift32: cheap, and each emitter repeats itself from the same seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits over 2^23 span 0 to just under 2: 0 gives -1, 2^23 gives 0, and 1 itself is
    // not reached.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1 << 23) - 1.0f;
}

void ParticleEmitter::Spawn() {
    if (static_cast<int>(particles_.size()) >= AtQuality(settings.maxParticles)) return;
    glm::vec3 jitter(Random(), Random(), Random());
    particles_.push_back({position, settings.velocity + jitter * settings.jitter, 0.0f});
}

void ParticleEmitter::Burst(int count) {
    for (int i = 0, n = AtQuality(count); i < n; ++i) Spawn();
}

void ParticleEmitter::Update(float seconds) {
    if (seconds <= 0) return;
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += settings.gravity * seconds;
        p.position += p.velocity * seconds;
        if (settings.velocityOverLifetimeOn) p.position += settings.velocityOverLifetime * seconds;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= settings.lifetime; });
    if (!emitting || settings.rate <= 0) return;
    // At rate 20, share 1 and 0.125 s this owes 2.5: two spawn now and 0.5 carries over.
    owed_ += settings.rate * Quality().Current().particleShare * seconds;
    for (; owed_ >= 1.0f; owed_ -= 1.0f) Spawn();
}

void ParticleEmitter::SetParticle(std::size_t index, const Particle& particle) {
    if (index >= particles_.size())
        throw std::out_of_range("no live particle " + std::to_string(index) + " of " +
                                std::to_string(particles_.size()));
    particles_[index] = particle;
}

std::vector<ParticleEmitter::Shown> ParticleEmitter::ShownParticles() const {
    std::vector<Shown> shown;
    shown.reserve(particles_.size());
    for (const Particle& p : particles_) {
        const float t = settings.lifetime > 0 ? std::clamp(p.age / settings.lifetime, 0.0f, 1.0f) : 1.0f;
        shown.push_back({p.position, glm::mix(settings.sizeStart, settings.sizeEnd, t),
                         glm::mix(settings.colourStart, settings.colourEnd, t)});
    }
    return shown;
}

void ParticleEmitter::Draw(Renderer& renderer) const {
    for (const Shown& p : ShownParticles())
        renderer.DrawSprite({.texture = settings.texture,
                             .position = p.position,
                             .size = {p.size, p.size},
                             .pivot = {0.5f, 0.5f},
                             .colour = p.colour});
}

}  // namespace Engine
