// What a daily quest counts, as the backend hands quests out and the player's actions report progress: a group
// names the kind of action, a sub-group its detail (0 for none). Sub-groups of 100 and more carry their group
// in their leading digits (KILL_ONE 121 lies in KILL 12). Stored and sent by number.
#pragma once

#include <cstdint>

#include "platform/base/enum_names.h"

namespace Game {

// The slot a quest stands in.
enum class QuestType : int32_t { NONE = 0, COLLECT = 1, KILL = 2, ADVENTURE = 3, SOCIAL = 4 };
BOOST_DESCRIBE_ENUM(QuestType, NONE, COLLECT, KILL, ADVENTURE, SOCIAL)

// WAITING: claimed, the slot waits for its next quest; DOING: in progress; DONE: complete, not yet claimed.
enum class QuestStatus : int32_t { NONE = 0, WAITING = 1, DOING = 2, DONE = 3 };
BOOST_DESCRIBE_ENUM(QuestStatus, NONE, WAITING, DOING, DONE)

enum class QuestGroup : int32_t {
    NONE = 0,
    COLLECT = 1,
    IN_GAME_LV = 2,
    OPEN_BOX = 3,
    WIN = 11,
    KILL = 12,
    PLAY = 21,
    UPGRADE = 22,
    ARENA = 23,
    SPEND = 24,
    SHARE = 31,
    PLAY_FRIEND = 32,
    ADD_FRIEND = 33,
    CREATE_GUILD = 34,
    LIKE_TEAMMATE = 35,
    LOGIN_TAVENDOR = 36,
    MESSAGE = 37,
};
BOOST_DESCRIBE_ENUM(QuestGroup, NONE, COLLECT, IN_GAME_LV, OPEN_BOX, WIN, KILL, PLAY, UPGRADE, ARENA, SPEND, SHARE,
                    PLAY_FRIEND, ADD_FRIEND, CREATE_GUILD, LIKE_TEAMMATE, LOGIN_TAVENDOR, MESSAGE)

enum class QuestSubGroup : int32_t {
    NONE = 0,
    SKILL_CARD = 11,
    HERO_CARD = 12,
    SUPER_STAR = 13,
    STAR = 14,
    KING = 15,
    LAST_MAN = 16,
    CROWN_PIECE = 17,
    SUPPLY_BOX = 18,
    PAPER = 31,
    SILVER = 32,
    GOLD = 33,
    PLATINUM = 34,
    DIAMOND = 35,
    GIANT = 36,
    KILL_ONE = 121,
    KILL_DOUBLE = 122,
    KILL_TRIPLE = 123,
    KILL_QUADRA = 124,
    KILL_SPREE = 125,
    KILL_RAMPAGE = 126,
    KILL_GODLIKE = 127,
    KILL_MVP = 128,
    COMMON_HERO = 211,
    EPIC_HERO = 212,
    LEGENDARY_HERO = 213,
    COMMON_SKILL = 214,
    EPIC_SKILL = 215,
    LEGENDARY_SKILL = 216,
    UPGRADE_HERO = 221,
    UPGRADE_SKILL = 222,
    UPGRADE_PROFILE = 223,
    SPEND_COIN = 241,
    SPEND_GEM = 242,
    ONEvsONE = 321,
    TWOvsTWO = 322,
    THREEvsTHREE = 323,
    MSG_GLOBAL = 371,
    MSG_FRIEND = 372,
};
BOOST_DESCRIBE_ENUM(QuestSubGroup, NONE, SKILL_CARD, HERO_CARD, SUPER_STAR, STAR, KING, LAST_MAN, CROWN_PIECE,
                    SUPPLY_BOX, PAPER, SILVER, GOLD, PLATINUM, DIAMOND, GIANT, KILL_ONE, KILL_DOUBLE, KILL_TRIPLE,
                    KILL_QUADRA, KILL_SPREE, KILL_RAMPAGE, KILL_GODLIKE, KILL_MVP, COMMON_HERO, EPIC_HERO,
                    LEGENDARY_HERO, COMMON_SKILL, EPIC_SKILL, LEGENDARY_SKILL, UPGRADE_HERO, UPGRADE_SKILL,
                    UPGRADE_PROFILE, SPEND_COIN, SPEND_GEM, ONEvsONE, TWOvsTWO, THREEvsTHREE, MSG_GLOBAL, MSG_FRIEND)

}  // namespace Game
