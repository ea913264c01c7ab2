/*
 * Runs one skill button on the match screen, from the finger on its stick to the cast sent to the
 * simulation and back to the picture on its face. Bind ties it to its stick and its face's
 * children, and Init then gives it a skill and a hero. The stick's callbacks draw the aim and
 * latch a press or a release, which GetButtonInfo later turns into a record and clears.
 * UpdateState goes the other way: it copies the simulation's state into lockstepState, which
 * decides what the next press may do, and draws the countdown. Upgrades change the level and the
 * local length of the cool-down, and SyncStateWhenLateJoin rebuilds both from the simulation's
 * button.
 */
#include "client/match/controls/joysticks/joy_skill_manager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "client/match/controls/joysticks/joysticks.h"
#include "client/match/controls/my_player_control.h"
#include "client/match/controls/player_target_system.h"
#include "client/match/controls/rank_skill_tank.h"
#include "client/match/view/player_entity.h"
#include "platform/base/enum_names.h"
#include "platform/engine/core/report.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/tween/tweens.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/components/skill_button.h"

namespace Game {
namespace {

// A marker this close to the hero (squared) aims no way at all, so the aim takes one step along the stick.
constexpr float kTooCloseSquared = 0.4f;
// The countdown reads as over from here, a frame early rather than a frame late.
constexpr float kReadyAt = 0.025f;
constexpr int kSurvivalMaxLevel = 10;

// Gives null when the face has no such child, so a face may leave parts out; the members filled
// from it are tested before use.
template <class T>
T* ChildOf(Engine::Object& face, const char* name) {
    Engine::Object* found = face.Find(name);
    return found ? found->Get<T>() : nullptr;
}

// Rounds to the nearest whole second and does not round up, so 2.6 shows as 3 and 0.4 as 0.
std::string Seconds(float seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(seconds));
    return text;
}

}  // namespace

// Has to come before Init, which draws on the face found here. The stick, face, range and target
// are kept as pointers and must outlive the button; cancelArea may be null, and then no release
// counts as a cancel over it.
void JoySkillManager::Bind(JoystickStaticBase& stick, Engine::Object& face, RankSkillTank& range,
                           PlayerTargetSystemManager& target, const Engine::Object* cancelArea) {
    joystick = &stick;
    face_ = &face;
    rankSkillTank = &range;
    target_ = &target;
    cancelArea_ = cancelArea;
    imgCooldown = ChildOf<Engine::UiImage>(face, "cooldown");
    imgCooldownUsing = ChildOf<Engine::UiImage>(face, "using");
    if (imgCooldownUsing) imgCooldownUsing->fill = 0.0f;
    FX_UI_SkillUse.Bind(face.Find("fxUse"));
    FX_UI_SkillActive.Bind(face.Find("fxReady"));
    FX_UI_SkillPlus.Bind(face.Find("fxPlus"));
    upgradeText = face.Find("upgrade");
    if (upgradeText) {
        upgradeText->SetActive(false);
        upgradeNode_ = upgradeText->Get<Engine::UiNode>();
        textUpgrade = upgradeText->Get<Engine::UiGroup>();
        // The label's home is taken once, before any tween moves it; FloatUpgradeLabel measures
        // every rise from here, so repeated upgrades do not creep upwards.
        if (upgradeNode_) curentAnchor = upgradeNode_->position;
    }
    imgProcessLevel = ChildOf<Engine::UiImage>(face, "level");
    txtTimeCoolDown = ChildOf<Engine::UiText>(face, "time");
    objAddLevel = face.Find("plus");
    if (objAddLevel) objAddLevel->SetActive(false);
    lockSkillByEffect = face.Find("lock");
    if (lockSkillByEffect) lockSkillByEffect->SetActive(false);
    content_ = face.Find("face");
    if (content_) {
        transContent = content_->Get<Engine::UiNode>();
        canvasGroupContent = content_->Get<Engine::UiGroup>();
        // The press feedback fades the face through a group, so one is added when the face has
        // none.
        if (!canvasGroupContent) canvasGroupContent = &content_->Add<Engine::UiGroup>();
    }
    // The callbacks hold this object's address, so it must stay in place for as long as the stick
    // can call them. The result of the press handler goes back to the stick.
    stick.OnPointerDownEvent = [this](const Engine::UiPointerEvent&) { return HandlePointerDownEvent(); };
    stick.OnDragEvent = [this](const Engine::UiPointerEvent& e) { HandleDragEvent(e.position); };
    stick.OnPointerUpEvent = [this](const Engine::UiPointerEvent& e) { HandlePointerUpEvent(e.position); };
}

void JoySkillManager::Init(const Lockstep::SkillButton& /*button*/, const Lockstep::SkillData& skill,
                           SkillActiveType activeType, PlayerEntity& player, MyPlayerControl& panel, bool survival) {
    // Only the first Init can raise the cap, and it must do so before SetCurrentLevel below
    // divides by it.
    if (!bound_ && survival) MAX_SKILL_LEVEL_UP = kSurvivalMaxLevel;
    bound_ = true;
    // Drops every listener, so whoever wants this event has to connect again after each Init.
    OnPointerDownEvt.DisconnectAll();
    playerEntity = &player;
    controller = &panel;
    skillData = &skill;
    skillType = skill.skillType;
    rangeType = skill.rangeType;
    range_ = skill.Range.AsFloat();
    // Three lengths start out equal: reloadTime_ stays as the skill's own, timeCoolDown shrinks
    // with upgrades, and timeCoolDownUpdate is the length the running countdown is drawn against.
    reloadTime_ = timeCoolDown = timeCoolDownUpdate = skill.ReloadTime.AsFloat();
    // The upgrade value is a share of the full cool-down: 10 s with 0.05 takes 0.5 s off per
    // upgrade.
    COOLDOWN_REDUCE_BY_UPGRADE = timeCoolDown * skill.upgradeData.coolDown.AsFloat();
    timeUseSkill = skill.ActivationTime.AsFloat();
    if (txtTimeCoolDown) txtTimeCoolDown->text.clear();
    isFury = skill.IsFurrySkill;
    skillActiveType = activeType;
    ShowIcon(skill.skillType);
    // Reads isFury, which must be set by now. The fury starts unlocked at level 1, any other skill
    // greyed and locked at level 0.
    SetDisableButton(!isFury);
    isUnlock = isFury;
    if (isFury) {
        SetCurrentLevel(1);
        // The fury's upgrades work on a rate, the part of the charge regained per second: a 20 s
        // cool-down is 0.05. A zero cool-down gives a rate of 0 instead of a division by zero.
        baseEegen = timeCoolDown > 0.0f ? 1.0f / timeCoolDown : 0.0f;
        regenUpdate = skill.upgradeData.coolDown.AsFloat();
    } else {
        SetCurrentLevel(0);
    }
}

std::string JoySkillManager::IconSprite(Lockstep::SkillType type) {
    std::string name = Base::EnumToString(type);
    // The cast to unsigned char matters: tolower is undefined for a negative char.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "ui/icons/skills/" + name;
}

// The face's picture shows the skill's icon over its number; a canvas without pictures keeps the number.
void JoySkillManager::ShowIcon(Lockstep::SkillType type) {
    Engine::Object* picture = face_ ? face_->Find("face/picture") : nullptr;
    Engine::UiImage* image = picture ? picture->Get<Engine::UiImage>() : nullptr;
    const Engine::UiCanvas* canvas = face_ ? face_->GetInParents<Engine::UiCanvas>(true) : nullptr;
    if (!image || !canvas || !canvas->sprites) return;
    if (!image->SetSprite(IconSprite(type))) {
        // Reports the absent picture through Guarded and then returns, so the number stays on the
        // face in its place.
        Engine::Guarded("JoySkillManager", [&] {
            throw std::runtime_error(" u forget to add skill image of skill " + Base::EnumToString(type));
        });
        return;
    }
    picture->SetActive(true);
    if (Engine::Object* number = face_->Find("face/icon")) number->SetActive(false);
}

void JoySkillManager::SetCurrentLevel(int level) {
    currentLevel = level;
    // The bar shows the level as a share of the cap: level 3 of 10 fills 0.3. The casts keep it
    // from being an integer division.
    if (imgProcessLevel) imgProcessLevel->fill = static_cast<float>(level) / static_cast<float>(MAX_SKILL_LEVEL_UP);
}

glm::vec3 JoySkillManager::HeroPosition() const {
    return playerEntity ? PlayerTargetSystemManager::PositionOf(*playerEntity) : glm::vec3(0.0f);
}

// For the fury only the grey changes, because its fill shows how far it has charged; the other
// skills are covered whole or uncovered.
void JoySkillManager::SetDisableButton(bool disable) {
    if (!imgCooldown) return;
    if (!isFury) imgCooldown->fill = disable ? 1.0f : 0.0f;
    imgCooldown->grey = disable ? 1.0f : 0.0f;
}

// A null object is allowed: Restart then does nothing and Shown stays false.
void JoySkillManager::Flash::Bind(Engine::Object* found) {
    object = found;
    if (!object) return;
    object->SetActive(false);
    node = object->Get<Engine::UiNode>();
    group = object->Get<Engine::UiGroup>();
}

// The old tween is killed first, or its completion would hide the object in the middle of the new
// flash. The tween keeps this Flash's address, so a Flash must not be moved while it plays.
void JoySkillManager::Flash::Restart() {
    if (!object) return;
    if (tween.IsActive()) tween.Kill();
    object->SetActive(false);
    object->SetActive(true);
    tween = Engine::Value<float>(*object, 0.0f, 1.0f, kFlashSeconds, [this](const float& t) {
                if (node) node->scale = glm::vec2(1.0f + (kFlashGrow - 1.0f) * t);
                if (group) group->alpha = 1.0f - t;
            }).OnComplete([this] { object->SetActive(false); });
}

bool JoySkillManager::Flash::Shown() const { return object && object->ActiveSelf(); }

float JoySkillManager::UsingFill() const { return imgCooldownUsing && skillUsing ? imgCooldownUsing->fill : 0.0f; }

bool JoySkillManager::UpgradeLabelShown() const { return upgradeText && upgradeText->ActiveSelf(); }

void JoySkillManager::ClearUsing() {
    skillUsing = false;
    if (imgCooldownUsing) imgCooldownUsing->fill = 0.0f;
}

// The label starts at its home over the button each time, rises and fades out, then goes off.
void JoySkillManager::FloatUpgradeLabel() {
    if (!upgradeText) return;
    // Two tweens would fight over the label's position, and the older one would switch it off
    // early.
    if (upgradeTween_.IsActive()) upgradeTween_.Kill();
    upgradeText->SetActive(true);
    upgradeTween_ = Engine::Value<float>(*upgradeText, 0.0f, 1.0f, kUpgradeSeconds, [this](const float& t) {
                        if (upgradeNode_) upgradeNode_->position = curentAnchor - glm::vec2(0.0f, kUpgradeRise * t);
                        if (textUpgrade) textUpgrade->alpha = 1.0f - t;
                    }).OnComplete([this] { upgradeText->SetActive(false); });
}

void JoySkillManager::RefreshCountDown() {
    SetDisableButton(false);
    if (txtTimeCoolDown) txtTimeCoolDown->text.clear();
    isCD = false;
    FX_UI_SkillActive.Restart();
    if (imgCooldown && !isFury) imgCooldown->fill = 0.0f;
}

// t is the time left. The two kinds of skill sweep opposite ways: with 5 s left of 20, the fury's
// fill is 0.75 and growing, another skill's is 0.25 and shrinking.
void JoySkillManager::UpdateCoolDown(float t) {
    if (isFury) {
        if (imgCooldown && timeCoolDownUpdate > 0.0f) imgCooldown->fill = 1.0f - t / timeCoolDownUpdate;
        if (txtTimeCoolDown) txtTimeCoolDown->text.clear();
        if (t <= kReadyAt) {
            timeCoolDownUpdate = timeCoolDown;
            RefreshCountDown();
        }
        return;
    }
    isCD = true;
    if (imgCooldown && timeCoolDownUpdate > 0.0f) imgCooldown->fill = std::fabs(t / timeCoolDownUpdate);
    if (txtTimeCoolDown) txtTimeCoolDown->text = Seconds(t);
    if (t <= kReadyAt) {
        RefreshCountDown();
        // An upgrade bought during a countdown changes timeCoolDown only. The sweep keeps its old
        // length until here, so that it does not jump: 4 s left of 10 stays at 0.4.
        timeCoolDownUpdate = timeCoolDown;
    }
}

// The countdown and the in-use sweep are redrawn on every call; what follows the comparison with
// lockstepState runs only when the state has changed.
void JoySkillManager::UpdateState(const Lockstep::SkillButton& button) {
    const Lockstep::SkillState s = button.SkillState;
    const float t = button.TimeCurrent.AsFloat();
    if (s == Lockstep::SkillState::COOL_DOWN) UpdateCoolDown(t);
    if (s == Lockstep::SkillState::USING_SKILL) {
        // In use, the skill was cast before anything forbade it: no padlock over it.
        LockSkill(false);
        skillUsing = true;
        if (imgCooldownUsing && timeUseSkill > 0.0f) imgCooldownUsing->fill = std::clamp(t / timeUseSkill, 0.0f, 1.0f);
        if (txtTimeCoolDown) txtTimeCoolDown->text = Seconds(t);
    }
    if (s == lockstepState) return;
    // Out of use, whichever way (a skill may be ready again at once), the in-use sweep goes.
    if (skillUsing) ClearUsing();
    lockstepState = s;
    if (s == Lockstep::SkillState::READY) RefreshCountDown();
    if (s == Lockstep::SkillState::COOL_DOWN) {
        SetDisableButton(true);
        if (controller) controller->SetActiveButtonCancle(false);
    }
}

bool JoySkillManager::HeroDead() const { return playerEntity && PlayerTargetSystemManager::IsDead(*playerEntity); }

// bound_ is tested first because it tells that Init has run, which the use of skillData further
// down relies on. Refusals for a locked or cooling skill tell the player why; those for a disabled
// button or a dead hero are silent.
bool JoySkillManager::HandlePointerDownEvent() {
    // A knocked-out hero casts nothing, even in the moment before the buttons hear of it.
    if (!bound_ || isDisable || HeroDead()) return false;
    if (!isUnlock || lockstepState == Lockstep::SkillState::LOCK) {
        if (controller) controller->ShowStatus("SKILL_LOCK");
        return false;
    }
    // Accepted without latching a press or showing a range: the release is what matters here,
    // since it can call a GHOST_FADE back in GetButtonInfo.
    if (lockstepState == Lockstep::SkillState::USING_SKILL) return true;
    if (lockstepState == Lockstep::SkillState::COOL_DOWN) {
        if (controller) controller->ShowStatus("SKILL_COOLDOWN");
        return false;
    }
    const AimShape shape = AimShape::Of(*skillData);
    rankSkillTank->ShowRange(shape, false, shape.throughStones, false);
    if (controller) controller->SetActiveButtonCancle(true);
    isDown = true;
    isUp = false;
    PressFeedback(true);
    return true;
}

// A press eases from whatever scale and alpha the face has now, so a second press does not jump; a
// release puts both back to 1 at once.
void JoySkillManager::PressFeedback(bool pressed) {
    if (!content_) return;
    if (pressTween_.IsActive()) pressTween_.Kill();
    if (!pressed) {
        if (transContent) transContent->scale = glm::vec2(1.0f);
        if (canvasGroupContent) canvasGroupContent->alpha = 1.0f;
        return;
    }
    const float scaleFrom = PressScale();
    const float alphaFrom = PressAlpha();
    pressTween_ =
        Engine::Value<float>(*content_, 0.0f, 1.0f, kPressSeconds, [this, scaleFrom, alphaFrom](const float& t) {
            if (transContent) transContent->scale = glm::vec2(scaleFrom + (kPressScale - scaleFrom) * t);
            if (canvasGroupContent) canvasGroupContent->alpha = alphaFrom + (kPressAlpha - alphaFrom) * t;
        });
}

float JoySkillManager::PressScale() const { return transContent ? transContent->scale.x : 1.0f; }

float JoySkillManager::PressAlpha() const { return canvasGroupContent ? canvasGroupContent->alpha : 1.0f; }

// A cancel button that is hidden, itself or through a parent, never counts, even with the pointer
// over its place.
bool JoySkillManager::OverCancel(glm::vec2 pointer) const {
    if (!cancelArea_ || !cancelArea_->ActiveInHierarchy()) return false;
    const auto* node = cancelArea_->Get<Engine::UiNode>();
    return node && node->Contains(pointer);
}

void JoySkillManager::HandleDragEvent(glm::vec2 pointer) {
    // A skill in use has nothing to aim. The player test also stands for skillData, as Init sets
    // the two together.
    if (lockstepState == Lockstep::SkillState::USING_SKILL || !playerEntity) return;
    const glm::vec2 input = joystick->GetDirection();
    if (input != glm::vec2(0.0f)) {
        const AimShape shape = AimShape::Of(*skillData);
        // A centred stick hides the range only when the stick reports that letting go would
        // cancel; otherwise the range shown by the press stays.
        rankSkillTank->ShowRange(shape, false, shape.throughStones, HeroDead());
    } else if (joystick->CanCancelAtack())
        rankSkillTank->HideRange();
    rankSkillTank->SetNewJoyAnchorPos(input);
    // Over the cancel button the aim shows in its cancel colour: letting go there casts nothing.
    if (OverCancel(pointer)) {
        rankSkillTank->RangeDisableColor();
        return;
    }
    rankSkillTank->RangeEnableColor();
    lastCancle = false;
}

void JoySkillManager::HandlePointerUpEvent(glm::vec2 pointer) {
    if (isUnlock && !isDisable && !lastCancle) {
        if (OverCancel(pointer)) {
            lastCancle = true;
            DoCancleSkill();
        } else {
            // The release replaces a press not yet read, so a tap that fits between two reads is
            // reported as isUp alone.
            isDown = false;
            isUp = true;
            inputDirection = joystick->GetDirection();
            const glm::vec3 hero = HeroPosition();
            // The aim point is fixed at the moment of release, before HideRange below and before
            // the later read, so the hero's movement in between does not shift it.
            inputFirePos = rankSkillTank->GetStickPosition(hero);
            const glm::vec3 off = inputFirePos - hero;
            // 0.4 squared is about 0.63 units. With the marker 0.3 away and the stick along (0.6,
            // 0.8), the point moves on by (0.6, 0, 0.8). A POSITION skill keeps the exact spot.
            // The zero test protects normalize, which has no answer for a zero vector.
            if (rangeType != Lockstep::RangeType::POSITION && glm::dot(off, off) < kTooCloseSquared &&
                inputDirection != glm::vec2(0.0f)) {
                const glm::vec2 unit = glm::normalize(inputDirection);
                inputFirePos += glm::vec3(unit.x, 0.0f, unit.y);
            }
            // A tap on a skill that wants a target, with none, goes nowhere, and says so unless the aim
            // was taken back to the centre on purpose.
            if (lockstepState == Lockstep::SkillState::READY && inputDirection == glm::vec2(0.0f) &&
                skillActiveType != SkillActiveType::ACTIVE_NOW && !target_->HasTarget()) {
                DoCancleSkill();
                if (controller && !joystick->CanCancelAtack()) controller->ShowStatus("NO_TARGET");
            }
        }
    }
    PressFeedback(false);
    // A skill that can be cancelled in use keeps the cancel button up after a cast, and a release
    // during its use is dropped here so that the read reports nothing. For the others the button
    // goes, unless the panel says some skill is still in use.
    if (CanCancelWhileUsing()) {
        if (lockstepState == Lockstep::SkillState::USING_SKILL) {
            isUp = false;
            if (controller) controller->SetActiveButtonCancle(true);
        }
        if (lastCancle && controller) controller->SetActiveButtonCancle(false);
    } else if (controller && !controller->CheckHasUsingSkill()) {
        controller->SetActiveButtonCancle(false);
    }
    lastCancle = false;
    rankSkillTank->HideRange();
}

bool JoySkillManager::CanCancelWhileUsing() const { return skillData && skillData->CanCancelWhenUsing; }

// Reading has side effects: it plays the use flash, may tell listeners and clears both latches, so
// a second read in the same tick would find nothing. The cases go in order of precedence:
// recalling a ghost, an aimed release, a skill that needs no aim, a cancel, the current target,
// and last a search within the skill's range.
UButtonInfo JoySkillManager::GetButtonInfo() {
    UButtonInfo info;
    if (isDown) {
        FX_UI_SkillUse.Restart();
        info.isDown = true;
    }
    if (isUp) {
        bool finished = true;
        if (lockstepState == Lockstep::SkillState::USING_SKILL && skillType == Lockstep::SkillType::GHOST_FADE) {
            // Leaves early, so the latches have to be cleared here as well, and the listeners of
            // OnPointerDownEvt are not told.
            if (controller) controller->ReActiveSkill();
            info.isUp = true;
            inputDirection = glm::vec2(0.0f);
            isDown = isUp = false;
            return info;
        }
        if (inputDirection != glm::vec2(0.0f)) {
            info.position = ToFixed(glm::vec2(inputFirePos.x, inputFirePos.z));
            inputFirePos = glm::vec3(0.0f);
            info.isUp = true;
        } else if (skillActiveType == SkillActiveType::ACTIVE_NOW) {
            info.isUp = true;
        } else if (joystick && joystick->CanCancelAtack()) {
            // dragged out and back: cancelled
        } else if (target_->HasTarget()) {
            // These kinds need a target to exist but not its place, so position stays at its
            // default.
            if (rangeType == Lockstep::RangeType::RANGE_AREA || rangeType == Lockstep::RangeType::NONE) {
                info.isUp = true;
            } else {
                const glm::vec3 focus = target_->GetTargetPosition();
                info.position = ToFixed(glm::vec2(focus.x, focus.z));
                // The zero vector stands for no position, here and in the search below, and then
                // no release is reported.
                info.isUp = focus != glm::vec3(0.0f);
            }
        } else {
            const glm::vec3 near = target_->GetPositionTarget(range_);
            info.isUp = near != glm::vec3(0.0f);
            if (info.isUp) info.position = ToFixed(glm::vec2(near.x, near.z));
            // Keeps a release that had to search for a target from reaching the listeners below.
            finished = false;
        }
        if (finished) {
            inputDirection = glm::vec2(0.0f);
            OnPointerDownEvt.Emit();
        }
    }
    isDown = isUp = false;
    return info;
}

void JoySkillManager::OnPlayerLevelUp(int heroLevel) {
    if (!bound_) return;
    // The fury's next level waits for the hero: from level 1 it needs hero level 3, from level 2
    // hero level 5.
    if (isFury && heroLevel < 2 * currentLevel + 1) return;
    if (currentLevel < MAX_SKILL_LEVEL_UP && objAddLevel) objAddLevel->SetActive(true);
}

bool JoySkillManager::AddLevelShown() const { return objAddLevel && objAddLevel->ActiveSelf(); }

// The first level of a chosen skill only unlocks it and leaves the cool-down alone; later ones
// shorten it.
void JoySkillManager::OnClickAddLevel() {
    if (!bound_ || currentLevel >= MAX_SKILL_LEVEL_UP) return;
    SetCurrentLevel(currentLevel + 1);
    if (!isUnlock) {
        isUnlock = true;
        SetDisableButton(false);
    } else {
        // Each upgrade takes a little off the cool-down; the fury's comes from its regeneration.
        if (isFury) {
            // currentLevel has already gone up. With a base rate of 0.05 and 0.0125 per level,
            // level 2 gives 0.075, so 20 s becomes about 13.3 s.
            const float regen = regenUpdate * static_cast<float>(currentLevel) + baseEegen;
            if (regen > 0.0f) timeCoolDown = 1.0f / regen;
        } else {
            timeCoolDown -= COOLDOWN_REDUCE_BY_UPGRADE;
        }
        FloatUpgradeLabel();
    }
    FX_UI_SkillPlus.Restart();
    if (objAddLevel) objAddLevel->SetActive(false);
    if (controller) controller->HandleCallBackClickAddLevel();
}

// Takes the plus away without raising the level, unlike OnClickAddLevel.
void JoySkillManager::OnCallBackClickAddLevel() {
    if (objAddLevel) objAddLevel->SetActive(false);
}

// Draws the padlock and nothing more: the press handler goes by isDisable and isUnlock, not by
// isLockByEffect.
void JoySkillManager::LockSkill(bool isLock) {
    if (isLock == isLockByEffect) return;
    isLockByEffect = isLock;
    if (lockSkillByEffect) lockSkillByEffect->SetActive(isLock);
}

void JoySkillManager::ResetToDefault() {
    if (txtTimeCoolDown) txtTimeCoolDown->text.clear();
    SetCurrentLevel(isFury ? 1 : 0);
    isUnlock = isFury;
    SetDisableButton(!isFury);
    // The upgrades are gone, and what they took off the cool-down with them.
    timeCoolDown = reloadTime_;
}

// Acts only when the simulation says ready. It sets lockstepState directly, so the next
// UpdateState sees no change and the ready flash does not play.
void JoySkillManager::SyncState(const Lockstep::SkillButton& button) {
    if (button.SkillState != Lockstep::SkillState::READY) return;
    ClearUsing();
    if (txtTimeCoolDown) txtTimeCoolDown->text.clear();
    isCD = false;
    lockstepState = Lockstep::SkillState::READY;
    if (imgCooldown && !isFury) imgCooldown->fill = 0.0f;
}

int JoySkillManager::LevelOf(const Lockstep::SkillButton& button, int upgradeStep) {
    // The simulation adds `upgradeStep` for each upgrade. The fury is unlocked at upgrade level 2 from the
    // start; a chosen skill's first upgrade unlocks it, so it stands at one step then (1 in solo survival).
    const int step = std::max(1, upgradeStep);
    const int unlocked = button.skillButtonIndex == 0 ? 2 : step;
    const int upgradeLevel = static_cast<int>(button.LevelUpgrade.AsFloat());
    // With a step of 2, upgrade level 2 is level 1 and 4 is level 2; below the unlocking level it
    // is 0. The step is at least 1, so the division is sound.
    return upgradeLevel >= unlocked ? 1 + (upgradeLevel - unlocked) / step : 0;
}

void JoySkillManager::SyncStateWhenLateJoin(const Lockstep::SkillButton& button, int upgradeStep) {
    if (!bound_) return;
    // Must come first: isUnlock below is worked out from the lockstepState this sets.
    UpdateState(button);
    SetCurrentLevel(std::min(LevelOf(button, upgradeStep), MAX_SKILL_LEVEL_UP));
    isUnlock = lockstepState != Lockstep::SkillState::LOCK && currentLevel > 0;
    // The cool-down the upgrades have shortened, as choosing them one by one would have.
    if (isFury) {
        const float regen = regenUpdate * static_cast<float>(currentLevel) + baseEegen;
        // Level 1 is left out because it keeps the skill's own cool-down; the formula would
        // already shorten it, from 20 s to 16 s with the rates 0.05 and 0.0125.
        if (currentLevel > 1 && regen > 0.0f) timeCoolDown = 1.0f / regen;
    } else if (currentLevel > 1) {
        // Level 1 was the unlock, so level 3 counts two cuts: 10 s less 0.5 s twice is 9 s.
        timeCoolDown = reloadTime_ - COOLDOWN_REDUCE_BY_UPGRADE * static_cast<float>(currentLevel - 1);
    }
    // Set at once instead of at the end of a countdown, so that one already running is drawn
    // against the shortened length.
    timeCoolDownUpdate = timeCoolDown;
    if (isUnlock && lockstepState == Lockstep::SkillState::READY && !isDisable) SetDisableButton(false);
    if (objAddLevel) objAddLevel->SetActive(false);
}

// A locked button is grey already and only the flag changes. Enabling during a cool-down leaves
// the grey on, and RefreshCountDown takes it off when the countdown ends.
void JoySkillManager::DisableButtonSkill(bool disable) {
    isDisable = disable;
    if (!isUnlock) return;
    if (disable)
        SetDisableButton(true);
    else if (lockstepState == Lockstep::SkillState::READY)
        SetDisableButton(false);
}

}  // namespace Game
