// Who drives a hero. A bot of the match has IsBot set and WasControlledByBot
// clear; a player's hero has IsBot clear; a player's hero a bot took over has
// both set; a placeholder of an absent player has WasControlledByBot set alone.
#pragma once

#include "sim/core/frame/entities/entities.h"

namespace Lockstep {

inline bool IsLockstepBot(const Hero& hero) { return hero.Fields.IsBot && !hero.Fields.WasControlledByBot; }

inline EntityRefHero RefOf(const Hero& hero) { return RefCast<EntityRefHero>(hero._entity._ref); }

// A bot takes the hero over: a brain, the agent's configuration, level BRONZE.
// Nothing when no brain slot is free.
void InitBotControlHero(Frame& f, Hero& hero);

}  // namespace Lockstep
