/*
 * Flies copies of an icon from one point to another and counts the gain up in a panel as they
 * land. ShowCurrency plays one panel at a time: PlayPanel starts the fade, the count, the flight
 * and a timer, and when the timer ends PanelWaveEnded takes the next queued gain. ShowEXPCurrency
 * runs at once, outside that queue. Flight, count and fade are separate tweens held together only
 * by their computed durations, so a change to one length must be carried into the others. Landed
 * icons and faded amount texts return to idle lists for the next wave.
 */
#include "client/home/top_bar/currency_fly_in.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <numbers>
#include <utility>

#include <fmt/format.h>

#include "client/data/config/sound_types.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/utils.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/tween/tweens.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

using CurrencyType = TopBarManager::CurrencyType;

// The sound of one step of the running count. A type without a case, GEM_GUILD and CARD among
// them, sounds as coins do.
MenuSfxType CurrencyTickSound(CurrencyType type) {
    switch (type) {
        case CurrencyType::GEM:
            return MenuSfxType::snd_gui_gem_solo;
        case CurrencyType::TICKET:
            return MenuSfxType::snd_gui_ticket_solo;
        case CurrencyType::EXP:
            return MenuSfxType::snd_gui_expcount;
        case CurrencyType::SEASON_POINT:
            return MenuSfxType::snd_gui_sspoint_solo;
        case CurrencyType::BATTLE_KEY:
        case CurrencyType::PIG_KEY:
            return MenuSfxType::snd_gui_key_solo;
        case CurrencyType::BOOST_EXP:
        case CurrencyType::BOOST_BATTLE_KEY:
        case CurrencyType::BOOST_SEASON_POINT:
            return MenuSfxType::snd_gui_boost_solo;
        default:
            return MenuSfxType::snd_gui_coin_solo;
    }
}

// The sound of a wave setting off; PlayFlyEffect plays it once, and only for an amount above one.
MenuSfxType CurrencyBurstSound(CurrencyType type) {
    switch (type) {
        case CurrencyType::GEM:
            return MenuSfxType::snd_gui_gem_explose;
        case CurrencyType::TICKET:
            return MenuSfxType::snd_gui_ticket_explose;
        case CurrencyType::EXP:
            return MenuSfxType::snd_gui_exp_explose;
        case CurrencyType::SEASON_POINT:
            return MenuSfxType::snd_gui_sspoint_explose;
        case CurrencyType::BATTLE_KEY:
        case CurrencyType::PIG_KEY:
            return MenuSfxType::snd_gui_key_explose;
        case CurrencyType::BOOST_EXP:
        case CurrencyType::BOOST_BATTLE_KEY:
        case CurrencyType::BOOST_SEASON_POINT:
            return MenuSfxType::snd_gui_boost_explose;
        default:
            return MenuSfxType::snd_gui_coin_explose;
    }
}

// The name is both the sprite's name under iconFolder and the word in the log lines, so it can't
// change without the art. A boost shares the icon of what it boosts.
const char* CurrencyIconName(CurrencyType type) {
    switch (type) {
        case CurrencyType::GEM:
        case CurrencyType::GEM_GUILD:
            return "gem";
        case CurrencyType::TICKET:
            return "ticket";
        case CurrencyType::EXP:
        case CurrencyType::BOOST_EXP:
            return "exp";
        case CurrencyType::SEASON_POINT:
        case CurrencyType::BOOST_SEASON_POINT:
            return "season_point";
        case CurrencyType::BATTLE_KEY:
        case CurrencyType::BOOST_BATTLE_KEY:
            return "battle_key";
        case CurrencyType::PIG_KEY:
            return "pig_key";
        case CurrencyType::CARD:
            return "card";
        default:
            return "coin";
    }
}

// One icon for each unit, up to maxParticles: with a cap of 20, a gain of 3 flies 3 icons, 500
// flies 20, and zero or less flies none. The inner max keeps the clamp's upper bound from falling
// below its lower one, which std::clamp does not allow.
int32_t FakeTopBarCurrency::Particles(int32_t amount) const { return std::clamp(amount, 0, std::max(0, maxParticles)); }

// The square root spreads the points evenly over the disc's area; a plain random radius would
// crowd them at the centre. A draw of 0.25 lands at half the radius, within which a quarter of the
// area lies.
glm::vec2 FakeTopBarCurrency::InDisc(float discRadius) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float r = discRadius * std::sqrt(unit(random_));
    const float a = 2.0f * std::numbers::pi_v<float> * unit(random_);
    return {r * std::cos(a), r * std::sin(a)};
}

// Reuses an idle copy, passing over those destroyed meanwhile, and otherwise clones the source
// under the source's own parent. The flag is set to true for a new copy and never set back to
// false, so a caller can pass one flag through a whole loop and learn whether any copy was new.
Engine::Object& FakeTopBarCurrency::Take(std::vector<Engine::Ref<Engine::Object>>& idle,
                                         const Engine::Ref<Engine::Object>& source, bool& made) {
    while (!idle.empty()) {
        Engine::Ref<Engine::Object> kept = idle.back();
        idle.pop_back();
        if (!kept) continue;
        kept->SetActive(true);
        return *kept;
    }
    Engine::Object& copy = GetScene().Instantiate(*source, source->Parent());
    copy.SetName(source->Name() + std::to_string(++made_));
    copy.SetActive(true);
    made = true;
    return copy;
}

// The counterpart of Take. The count of flying objects is lowered here but raised by Take's
// callers, so a new caller of Take has to raise it too.
void FakeTopBarCurrency::Give(std::vector<Engine::Ref<Engine::Object>>& idle, Engine::Object& made) {
    made.SetActive(false);
    idle.emplace_back(&made);
    --flying_;
}

// Gains still waiting in the queue are dropped here without their done being called.
void FakeTopBarCurrency::OnDestroyed() {
    idleIcons_.clear();
    idleAmounts_.clear();
    pendingEffects_.clear();
}

// Each icon spreads and grows, then flies on and shrinks; the i-th starts i x delayRate after the first.
void FakeTopBarCurrency::PlayFlyEffect(glm::vec2 fromPos, glm::vec2 toPos, CurrencyType type, int32_t amount) {
    if (!iconTemplate) {
        Base::Log::Error("the fly-in has no icon template for {}", CurrencyIconName(type));
        return;
    }
    if (amount > 1 && services) services->PlaySound(CurrencyBurstSound(type));
    const std::string sprite = iconFolder + "/" + CurrencyIconName(type);
    const int32_t n = Particles(amount);
    // All icons are taken before any is placed, so the one relayout comes ahead of every
    // SetWorldPosition below.
    std::vector<Engine::Object*> icons;
    bool fresh = false;
    for (int32_t i = 0; i < n; ++i) icons.push_back(&Take(idleIcons_, iconTemplate, fresh));
    // A new copy of the hidden template has never been laid out, and a world position is set from the last
    // layout: without one it would wait for its turn in the screen's far corner.
    if (fresh) icons.front()->Require<Engine::UiNode>().RelayoutNow();
    for (int32_t i = 0; i < n; ++i) {
        Engine::Object& icon = *icons[static_cast<std::size_t>(i)];
        ++flying_;
        auto& node = icon.Require<Engine::UiNode>();
        auto* image = icon.Get<Engine::UiImage>();
        if (image) {
            image->SetSprite(sprite);
            // A flying icon never takes a tap meant for what lies under it.
            image->touchable = false;
        }
        // A reused icon comes back with the scale and alpha its last flight ended on, so both are
        // set again before it moves.
        node.scale = glm::vec2(beginScale);
        if (image) image->colour.a = beginAlpha;
        node.SetWorldPosition(fromPos);
        // Each icon draws its own point around the start, which is where its first leg ends.
        const glm::vec2 spread = fromPos + InDisc(radius);
        const double delay = static_cast<double>(i) * delayRate;
        // The tweens belong to this layer, not to the icon, so they can outlive it; each step and
        // each completion tests the reference first.
        Engine::Ref<Engine::Object> held(&icon);
        Engine::Value<float>(*this, 0.0f, 1.0f, duration1,
                             [held, fromPos, spread, this](const float& t) {
                                 if (!held) return;
                                 auto& n1 = held->Require<Engine::UiNode>();
                                 n1.SetWorldPosition(fromPos + (spread - fromPos) * t);
                                 n1.scale = glm::vec2(beginScale + (1.0f - beginScale) * t);
                                 if (auto* im = held->Get<Engine::UiImage>())
                                     im->colour.a = beginAlpha + (1.0f - beginAlpha) * t;
                             })
            .SetDelay(delay)
            .SetEase(Engine::Ease::OutQuad)
            .SetUnscaled()
            .OnComplete([held, spread, toPos, this] {
                if (!held) return;
                // The second leg starts from the first one's completion, at the same point and at
                // scale 1, so the icon does not jump between the two.
                Engine::Value<float>(*this, 0.0f, 1.0f, duration2,
                                     [held, spread, toPos, this](const float& t) {
                                         if (!held) return;
                                         auto& n2 = held->Require<Engine::UiNode>();
                                         n2.SetWorldPosition(spread + (toPos - spread) * t);
                                         n2.scale = glm::vec2(1.0f + (endScale - 1.0f) * t);
                                         if (auto* im = held->Get<Engine::UiImage>())
                                             im->colour.a = 1.0f + (endAlpha - 1.0f) * t;
                                     })
                    .SetEase(Engine::Ease::InCubic)
                    .SetUnscaled()
                    .OnComplete([held, this] {
                        if (held) Give(idleIcons_, *held);
                    });
            });
    }
    // The text tells the whole amount even where the icons are capped: 500 shows "+500" over 20
    // icons.
    PlayShowAmountEffect(fromPos, type, amount);
    std::printf("home: %d %s icons flying\n", n, CurrencyIconName(type));
    std::fflush(stdout);
}

// The first row for the type wins; a type without a row is written in white.
glm::vec4 FakeTopBarCurrency::GetTxtColor(CurrencyType type) const {
    for (const ItemConfig& row : itemConfig)
        if (row.itemType == type) return row.txtColor;
    return glm::vec4(1.0f);
}

// Floats "+amount" up from near the icons' start by a random distance while it fades in, grows and
// fades out. The text is optional: without a template nothing is shown and no error is logged.
void FakeTopBarCurrency::PlayShowAmountEffect(glm::vec2 fromPos, CurrencyType type, int32_t amount) {
    if (!amountTemplate) return;
    bool fresh = false;
    Engine::Object& made = Take(idleAmounts_, amountTemplate, fresh);
    ++flying_;
    auto& node = made.Require<Engine::UiNode>();
    if (fresh) node.RelayoutNow();
    auto& text = made.Require<Engine::UiText>();
    text.text = fmt::format("+{}", amount);
    text.colour = GetTxtColor(type);
    // The tween below writes the alpha at every step, so the alpha configured in the colour row
    // has no effect.
    text.colour.a = 0.0f;
    node.scale = glm::vec2(beginTxtScale);
    const glm::vec2 start = fromPos + InDisc(oriPosOffset);
    node.SetWorldPosition(start);
    // The distribution needs its lower bound first, so the two configured distances may stand in
    // either order.
    std::uniform_real_distribution<float> rise(std::min(txtMoveDistanceMin, txtMoveDistanceMax),
                                               std::max(txtMoveDistanceMin, txtMoveDistanceMax));
    const glm::vec2 target = start + glm::vec2(0.0f, rise(random_));
    Engine::Ref<Engine::Object> held(&made);
    // The small floors here and below keep a configured time of zero from dividing by zero in the
    // tween.
    const float fadeIn = std::max(txtTimeFadeIn, 1e-3f);
    // The text lasts at least as long as its fade in, so it reaches full strength even if the
    // configured showing time is shorter.
    const float show = std::max(txtTimeShow, fadeIn);
    // With a showing time of 1 s, a fade in of 0.2 s and a fade out of 0.4 s, the fade out begins
    // at 0.6 s. The alpha is then 0.5 at 0.1 s, 1 from 0.2 s to 0.6 s, and 0.5 again at 0.8 s.
    const float fadeOutAt = std::max(0.0f, txtTimeShow - txtTimeFadeOut);
    const float fadeOut = std::max(txtTimeFadeOut, 1e-3f);
    // One clock for the rise, the fade in, the growth and the fade out.
    Engine::Value<float>(*this, 0.0f, show, show,
                         [held, start, target, show, fadeIn, fadeOutAt, fadeOut, this](const float& at) {
                             if (!held) return;
                             auto& n = held->Require<Engine::UiNode>();
                             // The tween runs linearly from 0 to show in show seconds, so its
                             // value is the elapsed time itself. Another ease would distort every
                             // phase derived from it.
                             n.SetWorldPosition(start + (target - start) * (at / show));
                             const float in = std::min(1.0f, at / fadeIn);
                             n.scale = glm::vec2(beginTxtScale + (endTxtScale - beginTxtScale) * in);
                             const float out = at > fadeOutAt ? std::min(1.0f, (at - fadeOutAt) / fadeOut) : 0.0f;
                             held->Require<Engine::UiText>().colour.a = in * (1.0f - out);
                         })
        .SetEase(Engine::Ease::Linear)
        .SetUnscaled()
        .OnComplete([held, this] {
            if (held) Give(idleAmounts_, *held);
        });
}

// The null for other types is what makes ShowCurrency refuse them. Experience is among them,
// because its panel also needs a level and a maximum and goes through ShowEXPCurrency.
Engine::UiGroup* FakeTopBarCurrency::PanelOf(CurrencyType type) const {
    switch (type) {
        case CurrencyType::COIN:
            return coinPanel.Get();
        case CurrencyType::GEM:
            return gemPanel.Get();
        case CurrencyType::TICKET:
            return ticketPanel.Get();
        default:
            return nullptr;
    }
}

// Adds the experience panel for PanelText and PanelAlpha, which only read what is shown.
Engine::UiGroup* FakeTopBarCurrency::ShownPanelOf(CurrencyType type) const {
    return type == CurrencyType::EXP ? expPanel.Get() : PanelOf(type);
}

// Empty when the type has no panel, or when the panel has no "amount" child with a text.
std::string FakeTopBarCurrency::PanelText(CurrencyType type) const {
    const Engine::UiGroup* panel = ShownPanelOf(type);
    const Engine::Object* amount = panel ? panel->Owner().Find("amount") : nullptr;
    const auto* text = amount ? amount->Get<Engine::UiText>() : nullptr;
    return text ? text->text : std::string();
}

float FakeTopBarCurrency::PanelAlpha(CurrencyType type) const {
    const Engine::UiGroup* panel = ShownPanelOf(type);
    return panel ? panel->Alpha() : 0.0f;
}

float FakeTopBarCurrency::WaveSeconds(float rate, int32_t most, int32_t delta) {
    return rate * std::sqrt(static_cast<float>(std::clamp(delta, 0, std::max(0, most))));
}

// Fade in, hold, fade out. The icons already fly during the fade in, so that fade is taken off the
// hold. With a fade of 0.3 s, a flight of 1 s, a count of 0.5 s and a delay of 0.4 s, the hold is
// 1.6 s and the whole 2.2 s: the fade out begins at 1.9 s, 0.4 s after the count ends at 1.5 s.
float FakeTopBarCurrency::PanelShownSeconds(int32_t delta) const {
    return fadeTime + std::max(0.0f, FlightSeconds() - fadeTime + CountSeconds(delta) + delayFadeout) + fadeTime;
}

// False means that the type has no panel, and done is then never called. True means only that the
// gain was accepted: it may still wait behind others.
bool FakeTopBarCurrency::ShowCurrency(CurrencyType type, int32_t currVal, int32_t delta, std::function<void()> done) {
    if (!PanelOf(type)) {
        Base::Log::Error("the fly-in has no panel for {}", CurrencyIconName(type));
        return false;
    }
    PanelGain gain{type, currVal, std::max(0, delta), std::move(done)};
    // Whether a panel is playing is asked when the delay ends, not at the call. Of two gains asked
    // for together, the first to come out of the delay plays and the other finds the flag set and
    // queues.
    Engine::DelayedCall(*this, 0.1, [this, gain = std::move(gain)] {
        if (playingAnEffect_) {
            pendingEffects_.push_back(gain);
            return;
        }
        PlayPanel(gain);
    }).SetUnscaled();
    return true;
}

// The flag is cleared before the next gain is handed over, or that gain would find it set and
// queue itself again. The next gain passes through ShowCurrency's short delay like a new one.
void FakeTopBarCurrency::PanelWaveEnded() {
    playingAnEffect_ = false;
    if (pendingEffects_.empty()) return;
    PanelGain next = std::move(pendingEffects_.front());
    pendingEffects_.pop_front();
    ShowCurrency(next.type, next.currVal, next.delta, std::move(next.done));
}

// The count starts as the first icon lands and ends one delayRate after the last has.
void FakeTopBarCurrency::PlayIncTextEffect(CurrencyType type, int32_t delta, Engine::Ref<Engine::UiNode> icon,
                                           std::function<void(int32_t counted)> show, std::function<void()> done) {
    // The count and the time of the last tick sound, shared so that the tween's callback can
    // update them. The time starts one animRate before zero, so the first change of the number may
    // sound at once.
    auto lastTick = std::make_shared<std::pair<int32_t, float>>(0, -animRate);
    const float count = CountSeconds(delta);
    Engine::Value<float>(
        *this, 0.0f, 1.0f, count,
        [this, type, delta, icon, show, count, lastTick](const float& t) {
            // The cast drops the fraction, so a gain of 7 shows 3 at half time.
            const auto counted = static_cast<int32_t>(static_cast<float>(delta) * t);
            if (show) show(counted);
            const float at = t * count;
            // A tick needs both a changed number and animRate seconds since the last one. Without
            // the second test a large gain would sound at nearly every step.
            if (counted == lastTick->first || at - lastTick->second < animRate) return;
            *lastTick = {counted, at};
            if (services) services->PlaySound(CurrencyTickSound(type));
            if (icon)
                Engine::Value<float>(*this, 1.15f, 1.0f, 2.0 * vibrateDuration, [icon](const float& scale) {
                    if (icon) icon->scale = glm::vec2(scale);
                }).SetUnscaled();
        })
        .SetDelay(FlightSeconds())
        .SetEase(Engine::Ease::Linear)
        .SetUnscaled()
        .OnComplete([show, delta, done = std::move(done)] {
            // The exact gain is shown before done runs, so the number is final by the time the
            // caller applies it.
            if (show) show(delta);
            if (done) done();
        });
}

// The panel fades in, its amount counts as the icons land, and it fades out delayFadeout after the count.
void FakeTopBarCurrency::PlayPanel(const PanelGain& gain) {
    Engine::UiGroup* panel = PanelOf(gain.type);
    if (!panel) return;
    // Set only after the panel is known to exist: an early return with the flag set would start no
    // timer to clear it, and the queue would stand still.
    playingAnEffect_ = true;
    Engine::Object* amountObject = panel->Owner().Find("amount");
    Engine::Object* iconObject = panel->Owner().Find("icon");
    Engine::Ref<Engine::UiText> amount(amountObject ? amountObject->Get<Engine::UiText>() : nullptr);
    // currVal is the amount held before the gain: with 100 held and a gain of 30 the panel counts
    // from 100 to 130.
    if (amount) amount->SetText(Utils::FormatUnitInteger(ServicesOr(services).Texts(), gain.currVal));
    FadeInAndOut(*panel, gain.delta, nullptr);

    Engine::Ref<Engine::UiNode> iconNode(iconObject ? iconObject->Get<Engine::UiNode>() : nullptr);
    const LocalizationMgr* texts = ServicesOr(services).Texts();
    PlayIncTextEffect(
        gain.type, gain.delta, iconNode,
        [amount, texts, currVal = gain.currVal](int32_t counted) {
            if (amount) amount->SetText(Utils::FormatUnitInteger(texts, currVal + counted));
        },
        gain.done);

    // A panel without an icon still fades and counts at the same times; only the flight is left
    // out.
    if (iconObject)
        PlayFlyEffect(glm::vec2(0.0f), iconObject->Require<Engine::UiNode>().WorldPosition(), gain.type, gain.delta);
    // The queue moves on by this timer, not by the count's done or the end of the fade.
    Engine::DelayedCall(*this, PanelWaveSeconds(gain.delta), [this] { PanelWaveEnded(); }).SetUnscaled();
    Base::Log::Info("home: {} +{} shown over the cover", CurrencyIconName(gain.type), gain.delta);
}

// Shows a panel for PanelShownSeconds and keeps the layer raised meanwhile. A currency panel and
// the experience panel can overlap, which is why the panels shown are counted.
void FakeTopBarCurrency::FadeInAndOut(Engine::UiGroup& panel, int32_t delta, std::function<void()> faded) {
    Raise();
    ++panelsShown_;
    const float shown = PanelShownSeconds(delta);
    const float fade = std::max(fadeTime, 1e-3f);
    Engine::Ref<Engine::UiGroup> group(&panel);
    Engine::Value<float>(*this, 0.0f, shown, shown,
                         [group, shown, fade](const float& at) {
                             if (!group) return;
                             // One ramp climbs from the start and one falls towards the end, and
                             // the lower of them is the alpha. Shown for 2.2 s with a fade of 0.3
                             // s, the panel is at 0.5 after 0.15 s, at 1 in between, and at 0.5
                             // again at 2.05 s.
                             const float in = std::min(1.0f, at / fade);
                             const float out = std::min(1.0f, std::max(0.0f, shown - at) / fade);
                             group->SetAlpha(std::min(in, out));
                         })
        .SetEase(Engine::Ease::Linear)
        .SetUnscaled()
        .OnComplete([this, group, faded = std::move(faded)] {
            if (group) group->SetAlpha(0.0f);
            // Only the last panel to fade lowers the layer; doing it earlier would take a panel
            // still showing back down with it.
            if (--panelsShown_ <= 0) {
                panelsShown_ = 0;
                Lower();
            }
            // Lower may have destroyed the layer by now, so the callback has to test what it
            // holds, as ShowEXPCurrency's does.
            if (faded) faded();
        });
}

// The panel shows the level and counts "exp/need" with its bar as the icons land; the bar stops full at the
// level's end, and the caller applies the level-up once the count is done.
bool FakeTopBarCurrency::ShowEXPCurrency(int32_t currVal, int32_t maxVal, int32_t delta, int32_t level,
                                         std::function<void()> done) {
    Engine::UiGroup* panel = expPanel.Get();
    if (!panel) {
        Base::Log::Error("the fly-in has no experience panel");
        return false;
    }
    delta = std::max(0, delta);
    Engine::Object& root = panel->Owner();
    if (Engine::Object* number = root.Find("level/number"); number && number->Get<Engine::UiText>())
        number->Require<Engine::UiText>().SetText(std::to_string(level));
    Engine::Object* amountObject = root.Find("amount");
    Engine::Object* fillObject = root.Find("bar/fill");
    Engine::Ref<Engine::UiText> amount(amountObject ? amountObject->Get<Engine::UiText>() : nullptr);
    Engine::Ref<Engine::UiImage> fill(fillObject ? fillObject->Get<Engine::UiImage>() : nullptr);
    // Floored at 1 so that the bar's division holds for a maximum of zero; the text still shows
    // maxVal as it was given.
    const float need = static_cast<float>(std::max(1, maxVal));
    const LocalizationMgr* texts = ServicesOr(services).Texts();
    auto show = [amount, fill, maxVal, need, texts](int32_t value) {
        if (amount)
            amount->SetText(Utils::FormatUnitInteger(texts, value) + "/" + Utils::FormatUnitInteger(texts, maxVal));
        // Only the bar is capped: at 130 of 100 it stays full while the text reads 130 over 100.
        if (fill) fill->fill = std::min(1.0f, static_cast<float>(value) / need);
    };
    // The starting value is written before the panel is activated, so that the numbers of an
    // earlier gain don't appear first.
    show(currVal);
    root.SetActive(true);
    Engine::Ref<Engine::Object> held(&root);
    FadeInAndOut(*panel, delta, [held] {
        if (held) held->SetActive(false);
    });

    // Experience has one sound for the whole count, played at its first step, in place of the
    // repeated ticks of the other currencies.
    auto started = std::make_shared<bool>(false);
    const auto from = static_cast<float>(currVal);
    Engine::Value<float>(*this, 0.0f, 1.0f, CountSeconds(delta),
                         [this, show, from, delta, started](const float& t) {
                             if (!std::exchange(*started, true) && services)
                                 services->PlaySound(MenuSfxType::snd_gui_expcount);
                             show(static_cast<int32_t>(from + static_cast<float>(delta) * t));
                         })
        .SetDelay(FlightSeconds())
        .SetEase(Engine::Ease::Linear)
        .SetUnscaled()
        .OnComplete([show, currVal, delta, done = std::move(done)] {
            // The steps drop fractions, so the exact total is written once more before done is
            // called.
            show(currVal + delta);
            if (done) done();
        });
    PlayFlyEffect(glm::vec2(0.0f), root.Require<Engine::UiNode>().WorldPosition(), CurrencyType::EXP, delta);
    Base::Log::Info("home: experience +{} shown over the cover", delta);
    return true;
}

// The layer goes over every popup open now, so that what covers the bar does not cover the panel.
void FakeTopBarCurrency::Raise() {
    // A second panel must not raise the layer again: home_ has to keep the parent from before the
    // first raise.
    if (raised_) return;
    UIScreenManager* screens = ServicesOr(services).Screens();
    // With no screen manager, or when the layer already lies directly under it, the layer stays
    // where it is. raised_ then stays false, so Lower does nothing either.
    if (!screens || Owner().Parent() == &screens->Owner()) return;
    home_ = Engine::Ref<Engine::Object>(Owner().Parent());
    Owner().SetParent(&screens->Owner(), Engine::Keep::Local);
    // The largest index asks for the last place among the siblings, after the popups that are
    // open.
    Owner().SetSiblingIndex(std::numeric_limits<std::size_t>::max());
    raised_ = true;
}

// Back under the bar; a layer whose screen went meanwhile goes with it.
void FakeTopBarCurrency::Lower() {
    if (!raised_) return;
    raised_ = false;
    if (!home_) {
        GetScene().Destroy(Owner());
        return;
    }
    Owner().SetParent(home_.Get(), Engine::Keep::Local);
    // The layer returns as the last child of its old parent; its earlier place among the siblings
    // is not kept.
    Owner().SetSiblingIndex(std::numeric_limits<std::size_t>::max());
}

}  // namespace Game
