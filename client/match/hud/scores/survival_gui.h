// The survival HUD (layouts survival_gui and interactive_hp_gui): heroes or teams left, the safe zone's
// title and countdown, the countdown to the next big box, the death panel with its exit button and the end
// text, and the health bars of boxes and bombs pinned over them. The words come from the text tables.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "client/match/view/hero/text_fly_effect.h"
#include "platform/base/enum_names.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "sim/core/frame/components/health.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

class InteractiveSurvivalEntity;
class NewGameController;

using TextLookup = std::function<std::string(std::string_view key)>;

// The kinds of object that carry a health bar, as their view templates name them.
enum class InteractiveGUIType : uint8_t { SMALL_BOX = 0, BIG_BOX = 1, SMALL_BOMB = 2, BIG_BOMB = 3 };
BOOST_DESCRIBE_ENUM(InteractiveGUIType, SMALL_BOX, BIG_BOX, SMALL_BOMB, BIG_BOMB)

// One box's or bomb's health bar, bound to its object's view while it shows.
class InteractiveHpGUI : public Engine::Component {
public:
    static constexpr glm::vec3 kGonePosition{1000.0f, 1000.0f, 1000.0f};

    void Init(InteractiveSurvivalEntity& view, const Lockstep::EntityHealthComponent& health);
    // Fill is current over max; the number is the current health rounded up.
    void UpdateHealthGUI(const Lockstep::EntityHealthComponent& health);
    // A hit: the damage flies off the bar when the local hero dealt it, and the bar shows the health left.
    void OnTakeDamage(const Lockstep::EntityHealthComponent& health, int damage, bool showNumber);
    // Where the bar stands in the world; far away once its object's view is gone.
    glm::vec3 GetCurrentPos() const;
    // The damage numbers come from copies of this template, made under the bar and reused once they land.
    void SetFlyingTextTemplate(const Engine::Object& source) { texts_.SetTemplate(source); }
    std::vector<std::string> FlyingTextsShown() const { return texts_.Shown(); }
    const std::string& ShownHealth() const { return HPtext->text; }
    float Fill() const { return hpImage->fill; }
    const InteractiveSurvivalEntity* Entity() const;
    // The kind of object the bar was made for, whose free bars it joins when given back.
    InteractiveGUIType kind = InteractiveGUIType::SMALL_BOX;

private:
    Engine::Ref<Engine::UiText> HPtext;
    Engine::Ref<Engine::UiImage> hpImage;
    Engine::Ref<Engine::UiGroup> canvasGroup;
    glm::vec4 damageColour{1.0f, 1.0f, 1.0f, 1.0f};
    ENGINE_FIELDS(InteractiveHpGUI, HPtext, hpImage, canvasGroup, damageColour)

    Engine::Ref<Engine::Component> curEntity;  // the object's view, an InteractiveSurvivalEntity
    FlyingTexts texts_;
};

// The bar template for one kind of object.
struct InteractiveConfig {
    InteractiveGUIType type = InteractiveGUIType::SMALL_BOX;
    const Engine::Object* bar = nullptr;
};

class SurvivalGUI : public Engine::Component {
public:
    static constexpr double kInitPopSeconds = 0.6;
    static constexpr double kDeathPopSeconds = 0.5;

    void SetTexts(TextLookup texts) { texts_ = std::move(texts); }
    // The bars' templates by kind, the container they are pinned in and the template of their damage numbers.
    void SetBarPool(std::vector<InteractiveConfig> configs, Engine::Object& contain, const Engine::Object& flyingText);
    // A bar for an object of `type`, under the overhead container and switched off; null (and logged) for a
    // kind without a template.
    InteractiveHpGUI* SpawnHpGUI(InteractiveGUIType type);
    void AddInteractiveGui(InteractiveHpGUI& bar);
    void RemoveInteractiveGui(InteractiveHpGUI& bar);
    // Back to the free bars, to be handed out again.
    void DespawnInteractiveGUI(InteractiveHpGUI& bar);
    const std::vector<Engine::Ref<InteractiveHpGUI>>& Bars() const { return listGUi_; }
    // The bars that show, each pinned where `place` puts its object's point in the container for a bar of
    // that size.
    void UpdateGUI(const std::function<glm::vec2(glm::vec3, glm::vec2)>& place);
    const std::vector<std::string>& LoggedLines() const { return logged_; }
    // The match whose end the death panel's exit brings on.
    void SetController(NewGameController& controller) { controller_ = &controller; }
    // Play is about to start: the panel pops in with the number of heroes (solo) or teams left.
    void InitForSurvival(Lockstep::InGameMode mode, int count);
    // The seconds and the badge they are written on come on together: the badge alone would never show, as
    // the countdown switches both only when the seconds are off.
    void InitBigBoxGUI() { SetEnableCountDownBox(true); }
    void UpdateTeamLeft(int count) { txtTeamLeftCount->SetText(count); }
    void UpdateTimerCDBigBox(bool bigBoxOnMap, int seconds);
    void SetEnableCountDownBox(bool on);
    void EnableTimerShrinking(Lockstep::SurvivalUpdateSafezoneType phase, bool on);
    void UpdateTimerSafezone(int seconds) { txtSafezoneCD->SetText(seconds); }
    void OnFinishShirnking();
    // The panel shows the fallen survivor its way out; `onDeathPanelShown` is told each time it does, so the
    // fight's controls can go.
    void SetShowDeathPanel(bool show);
    std::function<void()> onDeathPanelShown;
    void SetShowEndGamePanel(bool show);
    // The local hero's end: `died` picks the words.
    void OnGameOver(bool died);

    bool IsShowingBoxCountDown() const { return isShowingBoxCountDown_; }
    bool DeathPanelShown() const { return canvasGroupDeath->Alpha() > 0.0f; }
    bool ExitPressed() const { return exitPressed_; }
    // The exit of the death panel: the end panel shows and the match ends for this player, the end effect
    // played once for both this and the simulation's own end.
    void OnClickBtnExitHandler();
    const std::string& TeamLeftTitle() const { return txtTeamLeftTitle->text; }
    const std::string& TeamLeftCount() const { return txtTeamLeftCount->text; }
    const std::string& SafezoneTitle() const { return txtSafezoneTitle->text; }
    const std::string& SafezoneCountdown() const { return txtSafezoneCD->text; }
    bool BigBoxCountdownShown() const { return txtBigBoxCD->IsEnabled(); }

private:
    void OnCreated() override;
    std::string Text(std::string_view key) const { return texts_ ? texts_(key) : std::string(key); }

    Engine::Ref<Engine::UiGroup> canvasGamePlay;
    Engine::Ref<Engine::UiGroup> canvasGroupDeath;
    Engine::Ref<Engine::UiText> txtTeamLeftTitle;
    Engine::Ref<Engine::UiText> txtTeamLeftCount;
    Engine::Ref<Engine::UiText> txtSafezoneTitle;
    Engine::Ref<Engine::UiText> txtSafezoneCD;
    Engine::Ref<Engine::UiText> txtBigBoxCD;
    Engine::Ref<Engine::UiImage> imgBoxCD;
    Engine::Ref<Engine::UiText> txtEndGame;
    Engine::Ref<Engine::UiButton> btnExit;
    glm::vec4 redTextColour{1.0f, 0.3f, 0.37f, 1.0f};
    glm::vec4 textColour{1.0f, 1.0f, 1.0f, 1.0f};
    // The parts that pop in as the survival HUD comes up and as the death panel shows.
    std::vector<Engine::Ref<Engine::UiNode>> transformsToScaleWhenInit;
    std::vector<Engine::Ref<Engine::UiNode>> transformsToScaleWhenShowDeathPanel;
    ENGINE_FIELDS(SurvivalGUI, canvasGamePlay, canvasGroupDeath, txtTeamLeftTitle, txtTeamLeftCount, txtSafezoneTitle,
                  txtSafezoneCD, txtBigBoxCD, imgBoxCD, txtEndGame, btnExit, redTextColour, textColour,
                  transformsToScaleWhenInit, transformsToScaleWhenShowDeathPanel)
    ENGINE_HANDLERS(SurvivalGUI, OnClickBtnExitHandler)

    // Each part grows from nothing to its size over `seconds`, overshooting a little.
    void PopIn(const std::vector<Engine::Ref<Engine::UiNode>>& parts, double seconds);

    TextLookup texts_;
    NewGameController* controller_ = nullptr;
    std::vector<InteractiveConfig> configPool_;
    Engine::Object* barContain_ = nullptr;
    const Engine::Object* flyingText_ = nullptr;
    std::vector<Engine::Ref<InteractiveHpGUI>> pool_;  // free bars
    std::vector<Engine::Ref<InteractiveHpGUI>> listGUi_;
    std::vector<std::string> logged_;
    bool isShowingBoxCountDown_ = false;
    bool exitPressed_ = false;
};

}  // namespace Game
