/*
 * Turns one simulated hero into scene objects and keeps them in step with it. SetUp comes first:
 * until it has made skin_, DoUpdate, SyncSimulatedState and LateStep return at once. DoUpdate
 * steps skills, lift, fades and scale; SyncSimulatedState compares the simulation with
 * heroViewStats and calls the handlers that match events use; LateStep advances the animation and
 * hands its pose to the skin. OnDie, OnBlind and OnInvisible act on a change of their flag, so an
 * event and the sync may both report the same one. Sound, camera and HUD are reached through the
 * context's services, tested before use because context and callbacks may be absent.
 */
#include "client/match/view/player_entity.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "client/data/config/constant.h"
#include "client/match/view/hero/animation/player_pos_spawn_effect.h"
#include "client/match/view/hero/animation/skill_devices.h"
#include "client/match/view/hero/hero_view_context.h"
#include "client/match/view/hero/hero_view_parts.h"
#include "client/match/view/hero_animator.h"
#include "client/match/view/hero_models.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "sim/core/frame/frame.h"

namespace Game {
namespace {

namespace P = AnimParameter;

constexpr float kStateFadeSeconds = 0.1f;
constexpr float kHitFlash = 0.6f;
// A hit's flash of 0.6 is gone after 0.15 seconds at this rate.
constexpr float kFlashFadePerSecond = 4.0f;
constexpr float kOutlineWidth = 0.05f;
constexpr float kShareOfAutoRegen = 0.04f;
// An ally, or the hero the camera follows after the local hero died, hides only this far.
constexpr float kAllyHiddenAlpha = 0.5f;
constexpr float kAllyAlphaFloor = 0.45f;
// An eased fade approaches its target without quite arriving, so this threshold and the next
// decide when it counts as finished.
constexpr float kEnemyAlphaGone = 0.05f;
constexpr float kAlphaShown = 0.95f;
// Where the crown sits over the skin's head, and its size there.
constexpr glm::vec3 kCrownAt{0.0f, 2.05f, 0.0f};
constexpr float kCrownScale = 0.75f;
// The ghost fade's likeness: a pale blue, half see-through.
constexpr glm::vec3 kGhostColour{0.62f, 0.82f, 1.0f};
constexpr float kGhostAlpha = 0.45f;

float Value(Lockstep::FP v) { return static_cast<float>(v.AsDouble()); }

const HeroViewServices* ServicesOf(const HeroViewContext* context) { return context ? &context->services : nullptr; }

}  // namespace

// Looks among the parent's direct children and creates what is missing, so a pooled view set up
// again finds its old parts instead of growing a second set. A changed name would leave the old
// child behind.
Engine::MeshRenderer& PlayerEntity::Part(Engine::Object& parent, const char* name) {
    Engine::Object* part = nullptr;
    for (Engine::Object* child : parent.Children())
        if (child->Name() == name) part = child;
    if (!part) part = &Owner().GetScene().Create(name, &parent);
    Engine::MeshRenderer* renderer = part->Get<Engine::MeshRenderer>();
    return renderer ? *renderer : part->Add<Engine::MeshRenderer>();
}

void PlayerEntity::SetParts(HeroWeaponView* weapon, HeroDeviceController* devices, HeroEffects* effects,
                            HeroForceMove* forceMove) {
    forceMove_ = forceMove;
    weapon_ = weapon;
    devices_ = devices;
    effects_ = effects;
    // SetUp makes the same link, so whichever of the two runs second passes on both the parts and
    // the context.
    AnimationView.Link(&heroViewStats, context_ ? &context_->animations : nullptr, weapon_, devices_, effects_);
}

void PlayerEntity::SetUp(const Lockstep::Hero& hero, HeroModels& models, int32_t localPlayerIndex,
                         Lockstep::TeamId localTeam, const HeroViewContext* context) {
    context_ = context;
    entityRef = hero.EntityRef();
    heroType = static_cast<Lockstep::HeroType>(hero.Fields.HeroType);
    teamID = hero.Fields.TeamId;
    heroIndex = hero.Fields.index;
    SkinID = context && context->skinOf ? context->skinOf(heroIndex) : 0;
    // Player numbers count from 1, as the simulation's player references do; bots and heroes with no
    // player get numbers of their own above every player's.
    playerID = static_cast<uint8_t>(hero.Fields.IsBot             ? heroIndex + 20
                                    : hero.Fields.Player.IsNone() ? heroIndex + 60
                                                                  : hero.Fields.Player._index);
    IsMainPlayer = !hero.Fields.Player.IsNone() && hero.Fields.Player.Slot() == localPlayerIndex;
    // The local hero counts as its own side even with team NONE, while two other heroes of team
    // NONE are not allies. IsMainPlayer has to be known before this line.
    SetIsTeamWithMain(IsMainPlayer || (teamID == localTeam && teamID != Lockstep::TeamId::NONE));
    // A hero flagged both IsBot and WasControlledByBot is no bot to the view, though its playerID
    // above still comes from the bot range.
    IsBot = hero.Fields.IsBot && !hero.Fields.WasControlledByBot;
    botLevel = hero.Fields.botLevel;
    heroRadius = Value(hero.Fields.heroRadius);
    // A radius of 0.5 gives 0.1 + 0.5 + 0.1 = 0.7, the reach DirectMove looks ahead for walls.
    rangMoveRaycast = rangeSmoothMove + heroRadius + 0.1f;

    // A pooled view keeps nothing of its last hero.
    heroViewStats = HeroStats{};
    // The back pointer is set after the stats are replaced, since the fresh HeroStats would
    // otherwise wipe it.
    heroViewStats.playerEntity = this;
    heroViewStats.Init(Value(hero.EntityHealthComponent.MaxHealth), Value(hero.HeroStats.MoveSpeed));
    myEXPSetting = PlayerExpSetting{};
    myEXPSetting.player = this;
    // The list holds borrowed pointers, dropped here without telling the skills; the two flags
    // that sum it up are cleared with it below.
    skillInUsing.clear();
    listMat.clear();
    DespawnModelGhostFast();
    IsUsingSkill = IsUsingProtectSkill = false;
    DeadPos = diePos = glm::vec3(0.0f);
    directMove = glm::vec3(0.0f);
    tempDir = glm::vec2(0.0f);
    alpha = 1.0f;
    flash_ = 0.0f;
    started_ = false;
    scale_ = scaleFrom_ = scaleTo_ = 1.0f;
    scaleTime_ = 0.0f;

    // The skin, and where its weapon's shots leave it.
    model_ = &models.For(heroType, SkinID);
    auto* spawnPoints = Owner().Get<PlayerPosSpawnEffect>();
    if (!spawnPoints) spawnPoints = &Owner().Add<PlayerPosSpawnEffect>();
    spawnPoints->SetUp(model_->model);
    // The skin's shadow, which only the high graphics level loads; that level alone draws the outline too.
    shadow_ = models.ShadowOf(heroType, SkinID);
    const bool highGraphics = context ? context->highGraphics : true;
    // The renderer keeps a pointer to this member, so each hero has its own material and changing
    // it here leaves other heroes as they are.
    material_ = Engine::Material{};
    material_.outlineWidth = highGraphics ? kOutlineWidth : 0.0f;
    newPlayerComponent.InitiateColorOutline(material_, isTeamWithMain);
    skin_ = &Part(Owner(), "Skin");
    skin_->Owner().SetLocalScale(glm::vec3(1.0f));
    skin_->Owner().SetLocalPosition(glm::vec3(0.0f));
    skin_->mesh = model_->mesh.get();
    skin_->material = &material_;
    // Fresh instance values clear the flash, tint and glow the last hero may have left on the
    // renderer.
    skin_->values = Engine::InstanceValues{};
    skin_->shadowRadius = shadow_ ? shadow_->shadowRadius : 0.0f;
    if (shadow_) skin_->shadowStrength = shadow_->shadowStrength;
    skin_->visible = true;
    newPlayerComponent.Initiate(*this, highGraphics);
    newPlayerComponent.SetUp(&material_, skin_, nullptr);
    rotateModel.Start(context ? context->angleTitledHero : RotateModel::kDefaultAngle);
    skin_->Owner().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto animator = std::make_unique<Engine::Animator>(model_->model.skeleton, model_->model.clips,
                                                       HeroAnimatorController(model_->model.clips));
    // Read before the animator is moved into AnimationView, which leaves this pointer empty.
    const float attackSeconds = animator->StateLength(P::ATTACK_STATE);
    AnimationView.OnStartGameplay(std::move(animator), attackSeconds);
    AnimationView.Link(&heroViewStats, context ? &context->animations : nullptr, weapon_, devices_, effects_);
    AnimationView.StartCharacter();

    // The marks every hero carries.
    const HeroMarks& marks = models.Marks();
    // The marker hangs under the owner rather than the skin, so it neither lifts, leans nor grows
    // with the model. The meshes and materials set here and below are borrowed from `models`,
    // which has to outlive their use.
    marker_ = &Part(Owner(), "GroundMarker");
    marker_->mesh = marks.groundRing.get();
    marker_->material = &marks.flat;
    focus_ = &Part(marker_->Owner(), "Focus");
    focus_->mesh = marks.focusRing.get();
    focus_->material = &marks.flat;
    focus_->Owner().SetLocalScale(glm::vec3(1.0f));
    myShadow.Bind(marker_, focus_);
    myShadow.Initiate(IsMainPlayer, isTeamWithMain, context ? context->mode : Lockstep::InGameMode::TEAM_COLLECT_STAR,
                      teamID, context ? context->markerColours : GroundMarkerColours{});
    // As a child of the skin, the crown follows its lift, lean and king's growth without code of
    // its own.
    crown_ = &Part(skin_->Owner(), "Crown");
    crown_->mesh = marks.crown.get();
    crown_->material = &marks.crownMaterial;
    crown_->Owner().SetLocalPosition(kCrownAt);
    crown_->Owner().SetLocalScale(glm::vec3(kCrownScale));
    crown_->visible = false;
    king_ = &marks.king;

    // The owner must already stand at its spawn place when SetUp is called, because PositionSpawn
    // is taken from it here.
    MyPosition = PositionSpawn = Owner().Position();
    const HeroViewServices* services = ServicesOf(context);
    if (IsMainPlayer && !hero.Fields.IsBot && services && services->firstBattleBonus)
        services->firstBattleBonus(entityRef);
    skillLift_ = 0.0f;
    // With 5000 maximum health this is 0.04 * 5000 = 200. OnPlayerLevelUp works it out again for
    // the local hero.
    healAutoregen = kShareOfAutoRegen * heroViewStats.MaxHealth;
    SyncHeroStats(hero);
    // The flag is set directly instead of through OnDie, which would play the explosion and its
    // sound for a death that is already past. SyncSimulatedState then sees matching flags and
    // stays quiet too.
    if (hero.HeroStats.IsDie) {
        // Made while its hero lies dead (a late join or a pooled view): nothing of it shows until respawn.
        heroViewStats.IsDie = true;
        newPlayerComponent.SetActive(false);
        myShadow.OnDie();
    }
}

void PlayerEntity::OnStartGame() {
    started_ = true;
    // The marker needs both a started match and a living hero. If the hero is dead now, OnRespawn
    // shows the marker later, because started_ is already set.
    if (!heroViewStats.IsDie) myShadow.SetActive(true);
}

void PlayerEntity::SetIsTeamWithMain(bool onLocalTeam) {
    isTeamWithMain = onLocalTeam;
    // The view's physics layers: the local team's, or everyone else's.
    Owner().SetLayer(onLocalTeam ? 8 : 9);
}

bool PlayerEntity::EqualsTeam(const PlayerEntity& other) const {
    // The answer depends on which side asks: the local hero says true to any other hero, while
    // that hero asked about the local one compares teams.
    if (IsMainPlayer) return true;
    return other.teamID == teamID && teamID != Lockstep::TeamId::NONE;
}

void PlayerEntity::SetDirection(glm::vec3 direction) {
    // The factor touches x alone: with -1, a stick at (0.5, 0, 1) becomes (-0.5, 0, 1). Without a
    // callback the direction stays as given.
    const float reverse = context_ && context_->reverseCamera ? context_->reverseCamera() : 1.0f;
    directMove = {direction.x * reverse, direction.y, direction.z};
}

glm::vec2 PlayerEntity::DirectMove() {
    // Uses the position stored by the last DoUpdate, set-up or respawn, not the owner's place at
    // this moment. tempDir is handed over by pointer and lives on between calls.
    return MoveDirection(directMove, MyPosition, rangMoveRaycast, context_ ? context_->walls : WallRay{}, &tempDir);
}

bool PlayerEntity::IsShowingCrown() const { return crown_ && crown_->visible; }
float PlayerEntity::SkinScale() const { return scale_; }

// Skin, and for heroes of other teams also the ground marker (the HUD fades their bars itself).
void PlayerEntity::ApplyAlpha(float value) {
    // The skin gets its alpha first, because IsShown is asked just below to decide whether the
    // crown may show.
    newPlayerComponent.InvisibleAlphaSet(value);
    // The crown hides with its wearer.
    if (crown_) {
        crown_->values.tint.a = value;
        crown_->visible = heroViewStats.HasSuperStar && newPlayerComponent.IsShown();
    }
    if (!isTeamWithMain) myShadow.InvisibleAlphaSet(value);
}

bool PlayerEntity::OnLocalTeamOrShown() const {
    if (isTeamWithMain) return true;
    // With the local hero dead, an enemy the camera follows is treated like an ally, so the
    // watcher does not stare at an empty place. Without these callbacks the enemy rule holds.
    if (!context_ || !context_->localHero || !context_->cameraFollows) return false;
    const PlayerEntity* local = context_->localHero();
    return local && local->heroViewStats.IsDie && context_->cameraFollows() == this;
}

void PlayerEntity::InvisibilityStep(float deltaTime) {
    // The share of the remaining way covered in this step, capped at 1 so that a long frame lands
    // on the target instead of overshooting. With t at 0.1, an enemy's alpha goes 1, 0.9, 0.81 and
    // an ally's 1, 0.95, 0.905.
    const float t = std::clamp(Constant::INVISIBLE_SPEED * deltaTime, 0.0f, 1.0f);
    if (heroViewStats.IsInvisible) {
        if (OnLocalTeamOrShown()) {
            alpha += (kAllyHiddenAlpha - alpha) * t;
            // Matters when alpha climbs from below, as for a fully hidden enemy the camera begins
            // to follow: the rise from 0 is not applied until it passes 0.45.
            if (alpha > kAllyAlphaFloor) ApplyAlpha(alpha);
            return;
        }
        alpha += (0.0f - alpha) * t;
        // Alpha stays 0 from here on, so this branch runs again on every step while the enemy is
        // hidden; the two completion calls must bear being repeated.
        if (alpha <= kEnemyAlphaGone) {
            alpha = 0.0f;
            newPlayerComponent.OnCompleteInvisible();
            myShadow.OnCompleteInvisible();
            if (crown_) crown_->visible = false;
            return;
        }
        ApplyAlpha(alpha);
    } else if (alpha < kAlphaShown) {
        alpha += (1.0f - alpha) * t;
        // Close enough is shown whole: a nearly opaque hero would stay half-dithered for good.
        if (alpha >= kAlphaShown) alpha = 1.0f;
        ApplyAlpha(alpha);
    }
}

void PlayerEntity::KingStep(float deltaTime) {
    // Equal scales mean no growth or shrinking is under way.
    if (scale_ == scaleTo_ || !skin_) return;
    scaleTime_ += deltaTime;
    // Linear over 0.2 seconds: 0.1 seconds into the growth from 1 to 1.25, k is 0.5 and the scale
    // 1.125. The clamp makes the last step end at the target however long the frame was.
    const float k = std::clamp(scaleTime_ / kKingScaleSeconds, 0.0f, 1.0f);
    scale_ = scaleFrom_ + (scaleTo_ - scaleFrom_) * k;
    skin_->Owner().SetLocalScale(glm::vec3(scale_));
}

void PlayerEntity::DoUpdate(float deltaTime) {
    if (!skin_) return;
    // Refreshed before anything else, since starting, skills and the prediction area may read it
    // during this step.
    MyPosition = Owner().Position();
    // Polled until it first answers true; OnStartGame sets started_ and ends the polling.
    if (!started_ && context_ && context_->playStarted && context_->playStarted()) OnStartGame();

    // Skill views may end themselves during their step, so the step walks a copy.
    bool isUseMeteo = false;
    for (HeroSkillView* skill : std::vector<HeroSkillView*>(skillInUsing)) {
        skill->OnSkillUpdate();
        // The type is read after the skill's own step, so a skill view that ends itself there must
        // not be destroyed until this loop is done. One removed by an earlier skill's step is
        // still visited, as the copy holds it.
        isUseMeteo = isUseMeteo || skill->Type() == Lockstep::SkillType::METEOR_SLAM;
    }
    // While the slam runs, its skill owns the lift and the force movement is not stepped. Once no
    // slam is left, any lift it set is cleared so the model cannot hang in the air.
    if (!isUseMeteo) {
        skillLift_ = 0.0f;
        if (forceMove_) forceMove_->OnForceUpdate();
    }
    // A slam's leap or a knock-up throws the model (and the crown on it) up off its marker, which stays on
    // the ground.
    float lift = 0.0f;
    // A dead hero gets no lift, so one killed in mid-leap is put back on the ground.
    if (!heroViewStats.IsDie) lift = isUseMeteo ? skillLift_ : forceMove_ ? forceMove_->ModelLift() : 0.0f;
    if (skin_->Owner().LocalPosition().y != lift) skin_->Owner().SetLocalPosition({0.0f, lift, 0.0f});
    rotateModel.OnUpdate(skin_->Owner());

    // Alpha rests while the hero is dead; OnRespawn sets it back to 1.
    if (!heroViewStats.IsDie) InvisibilityStep(deltaTime);
    KingStep(deltaTime);
    if (const HeroViewServices* services = ServicesOf(context_); IsMainPlayer && services && services->predictionArea)
        services->predictionArea(MyPosition);
}

void PlayerEntity::SyncAnimation(const Lockstep::Hero& hero, float deltaTime) {
    AnimationView.UpdateAnimationMove(hero.Fields.canMove, Value(hero.HeroStats.CurentMoveSpeed), deltaTime);
}

void PlayerEntity::SyncSimulatedState(const Lockstep::Hero& hero) {
    if (!skin_) return;
    // A death or respawn whose event this view did not hear (made late, or reused) still shows.
    if (hero.HeroStats.IsDie && !heroViewStats.IsDie) OnDie(nullptr, Owner().Position());
    if (!hero.HeroStats.IsDie && heroViewStats.IsDie) OnRespawn();
    // Called every frame; the handler returns early when nothing changed, after passing the state
    // to the animation.
    OnInvisible(hero.HeroStats.IsInvisible);
    // A fallen hero sees again at once; its death cleared the blindness it had.
    if (const bool blind = hero.HeroAttr.IsBlind && !hero.HeroStats.IsDie; blind != heroViewStats.IsBlind) {
        OnBlind(blind);
        // Just the end of blindness clears the status line here; its start raises none on this
        // path.
        if (!blind) UpdateStatusWhenTakeEffect(Lockstep::MyRobotFxType::FX_BLIND, false);
    }
    if (!heroViewStats.IsDie && !AnimationView.IsGameOver())
        AnimationView.SetAnimatorParam(P::IS_CHARGING, hero.Weapon.IsPrepareFire);
}

void PlayerEntity::LateStep(float deltaTime) {
    if (!skin_) return;
    // A held device (shown under the skin's device anchor) stays level while the model leans.
    const auto* controller = dynamic_cast<const DeviceController*>(devices_);
    Engine::Object* anchor = controller ? controller->ParentRef() : nullptr;
    // Decided afresh each frame: it stays off unless an active device is found under the anchor,
    // so putting the device away ends the levelling by itself.
    rotateModel.StartFixedDevice = false;
    if (anchor) {
        for (Engine::Object* device : anchor->Children()) {
            if (!device->ActiveSelf()) continue;
            rotateModel.StartFixedDevice = true;
            rotateModel.OnLateUpdate(device);
        }
    }

    // A frame of 0.05 seconds takes 0.2 off, so 0.6 becomes 0.4; the floor keeps it from going
    // negative.
    flash_ = std::max(0.0f, flash_ - kFlashFadePerSecond * deltaTime);
    // The animation moves on before its pose is read, otherwise the skin would show the previous
    // frame's pose.
    AnimationView.Advance(deltaTime);
    if (Engine::Animator* animator = AnimationView.GetAnimator())
        skin_->joints = model_->model.skeleton.JointMatrices(animator->CurrentPose());
    skin_->values.flash = flash_;
    // The camera's glow outline rings the local hero alone (which a late player's view learns after its set-up).
    skin_->values.glowLayer = IsMainPlayer;
    // Written every frame, so the shadow leaves at death and returns at respawn without either
    // handler touching it.
    skin_->shadowRadius = heroViewStats.IsDie || !shadow_ ? 0.0f : shadow_->shadowRadius;
}

void PlayerEntity::ShakeCamera(uint8_t shakeType) const {
    const HeroViewServices* services = ServicesOf(context_);
    if (services && services->shakeCamera) services->shakeCamera(shakeType, {entityRef._index, entityRef._version});
}

void PlayerEntity::OnDie(PlayerEntity* /*killer*/, glm::vec3 diePosition) {
    // The death event and SyncSimulatedState can both report one death; the second finds the flag
    // set and does nothing, so the explosion plays once.
    if (heroViewStats.IsDie) return;
    diePos = DeadPos = diePosition;
    const HeroViewServices* services = ServicesOf(context_);
    // The crown falls where its holder fell, before anything else of the death shows.
    if (heroViewStats.HasSuperStar) DropSuperStar();
    // Has to come before Reset: OnBlind does nothing when the flag is already false, so clearing
    // the flag first could leave the local player's blind screen up.
    OnBlind(false);
    if (weapon_) weapon_->ResetWeapon();
    heroViewStats.Reset();
    // Set after Reset so that the reset cannot undo it; the guard at the top relies on this flag.
    heroViewStats.IsDie = true;
    myEXPSetting.OnPlayerDie();
    if (effects_) effects_->TurnOffAll();
    AnimationView.OnDie();
    if (Engine::Animator* animator = AnimationView.GetAnimator()) animator->CrossFade(kDeathState, kStateFadeSeconds);
    myShadow.OnDie();
    newPlayerComponent.OnPlayerDie();
    // Ends the flash of the fatal hit. DoReceiveDamage starts no new one while IsDie is set.
    flash_ = 0.0f;
    if (services && services->activeEffectInGame)
        services->activeEffectInGame(
            isTeamWithMain ? HeroOneShot::EXPLOSION_TEAM_PLAYERS : HeroOneShot::EXPLOSION_ENEMY_PLAYERS, diePos);
    if (services && services->playSound) services->playSound(GeneralSoundType::EXPLOSE_BIG, diePos);
}

void PlayerEntity::OnRespawn() {
    // diePos goes back to zero here, while DeadPos keeps the last place of death until the next
    // death or set-up.
    diePos = glm::vec3(0.0f);
    heroViewStats.IsDie = false;
    // Shown as full health until the next health sync brings the simulated value.
    heroViewStats.CurrentHealth = heroViewStats.MaxHealth;
    // Back on its feet at once: the skin shows again this frame, and must not show the fall.
    if (Engine::Animator* animator = AnimationView.GetAnimator()) animator->CrossFade("idle", 0.0f);
    alpha = 1.0f;
    if (forceMove_) forceMove_->OnRespawn();
    newPlayerComponent.OnRespawn();
    // Before play starts the marker stays hidden, and OnStartGame will show it.
    if (started_) myShadow.OnRespawn();
    MyPosition = Owner().Position();
}

void PlayerEntity::DoReceiveDamage(float damage, bool /*damageByMainPlayer*/) {
    // Rounded up to whole health: 100.5 less 30.2 is 70.3 and becomes 71. A heal arrives as
    // negative damage, so -50 on 980 gives 1030, which the line below caps at a maximum of 1000.
    // Nothing here marks the hero dead; that is left to OnDie.
    heroViewStats.CurrentHealth = std::ceil(heroViewStats.CurrentHealth - damage);
    if (damage < 0.0f) {
        heroViewStats.CurrentHealth = std::min(heroViewStats.CurrentHealth, heroViewStats.MaxHealth);
        const HeroViewServices* services = ServicesOf(context_);
        if (IsMainPlayer) {
            if (services && services->playSound) services->playSound(GeneralSoundType::AUTO_HEAL, MyPosition);
            if (effects_) effects_->ActiveEffect(Lockstep::MyRobotFxType::FX_ADD_HEALTH, true);
        }
    } else if (damage > 0.0f && !heroViewStats.IsDie) {
        flash_ = kHitFlash;
    }
}

void PlayerEntity::OnDealDamage(float /*damage*/, PlayerEntity* target, Lockstep::SkillType type) {
    if (!target) return;
    // The first skill in use of this type takes the hit; a second of the same type is not told.
    for (HeroSkillView* skill : skillInUsing)
        if (skill->Type() == type) {
            skill->OnDealDamage(*target);
            return;
        }
}

void PlayerEntity::OnPlayerLevelUp(float newMaxHealth, float newCurrentHealth) {
    // Counted up by one for each event, while SyncHeroStats overwrites the level with the
    // simulated one.
    ++heroViewStats.Level;
    levelCur = heroViewStats.Level;
    heroViewStats.MaxHealth = newMaxHealth;
    heroViewStats.CurrentHealth = newCurrentHealth;
    if (effects_) {
        effects_->ActiveEffect(Lockstep::MyRobotFxType::FX_LV_UP, true);
        effects_->ActiveEffect(Lockstep::MyRobotFxType::FX_ADD_HEALTH, true);
    }
    if (onLevelUp) onLevelUp();
    // Effects and the callback above run for any hero; the sound, the regeneration share and the
    // level timing below are the local hero's.
    if (!IsMainPlayer) return;
    const HeroViewServices* services = ServicesOf(context_);
    if (services && services->playSound) services->playSound(GeneralSoundType::LEVEL_UP, MyPosition);
    healAutoregen = kShareOfAutoRegen * newMaxHealth;
    if (services && services->matchSeconds) breakDown.SetTimeToLevel(heroViewStats.Level, services->matchSeconds());
}

void PlayerEntity::OnUpdatePlayerData(uint8_t newPlayerID) {
    if (newPlayerID != playerID) playerID = newPlayerID;
}

void PlayerEntity::OnAddExp(float percent) { percentExpCur = percent; }

void PlayerEntity::SyncHeroStats(const Lockstep::Hero& hero) {
    // The level never shows below 1, even if the simulation still holds 0.
    heroViewStats.Level = std::max(1, static_cast<int32_t>(hero.HeroUpgrade.Level.AsInt()));
    levelCur = heroViewStats.Level;
    SyncHeroHealth(hero.EntityHealthComponent);
}

void PlayerEntity::SyncHeroHealth(const Lockstep::EntityHealthComponent& health) {
    heroViewStats.MaxHealth = Value(health.MaxHealth);
    heroViewStats.CurrentHealth = Value(health.CurrentHealth);
}

void PlayerEntity::OnBlind(bool isBlind) {
    // The guard keeps the blind screen from being raised or cleared twice, as both OnDie and the
    // per-frame sync come here.
    if (heroViewStats.IsBlind == isBlind) return;
    heroViewStats.IsBlind = isBlind;
    const HeroViewServices* services = ServicesOf(context_);
    if (IsMainPlayer && services && services->showBlindScreen) services->showBlindScreen(isBlind);
}

void PlayerEntity::OnInvisible(bool isInvisible) {
    // Placed before the guard, so the animation hears the state on every call, changed or not. The
    // second argument is true for heroes outside the local team.
    AnimationView.OnInvisble(isInvisible, !isTeamWithMain);
    if (heroViewStats.IsInvisible == isInvisible) return;
    heroViewStats.IsInvisible = isInvisible;
    // Called for both directions, since hiding and reappearing each begin a fade that
    // InvisibilityStep then carries out.
    newPlayerComponent.OnStartInvisible();
    if (isInvisible) {
        // Hidden heroes keep their marker's fade in step with the skin.
        if (!isTeamWithMain && started_) myShadow.SetActive(true);
    }
    // An ally stays half visible, so its effects stay on. For other heroes the effects, running
    // skills and weapon effects must go at once, or they would show where the hidden hero stands.
    if (isTeamWithMain) return;
    if (effects_) effects_->SetVisible(!isInvisible);
    for (HeroSkillView* skill : skillInUsing) skill->SetInvisibleWithPlayer(isInvisible);
    if (weapon_) weapon_->SetEffectsVisible(!isInvisible);
}

void PlayerEntity::UpdateStatusWhenTakeEffect(Lockstep::MyRobotFxType attrEffect, bool isTakeEffect) {
    const char* status = attrEffect == Lockstep::MyRobotFxType::FX_STUN     ? "STUN"
                         : attrEffect == Lockstep::MyRobotFxType::FX_FREEZE ? "FREEZE"
                         : attrEffect == Lockstep::MyRobotFxType::FX_BLIND  ? "BLIND"
                                                                            : nullptr;
    if (status) ShowStatusLine(status, isTakeEffect);
}

void PlayerEntity::ShowStatusLine(const std::string& status, bool shown) {
    const HeroViewServices* services = ServicesOf(context_);
    if (services && services->statusLine) services->statusLine(*this, status, shown);
}

void PlayerEntity::ResetName() {
    const HeroViewServices* services = ServicesOf(context_);
    if (services && services->resetName) services->resetName(*this);
}

void PlayerEntity::TakeSuperStar(bool /*isShowNoti*/) {
    if (heroViewStats.HasSuperStar) return;
    heroViewStats.HasSuperStar = true;
    // In other modes, or without a context, the star is just recorded; the king's effect, growth
    // and material below are not applied.
    if (!context_ || context_->mode != Lockstep::InGameMode::KING) return;
    if (effects_) effects_->ActiveEffect(Lockstep::MyRobotFxType::FX_KING, true);
    // Growth starts from the present scale, so a star taken again in the middle of shrinking
    // causes no jump.
    scaleFrom_ = scale_;
    scaleTo_ = kKingScale;
    scaleTime_ = 0.0f;
    if (crown_) {
        // Takes the present alpha, so a hero picking up the star while half hidden gets an equally
        // faded crown.
        crown_->values.tint.a = alpha;
        crown_->visible = newPlayerComponent.IsShown();
    }
    ChangeSkinMaterial(king_, true);
}

void PlayerEntity::DropSuperStar() {
    if (!heroViewStats.HasSuperStar) return;
    heroViewStats.HasSuperStar = false;
    if (const HeroViewServices* services = ServicesOf(context_); services && services->playSound)
        services->playSound(GeneralSoundType::SUPPER_FALL, Owner().Position());
    if (effects_) effects_->ActiveEffect(Lockstep::MyRobotFxType::FX_KING, false);
    scaleFrom_ = scale_;
    scaleTo_ = 1.0f;
    scaleTime_ = 0.0f;
    if (crown_) crown_->visible = false;
    // Outside KING mode the king's material was never put on. Asking first avoids a needless reset
    // of whatever special material is showing then.
    if (std::find(listMat.begin(), listMat.end(), king_) != listMat.end()) ChangeDefaultSkinMaterial(king_, true);
}

void PlayerEntity::ChangeSkinMaterial(const Engine::Material* newMat, bool inSpecialEffect) {
    if (!inSpecialEffect || !newMat) return;
    // The newest material shows at once, whatever its rank; higherCompare is consulted when one is
    // taken off. The list stores the caller's pointer, so the material must stay alive until it is
    // removed.
    listMat.push_back(newMat);
    newPlayerComponent.setInSpecialEffect(newMat, true);
}

void PlayerEntity::ChangeDefaultSkinMaterial(const Engine::Material* mat, bool resetSpecialMaterial) {
    // This road resets the skin but leaves listMat as it is, so materials still listed take part
    // in the next pick.
    if (!resetSpecialMaterial) {
        newPlayerComponent.ResetSkinToDefault();
        return;
    }
    // Erases one entry, so a material put on twice stays listed until it is taken off twice. One
    // that is not listed is ignored, but the pick below is still made again.
    if (auto it = std::find(listMat.begin(), listMat.end(), mat); it != listMat.end()) listMat.erase(it);
    newPlayerComponent.setInSpecialEffect(nullptr, false);
    if (listMat.empty()) return;
    const Engine::Material* pick = listMat.front();
    // The current pick stays only if it ranks above the entry. With A above B and C above A, the
    // list A, B, C gives A, A, then C. Without higherCompare, or on a tie, the later entry wins,
    // so the most recent shows.
    for (const Engine::Material* entry : listMat)
        if (!(higherCompare && higherCompare(pick, entry))) pick = entry;
    newPlayerComponent.setInSpecialEffect(pick, true);
}

void PlayerEntity::AddSkillUsing(HeroSkillView& skill) {
    // BEYOND_GOD sets neither flag unless it reports itself as protecting, yet it is still listed
    // and stepped like the others.
    if (skill.IsProtecting()) {
        IsUsingProtectSkill = true;
    } else if (skill.Type() != Lockstep::SkillType::BEYOND_GOD) {
        IsUsingSkill = true;
    }
    skillInUsing.push_back(&skill);
}

void PlayerEntity::RemoveSkillUsing(HeroSkillView& skill) {
    if (skill.IsProtecting()) IsUsingProtectSkill = false;
    // Removes every entry for this skill, so the flag worked out below cannot count it any more.
    std::erase(skillInUsing, &skill);
    // A hero is using a skill while any skill that counts for it is still on.
    IsUsingSkill = std::any_of(skillInUsing.begin(), skillInUsing.end(), [](const HeroSkillView* s) {
        return !s->IsProtecting() && s->Type() != Lockstep::SkillType::BEYOND_GOD;
    });
}

void PlayerEntity::SpawnModelGhostFast() {
    if (!skin_ || !skin_->mesh) return;
    // Made once and reused by later fades. It gets no parent, so it stays where the fade began
    // while the hero walks on.
    if (!ghost_)
        ghost_ = Engine::Ref<Engine::MeshRenderer>(Owner().GetScene().Create("GhostFade").Add<Engine::MeshRenderer>());
    // Its own copy of the skin's look, so that what the hero turns into later does not reach the ghost.
    ghostMaterial_ = material_;
    ghostMaterial_.colour = glm::vec4(kGhostColour, 1.0f);
    ghost_->mesh = skin_->mesh;
    ghost_->material = &ghostMaterial_;
    // LateStep writes new joints to the skin alone, which leaves the ghost in the pose it is given
    // here.
    ghost_->joints = skin_->joints;
    ghost_->values = Engine::InstanceValues{};
    ghost_->values.tint.a = kGhostAlpha;
    ghost_->shadowRadius = 0.0f;
    ghost_->visible = true;
    Engine::Object& ghost = ghost_->Owner();
    ghost.SetPosition(skin_->Owner().Position());
    ghost.SetRotation(skin_->Owner().Rotation());
    // The ghost has no parent to scale it, so the skin's full world scale, a king's growth
    // included, becomes its local scale.
    ghost.SetLocalScale(skin_->Owner().LossyScale());
    ghost.SetActive(true);
}

void PlayerEntity::DespawnModelGhostFast() {
    // Switched off rather than destroyed, so the next fade can use it again. SetUp calls this too,
    // before any ghost may exist.
    if (ghost_) ghost_->Owner().SetActive(false);
}

void PlayerEntity::OnFireWeapon(bool isSpecial) {
    // The local hero's shot is counted even when no weapon view is attached.
    if (IsMainPlayer) ++breakDown.total_Weapon_Trigger;
    if (weapon_) weapon_->OnFireWeapon(isSpecial);
}

}  // namespace Game
