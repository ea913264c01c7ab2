// The records of the content files as they are stored: what the content build reads from YAML and the game
// reads back from the built JSON.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/data/config/tables/game_data_config.h"
#include "platform/base/fields.h"

namespace Game {

// The first row of a hero or skill type in a table's list, or none.
template <class Row>
const Row* FirstOf(const std::vector<Row>& rows, int32_t type) {
    for (const Row& row : rows) {
        if constexpr (requires { row.heroType; }) {
            if (row.heroType == type) return &row;
        } else {
            if (row.skillType == type) return &row;
        }
    }
    return nullptr;
}

struct HeroListFile {
    std::vector<Engine::ThemeColor> colorRateOfImage;
    std::vector<HeroItemConfig> listHeroItemConfigs;
    std::vector<int32_t> listPublishHero;
};
BOOST_DESCRIBE_STRUCT(HeroListFile, (), (colorRateOfImage, listHeroItemConfigs, listPublishHero))

struct HeroStatFile {
    std::vector<HeroStatEntity> heroStats;

    // The hero's first row; none when it has none.
    const HeroStatEntity* GetHeroStatEntity(int32_t heroType) const { return FirstOf(heroStats, heroType); }
};
BOOST_DESCRIBE_STRUCT(HeroStatFile, (), (heroStats))

struct HeroUpgradeFile {
    std::vector<HeroUpLvEntity> listHero;

    const HeroUpLvEntity* GetHeroUpLvEntity(int32_t heroType) const { return FirstOf(listHero, heroType); }
};
BOOST_DESCRIBE_STRUCT(HeroUpgradeFile, (), (listHero))

struct SkillStatFile {
    std::vector<SkillStatEntity> listSkills;
    std::vector<SkillStatEntity> listSkillFurys;

    // The skill's first row among the selectable skills, else among the furies; none when it has none.
    const SkillStatEntity* GetSkillData(int32_t skillType) const {
        const SkillStatEntity* row = FirstOf(listSkills, skillType);
        return row ? row : FirstOf(listSkillFurys, skillType);
    }
};
BOOST_DESCRIBE_STRUCT(SkillStatFile, (), (listSkills, listSkillFurys))

struct SkillUpgradeFile {
    std::vector<SkillUpgradeEntity> listSkills;
    std::vector<SkillUpgradeEntity> listSkillFurys;

    const SkillUpgradeEntity* GetSkillUpgrade(int32_t skillType) const {
        const SkillUpgradeEntity* row = FirstOf(listSkills, skillType);
        return row ? row : FirstOf(listSkillFurys, skillType);
    }
};
BOOST_DESCRIBE_STRUCT(SkillUpgradeFile, (), (listSkills, listSkillFurys))

using Rules::SkinFile;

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
