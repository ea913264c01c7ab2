/*
 * Checks the two tables that turn an event key and a row of values into a request. GSEventConfig
 * is filled in code, must be built with ParseToDictionary, and accepts fewer values than it has
 * attributes. GsEventMgr loads its entries from JSON text, files them by event id, and insists on
 * the exact number of values. In both the values take the attribute names by position, and the
 * first entry wins when a key is repeated.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/backend/gs_event.h"

namespace Game {
namespace {

// The third entry repeats the first key with another attribute, so a lookup that let later entries
// win would show it.
GSEventConfig KeyTable() {
    GSEventConfig config;
    config.allEventConfigs = {{GsEventKey::GetDataLoadedScene, {"clientVersion", "arena"}},
                              {GsEventKey::GemToCoin, {"gem"}},
                              {GsEventKey::GetDataLoadedScene, {"ignored"}}};
    config.ParseToDictionary();
    return config;
}

TEST(GSEventConfig, ValuesSetTheNamedAttributesByPositionAndOtherKindsAreSkipped) {
    const GSEventConfig config = KeyTable();
    auto request = config.GetGSRequest(GsEventKey::GetDataLoadedScene, {int32_t{1234}, int32_t{3}});
    ASSERT_TRUE(request);
    EXPECT_EQ(request->EventKey(), "GetDataLoadedScene");
    EXPECT_EQ(request->ToJson().Find("attributes")->ToText(), R"({"clientVersion":1234,"arena":3})")
        << "the first entry of a repeated key wins";

    // 1 << 40 does not fit in 32 bits, so its full value in the output shows that nothing is cut.
    // The bool is not a kind that can be sent; its attribute "arena" is left out and the request
    // is still made.
    auto partly = config.GetGSRequest(GsEventKey::GetDataLoadedScene, {int64_t{1} << 40, true});
    ASSERT_TRUE(partly);
    EXPECT_EQ(partly->ToJson().Find("attributes")->ToText(), R"({"clientVersion":1099511627776})");

    auto bare = config.GetGSRequest(GsEventKey::GemToCoin);
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->Attributes().empty());
}

TEST(GSEventConfig, AKeyWithoutAnEntryOrWithTooManyValuesGivesNoRequest) {
    const GSEventConfig config = KeyTable();
    EXPECT_FALSE(config.GetGSRequest(GsEventKey::BuySkin, {int32_t{1}}));
    // Two values for the single attribute "gem": the surplus has no name to go under, so the whole
    // request is refused.
    EXPECT_FALSE(config.GetGSRequest(GsEventKey::GemToCoin, {int32_t{1}, int32_t{2}}));
    EXPECT_FALSE(GSEventConfig{}.GetGSRequest(GsEventKey::GemToCoin)) << "an unbuilt table has no entries";
}

TEST(GSEventConfig, ACopyAnswersFromItsOwnEntries) {
    auto original = std::make_unique<GSEventConfig>(KeyTable());
    const GSEventConfig copy = *original;
    // Renames the attribute in the original and then destroys it. A copied lookup that still
    // pointed into the original's entries would give "renamed" or read freed memory.
    original->allEventConfigs[1].eventAttributes = {"renamed"};
    original.reset();
    auto request = copy.GetGSRequest(GsEventKey::GemToCoin, {int32_t{5}});
    ASSERT_TRUE(request);
    EXPECT_EQ(request->ToJson().Find("attributes")->ToText(), R"({"gem":5})");
}

TEST(GsEventKeyNames, NumbersJumpOverTheUnusedOnes) {
    // Pins numbers on both sides of the gaps, so inserting a name without a value of its own,
    // which would shift those after it, fails here.
    EXPECT_EQ(static_cast<int>(GsEventKey::GemToCoin), 27);
    EXPECT_EQ(static_cast<int>(GsEventKey::BuyFlashSale), 30);
    EXPECT_EQ(static_cast<int>(GsEventKey::JoinCommunity), 84);
    EXPECT_EQ(Base::EnumFromString<GsEventKey>("ClaimAdBox"), GsEventKey::ClaimAdBox);
    EXPECT_EQ(static_cast<int>(GEventType::GetLevelPack), 19);
}

TEST(GsEventMgr, EntriesAreFiledByEventIdAndNeedTheExactNumberOfValues) {
    GsEventMgr mgr;
    // Two entries claim id 4 and the first is kept. Its "type" of 5 disagrees with the id, and the
    // stored type is taken from the id.
    mgr.LoadFile(R"({"Params": [
        {"type": 5, "eventId": 4, "eventName": "GemToCoinEvent", "attributes": ["gem", "note"]},
        {"type": 4, "eventId": 4, "eventName": "second", "attributes": []},
        {"eventId": 3, "eventName": "BuyItemEvent"}]})");
    const EventItemConfig* entry = mgr.Config().GetGsConfig(4);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->eventName, "GemToCoinEvent");
    EXPECT_EQ(entry->type, GEventType::GemToCoin) << "the type follows the id";

    auto request = mgr.GetGSRequest(GEventType::GemToCoin, {int32_t{10}, std::string("x")});
    ASSERT_TRUE(request);
    EXPECT_EQ(request->ToJson().ToText(), R"({"key":"GemToCoinEvent","attributes":{"gem":10,"note":"x"}})");
    // One value for two attributes is refused here, where GSEventConfig would send what it got;
    // three values are refused as well.
    EXPECT_FALSE(mgr.GetGSRequest(GEventType::GemToCoin, {int32_t{10}}));
    EXPECT_FALSE(mgr.GetGSRequest(GEventType::GemToCoin, {int32_t{1}, int32_t{2}, int32_t{3}}));
    EXPECT_TRUE(mgr.GetGSRequest(GEventType::BuyItem, {})) << "attributes default to none";
    EXPECT_FALSE(mgr.GetGSRequest(GEventType::BuySkin, {}));
}

TEST(GsEventMgr, ATextThatIsNoTableLeavesItEmpty) {
    GsEventMgr mgr;
    // Loads a good table first, so an empty result proves that the failed load cleared it.
    mgr.LoadFile(R"({"Params": [{"eventId": 1, "eventName": "x"}]})");
    mgr.LoadFile("{not json");
    EXPECT_TRUE(mgr.Config().Params().empty());
}

}  // namespace
}  // namespace Game
