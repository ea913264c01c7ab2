// The pieces of a hero's presentation that other views provide (the weapon view, skill effect views, skill
// devices, the hero's status effects) and the match-wide services a hero view calls (one-shot effects,
// sounds, camera shakes, dialogs). The hero view talks to them only through these small interfaces, so it
// works, and is tested, with any of them missing: an absent piece or service is simply not called.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "client/data/config/sound_types.h"
#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/records/entity_ref.h"

namespace Engine {
class Object;
}

namespace Game {

class PlayerEntity;

// The hero's weapon on screen: muzzle, magazine and its own effects.
class HeroWeaponView {
public:
    virtual ~HeroWeaponView() = default;
    virtual void OnFireWeapon(bool isSpecial) = 0;
    virtual void ResetWeapon() = 0;
    // The charge step of the last attack, or -1 when the weapon has none.
    virtual int AttackStep() const = 0;
    virtual void OnFishOnTrigger(int magazine) = 0;
    virtual void SetEffectsVisible(bool visible) = 0;
    virtual void HideFuryMuzzle() = 0;
    // A charged weapon flashes as it lets go even while its hero is hidden; the others hide their flash too.
    virtual bool FlashesWhileInvisible() const = 0;
};

// A skill's effect view while it is active on a hero.
class HeroSkillView {
public:
    virtual ~HeroSkillView() = default;
    virtual Lockstep::SkillType Type() const = 0;
    virtual bool IsProtecting() const = 0;
    virtual void OnSkillUpdate() = 0;
    virtual void OnDealDamage(PlayerEntity& target) = 0;
    virtual void SetInvisibleWithPlayer(bool invisible) = 0;
};

// Objects a skin holds while a skill plays (a hammer, a shield).
class HeroDeviceController {
public:
    virtual ~HeroDeviceController() = default;
    virtual bool SkillHasDevice(Lockstep::SkillType type) const = 0;
    virtual Engine::Object* SpawnDevice(Lockstep::SkillType type) = 0;
    virtual void DeSpawnDevice(Engine::Object& device) = 0;
};

// The hero's status and pick-up effects by type.
class HeroEffects {
public:
    virtual ~HeroEffects() = default;
    virtual void ActiveEffect(Lockstep::MyRobotFxType type, bool on) = 0;
    virtual void TurnOffAll() = 0;
    virtual void SetVisible(bool visible) = 0;
};

// Knock-ups and forced moves of a hero's model.
class HeroForceMove {
public:
    virtual ~HeroForceMove() = default;
    virtual void OnForce(uint8_t forceType, bool isForce) = 0;
    virtual void OnForceUpMove(uint8_t forceType, bool isForce, float seconds) = 0;
    virtual void OnForceUpdate() = 0;
    virtual void OnRespawn() = 0;
    // How high over the ground the model flies now; 0 when it stands.
    virtual float ModelLift() const = 0;
};

// The match's one-shot effects, by the effect spawner's numbering.
namespace HeroOneShot {
inline constexpr uint16_t EXPLOSION_TEAM_PLAYERS = 199;
inline constexpr uint16_t EXPLOSION_ENEMY_PLAYERS = 200;
}  // namespace HeroOneShot

// Services of the match the hero views call. Every member may be empty.
struct HeroViewServices {
    std::function<void(uint16_t effectType, glm::vec3 position)> activeEffectInGame;
    std::function<void(GeneralSoundType sound, glm::vec3 position)> playSound;
    // A skill view's shake of the camera, raised by `hero`; felt as the simulation's shakes are.
    std::function<void(uint8_t shakeType, Lockstep::EntityRefHero hero)> shakeCamera;
    // The blind overlay of the local hero.
    std::function<void(bool blind)> showBlindScreen;
    // The status line over a hero ("STUN", ...): shown or cleared.
    std::function<void(PlayerEntity& hero, const std::string& status, bool shown)> statusLine;
    // The hero's name written back over it, in its side's colour.
    std::function<void(PlayerEntity& hero)> resetName;
    // A skill in use turned back at the player's word (the ghost fade's return): its sound, where it is.
    std::function<void(Lockstep::SkillType skill, glm::vec3 position, PlayerEntity& caster)> skillReturnSound;
    // Whole seconds of play, for the score's level timings.
    std::function<int()> matchSeconds;
    // The local hero's place each frame: the runner keeps its predicted frames exact around it.
    std::function<void(glm::vec3 position)> predictionArea;
    // A local run's newcomer bonus for the local player's hero, written into the simulation once at set-up.
    std::function<void(Lockstep::EntityRef hero)> firstBattleBonus;
};

}  // namespace Game
