#pragma once
// A chain-lightning strike between two points: a first thick bolt that flashes and thins out, a short
// pause, then every bolt of the chain at once, thin, fading out. One ChainLightning holds its bolts and is
// idle between strikes; visual only, its jitter comes from the view's own random numbers.

#include <cstdint>
#include <random>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/scene/component.h"

namespace Game {

class EffectPainter;

class LightningBolt {
public:
    enum class Step : uint8_t { Idle, Flash, Pause, Strike };

    static constexpr float kFadeTime = 0.2f;
    static constexpr float kDelayTime = 0.15f;
    static constexpr float kFlashWidth = 2.0f;
    static constexpr float kStrikeWidth = 0.25f;

    explicit LightningBolt(float segmentLength, int lineCount = 3) : segmentLength_(segmentLength), lines_(lineCount) {}

    void StartLightning(glm::vec3 start, glm::vec3 end, std::minstd_rand& random);
    // One frame: `start` and `end` follow whoever the strike joins.
    void DoUpdate(glm::vec3 start, glm::vec3 end, float deltaTime, std::minstd_rand& random);

    Step CurrentStep() const { return step_; }
    bool IsActive() const { return step_ != Step::Idle; }
    float Width() const { return width_; }
    // The lines shown now: only the first while it flashes, all of them in the strike.
    std::vector<const std::vector<glm::vec3>*> ShownLines() const;
    float FlashAlpha() const { return alpha_; }

private:
    void Draw(std::size_t line, glm::vec3 source, glm::vec3 target, std::minstd_rand& random);

    float segmentLength_;
    std::vector<std::vector<glm::vec3>> lines_;
    Step step_ = Step::Idle;
    float tempTime_ = 0.0f;
    float width_ = 0.0f;
    float alpha_ = 0.5f;
    glm::vec3 start_{0.0f}, end_{0.0f};
};

class ChainLightning : public Engine::Component {
public:
    float hitHight = 0.8f;       // the struck end's height
    float segmentLength = 0.2f;  // one jag of a bolt
    glm::vec4 color{0.7f, 0.9f, 1.0f, 1.0f};

    // Strikes from `start` to the ground point `end` (raised to hitHight).
    void Pikachuuu(glm::vec3 start, glm::vec3 end);
    void DoUpdate(glm::vec3 start, glm::vec3 end, float deltaTime);
    const LightningBolt& Bolt() const { return bolt_; }
    void Draw(const EffectPainter& painter) const;

private:
    LightningBolt bolt_{0.2f};
    std::minstd_rand random_{20261229u};
};

}  // namespace Game
