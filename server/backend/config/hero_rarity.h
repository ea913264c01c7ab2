// Each hero's rarity (0 common, 1 epic, 2 legendary) as the hero list holds it, which prices the hero's upgrades.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>

namespace Server {

struct HeroRarity {
    std::map<int32_t, int32_t> byHero;  // by hero type

    // Reads heroes.json's listHeroItemConfigs; throws std::runtime_error naming the fault (a hero listed twice).
    static HeroRarity FromJson(std::string_view heroesJson);
};

}  // namespace Server
