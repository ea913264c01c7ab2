// Simple particles: sparks, dust, smoke puffs. An emitter spawns camera-facing sprites
// at a steady rate or in bursts and moves them under gravity; they grow or shrink and
// fade from one colour to another over their life. Purely for show: the randomness is
// the emitter's own and never touches a match. The quality level thins them out (Quality()).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

class Renderer;
class Texture;

struct ParticleSettings {
    float rate = 20.0f;  // per second while emitting
    float lifetime = 1.0f;
    glm::vec3 velocity{0.0f, 2.0f, 0.0f};
    glm::vec3 jitter{1.0f, 0.5f, 1.0f};  // each axis of the velocity varies by up to this either way
    glm::vec3 gravity{0.0f, -4.0f, 0.0f};
    float sizeStart = 0.5f;
    float sizeEnd = 0.1f;
    glm::vec4 colourStart{1.0f};
    glm::vec4 colourEnd{1.0f, 1.0f, 1.0f, 0.0f};
    const Texture* texture = nullptr;
    int maxParticles = 256;
    // A velocity every particle moves by on top of its own, while switched on (a bullet's glow that drifts
    // with it, say); it is not gathered into the particle's velocity, so switching it off stops it at once.
    glm::vec3 velocityOverLifetime{0.0f};
    bool velocityOverLifetimeOn = false;
};

// One live particle, as a view may read it, move it and write it back.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;  // seconds since it was spawned; it dies at the settings' lifetime
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(const ParticleSettings& settings, std::uint32_t seed = 1);

    void Burst(int count);
    void Update(float seconds);
    void Draw(Renderer& renderer) const;

    // Each live particle as it shows now, for painters other than the world's (the interface's).
    struct Shown {
        glm::vec3 position;
        float size;
        glm::vec4 colour;
    };
    std::vector<Shown> ShownParticles() const;
    int Alive() const { return static_cast<int>(particles_.size()); }
    // The live particles, oldest first.
    const std::vector<Particle>& Particles() const { return particles_; }
    // Writes a particle back over the live one at `index`; throws std::out_of_range past the last.
    void SetParticle(std::size_t index, const Particle& particle);

    glm::vec3 position{0.0f};
    bool emitting = true;
    ParticleSettings settings;

private:
    void Spawn();
    float Random();  // -1 .. 1

    std::vector<Particle> particles_;
    float owed_ = 0.0f;
    std::uint32_t state_;
};

}  // namespace Engine
