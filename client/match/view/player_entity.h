// The view of one simulated hero: its skin model, animation, ground marker and crown, made when the hero
// enters the frame (or taken from the pool) and dressed for that hero at set-up. Each rendered frame the
// match sync steps it from the predicted frame; simulation events (fire, damage, death, respawn, level,
// effects) reach it through the hero-event handlers. It fades while its hero is invisible (an enemy all the
// way, an ally to half), falls and fades at death and comes back at respawn. It only reads the match.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "client/match/gameover/battle_break_down.h"
#include "client/match/view/hero/animation/character_animation_view.h"
#include "client/match/view/hero/animation/rotate_model.h"
#include "client/match/view/hero/hero_stats.h"
#include "client/match/view/hero/my_player_shadow.h"
#include "client/match/view/hero/new_player_component.h"
#include "platform/engine/core/signal.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"
#include "sim/core/frame/entities/entities.h"

namespace Engine {
class Object;
}  // namespace Engine

namespace Lockstep {
class Frame;
}

namespace Game {

class HeroModels;
struct LoadedHeroModel;
struct ShadowComponent;
struct HeroViewContext;
class HeroWeaponView;
class HeroSkillView;
class HeroDeviceController;
class HeroEffects;
class HeroForceMove;

class PlayerEntity : public Engine::Component {
public:
    static constexpr float kKingScale = 1.25f;
    static constexpr float kKingScaleSeconds = 0.2f;
    static constexpr float rangeSmoothMove = 0.1f;

    PlayerEntity() = default;
    // Pooled copies start bare: everything a hero owns comes with its set-up.
    PlayerEntity(const PlayerEntity& other) : Engine::Component(other) {}

    // Dresses the view for a hero that just appeared (also a pooled view taken again): model, marker,
    // team, stats. `context` is shared by the match's hero views and may be null in tests.
    void SetUp(const Lockstep::Hero& hero, HeroModels& models, int32_t localPlayerIndex, Lockstep::TeamId localTeam,
               const HeroViewContext* context = nullptr);
    // The view's own per-frame step, while the match waits to play or plays: skills in use, the model's
    // lift, the invisibility and death fades and the king's growth.
    void DoUpdate(float deltaTime);
    // The run animation from the simulated hero: its moving flag and its current move speed.
    void SyncAnimation(const Lockstep::Hero& hero, float deltaTime);
    // What the view copies of its simulated hero each frame: the death or respawn a missed event would leave
    // unshown, invisibility, blindness and the weapon's charge.
    void SyncSimulatedState(const Lockstep::Hero& hero);
    // After the frame's updates, while the match lasts and after it ends: the held device stays level and the
    // skin takes its animation's pose.
    void LateStep(float deltaTime);
    // A slam skill's leap lifts the model off its marker; zero puts it back on the ground.
    void SetSkillLift(float lift) { skillLift_ = lift; }
    // The shake of a skill of this hero's, through the match's camera.
    void ShakeCamera(uint8_t shakeType) const;
    // Play starts: the ground marker shows.
    void OnStartGame();

    // Match events.
    void OnDie(PlayerEntity* killer, glm::vec3 diePosition);
    void OnRespawn();
    // Positive damage hurts, negative heals; `byMainPlayer`: the local hero took or dealt it.
    void DoReceiveDamage(float damage, bool damageByMainPlayer);
    void OnDealDamage(float damage, PlayerEntity* target, Lockstep::SkillType type);
    void OnPlayerLevelUp(float newMaxHealth, float newCurrentHealth);
    void OnAddExp(float percent);
    void SyncHeroStats(const Lockstep::Hero& hero);
    void SyncHeroHealth(const Lockstep::EntityHealthComponent& health);
    void OnBlind(bool isBlind);
    void OnInvisible(bool isInvisible);
    void UpdateStatusWhenTakeEffect(Lockstep::MyRobotFxType attrEffect, bool isTakeEffect);
    // The status line over the hero ("HOLDING", ...) shown or cleared, and its name written back.
    void ShowStatusLine(const std::string& status, bool shown);
    void ResetName();
    void TakeSuperStar(bool isShowNoti);
    void DropSuperStar();
    void ChangeSkinMaterial(const Engine::Material* newMat, bool inSpecialEffect);
    void ChangeDefaultSkinMaterial(const Engine::Material* mat, bool resetSpecialMaterial);
    void AddSkillUsing(HeroSkillView& skill);
    void RemoveSkillUsing(HeroSkillView& skill);
    void OnFireWeapon(bool isSpecial);
    // The ghost fade's likeness: a see-through copy of the hero in the pose and place it had when the fade
    // began, standing there until the fade ends.
    void SpawnModelGhostFast();
    // Raised when the player turns its ghost fade back; the hero's ghost fade views listen from their start to
    // their end.
    Engine::Signal<> OnGhostFadeReturn{"ghost fade return"};
    void DespawnModelGhostFast();
    const Engine::MeshRenderer* GhostModel() const { return ghost_ ? &*ghost_ : nullptr; }

    // The stick's direction on the ground (x, z), mirrored with the camera.
    void SetDirection(glm::vec3 direction);
    // What the input record carries: the stick's direction, or the slide along a wall it points into.
    glm::vec2 DirectMove();
    glm::vec3 GetUiPos() const { return {MyPosition.x, UiPosY, MyPosition.z}; }
    // The local hero is on everyone's side as far as its own view goes; team NONE is nobody's team.
    bool EqualsTeam(const PlayerEntity& other) const;
    void SetIsTeamWithMain(bool onLocalTeam);
    bool CanFocus() const { return heroViewStats.CanFocus(); }
    int32_t Level() const { return heroViewStats.Level; }

    // The pieces other views provide; any may be left null.
    void SetParts(HeroWeaponView* weapon, HeroDeviceController* devices, HeroEffects* effects,
                  HeroForceMove* forceMove = nullptr);
    HeroWeaponView* Weapon() const { return weapon_; }
    HeroEffects* Effects() const { return effects_; }
    HeroForceMove* ForceMove() const { return forceMove_; }
    // The hero's player number changed (a player took over a bot's hero, or the other way).
    void OnUpdatePlayerData(uint8_t newPlayerID);
    // Orders two special materials: true when `a` should show over `b`.
    std::function<bool(const Engine::Material* a, const Engine::Material* b)> higherCompare;
    std::function<void()> onLevelUp;

    Lockstep::EntityRef entityRef{};
    Lockstep::HeroType heroType = Lockstep::HeroType::REDEMPTION_0a;
    Lockstep::TeamId teamID = Lockstep::TeamId::NONE;
    uint8_t playerID = 0;
    int32_t heroIndex = 0;
    int32_t SkinID = 0;
    Lockstep::BotLevel botLevel{};
    bool IsMainPlayer = false;
    bool isTeamWithMain = false;
    bool IsBot = false;
    bool IsUsingSkill = false;
    bool IsUsingProtectSkill = false;
    glm::vec3 MyPosition{0.0f};
    glm::vec3 PositionSpawn{0.0f};
    glm::vec3 DeadPos{0.0f};
    glm::vec3 diePos{0.0f};
    // The move direction the local player asks for, on the ground (x, z); zero at rest.
    glm::vec3 directMove{0.0f};
    glm::vec2 tempDir{0.0f};
    float heroRadius = 0.5f;
    float rangMoveRaycast = 0.7f;
    float UiPosY = 2.2f;
    float healAutoregen = 0.0f;
    // The local hero's shots, casts and level timings, for the score's break-down.
    PlayerBattleDataBreakDown breakDown;
    float percentExpCur = 0.0f;
    int32_t levelCur = 1;
    float alpha = 1.0f;

    HeroStats heroViewStats;
    PlayerExpSetting myEXPSetting;
    CharacterAnimationView AnimationView;
    NewPlayerComponent newPlayerComponent;
    MyPlayerShadow myShadow;
    // Leans the skin model towards the camera.
    RotateModel rotateModel;
    std::vector<HeroSkillView*> skillInUsing;
    std::vector<const Engine::Material*> listMat;

    // Read access for tests and the HUD.
    Engine::MeshRenderer* SkinRenderer() const { return skin_; }
    const Engine::Material* KingMaterial() const { return king_; }
    bool IsShowingCrown() const;
    float SkinScale() const;
    bool Started() const { return started_; }

private:
    Engine::MeshRenderer& Part(Engine::Object& parent, const char* name);
    void ApplyAlpha(float value);
    void InvisibilityStep(float deltaTime);
    void KingStep(float deltaTime);
    bool OnLocalTeamOrShown() const;

    const HeroViewContext* context_ = nullptr;
    const LoadedHeroModel* model_ = nullptr;
    const ShadowComponent* shadow_ = nullptr;  // none: the skin casts no shadow
    Engine::MeshRenderer* skin_ = nullptr;
    Engine::MeshRenderer* marker_ = nullptr;
    Engine::MeshRenderer* focus_ = nullptr;
    Engine::MeshRenderer* crown_ = nullptr;
    Engine::Ref<Engine::MeshRenderer> ghost_;
    Engine::Material ghostMaterial_;
    const Engine::Material* king_ = nullptr;
    Engine::Material material_;
    HeroWeaponView* weapon_ = nullptr;
    HeroDeviceController* devices_ = nullptr;
    HeroEffects* effects_ = nullptr;
    HeroForceMove* forceMove_ = nullptr;
    bool started_ = false;
    float flash_ = 0.0f;
    float skillLift_ = 0.0f;
    float scale_ = 1.0f, scaleFrom_ = 1.0f, scaleTo_ = 1.0f, scaleTime_ = 0.0f;
};

}  // namespace Game
