// Game modes and play statuses as the save files and the player records store them (by number; a name reads too).
#pragma once

#include <cstdint>

#include "client/data/shop/rarity.h"
#include "platform/base/enum_names.h"

namespace Game {

enum class GameMode : int32_t {
    NONE = -1,
    RANKED = 0,
    SPECIAL_EVENT,
    CUSTOM_MODE,
    TUTORIAL,
    SURVIVAL,
    KING,
    DEATH_MATCH
};
BOOST_DESCRIBE_ENUM(GameMode, NONE, RANKED, SPECIAL_EVENT, CUSTOM_MODE, TUTORIAL, SURVIVAL, KING, DEATH_MATCH)

enum class InGameMode : int32_t { TEAM_COLLECT_STAR = 0, SOLO_SURVIVAL, DUAL_SURVIVAL, SQUAD_SURVIVAL, KING = 5 };
BOOST_DESCRIBE_ENUM(InGameMode, TEAM_COLLECT_STAR, SOLO_SURVIVAL, DUAL_SURVIVAL, SQUAD_SURVIVAL, KING)

// The kind of special event a party plays for; the backend names it ("esport", "hero_challenge").
enum class SpecialEventType : int32_t { none = -1, esport = 0, hero_challenge = 1 };
BOOST_DESCRIBE_ENUM(SpecialEventType, none, esport, hero_challenge)

enum class PlayerStatus : int32_t { NONE, OFFLINE, ONLINE, IN_PARTY, IN_PARTY_READY, FINDING_BATTLE, IN_BATTLE };
BOOST_DESCRIBE_ENUM(PlayerStatus, NONE, OFFLINE, ONLINE, IN_PARTY, IN_PARTY_READY, FINDING_BATTLE, IN_BATTLE)

}  // namespace Game
