/*
 * Turns the heroes table's JSON text into a map from hero type to rarity, reading it through
 * private row structs that hold just the fields needed.
 */
#include "server/backend/config/hero_rarity.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/json_mapping.h"

namespace Server {

namespace {

// The heroes table's rows, of which the server reads the rarity.
struct HeroEntry {
    int32_t heroType = 0;
    int32_t heroRare = 0;
};
BOOST_DESCRIBE_STRUCT(HeroEntry, (), (heroType, heroRare))

struct HeroesFile {
    std::vector<HeroEntry> listHeroItemConfigs;
};
BOOST_DESCRIBE_STRUCT(HeroesFile, (), (listHeroItemConfigs))

}  // namespace

HeroRarity HeroRarity::FromJson(std::string_view heroesJson) {
    HeroRarity rarity;
    for (const HeroEntry& hero : Base::ReadJson<HeroesFile>(heroesJson).listHeroItemConfigs) {
        // emplace keeps the first entry and reports false for a type already present, so a
        // repeated hero throws even when both rows agree.
        if (!rarity.byHero.emplace(hero.heroType, hero.heroRare).second)
            throw std::runtime_error("hero " + std::to_string(hero.heroType) + " is listed twice");
    }
    return rarity;
}

}  // namespace Server
