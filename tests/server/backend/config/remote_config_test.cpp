#include "server/backend/config/remote_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>

#include "platform/base/file_io.h"
#include "platform/base/json_value.h"
#include "protocol/records.h"
#include "tests/server/backend/backend_support.h"

namespace Server {
namespace {

class RemoteConfigService : public ::testing::Test {
protected:
    // Asks the way a client at start-up does, not logged in.
    Protocol::RemoteConfigReply Ask(int64_t held) {
        auto client = backend.Connect();
        backend.Send(*client,
                     R"({"id": 3, "kind": "config", "attributes": {"version": )" + std::to_string(held) + "}}");
        auto messages = backend.Take(*client);
        EXPECT_EQ(messages.size(), 1u);
        return Protocol::ReadRecord<Protocol::RemoteConfigReply>(ScriptData(messages.at(0)));
    }
    void Change(const std::function<void(Transaction&)>& change) { backend.store->Run(change); }

    BackendHarness backend;
};

TEST_F(RemoteConfigService, AnswersBeforeLogInAndOnlyWhatChanged) {
    Protocol::RemoteConfigReply fresh = Ask(0);
    EXPECT_TRUE(fresh.unchanged) << "a server nobody configured has nothing to send";
    EXPECT_EQ(fresh.version, 0);

    Change([](Transaction& tx) {
        SetRemoteValue(tx, "pingAccept", "150");
        SetRemoteTable(tx, "profile_levels.json", R"({"levels": [{"level": 1, "expRequire": 100}]})");
    });
    Protocol::RemoteConfigReply changed = Ask(0);
    EXPECT_FALSE(changed.unchanged);
    EXPECT_EQ(changed.version, 2);
    ASSERT_EQ(changed.values.size(), 1u);
    EXPECT_EQ(changed.values[0].key, "pingAccept");
    EXPECT_EQ(changed.values[0].value, "150");
    ASSERT_EQ(changed.tables.size(), 1u);
    EXPECT_EQ(changed.tables[0].file, "profile_levels.json");

    Protocol::RemoteConfigReply same = Ask(changed.version);
    EXPECT_TRUE(same.unchanged);
    EXPECT_TRUE(same.values.empty() && same.tables.empty()) << "an unchanged answer is a short one";

    bool removed = false;
    Change([&](Transaction& tx) { removed = UnsetRemote(tx, "pingAccept"); });
    EXPECT_TRUE(removed);
    Protocol::RemoteConfigReply after = Ask(changed.version);
    EXPECT_FALSE(after.unchanged);
    EXPECT_EQ(after.version, 3);
    EXPECT_TRUE(after.values.empty()) << "the key went back to the game's default";
    EXPECT_EQ(after.tables.size(), 1u);
}

TEST_F(RemoteConfigService, RefusesWhatTheGameCouldNotRead) {
    // A skin table every client can read, served before the refused ones below.
    const std::string skins =
        R"({"arraySkinConfig": [{"heroType": 2, "arraySkinInfo": [{"skinId": 200}, {"skinId": 201, "skinRare": 2}]}], )"
        R"("arrayPriceByRare": [{"skinRare": 2, "price": 150}]})";
    Change([&](Transaction& tx) { SetRemoteTable(tx, "skins.json", skins); });
    EXPECT_THROW(Change([](Transaction& tx) { SetRemoteValue(tx, "pingAccept", "fast"); }), std::invalid_argument);
    EXPECT_THROW(Change([](Transaction& tx) { SetRemoteValue(tx, "noSuchKey", "1"); }), std::invalid_argument);
    EXPECT_THROW(Change([](Transaction& tx) { SetRemoteTable(tx, "shop.json", "{}"); }), std::invalid_argument)
        << "no table the server may replace";
    // The hero list names each hero once; the hero upgrade rows hold every hero's nine shares.
    for (const char* heroes : {"{}", R"({"listHeroItemConfigs": [{"heroType": 3}, {"heroType": 3}]})",
                               R"({"listHeroItemConfigs": [{"heroType": 40}]})"})
        EXPECT_THROW(Change([&](Transaction& tx) { SetRemoteTable(tx, "heroes.json", heroes); }), std::invalid_argument)
            << heroes;
    EXPECT_THROW(Change([](Transaction& tx) {
                     SetRemoteTable(tx, "hero_upgrades.json", R"({"listHero": [{"heroType": 0, "dmg": 0.1}]})");
                 }),
                 std::invalid_argument);
    // A match table is read as the match reads it: a row without its hero's health would stop every match.
    EXPECT_THROW(Change([](Transaction& tx) { SetRemoteTable(tx, "hero_stats.json", "{}"); }), std::invalid_argument);
    EXPECT_THROW(Change([](Transaction& tx) {
                     SetRemoteTable(tx, "hero_stats.json", R"({"heroStats": [{"heroType": 0, "armor": 300}]})");
                 }),
                 std::invalid_argument);
    // Each table the server reads at a request is read on upload as that request reads it: a table it could not
    // read would fail every log-in, price or payment that needs it.
    const std::pair<const char*, const char*> unreadable[] = {
        {"arenas.json", R"({"arenas": "many"})"},
        {"arenas.json", "{}"},
        {"profile_levels.json", R"({"levels": [1, 2]})"},
        {"profile_levels.json", R"({"levels": [{"level": 2, "expRequire": 100}]})"},
        {"hero_upgrade_costs.json", R"({"heroesUpgrade": [{"rare": 0, "upgradeByLevel": [{"level": "one"}]}]})"},
        {"skill_upgrade_costs.json", R"({"heroesUpgrade": 3})"},
        {"heroes.json", R"({"listHeroItemConfigs": [{"heroType": 3, "heroRare": "epic"}]})"},
        // The client reads the skin table at its start: one it could not read would stop every client.
        {"skins.json", R"({"arraySkinConfig": [{"heroType": 2, "arraySkinInfo": [{"skinId": 301}]}]})"},
        {"skins.json", R"({"arraySkinConfig": [{"heroType": 2, "arraySkinInfo": [{"skinId": "two"}]}]})"},
        {"skins.json",
         R"({"arraySkinConfig": [{"heroType": 2, "arraySkinInfo": [{"skinId": 201, "skinRare": "SHINY"}]}]})"},
        {"skins.json", R"({"arrayPriceByRare": {"skinRare": "EPIC"}})"},
    };
    for (const auto& upload : unreadable) {
        const auto& [file, content] = upload;
        try {
            Change([&upload](Transaction& tx) { SetRemoteTable(tx, upload.first, upload.second); });
            ADD_FAILURE() << file << " was taken: " << content;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << "the error names the table: " << e.what();
        }
    }
    bool removed = true;
    Change([&](Transaction& tx) { removed = UnsetRemote(tx, "countBattleByTier"); });
    EXPECT_FALSE(removed);
    EXPECT_TRUE(Ask(1).unchanged) << "nothing refused, and nothing not set, raised the version";
    const Protocol::RemoteConfigReply served = Ask(0);
    ASSERT_EQ(served.tables.size(), 1u);
    EXPECT_EQ(served.tables[0].file, "skins.json");
    EXPECT_EQ(served.tables[0].content, skins) << "the last good skin table is still served";
}

// The hero rows a match plays get a version of their own, which only their changes raise; every version given
// out stays readable for the matches still played by it, and giving the table back plays the built rows.
TEST_F(RemoteConfigService, MatchTablesKeepEveryVersionTheyWereGivenOutAt) {
    std::string heroes = R"({"heroStats": [)";
    for (int type = 0; type < 20; ++type)
        heroes += (type ? "," : "") + std::string(R"({"heroType": )") + std::to_string(type) +
                  R"(, "hp": 3100, "armor": 300, "moveSpeed": 3.2, "wpDmg": 420, "wpRange": 5.5, "criticalDmg": 1.5,
                     "radius": 0.4})";
    heroes += "]}";
    Change([&](Transaction& tx) {
        SetRemoteValue(tx, "pingAccept", "150");
        SetRemoteTable(tx, "hero_stats.json", heroes);
        SetRemoteValue(tx, "countBattleByTier", "3");
    });
    Protocol::RemoteConfigReply set = Ask(0);
    EXPECT_EQ(set.version, 3);
    EXPECT_EQ(set.tablesVersion, 2) << "the values set around the table leave its version";
    EXPECT_EQ(Ask(set.version).tablesVersion, 2) << "an unchanged answer names it too";

    Change([](Transaction& tx) { UnsetRemote(tx, "hero_stats.json"); });
    EXPECT_EQ(Ask(0).tablesVersion, 4);
    using Kept = std::optional<std::map<std::string, std::string>>;
    Kept two, four, five, older;
    Change([&](Transaction& tx) {
        // A version kept before the skill tables were served holds the hero table itself.
        tx.Execute("INSERT INTO server_settings (name, value) VALUES ('match_tables.1', ?)", {heroes});
        two = ReadMatchTables(tx, 2);
        four = ReadMatchTables(tx, 4);
        five = ReadMatchTables(tx, 5);
        older = ReadMatchTables(tx, 1);
    });
    const std::map<std::string, std::string> heroTable{{"hero_stats.json", heroes}};
    EXPECT_EQ(two, heroTable);
    EXPECT_EQ(four, Kept(std::map<std::string, std::string>{})) << "the built content's rows";
    EXPECT_FALSE(five) << "a version never given out";
    EXPECT_EQ(older, heroTable);
}

// A skill table is read with the other one, replaced or built, as a match reads the two; both become the match
// tables of the version they were set at.
TEST_F(RemoteConfigService, ASkillTableIsReadWithTheOtherOne) {
    const ShippedTable shipped = [](std::string_view file) {
        auto read = Base::ReadFile(std::filesystem::path(FRACAS_CONTENT_FILES) / "tables" / file);
        if (!read) throw std::runtime_error(read.Error().message);
        return std::move(read).Value();
    };
    Base::JsonValue stats = Base::ParseJson(shipped("skill_stats.json"));
    for (Base::JsonValue& row : stats.Find("listSkills")->AsArray())
        if (row.Find("skillType")->AsInt() == 2) row.Set("dmg", Base::JsonValue(int64_t{345}));
    const std::string changed = stats.ToText();
    EXPECT_THROW(Change([&](Transaction& tx) { SetRemoteTable(tx, "skill_stats.json", "{}", shipped); }),
                 std::invalid_argument);
    try {
        Change([&](Transaction& tx) { SetRemoteTable(tx, "skill_stats.json", changed); });
        ADD_FAILURE() << "a skill table was taken unread";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("built skill_upgrades.json, which this server has not"), std::string::npos)
            << e.what();
    }
    // The shield's row made a rolling planet's, which the built upgrade table has no row for.
    Base::JsonValue extra = stats;
    extra.Find("listSkills")->AsArray()[0].Set("skillType", Base::JsonValue(int64_t{18}));
    EXPECT_THROW(Change([&](Transaction& tx) { SetRemoteTable(tx, "skill_stats.json", extra.ToText(), shipped); }),
                 std::invalid_argument);
    EXPECT_TRUE(Ask(0).unchanged) << "nothing refused raised the version";

    Change([&](Transaction& tx) { SetRemoteTable(tx, "skill_stats.json", changed, shipped); });
    // The other one is read with the replaced one now, which the server holds without its built tables.
    Change([&](Transaction& tx) { SetRemoteTable(tx, "skill_upgrades.json", shipped("skill_upgrades.json")); });
    const Protocol::RemoteConfigReply reply = Ask(0);
    EXPECT_EQ(reply.version, 2);
    EXPECT_EQ(reply.tablesVersion, 2);
    EXPECT_EQ(reply.tables.size(), 2u);
    std::optional<std::map<std::string, std::string>> one, two;
    Change([&](Transaction& tx) {
        one = ReadMatchTables(tx, 1);
        two = ReadMatchTables(tx, 2);
    });
    EXPECT_EQ(one, (std::map<std::string, std::string>{{"skill_stats.json", changed}}));
    ASSERT_TRUE(two);
    EXPECT_EQ(two->size(), 2u);
    EXPECT_EQ(two->at("skill_upgrades.json"), shipped("skill_upgrades.json"));
}

TEST_F(RemoteConfigService, ABadAttributeIsAnErrorAndTheSessionGoesOn) {
    auto client = backend.Connect();
    backend.Send(*client, R"({"id": 4, "kind": "config", "attributes": {"version": "new"}})");
    auto messages = backend.Take(*client);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(ErrorName(messages[0]), "badAttributes");
    backend.Send(*client, R"({"id": 5, "kind": "config", "attributes": {}})");
    messages = backend.Take(*client);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(Protocol::ReadRecord<Protocol::RemoteConfigReply>(ScriptData(messages[0])).unchanged);
}

}  // namespace
}  // namespace Server
