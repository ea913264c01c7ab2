/*
 * Drives the menus' progress bars and their small effects. In ProcessManager, AddMoreData starts
 * two routines side by side: one counts the value up and redraws through UpdateGUI at each step,
 * the other pulses the bar and plays the tick. They share isSkipped, which ends both early, and
 * StopAddition has to clear both before a new value or addition is set. ProcessViewBase counts in
 * whole numbers with a single routine and redraws through UpdateProcessValues. The remaining
 * classes scale a node or switch a particle object on and off.
 */
#include "client/home/progress_bars.h"

#include <cmath>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "client/audio/audio_manager.h"
#include "client/data/config/param_mgr.h"
#include "client/data/localization/localization_mgr.h"
#include "client/ui_kit/sprite_configs.h"
#include "client/ui_kit/ui_util.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/engine/tween/tweens.h"
#include "platform/engine/ui/effects/ui_grey.h"
#include "platform/engine/ui/effects/ui_particles.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {
namespace {

// Optional parts of a bar may be left unset; an empty reference is passed over.
void Show(const Engine::Ref<Engine::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Tick(const UiServices* services) {
    if (AudioManager* audio = ServicesOr(services).Audio()) audio->PlayFX(MenuSfxType::snd_gui_statcount);
}

// Adds the node when the object has none, so callers can use the result without a check.
Engine::UiNode& NodeOf(Engine::Object& object) {
    if (Engine::UiNode* node = object.Get<Engine::UiNode>()) return *node;
    return object.Add<Engine::UiNode>();
}

}  // namespace

// ---- ProcessManager ----

void ProcessManager::OnCreated() { HideFx(); }

// The routines are stopped before they reach their closing lines, so the value stays where the
// count stood, isDoneIncrease is not set and the full callback is not called from here.
void ProcessManager::StopAddition() {
    StopAllRoutines();
    isCorountineRunning = false;
    // The pulses rest at 1 when they end; cut short, they would leave the bar stretched.
    if (Engine::Tween cut = std::exchange(pulse_, {})) {
        cut.Kill();
        NodeOf(Owner()).scale = glm::vec2(1.0f);
    }
}

ProcessManager& ProcessManager::SetValue(float newValue, int32_t newMax) {
    // Comes first, since a count still running would go on to write over the new value.
    StopAddition();
    SetActive(true);
    HideFx();
    max = newMax;
    value = newValue;
    // Strictly above: 12 of 10 counts as already celebrated, while exactly 10 of 10 leaves the
    // flag down, and the next UpdateGUI plays the effect.
    isMax = newValue > static_cast<float>(newMax);
    InitProcessImage(newValue, newMax);
    return *this;
}

void ProcessManager::SetIsFull(bool full) {
    isFull_ = full;
    Show(objProgress, !full);
    Show(objProgressFull, full);
}

void ProcessManager::ShowText() {
    if (txtProcess) txtProcess->SetText(fmt::format("{}/{}", static_cast<int64_t>(value), max));
}

void ProcessManager::InitProcessImage(float shownValue, int32_t shownMax) {
    SetIsFull(shownValue >= static_cast<float>(shownMax));
    if (shownMax > 0 && !isFull_) {
        imgFillProcess->fill = shownValue / static_cast<float>(shownMax);
        Show(objEffectUpgrade, false);
    }
    Show(objProgressMax, false);
    Show(objEffectUpgrade, isFull_);
    if (txtProcess) txtProcess->SetText(fmt::format("{}/{}", static_cast<int64_t>(shownValue), shownMax));
}

void ProcessManager::UpdateGUI() {
    SetIsFull(value >= static_cast<float>(max));
    if (!isFull_ && max > 0) {
        imgFillProcess->fill = value / static_cast<float>(max);
        Show(objEffectUpgrade, false);
    } else if (isFull_ && !isMax) {
        if (FxUpgradable) {
            FxUpgradable->Owner().SetActive(true);
            FxUpgradable->emitting = true;
        }
        isMax = true;
    }
    Show(objProgressMax, isFull_);
    Show(objEffectUpgrade, isFull_);
    ShowText();
}

void ProcessManager::HideFx() {
    if (!FxUpgradable) return;
    FxUpgradable->emitting = false;
    FxUpgradable->Owner().SetActive(false);
}

void ProcessManager::SetActive(bool active) {
    isActive = active;
    UIUtil::SetDisable(Owner().Get<Engine::UiGroup>(), !active);
}

ProcessManager& ProcessManager::SetDisable(bool isDisable) {
    for (auto& grey : arrayEffect) {
        if (grey) grey->amount = isDisable ? 0.75f : 0.0f;
    }
    return *this;
}

// Changes the look only. value and max are kept, so a later SetValue or UpdateGUI brings the
// counted look back.
void ProcessManager::MaxLevel() {
    if (txtProcess) txtProcess->SetText(LocalizeSorlMgr::GetWork(ServicesOr(services).Texts(), ELSorl::SH_MAX_LEVEL));
    Show(objProgressMax, true);
    Show(objProgress, false);
    Show(objProgressFull, false);
    Show(objEffectUpgrade, false);
    Show(objLockLevel, false);
}

void ProcessManager::SetTextUpgradeAvaialbe(bool isUnlocked, bool isSkill) {
    if (!txtUpgradeAvaiable) return;
    // Being unlocked takes precedence; isSkill matters only while the card is still locked.
    const ELSorl key = isUnlocked ? ELSorl::PROCESS_UPGRADE_AVAILABLE
                       : isSkill  ? ELSorl::PROCESS_NEW_SKILL_UNLOCKED
                                  : ELSorl::PROCESS_NEW_HERO_UNLOCKED;
    txtUpgradeAvaiable->SetText(LocalizeSorlMgr::GetWork(ServicesOr(services).Texts(), key));
}

ProcessManager& ProcessManager::AddMoreData(float addValue, float, float, std::function<void()> OnFullHandle) {
    StopAddition();
    isDoneIncrease = false;
    isCorountineRunning = true;
    Base::Log::Debug("card bar adds {} to {}/{}", addValue, value, max);
    // Exactly 5 still counts by tenths; 6 counts by units.
    if (addValue > 5.0f) {
        const ConstParam& p = ServicesOr(services).Param();
        Start(LargeAddition(addValue, std::move(OnFullHandle)));
        // Enough pulses to fill the whole counting time. With 2 s in all and 0.2 s a pulse, the
        // quotient of 10 becomes 9.9999 and gives ten pulses; without the subtraction, a quotient
        // rounded slightly above 10 would give eleven.
        Start(Pulses(p.PM_TIME_SCALE_MAX / p.PM_TIME_SCALE_PER_MAX - 1e-4f, true));
    } else {
        Start(SmallAddition(addValue, std::move(OnFullHandle)));
        Start(Pulses(addValue, false));
    }
    return *this;
}

// Reaching the maximum is enough: 10 of 10 becomes 0 before the callback runs. onFull refers to
// the counting routine's own copy, so once it is emptied here the later steps of that addition
// return at the first line. Without a callback the value simply runs past the maximum.
void ProcessManager::WrapPastMax(std::function<void()>& onFull) {
    if (value < static_cast<float>(max) || !onFull) return;
    value -= static_cast<float>(max);
    // Told once, at the first wrap.
    std::exchange(onFull, nullptr)();
}

Engine::Routine ProcessManager::SmallAddition(float amount, std::function<void()> onFull) {
    const ConstParam& p = ServicesOr(services).Param();
    const float target = value + amount;
    co_await Engine::Seconds(p.PM_TIME_DELAY_ADD);
    // Tenths counted whole, so that five units take exactly fifty steps.
    for (int tenths = static_cast<int>(std::ceil(amount * 10.0f - 1e-3f)); tenths > 0 && !isSkipped; --tenths) {
        value += 0.1f;
        WrapPastMax(onFull);
        UpdateGUI();
        // Ten of these waits last as long as one pulse, which keeps the number and the pulses in
        // step.
        co_await Engine::Seconds(p.PM_TIME_SCALE_PER_MAX / 10.0f);
    }
    value = target;
    UpdateGUI();
    HideFx();
    isCorountineRunning = false;
    isDoneIncrease = true;
}

// The earlier tween is ended first, so that two of them never pull on the scale at once. The
// handle is kept for StopAddition.
void ProcessManager::Pulse(float x, float y, float seconds) {
    pulse_.Kill();
    pulse_ = UIUtil::ScaleTo(NodeOf(Owner()), {x, y}, seconds);
}

void ProcessManager::PulsesDone() { Pulse(1.0f, 1.0f, 0.1f); }

Engine::Routine ProcessManager::Pulses(float times, bool large) {
    const ConstParam& p = ServicesOr(services).Param();
    if (large) {
        co_await Engine::NextFrame();
    } else {
        co_await Engine::Seconds(p.PM_TIME_DELAY_ADD);
    }
    const float half = p.PM_TIME_SCALE_PER_MAX / 2.0f;
    // A skip is noticed only between whole pulses, and the loop then leads to PulsesDone, which
    // brings the bar back to its own size.
    for (int count = 0; static_cast<float>(count) < times && !isSkipped;) {
        Tick(services);
        Pulse(p.PM_SCALE_UP, p.PM_SCALE_HIGHT_DOWN, half);
        co_await Engine::Seconds(half);
        ++count;
        Pulse(p.PM_SCALE_DOWN, p.PM_SCALE_HIGHT_UP, half);
        co_await Engine::Seconds(half);
    }
    PulsesDone();
}

Engine::Routine ProcessManager::LargeAddition(float amount, std::function<void()> onFull) {
    const ConstParam& p = ServicesOr(services).Param();
    co_await Engine::Seconds(0.1);
    // The time is shared out among the units: 20 units in 2 s wait 0.1 s each.
    const float step = p.PM_TIME_SCALE_MAX / amount;
    const float target = value + amount;
    // From 40 units on, the count moves one unit a frame instead of waiting a computed time.
    const bool perFrame = amount >= 40.0f;
    float elapsed = 0.0f;
    // Per frame, the loop ends when the units or the time run out, whichever is first; otherwise
    // elapsed stays 0 and the units decide. A fraction takes a whole step, so 6.5 takes seven.
    for (float remaining = amount; remaining > 0.0f && elapsed < p.PM_TIME_SCALE_MAX && !isSkipped;) {
        remaining -= 1.0f;
        value += 1.0f;
        if (perFrame) elapsed += static_cast<float>(GetTime().Delta());
        WrapPastMax(onFull);
        UpdateGUI();
        if (perFrame)
            co_await Engine::NextFrame();
        else
            co_await Engine::Seconds(step);
    }
    value = target;
    UpdateGUI();
    HideFx();
    isCorountineRunning = false;
    isDoneIncrease = true;
}

Engine::Routine ProcessManager::ScaleEffect() {
    Engine::UiNode* node = transScaleEffecf.Get();
    if (!node) co_return;
    node->scale = glm::vec2(1.15f);
    co_await Engine::Seconds(0.05);
    // The node is looked up again after the wait, because it may have gone in the meantime.
    if (Engine::UiNode* still = transScaleEffecf.Get()) still->scale = glm::vec2(1.0f);
}

// ---- ProcessViewBase ----

void ProcessViewBase::OnCreated() {
    // SetActive and EffectAppear work through this group's alpha and do nothing without it, so a
    // derived view that overrides this must still call it.
    if (!Owner().Get<Engine::UiGroup>()) Owner().Add<Engine::UiGroup>();
}

Engine::UiGroup* ProcessViewBase::Group() const { return Owner().Get<Engine::UiGroup>(); }

void ProcessViewBase::SetProcessValues(int32_t values, int32_t maxValues) {
    if (!imgProcess) return;
    currentValue = values;
    maxValue = maxValues;
    UpdateProcessValues();
}

void ProcessViewBase::UpdateProcessValues() {
    if (!imgProcess) return;
    Engine::UiImage& bar = *imgProcess;
    // A bar that has reached its maximum is full, and so is 0 of 0, which therefore never reaches
    // the division.
    if (currentValue < maxValue) {
        bar.mode = Engine::UiImageMode::Bar;
        bar.fill = static_cast<float>(currentValue) / static_cast<float>(maxValue);
        bar.SetSprite(ServicesOr(services).Sprites().GetSprite(SpriteType::SPRITE_PROCESS_NORMAL));
        Show(objIconUpgrade, false);
    } else {
        bar.mode = Engine::UiImageMode::Sliced;
        bar.fill = 1.0f;
        bar.SetSprite(ServicesOr(services).Sprites().GetSprite(SpriteType::SPRITE_PROCESS_DONE));
        Show(objIconUpgrade, true);
    }
    if (txtProcess) txtProcess->SetText(fmt::format("{}/{}", currentValue, maxValue));
}

void ProcessViewBase::SetMax() {
    if (txtProcess) txtProcess->SetText("max level");
    if (imgProcess) imgProcess->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
}

void ProcessViewBase::SetActive(bool active) {
    // Only the transparency changes; the object stays active, so this does not stop a count in
    // progress.
    if (Engine::UiGroup* group = Group()) group->alpha = active ? 1.0f : 0.0f;
}

void ProcessViewBase::EffectAppear() {
    if (Engine::UiGroup* group = Group()) group->alpha = 1.0f;
    Engine::UiNode& node = NodeOf(Owner());
    node.scale = glm::vec2(1.3f);
    UIUtil::ScaleTo(node, glm::vec2(1.0f), 0.2).SetEase(Engine::Ease::OutBounce);
}

void ProcessViewBase::SetProcessValueEffect(int32_t newExp, int32_t, std::function<void()> callbackFull) {
    if (!imgProcess) return;
    Start(EffectExpUpgrade(newExp, currentValue < newExp, std::move(callbackFull)));
}

// Steps by one every 0.05 s. From 8 of 10 to a new value of 3 it shows 9 and 10, empties the bar,
// calls back, then shows 1, 2 and 3. Each redraw reads maxValue afresh, so a maximum changed by
// the callback applies to the second climb.
Engine::Routine ProcessViewBase::EffectExpUpgrade(int32_t newExp, bool increase, std::function<void()> callBackFull) {
    for (;;) {
        const int32_t limit = increase ? newExp : maxValue;
        while (currentValue < limit) {
            ++currentValue;
            UpdateProcessValues();
            co_await Engine::Seconds(0.05);
        }
        if (increase) co_return;
        // A level was crossed: empty, and count up to the new value.
        currentValue = 0;
        UpdateProcessValues();
        if (callBackFull) std::exchange(callBackFull, nullptr)();
        // Up from the empty bar now, also when the new value is the empty bar itself.
        increase = true;
    }
}

void ProcessView::SetLevel(int32_t level) {
    if (txtLevel) txtLevel->SetText(level);
}

// ---- ProcessEffect ----

void ProcessEffect::TakeTarget() {
    // The resting scale is read once, by OnStart or the first PlayEffect, whichever comes first.
    // Reading it again during a pulse would take a stretched size for the resting one.
    if (hasDefault_) return;
    if (!transParent) transParent = Engine::Ref<Engine::UiNode>(&NodeOf(Owner()));
    defaultScale_ = transParent->scale;
    hasDefault_ = true;
}

void ProcessEffect::OnStart() { TakeTarget(); }

void ProcessEffect::PlayEffect() {
    TakeTarget();
    if (!transParent) return;
    sequence.Kill();
    Engine::UiNode* node = &*transParent;
    node->scale = defaultScale_;
    Engine::KillTweens(*node);
    const glm::vec2 rest = defaultScale_;
    // Two yoyo loops go out and come back, so each axis takes twice its time: by default Y runs
    // from 0 to 0.6 s and X from 0.1 to 0.7 s. Each setter writes one axis only, which lets them
    // overlap. scaleX and scaleY are the scales reached, not factors on the resting scale.
    auto there_and_back = [&](float from, float to, float seconds, auto set) {
        return Engine::Value<float>(*node, from, to, seconds, set).SetEase(ease).SetLoops(2, Engine::LoopType::Yoyo);
    };
    Engine::Sequence pulse(*this);
    pulse.Insert(0.0, there_and_back(rest.y, scaleY, timeScaleY, [node](const float& y) { node->scale.y = y; }))
        .Insert(timeDelay, there_and_back(rest.x, scaleX, timeScaleX, [node](const float& x) { node->scale.x = x; }));
    sequence = pulse;
}

// ---- ParticleInGame ----

void ParticleInGame::OnCreated() { Show(particle, false); }
void ParticleInGame::PlayEffectWithLoop() { Show(particle, true); }
void ParticleInGame::StopAndClear() { Show(particle, false); }

// The particle is hidden when the time is up, even if PlayEffectWithLoop has shown it in the
// meantime.
Engine::Routine ParticleInGame::DoPlay() {
    Show(particle, true);
    co_await Engine::Seconds(timeDuration);
    Show(particle, false);
}

}  // namespace Game
