/*
 * Binds the on-screen controls to the local hero and turns what the player does with them into
 * codes, points and upgrades that are read tick by tick. OnCreated wires the widgets, Connect
 * attaches the match, and Initiate runs from OnUpdate or a late join until the hero has both a
 * view and a simulated entity. From then on OnUpdate copies simulated state into the buttons,
 * steers the auto-aim and the aim drawing, and reacts to death, bot takeover and level changes.
 * Input flows the other way: GetInputFire asks the sticks for their presses, while chosen upgrades
 * wait in a queue that GetInputUpgrade empties one at a time.
 */
#include "client/match/controls/my_player_control.h"

#include <algorithm>
#include <cmath>

#include "client/data/config/avatar_configs.h"
#include "client/match/controls/camera/world_camera.h"
#include "client/match/controls/joysticks/joysticks.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/view/player_entity.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/lockstep/physics/physics_scene.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/globals/button_code.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/systems/fire_point.h"

namespace Game {
namespace {

// Stands for "no aim point" in a record: it goes with a button that is down but not released, with
// a cancelled shot and with the None code.
const Lockstep::FP kNoPoint = Lockstep::FP::FromInt(-1);

// The view keeps only the index and version of its entity, so the hero is looked up afresh in the
// given frame. Callers must expect null and must not keep the pointer for a later frame.
const Lockstep::Hero* HeroOf(Lockstep::Frame& frame, const PlayerEntity& view) {
    return frame.GetHero({view.entityRef._index, view.entityRef._version});
}

// What the simulation adds to a button's upgrade level per upgrade: one in solo survival, two elsewhere.
int UpgradeStep(Lockstep::InGameMode mode) { return mode == Lockstep::InGameMode::SOLO_SURVIVAL ? 1 : 2; }

// How far an aim from `from` goes before the first wall of the map; water, bushes and triggers do not stop it.
// Stones are left to the views, which know which of them stand.
float FirstWall(Lockstep::Frame& frame, glm::vec2 from, glm::vec2 direction, float length) {
    Lockstep::HitBuffer hits;
    // The ray asks for static colliders on the wall layer alone. The loop below takes the first
    // hit that is not a trigger as the nearest, so it relies on the hits coming in order of
    // distance.
    const int found = Lockstep::SceneOf(frame).Raycast(ToFixed(from), ToFixed(direction), ToFixed(length),
                                                       Lockstep::TagManager::Mask(Lockstep::TagManager::WALL), hits,
                                                       Lockstep::HitStatics);
    for (int i = 0; i < found; ++i)
        if (!hits[i].IsTrigger) return hits[i].Distance.AsFloat();
    // With no solid wall in the way the aim keeps its full length.
    return length;
}

}  // namespace

void MyPlayerControl::OnCreated() {
    // Checked before anything else because the loops here and in Initiate index the sticks by
    // button number up to kSkillButtons.
    if (skillSticks.size() != kSkillButtons)
        throw std::logic_error("the controls panel wants three skill sticks: the fury, skill 1 and skill 2");
    // The cancel button is optional: without one the skill sticks are bound with a null cancel
    // area.
    const Engine::Object* cancelArea = cancelButton ? &cancelButton->Owner() : nullptr;
    newJoyStickFire.Bind(*fireStick, rankSkillTank, targetSystem);
    for (int i = 0; i < kSkillButtons; ++i) {
        JoystickStaticBase& stick = *skillSticks[static_cast<size_t>(i)];
        // The button's face is the stick's parent: it holds the icon, the cool-down and the "+".
        Engine::Object& face = stick.Owner().Parent() ? *stick.Owner().Parent() : stick.Owner();
        listButtonSkill[i].Bind(stick, face, rankSkillTank, targetSystem, cancelArea);
    }
    SetActiveButtonCancle(false);
    ButtonCommunicateManager::Widgets widgets;
    widgets.emojiGroup = emotePanel.Get();
    widgets.communicateGroup = pingPanel.Get();
    widgets.catcher = emoteCatcher.Get();
    widgets.hint = noEmoteHint.Get();
    for (size_t i = 0; i < emoteButtons.size(); ++i) {
        // An unset button is still pushed, as null, so that a widget's place in the list stays
        // equal to the index its click passes to ReleaseEmote. The pings below do the same.
        widgets.emotes.push_back(emoteButtons[i].Get());
        if (emoteButtons[i])
            emoteButtons[i]->clicked.Connect(*this, [this, i] { communicate_.ReleaseEmote(static_cast<int>(i)); });
    }
    for (size_t i = 0; i < pingButtons.size(); ++i) {
        widgets.pings.push_back(pingButtons[i].Get());
        if (pingButtons[i])
            pingButtons[i]->clicked.Connect(*this, [this, i] { communicate_.ReleasePing(static_cast<int>(i)); });
    }
    communicate_.Bind(widgets, communicateInterval);
    // No deck until the player's is given.
    communicate_.Init({}, EmoteAnimConfig{});
    SetActive(false);
}

void MyPlayerControl::Connect(NewGameController& controller, WorldCamera& camera, Lockstep::InGameMode mode) {
    controller_ = &controller;
    camera_ = &camera;
    mode_ = mode;
    controller.OnStartGameplay.Connect(*this, [this] { SetupStartGame(); });
    controller.OnGameOver.Connect(*this, [this] { OnGameOver(); });
    controller.OnLocalJoinLate.Connect(*this, [this](const Lockstep::Hero& hero) { SyncGameWhenJoinLate(hero); });
}

// Looks under the same face that OnCreated bound, the stick's parent, but without falling back to
// the stick itself: a stick with no parent gives null.
Engine::Object* MyPlayerControl::AddLevelButton(int i) const {
    JoystickStaticBase* stick = SkillStick(i);
    Engine::Object* face = stick ? stick->Owner().Parent() : nullptr;
    return face ? face->Find("plus") : nullptr;
}

SkillActiveType MyPlayerControl::ActiveTypeOf(Lockstep::SkillType type) const {
    const auto found = skillActiveTypes_.find(static_cast<int32_t>(type));
    return found != skillActiveTypes_.end() ? found->second : SkillActiveType::ACTIVE_PICK_UP;
}

// May run several times for one hero: until the simulated hero can be found it returns before
// isInitiated is set, and the next update calls it again. Whatever stands above that return must
// therefore bear repeating, and whatever needs the hero's skills or weapon belongs below it.
void MyPlayerControl::Initiate(PlayerEntity& hero) {
    player = &hero;
    moveStick->player = &hero;
    targetSystem.Initiate(&hero, mode_);
    // Looks the hero up at each call instead of capturing it, so the velocity comes from the frame
    // current at that moment. The simulation's flat Y becomes the world's Z; an entity that is not
    // found counts as standing still.
    targetSystem.velocityOf = [this](const PlayerEntity& view) {
        Lockstep::Frame* now = controller_ ? controller_->CurrentFrame() : nullptr;
        const Lockstep::Hero* simulated = now ? HeroOf(*now, view) : nullptr;
        if (!simulated) return glm::vec3(0.0f);
        const Lockstep::FPVector2& v = simulated->DynamicBody.Velocity;
        return glm::vec3(v.X.AsFloat(), 0.0f, v.Y.AsFloat());
    };
    // Hidden until play starts; a hero found after that keeps its controls shown.
    SetActive(playing_);
    Lockstep::Frame* frame = controller_ ? controller_->CurrentFrame() : nullptr;
    const Lockstep::Hero* simHero = frame ? HeroOf(*frame, hero) : nullptr;
    if (!frame || !simHero) return;  // tried again next frame
    // The red side of team star sees the map mirrored, and every stick turns the other way.
    const int flip = mode_ == Lockstep::InGameMode::TEAM_COLLECT_STAR && hero.teamID != Lockstep::TeamId::BLUE ? -1 : 1;
    const float reverse = camera_ ? camera_->reverseCamera : 1.0f;
    for (int i = 0; i < kSkillButtons; ++i) {
        const Lockstep::SkillButton& button = simHero->SkillButtonController.Skills(i);
        // A button whose skill asset is not found is left without Init, yet its stick is still
        // flipped and turned below like the others.
        if (const Lockstep::SkillData* skill = frame->FindAsset(button._SkillDataRef))
            listButtonSkill[i].Init(button, *skill, ActiveTypeOf(skill->skillType), hero, *this,
                                    Lockstep::IsSurvival(mode_));
        JoystickStaticBase& stick = *skillSticks[static_cast<size_t>(i)];
        stick.DoFlip(flip);
        stick.reverseCamera = reverse;
    }
    // The weapon's own range wins when it is positive, and the range of its skill only fills a
    // gap: weapon 0 and skill 6 give 6, weapon 5 and skill 6 give 5. The range type works the
    // other way round: if the weapon has a skill, the skill's type decides.
    float range = 0.0f;
    bool positionFire = false;
    if (const Lockstep::WeaponData* weapon = frame->FindAsset(simHero->Weapon._WeaponDataRef)) {
        range = weapon->Range.AsFloat();
        positionFire = weapon->rangeType == Lockstep::RangeType::POSITION;
        if (const Lockstep::SkillData* skill = weapon->skillWeapon.Instance(*frame->Assets())) {
            if (range <= 0.0f) range = skill->Range.AsFloat();
            positionFire = skill->rangeType == Lockstep::RangeType::POSITION;
        }
    }
    // A weapon without a skill gives the shape just its range type. With a skill the whole shape
    // is replaced by the skill's, and only then is the trigger time taken; otherwise
    // triggerSeconds_ keeps the value it had, 0 at first.
    AimShape shape;
    if (const Lockstep::WeaponData* weapon = frame->FindAsset(simHero->Weapon._WeaponDataRef)) {
        shape.rangeType = weapon->rangeType;
        if (const Lockstep::SkillData* skill = weapon->skillWeapon.Instance(*frame->Assets())) {
            shape = AimShape::Of(*skill);
            triggerSeconds_ = weapon->TriggerTime.AsFloat();
        }
    }
    rankSkillTank.Initiate(aimEnableColour, aimDisableColour,
                           [this](glm::vec2 from, glm::vec2 direction, float length, bool throughStones) {
                               // The wall distance is found first and handed to obstacleReach as
                               // the length to search, so stones behind the wall are not looked
                               // for. With no current frame the aim starts from its full length.
                               // obstacleReach is read at each call, so it may be set after the
                               // panel is initiated.
                               Lockstep::Frame* now = controller_ ? controller_->CurrentFrame() : nullptr;
                               const float wall = now ? FirstWall(*now, from, direction, length) : length;
                               // A lobbed shot flies over the stones.
                               return throughStones || !obstacleReach ? wall : obstacleReach(from, direction, wall);
                           });
    newJoyStickFire.Initiate(&hero, range, positionFire, shape);
    targetSystem.SetRangeFocusVirtual(range);
    fireStick->DoFlip(flip);
    fireStick->reverseCamera = reverse;
    moveStick->reverseCamera = reverse;
    // The level the hero already has is the baseline: OnUpdate offers an upgrade for levels above
    // it. Levels gained before a late join are handled by SyncGameWhenJoinLate instead.
    heroLevel_ = static_cast<int>(simHero->HeroUpgrade.Level.AsFloat());
    // Set last, because OnUpdate and DrawAim take it to mean that the buttons, the fire stick and
    // the aim are all set up.
    isInitiated = true;
}

void MyPlayerControl::SetActive(bool active) {
    shown_ = active;
    auto show = [active](Engine::Component* c) {
        if (!c) return;
        if (auto* group = c->Owner().Get<Engine::UiGroup>()) group->interactable = active;
    };
    show(fireStick.Get());
    for (auto& stick : skillSticks) show(stick.Get());
    // Hidden, the panel lets every touch through to what shows behind it, such as the death panel's exit.
    if (auto* group = Owner().Get<Engine::UiGroup>()) {
        group->alpha = active ? 1.0f : 0.0f;
        group->blocksTouches = active;
    }
    if (moveStick) moveStick->SetActive(active);
}

// The flag also stops OnUpdate and DrawAim, so after this the buttons no longer follow the
// simulation and no aim is drawn.
void MyPlayerControl::OnGameOver() {
    isGameOver = true;
    SetActive(false);
}

void MyPlayerControl::HandlePlayerDie() {
    rankSkillTank.HideRange();
    // Downed in a team survival match, the hero loses its skill upgrades; a rescue brings it back without.
    if (mode_ == Lockstep::InGameMode::DUAL_SURVIVAL || mode_ == Lockstep::InGameMode::SQUAD_SURVIVAL)
        for (auto& button : listButtonSkill) button.ResetToDefault();
    // Comes after the reset, so that the match's states land on the reset buttons and are not
    // wiped by it, and before the buttons are disabled.
    SyncStateLockstep();
    DisableAllSkill(true);
    targetSystem.OnPlayerDie();
    SetActiveButtonCancle(false);
}

void MyPlayerControl::OnPlayerRespawn() { DisableAllSkill(false); }

void MyPlayerControl::SyncStateLockstep() {
    Lockstep::Frame* frame = controller_ ? controller_->CurrentFrame() : nullptr;
    const Lockstep::Hero* hero = frame && player ? HeroOf(*frame, *player) : nullptr;
    if (!hero) return;
    for (int i = 0; i < kSkillButtons; ++i) listButtonSkill[i].SyncState(hero->SkillButtonController.Skills(i));
}

void MyPlayerControl::DisableAllSkill(bool isDisable) {
    for (auto& button : listButtonSkill) {
        button.DisableButtonSkill(isDisable);
        // The effect lock is released whether the buttons are being disabled or enabled, so a stun
        // that was running at death does not keep them locked after the respawn.
        button.LockSkill(false);
    }
}

void MyPlayerControl::LockSkill(bool isLock) {
    for (auto& button : listButtonSkill) button.LockSkill(isLock);
}

// Reached from the late-join signal, from OnUpdate when that signal came too early, and from
// OnUpdate when a bot hands the hero back. The hero passed in is not kept: if the panel cannot be
// initiated yet, only a flag is set, and the later update passes the hero of its own frame.
void MyPlayerControl::SyncGameWhenJoinLate(const Lockstep::Hero& hero) {
    if (!isInitiated && controller_ && controller_->localPlayer) Initiate(*controller_->localPlayer);
    if (!isInitiated) {
        // The hero's view is not bound yet: the first update that binds it syncs.
        joinedLate_ = true;
        return;
    }
    joinedLate_ = false;
    int levels = 0;
    for (int i = 0; i < kSkillButtons; ++i) {
        listButtonSkill[i].SyncStateWhenLateJoin(hero.SkillButtonController.Skills(i), UpgradeStep(mode_));
        levels += listButtonSkill[i].CurrentLevel();
    }
    // The fury's first level comes with the hero; every other level was an upgrade chosen, one a hero level
    // past the first.
    clickedCountAddLevel = std::max(0, levels - 1);
    heroLevel_ = static_cast<int>(hero.HeroUpgrade.Level.AsFloat());
    // A pending timer would offer an upgrade on top of the one decided just below. For example,
    // button levels 2, 1 and 0 make 3, so two upgrades count as chosen; a hero at level 4 is
    // offered one more, a hero at level 3 none.
    stackLevelUp_ = -1.0f;
    if (levels < heroLevel_) HandlePlayerLevelUp();
}

void MyPlayerControl::ReActiveSkill() {
    if (player) player->OnGhostFadeReturn.Emit();
}

// Hands the buttons heroLevel_, so callers must store the new level before calling this.
void MyPlayerControl::HandlePlayerLevelUp() {
    for (auto& button : listButtonSkill) button.OnPlayerLevelUp(heroLevel_);
}

// Does two things for one choice: the button reacts at once, and the upgrade is queued for the
// simulation. Because the queue is read one entry at a time, two quick choices go out in two
// reads, in the order they were made.
bool MyPlayerControl::ChooseUpgrade(int i) {
    if (i < 0 || i >= kSkillButtons || !listButtonSkill[i].AddLevelShown()) return false;
    listButtonSkill[i].OnClickAddLevel();
    upgrades_.push_back(SkillUpgradeOf(i));
    return true;
}

void MyPlayerControl::HandleCallBackClickAddLevel() {
    for (auto& button : listButtonSkill) button.OnCallBackClickAddLevel();
    ++clickedCountAddLevel;
    // A hero at level n is owed n - 1 upgrades. At level 3 the first choice makes the count 1,
    // which is below 2, so the timer starts and OnUpdate offers the next; the second makes it 2
    // and nothing more is scheduled.
    if (clickedCountAddLevel < heroLevel_ - 1) stackLevelUp_ = kStackLevelUpSeconds;
}

void MyPlayerControl::SetActiveButtonCancle(bool active) {
    if (!cancelButton) return;
    cancelButton->Owner().SetActive(active);
}

std::optional<glm::vec2> MyPlayerControl::CancelPoint() const {
    // A button hidden through one of its parents counts as hidden too, so there is no cancel point
    // then.
    if (!cancelButton || !cancelButton->Owner().ActiveInHierarchy()) return std::nullopt;
    const auto* node = cancelButton->Owner().Get<Engine::UiNode>();
    if (!node) return std::nullopt;
    return node->ShownRect().Centre();
}

bool MyPlayerControl::CheckHasUsingSkill() const {
    for (const auto& button : listButtonSkill)
        if (button.MyState() == Lockstep::SkillState::USING_SKILL && button.CanCancelWhileUsing()) return true;
    return false;
}

// The order matters. Binding and a postponed late join come first, so that the buttons have their
// levels before UpdateState. The enemy list is refreshed before the target system runs, and the
// bot check comes before the level check so that no upgrade is offered in the frame a bot takes
// over. If the frame or the hero is missing, the whole update is skipped, timers included.
void MyPlayerControl::OnUpdate() {
    if (isGameOver || !controller_) return;
    if (!isInitiated) {
        if (controller_->localPlayer) Initiate(*controller_->localPlayer);
        if (!isInitiated) return;
    }
    Lockstep::Frame* frame = controller_->CurrentFrame();
    const Lockstep::Hero* hero = frame && player ? HeroOf(*frame, *player) : nullptr;
    if (!hero) return;
    if (joinedLate_) SyncGameWhenJoinLate(*hero);
    for (int i = 0; i < kSkillButtons; ++i) listButtonSkill[i].UpdateState(hero->SkillButtonController.Skills(i));

    targetSystem.AllEnemy = controller_->GetAllEnemy();
    const float dt = static_cast<float>(GetTime().Delta());
    communicate_.DoUpdate(dt);
    targetSystem.UpdateGame(dt, rankSkillTank.TargetRange());
    // No whole shot in the magazine: the weapon's aim greys until one is back.
    rankSkillTank.SetReloading(hero->Weapon.CurrentTimeReload < hero->Weapon.WpTimeReloadForOneBullet);
    rankSkillTank.Update(dt, PlayerTargetSystemManager::PositionOf(*player));

    // Compared with the last seen value so that each handler runs once per change and not on every
    // frame.
    if (hero->HeroStats.IsDie != dead_) {
        dead_ = hero->HeroStats.IsDie;
        if (dead_)
            HandlePlayerDie();
        else
            OnPlayerRespawn();
    }
    // When the bot lets go, the sync also stores the hero's level, so the level check below sees
    // nothing new and does not offer the same upgrade again.
    if (hero->Fields.WasControlledByBot != botInControl_) {
        botInControl_ = hero->Fields.WasControlledByBot;
        if (botInControl_)
            OnBotTakesOver();
        else
            SyncGameWhenJoinLate(*hero);
    }
    const int level = static_cast<int>(hero->HeroUpgrade.Level.AsFloat());
    // A jump of several levels, such as 1 to 3, leads to a single offer here; the rest follow one
    // by one through HandleCallBackClickAddLevel and its timer.
    if (level > heroLevel_) {
        heroLevel_ = level;
        if (!botInControl_) HandlePlayerLevelUp();
    }
    if (botInControl_) return;
    // Negative means that no offer is scheduled, so the countdown fires once, in the frame it
    // drops below zero, and then rests.
    if (stackLevelUp_ >= 0.0f) {
        stackLevelUp_ -= dt;
        if (stackLevelUp_ < 0.0f) HandlePlayerLevelUp();
    }
    ResendLostUpgrades(*hero, dt);
}

// A bot drives the hero of a player who idled, and the match takes no upgrade from the player until they
// move again: nothing is offered meanwhile. Back in the player's hands the buttons take the levels the match
// has (the bot spends points too) and offer what is still owed.
void MyPlayerControl::OnBotTakesOver() {
    for (auto& button : listButtonSkill) button.OnCallBackClickAddLevel();
    // Choices not yet read are dropped, not kept for later: the sync on the bot's return sets the
    // buttons to the match's levels.
    upgrades_.clear();
    stackLevelUp_ = -1.0f;
}

// Only a lag seen at two looks a second apart counts: an upgrade chosen just before a look is still on its
// way, and sending it twice would spend a second point.
void MyPlayerControl::ResendLostUpgrades(const Lockstep::Hero& hero, float dt) {
    levelCheck_ -= dt;
    if (levelCheck_ > 0.0f) return;
    levelCheck_ = kLevelCheckSeconds;
    for (int i = 0; i < kSkillButtons; ++i) {
        const int simulated = JoySkillManager::LevelOf(hero.SkillButtonController.Skills(i), UpgradeStep(mode_));
        // A downed hero is never counted as lagging, so nothing is sent again for it.
        const bool lags = !hero.HeroStats.IsDie && simulated < listButtonSkill[i].CurrentLevel();
        const StatUpgradeType type = SkillUpgradeOf(i);
        // A choice still in the queue has not been sent yet, so it cannot have been lost.
        const bool pending = std::find(upgrades_.begin(), upgrades_.end(), type) != upgrades_.end();
        // If a button shows level 2 and the match has 1, the first look only marks it and the next
        // look, a second later, queues the upgrade again. A look that finds the levels equal, or
        // the choice still queued, clears the mark and the count of two starts over.
        if (lags && lagging_[i] && !pending) upgrades_.push_back(type);
        lagging_[i] = lags && !pending;
    }
}

Lockstep::FP MyPlayerControl::encodeFPVector2ToFP(Lockstep::FPVector2 point) {
    return Lockstep::FirePoint::Encode(point);
}

LockstepInputData MyPlayerControl::GetInputFireData(const UButtonInfo& info, JoySkillManager& button, uint8_t code) {
    LockstepInputData data{code, kNoPoint};
    if (!info.isUp) return data;
    // A zero position means "no aim" only for a skill that is cast at once. For the other kinds it
    // is packed as it stands, like any other point.
    if (button.ActiveType() != SkillActiveType::ACTIVE_NOW || info.position != Lockstep::FPVector2{}) {
        data.positionFire = encodeFPVector2ToFP(info.position);
        return data;
    }
    // Nothing to aim at: one step ahead of the hero.
    const glm::vec3 ahead = player ? player->Owner().Position() + player->Owner().Rotation() * glm::vec3(0, 0, 1)
                                   : glm::vec3(0.0f, 0.0f, 1.0f);
    // World X and Z become the simulation's X and Y. An unturned hero at X 3, Z 5 gives the point
    // (3, 6); without a hero the point is (0, 1).
    data.positionFire = encodeFPVector2ToFP(ToFixed(glm::vec2(ahead.x, ahead.z)));
    return data;
}

// Gives at most one code per read, with the fire stick ahead of the skills and the skills in
// button order. The skill buttons are asked only when the fire stick has nothing to report, and
// the loop stops at the first that does, so a press on a later button is left there for a
// following tick.
LockstepInputData MyPlayerControl::GetInputFire() {
    using Lockstep::ButtonCode;
    using Lockstep::CodeByte;
    const UButtonInfo fire = newJoyStickFire.GetButtonInfo();
    // The trigger lock starts when the release is read, which is when the shot goes into a record,
    // not when the finger lifts.
    if (fire.isUp) rankSkillTank.SetTriggerTime(triggerSeconds_);
    // A quick tap can be down and up within one read; it then goes out as a single Fire record
    // that already carries its point.
    if (fire.isDown) return {CodeByte(ButtonCode::Fire), fire.isUp ? encodeFPVector2ToFP(fire.position) : kNoPoint};
    if (fire.isUp) return {CodeByte(ButtonCode::Fire), encodeFPVector2ToFP(fire.position)};
    if (fire.isCancel) return {CodeByte(ButtonCode::CancelFire), kNoPoint};
    for (uint8_t i = 0; i < kSkillButtons; ++i) {
        const UButtonInfo skill = listButtonSkill[i].GetButtonInfo();
        if (skill.isUp || skill.isDown) {
            return GetInputFireData(skill, listButtonSkill[i], CodeByte(Lockstep::SkillButtonCode(i)));
        }
    }
    return {CodeByte(ButtonCode::None), kNoPoint};
}

void MyPlayerControl::DrawAim(Engine::Renderer& renderer) const {
    if (player && isInitiated && !isGameOver)
        rankSkillTank.Draw(renderer, PlayerTargetSystemManager::PositionOf(*player));
}

void MyPlayerControl::DropPresses() {
    newJoyStickFire.DropPresses();
    for (auto& button : listButtonSkill) button.DropPresses();
    isCancel = false;
    communicate_.DropPresses();
}

// Takes the oldest choice out of the queue, so each one is handed out once; an empty queue gives
// None.
StatUpgradeType MyPlayerControl::GetInputUpgrade() {
    if (upgrades_.empty()) return StatUpgradeType::None;
    const StatUpgradeType type = upgrades_.front();
    upgrades_.erase(upgrades_.begin());
    return type;
}

}  // namespace Game
