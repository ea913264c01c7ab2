// The numbers and labels that rise over a hero and fade: damage jumps up to one side, a heal floats higher
// at a smaller size (so the two never cover each other, nor the health bar under them), and a collected
// boost shows its name and value. Each text comes from a pool and goes back to it when its motion ends.
// Positions are in interface units from the anchor over the hero, y down, of a box's top centre.
#pragma once

#include <random>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/tween/tween.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Engine {
class Object;
class Pools;
}  // namespace Engine

namespace Game {

// A box over the hero that a number must not land on: a number's own landing, or a line of words.
struct TextSpot {
    glm::vec2 at{0.0f};  // top centre
    glm::vec2 size{0.0f};
};

struct TextFlyContent {
    std::string content;
    std::string value;
};

class TextFlyEffect : public Engine::Component {
public:
    virtual void Setup(const TextFlyContent& content);
    virtual void ShowEffect(Engine::Pools* pool);
    // `isDamage`: a hit jumps; otherwise (a heal) the text floats up, smaller.
    virtual void Setup(const TextFlyContent& content, Engine::Pools* pool, glm::vec4 color, bool isDamage);

protected:
    // Back to the pool it came from, or simply out of sight when it came from none.
    void ReturnTo(Engine::Pools* pool);
    Engine::UiNode& Node();
    float Random(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }

    Engine::Tween sequence;
    std::minstd_rand random_{std::random_device{}()};
};

class TextEffectTakeDamage : public TextFlyEffect {
public:
    static constexpr glm::vec2 kStart{0.0f, -40.0f};
    static constexpr float kSeconds = 1.2f;
    static constexpr float kFadeDelay = 0.5f, kFadeSeconds = 0.7f;
    static constexpr float kHealScale = 0.8f;

    // Room one number takes where it lands: a few digits wide, a line high.
    static constexpr glm::vec2 kFootprint{70.0f, 40.0f};

    using TextFlyEffect::Setup;
    void Setup(const TextFlyContent& content, Engine::Pools* pool, glm::vec4 color, bool isDamage) override;
    // A number that lands clear of `taken`, where the numbers still shown over the same bar land and the words
    // shown over it: a hit beside them, or a line over them when the sides are taken too; a heal lines higher.
    void Setup(const TextFlyContent& content, Engine::Pools* pool, glm::vec4 color, bool isDamage,
               std::span<const TextSpot> taken);
    glm::vec2 Target() const { return target_; }
    float Scale() const { return scale_; }

    Engine::Ref<Engine::UiText> text;
    float positionY = 0.6f;
    float timeMoveUp = 0.4f;
    float timeMoveDown = 0.25f;
    ENGINE_FIELDS(TextEffectTakeDamage, text, positionY, timeMoveUp, timeMoveDown)

private:
    glm::vec2 target_{0.0f};
    float scale_ = 1.0f;
    float baseSize_ = 0.0f;  // the label's own size, taken the first time
    Engine::Tween fade_;
};

class TextEffectCollectBoost : public TextFlyEffect {
public:
    static constexpr glm::vec2 kStart{-108.0f, 90.6f};
    static constexpr float kSeconds = 2.0f;
    static constexpr float kFadeDelay = 0.5f, kFadeSeconds = 1.5f;

    using TextFlyEffect::Setup;
    void Setup(const TextFlyContent& content) override;
    void ShowEffect(Engine::Pools* pool) override;

    Engine::Ref<Engine::UiText> textContent;
    Engine::Ref<Engine::UiText> textValue;
    float positionY = 0.6f;
    float timeMoveUp = 0.4f;
    float timeMoveDown = 0.25f;
    ENGINE_FIELDS(TextEffectCollectBoost, textContent, textValue, positionY, timeMoveUp, timeMoveDown)

private:
    bool isBonusSkill = false;
    Engine::Tween fadeContent_, fadeValue_;
};

// The damage and heal numbers of one bar: copies of a template made under the bar as needed, each used
// again once it has landed (without a pool a text switches itself off when it lands).
class FlyingTexts {
public:
    void SetTemplate(const Engine::Object& source) { template_ = &source; }
    // `keepClear`: other words over the bar that the number lands clear of too.
    void Fly(Engine::Object& owner, const std::string& words, glm::vec4 colour, bool isDamage,
             std::span<const TextSpot> keepClear = {});
    int Made() const { return static_cast<int>(made_.size()); }
    std::vector<std::string> Shown() const;
    // Where the texts still shown land.
    std::vector<glm::vec2> Landings() const;

private:
    const Engine::Object* template_ = nullptr;
    std::vector<Engine::Ref<TextEffectTakeDamage>> made_;
};

}  // namespace Game
