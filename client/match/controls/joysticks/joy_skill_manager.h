// One skill button of the local hero (the fury, skill 1 or skill 2) with its own aiming stick. Each frame
// it copies the state of its simulated skill button (locked, ready, in use, cooling down) and shows the
// cool-down; it refuses presses while locked or cooling down, aims while dragged, and turns the release into
// the skill's read: an aimed point, a tap at the auto-target, or nothing when released over the cancel
// button or dragged back to its centre. Level-ups offer its "+" button until it reaches its top level. A
// press that does nothing says why over the hero; a held button shrinks and fades.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "client/data/config/tables/skill_tables.h"
#include "client/match/controls/joysticks/button_info.h"
#include "platform/engine/core/signal.h"
#include "platform/engine/tween/tween.h"
#include "sim/core/frame/enums/combat_enums.h"

namespace Engine {
class Object;
class UiGroup;
class UiImage;
class UiNode;
class UiText;
}  // namespace Engine

namespace Lockstep {
class SkillData;
struct SkillButton;
}  // namespace Lockstep

namespace Game {

class JoystickStaticBase;
class MyPlayerControl;
class PlayerEntity;
class PlayerTargetSystemManager;
class RankSkillTank;

class JoySkillManager {
public:
    int MAX_SKILL_LEVEL_UP = 3;
    // The press feedback: the face shrinks and fades to these in kPressSeconds.
    static constexpr float kPressScale = 0.75f;
    static constexpr float kPressAlpha = 0.5f;
    static constexpr double kPressSeconds = 0.1;

    // How the effects flash out of the button, and how far and how long an upgrade's label floats up.
    static constexpr float kFlashGrow = 1.35f;
    static constexpr double kFlashSeconds = 0.45;
    static constexpr float kUpgradeRise = 80.0f;
    static constexpr double kUpgradeSeconds = 1.5;

    // Told after each read of a release, but for the ghost's return and a tap that looked for the nearest
    // enemy; binding the button to a skill lets go of every listener. Test tools listen here.
    Engine::Signal<> OnPointerDownEvt{"skill cast read"};

    // `face` is the button's object: its children "face" (what a press shrinks and fades), "cooldown"
    // (image), "using" (the in-use sweep), "time" (text), "level" (image), "lock" (shown while a status
    // effect forbids skills), "plus" (the add-level button), the flashes "fxUse", "fxReady" and "fxPlus",
    // and "upgrade" (the label an upgrade floats up) are used when present.
    void Bind(JoystickStaticBase& stick, Engine::Object& face, RankSkillTank& range, PlayerTargetSystemManager& target,
              const Engine::Object* cancelArea);
    // `activeType` is how the skill's table row says its button casts it.
    void Init(const Lockstep::SkillButton& button, const Lockstep::SkillData& skill, SkillActiveType activeType,
              PlayerEntity& player, MyPlayerControl& panel, bool survival);
    // The sprite of a skill's icon: its type's name in lower case below ui/icons/skills.
    static std::string IconSprite(Lockstep::SkillType type);
    void UpdateState(const Lockstep::SkillButton& button);
    UButtonInfo GetButtonInfo();
    // Forgets a press or release no read has taken yet.
    void DropPresses() {
        DoCancleSkill();
        inputDirection = glm::vec2(0.0f);
        inputFirePos = glm::vec3(0.0f);
    }

    void OnPlayerLevelUp(int heroLevel);
    void OnClickAddLevel();
    void OnCallBackClickAddLevel();
    void DisableButtonSkill(bool disable);
    // A status effect forbids or allows skills again: the lock overlay follows, on a change only.
    void LockSkill(bool isLock);
    // The simulated button is ready: the countdown is cleared and the button taken as ready.
    void SyncState(const Lockstep::SkillButton& button);
    // Back as the match began: the fury at level 1 and unlocked, a skill locked at level 0 and grey (a
    // downed hero of a team survival match loses its upgrades).
    void ResetToDefault();
    // Coming into a running match: the level, the lock and the cool-down the match has for the button.
    // `upgradeStep` is what the simulation adds to the button's upgrade level per upgrade.
    void SyncStateWhenLateJoin(const Lockstep::SkillButton& button, int upgradeStep);
    // The level a simulated button is at, as a button shows it: 0 locked, 1 unlocked, one more an upgrade.
    static int LevelOf(const Lockstep::SkillButton& button, int upgradeStep);
    bool CanCancelWhileUsing() const;

    int CurrentLevel() const { return currentLevel; }
    bool IsUnlock() const { return isUnlock; }
    bool IsFury() const { return isFury; }
    bool AddLevelShown() const;
    bool IsDisable() const { return isDisable; }
    bool IsLockByEffect() const { return isLockByEffect; }
    // How far the press has shrunk and faded the face (1 at rest).
    float PressScale() const;
    float PressAlpha() const;
    Lockstep::SkillState MyState() const { return lockstepState; }
    float CoolDown() const { return timeCoolDown; }
    SkillActiveType ActiveType() const { return skillActiveType; }
    JoystickStaticBase* Stick() const { return joystick; }
    float Range() const { return range_; }
    // The in-use sweep (0 when not shown), and whether an effect or the upgrade label is showing.
    float UsingFill() const;
    bool UseEffectShown() const { return FX_UI_SkillUse.Shown(); }
    bool ReadyEffectShown() const { return FX_UI_SkillActive.Shown(); }
    bool PlusEffectShown() const { return FX_UI_SkillPlus.Shown(); }
    bool UpgradeLabelShown() const;

private:
    // A halo flashed out from behind the button: switched off and on again, it grows and fades, then goes off.
    struct Flash {
        Engine::Object* object = nullptr;
        Engine::UiNode* node = nullptr;
        Engine::UiGroup* group = nullptr;
        Engine::Tween tween;
        void Bind(Engine::Object* found);
        void Restart();
        bool Shown() const;
    };

    bool HandlePointerDownEvent();
    bool HeroDead() const;
    void HandleDragEvent(glm::vec2 pointer);
    void HandlePointerUpEvent(glm::vec2 pointer);
    bool OverCancel(glm::vec2 pointer) const;
    void SetDisableButton(bool disable);
    void RefreshCountDown();
    void UpdateCoolDown(float seconds);
    void DoCancleSkill() { isDown = isUp = false; }
    void SetCurrentLevel(int level);
    void ClearUsing();
    void FloatUpgradeLabel();
    // The press feedback: shrinking and fading while held, at rest at once when let go.
    void PressFeedback(bool pressed);
    void ShowIcon(Lockstep::SkillType type);
    glm::vec3 HeroPosition() const;

    JoystickStaticBase* joystick = nullptr;
    RankSkillTank* rankSkillTank = nullptr;
    PlayerTargetSystemManager* target_ = nullptr;
    const Engine::Object* cancelArea_ = nullptr;
    Engine::UiImage* imgCooldown = nullptr;
    Engine::UiImage* imgCooldownUsing = nullptr;
    Engine::UiImage* imgProcessLevel = nullptr;
    Engine::UiText* txtTimeCoolDown = nullptr;
    Engine::Object* objAddLevel = nullptr;
    Engine::Object* lockSkillByEffect = nullptr;
    Engine::Object* face_ = nullptr;
    Engine::Object* content_ = nullptr;
    Engine::UiGroup* canvasGroupContent = nullptr;
    Engine::UiNode* transContent = nullptr;
    Engine::Tween pressTween_;
    Flash FX_UI_SkillUse, FX_UI_SkillActive, FX_UI_SkillPlus;
    Engine::Object* upgradeText = nullptr;
    Engine::UiNode* upgradeNode_ = nullptr;
    Engine::UiGroup* textUpgrade = nullptr;
    glm::vec2 curentAnchor{0.0f};
    Engine::Tween upgradeTween_;

    MyPlayerControl* controller = nullptr;
    PlayerEntity* playerEntity = nullptr;
    const Lockstep::SkillData* skillData = nullptr;
    bool bound_ = false;
    int currentLevel = 0;
    bool isDisable = false;
    bool isUnlock = false;
    bool isFury = false;
    bool isCD = false;
    bool isLockByEffect = false;
    bool skillUsing = false;
    Lockstep::SkillState lockstepState = Lockstep::SkillState::READY;
    Lockstep::SkillType skillType = Lockstep::SkillType::NONE;
    Lockstep::RangeType rangeType = Lockstep::RangeType::CUSTOM_ANGLE;
    SkillActiveType skillActiveType = SkillActiveType::ACTIVE_PICK_UP;
    float range_ = 0.0f;
    float reloadTime_ = 0.0f;  // the skill's cool-down before any upgrade
    float timeUseSkill = 0.0f;
    float timeCoolDown = 0.0f;
    float timeCoolDownUpdate = 0.0f;
    float COOLDOWN_REDUCE_BY_UPGRADE = 0.03f;
    float regenUpdate = 0.0f, baseEegen = 0.0f;  // the fury's regeneration
    bool isDown = false, isUp = false;
    bool lastCancle = false;
    glm::vec2 inputDirection{0.0f};
    glm::vec3 inputFirePos{0.0f};
};

}  // namespace Game
