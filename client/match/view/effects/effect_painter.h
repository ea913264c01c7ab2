#pragma once
// The few shapes every match effect is drawn from: rings and discs lying on the ground, glows and stars that
// face the camera, beams and fans. Skill views, hero statuses and one-shot bursts all draw through it, on the
// shot effects' pictures, so that they share one look: bright, short and soft at the edges. Colours come
// from the owner's side (ours and allies' cool, enemies' warm) or from the status itself.

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "client/match/view/shot_effect.h"

namespace Engine {
class Renderer;
}

namespace Game {

// Heights that keep effects clear of the overhead bars: nothing an effect draws rises above kEffectCeiling.
inline constexpr float kGroundLift = 0.03f;
inline constexpr float kEffectCeiling = 1.9f;

class EffectPainter {
public:
    EffectPainter(const ShotEffects& shots, Engine::Renderer& renderer) : shots_(shots), renderer_(renderer) {}

    static glm::vec4 Tone(ShotSide side, float alpha = 1.0f);  // the side's glow colour
    static glm::vec4 Core(ShotSide side, float alpha = 1.0f);  // the side's white-hot middle

    // On the ground.
    void Ring(glm::vec3 centre, float radius, glm::vec4 colour) const;
    void Disc(glm::vec3 centre, float radius, glm::vec4 colour) const;
    // A wedge from `origin` facing `yawDegrees` (0 along +z, growing clockwise seen from above).
    void Fan(glm::vec3 origin, float yawDegrees, float angleDegrees, float range, glm::vec4 colour) const;
    void Path(const std::vector<glm::vec3>& points, float width, glm::vec4 colour, bool flat = true,
              float scroll = 0.0f) const;

    // Facing the camera; heights are capped at kEffectCeiling.
    void Glow(glm::vec3 at, float size, glm::vec4 colour) const;
    void Star(glm::vec3 at, float size, glm::vec4 colour, float spinDegrees = 0.0f) const;
    // A burst that opens out over `age` 0..1: a ring on the ground, a flash and sparks.
    void Burst(glm::vec3 at, float size, float age, ShotSide side, bool big) const;

    Engine::Renderer& Renderer() const { return renderer_; }

private:
    const ShotEffects& shots_;
    Engine::Renderer& renderer_;
};

// Where a ground direction of `yawDegrees` points: (sin a, 0, cos a).
glm::vec3 GroundDirection(float yawDegrees);

}  // namespace Game
