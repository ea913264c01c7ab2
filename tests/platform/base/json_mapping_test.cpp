/*
 * Checks how described records are turned into JSON and back, and the JSON text layer beneath.
 * Profile carries many kinds of field, and several tests read a short text into it, which leaves
 * the other fields at their declared defaults. A value that does not fit throws a JsonError that
 * names its place. Exact output text is compared, so key order and number format are part of what
 * is tested.
 */
#include "platform/base/json_mapping.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Base {
namespace {

enum class Rarity : uint8_t { COMMON, EPIC, LEGENDARY };
BOOST_DESCRIBE_ENUM(Rarity, COMMON, EPIC, LEGENDARY)

struct Skill {
    int32_t level = 1;
    Rarity rarity = Rarity::COMMON;
};
BOOST_DESCRIBE_STRUCT(Skill, (), (level, rarity))

struct Profile {
    std::string name = "guest";
    bool vip = false;
    int8_t tiny = 0;
    uint16_t small = 0;
    int64_t big = 0;
    uint64_t huge = 0;
    float speed = 1.5f;
    double ratio = 0.25;
    Skill main;
    std::vector<Skill> skills;
    // Without a value it is written as null, so no list and an empty list stay distinct.
    std::optional<std::vector<int>> friends;
    std::map<std::string, int> coins;
    // Keeps the order of insertion, not of keys, and its integer keys are written as strings.
    OrderedMap<int, std::string> titles;
    // Written as three separate keys, slot0 to slot2, not as a list.
    NumberedArray<int, 3> slot{};
};
BOOST_DESCRIBE_STRUCT(Profile, (),
                      (name, vip, tiny, small, big, huge, speed, ratio, main, skills, friends, coins, titles, slot))

TEST(JsonMapping, WritesFieldsInDeclaredOrderAndReadsThemBack) {
    Profile p;
    p.name = "Mi\"a\n";
    p.vip = true;
    // These integers sit at the ends of their types' ranges, where a detour through a narrower
    // type or a double could change them.
    p.tiny = -128;
    p.small = 65535;
    p.big = INT64_MIN;
    p.huge = UINT64_MAX;
    p.speed = 0.1f;
    p.ratio = 3.0;
    p.main = {7, Rarity::LEGENDARY};
    p.skills = {{2, Rarity::EPIC}, {3, Rarity::COMMON}};
    p.friends = std::vector<int>{};
    p.coins = {{"gold", 5}};
    p.titles.insert_or_assign(9, "nine");
    p.titles.insert_or_assign(-1, "minus");
    p.slot = {{4, 5, 6}};

    std::string text = WriteJson(p);
    EXPECT_EQ(text, R"({"name":"Mi\"a\n","vip":true,"tiny":-128,"small":65535,"big":-9223372036854775808,)"
                    R"("huge":18446744073709551615,"speed":0.1,"ratio":3.0,"main":{"level":7,"rarity":2},)"
                    R"("skills":[{"level":2,"rarity":1},{"level":3,"rarity":0}],"friends":[],"coins":{"gold":5},)"
                    R"("titles":{"9":"nine","-1":"minus"},"slot0":4,"slot1":5,"slot2":6})");

    Profile back = ReadJson<Profile>(text);
    EXPECT_EQ(WriteJson(back), text);
    EXPECT_EQ(back.titles.begin()->first, 9) << "map order survives";
    EXPECT_EQ(back.speed, 0.1f);
}

TEST(JsonMapping, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    // slot1 reaches the middle element; slot7 is past the array's three and is dropped like an
    // unknown key.
    Profile p = ReadJson<Profile>(R"({"vip":true,"bogus":[1,{"x":2}],"main":{"rarity":1},"slot1":8,"slot7":1})");
    EXPECT_TRUE(p.vip);
    EXPECT_EQ(p.name, "guest");
    EXPECT_EQ(p.speed, 1.5f);
    EXPECT_EQ(p.main.level, 1) << "a nested record keeps the defaults of its missing keys";
    EXPECT_EQ(p.main.rarity, Rarity::EPIC);
    EXPECT_EQ(p.slot[0], 0);
    EXPECT_EQ(p.slot[1], 8);
    EXPECT_FALSE(p.friends.has_value());
}

struct Renamed {
    int32_t defeat = 0;
    int32_t win = 0;
    // The pair gives the field's key first and then the older key to fall back on.
    static constexpr FormerKey kFormerKeys[] = {{"defeat", "lose"}};
};
BOOST_DESCRIBE_STRUCT(Renamed, (), (defeat, win))

TEST(JsonMapping, AFormerKeyIsReadOnlyWhenTheFieldsOwnKeyIsMissing) {
    EXPECT_EQ(ReadJson<Renamed>(R"({"lose":3,"win":1})").defeat, 3);
    EXPECT_EQ(ReadJson<Renamed>(R"({"lose":3,"defeat":5})").defeat, 5);
    EXPECT_EQ(WriteJson(ReadJson<Renamed>(R"({"lose":3})")), R"({"defeat":3,"win":0})");
    try {
        ReadJson<Renamed>(R"({"lose":"x"})");
        ADD_FAILURE() << "a bad value under the former key is refused";
    } catch (const JsonError& e) {
        EXPECT_NE(std::string(e.what()).find("defeat"), std::string::npos) << e.what();
    }
}

TEST(JsonMapping, NullListDiffersFromEmptyList) {
    struct Case {
        const char* text;
        std::optional<std::vector<int>> friends;
        const char* written;
    };
    for (const auto& c :
         {Case{R"({"friends":null})", std::nullopt, "null"}, Case{R"({"friends":[]})", std::vector<int>{}, "[]"},
          Case{R"({"friends":[3,1]})", std::vector<int>{3, 1}, "[3,1]"}}) {
        Profile p = ReadJson<Profile>(c.text);
        EXPECT_EQ(p.friends, c.friends) << c.text;
        EXPECT_EQ(ToJson(p).Find("friends")->ToText(), c.written);
    }
    // Plain lists, strings and records take null as empty.
    Profile p = ReadJson<Profile>(R"({"skills":null,"name":null,"main":null,"coins":null})");
    // A missing name would have kept "guest"; a null one clears it.
    EXPECT_TRUE(p.skills.empty());
    EXPECT_EQ(p.name, "");
    EXPECT_EQ(p.main.level, 1);
}

TEST(JsonMapping, SharedRecordsTravelAsTheirRecordAndNullAsNone) {
    std::vector<std::shared_ptr<Skill>> skills{std::make_shared<Skill>(Skill{4, Rarity::EPIC}), nullptr};
    EXPECT_EQ(WriteJson(skills), R"([{"level":4,"rarity":1},null])");
    // A second owner, so the old record can still be looked at after the list has been read over.
    const std::shared_ptr<Skill> held = skills[0];
    ReadJson(R"([null,{"level":7}])", skills);
    EXPECT_EQ(skills[0], nullptr);
    ASSERT_NE(skills[1], nullptr);
    EXPECT_EQ(skills[1]->level, 7);
    EXPECT_EQ(held->level, 4) << "a record shared before the read is not written over";
}

TEST(JsonMapping, EnumerationsTravelAsNumbersAndReadNames) {
    EXPECT_EQ(ReadJson<Skill>(R"({"rarity":2})").rarity, Rarity::LEGENDARY);
    EXPECT_EQ(ReadJson<Skill>(R"({"rarity":"EPIC"})").rarity, Rarity::EPIC);
    // 77 has no name but fits uint8_t, so it is kept and written back as 77.
    EXPECT_EQ(ReadJson<Skill>(R"({"rarity":77})").rarity, static_cast<Rarity>(77)) << "values without names survive";
    EXPECT_EQ(WriteJson(Skill{3, static_cast<Rarity>(77)}), R"({"level":3,"rarity":77})");
}

TEST(JsonMapping, BadValuesNameTheirPlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The place is built from field names joined by dots and list indexes in brackets, so the
    // second skill's level is skills[1].level; an error in the outermost value has no prefix. 1e39
    // is a valid double but past the float limit of about 3.4e38.
    for (auto [text, message] : {
             Case{R"({"tiny":128})", "tiny: expected an integer from -128 to 127, got 128"},
             Case{R"({"small":-1})", "small: expected an integer from 0 to 65535, got -1"},
             Case{R"({"big":1.5})",
                  "big: expected an integer from -9223372036854775808 to 9223372036854775807, got 1.5"},
             Case{R"({"huge":"7"})", "huge: expected an integer from 0 to 18446744073709551615, got a string"},
             Case{R"({"vip":1})", "vip: expected a bool, got a number"},
             Case{R"({"speed":null})", "speed: expected a number, got null"},
             Case{R"({"speed":1e39})", "speed: the number 1e+39 is too large for a float"},
             Case{R"({"skills":[{},{"level":"x"}]})",
                  "skills[1].level: expected an integer from -2147483648 to 2147483647, got a string"},
             Case{R"({"main":{"rarity":"RARE"}})", "main.rarity: 'RARE' names no value of the enumeration"},
             Case{R"({"titles":{"one":"x"}})", "titles.one: the key 'one' is not an integer of the map's key type"},
             Case{R"({"main":[]})", "main: expected an object, got an array"},
             Case{R"([])", "expected an object, got an array"},
         }) {
        try {
            ReadJson<Profile>(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const JsonError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
    EXPECT_EQ(ReadJson<Profile>(R"({"big":-3.0})").big, -3) << "a whole number with a fraction part is an integer";
}

TEST(JsonMapping, BoolListsAndNestedContainers) {
    std::map<std::string, std::vector<std::optional<bool>>> flags{{"a", {true, std::nullopt, false}}};
    JsonValue j = ToJson(flags);
    EXPECT_EQ(j.ToText(), R"({"a":[true,null,false]})");
    EXPECT_EQ(FromJson<decltype(flags)>(j), flags);
    // A vector of bool hands out proxy objects instead of references to bool, so it gets its own
    // check.
    std::vector<bool> bits{true, false};
    EXPECT_EQ(ToJson(bits).ToText(), "[true,false]");
    EXPECT_EQ(FromJson<std::vector<bool>>(ParseJson("[false,true,true]")), (std::vector<bool>{false, true, true}));
}

TEST(JsonMapping, FixedArraysWantTheirLength) {
    JsonValue two = ParseJson("[1,2]");
    // Two elements fill the array; a list of three is refused rather than cut off.
    std::array<int, 2> cells{};
    FromJson(two, cells);
    EXPECT_EQ(cells[1], 2);
    EXPECT_THROW(FromJson(ParseJson("[1,2,3]"), cells), JsonError);
}

TEST(JsonText, ParseErrorsGiveLineAndColumn) {
    struct Case {
        const char* text;
        const char* where;
    };
    // Columns count from 1. In the first case two spaces, "b", the colon and a space fill columns
    // 1 to 7, so the bad word starts at 8. Where the text ends too soon the place is one past its
    // end: 6 for the five characters of "[1, 2".
    for (auto [text, where] :
         {Case{"{\n  \"a\": 1,\n  \"b\": tru\n}", "line 3, column 8"}, Case{"[1, 2", "line 1, column 6"},
          Case{"{} x", "line 1, column 4"}, Case{"", "line 1, column 1"}, Case{"[1,]", "line 1, column 4"}}) {
        try {
            ParseJson(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const JsonError& e) {
            // rfind from position 0 matches only at the start, so the message has to open with the
            // place.
            EXPECT_EQ(std::string(e.what()).rfind(where, 0), 0u) << e.what();
        }
    }
    EXPECT_EQ(ParseJson(" {\"a\":[1,-2,3.5,true,null,\"\\u00e9\"]} \n").ToText(), R"({"a":[1,-2,3.5,true,null,"é"]})");
}

TEST(JsonText, BrokenUtf8IsWrittenAsReplacementSoTheTextStaysReadable) {
    // 0xFF can start no character and becomes one U+FFFD; E2 82 is a three-byte character cut
    // short and becomes one as well, not two; C3 A9 is complete and stays.
    std::string name = "ab\xFF\xE2\x82 \xC3\xA9";
    std::string text = JsonValue(name).ToText();
    EXPECT_EQ(text, "\"ab\xEF\xBF\xBD\xEF\xBF\xBD \xC3\xA9\"");
    EXPECT_EQ(ParseJson(text).AsString(), "ab\xEF\xBF\xBD\xEF\xBF\xBD \xC3\xA9");
    EXPECT_THROW(ParseJson("\"\xFF\""), JsonError) << "reading refuses broken UTF-8";
}

TEST(JsonText, ANumberPastADoublesRangeIsRefusedAsItIsRead) {
    // The largest double is about 1.8e308, so 2e308 is refused while 1.7e308 is read.
    for (const char* text : {"1e999", "[-1e400]", R"({"a": {"b": 2e308}})"})
        EXPECT_THROW(ParseJson(text), JsonError) << text;
    EXPECT_EQ(ParseJson("1.7e308").AsDouble(), 1.7e308);
}

TEST(JsonText, KeepsKeyOrderAndLastOfRepeatedKeys) {
    // The repeated z keeps its first position but takes the last value.
    JsonValue v = ParseJson(R"({"z":1,"a":2,"z":3})");
    EXPECT_EQ(v.ToText(), R"({"z":3,"a":2})");
    v.Set("a", "x");
    // Set returns a reference to the stored value, so Push adds to the array inside v.
    v.Set("m", JsonValue::MakeArray()).Push(1);
    EXPECT_EQ(v.ToText(true), "{\n  \"z\": 3,\n  \"a\": \"x\",\n  \"m\": [\n    1\n  ]\n}");
}

// A pointer converts to bool by itself, so a constructor taking bool could otherwise turn it into
// true.
static_assert(!std::is_constructible_v<JsonValue, int*>, "a pointer is no JSON value");

TEST(JsonText, IntegersOfAnyWidthCompareByValue) {
    EXPECT_EQ(JsonValue(5u), JsonValue(int64_t{5}));
    EXPECT_EQ(JsonValue(uint8_t{200}).AsInt(), 200);
    // Too large for int64_t, so it is held as the unsigned kind.
    EXPECT_EQ(JsonValue(UINT64_MAX).GetKind(), JsonValue::Kind::UInt);
    EXPECT_EQ(ParseJson("18446744073709551615"), JsonValue(UINT64_MAX));
    EXPECT_THROW(JsonValue(-1).AsUInt(), JsonError);
}

TEST(JsonText, FloatsRoundTripThroughTheirShortText) {
    // Among these are the largest float, the smallest normal one and the smallest subnormal one.
    for (float f : {0.1f, 0.3f, 1.0f / 3, 123456.79f, 16777216.0f, 3.4028235e38f, 1.1754944e-38f, 1e-45f, -2.5f}) {
        std::string text = JsonValue(f).ToText();
        EXPECT_EQ(FromJson<float>(ParseJson(text)), f) << text;
        // Printed as a double, 0.1f would be 0.10000000149011612; the limit of 16 characters rules
        // such text out.
        EXPECT_LE(text.size(), 16u) << text;
    }
    EXPECT_EQ(WriteJson(0.1), "0.1");
}

TEST(JsonText, RefusesNumbersJsonCannotHold) {
    Profile p;
    // JSON has no form for NaN, so the write throws, and the error carries the field's name.
    p.ratio = std::numeric_limits<double>::quiet_NaN();
    try {
        WriteJson(p);
        ADD_FAILURE() << "wrote NaN";
    } catch (const JsonError& e) {
        EXPECT_STREQ(e.what(), "ratio: nan cannot be written as JSON");
    }
}

}  // namespace
}  // namespace Base
