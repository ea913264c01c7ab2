// The key converters of the game's own enumerations, for the maps keyed by them.
#pragma once

#include "client/common/helper.h"
#include "client/data/config/tables/skill_tables.h"
#include "client/data/shop/rarity.h"
#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

struct HeroEnumConverter : EnumKeyConverter<Lockstep::HeroType> {};
struct RareTypeEnumConverter : EnumKeyConverter<Rare> {};
struct SkillEnumConverter : EnumKeyConverter<Lockstep::SkillType> {};
struct SkillInfoTypeEnumConverter : EnumKeyConverter<SkillInfoType> {};

}  // namespace Game
