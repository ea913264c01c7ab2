#include "client/match/view/hero/text_fly_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/pool/pools.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/tween/tweens.h"

namespace Game {
namespace {

// A hit lands this far to either side and this high above the start, in one jump this high over the
// straight way there: the number springs up off the bar and drops onto its place.
constexpr float kDamageSide = 70.0f, kDamageLow = 50.0f, kDamageHigh = 70.0f, kDamageArc = 100.0f;
// A heal rises straight on, higher than any hit.
constexpr float kHealSide = 50.0f, kHealLow = 100.0f, kHealHigh = 120.0f;
constexpr float kBoostLow = 50.0f, kBoostHigh = 70.0f;
// Lines of hits over one bar before a number may land on another.
constexpr int kDamageLines = 5;

// Whether a number landing at `at` (its footprint hanging from there) overlaps any of `taken`.
bool Covered(glm::vec2 at, std::span<const TextSpot> taken) {
    const glm::vec2 own = TextEffectTakeDamage::kFootprint;
    return std::ranges::any_of(taken, [at, own](const TextSpot& t) {
        return std::abs(t.at.x - at.x) < (own.x + t.size.x) / 2.0f && at.y < t.at.y + t.size.y && t.at.y < at.y + own.y;
    });
}

// Where a hit aimed at `aim` lands clear of `taken`: the aim itself, else the left, right or middle of the
// lowest line that has room, the lines stacked from the middle of a hit's height; with every line full, the
// aim after all.
glm::vec2 Spread(glm::vec2 aim, std::span<const TextSpot> taken) {
    if (!Covered(aim, taken)) return aim;
    for (int line = 0; line < kDamageLines; ++line)
        for (const float side : {-kDamageSide, kDamageSide, 0.0f}) {
            const glm::vec2 at{
                TextEffectTakeDamage::kStart.x + side,
                -(kDamageLow + kDamageHigh) / 2.0f - static_cast<float>(line) * TextEffectTakeDamage::kFootprint.y};
            if (!Covered(at, taken)) return at;
        }
    return aim;
}

// Where a heal aimed at `aim` lands clear of `taken`: the aim, else the first line over it that has room.
glm::vec2 Lift(glm::vec2 aim, std::span<const TextSpot> taken) {
    for (int line = 0; line <= kDamageLines; ++line) {
        const glm::vec2 at{aim.x, aim.y - static_cast<float>(line) * TextEffectTakeDamage::kFootprint.y};
        if (!Covered(at, taken)) return at;
    }
    return aim;
}

}  // namespace

void TextFlyEffect::Setup(const TextFlyContent&) {}
void TextFlyEffect::ShowEffect(Engine::Pools*) {}
void TextFlyEffect::Setup(const TextFlyContent&, Engine::Pools*, glm::vec4, bool) {}

Engine::UiNode& TextFlyEffect::Node() {
    Engine::UiNode* node = Owner().Get<Engine::UiNode>();
    return node ? *node : Owner().Add<Engine::UiNode>();
}

void TextFlyEffect::ReturnTo(Engine::Pools* pool) {
    if (pool) {
        pool->Return(Owner());
    } else {
        Owner().SetActive(false);
    }
}

void TextEffectTakeDamage::Setup(const TextFlyContent& content, Engine::Pools* pool, glm::vec4 color, bool isDamage) {
    Setup(content, pool, color, isDamage, {});
}

void TextEffectTakeDamage::Setup(const TextFlyContent& content, Engine::Pools* pool, glm::vec4 color, bool isDamage,
                                 std::span<const TextSpot> taken) {
    if (!text) return;
    if (baseSize_ <= 0.0f) baseSize_ = text->size;
    if (sequence) sequence.Kill();
    if (fade_) fade_.Kill();
    text->text = content.content;
    text->colour = color;
    Engine::UiNode& node = Node();
    node.position = kStart;
    const glm::vec2 start = kStart;
    if (isDamage) {
        scale_ = 1.0f;
        target_ = Spread({start.x + Random(-kDamageSide, kDamageSide), -Random(kDamageLow, kDamageHigh)}, taken);
    } else {
        scale_ = kHealScale;
        target_ = Lift({start.x + Random(-kHealSide, kHealSide), -Random(kHealLow, kHealHigh)}, taken);
    }
    text->size = baseSize_ * scale_;
    const glm::vec2 to = target_;
    const float arc = isDamage ? kDamageArc : 0.0f;
    Engine::UiNode* moved = &node;
    sequence = Engine::Value<float>(*this, 0.0f, 1.0f, kSeconds,
                                    [moved, start, to, arc](const float& t) {
                                        glm::vec2 p = start + (to - start) * t;
                                        p.y -= arc * 4.0f * t * (1.0f - t);
                                        moved->position = p;
                                    })
                   .SetEase(Engine::Ease::Linear)
                   .OnComplete([this, pool] { ReturnTo(pool); });
    fade_ = Engine::Fade(*text, 0.0f, kFadeSeconds).SetDelay(kFadeDelay);
}

void TextEffectCollectBoost::Setup(const TextFlyContent& content) {
    isBonusSkill = true;
    for (Engine::UiText* label : {textContent ? &*textContent : nullptr, textValue ? &*textValue : nullptr})
        if (label) label->colour.a = 1.0f;
    if (textContent) textContent->text = content.content;
    if (textValue) textValue->text = content.value;
}

void TextEffectCollectBoost::ShowEffect(Engine::Pools* pool) {
    if (sequence) sequence.Kill();
    if (fadeContent_) fadeContent_.Kill();
    if (fadeValue_) fadeValue_.Kill();
    Engine::UiNode& node = Node();
    node.position = kStart;
    const glm::vec2 start = kStart;
    const glm::vec2 to{start.x, -Random(kBoostLow, kBoostHigh)};
    Engine::UiNode* moved = &node;
    sequence = Engine::Value<float>(*this, 0.0f, 1.0f, kSeconds, [moved, start, to](const float& t) {
                   moved->position = start + (to - start) * t;
               }).OnComplete([this, pool] { ReturnTo(pool); });
    if (textContent) fadeContent_ = Engine::Fade(*textContent, 0.0f, kFadeSeconds).SetDelay(kFadeDelay);
    if (textValue) fadeValue_ = Engine::Fade(*textValue, 0.0f, kFadeSeconds).SetDelay(kFadeDelay);
}

void FlyingTexts::Fly(Engine::Object& owner, const std::string& words, glm::vec4 colour, bool isDamage,
                      std::span<const TextSpot> keepClear) {
    if (!template_) return;
    TextEffectTakeDamage* text = nullptr;
    for (const auto& made : made_)
        if (made && !made->Owner().ActiveSelf()) {
            text = &*made;
            break;
        }
    if (!text) {
        text = &owner.GetScene().Instantiate(*template_, &owner).Require<TextEffectTakeDamage>();
        made_.emplace_back(*text);
    }
    std::vector<TextSpot> taken(keepClear.begin(), keepClear.end());
    for (const glm::vec2 at : Landings()) taken.push_back({.at = at, .size = TextEffectTakeDamage::kFootprint});
    text->Owner().SetActive(true);
    text->Setup({.content = words, .value = {}}, nullptr, colour, isDamage, taken);
}

std::vector<glm::vec2> FlyingTexts::Landings() const {
    std::vector<glm::vec2> landings;
    for (const auto& made : made_)
        if (made && made->Owner().ActiveSelf()) landings.push_back(made->Target());
    return landings;
}

std::vector<std::string> FlyingTexts::Shown() const {
    std::vector<std::string> shown;
    for (const auto& made : made_)
        if (made && made->Owner().ActiveSelf() && made->text) shown.push_back(made->text->text);
    return shown;
}

}  // namespace Game
