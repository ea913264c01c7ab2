/*
 * Tells whether a raw number is a known item kind and gives a kind's name as text. The two
 * functions share no state and keep separate case lists, so a new kind has to be entered in both.
 * Neither switch has a default: a number without a case falls through to the return after it.
 */
#include "client/data/shop/item_type.h"

#include <string>

namespace Game {

bool IsItemType(int32_t value) {
    switch (static_cast<TypeItemInGame>(value)) {
        case TypeItemInGame::COIN:
        case TypeItemInGame::GEM:
        case TypeItemInGame::TICKET:
        case TypeItemInGame::HERO_CARD:
        case TypeItemInGame::SKILL_CARD:
        case TypeItemInGame::BATTLE_BOX:
        case TypeItemInGame::PIGG_BOX:
        case TypeItemInGame::SKIN:
        case TypeItemInGame::AVATAR:
        case TypeItemInGame::Battle_Key_Boost:
        case TypeItemInGame::Season_Point_Boost:
        case TypeItemInGame::Battle_EXP_Boost:
        case TypeItemInGame::SPACE_SHIP:
        case TypeItemInGame::AVATAR_FRAME:
        case TypeItemInGame::Battle_Key:
        case TypeItemInGame::Pig_Key:
        case TypeItemInGame::Hero:
        case TypeItemInGame::Quest_Boost:
        case TypeItemInGame::Glory_Boost:
            return true;
        case TypeItemInGame::NONE:
            return false;
    }
    // Reached by a number that no enumerator carries, such as 14, the gap between AVATAR_FRAME and
    // Battle_Key.
    return false;
}

std::string ItemTypeName(TypeItemInGame type) {
// The text is the enumerator's own spelling, so renaming an enumerator changes the name given out.
#define ITEM_NAME(N)        \
    case TypeItemInGame::N: \
        return #N;
    switch (type) {
        ITEM_NAME(NONE)
        ITEM_NAME(COIN)
        ITEM_NAME(GEM)
        ITEM_NAME(TICKET)
        ITEM_NAME(HERO_CARD)
        ITEM_NAME(SKILL_CARD)
        ITEM_NAME(BATTLE_BOX)
        ITEM_NAME(PIGG_BOX)
        ITEM_NAME(SKIN)
        ITEM_NAME(AVATAR)
        ITEM_NAME(Battle_Key_Boost)
        ITEM_NAME(Season_Point_Boost)
        ITEM_NAME(Battle_EXP_Boost)
        ITEM_NAME(SPACE_SHIP)
        ITEM_NAME(AVATAR_FRAME)
        ITEM_NAME(Battle_Key)
        ITEM_NAME(Pig_Key)
        ITEM_NAME(Hero)
        ITEM_NAME(Quest_Boost)
        ITEM_NAME(Glory_Boost)
    }
#undef ITEM_NAME
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace Game
