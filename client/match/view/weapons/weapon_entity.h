#pragma once
// The weapon view of a hero: what its gun shows besides the shots themselves (each bullet view draws its
// own muzzle flash, body and impact). A weapon charged by holding fire glows at the muzzle while it
// charges, brighter with each charge level reached, and flares once when the charged shot leaves (a
// cancelled charge just goes out); a special gun, which shows nothing while it is held, answers a fully
// drawn shot with a muzzle of its own; a fury skill lights the muzzle while it runs. It also keeps the
// attack step a multi-step weapon is on: a double gun fires its guns in turn, a combo weapon steps through
// its strikes while they come quickly enough. One per hero view, made with its hero's first frame.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "client/match/view/hero/hero_view_parts.h"
#include "client/match/view/shot_effect.h"
#include "platform/engine/scene/component.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Lockstep {
struct Weapon;
class Frame;
class SkillData;
class WeaponData;
}  // namespace Lockstep

namespace Game {

class EffectPainter;

// GunSpecial: a gun whose fully drawn shot leaves with its own muzzle; the charge itself shows nothing.
enum class WeaponKind : uint8_t { Gun, GunSpecial, DoubleGun, GunCharge, MoveCharge, Combo };

// The weapon view a hero's weapon is shown with: a charge-step weapon is a charged gun, a charged move
// attack and the guns whose skills fire in turn or strike in steps are their own kinds, and the long rifle
// is dressed as a special gun.
WeaponKind WeaponKindFor(Lockstep::HeroType hero, const Lockstep::WeaponData& data, const Lockstep::SkillData* skill);

class WeaponEntity : public Engine::Component, public HeroWeaponView {
public:
    static constexpr float kFlareSeconds = 0.15f;
    static constexpr float kSpecialMuzzleSeconds = 0.22f;
    static constexpr float kComboWindow = 0.5f;  // a strike this soon after the last is the next step

    WeaponKind kind = WeaponKind::Gun;
    int maxStep = 1;                        // a combo's last step
    std::vector<float> listChargeStepTime;  // seconds into a charge at which each level is reached
    // A charged move attack: once the charge takes (after timeToNextState), its reach grows from minRange
    // to maxRange over timeMaxRange seconds, as far as the simulation will carry the hero.
    float timeToNextState = 0.0f;
    float timeMaxRange = 0.0f;
    float minRange = 0.0f;
    float maxRange = 0.0f;

    bool isCharging = false;
    float charge = 0.0f;  // 0..1 of the weapon's whole charge time
    float timeCharge = 0.0f;
    int level = 0;               // charge levels reached
    float flare = 0.0f;          // seconds left of the flare after a charged shot
    float specialMuzzle = 0.0f;  // seconds left of a special gun's muzzle after a fully drawn shot
    bool furyMuzzle = false;
    ShotSide side = ShotSide::Enemy;

    // The kind and charge steps of the weapon of a hero of type `hero`, once.
    void InitWeapon(const Lockstep::Weapon& weapon, const Lockstep::Frame& frame, Lockstep::HeroType hero);
    // Follows the simulated weapon each frame: only the charged kinds charge, while the simulated weapon
    // holds its special fire.
    void Sync(const Lockstep::Weapon& weapon, float deltaTime);
    // The hero fired: a charged shot flares, a special gun's fully drawn one shows its special muzzle, a
    // combo strike within the window moves to the next step.
    void OnFireWeapon(bool isSpecial = false) override;
    bool Charges() const { return kind == WeaponKind::GunCharge || kind == WeaponKind::MoveCharge; }
    // A trigger ended with `magazine` shots left; a double gun fires its other gun next.
    void OnFishOnTrigger(int magazine) override { curentMagazine_ = magazine; }
    // How far a charged move attack reaches now, while its charge has taken; none otherwise.
    std::optional<float> ChargedReach() const;
    // The attack step the fire animation plays, or -1 for a weapon without steps.
    int GetStepAtk() const;
    int AttackStep() const override { return GetStepAtk(); }
    void SetEffectsVisible(bool visible) override { effectsVisible_ = visible; }
    void ShowMuzzleFury() { furyMuzzle = true; }
    void HideMuzzleFury() { furyMuzzle = false; }
    void HideFuryMuzzle() override { HideMuzzleFury(); }
    bool FlashesWhileInvisible() const override { return Charges(); }
    void ResetWeapon() override;
    // `dead` hides everything; `hiddenEnemy` (an invisible enemy) all but a charged weapon's flare.
    void Draw(const EffectPainter& painter, bool dead, bool hiddenEnemy) const;

private:
    bool initialised_ = false;
    bool effectsVisible_ = true;
    int curentMagazine_ = 0;
    float curTimeCharge_ = 0.0f;  // seconds since a move attack's charge took
    int stepAtk_ = 0;
    float tempTimeAtk_ = 0.0f;
};

}  // namespace Game
