// The panel of the local hero's controls, laid out in content/ui/layouts/match/controls.yaml: the move stick, the
// fire stick, the three skill buttons with their aiming sticks and "+" buttons, and the cancel button. It
// binds them to the local hero once its view exists, shows them when play starts, copies the simulated
// skill buttons into them each frame, and offers the reads from which the input provider builds each
// tick's input record. Every read reports a press or release once, so a press reaches exactly one tick.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "client/match/controls/joysticks/button_communicate_manager.h"
#include "client/match/controls/joysticks/button_info.h"
#include "client/match/controls/joysticks/joy_skill_manager.h"
#include "client/match/controls/joysticks/new_joy_stick_fire.h"
#include "client/match/controls/player_target_system.h"
#include "client/match/controls/rank_skill_tank.h"
#include "client/match/controls/upgrade_manager.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_text.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Engine {
class Renderer;
}

namespace Lockstep {
struct Hero;
}

namespace Game {

class INonPlayerFocus;
class JoystickMove;
class JoystickStaticBase;
class NewGameController;
class WorldCamera;

class MyPlayerControl : public Engine::Component {
public:
    static constexpr int kSkillButtons = 3;  // 0 the fury, 1 skill 1, 2 skill 2
    // Seconds between one upgrade and the offer of the next one that is owed.
    static constexpr float kStackLevelUpSeconds = 0.332f;
    // How often the buttons' levels are held against the match's: an upgrade the match still lacks at two
    // looks in a row was lost on the way, and is sent again.
    static constexpr float kLevelCheckSeconds = 1.0f;

    // The match this panel plays; called once, before the first frame.
    void Connect(NewGameController& controller, WorldCamera& camera, Lockstep::InGameMode mode);

    // The reads of one tick, in the order the input provider tries them.
    LockstepInputData GetInputFire();
    LockstepInputData GetInputFireData(const UButtonInfo& info, JoySkillManager& button, uint8_t code);
    StatUpgradeType GetInputUpgrade();
    bool IsCancel() {
        const bool cancel = isCancel;
        isCancel = false;
        return cancel;
    }
    void CancelSkill() { isCancel = true; }
    uint8_t GetInputCommunication() { return communicate_.GetInput(); }
    // Forgets the presses, releases, cancel and calls no read has taken, so that none made while the match
    // takes no input reaches a later tick. Chosen upgrades stay: the buttons already show them.
    void DropPresses();
    ButtonCommunicateManager& Communicate() { return communicate_; }
    // The player's emote deck on the emote panel's buttons, their pictures from the emote table.
    void InitEmotes(const std::vector<int32_t>& deck, const EmoteAnimConfig& table) { communicate_.Init(deck, table); }
    // The packing of an aim point into one fixed-point value that the simulation decodes.
    static Lockstep::FP encodeFPVector2ToFP(Lockstep::FPVector2 point);

    void Initiate(PlayerEntity& hero);
    void SetupStartGame() {
        playing_ = true;
        SetActive(true);
    }
    void SetActive(bool active);
    void OnGameOver();
    // Down, the skill buttons take the match's states once more and go grey, their effect locks off, and the
    // cancel button hides; standing again they come back.
    void HandlePlayerDie();
    void OnPlayerRespawn();
    // Each skill button takes its simulated button's state when that is ready.
    void SyncStateLockstep();
    void DisableAllSkill(bool isDisable);
    // A status effect took the local hero's right to cast (stun, freeze, exhaust, casting) or gave it back.
    void LockSkill(bool isLock);
    // The local player came into a running match (a rejoin): the buttons take the levels and locks the
    // match has for them, and an upgrade still owed is offered.
    void SyncGameWhenJoinLate(const Lockstep::Hero& hero);
    void HandlePlayerLevelUp();
    void HandleCallBackClickAddLevel();
    void SetActiveButtonCancle(bool active);
    bool CheckHasUsingSkill() const;
    // The ghost fade's button let go again while the fade is in use: the local hero's ghost turns back.
    void ReActiveSkill();
    // How far an aim ray goes before the first stone the player sees standing; none leaves stones out of the aim.
    std::function<float(glm::vec2 from, glm::vec2 direction, float length)> obstacleReach;
    // The line over the local hero that tells why a press did nothing: the text of `key`.
    std::function<void(std::string_view key)> showStatus;
    void ShowStatus(std::string_view key) const {
        if (showStatus) showStatus(key);
    }

    // How each skill's button casts it, by skill type, from the skill table; a skill not in it wants an aim.
    void SetSkillActiveTypes(std::map<int32_t, SkillActiveType> types) { skillActiveTypes_ = std::move(types); }
    SkillActiveType ActiveTypeOf(Lockstep::SkillType type) const;

    JoySkillManager& SkillButton(int i) { return listButtonSkill[i]; }
    NewJoyStickFire& FireButton() { return newJoyStickFire; }
    PlayerTargetSystemManager& TargetSystem() { return targetSystem; }
    // The boxes and bombs the auto-aim may lock on to: the world views' list, which outlives the panel's use.
    void SetNonPlayerTargets(const std::vector<INonPlayerFocus*>* objects) { targetSystem.NonPlayers = objects; }
    JoystickMove* MoveStick() const { return moveStick.Get(); }
    JoystickStaticBase* SkillStick(int i) const { return skillSticks.at(static_cast<size_t>(i)).Get(); }
    Engine::Object* AddLevelButton(int i) const;
    // The player's choice to upgrade button i, as its "+" gives it; false when the "+" is not offered.
    bool ChooseUpgrade(int i);
    bool IsInitiated() const { return isInitiated; }
    // The controls are up (from the start of play) and take presses.
    bool IsShown() const { return shown_; }
    // The middle of the cancel button while it shows, where a finger lets go of an aim to cast nothing.
    std::optional<glm::vec2> CancelPoint() const;
    int ClickedCountAddLevel() const { return clickedCountAddLevel; }
    const RankSkillTank& AimIndicator() const { return rankSkillTank; }
    RankSkillTank& AimIndicator() { return rankSkillTank; }
    // The aim on the ground around the local hero, in the open world pass.
    void DrawAim(Engine::Renderer& renderer) const;

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    void ResendLostUpgrades(const Lockstep::Hero& hero, float dt);
    void OnBotTakesOver();
    void OnCancelButton() { CancelSkill(); }
    void OnClickAddLevel() { ChooseUpgrade(0); }
    void OnClickAddLevelSkill1() { ChooseUpgrade(1); }
    void OnClickAddLevelSkill2() { ChooseUpgrade(2); }
    // The emote panel's opener and its full-screen catcher both toggle it.
    void OnShow() { communicate_.OnShow(); }

    Engine::Ref<JoystickMove> moveStick;
    Engine::Ref<JoystickStaticBase> fireStick;
    std::vector<Engine::Ref<JoystickStaticBase>> skillSticks;
    Engine::Ref<Engine::UiButton> cancelButton;
    glm::vec4 aimEnableColour{1.0f, 1.0f, 1.0f, 0.9f};
    glm::vec4 aimDisableColour{0.55f, 0.55f, 0.6f, 0.7f};
    // The communication buttons: emotes of the player's deck (one id a button), the three pings, and the
    // cool-down between two of them.
    std::vector<Engine::Ref<Engine::UiButton>> emoteButtons;
    std::vector<Engine::Ref<Engine::UiButton>> pingButtons;
    Engine::Ref<Engine::UiGroup> emotePanel;
    Engine::Ref<Engine::UiGroup> pingPanel;
    Engine::Ref<Engine::UiButton> emoteCatcher;
    Engine::Ref<Engine::UiText> noEmoteHint;
    float communicateInterval = 1.5f;
    ENGINE_FIELDS(MyPlayerControl, moveStick, fireStick, skillSticks, cancelButton, aimEnableColour, aimDisableColour,
                  emoteButtons, pingButtons, emotePanel, pingPanel, emoteCatcher, noEmoteHint, communicateInterval)
    ENGINE_HANDLERS(MyPlayerControl, OnCancelButton, OnClickAddLevel, OnClickAddLevelSkill1, OnClickAddLevelSkill2,
                    OnShow)

    NewGameController* controller_ = nullptr;
    WorldCamera* camera_ = nullptr;
    Lockstep::InGameMode mode_ = Lockstep::InGameMode::TEAM_COLLECT_STAR;
    std::map<int32_t, SkillActiveType> skillActiveTypes_;
    PlayerEntity* player = nullptr;
    JoySkillManager listButtonSkill[kSkillButtons];
    NewJoyStickFire newJoyStickFire;
    ButtonCommunicateManager communicate_;
    PlayerTargetSystemManager targetSystem;
    RankSkillTank rankSkillTank;
    bool isInitiated = false;
    bool isGameOver = false;
    bool isCancel = false;
    bool shown_ = false;
    bool playing_ = false;
    bool dead_ = false;
    bool botInControl_ = false;  // the player idled and a bot drives the hero
    bool joinedLate_ = false;    // a late join came before the hero was bound
    int clickedCountAddLevel = 0;
    int heroLevel_ = 0;
    float triggerSeconds_ = 0.0f;  // the grey lock after each shot
    float stackLevelUp_ = -1.0f;   // seconds until the next owed upgrade is offered; negative when none
    float levelCheck_ = 0.0f;      // seconds until the next look at upgrades the match has not taken
    bool lagging_[kSkillButtons] = {};
    std::vector<StatUpgradeType> upgrades_;  // skill upgrades released and not yet read
};

}  // namespace Game
