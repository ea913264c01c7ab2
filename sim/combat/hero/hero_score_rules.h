// A hero's score: kills, deaths, assists and the super star, and the list of
// recent attackers that may earn an assist when the hero dies. An attacker is
// listed once per window, from its first hit; the window is not renewed.
#pragma once

#include "sim/core/frame/frame.h"

namespace Lockstep::HeroScoreRules {

void OnAddKillScore(Hero& killer, Hero& dead);
void OnAddKillAssistScore(Hero& assistHero);
// Also credits the team and refreshes the team score.
void OnCollectSuperStar(Frame& f, Hero& hero);

void DamageForAssist(Frame& f, EntityRefHero attackerRef, Hero& heroTakeDamage, Hero& heroAttack);
// Per tick: ages the records; one whose time ran out is dropped on the next tick.
void UpdateTimeForAssist(Frame& f, Hero& hero);

}  // namespace Lockstep::HeroScoreRules
