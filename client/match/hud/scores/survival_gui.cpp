/*
 * Drives the survival HUD and the health bars pinned over boxes and bombs. A bar is taken with
 * SpawnHpGUI, bound with Init, listed with AddInteractiveGui and then placed by each UpdateGUI; on
 * its way out it is taken off the list and given back with DespawnInteractiveGUI, which are two
 * separate calls. The panels start hidden in OnCreated and come up with InitForSurvival. The end
 * is reached either by the exit button or by OnGameOver, and both hide the death panel and the
 * play HUD and show the end text.
 */
#include "client/match/hud/scores/survival_gui.h"

#include <algorithm>
#include <cmath>

#include "client/match/flow/game_mode_logic.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/view/world/survival/interactive_survival_entity.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/tween/tweens.h"

namespace Game {
namespace {

float Value(Lockstep::FP v) { return static_cast<float>(v.AsDouble()); }

}  // namespace

// Binds and paints the bar but neither switches its object on nor lists it. A bar fresh from
// SpawnHpGUI is inactive, and UpdateGUI does not place it before AddInteractiveGui.
void InteractiveHpGUI::Init(InteractiveSurvivalEntity& view, const Lockstep::EntityHealthComponent& health) {
    curEntity = Engine::Ref<Engine::Component>(view);
    UpdateHealthGUI(health);
    canvasGroup->SetAlpha(1.0f);
}

const InteractiveSurvivalEntity* InteractiveHpGUI::Entity() const {
    // The cast answers null for a null pointer as well, so callers need one test for both a
    // missing view and one of another type.
    return dynamic_cast<const InteractiveSurvivalEntity*>(curEntity.Get());
}

glm::vec3 InteractiveHpGUI::GetCurrentPos() const {
    const InteractiveSurvivalEntity* view = Entity();
    return view ? view->GetUIPosition() : kGonePosition;
}

void InteractiveHpGUI::OnTakeDamage(const Lockstep::EntityHealthComponent& health, int damage, bool showNumber) {
    if (showNumber) texts_.Fly(Owner(), std::to_string(damage), damageColour, true);
    UpdateHealthGUI(health);
}

void InteractiveHpGUI::UpdateHealthGUI(const Lockstep::EntityHealthComponent& health) {
    const float max = Value(health.MaxHealth);
    const float current = Value(health.CurrentHealth);
    // A maximum of 0 gives an empty bar instead of a division by zero; 45 of 60 gives 0.75.
    hpImage->fill = max > 0.0f ? std::clamp(current / max, 0.0f, 1.0f) : 0.0f;
    // Rounding up keeps a living object from reading 0: 0.2 health left shows as 1.
    HPtext->SetText(static_cast<int>(std::ceil(current)));
}

void SurvivalGUI::SetBarPool(std::vector<InteractiveConfig> configs, Engine::Object& contain,
                             const Engine::Object& flyingText) {
    configPool_ = std::move(configs);
    barContain_ = &contain;
    flyingText_ = &flyingText;
}

InteractiveHpGUI* SurvivalGUI::SpawnHpGUI(InteractiveGUIType type) {
    auto config = std::find_if(configPool_.begin(), configPool_.end(),
                               [type](const InteractiveConfig& c) { return c.type == type && c.bar; });
    // The template is looked for before the free bars, so a kind without one gets null even if a
    // bar of that kind lies in the pool.
    if (config == configPool_.end() || !barContain_) {
        logged_.push_back("missing config type " + Base::EnumToString(type));
        Base::Log::Error("{}", logged_.back());
        return nullptr;
    }
    // Bars destroyed since they were given back leave empty references, which the loop below would
    // otherwise dereference.
    std::erase_if(pool_, [](const Engine::Ref<InteractiveHpGUI>& b) { return !b; });
    for (auto it = pool_.begin(); it != pool_.end(); ++it) {
        if ((*it)->kind != type) continue;
        InteractiveHpGUI* bar = &**it;
        // Erasing makes the iterator invalid, so the bar's address is taken first and the loop is
        // left at once.
        pool_.erase(it);
        return bar;
    }
    Engine::Object& made = GetScene().Instantiate(*config->bar, barContain_);
    // Behind the heroes' bars: a hero standing before a box keeps its name and health readable.
    made.SetSiblingIndex(0);
    made.SetActive(false);
    InteractiveHpGUI* bar = made.Get<InteractiveHpGUI>();
    if (!bar) return nullptr;
    bar->kind = type;
    if (flyingText_) bar->SetFlyingTextTemplate(*flyingText_);
    return bar;
}

void SurvivalGUI::AddInteractiveGui(InteractiveHpGUI& bar) { listGUi_.emplace_back(bar); }

void SurvivalGUI::RemoveInteractiveGui(InteractiveHpGUI& bar) {
    // Sweeps out references to destroyed bars along with the one asked for.
    std::erase_if(listGUi_, [&bar](const Engine::Ref<InteractiveHpGUI>& b) { return !b || &*b == &bar; });
}

// Leaves the bar in listGUi_; without RemoveInteractiveGui it would go on being placed while lying
// in the pool.
void SurvivalGUI::DespawnInteractiveGUI(InteractiveHpGUI& bar) {
    bar.Owner().SetActive(false);
    // A bar given back twice must be pooled once, or two objects would later be handed the same
    // bar.
    for (const Engine::Ref<InteractiveHpGUI>& free : pool_)
        if (free && &*free == &bar) return;
    pool_.emplace_back(bar);
}

void SurvivalGUI::UpdateGUI(const std::function<glm::vec2(glm::vec3, glm::vec2)>& place) {
    for (const Engine::Ref<InteractiveHpGUI>& bar : listGUi_) {
        if (!bar) continue;
        if (auto* node = bar->Owner().Get<Engine::UiNode>()) {
            // With both anchors on the container's origin, the position is the plain offset that
            // `place` answers, whatever anchors the template had.
            node->anchorMin = node->anchorMax = {0.0f, 0.0f};
            node->position = place(bar->GetCurrentPos(), node->size);
        }
    }
}

void SurvivalGUI::OnCreated() {
    canvasGamePlay->SetAlpha(0.0f);
    SetShowDeathPanel(false);
    txtEndGame->SetEnabled(false);
    txtTeamLeftTitle->SetEnabled(false);
    txtTeamLeftCount->SetEnabled(false);
    txtSafezoneTitle->SetEnabled(false);
    txtSafezoneCD->SetEnabled(false);
    SetEnableCountDownBox(false);
}

void SurvivalGUI::InitForSurvival(Lockstep::InGameMode mode, int count) {
    txtTeamLeftTitle->SetText(Text(mode == Lockstep::InGameMode::SOLO_SURVIVAL ? "SURVIVAL_HR" : "SURVIVAL_TL"));
    canvasGamePlay->SetAlpha(1.0f);
    txtTeamLeftCount->SetText(count);
    txtTeamLeftTitle->SetEnabled(true);
    txtTeamLeftCount->SetEnabled(true);
    isShowingBoxCountDown_ = true;
    PopIn(transformsToScaleWhenInit, kInitPopSeconds);
}

void SurvivalGUI::PopIn(const std::vector<Engine::Ref<Engine::UiNode>>& parts, double seconds) {
    for (const Engine::Ref<Engine::UiNode>& part : parts) {
        Engine::UiNode* node = part.Get();
        // Set at once, so that the part is not seen at full size before the tween's first step.
        node->scale = glm::vec2(0.0f);
        Engine::Value<float>(node->Owner(), 0.0f, 1.0f, seconds, [node](const float& s) {
            node->scale = glm::vec2(s);
        }).SetEase(Engine::Ease::OutBack);
    }
}

// Can be called over and over: the text and badge are switched only when their state has to
// change. The seconds are written only while no big box is on the map, before the text comes on,
// so an old number does not flash up.
void SurvivalGUI::UpdateTimerCDBigBox(bool bigBoxOnMap, int seconds) {
    if (!bigBoxOnMap) {
        txtBigBoxCD->SetText(seconds);
        if (!txtBigBoxCD->IsEnabled()) SetEnableCountDownBox(true);
    } else if (txtBigBoxCD->IsEnabled()) {
        SetEnableCountDownBox(false);
    }
}

void SurvivalGUI::SetEnableCountDownBox(bool on) {
    txtBigBoxCD->SetEnabled(on);
    imgBoxCD->Owner().SetActive(on);  // the panel with its box icon
    isShowingBoxCountDown_ = on;
}

void SurvivalGUI::EnableTimerShrinking(Lockstep::SurvivalUpdateSafezoneType phase, bool on) {
    // Switching off leaves words and colours as they were; `phase` matters only when switching on.
    if (on) {
        const bool shrinking = phase == Lockstep::SurvivalUpdateSafezoneType::SHRINKING;
        txtSafezoneTitle->SetText(Text(shrinking ? "SURVIVAL_SKI" : "SURVIVAL_GOTO"));
        txtSafezoneTitle->SetColor(shrinking ? redTextColour : textColour);
        txtSafezoneCD->SetColor(shrinking ? redTextColour : textColour);
    }
    txtSafezoneTitle->SetEnabled(on);
    txtSafezoneCD->SetEnabled(on);
}

void SurvivalGUI::OnFinishShirnking() {
    txtSafezoneTitle->SetEnabled(false);
    txtSafezoneCD->SetEnabled(false);
    SetEnableCountDownBox(false);
}

void SurvivalGUI::SetShowDeathPanel(bool show) {
    // Alpha only makes the panel invisible; these two flags keep the hidden panel from taking
    // touches meant for the controls beneath it.
    canvasGroupDeath->interactable = show;
    canvasGroupDeath->blocksTouches = show;
    canvasGroupDeath->SetAlpha(show ? 1.0f : 0.0f);
    if (!show) return;
    PopIn(transformsToScaleWhenShowDeathPanel, kDeathPopSeconds);
    if (onDeathPanelShown) onDeathPanelShown();
}

void SurvivalGUI::SetShowEndGamePanel(bool show) {
    if (!show) {
        // Hiding switches off the object that carries the whole survival HUD, not just the end
        // text.
        Owner().SetActive(false);
        return;
    }
    canvasGroupDeath->interactable = false;
    canvasGamePlay->SetAlpha(0.0f);
    txtEndGame->SetEnabled(true);
}

void SurvivalGUI::OnClickBtnExitHandler() {
    // One exit per HUD: the flag is never cleared, so a second press cannot end the match again.
    if (exitPressed_) return;
    exitPressed_ = true;
    SetShowDeathPanel(false);
    SetShowEndGamePanel(true);
    btnExit->SetEnabled(false);
    if (!controller_) return;
    using namespace GameControllerFlagsExtension;
    // The flag lives on the controller, where others can see that the effect has played. It is set
    // before the call, so anything the effect sets off already finds it set. OnGameOverState runs
    // whether or not the effect did.
    if (!IsFlagSet(controller_->gameCtrllerFlags, GameControllerFlags::ShownGameOverStuff)) {
        controller_->gameCtrllerFlags = SetFlag(controller_->gameCtrllerFlags, GameControllerFlags::ShownGameOverStuff);
        controller_->ShowEffectEndGame();
    }
    controller_->OnGameOverState();
}

void SurvivalGUI::OnGameOver(bool died) {
    SetShowDeathPanel(false);
    canvasGamePlay->SetAlpha(0.0f);
    txtEndGame->SetText(Text(died ? "SURVIVAL_MO" : "BL_RESULT_WIN"));
    txtEndGame->SetEnabled(true);
}

}  // namespace Game
