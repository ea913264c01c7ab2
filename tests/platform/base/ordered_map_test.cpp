/*
 * Checks that the map behaves like a hash map in its lookups but iterates in insertion order.
 * Overwriting a value keeps the key's place, while erasing and inserting again moves it to the
 * end. Copies and moves must each own their order and their lookup, so the tests change one map
 * and then look at the other.
 */
#include "platform/base/ordered_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Base {
namespace {

// Gathers keys by iterating, so comparing the result checks order as well as content.
template <class K, class V>
std::vector<K> Keys(const OrderedMap<K, V>& map) {
    std::vector<K> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

TEST(OrderedMap, IteratesInInsertionOrderThroughAssignAndErase) {
    OrderedMap<std::string, int> teams;
    teams["red"] = 1;
    teams.insert_or_assign("blue", 2);
    teams.try_emplace("green", 3);
    EXPECT_FALSE(teams.try_emplace("red", 99).second);
    teams.insert_or_assign("red", 10);  // keeps its place
    EXPECT_EQ(Keys(teams), (std::vector<std::string>{"red", "blue", "green"}));
    EXPECT_EQ(teams.at("red"), 10);

    EXPECT_EQ(teams.erase("blue"), 1u);
    EXPECT_EQ(teams.erase("blue"), 0u);
    teams["blue"] = 4;  // back at the end
    EXPECT_EQ(Keys(teams), (std::vector<std::string>{"red", "green", "blue"}));
    EXPECT_EQ(teams.size(), 3u);

    // The key type is std::string, but lookups also accept a string_view or a literal.
    std::string_view key = "green";
    EXPECT_TRUE(teams.contains(key));
    EXPECT_EQ(teams.find(key)->second, 3);
    EXPECT_EQ(teams.find("purple"), teams.end());
    EXPECT_THROW(teams.at("purple"), std::out_of_range);
}

TEST(OrderedMap, CopiesAreIndependent) {
    OrderedMap<int, std::string> original{{5, "five"}, {1, "one"}, {3, "three"}};
    OrderedMap<int, std::string> copy = original;
    // If the copy's lookup still pointed into the original's storage, this write would show up in
    // original.at(1).
    copy.find(1)->second = "uno";
    copy.erase(5);
    copy[7] = "seven";
    EXPECT_EQ(original.at(1), "one");
    EXPECT_EQ(Keys(original), (std::vector<int>{5, 1, 3}));
    EXPECT_EQ(Keys(copy), (std::vector<int>{1, 3, 7}));

    OrderedMap<int, std::string> moved = std::move(copy);
    EXPECT_EQ(moved.at(7), "seven");
    moved.erase(moved.find(1));
    EXPECT_EQ(Keys(moved), (std::vector<int>{3, 7}));
    original = moved;
    EXPECT_TRUE(original == moved);
    EXPECT_EQ(original.find(3)->second, "three");
}

}  // namespace
}  // namespace Base
