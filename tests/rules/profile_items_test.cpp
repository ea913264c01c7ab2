/*
 * Covers the cosmetics catalogue and the small rules around a player's profile.
 * ReadProfileCatalogue turns JSON into per-type lists, which ListOf walks and Find searches by id,
 * and it throws on a faulty entry. The remaining tests pin the rename price, the length of display
 * names and the gem exchange rate, mostly at the values where the result changes.
 */
#include "rules/profile_items.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/base/file_io.h"

namespace Rules {
namespace {

TEST(ProfileItems, TheShippedCatalogueReadsAndPricesItsPremiumItems) {
    auto bytes = Base::ReadFile(std::filesystem::path(FRACAS_CONTENT_FILES) / "tables" / "cosmetics.json");
    ASSERT_TRUE(bytes) << bytes.Error().message;
    const ProfileAvatarDataDriven db = ReadProfileCatalogue(*bytes);
    ASSERT_FALSE(db.avatar.empty());
    // Counted so that the price check cannot pass merely because the catalogue has no premium
    // item.
    int premium = 0;
    for (ProfileItemType type :
         {ProfileItemType::AVATAR, ProfileItemType::AVATAR_FRAME, ProfileItemType::SHIP, ProfileItemType::EMOTE}) {
        for (const ProfileItemEntity& item : db.ListOf(type)) {
            // Looking an item up by its id must lead to the same price as walking the list.
            EXPECT_EQ(db.Find(type, item.id)->priceGem, item.priceGem);
            if (item.sellType == ProfileSellType::PREMIUM) {
                ++premium;
                EXPECT_GT(item.priceGem, 0) << "a premium item " << item.id << " must cost gems";
            }
        }
    }
    EXPECT_GT(premium, 0);
    EXPECT_FALSE(db.Find(ProfileItemType::SHIP, 99999));
}

TEST(ProfileItems, ACatalogueWithAFaultIsRefusedNamingIt) {
    struct Case {
        const char* json;
        // A fragment the error message must contain, so a refusal for some other reason does not
        // pass.
        const char* fault;
    } cases[] = {
        {R"({"avatarDatabase": {"avatar": [{"id": 1, "type": "SHIP"}]}})", "another kind"},
        {R"({"avatarDatabase": {"ship": [{"id": 1, "type": "SHIP"}, {"id": 1, "type": "SHIP"}]}})", "twice"},
        {R"({"avatarDatabase": {"frame": [{"id": 2, "type": "AVATAR_FRAME", "priceGem": -5}]}})", "below 0"},
        {R"({"avatarDatabase": {"avatar": [{"id": "one"}]}})", "avatar"},
    };
    for (const Case& c : cases) {
        try {
            ReadProfileCatalogue(c.json);
            // Reached only when the catalogue was accepted, as a refusal jumps straight to the
            // handler.
            ADD_FAILURE() << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

TEST(ProfileItems, RenameCardsCostFiftyGemsMoreEachTimeLessOne) {
    // The price is 50 times the counter, less 1, so the third card costs 150 - 1 = 149.
    EXPECT_EQ(RenameCardPrice(1), 49);
    EXPECT_EQ(RenameCardPrice(2), 99);
    EXPECT_EQ(RenameCardPrice(3), 149);
    EXPECT_EQ(RenameCardPrice(0), 49) << "a counter below 1 prices the first card";
}

TEST(ProfileItems, DisplayNamesHoldThreeToTwentyUtf16Units) {
    struct Case {
        std::string name;
        // Length is counted in UTF-16 units, not bytes or characters. Two emoji are 8 bytes and 2
        // characters but 4 units, which is enough for the minimum of 3. Broken UTF-8 and a tab are
        // refused whatever the length.
        bool valid;
    } cases[] = {
        {"abc", true},
        {"ab", false},
        {std::string(20, 'n'), true},
        {std::string(21, 'n'), false},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", true},          // three two-byte letters: three units
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", true},  // two emoji: four units
        {"abc\xF0\x9F", false},                      // broken UTF-8
        {"tab\there", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidDisplayName(c.name), c.valid) << c.name;
    std::string emoji;
    // Ten emoji of two units each reach the limit of 20 exactly, so one more letter is too much.
    for (int i = 0; i < 10; ++i) emoji += "\xF0\x9F\x98\x80";
    EXPECT_EQ(Utf16Units(emoji), 20);
    EXPECT_TRUE(IsValidDisplayName(emoji));
    EXPECT_FALSE(IsValidDisplayName(emoji + "a"));
}

TEST(ProfileItems, MoreGemsAtOnceChangeAtABetterRate) {
    EXPECT_EQ(RateGemToCoin(1), 16);
    // 99 and 100 stand on either side of the first step, where the rate goes from 16 to 18.
    EXPECT_EQ(RateGemToCoin(99), 16);
    EXPECT_EQ(RateGemToCoin(100), 18);
    EXPECT_EQ(RateGemToCoin(500), 20);
    EXPECT_EQ(RateGemToCoin(2500), 22);
}

}  // namespace
}  // namespace Rules
