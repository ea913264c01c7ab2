// The kinds of every reward and shop item, by the number the backend, the deal keys and the tables use.
#pragma once

#include <cstdint>
#include <string>

namespace Game {

enum class TypeItemInGame : int32_t {
    NONE = -1,
    COIN = 0,
    GEM = 1,
    TICKET = 2,
    HERO_CARD = 3,
    SKILL_CARD = 4,
    BATTLE_BOX = 5,
    PIGG_BOX = 6,
    SKIN = 7,
    AVATAR = 8,
    Battle_Key_Boost = 9,
    Season_Point_Boost = 10,
    Battle_EXP_Boost = 11,
    SPACE_SHIP = 12,
    AVATAR_FRAME = 13,
    Battle_Key = 15,
    Pig_Key = 16,
    Hero = 17,
    Quest_Boost = 500,
    Glory_Boost = 501
};
// A number that names one of the item kinds above (NONE, no item, is not one).
bool IsItemType(int32_t value);
// The kind's name as the reports give it ("COIN", "Battle_Key_Boost"); the number for one of no name.
std::string ItemTypeName(TypeItemInGame type);

}  // namespace Game
