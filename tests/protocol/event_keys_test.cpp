/*
 * Compares the protocol's two key tables with the client's copies, then checks how StandingOf
 * sorts keys into Listed, Refused and Unlisted. The lists behind it, SentKeys and RefusedKeys,
 * must not overlap, and SentKeys must stay sorted for binary search.
 */
#include "protocol/event_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "client/backend/gs_event.h"

namespace Protocol {
namespace {

// The client builds its requests from its own copy of the tables: the names and numbers must agree.
template <class Ours, class Theirs>
void ExpectSameTable() {
    auto ours = Base::EnumEntries<Ours>();
    auto theirs = Base::EnumEntries<Theirs>();
    // A fatal check, since the loop indexes both tables by the size of the first.
    ASSERT_EQ(ours.size(), theirs.size());
    // Entries are compared by position, so a different order fails even when the same names and
    // numbers are present.
    for (std::size_t i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(ours[i].name, theirs[i].name);
        EXPECT_EQ(static_cast<int32_t>(ours[i].value), static_cast<int32_t>(theirs[i].value)) << ours[i].name;
    }
}

TEST(EventKeys, TablesMatchTheClients) {
    ExpectSameTable<GsEventKey, Game::GsEventKey>();
    ExpectSameTable<GEventType, Game::GEventType>();
    EXPECT_EQ(Base::EnumEntries<GsEventKey>().size(), 83u);
    EXPECT_EQ(Base::EnumEntries<GEventType>().size(), 20u);
}

TEST(EventKeys, EveryTableKeyIsSentOrRefused) {
    // The two iterators come from separate calls, so RefusedKeys must hand out the same storage
    // each time.
    std::set<std::string_view> refused(RefusedKeys().begin(), RefusedKeys().end());
    EXPECT_EQ(refused.size(), 33u) << "31 keys no build sends and two cheats without a caller";
    for (const auto& entry : Base::EnumEntries<GsEventKey>()) {
        KeyStanding standing = StandingOf(entry.name);
        EXPECT_EQ(standing, refused.count(entry.name) ? KeyStanding::Refused : KeyStanding::Listed) << entry.name;
    }
    for (const auto& entry : Base::EnumEntries<GEventType>())
        EXPECT_NE(StandingOf(entry.name), KeyStanding::Unlisted) << entry.name;
    for (std::string_view key : refused) {
        EXPECT_TRUE(Base::EnumFromName<GsEventKey>(key) || Base::EnumFromName<GEventType>(key))
            << key << " is refused but in neither table";
        // This search means something only while SentKeys is sorted, which is checked further
        // down.
        EXPECT_FALSE(std::binary_search(SentKeys().begin(), SentKeys().end(), key)) << key;
    }
    EXPECT_EQ(StandingOf("BattleEndNew2"), KeyStanding::Listed);
    EXPECT_EQ(StandingOf("NoSuchKey"), KeyStanding::Unlisted);
    EXPECT_TRUE(std::is_sorted(SentKeys().begin(), SentKeys().end()));
    // In a sorted list equal keys stand side by side, so finding no equal neighbours proves there
    // are no duplicates.
    EXPECT_EQ(std::adjacent_find(SentKeys().begin(), SentKeys().end()), SentKeys().end());
}

}  // namespace
}  // namespace Protocol
