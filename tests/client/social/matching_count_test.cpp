#include "client/social/matchmaking/matching_count.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

Protocol::MatchUpdatedPush Named(int players) {
    Protocol::MatchUpdatedPush update;
    for (int i = 0; i < players; ++i) update.participants.push_back({"p" + std::to_string(i)});
    return update;
}

// Only a lone searcher's count grows by itself; a party's follows the backend, and a room the backend fills
// shows full even before the match is found.
TEST(MatchingCount, GrowsOnlyForALoneSearcherAndShowsTheRealPlayersOtherwise) {
    struct Case {
        int32_t places, party, named;
        int32_t afterWait;
    };
    for (auto [places, party, named, afterWait] : {Case{6, 1, 0, 5}, Case{12, 1, 3, 11}, Case{6, 3, 0, 3},
                                                   Case{6, 2, 4, 4}, Case{8, 1, 8, 8}, Case{6, 3, 9, 6}}) {
        MatchingCount count([](double, double hi) { return hi; });
        count.Start(places, party);
        EXPECT_EQ(count.Shown(), party);
        if (named > 0) count.OnUpdated(Named(named));
        for (int s = 0; s < 120; ++s) count.Tick(1.0);
        EXPECT_EQ(count.Shown(), afterWait) << places << " places, a party of " << party << ", " << named << " named";
        count.OnFound();
        EXPECT_EQ(count.Shown(), places);
    }
}

TEST(MatchingCount, AddsOnePlayerEachDrawnWait) {
    MatchingCount count([](double lo, double hi) { return (lo + hi) / 2; });
    count.Start(6, 1);
    count.Tick(3.4);
    EXPECT_EQ(count.Shown(), 1) << "3.5 s are drawn";
    count.Tick(0.2);
    EXPECT_EQ(count.Shown(), 2);
    count.Tick(3.4);
    EXPECT_EQ(count.Shown(), 2);
}

}  // namespace
}  // namespace Game
