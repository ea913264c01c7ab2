// The progress widgets of the menus. A ProcessManager is the card bar of hero, skill and shop cards (cards
// owned out of cards needed): it counts a gain in with pulses and a tick each, small gains by tenths and large
// ones by units, turns full with its upgrade effect, and has a maximum-level and a locked look. A ProcessView
// is the level bar (experience out of experience needed) and, through ProcessViewBase, the base of the
// collection screens' card views. A ProcessEffect squashes and stretches its target on request; a
// ParticleInGame shows or hides one interface particle object.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "client/ui_kit/ui_services.h"
#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/tween/ease.h"
#include "platform/engine/tween/tween.h"

namespace Engine {
class Object;
class UiGrey;
class UiGroup;
class UiImage;
class UiNode;
class UiParticles;
class UiText;
}  // namespace Engine

namespace Game {

class ProcessManager : public Engine::Component {
public:
    // The run's sound and the interface's constants the counting follows; handed in as the bar is made.
    const UiServices* services = nullptr;
    Engine::Ref<Engine::UiText> txtProcess;
    // Required whenever the maximum is above 0 and the bar is not full.
    Engine::Ref<Engine::UiImage> imgFillProcess;
    Engine::Ref<Engine::UiParticles> FxUpgradable;
    Engine::Ref<Engine::Object> objLockLevel;
    Engine::Ref<Engine::Object> objEffectUpgrade;
    Engine::Ref<Engine::UiNode> transScaleEffecf;
    Engine::Ref<Engine::Object> objProgress;
    Engine::Ref<Engine::Object> objProgressFull;
    Engine::Ref<Engine::Object> objProgressMax;
    Engine::Ref<Engine::UiText> txtUpgradeAvaiable;
    std::vector<Engine::Ref<Engine::UiGrey>> arrayEffect;

    float value = 0.0f;
    int32_t max = 0;
    bool isMax = false;  // the full effect has played, or the value was past the maximum when set
    bool isDoneIncrease = false;
    bool isActive = true;
    // Set by a caller to cut the running additions short; the count still lands on its target.
    bool isSkipped = false;
    bool isCorountineRunning = false;

    // Stops a running addition and shows `value` of `max`.
    virtual ProcessManager& SetValue(float newValue, int32_t newMax);
    void InitProcessImage(float shownValue, int32_t shownMax);
    bool IsFull() const { return isFull_; }
    void SetIsFull(bool full);
    // Counts `addValue` in: above 5 by units over PM_TIME_SCALE_MAX, else by tenths, a pulse and a tick for
    // each unit. Passing the maximum with `OnFullHandle` set wraps the value round and calls it, once.
    // `timeEffect` and `timeDelay` are not used: the constants record gives the timing.
    virtual ProcessManager& AddMoreData(float addValue, float timeEffect, float timeDelay,
                                        std::function<void()> OnFullHandle = {});
    void UpdateGUI();
    void SetActive(bool active);
    ProcessManager& SetDisable(bool isDisable);
    void MaxLevel();
    void SetTextUpgradeAvaialbe(bool isUnlocked, bool isSkill);
    // An addition stays where it is.
    void OnShowConfirm() { StopAddition(); }
    // A short pop of transScaleEffecf: at 1.15 for 0.05 s, then back at 1.
    Engine::Routine ScaleEffect();

protected:
    void OnCreated() override;

private:
    // Ends a running addition where it stands; a pulse it left halfway returns the bar to its own size.
    void StopAddition();
    void WrapPastMax(std::function<void()>& onFull);
    void ShowText();
    void HideFx();
    void Pulse(float x, float y, float seconds);
    Engine::Routine SmallAddition(float amount, std::function<void()> onFull);
    Engine::Routine LargeAddition(float amount, std::function<void()> onFull);
    // Pulses the bar `times` times (a part counts as a whole), starting after the addition's delay or, for a
    // large addition, on the next frame.
    Engine::Routine Pulses(float times, bool large);
    void PulsesDone();

    bool isFull_ = false;
    Engine::Tween pulse_;

    ENGINE_FIELDS(ProcessManager, txtProcess, imgFillProcess, FxUpgradable, objLockLevel, objEffectUpgrade,
                  transScaleEffecf, objProgress, objProgressFull, objProgressMax, txtUpgradeAvaiable, arrayEffect)
};

class ProcessViewBase : public Engine::Component {
public:
    Engine::Ref<Engine::UiText> txtProcess;
    // The view does nothing without it.
    Engine::Ref<Engine::UiImage> imgProcess;
    Engine::Ref<Engine::Object> objIconUpgrade;
    Engine::Ref<Engine::Object> objIconLock;
    // The bar's sprites, empty and full, are the menu sprites'.
    const UiServices* services = nullptr;
    int32_t currentValue = 0;
    int32_t maxValue = 0;

    virtual void SetProcessValues(int32_t values, int32_t maxValues);
    virtual void UpdateProcessValues();
    void SetMax();
    void SetActive(bool active);
    void EffectAppear();
    // Counts up to `newExp`; a value below the current one crossed a level: up to the top, `callbackFull`,
    // then from 0 up to it (a new value of 0 stays at the empty bar).
    void SetProcessValueEffect(int32_t newExp, int32_t maxValues, std::function<void()> callbackFull = {});

protected:
    void OnCreated() override;
    Engine::UiGroup* Group() const;

private:
    Engine::Routine EffectExpUpgrade(int32_t newExp, bool increase, std::function<void()> callBackFull);

    ENGINE_FIELDS(ProcessViewBase, txtProcess, imgProcess, objIconUpgrade, objIconLock)
};

class ProcessView : public ProcessViewBase {
public:
    Engine::Ref<Engine::UiText> txtLevel;
    void SetLevel(int32_t level);

    ENGINE_FIELDS_BASED(ProcessView, ProcessViewBase, txtLevel)
};

class ProcessEffect : public Engine::Component {
public:
    Engine::Ref<Engine::UiNode> transParent;  // its own node when empty
    float scaleX = 1.2f;
    float scaleY = 1.2f;
    float timeScaleX = 0.3f;
    float timeScaleY = 0.3f;
    float timeDelay = 0.1f;
    Engine::Ease ease = Engine::Ease::Linear;

    // Y out and back, and X out and back starting timeDelay later, from the remembered scale. Whatever else
    // was tweening the target stops first, so that the pulse always starts from rest.
    void PlayEffect();

    // The running pulse.
    Engine::Tween sequence;

protected:
    void OnStart() override;

private:
    void TakeTarget();
    glm::vec2 defaultScale_{1.0f};
    bool hasDefault_ = false;

    ENGINE_FIELDS(ProcessEffect, transParent, scaleX, scaleY, timeScaleX, timeScaleY, timeDelay, ease)
};

class ParticleInGame : public Engine::Component {
public:
    Engine::Ref<Engine::Object> particle;
    float timeDuration = 0.2f;

    void PlayEffect() {}
    void PlayEffectWithLoop();
    void StopAndClear();
    // Shows the particle for timeDuration, then hides it.
    Engine::Routine DoPlay();

protected:
    void OnCreated() override;

    ENGINE_FIELDS(ParticleInGame, particle, timeDuration)
};

}  // namespace Game
