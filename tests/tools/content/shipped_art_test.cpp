#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include "platform/base/enum_names.h"
#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/enums/match_enums.h"

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A hero's file is its type's name without the roster suffix: VAN_GUARD_0c is van_guard.
std::string HeroFile(int heroType) {
    const std::string name = Base::EnumToString(static_cast<Lockstep::HeroType>(heroType));
    return Lower(name.substr(0, name.rfind('_')));
}

// The game shows a model for every hero a player can pick and an icon for every skill and fury; a hero or a
// skill added to the tables without its art fails here, naming the file it lacks.
TEST(ShippedArt, EveryActiveHeroHasAModelAndEverySkillAndFuryAnIcon) {
    const fs::path content = FRACAS_CONTENT_SOURCE;
    std::set<std::string> heroes;
    for (const YAML::Node& hero : YAML::LoadFile((content / "tables/heroes.yaml").string())["listHeroItemConfigs"]) {
        if (hero["IsActive"].as<bool>()) heroes.insert(HeroFile(hero["heroType"].as<int>()));
    }
    ASSERT_GE(heroes.size(), 16u);
    for (const std::string& hero : heroes) {
        const fs::path yaml = content / "models/heroes" / (hero + ".yaml"),
                       glb = content / "models/heroes" / (hero + ".glb");
        EXPECT_TRUE(fs::exists(yaml) || fs::exists(glb)) << "no model for the active hero: " << yaml;
    }

    std::set<std::string> skills;
    for (const YAML::Node& skill : YAML::LoadFile((content / "tables/skill_stats.yaml").string())["listSkills"]) {
        skills.insert(Lower(Base::EnumToString(static_cast<Lockstep::SkillType>(skill["skillType"].as<int>()))));
    }
    for (const YAML::Node& hero : YAML::LoadFile((content / "sim/heroes.yaml").string())) {
        skills.insert(Lower(hero["data"]["furyInfo"]["skillType"].as<std::string>()));
    }
    ASSERT_GE(skills.size(), 30u);
    for (const std::string& skill : skills) {
        const fs::path svg = content / "ui/icons/skills" / (skill + ".svg"),
                       png = content / "ui/icons/skills" / (skill + ".png");
        EXPECT_TRUE(fs::exists(svg) || fs::exists(png)) << "no icon for the skill: " << svg;
    }
}

}  // namespace
