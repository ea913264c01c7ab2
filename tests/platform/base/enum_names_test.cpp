/*
 * Checks the enum name lookup on three enums: one described through Boost, with a repeated value,
 * and two made by the list macro. Lookups work on the declared names, and a value without one is
 * printed as its number.
 */
#include "platform/base/enum_names.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace Base {
namespace {

// RED and ENEMY share the value 2, and the int8_t base sets the range that numeric text has to
// fit.
enum class Team : int8_t { NONE = 0, BLUE = 1, RED = 2, ENEMY = 2 };
BOOST_DESCRIBE_ENUM(Team, NONE, BLUE, RED, ENEMY)

// Long key lists start counting where told, like the text keys do.
#define TEST_KEYS(X, XAt) XAt(HOME_TITLE, 1500) X(HOME_PLAY) X(HOME_SHOP) XAt(GIFT_CODE, 1649) X(GIFT_TITLE)
BASE_LISTED_ENUM(TestKey, int32_t, TEST_KEYS)

// clang-format off
#define LONG_KEYS(X, XAt) \
    X(K00) X(K01) X(K02) X(K03) X(K04) X(K05) X(K06) X(K07) X(K08) X(K09) \
    X(K10) X(K11) X(K12) X(K13) X(K14) X(K15) X(K16) X(K17) X(K18) X(K19) \
    X(K20) X(K21) X(K22) X(K23) X(K24) X(K25) X(K26) X(K27) X(K28) X(K29) \
    X(K30) X(K31) X(K32) X(K33) X(K34) X(K35) X(K36) X(K37) X(K38) X(K39) \
    X(K40) X(K41) X(K42) X(K43) X(K44) X(K45) X(K46) X(K47) X(K48) X(K49) \
    X(K50) X(K51) X(K52) X(K53) X(K54) X(K55) X(K56) X(K57) X(K58) X(K59)
// clang-format on
BASE_LISTED_ENUM(LongKey, uint16_t, LONG_KEYS)

TEST(EnumNames, NamesAndValuesGoBothWays) {
    EXPECT_EQ(EnumToString(Team::BLUE), "BLUE");
    EXPECT_EQ(EnumToString(Team::ENEMY), "RED") << "the first name of a repeated value wins";
    EXPECT_EQ(EnumToString(static_cast<Team>(-7)), "-7");
    EXPECT_EQ(EnumFromName<Team>("ENEMY"), Team::RED);
    EXPECT_EQ(EnumFromName<Team>("blue"), std::nullopt);
    EXPECT_FALSE(EnumName(static_cast<Team>(9)).has_value());

    struct Case {
        std::string_view text;
        std::optional<Team> value;
    };
    // Text may be a name or a whole number: 100 fits int8_t and is taken though no name has it,
    // 300 is past 127, and 1x has a character left over.
    for (auto [text, value] : {Case{"RED", Team::RED}, Case{"1", Team::BLUE}, Case{"100", static_cast<Team>(100)},
                               Case{"300", std::nullopt}, Case{"", std::nullopt}, Case{"1x", std::nullopt}}) {
        EXPECT_EQ(EnumFromString<Team>(text), value) << text;
    }
}

TEST(EnumNames, ListedEnumCountsOnFromExplicitValues) {
    // The count runs on from 1500, so HOME_PLAY is 1501 and HOME_SHOP 1502; it restarts at 1649
    // for GIFT_CODE.
    EXPECT_EQ(static_cast<int>(TestKey::HOME_SHOP), 1502);
    EXPECT_EQ(static_cast<int>(TestKey::GIFT_TITLE), 1650);
    ASSERT_EQ(EnumEntries<TestKey>().size(), 5u);
    EXPECT_EQ(EnumEntries<TestKey>()[3].name, "GIFT_CODE");
    EXPECT_EQ(EnumToString(TestKey::HOME_PLAY), "HOME_PLAY");
    EXPECT_EQ(EnumFromName<TestKey>("GIFT_TITLE"), TestKey::GIFT_TITLE);
    // 1503 lies in the gap before 1649, so it has no name.
    EXPECT_EQ(EnumToString(static_cast<TestKey>(1503)), "1503");
}

TEST(EnumNames, ListedEnumGoesPastTheDescribeLimit) {
    ASSERT_EQ(EnumEntries<LongKey>().size(), 60u);
    EXPECT_EQ(EnumToString(LongKey::K59), "K59");
    // With no explicit value the list starts at 0, so a key's number is its place.
    EXPECT_EQ(EnumFromName<LongKey>("K53"), static_cast<LongKey>(53));
}

TEST(EnumNames, FmtPrintsNames) {
    EXPECT_EQ(fmt::format("{} {} {}", Team::RED, TestKey::HOME_SHOP, static_cast<Team>(5)), "RED HOME_SHOP 5");
}

}  // namespace
}  // namespace Base
