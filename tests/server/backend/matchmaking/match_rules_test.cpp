#include "server/backend/matchmaking/match_rules.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace Server {
namespace {

// Names the game would write alike ('_' as '-') differ in a match; names that differ already stay as they are.
TEST(MatchRules, NamesOfAMatchDifferOnceWrittenIntoItsKeys) {
    EXPECT_EQ(MatchNames({"a_b", "a-b", "a_b", "Corin"}), (std::vector<std::string>{"a_b", "a-b 2", "a_b 3", "Corin"}));
    EXPECT_EQ(MatchNames({"x", "x 2", "x"}), (std::vector<std::string>{"x", "x 2", "x 3"}));
    EXPECT_EQ(MatchNames({"Ayla", "Brann"}), (std::vector<std::string>{"Ayla", "Brann"}));
}

TEST(MatchRules, TheGamesArrangementMustKeepEveryTeamWithinItsSize) {
    struct Case {
        int32_t mode;
        std::vector<int32_t> sizes;
        bool fits;
    };
    const Case cases[] = {
        {0, {3, 3}, true},
        {0, {2, 2, 1, 1}, true},
        {0, {3, 1, 1, 1}, true},
        {0, {2, 2, 2}, false},  // the game puts 4 against 2
        {0, {3, 2, 1}, true},
        {0, {1, 1, 1, 1, 1, 1, 1}, false},
        {0, {4}, false},
        {2, {2, 2, 2, 2, 2, 2}, true},
        {2, {2, 1, 1, 2, 1, 1, 2, 2}, true},
        {2, {2, 1, 1, 2, 1, 1, 2, 2, 2}, false},
        {2, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, false},
        {1, {2}, false},
        {5, {1, 1, 1, 1, 1, 1, 1, 1}, true},
        {3, {3, 3}, true},
    };
    for (const Case& c : cases) {
        std::string text;
        for (int32_t s : c.sizes) text += std::to_string(s) + " ";
        EXPECT_EQ(ArrangementFits(c.sizes, PlacesOf(c.mode)), c.fits) << "mode " << c.mode << ": " << text;
    }
}

std::vector<QueueTicket> Tickets(const std::vector<std::pair<int32_t, int32_t>>& sizeAndTrophies, int64_t at = 0) {
    std::vector<QueueTicket> out;
    for (std::size_t i = 0; i < sizeAndTrophies.size(); ++i)
        out.push_back({"p" + std::to_string(i), sizeAndTrophies[i].first, sizeAndTrophies[i].second,
                       at + static_cast<int64_t>(i)});
    return out;
}

TEST(MatchRules, AFullMatchIsMadeAtOnceAndAPartialOneOnlyAfterTheWait) {
    const ModePlaces star = PlacesOf(0);
    auto full = FormMatches(Tickets({{3, 500}, {1, 520}, {2, 480}}), star, 100);
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0], (std::vector<std::size_t>{0, 1, 2}));

    const auto few = Tickets({{2, 500}, {2, 500}, {2, 500}});
    std::vector<std::vector<std::size_t>> waiting;
    EXPECT_TRUE(FormMatches(few, star, 9000, {}, &waiting).empty());
    // Waiting, each party is shown those its match would hold so far: the first two together, the third alone.
    EXPECT_EQ(waiting, (std::vector<std::vector<std::size_t>>{{0, 1}, {1, 0}, {2}}));
    auto late = FormMatches(few, star, 10000, {}, &waiting);
    EXPECT_EQ(waiting, (std::vector<std::vector<std::size_t>>{{}, {}, {2}})) << "the matched wait no more";
    // Three parties of two never meet: two of them now, the third alone once it has waited as long.
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late[0], (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(FormMatches(few, star, 10002).size(), 2u);
}

TEST(MatchRules, TheTrophyWindowWidensWithWaiting) {
    const ModePlaces king = PlacesOf(5);
    auto far = Tickets({{1, 1000}, {1, 1300}, {1, 1000}, {1, 1000}, {1, 1000}, {1, 1000}, {1, 1000}, {1, 1000}});
    // 300 apart: not at once (window 100), but after five seconds (100 + 5 x 40).
    auto now = FormMatches(far, king, 50);
    EXPECT_TRUE(now.empty()) << "seven within the window, one place short";
    auto later = FormMatches(far, king, 5007);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].size(), 8u);
}

TEST(MatchRules, ManyQueuedPartiesArePlacedOnceAndNoMatchPassesItsPlaces) {
    std::mt19937 random(7);
    for (int32_t mode : {0, 1, 2, 3, 5}) {
        const ModePlaces places = PlacesOf(mode);
        std::vector<QueueTicket> tickets;
        for (int i = 0; i < 300; ++i) {
            const int32_t size = 1 + static_cast<int32_t>(random() % places.TeamSize);
            tickets.push_back({"p" + std::to_string(i), size, static_cast<int32_t>(random() % 3000), i * 37});
        }
        const auto matches = FormMatches(tickets, places, 300 * 37 + 10000);
        std::set<std::size_t> placed;
        for (const auto& m : matches) {
            std::vector<int32_t> sizes;
            for (std::size_t i : m) {
                EXPECT_TRUE(placed.insert(i).second) << "ticket " << i << " placed twice";
                sizes.push_back(tickets[i].Size);
            }
            EXPECT_TRUE(ArrangementFits(sizes, places)) << "mode " << mode;
        }
        // Everyone has waited past the bot wait: nobody is left behind.
        EXPECT_EQ(placed.size(), tickets.size()) << "mode " << mode;
    }
}

}  // namespace
}  // namespace Server
