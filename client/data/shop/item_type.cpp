#include "client/data/shop/item_type.h"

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
    return false;
}

}  // namespace Game
