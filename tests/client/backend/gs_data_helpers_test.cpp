/*
 * Checks the two converters between described structs and JSON values. GSDataHelpers reads flat
 * fields, lists and lists of records but skips a nested record, and its writer adds a type name to
 * the records it writes. BackendSerializer writes no type names, reads nested records back, and
 * can turn a list into an object keyed by id. Both learn a struct's fields from its
 * BOOST_DESCRIBE_STRUCT line, so a field missing there takes no part.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "client/backend/gs_data_helpers.h"
#include "client/data/player/account/player_info.h"

namespace Game {
namespace {

struct MatchStats {
    int32_t kills = 0;
};
BOOST_DESCRIBE_STRUCT(MatchStats, (), (kills))

struct Entry {
    int32_t id = 0;
    std::string name;
};
BOOST_DESCRIBE_STRUCT(Entry, (), (id, name))

enum class Tier : int32_t { LOW, HIGH };

// Holds one field of each kind the converters tell apart. The array and the list of strings sit
// side by side so that their results can be compared.
struct Profile {
    int32_t level = 0;
    std::string name;
    bool online = false;
    float ratio = 0.0f;
    std::vector<std::string> tags;
    std::array<std::string, 2> pair;
    std::vector<int32_t> heroes;
    MatchStats stats;
    std::vector<Entry> entries;
    Tier tier = Tier::LOW;
};
// The order matters: a read that stops at "name" leaves "online" and what follows it unread, which
// a test below relies on.
BOOST_DESCRIBE_STRUCT(Profile, (), (level, name, online, ratio, tags, pair, heroes, stats, entries, tier))

TEST(GSDataHelpers, FlatFieldsAndListsOfRecordsAreReadANestedRecordIsNot) {
    // "extra" matches no field and is passed over, and the second entry lacks a name without being
    // dropped.
    const auto profile = GSDataHelpers::GSDataToObject<Profile>(Base::ParseJson(R"({
        "level": 12, "name": "Ash", "online": true, "ratio": 0.5, "tags": ["a", "b"], "pair": ["a", "b"],
        "heroes": [3, 4], "stats": {"kills": 9}, "entries": [{"id": 1, "name": "x"}, {"id": 2}], "extra": 1})"));
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->level, 12);
    EXPECT_EQ(profile->name, "Ash");
    EXPECT_TRUE(profile->online);
    EXPECT_FLOAT_EQ(profile->ratio, 0.5f);
    EXPECT_EQ(profile->tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(std::vector<std::string>(profile->pair.begin(), profile->pair.end()), profile->tags)
        << "an array and a list read the same strings";
    EXPECT_EQ(profile->heroes, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(profile->stats.kills, 0) << "a nested record takes a call of its own";
    ASSERT_EQ(profile->entries.size(), 2u);
    EXPECT_EQ(profile->entries[1].id, 2);
}

TEST(GSDataHelpers, AnotherPlayersProfileLeavesItsMatchStatisticsToASecondRead) {
    const Base::JsonValue data = Base::ParseJson(R"({
        "id": "p-12", "playerName": "Rin", "level": 31, "arena": 6, "emotes": [11, 12], "skinCoin": 0.25,
        "clanName": "North", "isOnline": true, "strDevision": "II", "isBot": true,
        "playerMatch": {"battle": 80, "win": 41}, "regions": [{"region": 2, "ping": 64}]})");
    const auto player = GSDataHelpers::GSDataToObject<OtherPlayer>(data);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->id, "p-12");
    EXPECT_EQ(player->playerName, "Rin");
    EXPECT_EQ(player->level, 31);
    EXPECT_EQ(player->emotes, (std::vector<int32_t>{11, 12}));
    EXPECT_FLOAT_EQ(player->skinCoin, 0.25f);
    EXPECT_TRUE(player->isOnline);
    EXPECT_EQ(player->strDevision, "II");
    EXPECT_TRUE(player->IsBot()) << "the other player's own fields follow the base's";
    EXPECT_EQ(player->playerMatch.battle, 0) << "the nested statistics are not read";
    ASSERT_EQ(player->regions.size(), 1u);
    EXPECT_EQ(player->regions[0].ping, 64);
    // The caller picks the nested object out and reads it as a record of its own. Find gives a
    // pointer, which may be followed here because the text above contains the member.
    const auto stats = GSDataHelpers::GSDataToObject<PlayerMatchInfo>(*data.Find("playerMatch"));
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->win, 41);
}

TEST(GSDataHelpers, AMemberOfTheWrongKindEndsTheReadThere) {
    const auto profile =
        GSDataHelpers::GSDataToObject<Profile>(Base::ParseJson(R"({"level": 3, "name": 5, "online": true})"));
    // The read still returns an object, filled up to the mismatch: "level" came before it and is
    // kept.
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->level, 3);
    EXPECT_TRUE(profile->name.empty());
    EXPECT_FALSE(profile->online) << "the fields after it keep their defaults";
    // A record can only be read from an object, so an array gives nothing.
    EXPECT_FALSE(GSDataHelpers::GSDataToObject<Profile>(Base::ParseJson("[1]")));
    // Read from text, a field of the wrong kind gives no object at all. The text form also fills
    // the nested record in the same call, as the next line shows.
    EXPECT_FALSE(GSDataHelpers::GSDataToObjectFromText<Profile>("{\"level\": \"x\"}"));
    EXPECT_EQ(GSDataHelpers::GSDataToObjectFromText<Profile>(R"({"stats": {"kills": 2}})")->stats.kills, 2);
}

TEST(GSDataHelpers, TheWriterNamesTypesNestsRecordsAndKeepsFloatsAsWritten) {
    Profile profile;
    profile.ratio = 0.1f;
    profile.stats.kills = 4;
    profile.entries = {{7, "x"}};
    const Base::JsonValue data = GSDataHelpers::ObjectToGSData(profile);
    // Widening 0.1f to double gives about 0.100000001, which does not equal 0.1. The writer must
    // therefore go through the float's short decimal form.
    EXPECT_EQ(data.Find("ratio")->AsDouble(), 0.1);
    EXPECT_EQ(data.Find("stats")->Find("kills")->AsInt(), 4);
    EXPECT_TRUE(data.Find("stats")->Find("type"));
    EXPECT_EQ(data.Find("entries")->AsArray()[0].Find("id")->AsInt(), 7);
    EXPECT_EQ(data.Find("tier"), nullptr) << "enumerations are not written";
    const std::string& type = data.Find("type")->AsString();
    // Only the ends are compared, because the unnamed namespace between them is spelled
    // differently from one compiler to another.
    EXPECT_TRUE(type.starts_with("Game::") && type.ends_with("::Profile")) << type;
    EXPECT_EQ(GSDataHelpers::SizeOfGSData(Base::JsonValue::MakeObject()), 4u);
    // The list is expected under the member "array" of an object, not as a bare array.
    EXPECT_EQ(GSDataHelpers::JsonToArrayWithStruct<Entry>(R"({"array": [{"id": 5}]})")[0].id, 5);
}

TEST(BackendSerializer, WritesNoTypeKeysListsByIdAndReadsItsOwnForm) {
    Profile profile;
    profile.tier = Tier::HIGH;
    profile.stats.kills = 3;
    // Two entries share id 1, which matters only for the keyed form below.
    profile.entries = {{1, "first"}, {2, "b"}, {1, "later"}};
    const Base::JsonValue plain = BackendSerializer::ObjectToGSData(profile);
    EXPECT_EQ(plain.Find("type"), nullptr);
    // An enumeration goes out as its number, here HIGH as 1.
    EXPECT_EQ(plain.Find("tier")->AsInt(), 1);
    const Profile back = BackendSerializer::GSDataToObject<Profile>(plain);
    EXPECT_EQ(back.stats.kills, 3);
    // The plain form keeps the list as it is, so the repeated id survives the round trip.
    EXPECT_EQ(back.entries.size(), 3u);

    const Base::JsonValue keyed = BackendSerializer::ObjectToGSData(profile, true);
    // With ids as keys a later entry overwrites an earlier one: three entries become the two keys
    // "1" and "2", and "1" holds "later".
    EXPECT_EQ(keyed.Find("entries")->Find("1")->Find("name")->AsString(), "later");
    EXPECT_EQ(keyed.Find("entries")->AsObject().size(), 2u);
}

}  // namespace
}  // namespace Game
