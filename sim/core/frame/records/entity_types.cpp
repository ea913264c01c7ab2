/*
 * Maps an entity type id to its enumeration name through one switch, returning views of string
 * literals that stay valid for the whole program.
 */
#include "sim/core/frame/records/entity_types.h"

namespace Lockstep {

std::string_view EntityTypeName(EntityTypes type) {
    switch (type) {
        case EntityTypes::BaseZone:
            return "BaseZone";
        case EntityTypes::Bullet:
            return "Bullet";
        case EntityTypes::EnvirObject:
            return "EnvirObject";
        case EntityTypes::Hero:
            return "Hero";
        case EntityTypes::BaseItem:
            return "BaseItem";
        case EntityTypes::BaseItemDynamic:
            return "BaseItemDynamic";
        case EntityTypes::Skill:
            return "Skill";
        case EntityTypes::SkillPiece:
            return "SkillPiece";
        case EntityTypes::QGoapActionEntity:
            return "QGoapActionEntity";
        case EntityTypes::QHeroBrain:
            return "QHeroBrain";
        case EntityTypes::BoomEntity:
            return "BoomEntity";
        case EntityTypes::BoxItem:
            return "BoxItem";
        // None leaves the switch like an unknown value, and without a default label compilers can
        // warn about an unhandled enumerator.
        case EntityTypes::None:
            break;
    }
    // A value such as 13 matches no case and also arrives here.
    return "";
}

}  // namespace Lockstep
