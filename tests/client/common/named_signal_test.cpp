/*
 * Drives a signal whose parameters are kept as a stack of layers. ClearParameters opens a layer,
 * AddParameter fills the top one, and Dispatch shows it to the listeners in the order they were
 * added and then drops it. The drop has to happen even when a listener throws or none is there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/common/named_signal.h"

namespace Game {
namespace {

TEST(NamedSignal, ListenersHearTheTopLayerInOrderAndADispatchDropsIt) {
    Signal signal("reward");
    std::vector<std::string> heard;
    const int32_t first = signal.AddListener([&](const ConcreteSignalParameters& p) {
        heard.push_back("first " + std::any_cast<std::string>(p.GetParameter("item")));
    });
    signal.AddListener([&](const ConcreteSignalParameters& p) {
        heard.push_back(p.HasParameter("count") ? "second counted" : "second");
    });

    signal.ClearParameters();
    signal.AddParameter("item", std::string("gem"));
    // Does not empty the first layer but opens a second over it, so the stack is {gem} below
    // {coin, 3}.
    signal.ClearParameters();
    signal.AddParameter("item", std::string("coin"));
    signal.AddParameter("count", 3);
    EXPECT_EQ(std::any_cast<int>(signal.GetParameter("count")), 3);
    signal.Dispatch();
    EXPECT_EQ(heard, (std::vector<std::string>{"first coin", "second counted"}));
    ASSERT_TRUE(signal.HasParameters()) << "the layer below is still there";
    EXPECT_FALSE(signal.HasParameter("count"));

    heard.clear();
    signal.RemoveListener(first);
    // This dispatch uses the remaining layer {gem}, which has no count, so the listener reports
    // plain "second" and the stack is then empty.
    signal.Dispatch();
    EXPECT_EQ(heard, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(signal.HasParameters());
    // A parameter that is not there comes back as an empty any, not as an exception.
    EXPECT_FALSE(signal.GetParameter("item").has_value());
}

TEST(NamedSignal, AFailingListenerStillDropsTheLayerAndTheFailureReachesTheCaller) {
    Signal signal("quest");
    signal.AddListener([](const ConcreteSignalParameters&) { throw std::runtime_error("broken"); });
    signal.ClearParameters();
    signal.AddParameter("id", 7);
    EXPECT_THROW(signal.Dispatch(), std::runtime_error);
    EXPECT_FALSE(signal.HasParameters());

    Signal lonely("nobody");
    lonely.Dispatch();
    EXPECT_FALSE(lonely.HasParameters()) << "no listeners: a warning, and nothing breaks";
}

TEST(NamedSignal, RankedObjectsSortByTheirRank) {
    std::vector<ObjectRanking<std::string>> ranked{{"bronze", 3}, {"gold", 1}, {"silver", 2}};
    std::sort(ranked.begin(), ranked.end());
    EXPECT_EQ(ranked.front().Object, "gold");
    EXPECT_EQ(ranked.back().Object, "bronze");
}

}  // namespace
}  // namespace Game
