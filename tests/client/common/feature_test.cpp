/*
 * Checks how a Features list drives the features it holds: opening on Add, passing moments on in
 * the order of adding, closing in reverse, and looking features up by type. Logged features write
 * into a vector that the test declares outside the block in which the list lives, so what happens
 * as the list is destroyed can still be read afterwards. Quiet and Looking stand for a feature
 * that overrides nothing and for one that queries the list in the middle of its own opening.
 */
#include "client/common/feature.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend/service_client.h"

namespace Game {
namespace {

// Writes every moment it is told, with its name, into the log it is handed.
class Logged : public Feature {
public:
    Logged(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void Open() override { log_.push_back(name_ + " open"); }
    void MenuShown() override { log_.push_back(name_ + " menu"); }
    void MatchEnded() override { log_.push_back(name_ + " match ended"); }
    void BackendMessage(const Backend::ScriptMessage& message) override { log_.push_back(name_ + " " + message.code); }
    void Close() override { log_.push_back(name_ + " close"); }

private:
    // Held by reference, so the vector has to outlive the list: Close can still write here while
    // the list is being destroyed.
    std::vector<std::string>& log_;
    std::string name_;
};

// One that has no use for any moment.
class Quiet : public Feature {};

TEST(Features, OpenAsAddedHearEveryMomentInOrderAndCloseLastFirstOnce) {
    std::vector<std::string> log;
    {
        Features features;
        Logged& first = features.Add<Logged>(log, "home");
        EXPECT_EQ(log, std::vector<std::string>{"home open"}) << "opened as it is added, before the next is made";
        features.Add<Quiet>();
        features.Add<Logged>(log, "ads");
        // Quiet writes no lines but still counts, hence 3 features and two lines for each moment.
        EXPECT_EQ(features.Count(), 3u);
        features.MenuShown();
        features.MatchEnded();
        features.BackendMessage({.code = "NEW_MAIL", .data = {}});
        (void)first;
        features.Close();
        EXPECT_EQ(features.Count(), 0u);
        // Neither this second Close nor the destructor at the end of the block may add to the log.
        features.Close();
    }
    EXPECT_EQ(log,
              (std::vector<std::string>{"home open", "ads open", "home menu", "ads menu", "home match ended",
                                        "ads match ended", "home NEW_MAIL", "ads NEW_MAIL", "ads close", "home close"}))
        << "closed once, the last added first, and not again when the list goes";
}

TEST(Features, TheListClosesItsFeaturesWhenItGoes) {
    std::vector<std::string> log;
    {
        Features features;
        features.Add<Logged>(log, "a");
        features.Add<Logged>(log, "b");
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a open", "b open", "b close", "a close"}));
}

// Looks itself and the others up as it opens.
class Looking : public Feature {
public:
    explicit Looking(const Features& features) : features_(features) {}
    void Open() override {
        foundSelf = features_.Find<Looking>() != nullptr;
        foundQuiet = features_.Find<Quiet>() != nullptr;
    }
    // Both start as the opposite of what the test expects, so a list that never called Open would
    // fail both checks.
    bool foundSelf = true, foundQuiet = false;

private:
    const Features& features_;
};

TEST(Features, AFeatureIsFoundByItsTypeOnceOpenAndUntilClosed) {
    Features features;
    EXPECT_EQ(features.Find<Quiet>(), nullptr);
    // Find answers a missing type with null, Get with an exception.
    EXPECT_THROW(features.Get<Quiet>(), std::logic_error) << "asked before it is added";
    Quiet& quiet = features.Add<Quiet>();
    Looking& looking = features.Add<Looking>(features);
    EXPECT_FALSE(looking.foundSelf) << "not while it opens";
    EXPECT_TRUE(looking.foundQuiet);
    EXPECT_EQ(&features.Get<Quiet>(), &quiet);
    EXPECT_EQ(features.Find<Looking>(), &looking);
    features.Close();
    EXPECT_EQ(features.Find<Quiet>(), nullptr);
}

}  // namespace
}  // namespace Game
