#include "sim/match/match_assembly.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/frame_hooks.h"

namespace Lockstep {
namespace {

std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(FRACAS_SOURCE_DIR) + "/" + path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Bot data whose plan configuration names a goal list or a plan that is not
// there, or that lacks a brain logic team star finds by name, is refused when
// the match is put together, naming the map and the link.
TEST(MatchAssembly, RefusesBrokenBotDataAtLoad) {
    const std::string bundle = ReadSource("tests/tools/sim/small_roster.json");
    const std::string map = ReadSource("content/maps/team_star.txt");
    EXPECT_NO_THROW(MatchAssembly(InGameMode::TEAM_COLLECT_STAR, bundle, map, "small_roster.json"));

    struct Case {
        const char* from;
        const char* to;
        const char* named;
    };
    for (const Case& c : {Case{R"("PlanConfig": "plan-config")", R"("PlanConfig": "plan-gone")", "plan-gone"},
                          Case{R"("goals": "goals-roam")", R"("goals": "goals-gone")", "goals-gone"},
                          Case{R"("path": "bot_logic_gold")", R"("path": "bot_logic_old")", "bot_logic_gold"}}) {
        const std::string broken = Replaced(bundle, c.from, c.to);
        ASSERT_NE(broken, bundle) << c.from;
        try {
            MatchAssembly match(InGameMode::TEAM_COLLECT_STAR, broken, map, "small_roster.json");
            ADD_FAILURE() << "accepted bot data naming " << c.named;
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("mteamstar"), std::string::npos) << message;
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
        }
    }
}

// A configuration built elsewhere is played as it stands (its seed, map and links) and refused, naming the
// fault, when its game data is another mode's or missing, a link names no asset or its map has no file.
TEST(MatchAssembly, StartsFromAGivenConfigurationOrNamesItsFault) {
    const std::string bundle = ReadSource("tests/tools/sim/small_roster.json");
    const std::string map = ReadSource("content/maps/team_star.txt");
    MatchRoster roster;
    LoadRoster(bundle, "small_roster.json", roster);
    RuntimeConfig base = DefaultRuntimeConfig(InGameMode::TEAM_COLLECT_STAR, roster.assets);
    base.Seed = -7;
    MatchAssembly match(InGameMode::TEAM_COLLECT_STAR, base, bundle, map, "small_roster.json");
    EXPECT_EQ(match.Config().Seed, -7);
    EXPECT_EQ(match.Config().Map.Guid, "mteamstar");
    EXPECT_EQ(match.MapFile(), "team_star.txt");
    EXPECT_NE(match.Assets().FindByGuid<MapAsset>("mteamstar"), nullptr);
    EXPECT_EQ(match.Config().heroConfigs.size(), roster.heroes.size());

    struct Case {
        void (*spoil)(RuntimeConfig&);
        const char* named;
    };
    const Case cases[] = {
        {[](RuntimeConfig& c) { c.gameConfig.Guid = "mode-king"; }, "mode-king"},
        {[](RuntimeConfig& c) { c.gameConfig.Guid.clear(); }, "team-star data"},
        {[](RuntimeConfig& c) { c.heroConfigs.push_back({"hero-gone"}); }, "hero-gone"},
        {[](RuntimeConfig& c) { c.skillConfigs.push_back({"skill-gone"}); }, "skill-gone"},
        {[](RuntimeConfig& c) { c.Map.Guid = "mnowhere"; }, "mnowhere"},
        {[](RuntimeConfig& c) { c.Map.Guid.clear(); }, "no map"},
    };
    for (const Case& c : cases) {
        RuntimeConfig spoilt = base;
        c.spoil(spoilt);
        try {
            MatchAssembly refused(InGameMode::TEAM_COLLECT_STAR, spoilt, bundle, map, "small_roster.json");
            ADD_FAILURE() << "accepted a configuration with " << c.named;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

// A bot given a skill that has no data in the match's content is refused when
// the match starts, naming the bot, rather than met by it in a fight.
TEST(MatchAssembly, RefusesABotWhoseSkillHasNoData) {
    const std::string bundle = ReadSource("tests/tools/sim/small_roster.json");
    const std::string map = ReadSource("content/maps/team_star.txt");
    struct NoLog final : SimLog {
        void Error(std::string_view) override {}
    };
    for (SkillType skill : {SkillType::NONE, SkillType::SHIELD}) {
        MatchAssembly match(InGameMode::TEAM_COLLECT_STAR, bundle, map, "small_roster.json");
        RuntimePlayer bot;
        bot.PlayerName = "bot-1";
        bot.isBot = true;
        bot.heroType = HeroType::REDEMPTION_0a;
        bot.skillType1 = SkillType::NONE;
        bot.skillType2 = skill;
        match.Config().bots.push_back(bot);
        NoLog log;
        if (skill == SkillType::NONE) {
            EXPECT_NO_THROW(match.Start(log)) << "no skill is no data error";
            continue;
        }
        try {
            match.Start(log);
            ADD_FAILURE() << "a bot with a skill without data started";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("bot-1"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace Lockstep
