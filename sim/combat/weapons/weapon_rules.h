// The rules of a hero's weapon: magazine and trigger timers, aiming, the
// trigger that asks the weapon data to cast the weapon skill, and the end of a
// trigger that the weapon skill reports back. A trigger is running from
// PlayerFireBullet until OnFinishOneTrigger; no trigger starts while one runs,
// while reloading or before WpTimeTrigger has passed since the last one.
#pragma once

#include "platform/lockstep/math/fp_vector.h"

namespace Lockstep {

class Frame;
class WeaponData;
struct Hero;
struct Weapon;

// Full magazine, nothing running, WPRange from the data.
void WeaponInit(Frame& f, Weapon& weapon);
void WeaponReset(Frame& f, Weapon& weapon);
// Once per tick for a living hero: charge, trigger and reload timers.
void WeaponUpdate(Frame& f, Weapon& weapon);

bool CanFireAndPrepare(const Weapon& weapon);
void PrepareFire(Frame& f, Hero& hero);
void CanclePrepare(Frame& f, Hero& hero);
// One trigger toward posFire, pulled in to the weapon's range.
void PlayerFireBullet(Frame& f, Hero& hero, FPVector2 posFire);
void BotFireBullet(Frame& f, Hero& hero, FPVector2 posFire);
// Turns an idle hero that may fire toward position.
void RotationToDirect(Frame& f, Weapon& weapon, Hero& hero, FPVector2 position);
// Ends the running trigger: one trigger off the magazine, the data's hook, the event.
void OnFinishOneTrigger(Frame& f, Weapon& weapon);
void ReloadMaganize(Weapon& weapon);
void UpdateByAttackSpeed(Frame& f, Weapon& weapon, FP bonusAtkSpeed);
// Triggers loaded now; 1 when a trigger costs no reload time.
int32_t GetCurrentTrigger(const Weapon& weapon);
FP GetWeaponDamageCanDeal(Frame& f, const Hero& agent, FP heroDamage);
FP GetWeaponDamageCanDealInDistance(Frame& f, const Hero& agent, FP heroDamage, FP distance);

// The weapon data of the weapon, or null for a broken configuration.
const WeaponData* WeaponDataOf(const Frame& f, const Weapon& weapon);

}  // namespace Lockstep
