// The burst that makes a gain visible: a handful of the currency's icons spread out from where the gain comes
// from and fly to the counter that takes it, with a floating "+N" over the start. The top bar flies its coins,
// gems and tickets with it, the home tab its keys and season points. The burst only shows the gain: the counts
// themselves are the counters', which start when the first icon lands (FlightSeconds after the burst begins).
// Icons and amount texts are copies of two templates of the layout, kept in a pool of this component and
// never more than maxParticles to a burst whatever the amount. All positions are world positions.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "client/home/top_bar.h"
#include "client/ui_kit/ui_services.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/ref.h"

namespace Engine {
class Object;
}

namespace Game {

class FakeTopBarCurrency : public Engine::Component {
public:
    using CurrencyType = TopBarManager::CurrencyType;
    const UiServices* services = nullptr;

    // Icons of a burst of `amount`: at least none, at most maxParticles.
    int32_t Particles(int32_t amount) const;
    // From the start of a burst until its first icon lands.
    float FlightSeconds() const { return duration1 + duration2; }
    // How long the count of `delta` runs once it starts: one delayRate an icon.
    float CountSeconds(int32_t delta) const { return delayRate * static_cast<float>(Particles(delta)); }

    // Icons of `type` from `fromPos` to `toPos`, then the amount over the start.
    void PlayFlyEffect(glm::vec2 fromPos, glm::vec2 toPos, CurrencyType type, int32_t amount);
    // The floating "+amount" alone.
    void PlayShowAmountEffect(glm::vec2 fromPos, CurrencyType type, int32_t amount);

    // Icons and amount texts in flight now.
    int32_t Flying() const { return flying_; }

    // The look and pace of a burst.
    int32_t maxParticles = 15;
    float delayRate = 0.03f;
    float duration1 = 0.2f;
    float duration2 = 1.0f;
    float radius = 3.0f;
    float beginScale = 0.6f, endScale = 0.6f;
    float beginAlpha = 0.5f, endAlpha = 0.5f;
    float oriPosOffset = 1.0f;
    float beginTxtScale = 0.5f, endTxtScale = 1.5f;
    float txtTimeFadeIn = 0.3f, txtTimeFadeOut = 0.3f, txtTimeShow = 1.0f;
    float txtMoveDistanceMin = 0.6f, txtMoveDistanceMax = 0.9f;
    // The folder of the icons, each named for its kind (CurrencyIconName).
    std::string iconFolder = "ui/icons/currency";

protected:
    void OnDestroyed() override;

private:
    Engine::Object& Take(std::vector<Engine::Ref<Engine::Object>>& idle, const Engine::Ref<Engine::Object>& source);
    void Give(std::vector<Engine::Ref<Engine::Object>>& idle, Engine::Object& made);
    glm::vec2 InDisc(float discRadius);

    Engine::Ref<Engine::Object> iconTemplate;
    Engine::Ref<Engine::Object> amountTemplate;
    ENGINE_FIELDS(FakeTopBarCurrency, iconTemplate, amountTemplate, maxParticles, delayRate, duration1, duration2,
                  radius, beginScale, endScale, beginAlpha, endAlpha, oriPosOffset, beginTxtScale, endTxtScale,
                  txtTimeFadeIn, txtTimeFadeOut, txtTimeShow, txtMoveDistanceMin, txtMoveDistanceMax, iconFolder)

    std::vector<Engine::Ref<Engine::Object>> idleIcons_, idleAmounts_;
    int32_t flying_ = 0;
    int32_t made_ = 0;
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace Game
