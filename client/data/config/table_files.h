// The records of the content files as they are stored: what the content build reads from YAML and the game
// reads back from the built JSON.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/data/config/game_data_config.h"
#include "platform/base/fields.h"

namespace Game {

struct HeroListFile {
    std::vector<Engine::ThemeColor> colorRateOfImage;
    std::vector<HeroItemConfig> listHeroItemConfigs;
    std::vector<int32_t> listPublishHero;
};
BOOST_DESCRIBE_STRUCT(HeroListFile, (), (colorRateOfImage, listHeroItemConfigs, listPublishHero))

struct HeroStatFile {
    std::vector<HeroStatEntity> heroStats;
};
BOOST_DESCRIBE_STRUCT(HeroStatFile, (), (heroStats))

struct HeroUpgradeFile {
    std::vector<HeroUpLvEntity> listHero;
};
BOOST_DESCRIBE_STRUCT(HeroUpgradeFile, (), (listHero))

struct SkillStatFile {
    std::vector<SkillStatEntity> listSkills;
    std::vector<SkillStatEntity> listSkillFurys;
};
BOOST_DESCRIBE_STRUCT(SkillStatFile, (), (listSkills, listSkillFurys))

struct SkillUpgradeFile {
    std::vector<SkillUpgradeEntity> listSkills;
    std::vector<SkillUpgradeEntity> listSkillFurys;
};
BOOST_DESCRIBE_STRUCT(SkillUpgradeFile, (), (listSkills, listSkillFurys))

struct SkinFile {
    std::vector<SkinItemConfig> arraySkinConfig;
    std::vector<SkinSelected> arraySkinSelected;
    std::vector<SkinPriceConfig> arrayPriceByRare;
};
BOOST_DESCRIBE_STRUCT(SkinFile, (), (arraySkinConfig, arraySkinSelected, arrayPriceByRare))

struct GameModeFile {
    std::vector<GameModeConfig> gameModeConfigs;
};
BOOST_DESCRIBE_STRUCT(GameModeFile, (), (gameModeConfigs))

// One language's texts: the seven key tables, key to text.
struct TextFile {
    std::map<std::string, std::string> ELOru, ELConfig, ELInfoitem, ELZel, ELRud, ELTrask, ELSorl;
};
BOOST_DESCRIBE_STRUCT(TextFile, (), (ELOru, ELConfig, ELInfoitem, ELZel, ELRud, ELTrask, ELSorl))

// A key's text in whichever table holds it.
inline std::optional<std::string> FindText(const TextFile& texts, std::string_view key) {
    std::optional<std::string> found;
    Base::ForEachField(texts, [&](std::string_view, const auto& table) {
        if (found) return;
        if (auto it = table.find(std::string(key)); it != table.end()) found = it->second;
    });
    return found;
}

}  // namespace Game
