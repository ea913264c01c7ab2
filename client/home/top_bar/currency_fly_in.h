// The burst that makes a gain visible: a handful of the currency's icons spread out from where the gain comes
// from and fly to the counter that takes it, with a floating "+N" over the start. The top bar flies its coins,
// gems and tickets with it, the home tab its keys and season points. The count of a gain on its counter starts
// when the first icon lands (FlightSeconds after the burst begins) and ticks as the rest come in.
// While a panel or a popup covers the top bar, a gain shows on the layer's own currency panel instead: the layer
// rises over the popups, the panel fades in where the bar's counter stands, counts the gain as its icons land and
// fades out again. Those panel gains take their turn, one wave at a time. Experience gained away from the home
// tab shows on the layer's experience panel the same way, with the level and the bar counting against what the
// level needs; it runs at once, beside any other panel.
// Icons and amount texts are copies of two templates of the layout, kept in a pool of this component and
// never more than maxParticles to a burst whatever the amount. All positions are world positions.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "client/home/top_bar/top_bar.h"
#include "client/ui_kit/ui_services.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/ref.h"

namespace Engine {
class Object;
class UiGroup;
}  // namespace Engine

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
    // The floating "+amount" alone, in the colour of its kind.
    void PlayShowAmountEffect(glm::vec2 fromPos, CurrencyType type, int32_t amount);
    // Counts a gain of `delta` in as its icons land: starting FlightSeconds from now, for CountSeconds(delta),
    // `show` gets the part counted so far (whole units) at each step and all of `delta` at the end. Each change
    // of it, at most one an animRate, ticks with the sound of `type` and a pop of `icon`; then `done` runs. The
    // panels count with it, and so does the top bar.
    void PlayIncTextEffect(CurrencyType type, int32_t delta, Engine::Ref<Engine::UiNode> icon,
                           std::function<void(int32_t counted)> show, std::function<void()> done);

    // Icons and amount texts in flight now.
    int32_t Flying() const { return flying_; }

    // The coin, gem or ticket panel over whatever covers the bar plays a gain from `currVal` by `delta`; a gain
    // that comes while another panel wave runs waits for it. `done` runs when its count ends. Other kinds have no
    // panel and are refused (false, `done` not run).
    bool ShowCurrency(CurrencyType type, int32_t currVal, int32_t delta, std::function<void()> done = {});
    void ShowCoinCurrency(int32_t currVal, int32_t delta) { ShowCurrency(CurrencyType::COIN, currVal, delta); }
    void ShowGemCurrency(int32_t currVal, int32_t delta) { ShowCurrency(CurrencyType::GEM, currVal, delta); }
    void ShowTicketCurrency(int32_t currVal, int32_t delta) { ShowCurrency(CurrencyType::TICKET, currVal, delta); }
    // The experience panel plays a gain from `currVal` by `delta` against `maxVal` at profile `level`; `done` runs
    // when the count ends. False (and `done` not run) without the panel.
    bool ShowEXPCurrency(int32_t currVal, int32_t maxVal, int32_t delta, int32_t level, std::function<void()> done);
    bool PlayingPanelWave() const { return playingAnEffect_; }
    std::size_t PendingPanelWaves() const { return pendingEffects_.size(); }
    // How long a panel wave of `delta` holds the next one back once it starts: itemsWaveRate x the square root of
    // `delta` capped at maxParticles. The top bar's own waves keep this pace too.
    float PanelWaveSeconds(int32_t delta) const { return WaveSeconds(itemsWaveRate, maxParticles, delta); }
    // That pace for the configuration's defaults, for a bar that has no fly-in.
    static float DefaultWaveSeconds(int32_t delta) { return WaveSeconds(kItemsWaveRate, kMaxParticles, delta); }
    // From the start of a panel's wave until it has faded out again.
    float PanelShownSeconds(int32_t delta) const;
    // The panel's amount as it shows now ("120/100" on the experience panel); empty for a kind without a panel.
    std::string PanelText(CurrencyType type) const;
    float PanelAlpha(CurrencyType type) const;
    // The layer stands over the popups while a panel shows.
    bool IsRaised() const { return raised_; }

    // The look and pace of a burst.
    static constexpr int32_t kMaxParticles = 15;
    static constexpr float kItemsWaveRate = 1.0f;
    int32_t maxParticles = kMaxParticles;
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
    float fadeTime = 0.4f, delayFadeout = 0.5f;
    float itemsWaveRate = kItemsWaveRate;
    // Least time between two ticks of a panel's count, and how long the icon's pop at a tick lasts each way.
    float animRate = 0.1f;
    float vibrateDuration = 0.1f;
    // The folder of the icons, each named for its kind (CurrencyIconName).
    std::string iconFolder = "ui/icons/currency";
    // The floating amount's colour for each kind; a kind without a row floats in white.
    struct ItemConfig {
        CurrencyType itemType;
        glm::vec4 txtColor;
    };
    std::vector<ItemConfig> itemConfig = {
        {CurrencyType::COIN, {1.0f, 0.84f, 0.29f, 1.0f}},        {CurrencyType::GEM, {0.44f, 0.89f, 1.0f, 1.0f}},
        {CurrencyType::TICKET, {1.0f, 0.64f, 0.3f, 1.0f}},       {CurrencyType::EXP, {0.55f, 0.94f, 0.42f, 1.0f}},
        {CurrencyType::SEASON_POINT, {0.78f, 0.6f, 1.0f, 1.0f}}, {CurrencyType::BATTLE_KEY, {1.0f, 0.9f, 0.6f, 1.0f}},
        {CurrencyType::PIG_KEY, {1.0f, 0.62f, 0.75f, 1.0f}},
    };
    glm::vec4 GetTxtColor(CurrencyType type) const;

protected:
    void OnDestroyed() override;

private:
    static float WaveSeconds(float rate, int32_t most, int32_t delta);
    // An idle copy of `source`, or a new one (`made` then becomes true).
    Engine::Object& Take(std::vector<Engine::Ref<Engine::Object>>& idle, const Engine::Ref<Engine::Object>& source,
                         bool& made);
    void Give(std::vector<Engine::Ref<Engine::Object>>& idle, Engine::Object& made);
    glm::vec2 InDisc(float discRadius);

    // One gain waiting for its panel.
    struct PanelGain {
        CurrencyType type;
        int32_t currVal, delta;
        std::function<void()> done;
    };
    // The coin, gem or ticket panel; ShownPanelOf also gives the experience panel.
    Engine::UiGroup* PanelOf(CurrencyType type) const;
    Engine::UiGroup* ShownPanelOf(CurrencyType type) const;
    void PlayPanel(const PanelGain& gain);
    // Raises the layer, fades `panel` in, holds it while a count of `delta` runs and fades it out; `faded` then.
    void FadeInAndOut(Engine::UiGroup& panel, int32_t delta, std::function<void()> faded);
    void PanelWaveEnded();
    void Raise();
    void Lower();

    Engine::Ref<Engine::Object> iconTemplate;
    Engine::Ref<Engine::Object> amountTemplate;
    // Each panel holds its "icon" and its "amount"; the experience panel its "amount", its bar's "fill" and the
    // "level/number".
    Engine::Ref<Engine::UiGroup> coinPanel, gemPanel, ticketPanel, expPanel;
    ENGINE_FIELDS(FakeTopBarCurrency, iconTemplate, amountTemplate, coinPanel, gemPanel, ticketPanel, expPanel,
                  maxParticles, delayRate, duration1, duration2, radius, beginScale, endScale, beginAlpha, endAlpha,
                  oriPosOffset, beginTxtScale, endTxtScale, txtTimeFadeIn, txtTimeFadeOut, txtTimeShow,
                  txtMoveDistanceMin, txtMoveDistanceMax, fadeTime, delayFadeout, itemsWaveRate, animRate,
                  vibrateDuration, iconFolder)

    bool playingAnEffect_ = false;
    std::deque<PanelGain> pendingEffects_;
    // Panels still on screen; the layer goes back under the bar when the last has faded.
    int32_t panelsShown_ = 0;
    bool raised_ = false;
    // Where the layer lives while it is not raised.
    Engine::Ref<Engine::Object> home_;

    std::vector<Engine::Ref<Engine::Object>> idleIcons_, idleAmounts_;
    int32_t flying_ = 0;
    int32_t made_ = 0;
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace Game
